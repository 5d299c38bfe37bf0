// Service at the seat: one customer at a time from the door to the exit, paying its running total at
// every eat end; the servant's turn and timings per seat; the tissue; patience running out; auto serve.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "ScreeningFixture.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "engine/audio/Audio.h"
#include "engine/backends/headless/RecordingAudio.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "playarea/ServantAnimation.h"
#include "rules/Goals.h"
#include "rules/ItemConfig.h"
#include "support/PlaySceneLayout.h"
#include "support/Screenshot.h"

namespace screening_test {
namespace {

using engine::Vec2;

class ScreeningServiceTest : public ScreeningFixture {
 protected:
  // The item the customer orders is fetched (a refill first when its counter is empty), then its seat
  // is tapped for the servant; false when nothing was to be done.
  void orderServiceFor(Character* c) {
    const int order = c->getActivity();
    if (!hall->getTopPanel()->isItemExist(order)) {
      if (hall->stockCount(order) == 0)
        tapNode(hall->getRefillPoint());
      else
        tapStation(order);
      return;
    }
    tapSeat(c->getDestination());
  }

  // Plays the customer tagged `tag` as a player reading its bubbles would, until it has left; false when
  // the time ran out first. Records every order it showed.
  bool playCustomer(int tag, double maxSeconds, std::vector<int>& orders) {
    for (double t = 0; t < maxSeconds; t += 0.25) {
      Character* c = hall->customerWithTag(tag);
      if (!c) return true;
      const int order = c->getActivity();
      if (!c->hasWalkLeft() && !c->isBusyCharacter() && (orders.empty() || orders.back() != order))
        orders.push_back(order);
      if (waitingAtEntry(c)) {
        tapCustomer(c);
        tapSeat(order);
      } else if (seatedAndOrdering(c) && servantIdle()) {
        orderServiceFor(c);
      }
      advance(0.25);
    }
    return false;
  }

