package org.reelhaven.host;

// The desktop's analytics: screen names go to the log.
public final class Analytics {
  private Analytics() {}

  public static void setTrackerWithTrackingId(String trackerId) {
    HostLog.line("setTrackerWithTrackingId " + trackerId);
  }

  public static void sendScreen(String screenName) {
    HostLog.line("sendScreen " + screenName);
  }
}
