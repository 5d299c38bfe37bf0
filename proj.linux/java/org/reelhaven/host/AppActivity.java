package org.reelhaven.host;

// The desktop's stand-in for the phone's main activity: it logs what it is asked and answers the
// games service as a signed-in player would.
public final class AppActivity {
  private static final double ANSWER_SECONDS = 0.5;
  private static final double MORE_APP_SECONDS = 3.0;

  private AppActivity() {}

  public static void signin() {
    HostLog.line("signin");
    HostLog.later(ANSWER_SECONDS, AndroidJNI::SignInSuccessfully);
  }

  public static void signout() {
    HostLog.line("signout");
    HostLog.later(ANSWER_SECONDS, AndroidJNI::SignOutSuccessfully);
  }

  public static void submitScore(String leaderboardId, int score) {
    HostLog.line("submitScore " + leaderboardId + " " + score);
  }

  public static void showLeaderboard(String leaderboardId) {
    HostLog.line("showLeaderboard " + leaderboardId);
  }

  // The desktop build is the newest, unless the developer switch -Dreelhaven.newVersion=true (the
  // runner's --new-version) says a newer one is out, so the update prompt can be seen.
  public static boolean CheckInstalledAppVersion() {
    boolean newer = Boolean.getBoolean("reelhaven.newVersion");
    HostLog.line("CheckInstalledAppVersion " + newer);
    return newer;
  }

  public static void MoreAppBTNOnClickListenerF() {
    HostLog.line("MoreAppBTNOnClickListenerF");
  }

  // The title screen's back key: the application closes, as on a phone.
  public static void getInstance() {
    HostLog.line("getInstance");
    closeApplication();
  }

  // The game has launched, with its writable folder: the developer switch
  // -Dreelhaven.interstitialAtMap=true (the runner's --interstitial-at-map) asks for an interstitial on
  // the way to the level map, and -Dreelhaven.moreApp=true (--more-app) plays the cross-promotion
  // service: a few seconds later it writes its sample picture there and lets the button show.
  public static void hostLaunched(String writableFolder) {
    if (Boolean.getBoolean("reelhaven.interstitialAtMap")) {
      HostLog.line("isshowFullAdAtLevelScreenFromService true");
      AndroidJNI.isshowFullAdAtLevelScreenFromService(true);
    }
    if (Boolean.getBoolean("reelhaven.moreApp")) {
      HostLog.later(MORE_APP_SECONDS, () -> {
        String picture = MoreAppPicture.write(writableFolder);
        if (picture == null) return;
        HostLog.line("isMoreAppShowFromService true, getMorePath " + picture);
        AndroidJNI.isMoreAppShowFromService(true);
        AndroidJNI.getMorePath(picture);
      });
    }
  }

  private static native void closeApplication();

  public static void mainScreenTrue() {
    HostLog.line("mainScreenTrue");
  }

  public static void mainScreenFalse() {
    HostLog.line("mainScreenFalse");
  }

  public static void adshow() {
    HostLog.line("adshow");
  }

  public static void adhide() {
    HostLog.line("adhide");
  }
}
