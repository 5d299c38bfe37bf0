// The ticket hall as a level opens: its nodes and slot tables, its design points, the first customers
// and the level-end test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "characters/Character.h"
#include "HallFixture.h"
#include "rules/ItemConfig.h"
#include "characters/ItemDetails.h"
#include "hall/Phase1Codes.h"
#include "display/TopPanel.h"
#include "support/PlaySceneLayout.h"
#include "rules/Progress.h"
#include "rules/EntryInterval.h"
#include "engine/platform/Random.h"
#include "engine/storage/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "support/Screenshot.h"

namespace hall_test {
namespace {

using engine::Vec2;

// Every node is looked up by its tag as a direct child of the hall, so a changed tag fails here
// just as a moved node does. Positions are in the hall's own coordinates and must match exactly,
// with no tolerance.
TEST_F(HallFixture, StationsAndSourcesAreTaggedWhereTheHallDrawsThem) {
  ASSERT_NE(startLevel(30), nullptr);
  struct Row {
    const char* name;
    int tag;
    Vec2 at;
    int z;
  };
  const Row rows[] = {
      {"ticket machine 1", P1_TICKET_MACHINE, {504, 426}, 10},  {"ticket machine 2", P1_TICKET_MACHINE_2, {678, 426}, 10},
      {"reading chair", P1_READING_CHAIR, {400, 321}, 40},      {"ticket counter 1", P1_TICKET_COUNTER, {477, 93}, 66},
      {"ticket counter 2", P1_TICKET_COUNTER_2, {684, 93}, 66}, {"restock box", P1_BOX, {45, 94}, 67},
      {"cash computer", P1_CASH_COUNTER, {159, 183}, 67},       {"ring", P1_RING, {272, 166}, 67},
      {"VIP stamp tool", P1_VIP_STAMP, {282, 109}, 67},         {"stamp", P1_STAMP, {741, 58}, 80},
      {"red ticket", P1_TICKET_RED, {668, 50}, 80},             {"blue ticket", P1_TICKET_BLUE, {581, 50}, 80},
      {"green ticket", P1_TICKET_GREEN, {498, 50}, 80},         {"newspapers", P1_NEWSPAPER, {1103, 58}, 80},
      {"cards", P1_CARD, {1021, 48}, 80},                       {"glasses", P1_GLASS, {928, 51}, 80},
  };
  for (const Row& row : rows) {
    // The trace adds the row's name to any failure below; without it, a failure in the loop would
    // give only a line shared by all sixteen rows.
    SCOPED_TRACE(row.name);
    engine::Node* node = hall->getChildByTag(row.tag);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getPosition(), row.at);
    EXPECT_EQ(node->getLocalZOrder(), row.z);
  }
}

// A slot table can be reached in two ways, through the hall's accessor and through the node's user
// data. Both must give the same object, or code using one would not see places taken through the
// other.
TEST_F(HallFixture, EveryStationCarriesASlotTableOfItsSize) {
  ASSERT_NE(startLevel(30), nullptr);
  struct Row {
    const char* name;
    ItemDetails* table;
    engine::Node* node;
    int places;
  };
  const Row rows[] = {
      {"ticket machine 1", hall->stationTable(P1_TICKET_MACHINE), hall->getChildByTag(P1_TICKET_MACHINE), 1},
      {"ticket machine 2", hall->stationTable(P1_TICKET_MACHINE_2), hall->getChildByTag(P1_TICKET_MACHINE_2), 1},
      {"ticket counter 1", hall->stationTable(P1_TICKET_COUNTER), hall->getChildByTag(P1_TICKET_COUNTER), 1},
      {"ticket counter 2", hall->stationTable(P1_TICKET_COUNTER_2), hall->getChildByTag(P1_TICKET_COUNTER_2), 1},
      {"reading chair", hall->stationTable(P1_READING_CHAIR), hall->getChildByTag(P1_READING_CHAIR), 1},
      {"waiting chair", hall->waitingChairTable(), hall->getWaitingChair(), kWaitingSeats},
      {"cash queue", hall->cashQueueTable(), hall->getCarpet(), kCashQueuePlaces},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.table, nullptr);
    EXPECT_EQ(row.node->getUserData(), row.table) << "the node carries its table";
    EXPECT_EQ(row.table->getMaxSpace(), row.places);
  }
  // The box has a tag and a node like the stations, yet its table is null, so a caller passing an
  // arbitrary tag to stationTable must expect null.
  EXPECT_EQ(hall->stationTable(P1_BOX), nullptr) << "a source has no slot table";
}

