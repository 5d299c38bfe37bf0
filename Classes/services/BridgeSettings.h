#pragma once
// Where the Java side lives and the identifiers handed to it. These are settings of the build, chosen
// together with the host application's Java side; none of them is a secret. A build for a store passes
// its own values with -D (the class names use slashes, the JNI prefix underscores, per JNI naming).

#ifndef RH_HOST_PACKAGE
#define RH_HOST_PACKAGE "org/reelhaven/host"
#endif
// The exported names of the bridge class's native methods: Java_<package with '_'>_AndroidJNI_<method>.
#ifndef RH_HOST_JNI_PREFIX
#define RH_HOST_JNI_PREFIX Java_org_reelhaven_host_AndroidJNI_
#endif
#ifndef RH_ANALYTICS_CLASS_NAME
#define RH_ANALYTICS_CLASS_NAME "Analytics"
#endif
#ifndef RH_ANALYTICS_TRACKER_ID
#define RH_ANALYTICS_TRACKER_ID "UA-DEVELOPMENT-1"
#endif
#ifndef RH_LEADERBOARD_ID
#define RH_LEADERBOARD_ID "leaderboard_reached_level"
#endif

namespace bridge_settings {

inline constexpr const char* kMainActivityClass = RH_HOST_PACKAGE "/AppActivity";
inline constexpr const char* kAdvertisingActivityClass = RH_HOST_PACKAGE "/TamoActivity";
inline constexpr const char* kBridgeClass = RH_HOST_PACKAGE "/AndroidJNI";
inline constexpr const char* kAnalyticsClass = RH_HOST_PACKAGE "/" RH_ANALYTICS_CLASS_NAME;
inline constexpr const char* kAnalyticsTrackerId = RH_ANALYTICS_TRACKER_ID;
inline constexpr const char* kLeaderboardId = RH_LEADERBOARD_ID;

}  // namespace bridge_settings
