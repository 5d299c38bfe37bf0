/*
 * Sets the launch-time globals each time it is called and, when "isInitData" is not yet set, seeds
 * the save from the constant tables below. Each play area has a station table and an activity
 * table, whose rows the two write helpers turn into stored values per code. In the seeding, the
 * locked ranges come first and the levels of the codes that start open come after, since the later
 * write to a code wins. The goal table is drawn at random, while the other defaults are fixed,
 * apart from the install day passed in.
 */
#include "rules/ConfigDefaults.h"

#include <ctime>

#include "rules/ActivityCodes.h"
#include "rules/DailyChallenge.h"
#include "rules/GameGlobals.h"
#include "rules/Goals.h"
#include "rules/ItemConfig.h"
#include "services/MultiLanguage.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/storage/UserDefault.h"

namespace {

// An activity or item source: its unlock level and the patience it gives a customer.
struct ActivityDefaults {
  int code;
  int unlockLevel;
  float patience;
};

// A station (or upgrade item) with an unlock level and two upgrade tiers.
struct StationDefaults {
  int code;
  // Level needed for each tier, index 0 being the unlock itself. {1, 7, 15} opens the station at
  // level 1 and its upgrades at levels 7 and 15.
  int tiers[3];
};

// Shared by the stations of all three play areas and paired by index with `tiers`, so a station
// {4, 5, 9} asks 100 at level 4, 300 at level 5 and 500 at level 9.
constexpr int kTierPrices[3] = {100, 300, 500};

// Ticket hall; the stations in the order they are written.
constexpr StationDefaults kTicketHallStations[] = {
    {P1_WAITING_CHAIR, {1, 7, 15}},     {P1_TICKET_MACHINE, {1, 7, 15}},     {P1_TICKET_MACHINE_2, {16, 18, 20}},
    {P1_TICKET_COUNTER, {11, 13, 16}},  {P1_TICKET_COUNTER_2, {18, 22, 25}}, {P1_READING_CHAIR, {4, 5, 9}},
};
// The rows need no particular order, because each one carries its own code and is written on its
// own.
constexpr ActivityDefaults kTicketHallActivities[] = {
    {P1_GLASS, 1, 18},        {P1_CARD, 10, 18},       {P1_VIP_STAMP, 2, 23},   {P1_NEWSPAPER, 4, 23},
    {P1_TICKET_RED, 20, 20},  {P1_TICKET_GREEN, 11, 20}, {P1_RING, 13, 18},     {P1_SEAT_SELECT, 18, 23},
    {P1_TICKET_PRINT, 6, 18}, {P1_TICKET_BLUE, 15, 20}, {P1_STAMP, 11, 18},     {P1_SCREEN_DOOR, 7, 0},
};

// Food court.
constexpr StationDefaults kFoodCourtStations[] = {
    {P2_SERVING_TABEL, {1, 4, 8}},
    {P2_WAITING_CHAIR_1, {5, 8, 11}},
    {P2_WAITING_CHAIR_2, {20, 24, 28}},
    {P2_WASHBESIN, {1, 3, 8}},
};
constexpr ActivityDefaults kFoodCourtActivities[] = {
    {P2_POPCORN, 4, 15}, {P2_POPCORN_FLAVOUR, 9, 15}, {P2_PIZZA, 1, 10},       {P2_BURGER, 14, 10},
    {P2_BOTTLE, 11, 10}, {P2_CUP, 16, 10},            {P2_TISSUE, 3, 10},      {P2_SHAMPOO, 2, 10},
    {P2_NEWSPAPER, 5, 10}, {P2_GREEN_SAUCE, 12, 15}, {P2_RED_SAUCE, 20, 15}, {P2_CHIPS, 12, 15},
};

// Screening hall.
constexpr StationDefaults kScreeningHallStations[] = {{P3_CHAIRS, {1, 5, 15}}};
constexpr ActivityDefaults kScreeningHallActivities[] = {
    {P3_BURGER, 3, 15},  {P3_COLD_DRINK, 17, 15}, {P3_FRENCH_FRIES, 13, 15}, {P3_POPCORN, 5, 15},
    {P3_TISSUE, 9, 15},  {P3_WATER, 1, 15},       {P3_REFILL, 2, 15},
};

// Codes every first launch marks locked before each play area opens its first ones.
constexpr CodeRange kLockedAtFirstLaunch[] = {
    {kTicketHallFirstActivity, kTicketHallLastActivity},
    {P1_WAITING_CHAIR, P1_TICKET_COUNTER_2},
    {kFoodCourtFirstActivity, P2_REFILL},
    {kScreeningHallFirstActivity, kScreeningHallLastActivity},
};

constexpr int kStartDiamonds = 50;
constexpr int kStartCoins = 1000;
constexpr int kStartPower = 100;
constexpr int kGoalLevelIndexes = 150;
constexpr int kTwoGoalLevelIndexes = 20;  // the first levels serve customers or earn coins only
constexpr int kUpgradeItems = 8;
// Indexed by booster number. A larger kBoosterKinds without new values here would still compile
// and give the added boosters level 0.
constexpr int kBoosterSelectLevels[kBoosterKinds] = {5, 10, 15, 20, 25, 30};
// Both slot tables are read at slot - 1 for slots 1 to 5, so they must keep five entries each and
// stay in step.
constexpr int kStorageSlotLevels[] = {1, 1, 10, 15, 25};
constexpr bool kStorageSlotsOpen[] = {true, true, false, false, false};

// The fly-to points of the currency bar, in design units.
constexpr float kCoinDestX = 282, kCoinDestY = 606;
constexpr float kDiamondDestX = 517, kDiamondDestY = 608;
constexpr float kPowerDestX = 738, kPowerDestY = 608;

// Takes a half-open range, `last` being one past the final row, and stores three levels and three
// prices for each station.
void writeStations(const StationDefaults* first, const StationDefaults* last) {
  for (const StationDefaults* station = first; station != last; ++station) {
    for (int tier = 0; tier < 3; ++tier) setShopUnlockLevel(station->code, tier, station->tiers[tier]);
    for (int tier = 0; tier < 3; ++tier) setItemPrice(station->code, tier, kTierPrices[tier]);
  }
}

// Deduces the row count from the array itself, so a station added to a table is written without a
// count to update.
template <std::size_t N>
void writeStations(const StationDefaults (&stations)[N]) {
  writeStations(stations, stations + N);
}

// Activities have no upgrade tiers here: their one level goes in as tier 0, and no price is
// written for them.
template <std::size_t N>
void writeActivities(const ActivityDefaults (&activities)[N]) {
  for (const ActivityDefaults& activity : activities) setShopUnlockLevel(activity.code, 0, activity.unlockLevel);
  for (const ActivityDefaults& activity : activities) setActivityPatience(activity.code, activity.patience);
}

// Counts on the goal codes being consecutive from GOAL_SERVE_CUSTOMERS. Index 19 is the last to
// choose between the first two by the lowest random bit; from index 20 on, the draw covers six
// codes and repeats while it hits GOAL_USE_TOOL, so the excluded kind's share is spread over the
// others instead of falling to one neighbour.
int drawGoalKind(int index) {
  engine::Random& random = engine::Random::instance();
  if (index < kTwoGoalLevelIndexes) return GOAL_SERVE_CUSTOMERS + static_cast<int>(random.next32() & 1u);
  int kind;
  do {
    kind = GOAL_SERVE_CUSTOMERS + static_cast<int>(random.next32() % 6u);
  } while (kind == GOAL_USE_TOOL);
  return kind;
}

void writeFirstRunDefaults(int dayOfMonth) {
  saveInt("GameDiamond", kStartDiamonds);
  saveInt("GameCoin", kStartCoins);
  saveInt("GamePower", kStartPower);

  // The goal table is flushed together with the flag that follows it.
  for (int index = 0; index < kGoalLevelIndexes; ++index) SetGoalInfo(drawGoalKind(index), index);
  saveBool("isInitData", true);

  saveBool("FirstInstall", true);
  // Holds only the day of the month, which is what takeDailyBonusOffer compares with today's day
  // to withhold the bonus.
  saveInt("InstallDate", dayOfMonth);
  saveBool("TimeOver_WatchVideoStore", true);
  saveInt("DC_Coin", 0);
  for (int item = 0; item < kUpgradeItems; ++item) setUpgradeStats(item, 0);
  for (int booster = 0; booster < kBoosterKinds; ++booster) {
    setBoosterSelectUnlockLevel(booster, kBoosterSelectLevels[booster]);
  }
  setReachLevel(1);
  // Replaces the language that InitializeDefaultConfig has just read from the store, so the first
  // launch runs in English.
  LanguageID = kLanguageEnglish;

  // The keys count from 1 and the tables from 0: "Storage3" takes entry 2, which is level 10, and
  // its "StorageSpaceUnlocked3" is false.
  for (int slot = 1; slot <= 5; ++slot) saveInt(formatText("Storage%d", slot), kStorageSlotLevels[slot - 1]);
  for (int slot = 1; slot <= 5; ++slot) {
    saveBool(formatText("StorageSpaceUnlocked%d", slot), kStorageSlotsOpen[slot - 1]);
  }

  for (const CodeRange& range : kLockedAtFirstLaunch) {
    // `last` belongs to the range, hence <=. The value -1 is the locked mark, and a code set to a
    // level further down loses it again.
    for (int code = range.first; code <= range.last; ++code) setLevelOf(code, -1);
  }

  writeStations(kTicketHallStations);
  writeActivities(kTicketHallActivities);
  setLevelOf(P1_TICKET_MACHINE, 1);
  setLevelOf(P1_GLASS, 1);

  writeStations(kFoodCourtStations);
  setLevelOf(P2_SERVING_TABEL, 1);
  setLevelOf(P2_WAITING_CHAIR_1, 5);
  setLevelOf(P2_WASHBESIN, 1);
  writeActivities(kFoodCourtActivities);

  writeStations(kScreeningHallStations);
  setLevelOf(P3_WATER, 1);
  writeActivities(kScreeningHallActivities);
}

}  // namespace

void InitializeDefaultConfig() {
  // The reset records the day itself, so a reset from the daily-challenge popup counts here too.
  if (isDailyChallengeResetDue()) ResetDailyChallenge();

  LanguageID = languageFromStored(savedInt("LanguageID"));

  // Only the heights move with IPAD_CHANGE; the x positions are the same on every screen.
  CoinDest = engine::Vec2(kCoinDestX, IPAD_CHANGE + kCoinDestY);
  DiamondDest = engine::Vec2(kDiamondDestX, IPAD_CHANGE + kDiamondDestY);
  PowerDest = engine::Vec2(kPowerDestX, IPAD_CHANGE + kPowerDestY);

  // Without this return each launch would overwrite the player's currencies, goals and progress.
  // It stands after the language and the fly-to points because those live in memory and are needed
  // on later launches too.
  if (savedBool("isInitData")) return;
  writeFirstRunDefaults(engine::Clock::instance().localNow().tm_mday);
}