TEST_F(HallFixture, DesignPointsOfThePlaces) {
  ASSERT_NE(startLevel(30), nullptr);
  struct Row {
    const char* name;
    int tag;
    bool servantSide;
    int index;
    Vec2 expected;
  };
  // The queue rows pin down how the index maps to a point. Places 7 and 12 stand where 1 and 6 do
  // (7 - 6 = 1, 12 - 6 = 6), but the repeat does not go on for ever: place 20 would fall on place
  // 2 by that count, and the first point is expected instead. An unknown tag gives the origin
  // rather than an error.
  const Row rows[] = {
      {"glasses", P1_GLASS, true, 0, {905, 7}},
      {"ring and VIP stamp share a point", P1_RING, false, 0, {219, 68}},
      {"screen door 1", P1_SCREEN_DOOR, false, 0, {87, 441}},
      {"screen door 2 for any other index", P1_SCREEN_DOOR, false, 7, {262, 441}},
      {"third waiting seat", P1_WAITING_SEAT_3, false, 0, {1092, 270}},
      {"exit", P1_EXIT, false, 0, {0, 231}},
      {"servant at the cash computer", P1_CASH_COUNTER, true, 5, {136, 90}},
      {"queue place 1", P1_CASH_COUNTER, false, 1, {120, 165}},
      {"queue place 4", P1_CASH_COUNTER, false, 4, {25, 165}},
      {"queue place 6", P1_CASH_COUNTER, false, 6, {265, 165}},
      {"queue place 7 repeats the row", P1_CASH_COUNTER, false, 7, {120, 165}},
      {"queue place 12", P1_CASH_COUNTER, false, 12, {265, 165}},
      {"queue place 20 stands at the first point", P1_CASH_COUNTER, false, 20, {120, 165}},
      {"ticket machine 1, servant", P1_TICKET_MACHINE, true, 0, {490, 395}},
      {"ticket machine 1, customer", P1_TICKET_MACHINE, false, 0, {536, 384}},
      {"ticket counter 2, customer", P1_TICKET_COUNTER_2, false, 0, {728, 160}},
      {"reading chair, servant", P1_READING_CHAIR, true, 0, {327, 263}},
      {"an unknown tag", 4242, true, 0, {0, 0}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(hall->getPositionUsingTag(row.tag, row.servantSide, row.index), row.expected) << row.name;
}

TEST_F(HallFixture, ScreenTwoBelowItsUnlockLevelShowsTheClosedDoor) {
  // The unlock level is read from the rules, not written out, so the test starts on the last level
  // that still has the door closed even when the design changes.
  const int unlock = getShopUnlockLevel(P1_SCREEN_DOOR, 0);
  ASSERT_GT(unlock, 1) << "screen 2 opens after the first level";
  ASSERT_NE(startLevel(unlock - 1), nullptr);
  EXPECT_FALSE(hall->isScreenTwoOpen());
  bool closedDoor = false;
  // The closed door is recognised by its exact position alone, so moving the artwork means
  // changing this point too.
  for (engine::Node* child : hall->getChildren())
    closedDoor = closedDoor || child->getPosition() == Vec2(257, 514);
  EXPECT_TRUE(closedDoor) << "the closed-door look stands at (257, 514)";
}

TEST_F(HallFixture, TheFirstCustomerEntersAtOnceAndSitsOnTheFirstSeat) {
  ASSERT_NE(startLevel(30), nullptr);
  ASSERT_EQ(hall->enteredCustomers(), 1);
  Character* first = hall->customerWithTag(CUSTOMER_TAG_BASE);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getDestination(), P1_WAITING_SEAT_1);
  // The seat is checked before the wait for the walk below: it belongs to the customer from entry
  // on, not from arrival, so a later customer cannot choose it in the meantime.
  EXPECT_EQ(hall->waitingChairTable()->getCharacter(0), first);
  EXPECT_EQ(first->getActivities(), CarActivity[0]) << "the customer carries the first order list";
  EXPECT_EQ(first->getCharacterName(), hall->getCustomerNames()[0]);

  // The hall shuffles its names, so they are compared as a set, which ignores order. A set also
  // drops duplicates, so this does not check how long the list is.
  const std::set<std::string> names(hall->getCustomerNames().begin(), hall->getCustomerNames().end());
  EXPECT_EQ(names, (std::set<std::string>{"Dedude", "Zavovu", "Vezov", "Steve", "Harry", "Alex"}));

  ASSERT_TRUE(runUntil([&] { return !first->isWalking(); }, 20.0)) << "the customer reaches its seat";
  EXPECT_EQ(first->getThinkingCode(), first->getActivity()) << "its first wish shows in the bubble";
}

// Customers enter on the level's schedule, only at its ticks, each onto the lowest seat free as it
// enters, with the names in the hall's shuffled order. Whether an earlier customer has already left its
// seat (run out of patience, or been sent on) depends on the seed, so each entry is checked against the
// seats as they were just before it; over seeds 1 to 8.
TEST_F(HallFixture, CustomersFollowOnTheEntryScheduleOntoTheFirstFreeSeat) {
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    // The store, the random source and the defaults are reset before the level starts, so each
    // seed's run depends on its seed and not on what the run before it left behind.
    engine::UserDefault::getInstance().open("");
    engine::Random::instance().seed(seed);
    InitializeDefaultConfig();
    ASSERT_NE(startLevel(30), nullptr);
    // One customer enters at the start and at most one on each of the six ticks watched, 1 + 6 =
    // 7, so the schedule cannot run out of customers during the watch.
    ASSERT_GE(LevelTotalCustomer, 7);
    const double interval = getCustomerEntryInterval();
    ASSERT_GT(interval, 0.0);
    ItemDetails* seats = hall->waitingChairTable();
    int entered = hall->enteredCustomers();
    ASSERT_EQ(entered, 1) << "the first enters as the hall opens";
    EXPECT_EQ(hall->customerWithTag(CUSTOMER_TAG_BASE)->getDestination(), P1_WAITING_SEAT_1);
    int firstFree = -1;
    double seconds = 0;
    // The condition does the checking as a side effect and becomes true only when the watch is
    // over. The order inside matters: a new entry is compared with the seat recorded by the
    // previous call, and only then is the free seat worked out again. The other way round, the
    // newcomer's own seat would already count as taken.
    ASSERT_TRUE(runUntil([&] {
      if (hall->enteredCustomers() > entered) {
        SCOPED_TRACE(entered);
        EXPECT_EQ(hall->enteredCustomers(), entered + 1) << "one at a time";
        // Tags count up from the base in order of entry, so the old count is the newcomer's
        // offset: with one customer entered, the second has the base plus 1.
        Character* c = hall->customerWithTag(CUSTOMER_TAG_BASE + entered);
        EXPECT_NE(firstFree, -1) << "a customer entered with every seat taken";
        if (c) {
          EXPECT_EQ(c->getDestination(), P1_WAITING_SEAT_1 + firstFree);
          const auto& names = hall->getCustomerNames();
          // Names are reused from the start of the list once it is used up: with six names, the
          // seventh customer (entered = 6) gets name 0 again.
          EXPECT_EQ(c->getCharacterName(), names[static_cast<std::size_t>(entered) % names.size()]);
        }
        const double ticks = seconds / interval;
        // The time is measured in intervals and must lie near a whole number. The tolerance is two
        // frames, divided by the interval to bring it to the same unit.
        EXPECT_NEAR(ticks, std::round(ticks), 2 * kStep / interval) << "entered at " << seconds << " s";
        entered = hall->enteredCustomers();
      }
      firstFree = -1;
      // Counting down leaves the lowest free seat as the last one written: with seats 1 and 2
      // free, firstFree becomes 2 and then 1. It stays -1 when all are taken.
      for (int s = kWaitingSeats - 1; s >= 0; --s)
        if (seats->isEmptyAtIndex(s)) firstFree = s;
      seconds += kStep;
      return seconds > 6 * interval;
    }, 6 * interval + 1.0));
    // The count includes the customer who entered at the start.
    EXPECT_GE(entered, kWaitingSeats) << "three seats for the first three ticks";
  }
  // With all three seats taken nobody more enters.
  for (int s = 0; s < kWaitingSeats; ++s)
    if (hall->waitingChairTable()->isEmptyAtIndex(s)) hall->waitingChairTable()->setEmptyAtIndex(s, false);
  // The seats were marked as taken without customers on them, in the hall left by the last seed.
  // CharacterEntry is then called directly, so the full seats alone must turn the entry away, not
  // the schedule.
  const int before = hall->enteredCustomers();
  hall->CharacterEntry();
  EXPECT_EQ(hall->enteredCustomers(), before);
}