  // Coins the level banked for service, bonuses left out.
  int paidCoins() const { return getPlayareaCoins() - hall->getTopPanel()->getTotalTips(); }
};

TEST_F(ScreeningServiceTest, EachOrderFromTheDoorToTheExit) {
  struct Row {
    const char* name;
    std::vector<int> orders;
  };
  const Row rows[] = {
      {"burger", {P3_BURGER}},           {"cold drink", {P3_COLD_DRINK}}, {"french fries", {P3_FRENCH_FRIES}},
      {"popcorn", {P3_POPCORN}},         {"tissue", {P3_TISSUE}},         {"water", {P3_WATER}},
      {"burger, then water", {P3_BURGER, P3_WATER}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    freshStore();
    ASSERT_NE(startWithOrders(row.orders), nullptr);
    const int seat = first()->getActivity();
    std::vector<int> seen;
    ASSERT_TRUE(playCustomer(CUSTOMER_TAG_BASE, 240.0, seen)) << "the customer never left";
    std::vector<int> expected = {seat};
    expected.insert(expected.end(), row.orders.begin(), row.orders.end());
    EXPECT_EQ(seen, expected);
    advance(3.0);
    // Every eat end pays the running total of the orders done so far, the seat included.
    int running = getActivityCoin(seat);
    int paid = 0;
    for (int order : row.orders) {
      running += getActivityCoin(order);
      paid += running;
    }
    EXPECT_EQ(paidCoins(), paid);
    EXPECT_EQ(hall->getTopPanel()->getServedCustomer(), 1);
    EXPECT_TRUE(hall->seatTable(seat)->isEmptyAtIndex(0)) << "the seat is free again";
    ASSERT_NE(hall->getChildByTag(TAG_MODAL_POPUP), nullptr) << "the last customer gone, the level ends";
    EXPECT_FALSE(hall->isLevelLost());
  }
}

TEST_F(ScreeningServiceTest, ACustomerOutOfPatienceLeavesUnpaidFromTheEntryPlaceOrTheSeat) {
  for (bool seated : {false, true}) {
    SCOPED_TRACE(seated ? "at the seat" : "at the entry place");
    ASSERT_NE(startWithOrders({P3_BURGER}), nullptr);
    Character* c = waitAtEntry(CUSTOMER_TAG_BASE);
    ASSERT_NE(c, nullptr);
    const int seat = c->getActivity();
    if (seated) {
      ASSERT_TRUE(leadToSeat(c));
    }
    tapCustomer(c);
    ASSERT_TRUE(runUntil([&] { return c->getDestination() == P3_EXIT; }, 300.0)) << "its patience ran out";
    EXPECT_EQ(hall->getSelectedCustomer(), nullptr) << "a selected customer leaving is no longer selected";
    EXPECT_TRUE(seated ? hall->seatTable(seat)->isEmptyAtIndex(0) : hall->entryTable(P3_ENTRY_SLOT_1)->isEmptyAtIndex(0))
        << "its place is free at once";
    ASSERT_TRUE(runUntil([&] { return first() == nullptr; }, 60.0)) << "and it is gone at the exit";
    EXPECT_EQ(hall->getTopPanel()->getServedCustomer(), 0);
    EXPECT_EQ(paidCoins(), 0);
  }
}

// The servant turns to the seat's side of the aisle, takes the customer's z, and is busy from the serve
// until its serve animation (as long on the back pose) and 0.4 s have passed; the customer eats three
// runs of its animation and pays when done.
TEST_F(ScreeningServiceTest, TheServeTurnsBySeatGroupAndKeepsItsTimings) {
  struct Row {
    int seat;
    bool facingLeft;
  };
  const Row rows[] = {{P3_SEAT_A1, false}, {P3_SEAT_A4, true},     {P3_SEAT_A6, false},    {P3_SEAT_B1, true},
                      {P3_SEAT_B1 + 4, false}, {P3_SEAT_B1 + 7, true}, {P3_SEAT_B10, false}, {P3_SEAT_C1 + 2, true},
                      {P3_SEAT_C1 + 5, false}, {P3_SEAT_C1 + 6, true}, {P3_SEAT_C10, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.seat);
    ASSERT_NE(startWithOrders({P3_COLD_DRINK, P3_WATER}), nullptr);
    Character* c = waitAtEntry(CUSTOMER_TAG_BASE);
    ASSERT_NE(c, nullptr);
    // Sent to this row's seat: the promised seat is swapped before the customer is led.
    c->setActivity({row.seat, P3_COLD_DRINK, P3_WATER});
    ASSERT_TRUE(leadToSeat(c));
    tapStation(P3_COLD_DRINK);
    ASSERT_TRUE(runUntil([&] { return hall->getTopPanel()->isItemExist(P3_COLD_DRINK) && servantIdle(); }, 60.0));
    Character* servant = hall->getServant();
    tapSeat(row.seat);
    ASSERT_TRUE(runUntil([&] { return servant->isBusyCharacter(); }, 60.0));
    EXPECT_TRUE(servant->getPose(Character::SIDE_STAND)->isVisible());
    EXPECT_EQ(servant->getPose(Character::SIDE_STAND)->getScaleX(), row.facingLeft ? -1.0f : 1.0f);
    EXPECT_EQ(servant->getLocalZOrder(), c->getLocalZOrder());
    EXPECT_TRUE(c->isBusyCharacter());
    EXPECT_FALSE(hall->getTopPanel()->isItemExist(P3_COLD_DRINK)) << "the drink left the stock";
    const float serve = durationOn(servant, Character::BACK_STAND, "Coke") + 0.4f;
    const float eat = 3 * durationOn(c, Character::FRONT_SIT, "Coke");
    ASSERT_GT(serve, 0.4f);
    ASSERT_GT(eat, 0.0f);
    advance(serve - 0.1);
    EXPECT_TRUE(servant->isBusyCharacter()) << "busy until the serve ends";
    advance(0.2);
    EXPECT_FALSE(servant->isBusyCharacter());
    EXPECT_TRUE(servant->getPose(Character::FRONT_STAND)->isVisible() || servant->getPose(Character::CROSS)->isVisible());
    EXPECT_TRUE(c->isBusyCharacter()) << "the customer eats";
    advance(eat - 0.2);
    EXPECT_TRUE(c->isBusyCharacter());
    EXPECT_EQ(paidCoins(), 0) << "nothing paid before the eat ends (bonuses aside)";
    advance(0.3);
    EXPECT_FALSE(c->isBusyCharacter());
    EXPECT_EQ(c->getActivity(), P3_WATER) << "the next order shows";
    advance(2.0);
    EXPECT_EQ(paidCoins(), getActivityCoin(row.seat) + getActivityCoin(P3_COLD_DRINK));
  }
}

TEST_F(ScreeningServiceTest, TheTissueShowsInTheCustomersHandForFourSeconds) {
  ASSERT_NE(startWithOrders({P3_TISSUE}), nullptr);
  Character* c = waitAtEntry(CUSTOMER_TAG_BASE);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(leadToSeat(c));
  tapStation(P3_TISSUE);
  ASSERT_TRUE(runUntil([&] { return hall->getTopPanel()->isItemExist(P3_TISSUE) && servantIdle(); }, 60.0));
  Character* servant = hall->getServant();
  tapSeat(c->getDestination());
  ASSERT_TRUE(runUntil([&] { return servant->isBusyCharacter(); }, 60.0));
  ASSERT_TRUE(runUntil([&] { return !servant->isBusyCharacter(); }, 30.0));
  engine::Node* sitting = c->getPose(Character::FRONT_SIT);
  engine::Sprite* tissue = nullptr;
  for (engine::Node* child : sitting->getChildren())
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) tissue = sprite;
  ASSERT_NE(tissue, nullptr) << "the tissue is in the hand";
  bool dust = false;
  for (engine::Node* child : tissue->getChildren()) dust = dust || dynamic_cast<engine::ParticleSystem*>(child);
  EXPECT_TRUE(dust) << "with its particles";
  advance(0.5);
  EXPECT_TRUE(engine_test::saveScreenshot("screening_hall_tissue"));
  engine_test::expectLegible("screening_hall_tissue", currentScene(), engine_test::playSceneLayoutRules());
  advance(3.3);
  EXPECT_TRUE(c->isBusyCharacter());
  advance(0.3);
  EXPECT_FALSE(c->isBusyCharacter()) << "four seconds of wiggle";
  ASSERT_TRUE(runUntil([&] { return first() == nullptr; }, 60.0)) << "served, it leaves";
  EXPECT_EQ(hall->getTopPanel()->getServedCustomer(), 1);
}

TEST_F(ScreeningServiceTest, AServeWithTheItemMissingShakesTheStockAndMovesOn) {
  ASSERT_NE(startWithOrders({P3_BURGER}), nullptr);
  Character* c = waitAtEntry(CUSTOMER_TAG_BASE);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(leadToSeat(c));
  tapSeat(c->getDestination());
  tapStation(P3_WATER);
  ASSERT_TRUE(runUntil([&] { return hall->getServant()->getDestination() == P3_WATER; }, 60.0))
      << "no burger in the stock: the servant goes on to its next task";
  EXPECT_FALSE(c->isBusyCharacter());
  EXPECT_EQ(c->getActivity(), P3_BURGER);
  int shakes = 0;
  for (const std::string& e : engine::Audio::instance().recording()->effectsPlayed()) shakes += e == "wrong put.mp3";
  EXPECT_EQ(shakes, 1);
}

// The servant is free while it works at a station, so a seat close by can be served before that work is
// over; the work's end must then leave the serving servant busy.
TEST_F(ScreeningServiceTest, AWorkEndingDuringAServeDoesNotFreeTheServant) {
  ASSERT_NE(startWithOrders({P3_BURGER}), nullptr);
  Character* c = waitAtEntry(CUSTOMER_TAG_BASE);
  ASSERT_NE(c, nullptr);
  c->setActivity({P3_SEAT_A1, P3_BURGER});
  ASSERT_TRUE(leadToSeat(c));
  Character* servant = hall->getServant();
  tapStation(P3_BURGER);
  ASSERT_TRUE(runUntil([&] { return servantIdle(); }, 30.0));
  advance(3.0);
  tapStation(P3_BURGER);  // within reach: fetched at once, its work starts
  step();
  tapSeat(P3_SEAT_A1);
  const float work = durationOn(servant, Character::BACK_STAND, "Work");
  ASSERT_TRUE(runUntil([&] { return servant->isBusyCharacter(); }, work));
  tapStation(P3_WATER);
  advance(work);
  EXPECT_TRUE(servant->isBusyCharacter()) << "still serving when the work would have ended";
  EXPECT_FALSE(servant->hasWalkLeft()) << "the next task waits for the serve to end";
  ASSERT_TRUE(runUntil([&] { return servant->getDestination() == P3_WATER; }, 30.0));
}

// Auto serve sends everyone out without paying or counting them: a customer waiting at its entry place,
// a seated one, and one already walking out, which is removed at once.
TEST_F(ScreeningServiceTest, AutoServeSendsEveryoneOutUnpaid) {
  ASSERT_NE(startWithOrders({P3_BURGER, P3_WATER}, 3), nullptr);
  Character* seated = waitAtEntry(CUSTOMER_TAG_BASE);
  ASSERT_TRUE(leadToSeat(seated));
  hall->CharacterEntry();
  hall->CharacterEntry();
  ASSERT_NE(waitAtEntry(CUSTOMER_TAG_BASE + 1), nullptr);
  Character* leaving = waitAtEntry(CUSTOMER_TAG_BASE + 2);
  ASSERT_NE(leaving, nullptr);
  hall->TimeOverExit(leaving);
  ASSERT_TRUE(leaving->hasWalkLeft());
  hall->PowerAction(POWER_AUTO_SERVE);
  EXPECT_EQ(hall->customerWithTag(CUSTOMER_TAG_BASE + 2), nullptr) << "bound for the exit already: gone at once";
  for (int k = 0; k < 2; ++k) {
    Character* c = hall->customerWithTag(CUSTOMER_TAG_BASE + k);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getActivity(), -1);
    EXPECT_EQ(c->getDestination(), P3_EXIT);
  }
  ASSERT_TRUE(runUntil([&] { return !hall->anyCustomerInHall(); }, 60.0));
  EXPECT_EQ(hall->getTopPanel()->getServedCustomer(), 0);
  EXPECT_EQ(paidCoins(), 0);
  hall->PowerAction(3);  // any other code does nothing
}

}  // namespace
}  // namespace screening_test
