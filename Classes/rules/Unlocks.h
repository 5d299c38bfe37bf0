#pragma once
// Activities and stations open as the player reaches their unlock levels (tier 0 of each code).

namespace engine {
class Node;
}

// Run when a level is about to start, before the level generator: resets `LevelTotalSeconds`, opens
// (item level 1) every locked code (-1) of `CurrentPhase` whose unlock level is at most `CurrentLevel`,
// and sets the coins of each activity of the play area: 11, or item level + 10 from item level 2 on.
// Codes never configured (item level 0) stay closed. Another phase value only resets the time.
void PlayArea_AutoUnlock();

// For a node that shows a station or feature existing only once unlocked, called while a play scene is
// built: an item level of 0 or below hides the node; an open code's item level is set back to 1.
void MaintainUnlockItem(engine::Node* node, int code);

// For a node of an item source or tool that stays visible while locked, called while a play scene is
// built: an item level of 0 or below tints it grey (100, 100, 100), so white (red 255) means open. An
// open code's item level is set back to 1, and once per code ever ("ParticleUnlock_%d") it is pointed
// out: the popcorn machines (55, 56) with a pulsing "New.png" badge, the activity of the level's
// tutorial (`UnlockActivity`) with turning rays behind it; either mark leaves after 9 s.
void MaintainUnlockTool(engine::Node* node, int code);
