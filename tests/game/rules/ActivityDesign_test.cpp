/*
 * Prepares levels and checks what the generator leaves behind: customer orders, the step list of
 * each customer, the coin target, the time limit and the tutorial flag. Tests either run the whole
 * preparation, with random picks, or hand the generator fixed orders and run only its final step,
 * which makes the arithmetic exact. Input and output pass largely through globals: CurrentPhase
 * and CurrentLevel must be set before a call, and LevelTotalSeconds, LevelCoinTarget,
 * LevelTotalCustomer and CarActivity are read after it. The last group checks the arrival
 * interval, which is computed from those same globals.
 */
#include <algorithm>
#include <numeric>

#include "rules/ActivityCodes.h"
#include "rules/EntryInterval.h"
#include "rules/ItemConfig.h"
#include "rules/LevelPreparation.h"
#include "RulesFixture.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"

namespace {

// Both helpers return a pointer the caller does not own; the global Activity keeps the generator
// alive until the next one replaces it.
class ActivityDesignTest : public RulesFixture {
 protected:
  // A first launch, then the level prepared as the start popup prepares it.
  ActivityDesign* prepare(int phase, int level, std::vector<std::uint32_t> draws = {}) {
    InitializeDefaultConfig();
    CurrentPhase = phase;
    CurrentLevel = level;
    // Queued after the first launch on purpose: the launch itself draws random numbers for the
    // daily challenge and the goal table, and would use these up.
    if (!draws.empty()) engine::Random::instance().queueDraws(std::move(draws));
    return PrepareCurrentLevel();
  }

  // A generator on chosen orders, for the step, coin and time arithmetic.
  ActivityDesign* withOrders(int phase, int level, const std::vector<std::vector<int>>& orders) {
    // The default configuration is not loaded here. A test that depends on patience values must
    // call InitializeDefaultConfig first, while the coin tests set the one value they need.
    CurrentPhase = phase;
    CurrentLevel = level;
    ActivityDesign* design = engine::create<ActivityDesign>();
    engine::assignRetained(Activity, design);
    design->setOrders(orders);
    return design;
  }

  // Index n counts the orders with n activities. The five slots hold sizes 0 to 4, so a larger
  // order size would need a longer vector.
  static std::vector<int> sizeCounts(const ActivityDesign& design) {
    std::vector<int> counts(5, 0);
    for (int i = 0; i < design.getLevelTotalCustomer(); ++i) ++counts[design.getOrder(i).size()];
    return counts;
  }
};

// The numbers of a row must agree with each other. Ticket hall 30 has 29 customers, 18 of them
// with larger orders, which leaves 11 with one item: 11 + 2 x 6 + 3 x 6 + 4 x 6 = 65 items.
struct SizeCase {
  const char* name;
  int phase;
  int level;
  std::vector<std::uint32_t> draws;  // the first draw picks the item count of levels from 48 on
  int items;
  int customers;
  int two, three, four;
};

class LevelSizes : public ActivityDesignTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(LevelSizes, CustomersAndOrderSizesAddUpToTheLevelsActivities) {
  const SizeCase& c = GetParam();
  ActivityDesign* design = prepare(c.phase, c.level, c.draws);
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(design->getTotalItems(), c.items);
  EXPECT_EQ(design->getLevelTotalCustomer(), c.customers);
  EXPECT_EQ(LevelTotalCustomer, c.customers);
  EXPECT_EQ(design->getTwoItemCustomers(), c.two);
  EXPECT_EQ(design->getThreeItemCustomers(), c.three);
  EXPECT_EQ(design->getFourItemCustomers(), c.four);
  // Ties the planned quotas to the item total; the counts below then check that the generated
  // orders really follow those quotas.
  EXPECT_EQ(design->getOneItemCustomers() + 2 * c.two + 3 * c.three + 4 * c.four, c.items);

