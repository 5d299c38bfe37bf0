/*
 * Sends the tracker identifier and screen names to static Java methods that take one string and
 * return nothing. Both calls go through callWithString, which probes for the method first, so a
 * host without it loses the report while the game carries on.
 */
#include "services/GoogleAnalytics.h"

#include "services/BridgeSettings.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kLogTag = "GoogleAnalyticsJni";
// JNI signature: one java.lang.String in, void out. A Java method with other parameters does not
// match.
constexpr const char* kStringArgument = "(Ljava/lang/String;)V";

// The facade reports a failed lookup in its own words (besides the helper's line) on every call.
void callWithString(const char* method, const std::string& text) {
  if (!engine::JniHelper::hasStaticMethod(bridge_settings::kAnalyticsClass, method, kStringArgument)) {
    engine::logTagged(engine::LogPriority::Debug, kLogTag, "Failed to find static method of %s", method);
    return;
  }
  engine::JniHelper::callStaticVoidMethod(bridge_settings::kAnalyticsClass, method, kStringArgument, text);
}

}  // namespace

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& trackerId) {
  callWithString("setTrackerWithTrackingId", trackerId);
}

void GoogleAnalytics::sendScreen(const std::string& screenName) {
  engine::logTagged(engine::LogPriority::Debug, kLogTag, "called");
  callWithString("sendScreen", screenName);
}
