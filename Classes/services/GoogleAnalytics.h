#pragma once
// The analytics facade: screen names and the tracker go to the host's analytics class (a bridge
// setting). Its own lines go to the log under "GoogleAnalyticsJni" at debug priority; a missing class or
// method skips the call.
#include <string>

class GoogleAnalytics {
 public:
  // Once at launch, with the tracker identifier of the bridge settings.
  static void setTrackerWithTrackingId(const std::string& trackerId);
  // Every scene, popup and display when it is built ("Reelhaven : TopPanel" and the like).
  static void sendScreen(const std::string& screenName);
};
