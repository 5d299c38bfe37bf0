/*
 * Passes game requests to static Java methods of two host activities: the main one for sign-in,
 * scores, banners and the title screen, the advertising one for video and full-screen ads. Rewards
 * come back through saved values instead of a return value: showVideoAd stores which key is to be
 * paid, and isItemUnlock later reads that key.
 */
#include "services/demoClass.h"

#include "services/BridgeGlobals.h"
#include "services/BridgeSettings.h"
#include "rules/SavedValues.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/Log.h"
#include "engine/storage/UserDefault.h"

using bridge_settings::kAdvertisingActivityClass;
using bridge_settings::kMainActivityClass;
using engine::JniHelper;

namespace {

constexpr const char* kVoid = "()V";
constexpr const char* kRewardTargetKey = "TempItem";

void callMain(const char* method) { JniHelper::callStaticVoidMethod(kMainActivityClass, method, kVoid); }

}  // namespace

void demoClass::signIn() { callMain("signin"); }

void demoClass::signOut() { callMain("signout"); }

void demoClass::submitScore(int score, const char* leaderboardId) {
  // The arguments are passed in the order of the signature, string then int, the reverse of this
  // wrapper's parameters. JNI reads them by signature, so the two must change together.
  JniHelper::callStaticVoidMethod(kMainActivityClass, "submitScore", "(Ljava/lang/String;I)V", leaderboardId, score);
}

void demoClass::showLeaderboard(const char* leaderboardId) {
  JniHelper::callStaticVoidMethod(kMainActivityClass, "showLeaderboard", "(Ljava/lang/String;)V", leaderboardId);
}

bool demoClass::isNewVersionOfAppInstalled() {
  const bool installed = JniHelper::callStaticBooleanMethod(kMainActivityClass, "CheckInstalledAppVersion", "()Z");
  engine::log("CheckInstalledAppVersion==========%u", static_cast<unsigned>(installed));
  return installed;
}

void demoClass::MoreAppBTNOnClickListener(bool) { callMain("MoreAppBTNOnClickListenerF"); }

void demoClass::getInstance() { callMain("getInstance"); }

void demoClass::TamoPromotion_ShowHomeScreenPopup(bool shown) { callMain(shown ? "mainScreenTrue" : "mainScreenFalse"); }

void demoClass::TamoPromotion_HideMoreButton() {}

void demoClass::Show_Banner() { callMain("adshow"); }

void demoClass::Hide_Banner() { callMain("adhide"); }

void demoClass::showVideoAd(const std::string& key) {
  auto& store = engine::UserDefault::getInstance();
  // The cleared flag and the target are flushed before the call, so both are already stored when
  // the advertising activity takes over. Calling first could let it look for a target not yet
  // written.
  store.setBoolForKey(key, false);
  store.setStringForKey(kRewardTargetKey, key);
  store.flush();
  JniHelper::callStaticVoidMethod(kAdvertisingActivityClass, "showVideoAd", kVoid);
}

void demoClass::ShowFullScreenAd() {
  JniHelper::callStaticVoidMethod(kAdvertisingActivityClass, "showInterstitialAd", kVoid);
}

bool demoClass::isItemUnlock(const std::string& key) { return savedBool(key); }

// Reads a flag held on the game's side; the host is not asked.
bool demoClass::isSignInLeaderboard() { return isSignIn; }