TEST_F(HallFixture, LevelEndWaitsForTheLastCustomerAndJudgesByTheCoinBar) {
  struct Row {
    const char* name;
    int coinsOfTarget;  // per cent of the level's coin target, rounded up
    bool lost;
  };
  const Row rows[] = {
      {"half the target completes", 50, false},
      {"less than half fails", 45, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(startLevel(30), nullptr);
    TopPanel* panel = hall->getTopPanel();
    // A target of one makes the first customer also the last, so the level can end as soon as the
    // hall is empty.
    panel->setCustomerTarget(1);
    Character* first = hall->customerWithTag(CUSTOMER_TAG_BASE);
    ASSERT_NE(first, nullptr);
    // Rounding up must not lift the 45 per cent row to half. A target of 12 would give 6 coins,
    // exactly half; from 21 upwards it stays below, as 21 gives 10.
    ASSERT_GT(LevelCoinTarget, 20);
    // Adding 99 before the division by 100 rounds up: for a target of 25, half is (1250 + 99) /
    // 100 = 13 coins, not 12, which would fall short of the bar.
    panel->CoinCollect({}, (LevelCoinTarget * row.coinsOfTarget + 99) / 100);
    ASSERT_TRUE(runUntil([&] { return !first->isWalking(); }, 20.0));

    hall->VerifyLevelCompleteOrNot();
    EXPECT_EQ(hall->getChildByTag(TAG_MODAL_POPUP), nullptr) << "a customer is still in the hall";

    while (first->getActivity() != -1) first->DoneActivity();  // served: may leave by the exit
    hall->TimeOverExit(first);
    ASSERT_TRUE(runUntil([&] { return hall->customersInHall().empty(); }, 30.0));
    // The test does not ask for the verdict again after the customer has gone; the popup must have
    // opened by itself by the time the hall is empty.
    engine::Node* result = hall->getChildByTag(TAG_MODAL_POPUP);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(hall->isLevelLost(), row.lost);
    EXPECT_EQ(result->getLocalZOrder(), Z_LEVEL_POPUP);

    // Both results are called outright, whichever one is already showing, and the count of tagged
    // children must stay at one.
    hall->CallLevelFailed();
    hall->CallLevelCompleted();
    int popups = 0;
    for (engine::Node* child : hall->getChildren()) popups += child->getTag() == TAG_MODAL_POPUP;
    EXPECT_EQ(popups, 1) << "later results open nothing more";
  }
}

TEST_F(HallFixture, PowersOtherThanAutoServeDoNothing) {
  ASSERT_NE(startLevel(30), nullptr);
  // The power without effect has to come first, since auto-serve takes the customer off its seat.
  hall->PowerAction(5);
  Character* first = hall->customerWithTag(CUSTOMER_TAG_BASE);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getDestination(), P1_WAITING_SEAT_1) << "power 5 leaves the customer alone";
  hall->PowerAction(POWER_AUTO_SERVE);
  EXPECT_EQ(first->getActivity(), -1);
  EXPECT_EQ(first->getDestination(), P1_CASH_QUEUE_1);
  // Queue place 1 is index 1 of its table, whereas waiting seat 1 is index 0 of the seat table.
  EXPECT_EQ(hall->cashQueueTable()->getCharacter(1), first);
}

