package org.reelhaven.host;

// The desktop's stand-in for the advertising activity: every reward video is watched to the end.
public final class TamoActivity {
  // Game seconds a video lasts: longer than any count-up a reward starts, so a reward never lands in the
  // middle of one.
  private static final double VIDEO_SECONDS = 3.0;

  private TamoActivity() {}

  public static void showVideoAd() {
    HostLog.line("showVideoAd");
    HostLog.later(VIDEO_SECONDS, AndroidJNI::getReward);
  }

  public static void showInterstitialAd() {
    HostLog.line("showInterstitialAd");
    HostLog.later(VIDEO_SECONDS, () -> AndroidJNI.FullAdClosedCallback(true));
  }
}
