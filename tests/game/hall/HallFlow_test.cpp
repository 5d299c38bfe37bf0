// One customer at a time through the hall, played by taps: each wish from entry to payment, and the
// exit when patience runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "HallFixture.h"
#include "PlayAreaPlayer.h"
#include "HallPlayer.h"
#include "rules/ItemConfig.h"
#include "characters/ItemDetails.h"
#include "hall/Phase1Codes.h"
#include "display/TopPanel.h"
#include "rules/Progress.h"
#include "engine/core/Color.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/Phase1SeatSelectPopup.h"
#include "minigames/Phase1TicketBookPopup.h"
#include "minigames/Phase1TicketPopup.h"
#include "minigames/Phase1VipStamp.h"
#include "engine/scene/Label.h"
#include "game/minigames/MiniGameLayout.h"
#include "support/Screenshot.h"

namespace hall_test {
namespace {

using engine::Vec2;

// The last level of the hall: every station, tool and item is open.
constexpr int kOpenLevel = 48;

// Drives the hall through real taps. startWithOrders replaces the prepared customers' orders
// before the scene is built, and playCustomer then polls the customer and the servant and picks
// the next tap from what it reads. `hall` is replaced at each start, so pointers taken from an
// earlier hall must not be used after it.
class HallFlowTest : public HallFixture {
 protected:
  // The hall of kOpenLevel with one customer whose order list is `orders`.
  Phase1* startWithOrders(const std::vector<int>& orders, int customers = 1) {
    // Phase and level are set first because PrepareCurrentLevel works from these globals. The
    // orders go in after it, since preparation fills the same lists, and before createScene, so
    // that the hall starts with them. Lists from index `customers` on keep what preparation gave
    // them; `customers` must not exceed the size of CarActivity.
    CurrentPhase = PHASE_TICKET_AREA;
    CurrentLevel = kOpenLevel;
    if (!PrepareCurrentLevel()) return nullptr;
    // Cleared after preparation, which may switch a tutorial on for the level.
    isHintAvailable = false;
    for (int i = 0; i < customers; ++i) CarActivity[static_cast<std::size_t>(i)] = orders;
    LevelTotalCustomer = customers;
    engine::Scene* scene = Phase1::createScene();
    runScene(scene);
    hall = dynamic_cast<Phase1*>(scene->getChildren().front());
    return hall;
  }

  // The stateless taps of the test player, on the running hall.
  HallPlayer taps() {
    // Built anew at each call, so it holds the current `hall` even when a test starts several
    // halls in a row. Nothing the player remembers survives from one tap to the next.
    return HallPlayer(hall, [this](Vec2 p) { tap(p); }, [this](double seconds) { advance(seconds); });
  }
  void tapTag(int tag, Vec2 offset = {}) { taps().tapTag(tag, offset); }
  void tapCustomer(Character* c) { taps().tapCustomer(c); }
  void tapStation(int station) { taps().tapStation(station); }
  void fetch(int wish) { taps().fetch(wish); }

  static bool settled(Character* c) { return play_test::settled(c); }

