#pragma once
// State the Java side reports through the bridge's native callbacks. Written only on the main loop (the
// callbacks post their effect there), read by the screens.
#include <string>

// The local image file of the cross-promotion button ("" until the host sends one).
extern std::string MoreAppPath;
// The host lets the cross-promotion button show.
extern bool isMoreAppShowFromService;
// The host asks for an interstitial on the way from the title screen to the level map.
extern bool isshowFullAdAtLevelScreenFromService;
// Signed in to the games service; false at start.
extern bool isSignIn;
