package org.reelhaven.host;

// Records every call of the game to the analytics class.
public final class Analytics {
  private Analytics() {}

  public static void setTrackerWithTrackingId(String trackerId) {
    Recorder.record("Analytics.setTrackerWithTrackingId(" + trackerId + ")");
  }
  public static void sendScreen(String screenName) { Recorder.record("Analytics.sendScreen(" + screenName + ")"); }
}