  // Plays the customer tagged `tag` as a player would until it has left the hall; false when the
  // time ran out first. Records every wish it saw.
  bool playCustomer(int tag, double maxSeconds, std::vector<int>& wishes) {
    // Counts the seconds advanced by this loop. Each pass adds at least 0.25, so the loop ends
    // even if the customer never moves: a limit of 240 allows at most 960 passes.
    double spent = 0;
    while (spent < maxSeconds) {
      // Looked up by tag on each pass, because the hall may have removed the customer during the
      // last advance and a kept pointer would then dangle. A null result is the sign that it has
      // left.
      Character* c = hall->customerWithTag(tag);
      if (!c) return true;
      Character* servant = hall->getServant();
      // Runs before the settled check, so an open mini-game is caught even while the customer or
      // the servant is busy. The entrance is played out first, so the picture and the layout check
      // see the frame at rest. Clearing the name limits this to one shot and tells the caller that
      // a mini-game did open.
      if (!miniGameShot.empty()) {
        for (engine::Node* child : hall->getChildren()) {
          if (!dynamic_cast<MiniGameFrame*>(child)) continue;
          advance(MiniGameFrame::kEntranceSeconds);
          spent += MiniGameFrame::kEntranceSeconds;
          EXPECT_TRUE(engine_test::saveScreenshot(miniGameShot));
          engine_test::expectLegible(miniGameShot, child, minigame_test::miniGameLayoutRules(child));
          miniGameShot.clear();
          // The advance above may have changed the hall's children, so the walk over them must not
          // go on.
          break;
        }
      }
      // No tap is made until the customer has settled and the servant is free, so each step acts
      // on a finished one instead of piling up tasks.
      if (!settled(c) || servant->hasWalkLeft() || servant->isBusyCharacter()) {
        advance(0.25);
        spent += 0.25;
        continue;
      }
      const int wish = c->getActivity();
      // A wish is recorded when it differs from the last one, since the same wish is seen on many
      // passes. Two equal orders in a row would therefore show up as one.
      if (wishes.empty() || wishes.back() != wish) wishes.push_back(wish);
      const int at = c->getDestination();
      // The destination is tested before the wish: a customer in the queue has no orders left and
      // its wish is -1, which would otherwise end up in the fetch branch.
      if (at >= P1_CASH_QUEUE_1 && at <= P1_CASH_QUEUE_39) {
        tapTag(P1_CASH_COUNTER);
      } else if (at == P1_SCREEN_DOOR || at == P1_EXIT) {
        // leaving
      } else if (wish == P1_TICKET_MACHINE || wish == P1_TICKET_COUNTER || wish == P1_READING_CHAIR) {
        // The customer is tapped first to select it; the station tap then sends the selected
        // customer there.
        tapCustomer(c);
        tapStation(wish);
      } else {
        // The item is fetched first and the servant gets three seconds to collect it. The tap then
        // goes to the station where the customer is, not to the one the item came from.
        fetch(wish);
        advance(3.0);
        spent += 3.0;
        tapStation(at);
      }
      advance(0.5);
      spent += 0.5;
    }
    return false;
  }


