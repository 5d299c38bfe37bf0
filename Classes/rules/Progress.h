#pragma once
// The player's progress outside the currencies. Every setter flushes. The reached level and the stars
// of a level only rise.

// Booster kinds.
inline constexpr int BOOSTER_MORE_CUSTOMERS = 0;
inline constexpr int BOOSTER_SERVE_DIRECT = 1;
inline constexpr int BOOSTER_SPEED_UP = 2;
inline constexpr int BOOSTER_EXTRA_TIPS = 3;
inline constexpr int BOOSTER_AUTO_SERVE = 4;
inline constexpr int BOOSTER_MORE_TIME = 5;
inline constexpr int kBoosterKinds = 6;

// The highest level open on the map (1 to 144). A level above the stored one is stored and sets
// "IsDiamondGet"; any other value changes nothing.
void setReachLevel(int level);
int getReachLevel();

// Best stars (1 to 3) of a map level, 0 when never given. More stars than stored count one level toward
// daily challenges 5 and 3, set "IsUnlockLevel" and are stored; fewer or equal change nothing.
void setLevelStar(int level, int stars);
int getLevelStar(int level);

// The stars of the level just played improved (the level map shows and clears it).
void setIsUnlockLevel(bool improved);
bool getIsUnlockLevel();

// Boosters owned: adds n (negative to use), never below 0.
void SetBoosterValue(int booster, int n);
int GetBoosterValue(int booster);

// The booster was chosen on the start popup and is active in the coming level.
void setSelectedBoosterValueFromStart(int booster, bool chosen);
bool getSelectedBoosterValueFromStart(int booster);

// The level from which a booster can be chosen on the start popup.
void setBoosterSelectUnlockLevel(int booster, int level);
int getBoosterSelectUnlockLevel(int booster);

// The double-coins video of a map level was watched.
void setCurLevel_VideoStatus(int level, bool watched);
bool getCurLevel_VideoStatus(int level);

// Upgrade level 0 to 3 of upgrade-store item 0 to 7.
void setUpgradeStats(int item, int level);
int getUpgradeStats(int item);