  // The orders fill every quota exactly (the tutorial customer counts as a one-item customer).
  const std::vector<int> counts = sizeCounts(*design);
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[1], c.customers - c.two - c.three - c.four);
  EXPECT_EQ(counts[2], c.two);
  EXPECT_EQ(counts[3], c.three);
  EXPECT_EQ(counts[4], c.four);
}

// At level 48 the item count depends on the queued draw: 10, 9 and 11 give 100, 99 and 90 items,
// which fits 90 plus the draw modulo 11. The title screen's level of -1 still yields a generator,
// only with nothing in it.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelSizes,
    ::testing::Values(SizeCase{"TicketHall1", PHASE_TICKET_AREA, 1, {}, 2, 2, 0, 0, 0},
                      SizeCase{"TicketHall2", PHASE_TICKET_AREA, 2, {}, 6, 6, 0, 0, 0},
                      SizeCase{"TicketHall4", PHASE_TICKET_AREA, 4, {}, 10, 10, 0, 0, 0},
                      SizeCase{"FoodCourt5", PHASE_FOOD_AREA, 5, {}, 15, 12, 3, 0, 0},
                      SizeCase{"TicketHall19", PHASE_TICKET_AREA, 19, {}, 43, 33, 10, 0, 0},
                      SizeCase{"ScreeningHall20", PHASE_SCREEN_AREA, 20, {}, 45, 26, 11, 4, 0},
                      SizeCase{"FoodCourt29", PHASE_FOOD_AREA, 29, {}, 63, 36, 15, 6, 0},
                      SizeCase{"TicketHall30", PHASE_TICKET_AREA, 30, {}, 65, 29, 6, 6, 6},
                      SizeCase{"ScreeningHall47", PHASE_SCREEN_AREA, 47, {}, 99, 45, 9, 9, 9},
                      SizeCase{"TicketHall48DrawsA100", PHASE_TICKET_AREA, 48, {10}, 100, 40, 10, 10, 10},
                      SizeCase{"TicketHall48DrawsA99", PHASE_TICKET_AREA, 48, {9}, 99, 45, 9, 9, 9},
                      SizeCase{"FoodCourt48DrawsA90", PHASE_FOOD_AREA, 48, {11}, 90, 36, 9, 9, 9},
                      SizeCase{"TitleScreen", PHASE_TICKET_AREA, -1, {}, 0, 0, 0, 0, 0}),
    CaseName());

// By the default unlock levels only activity 999 is open at level 1, so the second customer can
// get nothing but the same order as the tutorial customer.
TEST_F(ActivityDesignTest, TicketHallLevelOneIsTwoGlassCustomersWithTheTutorialFirst) {
  ActivityDesign* design = prepare(PHASE_TICKET_AREA, 1);
  ASSERT_EQ(design->getLevelTotalCustomer(), 2);
  EXPECT_TRUE(isHintAvailable);
  EXPECT_EQ(UnlockActivity, P1_GLASS);
  const std::vector<int> steps = {P1_TICKET_MACHINE, P1_CHARACTER, P1_GLASS};
  EXPECT_EQ(CarActivity[0], steps);
  EXPECT_EQ(CarActivity[1], steps);
  EXPECT_EQ(LevelCoinTarget, 27) << "2 x 14 coins, less truncate(1.4)";
  EXPECT_EQ(LevelTotalSeconds, 36) << "each customer's only activity adds its full 18 s";
  EXPECT_EQ(savedInt("ActivityTargetName"), P1_GLASS);
  EXPECT_EQ(savedInt("ActivityTargetCount"), 2);
}

TEST_F(ActivityDesignTest, TheTutorialIsLeftOutOnceItsHintWasShown) {
  InitializeDefaultConfig();
  // The key ends in the activity code. It has to be saved before the level is prepared, because
  // preparation decides whether the tutorial runs.
  saveBool("IsHintDoneForActivity_999", true);
  CurrentPhase = PHASE_TICKET_AREA;
  CurrentLevel = 1;
  PrepareCurrentLevel();
  EXPECT_FALSE(isHintAvailable);
  EXPECT_EQ(UnlockActivity, -1);
}

