#pragma once

// A play scene started without the level start popup (no level design exists yet) plays this level of
// its area.
inline constexpr int kFallbackLevel = 5;

// Makes the level design of `level` (by default `kFallbackLevel`) when no design exists: unlocks what the
// level has reached, then prepares its customers and its goal. Does nothing when a design exists.
void prepareFallbackLevel(int level = kFallbackLevel);
