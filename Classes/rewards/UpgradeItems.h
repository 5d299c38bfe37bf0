#pragma once
// The eight station upgrades the upgrade popup sells (index = the n of "UpgradeStats%d"): ticket hall
// 0 to 3, food court 4 to 6, screening hall 7. Each has three levels; every level bought lengthens the
// stored patience of the item's ids by 3 s.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

struct UpgradeItem {
  const char* stem;       // of the design frames "UpgrdePopup_UpgradeItem_<stem>_0/1/2.png"
  int unlockId;           // whose tiers ("Shop_%d_%d_UnlockUpdate_At") decide the lock and the badge
  const char* basePrice;  // the first level's price, read with atoi
  engine::Vec2 design;    // the design's place on its card
  const char* shadow;     // frame under the design, or null
  engine::Vec2 shadowAt;
  std::vector<int> patienceIds;
};

inline constexpr int kUpgradeItems = 8;
inline constexpr int kUpgradeLevels = 3;
inline constexpr float kUpgradePatienceStep = 3.0f;

const std::array<UpgradeItem, kUpgradeItems>& upgradeItems();

// "UpgrdePopup_UpgradeItem_<stem>_<k>.png".
std::string upgradeDesignFrame(int item, int k);
// The price of the next level from `level` (0: the base price, 1: 10000, 2: 25000); 0 at level 3.
int upgradePrice(int item, int level);

// The level number within the play area the upgrade popup tests tiers against: `CurrentLevel` less 48
// above 48 in the food court, less 96 above 96 in the screening hall, otherwise as it is (the start
// popup has already taken it into the play area).
int upgradeLevelNumber();

// Whether the level map offers the upgrade popup by itself after a level: with the play-area level
// taken by `CurrentPhase` (3: less 96, 2: less 48, 1: as it is, another phase: 1), some item of any area
// is due exactly now (the level equals its tier 1 at upgrade level 1 or less, or its tier 2 at 2 or less).
bool isOpenUpgrade();
