/*
 * Holds the fixed table of upgrades and the rules on prices and due levels that go with it. The
 * functions look items up by their index in the table, which is also the index getUpgradeStats
 * takes, so reordering entries would attach saved levels to other items.
 */
#include "rewards/UpgradeItems.h"

#include <cstdlib>

#include "rules/GameGlobals.h"
#include "rules/ItemConfig.h"
#include "rules/Progress.h"
#include "services/TextFormat.h"

namespace {

// Both ends are included, which makes 27 consecutive ids.
std::vector<int> screeningHallSeats() {
  std::vector<int> seats;
  for (int seat = 3339; seat <= 3365; ++seat) seats.push_back(seat);
  return seats;
}

}  // namespace

const std::array<UpgradeItem, kUpgradeItems>& upgradeItems() {
  // Built once, at the first call; later calls return a reference to the same table.
  static const std::array<UpgradeItem, kUpgradeItems> items = {{
      {"Ph1_Chair", 10002, "1000", {82, 201}, "UpgrdePopup_UpgradeItem_Ph1_Chair_Shadow.png", {50, 55}, {10002}},
      {"Ph1_TicketCounter", 10001, "3000", {74, 172}, nullptr, {}, {10001, 10004}},
      {"Ph1_TicketMachine", 10000, "8000", {92, 182}, nullptr, {}, {10000, 10003, 999}},
      {"Ph1_WaitingChair", 9999, "5000", {84, 195}, "UpgrdePopup_UpgradeItem_Ph1_WaitingChair_Shadow.png", {50, 60}, {9999}},
      {"Ph2_Chair", 68, "8000", {68, 184}, nullptr, {}, {68, 69}},
      {"Ph2_DiningTable", 67, "9000", {38, 191}, nullptr, {}, {67}},
      {"Ph2_WashBasin", 70, "8000", {57, 188}, "UpgrdePopup_UpgradeItem_Ph2_WashBasin_Shsaow.png", {71, 68}, {70}},
      {"Ph3_Chair", 7, "6000", {66, 183}, nullptr, {}, screeningHallSeats()},
  }};
  return items;
}

std::string upgradeDesignFrame(int item, int k) {
  return formatText("UpgrdePopup_UpgradeItem_%s_%d.png", upgradeItems().at(static_cast<std::size_t>(item)).stem, k);
}

// For item 1 the prices run 3000, 10000, 25000 and then 0. Only the base price depends on the
// item.
int upgradePrice(int item, int level) {
  if (level == 1) return 10000;
  if (level == 2) return 25000;
  if (level >= kUpgradeLevels) return 0;
  return std::atoi(upgradeItems().at(static_cast<std::size_t>(item)).basePrice);
}

int upgradeLevelNumber() {
  // Level 49 becomes 1, while 48 or less is taken as already converted.
  if (CurrentPhase == 2 && CurrentLevel > 48) return CurrentLevel - 48;
  if (CurrentPhase == 3 && CurrentLevel > 96) return CurrentLevel - 96;
  return CurrentLevel;
}

bool isOpenUpgrade() {
  int level = 1;
  if (CurrentPhase == 3) level = CurrentLevel - 96;
  if (CurrentPhase == 2) level = CurrentLevel - 48;
  if (CurrentPhase == 1) level = CurrentLevel;
  for (int item = 0; item < kUpgradeItems; ++item) {
    const int id = upgradeItems()[static_cast<std::size_t>(item)].unlockId;
    const int bought = getUpgradeStats(item);
    // Equality makes the offer due at the tier's level itself, not after it. With a tier 2 of 10,
    // level 10 counts while the item has at most 2 upgrades; level 11 does not.
    if ((level == getShopUnlockLevel(id, 1) && bought <= 1) || (level == getShopUnlockLevel(id, 2) && bought <= 2)) {
      return true;
    }
  }
  return false;
}
