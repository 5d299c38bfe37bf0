package org.reelhaven.host;

// Records every call of the game to the advertising activity.
public final class TamoActivity {
  private TamoActivity() {}

  public static void showVideoAd() { Recorder.record("TamoActivity.showVideoAd()"); }
  public static void showInterstitialAd() { Recorder.record("TamoActivity.showInterstitialAd()"); }
}
