#pragma once
// What the desktop's host classes ask of the runner as the phone's application would: to close (the
// title screen's back key reaches the host's getInstance, which closes the application), and, with
// the developer switch, to show an interstitial on the way to the level map.

// The runner option of the developer switch, and the Java system property it becomes.
inline constexpr const char* kInterstitialOption = "--interstitial-at-map";
inline constexpr const char* kInterstitialProperty = "-Dreelhaven.interstitialAtMap=true";

// Binds AppActivity's native "closeApplication" (ends the run on the main loop). False (logged)
// without a VM.
[[nodiscard]] bool bindHostApplication();
// Tells the host the game has launched; the host then sends what its switches ask for.
void announceLaunchToHost();