  // When not empty, the first mini-game opened is saved as a screenshot of this name.
  std::string miniGameShot;
};

// Each row runs in a fresh hall with one customer, so the served count of 1 and the combo count of
// 0 belong to that row alone.
TEST_F(HallFlowTest, EachWishFromEntryToPayment) {
  struct Row {
    const char* name;
    std::vector<int> orders;
    const char* shot = "";
  };
  const Row rows[] = {
      {"ticket machine item", {P1_TICKET_MACHINE, P1_GLASS}},
      {"help in person, then an item", {P1_TICKET_MACHINE, P1_CHARACTER, P1_GLASS}},
      {"VIP stamp mini-game", {P1_TICKET_MACHINE, P1_VIP_STAMP}, "hall_minigame_vip_stamp"},
      {"ticket print mini-game", {P1_TICKET_MACHINE, P1_TICKET_PRINT}, "hall_minigame_ticket_print"},
      {"card booking mini-game", {P1_TICKET_MACHINE, P1_CARD}, "hall_minigame_booking"},
      {"seat selection at the counter", {P1_TICKET_COUNTER, P1_SEAT_SELECT}, "hall_minigame_seat_select"},
      {"stamped ticket at the counter", {P1_TICKET_COUNTER, P1_TICKET_GREEN}},
      {"ring at the counter", {P1_TICKET_COUNTER, P1_RING}},
      {"newspaper at the reading chair", {P1_READING_CHAIR, P1_NEWSPAPER}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(startWithOrders(row.orders), nullptr);
    miniGameShot = row.shot;
    // Noted before the run, because playCustomer empties miniGameShot once the picture is taken.
    const bool miniGame = !miniGameShot.empty();
    std::vector<int> wishes;
    ASSERT_TRUE(playCustomer(CUSTOMER_TAG_BASE, 240.0, wishes)) << "the customer never left";
    // With its orders done a customer reports -1, so {P1_TICKET_MACHINE, P1_GLASS} must be seen as
    // machine, glass, -1. A skipped or reordered wish breaks the match.
    std::vector<int> expected = row.orders;
    expected.push_back(-1);
    EXPECT_EQ(wishes, expected);
    EXPECT_EQ(hall->getTopPanel()->getServedCustomer(), 1) << "paid and counted once";
    EXPECT_GT(getPlayareaCoins(), 0) << "its coins were banked";
    EXPECT_NE(hall->getChildByTag(TAG_MODAL_POPUP), nullptr) << "the last customer gone, the level ends";
    EXPECT_EQ(TotalCombo, 0) << "a single payer is no combo";
    if (miniGame) {
      EXPECT_TRUE(miniGameShot.empty()) << "the wish opened its mini-game";
    }
  }
}

TEST_F(HallFlowTest, QueuedTasksAtThePlaceTheServantStandsRunWithinOneCall) {
  ASSERT_NE(startWithOrders({P1_TICKET_MACHINE, P1_GLASS}), nullptr);
  Character* servant = hall->getServant();
  for (int k = 0; k < 3; ++k) tapTag(P1_GLASS);
  // A glass leaves the table when it is ordered, not when the servant gets there: 5 less 3 taps
  // leaves 2 while the tasks are still queued.
  EXPECT_EQ(hall->rightTableCount(P1_GLASS), 2);
  ASSERT_TRUE(runUntil([&] { return hall->getServantQueue().empty() && !servant->isBusyCharacter() && !servant->hasWalkLeft(); }, 30.0));
  EXPECT_EQ(hall->getTopPanel()->getTotalStockItem(), 3) << "the second and third glass were fetched on the spot";
}

TEST_F(HallFlowTest, AStampOrderedWhereTheServantStandsIsFetchedAndMakesTheTicket) {
  ASSERT_NE(startWithOrders({P1_TICKET_COUNTER, P1_TICKET_GREEN}), nullptr);
  Character* servant = hall->getServant();
  // The empty queue alone is not enough, as the servant may still be walking to its last task or
  // busy with it.
  auto idle = [&] { return hall->getServantQueue().empty() && !servant->isBusyCharacter() && !servant->hasWalkLeft(); };
  tapTag(P1_STAMP);
  ASSERT_TRUE(runUntil(idle, 30.0));
  EXPECT_EQ(hall->getStampIcon()->getOpacity(), 255);
  tapTag(P1_STAMP);  // the servant stands at the stamp: the order is fetched at once, not left pending
  EXPECT_EQ(hall->getStampIcon()->getOpacity(), 255);
  EXPECT_FALSE(hall->getTopPanel()->isItemExist(P1_TICKET_GREEN)) << "the stamp alone makes nothing";
  ASSERT_TRUE(runUntil(idle, 30.0));
  tapTag(P1_TICKET_GREEN);
  ASSERT_TRUE(runUntil(idle, 30.0));
  EXPECT_TRUE(hall->getTopPanel()->isItemExist(P1_TICKET_GREEN));
  // Making the ticket uses up both halves, so both icons are hidden again.
  EXPECT_FALSE(hall->getTicketIcon()->isVisible());
  EXPECT_FALSE(hall->getStampIcon()->isVisible());
}

TEST_F(HallFlowTest, ARestockFillsToFiveAndASecondOneInFlightAddsNothing) {
  ASSERT_NE(startWithOrders({P1_TICKET_MACHINE, P1_GLASS}), nullptr);
  Character* servant = hall->getServant();
  auto idle = [&] { return hall->getServantQueue().empty() && !servant->isBusyCharacter() && !servant->hasWalkLeft(); };
  // Three glasses leave 2 of 5 and one newspaper leaves 4 of 5, so the restock has 3 + 1 = 4
  // copies to bring. The cards are not touched and must stay at 5.
  for (int k = 0; k < 3; ++k) tapTag(P1_GLASS);
  tapTag(P1_NEWSPAPER);
  ASSERT_TRUE(runUntil(idle, 60.0));
  ASSERT_EQ(hall->rightTableCount(P1_GLASS), 2);
  ASSERT_EQ(hall->rightTableCount(P1_NEWSPAPER), 4);
  tapTag(P1_BOX);
  // The second tap comes before any copy is in flight. Were it counted as a restock of its own, 8
  // copies would fly instead of 4.
  tapTag(P1_BOX);
  ASSERT_TRUE(runUntil([&] { return hall->restockCopiesInFlight() > 0; }, 30.0));
  EXPECT_EQ(hall->restockCopiesInFlight(), 4) << "one newspaper and three glasses";
  ASSERT_TRUE(runUntil([&] { return idle() && hall->restockCopiesInFlight() == 0; }, 30.0));
  EXPECT_EQ(hall->rightTableCount(P1_GLASS), 5);
  EXPECT_EQ(hall->rightTableCount(P1_NEWSPAPER), 5);
  EXPECT_EQ(hall->rightTableCount(P1_CARD), 5);
  // The box gets its colour in a later frame than the one in which the last copy lands.
  step(2);
  EXPECT_EQ(hall->getRestockBox()->getColor(), engine::Color3B::GRAY) << "all full: the box greys";
}

TEST_F(HallFlowTest, AutoServeQueuesEachCustomerOnceAndOneRunPaysThemAsACombo) {
  ASSERT_NE(startWithOrders({P1_TICKET_MACHINE, P1_GLASS}, 3), nullptr);
  // The first customer comes in with the start of the hall; these two calls let in the other two
  // without waiting for their turn.
  hall->CharacterEntry();
  hall->CharacterEntry();
  ASSERT_EQ(hall->customersInHall().size(), 3u);
  advance(1.0);
  hall->PowerAction(POWER_AUTO_SERVE);
  hall->PowerAction(POWER_AUTO_SERVE);
  int places = 0;
  // Counting starts at 1, the place the first payer is given; place 0 is left out.
  for (int i = 1; i < kCashQueuePlaces; ++i) places += !hall->cashQueueTable()->isEmptyAtIndex(i);
  EXPECT_EQ(places, 3) << "a customer already waiting to pay keeps its one place";
  // The three must be standing at their places before the counter is tapped, so that one run of
  // the servant takes them together. Three payments in that run make one combo, not three.
  ASSERT_TRUE(runUntil([&] {
    for (Character* c : hall->customersInHall())
      if (c->hasWalkLeft()) return false;
    return true;
  }, 30.0));
  tapTag(P1_CASH_COUNTER);
  ASSERT_TRUE(runUntil([&] { return hall->getTopPanel()->getServedCustomer() == 3; }, 30.0));
  EXPECT_EQ(TotalCombo, 1);
  hall->PowerAction(POWER_AUTO_SERVE);  // the payers walk out: they are not sent back to pay
  advance(2.0);
  EXPECT_EQ(hall->getTopPanel()->getServedCustomer(), 3);
  ASSERT_TRUE(runUntil([&] { return hall->customersInHall().empty(); }, 30.0));
  EXPECT_EQ(hall->getTopPanel()->getServedCustomer(), 3) << "nobody paid twice";
}

// Orders are finished by hand and GoToCashCounter is called directly, so the queue can be filled
// to an exact state without playing the customers through.
TEST_F(HallFlowTest, ACustomerFindingTheQueueFullWaitsAndGoesWhenAPlaceFrees) {
  ASSERT_NE(startWithOrders({P1_TICKET_MACHINE, P1_GLASS}, 2), nullptr);
  hall->CharacterEntry();
  ASSERT_EQ(hall->customersInHall().size(), 2u);
  Character* first = hall->customerWithTag(CUSTOMER_TAG_BASE);
  Character* second = hall->customerWithTag(CUSTOMER_TAG_BASE + 1);
  while (first->getActivity() != -1) first->DoneActivity();
  hall->GoToCashCounter(first);
  ASSERT_EQ(hall->cashQueueTable()->getCharacter(1), first);
  // Every other place is held (by the servant, who never counts as ready to pay).
  for (int i = 2; i < kCashQueuePlaces; ++i) hall->cashQueueTable()->setCharacter(i, hall->getServant());
  while (second->getActivity() != -1) second->DoneActivity();
  hall->GoToCashCounter(second);
  // The waiting list holds tags, not pointers. The customer stays on it until a payer gives up its
  // place.
  EXPECT_EQ(hall->getWaitingForQueue(), std::vector<int>{CUSTOMER_TAG_BASE + 1});
  // The first customer has to reach place 1 before the tap, or there would be nobody ready to pay
  // and no place would come free.
  ASSERT_TRUE(runUntil([&] { return !first->hasWalkLeft(); }, 30.0));
  tapTag(P1_CASH_COUNTER);
  ASSERT_TRUE(runUntil([&] { return hall->cashQueueTable()->getCharacter(1) == second; }, 30.0))
      << "the freed place went to the waiting customer";
  EXPECT_TRUE(hall->getWaitingForQueue().empty());
}

// No tap is made at all, so patience alone ends the visit. The 600 seconds are an upper limit, not
// the expected wait.
TEST_F(HallFlowTest, ACustomerLeftWaitingLeavesByTheExitUnserved) {
  ASSERT_NE(startWithOrders({P1_TICKET_MACHINE, P1_GLASS}), nullptr);
  ASSERT_TRUE(runUntil([&] { return hall->customerWithTag(CUSTOMER_TAG_BASE) == nullptr; }, 600.0));
  EXPECT_EQ(hall->getTopPanel()->getServedCustomer(), 0);
  EXPECT_TRUE(hall->waitingChairTable()->isEmptyAtIndex(0)) << "its seat is free again";
  ASSERT_NE(hall->getChildByTag(TAG_MODAL_POPUP), nullptr);
}

}  // namespace
}  // namespace hall_test

namespace hall_test {
namespace {

TEST_F(HallFlowTest, NoCustomerIsSelectedAtTheStartAndTheRemovedOverlayIsForgotten) {
  ASSERT_NE(startLevel(20, true), nullptr);
  EXPECT_EQ(hall->getSelectedCustomerTag(), -1) << "tag 0 would name a node";
  EXPECT_EQ(hall->getSelectedCustomer(), nullptr);
  Character* first = hall->customerWithTag(CUSTOMER_TAG_BASE);
  ASSERT_NE(first, nullptr);
  // The overlay must exist here, or the null checks further down would pass without it ever having
  // been removed.
  ASSERT_NE(hall->getHint(), nullptr);
  ASSERT_TRUE(runUntil([&] { return !first->hasWalkLeft(); }, 20.0));
  while (first->getActivity() != -1) first->DoneActivity();
  // Going to pay is what removes the overlay in this test; the payment and the three seconds after
  // it give later hint calls the time to run.
  hall->GoToCashCounter(first);
  EXPECT_EQ(hall->getHint(), nullptr);
  // The hall's own hint calls run on: they must not reach the removed overlay.
  ASSERT_TRUE(runUntil([&] { return !first->hasWalkLeft(); }, 20.0));
  tapTag(P1_CASH_COUNTER);
  advance(3.0);
  EXPECT_EQ(hall->getHint(), nullptr);
}

TEST_F(HallFlowTest, AFinishedMiniGameDoesNotQueueACustomerAlreadyGoingToPay) {
  ASSERT_NE(startWithOrders({P1_TICKET_MACHINE, P1_CARD}), nullptr);
  Character* c = hall->customerWithTag(CUSTOMER_TAG_BASE);
  ASSERT_NE(c, nullptr);
  hall->PowerAction(POWER_AUTO_SERVE);
  ASSERT_EQ(hall->cashQueueTable()->getCharacter(1), c);
  // Kept to show that the late call changes neither where the customer is going nor its walk.
  const int going = c->getDestination();
  hall->DoneActivityPopup(c, P1_CARD);  // as the mini-game ends after auto serve took its customer
  int places = 0;
  // Counts the places held by this customer, so a second booking would give 2 even with the rest
  // of the queue empty.
  for (int i = 1; i < kCashQueuePlaces; ++i) places += hall->cashQueueTable()->getCharacter(i) == c;
  EXPECT_EQ(places, 1) << "no second queue place";
  EXPECT_TRUE(hall->getWaitingForQueue().empty());
  EXPECT_EQ(c->getDestination(), going);
  EXPECT_TRUE(c->hasWalkLeft()) << "still walking to its place";
  ASSERT_TRUE(runUntil([&] { return !c->hasWalkLeft(); }, 30.0));
  tapTag(P1_CASH_COUNTER);
  ASSERT_TRUE(runUntil([&] { return hall->customersInHall().empty(); }, 30.0));
  EXPECT_EQ(hall->getTopPanel()->getServedCustomer(), 1) << "paid once";
}

// The left leaf (anchored on its left edge) of each screen, screen 1 first.
std::vector<engine::Sprite*> screenLeftLeaves(Phase1* hall) {
  std::vector<engine::Sprite*> leaves;
  for (engine::Node* child : hall->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    // The leaves have no tag here and are found by anchor and height. Moving or re-anchoring them
    // in the hall empties this list, which the caller's size check reports.
    if (sprite && sprite->getAnchorPoint() == Vec2(0.0f, 0.5f) && sprite->getPosition().y == 501.0f) leaves.push_back(sprite);
  }
  // Sorted from left to right, so index 0 is screen 1 whatever order the children were added in.
  std::sort(leaves.begin(), leaves.end(), [](auto* a, auto* b) { return a->getPosition().x < b->getPosition().x; });
  return leaves;
}

TEST_F(HallFlowTest, APaidCustomerLeavesByTheDoorChosenWhenItPaidNotTheNearestOne) {
  // Screen 2 is still closed here, so every payer is sent to screen 1.
  ASSERT_NE(startLevel(5), nullptr);
  ASSERT_FALSE(hall->isScreenTwoOpen());
  const std::vector<engine::Sprite*> leaves = screenLeftLeaves(hall);
  ASSERT_EQ(leaves.size(), 2u);
  Character* c = hall->customerWithTag(CUSTOMER_TAG_BASE);
  ASSERT_NE(c, nullptr);
  hall->PowerAction(POWER_AUTO_SERVE);
  ASSERT_TRUE(runUntil([&] { return !c->hasWalkLeft(); }, 30.0));
  tapTag(P1_CASH_COUNTER);
  ASSERT_TRUE(runUntil([&] { return c->getDestination() == P1_SCREEN_DOOR; }, 30.0));
  // It arrives standing at screen 2's door.
  c->stopAllActions();
  // The walk to screen 1 is cut off before the customer is moved, so that it can neither carry on
  // nor report its own arrival.
  c->walkCancelled = true;
  // Index 1 is the second screen's door. A hall that picked the door by distance would now close
  // screen 2, while the door chosen at payment is screen 1's.
  c->setPosition(hall->getPositionUsingTag(P1_SCREEN_DOOR, false, 1));
  hall->CharacterReachedAtDesination(CHARACTER_CUSTOMER, c, P1_SCREEN_DOOR);
  // A few frames are enough for the leaf to start moving; the test does not wait for it to finish.
  step(6);
  EXPECT_LT(leaves[0]->getScaleX(), 1.0f) << "screen 1 closes behind it";
  EXPECT_EQ(leaves[1]->getScaleX(), 1.0f) << "screen 2 stays";
  ASSERT_TRUE(runUntil([&] { return hall->customerWithTag(CUSTOMER_TAG_BASE) == nullptr; }, 10.0));
}

TEST_F(HallFlowTest, TheServantAtTheComputerTakesItsFixedPosesAndCrossesItsArmsOnlyWhenIdle) {
  ASSERT_NE(startWithOrders({P1_TICKET_MACHINE, P1_GLASS}), nullptr);
  Character* servant = hall->getServant();
  Character* c = hall->customerWithTag(CUSTOMER_TAG_BASE);
  engine::SkeletonAnimation* back = servant->getPose(Character::BACK_STAND);
  engine::SkeletonAnimation* cross = servant->getPose(Character::CROSS);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(cross, nullptr);
  auto idle = [&] { return hall->getServantQueue().empty() && !servant->isBusyCharacter() && !servant->hasWalkLeft(); };
  // Runs with nobody to pay, twice: the offsets do not add up.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    tapTag(P1_CASH_COUNTER);
    ASSERT_TRUE(runUntil([&] { return back->isVisible(); }, 10.0));
    // The pose is shifted from a fixed origin. If the shift were added to the last position, the
    // second run would read -20 here and -40 for the crossed arms.
    EXPECT_EQ(back->getPosition(), Vec2(0, -10)) << "leaning over the till";
    ASSERT_TRUE(runUntil([&] { return idle() && cross->isVisible(); }, 10.0));
    EXPECT_EQ(cross->getPosition(), Vec2(0, -20));
  }
  // A run with a task queued behind it: the servant walks off without crossing its arms.
  hall->PowerAction(POWER_AUTO_SERVE);
  ASSERT_TRUE(runUntil([&] { return !c->hasWalkLeft(); }, 30.0));
  tapTag(P1_CASH_COUNTER);
  // The glass is ordered while the servant is busy at the till, so the task is already waiting
  // when the payment ends.
  ASSERT_TRUE(runUntil([&] { return servant->isBusyCharacter(); }, 10.0));
  tapTag(P1_GLASS);
  ASSERT_TRUE(runUntil([&] { return hall->getTopPanel()->getServedCustomer() == 1 && !servant->isBusyCharacter(); }, 30.0));
  EXPECT_TRUE(servant->hasWalkLeft()) << "off to the glasses";
  EXPECT_FALSE(cross->isVisible());
  // Gives a delayed arm-crossing thirty frames in which to show itself.
  step(30);
  EXPECT_FALSE(cross->isVisible()) << "walking, not idle";
}

TEST_F(HallFlowTest, AServiceInterruptedByAutoServeFreesTheServant) {
  struct Row {
    const char* name;
    bool servantArrived;  // auto serve comes during the service rather than on the servant's way
  };
  // Both rows start a new hall, so the servant and the customer are looked up again inside the
  // loop.
  for (const Row& row : {Row{"on its way", false}, Row{"during the service", true}}) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(startWithOrders({P1_TICKET_MACHINE, P1_CHARACTER, P1_GLASS}), nullptr);
    Character* servant = hall->getServant();
    Character* c = hall->customerWithTag(CUSTOMER_TAG_BASE);
    ASSERT_TRUE(runUntil([&] { return settled(c) && c->getDestination() >= P1_WAITING_SEAT_1 && c->getDestination() <= P1_WAITING_SEAT_3; }, 30.0));
    advance(0.5);
    tapCustomer(c);
    // Reaching the machine completes the first order, so the next wish is P1_CHARACTER. The second
    // tap on the machine then calls the servant to help.
    tapStation(P1_TICKET_MACHINE);
    ASSERT_TRUE(runUntil([&] { return settled(c) && c->getActivity() == P1_CHARACTER; }, 30.0));
    tapStation(P1_TICKET_MACHINE);
    if (row.servantArrived) {
      ASSERT_TRUE(runUntil([&] { return servant->isBusyCharacter(); }, 30.0));
    } else {
      ASSERT_TRUE(servant->hasWalkLeft());
    }
    hall->PowerAction(POWER_AUTO_SERVE);
    ASSERT_EQ(hall->cashQueueTable()->getCharacter(1), c);
    ASSERT_TRUE(runUntil([&] { return !servant->isBusyCharacter() && !servant->hasWalkLeft(); }, 30.0))
        << "the servant is freed";
    // Auto serve drops the orders still open, here the help and the glass, so the interrupted
    // service has nothing left to complete.
    EXPECT_EQ(c->getActivity(), -1);
    // Place 1 of the queue, as a destination, is P1_CASH_COUNTER + 1. The end of the service must
    // not send the customer elsewhere.
    EXPECT_EQ(c->getDestination(), P1_CASH_COUNTER + 1) << "the customer keeps its way to pay";
    EXPECT_FALSE(c->isBusyCharacter());
    ASSERT_TRUE(runUntil([&] { return !c->hasWalkLeft(); }, 30.0));
    tapTag(P1_CASH_COUNTER);
    ASSERT_TRUE(runUntil([&] { return hall->getTopPanel()->getServedCustomer() == 1; }, 30.0));
  }
}

}  // namespace
}  // namespace hall_test
