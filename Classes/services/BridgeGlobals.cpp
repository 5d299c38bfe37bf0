/*
 * Gives the bridge's shared flags and path their start values.
 */
#include "services/BridgeGlobals.h"

std::string MoreAppPath;
bool isMoreAppShowFromService = false;
bool isshowFullAdAtLevelScreenFromService = false;
bool isSignIn = false;
