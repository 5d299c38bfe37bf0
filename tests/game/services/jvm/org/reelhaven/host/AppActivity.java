package org.reelhaven.host;

// Records every call of the game to the main activity.
public final class AppActivity {
  private AppActivity() {}

  public static void signin() { Recorder.record("AppActivity.signin()"); }
  public static void signout() { Recorder.record("AppActivity.signout()"); }
  public static void submitScore(String leaderboardId, int score) {
    Recorder.record("AppActivity.submitScore(" + leaderboardId + "," + score + ")");
  }
  public static void showLeaderboard(String leaderboardId) {
    Recorder.record("AppActivity.showLeaderboard(" + leaderboardId + ")");
  }
  public static boolean CheckInstalledAppVersion() {
    Recorder.record("AppActivity.CheckInstalledAppVersion()");
    return Recorder.newVersion();
  }
  public static void MoreAppBTNOnClickListenerF() { Recorder.record("AppActivity.MoreAppBTNOnClickListenerF()"); }
  public static void getInstance() { Recorder.record("AppActivity.getInstance()"); }
  public static void mainScreenTrue() { Recorder.record("AppActivity.mainScreenTrue()"); }
  public static void mainScreenFalse() { Recorder.record("AppActivity.mainScreenFalse()"); }
  public static void adshow() { Recorder.record("AppActivity.adshow()"); }
  public static void adhide() { Recorder.record("AppActivity.adhide()"); }
}
