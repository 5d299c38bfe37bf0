/*
 * Follows a level's goal from its stored kind to what the player sees: PrepareGoal reads the kind
 * and the level globals, then stores a target, a sentence and the three start popup boxes, and may
 * replace the time limit. The table covers each goal kind and the points where a rule changes. Two
 * further tests pin the storage key and the word by word translation.
 */
#include <array>

#include "rules/Goals.h"
#include "services/TextFormat.h"
#include "RulesFixture.h"
#include "engine/core/Create.h"

namespace {

struct GoalCase {
  const char* name;
  int level;
  int kind;  // stored for the level index; 0: none
  int coinTarget;
  int customers;
  int seconds;
  int target;  // -1: not written
  const char* text;
  std::array<int, 3> boxes;
  int secondsAfter;
};

class PrepareGoal : public RulesFixture, public ::testing::WithParamInterface<GoalCase> {};

// The kind, the level globals and the orders must all be in place before PrepareGoal runs, because
// it works from them and takes no arguments.
TEST_P(PrepareGoal, StoresKindTargetSentenceAndBoxes) {
  const GoalCase& c = GetParam();
  if (c.kind) SetGoalInfo(c.kind, c.level);
  // Filled with 1 so that an untouched box can be told from a written one; the row without a kind
  // expects all three still at 1.
  for (int box = 0; box < 3; ++box) setGoalFromStartPopup(box, 1);  // left by the level before
  CurrentLevel = c.level;
  LevelCoinTarget = c.coinTarget;
  LevelTotalSeconds = c.seconds;
  ActivityDesign* design = engine::create<ActivityDesign>();
  // Activity keeps the reference that the fixture's TearDown releases.
  engine::assignRetained(Activity, design);
  // The customer count is the length of the outer list; each customer gets the same single order.
  design->setOrders(std::vector<std::vector<int>>(static_cast<std::size_t>(c.customers), {3333}));
  design->PrepareGoal();

  EXPECT_EQ(getSingleGoal(c.level), c.kind);
  // The store starts empty, so the key exists only if PrepareGoal wrote a target; this tells no
  // target apart from a target of 0.
  EXPECT_EQ(engine::UserDefault::getInstance().hasKey(formatText("GoalNoOfTimes_%d", c.level)), c.target != -1);
  if (c.target != -1) {
    EXPECT_EQ(getTargetGoal(), c.target);
  }
  EXPECT_EQ(getGoalText(c.level), c.text);
  for (int box = 0; box < 3; ++box) EXPECT_EQ(getGoalFromStartPopup(box), c.boxes[static_cast<std::size_t>(box)]) << box;
  EXPECT_EQ(LevelTotalSeconds, c.secondsAfter);
}

// Targets round down. Half of 200 coins is 100; 26 customers at three quarters is 19.5, so 19, and
// from level 40 at nine tenths 23.4, so 23. A negative limit or one of 2600 seconds is replaced by
// 13 seconds per level number: level 45 gets 585, shown as 09:45, and level 12 gets 156. A limit
// of 2500 is kept.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrepareGoal,
    ::testing::Values(
        GoalCase{"EarnHalfTheCoinsAtLevel10", 10, 5001, 200, 12, 300, 100, "Earn 100 Coins", {5001, 5000, 5003}, 300},
        GoalCase{"ServeThreeQuartersAtLevel20", 20, 5000, 500, 26, 300, 19,
                 "Serve 19 Customers Finish Within Time Limit", {5001, 5000, 5003}, 300},
        GoalCase{"ServeThreeQuartersAtLevel39", 39, 5000, 500, 26, 300, 19,
                 "Serve 19 Customers Finish Within Time Limit", {5001, 5000, 5003}, 300},
        GoalCase{"ServeNinetyPerCentAtLevel40", 40, 5000, 500, 26, 300, 23,
                 "Serve 23 Customers Finish Within Time Limit", {5001, 5000, 5003}, 300},
        GoalCase{"LongTimeLimitReplaced", 45, 5003, 500, 30, 2600, -1, "Finish Within Time Limit 09:45",
                 {5001, 5000, 5003}, 585},
        GoalCase{"NegativeTimeLimitReplaced", 12, 5003, 500, 30, -5, -1, "Finish Within Time Limit 02:36",
                 {5001, 5000, 5003}, 156},
        GoalCase{"TimeLimitKept", 12, 5003, 500, 30, 2500, -1, "Finish Within Time Limit 41:40", {5001, 5000, 5003},
                 2500},
        GoalCase{"LoseNoCustomer", 7, 5002, 500, 10, 300, -1, "Don't Loose Any Customer", {5002, 5000, 5003}, 300},
        GoalCase{"KeepTheStock", 25, 5005, 500, 10, 300, -1, "Don't Remove Tools From Storage", {5001, 5000, 5005},
                 300},
        GoalCase{"NoKindStoresNothing", -1, 0, 500, 10, 300, -1, "", {1, 1, 1}, 300}),
    CaseName());

TEST(GoalKeys, TheLevelTableKeyStartsWithAnApostrophe) {
  // This test runs without the fixture, so it opens its own empty in-memory store.
  engine::UserDefault::getInstance().open("");
  SetGoalInfo(5002, 33);
  // The apostrophe is part of the key itself; a lookup spelled without it would miss the stored
  // goal.
  EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("'LevelWiseGoal33"), 5002);
  EXPECT_EQ(GetGoal(33), 5002);
}

// Each word is looked up separately and the number is put between them. An odd coin target rounds
// down: half of 61 is 30.
TEST_F(RulesFixture, GoalSentenceIsMadeOfTranslatedWords) {
  towerPositions["Earn"] = engine::Value(engine::ValueVector(8, engine::Value("Verdienen")));
  towerPositions["Coins"] = engine::Value(engine::ValueVector(8, engine::Value("Munten")));
  LanguageID = 3;
  SetGoalInfo(5001, 2);
  CurrentLevel = 2;
  LevelCoinTarget = 61;
  ActivityDesign* design = engine::create<ActivityDesign>();
  engine::assignRetained(Activity, design);
  design->PrepareGoal();
  EXPECT_EQ(getGoalText(2), "Verdienen 30 Munten");
}

}  // namespace
