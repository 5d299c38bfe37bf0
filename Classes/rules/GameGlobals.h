#pragma once
// The game's global state: the level being prepared or played, the settings switches and the fly-to
// points of the currency bar. Everything runs on the main loop, so nothing here is locked.
#include <array>
#include <vector>

#include "engine/core/Vec2.h"

class ActivityDesign;

// The most customers a level can have; `CarActivity` has one order list per customer.
inline constexpr int kMaxCustomers = 100;

// The level number: 1 to 144 on the map, 1 to 48 inside a play area, -1 on the title screen.
extern int CurrentLevel;
// 1 ticket hall, 2 food court, 3 screening hall.
extern int CurrentPhase;
// The customer count of the level last started; 1 at program start.
extern int LevelTotalCustomer;
// The time limit of the level in seconds, and its coin target.
extern int LevelTotalSeconds;
extern int LevelCoinTarget;
// Order list of customer i: activity codes with their walking and waiting steps, front first. Entries
// from the level's customer count on keep what an earlier level left in them.
extern std::array<std::vector<int>, kMaxCustomers> CarActivity;
// The current level generator: holds one reference, released when the next preparation replaces it;
// null until a level is first prepared.
extern ActivityDesign* Activity;
// True while the current level runs its tutorial.
extern bool isHintAvailable;
// The activity whose tutorial the coming level shows, or -1.
extern int UnlockActivity;
// Cash-out combos of the running level.
extern int TotalCombo;

// Settings: the language 0 to 7 (0 English), music and effects switches (1 on, 0 off; not stored).
extern int LanguageID;
extern int music;
extern int effects;
// Non-zero while the store shows a panel.
extern int IsInAppOpen;

// Where reward icons fly to on the currency bar, in design units.
extern engine::Vec2 CoinDest;
extern engine::Vec2 DiamondDest;
extern engine::Vec2 PowerDest;
// Vertical offset of the tablet layouts; every device uses the tall-screen layout, so it is 0.
inline constexpr int IPAD_CHANGE = 0;

// The audio id of the last greeting voice; 0 before the first.
extern unsigned TagExpression;
