#pragma once
// The bridge's outward side: static Java methods of the host application, one wrapper each. Every call
// looks its method up by class, name and signature; when the lookup fails (no Java VM, no such class or
// method) the call is skipped with one log line and a boolean answer is false. Main thread.
#include <string>

class demoClass {
 public:
  // The games service (main activity): "signin", "signout".
  static void signIn();
  static void signOut();
  // Hands the host (leaderboardId, score): the string first, as "submitScore(Ljava/lang/String;I)V".
  static void submitScore(int score, const char* leaderboardId);
  static void showLeaderboard(const char* leaderboardId);
  // The host's "CheckInstalledAppVersion"; false when it cannot be asked.
  static bool isNewVersionOfAppInstalled();
  // A tap on the cross-promotion button; the argument is not used.
  static void MoreAppBTNOnClickListener(bool unused = false);
  // The back key on the title screen: what follows is the host's (it closes the application).
  static void getInstance();
  // Tells the host whether the title screen shows ("mainScreenTrue" / "mainScreenFalse").
  static void TamoPromotion_ShowHomeScreenPopup(bool shown);
  // Nothing to do: the host has no "more" button to hide.
  static void TamoPromotion_HideMoreButton();
  static void Show_Banner();
  static void Hide_Banner();
  // Asks for a reward video whose reward is the stored bool `key` turning true. The key is first set
  // to false, so a flag left true by an earlier run cannot pay out without a new video; then "TempItem"
  // names it (both flushed), then the advertising activity's "showVideoAd" is called. A second request
  // before the reward re-targets it.
  static void showVideoAd(const std::string& key);
  static void ShowFullScreenAd();
  // The stored bool of `key` (false when absent); it only reads, the caller clears the flag.
  static bool isItemUnlock(const std::string& key);
  static bool isSignInLeaderboard();
};
