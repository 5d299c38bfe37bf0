#pragma once
// Activities and stations open as the player reaches their unlock levels (tier 0 of each code).

// Run when a level is about to start, before the level generator: resets `LevelTotalSeconds`, opens
// (item level 1) every locked code (-1) of `CurrentPhase` whose unlock level is at most `CurrentLevel`,
// and sets the coins of each activity of the play area: 11, or item level + 10 from item level 2 on.
// Codes never configured (item level 0) stay closed. Another phase value only resets the time.
void PlayArea_AutoUnlock();
