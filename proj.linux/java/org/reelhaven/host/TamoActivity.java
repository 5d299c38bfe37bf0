package org.reelhaven.host;

// The desktop's stand-in for the advertising activity: every reward video is watched to the end.
public final class TamoActivity {
  // Longer than any count-up a reward starts, so a reward never lands in the middle of one.
  private static final long VIDEO_MILLIS = 3000;

  private TamoActivity() {}

  public static void showVideoAd() {
    HostLog.line("showVideoAd");
    HostLog.later(VIDEO_MILLIS, AndroidJNI::getReward);
  }

  public static void showInterstitialAd() {
    HostLog.line("showInterstitialAd");
    HostLog.later(VIDEO_MILLIS, () -> AndroidJNI.FullAdClosedCallback(true));
  }
}