// A level's tutorial flag is its own: a level without a tutorial activity, prepared after one with it
// (its start popup closed unplayed), starts without the tutorial.
TEST_F(ActivityDesignTest, ALevelWithoutATutorialClearsTheFlagAnEarlierLevelSet) {
  prepare(PHASE_TICKET_AREA, 2);
  // Without this the later check could pass simply because the flag had never been set.
  ASSERT_TRUE(isHintAvailable);
  prepare(PHASE_TICKET_AREA, 7);
  EXPECT_FALSE(isHintAvailable);
  EXPECT_EQ(UnlockActivity, -1);
}

struct HintCase {
  const char* name;
  int phase;
  int level;
  int activity;  // -1: no tutorial
};

class TutorialActivity : public ActivityDesignTest, public ::testing::WithParamInterface<HintCase> {};

// In the defaults, food court codes 64 and 66 both unlock at level 12, so that row also settles
// which one gets the tutorial: the green sauce.
TEST_P(TutorialActivity, IsTheFirstActivityUnlockingAtTheLevel) {
  const HintCase& c = GetParam();
  ActivityDesign* design = prepare(c.phase, c.level);
  EXPECT_EQ(UnlockActivity, c.activity);
  EXPECT_EQ(isHintAvailable, c.activity != -1);
  if (c.activity != -1) {
    // The tutorial customer comes first and orders only the new activity, whatever order sizes the
    // level otherwise allows.
    EXPECT_EQ(design->getOrder(0), std::vector<int>{c.activity});
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialActivity,
                         ::testing::Values(HintCase{"TicketHall2VipStamp", PHASE_TICKET_AREA, 2, P1_VIP_STAMP},
                                           HintCase{"TicketHall6TicketPrint", PHASE_TICKET_AREA, 6, P1_TICKET_PRINT},
                                           HintCase{"TicketHall7Nothing", PHASE_TICKET_AREA, 7, -1},
                                           HintCase{"FoodCourt4Popcorn", PHASE_FOOD_AREA, 4, P2_POPCORN},
                                           HintCase{"FoodCourt12GreenSauce", PHASE_FOOD_AREA, 12, P2_GREEN_SAUCE},
                                           HintCase{"ScreeningHall1Water", PHASE_SCREEN_AREA, 1, P3_WATER}),
                         CaseName());

struct StepCase {
  const char* name;
  int phase;
  std::vector<int> order;
  std::vector<int> steps;
};

class OrderSteps : public ActivityDesignTest, public ::testing::WithParamInterface<StepCase> {};

// Each area has its own rule for the extra steps. In the ticket hall, station 10000 comes before a
// machine activity, and wait 1017 follows it on the first visit only. In the food court, table
// dishes get 67 in front, while 55 and 56 get 71 behind. The screening hall adds nothing and keeps
// repeats.
TEST_P(OrderSteps, AddTheWalksAndWaitsOfThePlayArea) {
  const StepCase& c = GetParam();
  InitializeDefaultConfig();
  withOrders(c.phase, 10, {c.order})->generateFinalActivitySteps();
  EXPECT_EQ(CarActivity[0], c.steps);
}

// Not every code produces a step: 66 gives an empty list in its own area, and so does a food court
// code in the screening hall. A customer's step list can therefore be empty although the order is
// not.
INSTANTIATE_TEST_SUITE_P(
    Orders, OrderSteps,
    ::testing::Values(
        StepCase{"SecondMachineVisitHasNoWait", PHASE_TICKET_AREA, {999, 1000}, {10000, 1017, 999, 10000, 1000}},
        StepCase{"RepeatedActivityIsSkipped", PHASE_TICKET_AREA, {999, 999}, {10000, 1017, 999}},
        StepCase{"NewspaperAtTheReadingChair", PHASE_TICKET_AREA, {1002, 1007}, {10002, 1002, 10000, 1017, 1007}},
        StepCase{"TicketsAtTheCounter", PHASE_TICKET_AREA, {1003, 1008, 1006}, {10001, 1003, 10001, 1008, 10001, 1006}},
        StepCase{"FoodAtTheDiningTable", PHASE_FOOD_AREA, {57, 58}, {67, 57, 67, 58}},
        StepCase{"PopcornThenTissue", PHASE_FOOD_AREA, {55, 61}, {55, 71, 70, 61}},
        StepCase{"DrinkAndMagazineOutside", PHASE_FOOD_AREA, {59, 63}, {68, 59, 68, 63}},
        StepCase{"SaucesAtTheTableAndDrinkMachine", PHASE_FOOD_AREA, {64, 56, 65}, {67, 64, 56, 71, 67, 65}},
        StepCase{"ChipsHaveNoStep", PHASE_FOOD_AREA, {66}, {}},
        StepCase{"ScreeningHallRepeatsAtTheSeat", PHASE_SCREEN_AREA, {3333, 3333}, {3333, 3333}},
        StepCase{"ForeignCodeAppendsNothing", PHASE_SCREEN_AREA, {57}, {}}),
    CaseName());

TEST_F(ActivityDesignTest, FoodCourtOrderKeepsTheSameTableWalkForEachDish) {
  // The food court's test only looks at the last station step, never at the activities.
  InitializeDefaultConfig();
  ActivityDesign* design = withOrders(PHASE_FOOD_AREA, 10, {});
  // 57 is in the list, yet the answer is false, because it is a dish and not a station.
  EXPECT_FALSE(design->checkForSameActivity({67, 57}, 57));
  EXPECT_TRUE(design->checkForSameActivity({67, 57}, 67));
  // Station 70 comes after 67 and is now the last one, so the earlier 67 no longer counts.
  EXPECT_FALSE(design->checkForSameActivity({67, 57, 70, 61}, 67));
  CurrentPhase = PHASE_TICKET_AREA;
  // The ticket hall searches the whole list, so 1017 is found in the middle. This is the rule that
  // lets it skip a repeated activity.
  EXPECT_TRUE(design->checkForSameActivity({10000, 1017, 999}, 1017));
  CurrentPhase = 0;
  // Outside the known play areas the answer is false even for a code that is in the list.
  EXPECT_FALSE(design->checkForSameActivity({1, 2}, 1));
}

struct CoinCase {
  const char* name;
  int coinsPerActivity;
  int activities;
  int target;
};

class CoinTarget : public ActivityDesignTest, public ::testing::WithParamInterface<CoinCase> {};

// Rounding happens twice. An activity at 11 coins counts as 14, so 15 of them make 210; five per
// cent of that is 10.5, cut to 10, which leaves 200. Rounding the sum once instead would shift
// some of these targets.
TEST_P(CoinTarget, AddsTruncatedSharesPerActivityThenTakesFivePerCentOff) {
  const CoinCase& c = GetParam();
  // Must be set before the steps are generated, since the target is added up during that call.
  setActivityCoin(P3_BURGER, c.coinsPerActivity);
  std::vector<std::vector<int>> orders(static_cast<std::size_t>(c.activities), std::vector<int>{P3_BURGER});
  withOrders(PHASE_SCREEN_AREA, 10, orders)->generateFinalActivitySteps();
  EXPECT_EQ(LevelCoinTarget, c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, CoinTarget,
    ::testing::Values(CoinCase{"TwoAtEleven", 11, 2, 27}, CoinCase{"FifteenAtEleven", 11, 15, 200},
                      CoinCase{"HundredAtEleven", 11, 100, 1330}, CoinCase{"OneAtThirteen", 13, 1, 16},
                      CoinCase{"TenAtThirteen", 13, 10, 152}, CoinCase{"NothingAtZero", 0, 5, 0}),
    CaseName());

// Of the 12 customers, 3 order two items, 15 in total. What those second activities add is taken
// off again at the end, so only each customer's first patience remains in the limit.
TEST_F(ActivityDesignTest, FoodCourtLevelFiveTimeIsTheSumOfEachCustomersFirstPatience) {
  ActivityDesign* design = prepare(PHASE_FOOD_AREA, 5);
  ASSERT_EQ(design->getLevelTotalCustomer(), 12);
  int firstPatiences = 0;
  for (int i = 0; i < 12; ++i) firstPatiences += static_cast<int>(getActivityPatience(design->getOrder(i).front()));
  EXPECT_EQ(LevelTotalSeconds, firstPatiences)
      << "three second activities add 15 s each and the closing step takes 3 x 15 s off";
}

// Traced in order: 15 s patience for 3333, 17 s for the second activity, 15 s for 3338, then 17 s
// off in the closing step, which leaves 30. The second activity adds the arrival interval, not its
// own patience.
TEST_F(ActivityDesignTest, SecondActivitiesAddTheScreeningHallInterval) {
  InitializeDefaultConfig();
  // Level 9: 17 s between arrivals; one two-item and one one-item customer.
  withOrders(PHASE_SCREEN_AREA, 9, {{3333, 3334}, {3338}})->generateFinalActivitySteps();
  EXPECT_EQ(LevelTotalSeconds, 15 + 17 + 15 - 17);
}

TEST_F(ActivityDesignTest, TicketHallTimeLimitIgnoresTheCustomerCountOfTheLevelBefore) {
  // Sharing the running time among the last level's customers gave limits below zero or past the int
  // range; the level's own customer count gives the same limit whatever was played before.
  std::vector<int> limits;
  for (int previousCustomers : {1, 2, 45}) {
    // Run by hand so that each round starts from the fixture's initial state; saved values or
    // random draws left by the round before could otherwise change the limit too.
    SetUp();
    // Set after SetUp and before prepare, so it is the leftover count that the preparation finds.
    LevelTotalCustomer = previousCustomers;
    prepare(PHASE_TICKET_AREA, 30);
    limits.push_back(LevelTotalSeconds);
  }
  // Needed besides the comparisons, which would also hold if all three limits were zero.
  EXPECT_GT(limits[0], 0);
  EXPECT_EQ(limits[0], limits[1]);
  EXPECT_EQ(limits[0], limits[2]);
}

// The levels run one after another without a reset, as in continued play, and end at 48, the first
// level whose item count is drawn at random.
TEST_F(ActivityDesignTest, TicketHallTimeLimitsArePositiveAndBelowTheGoalClampAtEveryLevel) {
  InitializeDefaultConfig();
  CurrentPhase = PHASE_TICKET_AREA;
  for (int level = 1; level <= 48; ++level) {
    CurrentLevel = level;
    PrepareCurrentLevel();
    EXPECT_GT(LevelTotalSeconds, 0) << "level " << level;
    EXPECT_LE(LevelTotalSeconds, 2500) << "level " << level;
  }
}

struct PickCase {
  const char* name;
  int phase;
  int level;
};

class DistinctPicks : public ActivityDesignTest, public ::testing::WithParamInterface<PickCase> {};

// Orders hold up to four activities, so at least four must be open for picks without repeats; the
// test asserts this before it looks at the orders. Twenty seeds are tried because one lucky
// shuffle would prove little.
TEST_P(DistinctPicks, NoRepeatInAnOrderAndNoSameFirstActivityTwiceInARow) {
  const PickCase& c = GetParam();
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SetUp();
    InitializeDefaultConfig();
    // Seeded after the first launch, whose own draws would otherwise move the sequence on before
    // the level is generated.
    engine::Random::instance().seed(seed);
    CurrentPhase = c.phase;
    CurrentLevel = c.level;
    ActivityDesign* design = PrepareCurrentLevel();
    ASSERT_GE(design->getUnlockedActivities().size(), 4u);
    for (int i = 0; i < design->getLevelTotalCustomer(); ++i) {
      std::vector<int> order = design->getOrder(i);
      // Sorting puts equal codes side by side for adjacent_find. It works on a copy, since the
      // check below needs the real first activity of the order.
      std::sort(order.begin(), order.end());
      EXPECT_EQ(std::adjacent_find(order.begin(), order.end()), order.end()) << "seed " << seed << " customer " << i;
      if (i > 0) {
        EXPECT_NE(design->getOrder(i).front(), design->getOrder(i - 1).front()) << "seed " << seed << " customer " << i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, DistinctPicks,
                         ::testing::Values(PickCase{"TicketHall12", PHASE_TICKET_AREA, 12},
                                           PickCase{"FoodCourt20", PHASE_FOOD_AREA, 20},
                                           PickCase{"ScreeningHall35", PHASE_SCREEN_AREA, 35},
                                           PickCase{"TicketHall48", PHASE_TICKET_AREA, 48}),
                         CaseName());

TEST_F(ActivityDesignTest, ThreeOpenActivitiesAllowTheSameActivityTwiceInOneOrder) {
  // Ticket hall level 5 opens 999, 1001 and 1002 only: picks come from a shuffle without exclusions.
  bool repeated = false;
  // A repeat is possible, not certain, for a given seed, so the loop goes on until one turns up
  // and the test fails only if 30 seeds give none.
  for (std::uint64_t seed = 1; seed <= 30 && !repeated; ++seed) {
    SetUp();
    InitializeDefaultConfig();
    engine::Random::instance().seed(seed);
    CurrentPhase = PHASE_TICKET_AREA;
    CurrentLevel = 5;
    ActivityDesign* design = PrepareCurrentLevel();
    ASSERT_EQ(design->getUnlockedActivities().size(), 3u);
    for (int i = 0; i < design->getLevelTotalCustomer(); ++i) {
      const std::vector<int>& order = design->getOrder(i);
      if (order.size() == 2 && order[0] == order[1]) {
        repeated = true;
        // A repeated order has the steps of a single visit: two for the newspaper, station 10002
        // and then 1002, and three for an activity such as 999, with station 10000 and wait 1017
        // in front.
        EXPECT_EQ(CarActivity[static_cast<std::size_t>(i)].size(), order[0] == P1_NEWSPAPER ? 2u : 3u)
            << "the second visit adds no steps";
      }
    }
  }
  EXPECT_TRUE(repeated);
}

TEST_F(ActivityDesignTest, NoOpenActivityGivesAnEmptyLevel) {
  // A store without the first-launch defaults: nothing is open in any play area.
  CurrentPhase = PHASE_FOOD_AREA;
  CurrentLevel = 10;
  ActivityDesign* design = engine::create<ActivityDesign>();
  engine::assignRetained(Activity, design);
  // Called directly on a new generator; the zero results and the log line show that an empty
  // choice of activities ends in an empty level, not in a failure.
  design->setupLevel();
  EXPECT_EQ(design->getLevelTotalCustomer(), 0);
  EXPECT_EQ(LevelTotalSeconds, 0);
  EXPECT_EQ(LevelCoinTarget, 0);
  EXPECT_TRUE(log.contains("no activity of play area 2 is open"));

  CurrentPhase = 7;  // no such play area
  PrepareCurrentLevel();
  EXPECT_EQ(LevelTotalCustomer, 0);
}

// Level 1 has two customers, so only entries 0 and 1 are rewritten. Code that walks CarActivity
// has to stop at the level's customer count, or it picks up steps of an earlier level.
TEST_F(ActivityDesignTest, LaterCustomerListsKeepWhatTheLevelBeforeLeftThere) {
  InitializeDefaultConfig();
  CarActivity[5] = {1, 2, 3};
  CurrentPhase = PHASE_TICKET_AREA;
  CurrentLevel = 1;
  PrepareCurrentLevel();
  EXPECT_EQ(CarActivity[5], (std::vector<int>{1, 2, 3}));
}

// The test's own retain keeps the pointer valid after Activity lets go. The pool is drained before
// counting so that no pending release is included; the count then falls from 2 to 1 at the moment
// the next generator is assigned.
TEST_F(ActivityDesignTest, TheNextPreparationReleasesThePreviousGenerator) {
  InitializeDefaultConfig();
  CurrentPhase = PHASE_TICKET_AREA;
  CurrentLevel = 1;
  ActivityDesign* first = PrepareCurrentLevel();
  first->retain();
  engine::AutoreleasePool::current().drain();
  EXPECT_EQ(first->getReferenceCount(), 2u) << "held by Activity and by this test";
  PrepareCurrentLevel();
  EXPECT_EQ(first->getReferenceCount(), 1u);
  first->release();
}

// The seconds and customers matter only in the ticket hall; rows of the other areas pass 0 and 1
// because their interval depends on the level alone.
struct IntervalCase {
  const char* name;
  int phase;
  int level;
  int seconds;
  int customers;
  float interval;
};

class EntryInterval : public RulesFixture, public ::testing::WithParamInterface<IntervalCase> {};

// The ticket hall takes a share of the average time per customer: 240 s over 20 customers is 12 s,
// and 95 per cent of it at level 12 is 11.4.
TEST_P(EntryInterval, FollowsThePlayAreaAndLevelBand) {
  const IntervalCase& c = GetParam();
  CurrentPhase = c.phase;
  CurrentLevel = c.level;
  LevelTotalSeconds = c.seconds;
  LevelTotalCustomer = c.customers;
  EXPECT_FLOAT_EQ(getCustomerEntryInterval(), c.interval);
}

// 1009 s over 10 customers gives 90, not 90.81, because the division is done in whole seconds
// before the 90 per cent is taken. With no customers the result is 0 and nothing is divided.
INSTANTIATE_TEST_SUITE_P(
    Bands, EntryInterval,
    ::testing::Values(IntervalCase{"FoodCourt4", 2, 4, 0, 1, 17}, IntervalCase{"FoodCourt5", 2, 5, 0, 1, 15},
                      IntervalCase{"FoodCourt14", 2, 14, 0, 1, 15}, IntervalCase{"FoodCourt15", 2, 15, 0, 1, 13},
                      IntervalCase{"FoodCourt20", 2, 20, 0, 1, 11}, IntervalCase{"ScreeningHall4", 3, 4, 0, 1, 18},
                      IntervalCase{"ScreeningHall9", 3, 9, 0, 1, 17}, IntervalCase{"ScreeningHall10", 3, 10, 0, 1, 16},
                      IntervalCase{"ScreeningHall19", 3, 19, 0, 1, 15}, IntervalCase{"ScreeningHall20", 3, 20, 0, 1, 14},
                      IntervalCase{"OtherPhaseAsScreeningHall", 0, 12, 0, 1, 16},
                      IntervalCase{"TicketHall12", 1, 12, 240, 20, 11.4f},
                      IntervalCase{"TicketHall4", 1, 4, 1000, 10, 80}, IntervalCase{"TicketHall9", 1, 9, 1000, 10, 85},
                      IntervalCase{"TicketHall19", 1, 19, 1000, 10, 93}, IntervalCase{"TicketHall20", 1, 20, 1000, 10, 90},
                      IntervalCase{"TicketHallWholeSecondsShared", 1, 20, 1009, 10, 90},
                      IntervalCase{"TicketHallNoCustomers", 1, 20, 1000, 0, 0}),
    CaseName());

}  // namespace
