#pragma once
// What the desktop's host classes ask of the runner as the phone's application would: to close (the
// title screen's back key reaches the host's getInstance, which closes the application), and, with
// the developer switches, to show an interstitial on the way to the level map, to report a newer
// version (the update prompt) and to play the cross-promotion service (its button shows).

// The runner options of the developer switches, and the Java system properties they become.
struct HostSwitch {
  const char* option;
  const char* property;
  const char* help;  // one line for --help
};
inline constexpr HostSwitch kHostSwitches[] = {
    {"--interstitial-at-map", "-Dreelhaven.interstitialAtMap=true",
     "the host asks for an interstitial on the way to the map"},
    {"--new-version", "-Dreelhaven.newVersion=true", "the host reports a newer version (the update prompt)"},
    {"--more-app", "-Dreelhaven.moreApp=true", "the host's cross-promotion service sends its button picture"},
};

// Binds AppActivity's native "closeApplication" (ends the run on the main loop). False (logged)
// without a VM.
[[nodiscard]] bool bindHostApplication();
// Tells the host the game has launched and where its writable folder is; the host then sends what
// its switches ask for.
void announceLaunchToHost();