// The auto-serve button pressed while nobody is in the hall (the first customer has gone) uses the
// booster up and serves nobody: no queue place, no task for the servant, no result; the next customer
// to enter waits on its seat with its orders as usual.
TEST_F(HallFixture, AutoServeInAnEmptyHallUsesTheBoosterAndServesNobody) {
  setSelectedBoosterValueFromStart(BOOSTER_AUTO_SERVE, true);
  // A stock of two makes a single use visible as one left, which differs from both an untouched
  // and an emptied stock.
  SetBoosterValue(BOOSTER_AUTO_SERVE, 2);
  ASSERT_NE(startLevel(30), nullptr);
  Character* first = hall->customerWithTag(CUSTOMER_TAG_BASE);
  ASSERT_NE(first, nullptr);
  // The customer is taken out directly, without walking to the exit. The pointer is not used after
  // this; the next line checks that the hall's own list has dropped it as well.
  first->removeFromParent();
  ASSERT_TRUE(hall->customersInHall().empty());
  engine::Node* button = hall->getTopPanel()->getBoosterButton();
  ASSERT_NE(button, nullptr);
  tap(button->convertToWorldSpaceAR(Vec2::ZERO));
  EXPECT_EQ(GetBoosterValue(BOOSTER_AUTO_SERVE), 1) << "used up";
  for (int i = 0; i < kCashQueuePlaces; ++i) EXPECT_TRUE(hall->cashQueueTable()->getCharacter(i) == nullptr) << i;
  EXPECT_TRUE(hall->getServantQueue().empty());
  EXPECT_TRUE(hall->getWaitingForQueue().empty());
  ASSERT_TRUE(runUntil([&] { return hall->enteredCustomers() == 2; }, getCustomerEntryInterval() + 1.0));
  // The extra second gives a leftover effect of the booster time to reach the newcomer before its
  // orders are checked.
  advance(1.0);
  Character* next = hall->customerWithTag(CUSTOMER_TAG_BASE + 1);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->getActivity(), -1) << "the later customer still has its orders";
  // The first seat is free again after the removal, so the second customer gets it.
  EXPECT_EQ(next->getDestination(), P1_WAITING_SEAT_1);
  EXPECT_EQ(hall->getTopPanel()->getServedCustomer(), 0);
  EXPECT_EQ(hall->getChildByTag(TAG_MODAL_POPUP), nullptr);
}

// The picture is taken five seconds after the third entry, giving the customers time to walk and
// settle. The saved name is also the one the legibility check uses, so the two must stay the same.
TEST_F(HallFixture, ScreenshotOfAHallInPlay) {
  ASSERT_NE(startLevel(30), nullptr);
  ASSERT_TRUE(runUntil([&] { return hall->enteredCustomers() == 3; }, 120.0));
  advance(5.0);
  EXPECT_TRUE(engine_test::saveScreenshot("hall_level30"));
  engine_test::expectLegible("hall_level30", currentScene(), engine_test::playSceneLayoutRules());
}

}  // namespace
}  // namespace hall_test
