// The food court's rules one at a time: the machines' hand-over, the dining seat, the cash queue and the
// collection, the refill, auto serve, the entry behind the result, the goals' verdicts, the mini-game
// rotation and the tutorial's ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoodCourtFixture.h"
#include "characters/ItemDetails.h"
#include "display/TopPanel.h"
#include "display/WalkThroughHint.h"
#include "engine/storage/UserDefault.h"
#include "minigames/Phase2PepsiSelectPopup.h"
#include "minigames/Phase2PopCornSelectPopup.h"
#include "rules/Goals.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"

namespace court_test {
namespace {

class CourtServiceTest : public FoodCourtFixture {
 protected:
  // Sends the customer, once it sits at the waiting table, to `station` and waits for its arrival there.
  Character* seatAt(Character* c, engine::Node* station) {
    arrive(c);
    advance(2.0);  // its bubble opens; then it can be tapped
    tapCustomer(c);
    tapNode(station);
    arrive(c);
    advance(0.5);
    return c;
  }
  bool servantSettled() {
    return runUntil([this] { return play_test::settled(court->getServant()); }, 30.0);
  }
};

// The servant reaches each machine walking along the row from the right, so its last step comes from the
// machine's right-hand neighbour tile; the mini-game opens inside that arrival and holds the move. The
// hand-over is the walk the end of the game sent the servant on, wherever it ends: the customer gets its
// order and shows its next wish. A second visit queued during the game opens no second game and
// completes nothing, and takes the servant from the hand-over point back up to the machine.
TEST_F(CourtServiceTest, TheHandOverFollowsTheGameWhereverTheServantArrives) {
  struct Row {
    const char* what;
    int machine;
    Vec2 servantFrom;
  };
  for (const Row& row : {Row{"popcorn", P2_POPCORN, Vec2(376, 409)}, Row{"soft drink", P2_POPCORN_FLAVOUR, Vec2(440, 409)}}) {
    SCOPED_TRACE(row.what);
    ASSERT_NE(startWithOrders({row.machine, P2_CHARACTER, P2_WASHBESIN, P2_TISSUE}), nullptr);
    Character* c = seatAt(customer(), court->station(row.machine));
    ASSERT_EQ(c->getActivity(), P2_CHARACTER);
    Character* servant = court->getServant();
    servant->setPosition(row.servantFrom);
    // Two quick taps: the second visit waits in the queue behind the first.
    tapNode(court->station(row.machine));
    tapNode(court->station(row.machine));
    EXPECT_EQ(court->getServantQueue(), std::vector<int>{row.machine});
    ASSERT_TRUE(runUntil([this] { return play_test::openMiniGame(court) != nullptr; }, 20.0));
    EXPECT_GT(servant->getPositionX(), court->getPositionUsingTag(row.machine, true, 0).x + 8.0f)
        << "the game opened as the servant stepped in from the right";
    ASSERT_TRUE(runUntil([this] { return play_test::openMiniGame(court) == nullptr; }, 20.0)) << "the game runs out";
    EXPECT_EQ(court->pendingHandOver(), row.machine);
    ASSERT_TRUE(runUntil([&] { return c->getActivity() == P2_WASHBESIN; }, 10.0));
    EXPECT_TRUE(runUntil([&] { return c->getBigBubble()->getScale() > 0.9f; }, 5.0)) << "the next bubble shows";
    ASSERT_TRUE(servantSettled());
    EXPECT_EQ(play_test::openMiniGame(court), nullptr) << "no second game";
    EXPECT_EQ(c->getActivity(), P2_WASHBESIN) << "the queued visit completed nothing";
    EXPECT_LT(servant->getPosition().distance(court->getPositionUsingTag(row.machine, true, 0)), 20.0f)
        << "it walked back up to the machine";
  }
}

// With the servant busy, taps on three sources queue three tasks, served in tap order.
TEST_F(CourtServiceTest, TheServantWorksThroughItsQueueInTapOrder) {
  ASSERT_NE(startWithOrders({P2_WASHBESIN, P2_TISSUE}), nullptr);
  tapNode(court->getChildByTag(P2_PIZZA));
  tapNode(court->getChildByTag(P2_SHAMPOO));
  tapNode(court->getChildByTag(P2_BOTTLE));
  EXPECT_EQ(court->getServantQueue(), (std::vector<int>{P2_SHAMPOO, P2_BOTTLE}));
  std::vector<int> visited;
  Character* servant = court->getServant();
  for (double t = 0; t < 30 && visited.size() < 3; t += 0.05) {
    if (servant->isBusyCharacter() && (visited.empty() || visited.back() != servant->getDestination()))
      visited.push_back(servant->getDestination());
    advance(0.05);
  }
  EXPECT_EQ(visited, (std::vector<int>{P2_PIZZA, P2_SHAMPOO, P2_BOTTLE}));
}

// A diner on seat 3 tapped while the servant is free sends it to the point of seats 2 and 3; tapped while
// it is busy, the queued visit starts with seat 0 and goes to the point of seats 0 and 1.
TEST_F(CourtServiceTest, TheDiningSeatReachesTheServantOnlyWhenItIsFree) {
  for (bool busy : {false, true}) {
    SCOPED_TRACE(busy ? "servant busy" : "servant free");
    ASSERT_NE(startWithOrders({P2_SERVING_TABEL, P2_PIZZA, P2_WASHBESIN, P2_TISSUE}), nullptr);
    Character* c = customer();
    // Seats 0 to 2 taken by nobody the test needs: the diner gets seat 3.
    ItemDetails* table = court->stationTable(P2_SERVING_TABEL);
    for (int seat = 0; seat < 3; ++seat) table->setEmptyAtIndex(seat, false);
    seatAt(c, court->station(P2_SERVING_TABEL));
    ASSERT_EQ(c->getIndex(), 3);
    Character* servant = court->getServant();
    if (busy) tapNode(court->getChildByTag(P2_SHAMPOO));
    tap(play_test::customerPoint(c) + Vec2(12, 0));
    ASSERT_TRUE(runUntil([&] { return servant->getDestination() == P2_SERVING_TABEL && !servant->hasWalkLeft(); }, 20.0));
    EXPECT_LT(servant->getPosition().distance(court->getPositionUsingTag(P2_SERVING_TABEL, true, busy ? 0 : 3)), 20.0f);
    EXPECT_EQ(servant->getIndex(), busy ? 0 : 3);
  }
}

// Seats 0 and 1 share one servant point: after serving the diner on seat 0, a tap on the diner of seat 1
// arrives at once and serves seat 1, not seat 0 again.
TEST_F(CourtServiceTest, AnArrivalAtOnceServesTheDinerThatWasTapped) {
  ASSERT_NE(startWithOrders({P2_SERVING_TABEL, P2_PIZZA, P2_WASHBESIN, P2_TISSUE}, 2), nullptr);
  Character* first = seatAt(customer(0), court->station(P2_SERVING_TABEL));
  ASSERT_TRUE(runUntil([this] { return customer(1) != nullptr; }, 30.0));
  advance(1.0);
  Character* second = seatAt(customer(1), court->station(P2_SERVING_TABEL));
  ASSERT_EQ(first->getIndex(), 0);
  ASSERT_EQ(second->getIndex(), 1);
  tapNode(court->getChildByTag(P2_PIZZA));
  ASSERT_TRUE(servantSettled());
  tapNode(court->getChildByTag(P2_PIZZA));
  ASSERT_TRUE(servantSettled());
  tapCustomer(first);
  ASSERT_TRUE(servantSettled());
  EXPECT_EQ(first->getActivity(), P2_WASHBESIN);
  Character* servant = court->getServant();
  ASSERT_EQ(servant->getDestination(), P2_SERVING_TABEL);
  ASSERT_EQ(servant->getIndex(), 0);
  // On the far side of the second diner, clear of the first.
  tap(play_test::customerPoint(second) + Vec2(12, 0));
  EXPECT_TRUE(servant->isBusyCharacter()) << "served at once, without a walk";
  EXPECT_EQ(second->getActivity(), P2_WASHBESIN) << "the pizza of seat 1 is served";
  EXPECT_EQ(first->getActivity(), P2_WASHBESIN);
}

// Each dining seat: the diner sits at its point, seats 0 and 2 mirrored, the near side (0, 1) behind
// the table top and the chair in front of it, the small bubble on the near side (seat 0's opening to the
// left), the big one on the far side, and the plate shown.
TEST_F(CourtServiceTest, EachDiningSeatSeatsItsDiner) {
  struct Row {
    int seat;
    float mirror;
    int z;
    bool big;
    float smallScaleX;
  };
  for (const Row& row : {Row{0, -1, 62, false, -1}, Row{1, 1, 62, false, 1}, Row{2, -1, 61, true, 0},
                         Row{3, 1, 61, true, 0}}) {
    SCOPED_TRACE(row.seat);
    ASSERT_NE(startWithOrders({P2_SERVING_TABEL, P2_PIZZA}), nullptr);
    ItemDetails* table = court->stationTable(P2_SERVING_TABEL);
    for (int seat = 0; seat < row.seat; ++seat) table->setEmptyAtIndex(seat, false);
    Character* c = seatAt(customer(), court->station(P2_SERVING_TABEL));
    ASSERT_EQ(c->getIndex(), row.seat);
    EXPECT_LT(c->getPosition().distance(court->getPositionUsingTag(P2_SERVING_TABEL, false, row.seat)), 9.0f);
    EXPECT_TRUE(c->getPose(Character::SIDE_SIT)->isVisible());
    EXPECT_FLOAT_EQ(c->getPose(Character::SIDE_SIT)->getScaleX(), row.mirror);
    EXPECT_EQ(c->getLocalZOrder(), row.z);
    EXPECT_EQ(court->getDiningChairOverlay()->getLocalZOrder(), row.seat < 2 ? 63 : 55);
    EXPECT_TRUE(court->getPlate(row.seat)->isVisible());
    if (row.big) {
      EXPECT_FLOAT_EQ(c->getBigBubble()->getScale(), 1.0f);
    } else {
      EXPECT_FLOAT_EQ(c->getBigBubble()->getScale(), 0.0f);
      EXPECT_FLOAT_EQ(c->getSmallBubble()->getScaleX(), row.smallScaleX);
    }
  }
}

// A dish left on a plate by a diner who went on to another station is cleared for the next diner.
TEST_F(CourtServiceTest, ANewDinerGetsAnEmptyPlate) {
  ASSERT_NE(startWithOrders({P2_SERVING_TABEL, P2_PIZZA}), nullptr);
  court->setDishTexture(P2_PIZZA, 0);
  engine::Sprite* plate = court->getPlate(0);
  const engine::Texture2D* pizza = plate->getTexture();
  seatAt(customer(), court->station(P2_SERVING_TABEL));
  ASSERT_EQ(customer()->getIndex(), 0);
  EXPECT_NE(plate->getTexture(), pizza);
}

// A customer left waiting loses its patience, walks to the exit and leaves unserved; the empty court is
// then judged.
TEST_F(CourtServiceTest, ACustomerLeftWaitingLeavesByTheExitUnserved) {
  ASSERT_NE(startWithOrders({P2_WASHBESIN, P2_TISSUE}), nullptr);
  saveInt(formatText("GoalSet_Level_%d", CurrentLevel), GOAL_SERVE_CUSTOMERS);
  saveInt(formatText("GoalNoOfTimes_%d", CurrentLevel), 1);
  Character* c = customer();
  bool walkedOut = false;
  ASSERT_TRUE(runUntil([&] {
    if (court->customerWithTag(P2_CUSTOMER_TAG_BASE) && c->getDestination() == P2_EXIT) walkedOut = true;
    return court->customerWithTag(P2_CUSTOMER_TAG_BASE) == nullptr;
  }, 400.0));
  EXPECT_TRUE(walkedOut);
  EXPECT_EQ(court->getTopPanel()->getServedCustomer(), 0);
  ASSERT_NE(court->getChildByTag(TAG_MODAL_POPUP), nullptr) << "the only customer has left";
  EXPECT_TRUE(court->isLevelLost());
}

// Places 1, 2 and 4 pay 0, 1 and 2 s after the servant reaches the computer; one combo, the combo
// counter twice (once per started pair), the servant free after 3 s.
TEST_F(CourtServiceTest, TheCollectionTakesThePayersInPlaceOrder) {
  ASSERT_NE(startWithOrders({P2_WASHBESIN, P2_TISSUE}, 3), nullptr);
  ASSERT_TRUE(runUntil([this] { return customer(2) != nullptr; }, 60.0));
  ItemDetails* queue = court->cashQueueTable();
  const int places[3] = {1, 2, 4};
  for (int k = 0; k < 3; ++k) {
    Character* c = customer(k);
    c->stopAllActions();
    c->walkCancelled = true;
    while (c->getActivity() != -1) c->DoneActivity();
    c->setPosition(court->getPositionUsingTag(P2_CASH_COUNTER, false, places[k]));
    queue->setCharacter(places[k], c);
  }
  const int combosBefore = TotalCombo;
  const int counterBefore = savedInt("AC_CashOutCombo");
  court->CharacterReachedAtDesination(CHARACTER_SERVANT, court->getServant(), P2_CASH_COUNTER);
  TopPanel* panel = court->getTopPanel();
  EXPECT_EQ(panel->getServedCustomer(), 0);
  advance(0.05);
  EXPECT_EQ(panel->getServedCustomer(), 1) << "place 1 pays at once";
  EXPECT_TRUE(queue->isEmptyAtIndex(1));
  advance(1.0);
  EXPECT_EQ(panel->getServedCustomer(), 2);
  EXPECT_FALSE(queue->isEmptyAtIndex(4));
  advance(1.0);
  EXPECT_EQ(panel->getServedCustomer(), 3);
  EXPECT_TRUE(queue->isEmptyAtIndex(4));
  EXPECT_TRUE(court->getServant()->isBusyCharacter());
  advance(1.0);
  EXPECT_FALSE(court->getServant()->isBusyCharacter());
  EXPECT_EQ(TotalCombo, combosBefore + 1);
  EXPECT_EQ(savedInt("AC_CashOutCombo"), counterBefore + 2);
}

// With every place taken a finished customer waits where it is, and goes as soon as a place frees.
TEST_F(CourtServiceTest, AFinishedCustomerWaitsForAFreePlace) {
  ASSERT_NE(startWithOrders({P2_WASHBESIN, P2_TISSUE}, 30), nullptr);
  std::vector<Character*> queued;
  for (int k = 0; queued.size() < 20 && k < 30; ++k) {
    if (k > 0) court->CharacterEntry();
    Character* c = customer(k);
    ASSERT_NE(c, nullptr);
    while (c->getActivity() != -1) c->DoneActivity();
    c->isAllActivityDone();  // goes to pay
    queued.push_back(c);
  }
  Character* last = queued.back();
  EXPECT_EQ(court->getWaitingForQueue(), std::vector<int>{last->getTag()}) << "19 places, the 20th waits";
  ASSERT_TRUE(runUntil([&] { return !queued[0]->hasWalkLeft(); }, 60.0));
  court->CharacterReachedAtDesination(CHARACTER_SERVANT, court->getServant(), P2_CASH_COUNTER);
  advance(0.05);
  EXPECT_TRUE(court->getWaitingForQueue().empty());
  EXPECT_GT(last->getDestination(), P2_CASH_COUNTER) << "sent to the freed place";
}

// Auto serve finishes only customers with an order left; one queued to pay keeps its place.
TEST_F(CourtServiceTest, AutoServeSendsOnlyCustomersWithOrdersLeft) {
  ASSERT_NE(startWithOrders({P2_WASHBESIN, P2_TISSUE}, 2), nullptr);
  ASSERT_TRUE(runUntil([this] { return customer(1) != nullptr; }, 60.0));
  Character* paying = customer(0);
  while (paying->getActivity() != -1) paying->DoneActivity();
  paying->isAllActivityDone();
  const int place = paying->getDestination();
  court->PowerAction(POWER_AUTO_SERVE);
  EXPECT_EQ(paying->getDestination(), place) << "the queued customer keeps its place";
  EXPECT_EQ(customer(1)->getActivity(), -1);
  int held = 0;
  for (int i = 1; i < kP2CashQueuePlaces; ++i) held += !court->cashQueueTable()->isEmptyAtIndex(i);
  EXPECT_EQ(held, 2) << "one place each";
}

// Tools at 3, 5 and 4 (shampoo, newspaper, tissue): three copies fly 0.2 s apart, two to the shampoo and
// one to the tissue; a refill reached while they fly sends nothing and the servant goes on at once.
TEST_F(CourtServiceTest, TheRefillSendsOneCopyPerMissingUseAndNeverPassesFive) {
  ASSERT_NE(startWithOrders({P2_WASHBESIN, P2_TISSUE}), nullptr);
  tapNode(court->getChildByTag(P2_SHAMPOO));
  tapNode(court->getChildByTag(P2_SHAMPOO));
  tapNode(court->getChildByTag(P2_TISSUE));
  EXPECT_EQ(court->toolCount(P2_SHAMPOO), 3);
  EXPECT_EQ(court->toolCount(P2_TISSUE), 4);
  ASSERT_TRUE(servantSettled());
  advance(0.1);
  EXPECT_EQ(court->station(P2_REFILL)->getColor(), engine::Color3B::WHITE) << "white while a tool is below full";
  Character* servant = court->getServant();
  court->CharacterReachedAtDesination(CHARACTER_SERVANT, servant, P2_REFILL);
  EXPECT_EQ(court->toolCopiesInFlight(), 3);
  court->CharacterReachedAtDesination(CHARACTER_SERVANT, servant, P2_REFILL);
  EXPECT_EQ(court->toolCopiesInFlight(), 3) << "the second refill sends nothing";
  advance(0.55);
  EXPECT_EQ(court->toolCount(P2_SHAMPOO), 4) << "the first copy landed after its 0.5 s flight";
  advance(0.5);
  EXPECT_EQ(court->toolCount(P2_SHAMPOO), 5);
  EXPECT_EQ(court->toolCount(P2_TISSUE), 5);
  EXPECT_EQ(court->toolCount(P2_NEWSPAPER), 5);
  EXPECT_EQ(court->toolCopiesInFlight(), 0);
  advance(0.1);
  EXPECT_EQ(court->station(P2_REFILL)->getColor(), engine::Color3B::GRAY);
}

// A tool with one use left: the tap takes it and fades the tool; the next tap bobs the refill arrow.
TEST_F(CourtServiceTest, AnEmptyToolBobsTheArrow) {
  ASSERT_NE(startWithOrders({P2_WASHBESIN, P2_TISSUE}), nullptr);
  for (int k = 0; k < 5; ++k) {
    tapNode(court->getChildByTag(P2_NEWSPAPER));
    ASSERT_TRUE(servantSettled());
    court->getTopPanel()->RemoveItemFromStock(P2_NEWSPAPER, Vec2(0, 0));
  }
  EXPECT_EQ(court->toolCount(P2_NEWSPAPER), 0);
  EXPECT_EQ(court->getChildByTag(P2_NEWSPAPER)->getOpacity(), 100);
  tapNode(court->getChildByTag(P2_NEWSPAPER));
  advance(0.05);
  EXPECT_TRUE(court->getRefillArrow()->isVisible());
  EXPECT_TRUE(court->getServantQueue().empty());
}

// The nachos: both parts fetched make one nachos of the ordered sauce; while a sauce is pending neither
// sauce takes a tap; after 10 s the window closes and the order is forgotten.
TEST_F(CourtServiceTest, TheNachosWindow) {
  ASSERT_NE(startWithOrders({P2_WASHBESIN, P2_TISSUE}), nullptr);
  tapNode(court->getChildByTag(P2_RED_SAUCE));
  EXPECT_TRUE(court->getSauceIcon()->isVisible());
  tapNode(court->getChildByTag(P2_GREEN_SAUCE));
  EXPECT_EQ(court->getServantQueue().size() + (court->getServant()->hasWalkLeft() ? 1u : 0u), 1u)
      << "the pending sauce blocks the other";
  tapNode(court->getChildByTag(P2_CHIPS));
  ASSERT_TRUE(servantSettled());
  EXPECT_TRUE(court->getTopPanel()->isItemExist(P2_RED_SAUCE));
  EXPECT_FALSE(court->getSauceIcon()->isVisible());
  tapNode(court->getChildByTag(P2_CHIPS));
  advance(10.5);
  EXPECT_FALSE(court->getChipsIcon()->isVisible());
  EXPECT_FLOAT_EQ(court->getOrderBubble()->getScale(), 0.0f);
}

// The entry goes on ticking behind the result popup (its clock stopped, not over): no customer enters
// and no tag is spent past the target.
TEST_F(CourtServiceTest, TheEntryBehindTheResultLetsNobodyIn) {
  ASSERT_NE(startWithOrders({P2_WASHBESIN, P2_TISSUE}, 2), nullptr);
  ASSERT_TRUE(runUntil([this] { return court->enteredCustomers() == 2; }, 60.0));
  court->CallLevelCompleted();
  const std::size_t children = court->getChildrenCount();
  for (int tick = 0; tick < 100; ++tick) court->CharacterEntry();
  EXPECT_EQ(court->enteredCustomers(), 2);
  EXPECT_EQ(court->getChildrenCount(), children);
}

// The verdict by goal, once the court is empty and everybody has entered.
TEST_F(CourtServiceTest, TheGoalsJudgeTheLevel) {
  struct Row {
    const char* what;
    int goal;
    int target;
    int customers;
    int served;
    int coins;
    bool won;
  };
  const Row rows[] = {
      {"serve 6 of 8, 6 served", GOAL_SERVE_CUSTOMERS, 6, 8, 6, 0, true},
      {"serve 6 of 8, 5 served", GOAL_SERVE_CUSTOMERS, 6, 8, 5, 0, false},
      {"in time, all served", GOAL_FINISH_IN_TIME, 0, 4, 4, 0, true},
      {"in time, one missed", GOAL_FINISH_IN_TIME, 0, 4, 3, 0, false},
      {"coins, exactly the target", GOAL_EARN_COINS, 100, 3, 0, 100, true},
      {"coins, one short", GOAL_EARN_COINS, 100, 3, 0, 99, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NE(startWithOrders({P2_WASHBESIN, P2_TISSUE}, row.customers), nullptr);
    saveInt(formatText("GoalSet_Level_%d", CurrentLevel), row.goal);
    saveInt(formatText("GoalNoOfTimes_%d", CurrentLevel), row.target);
    saveInt("Playarea_Coins", row.coins);
    ItemDetails* seats = court->stationTable(P2_WAITING_SEAT_1);
    for (int k = 0; k < row.customers; ++k) {
      if (k > 0) court->CharacterEntry();
      Character* c = customer(k);
      ASSERT_NE(c, nullptr);
      seats->forgetCharacter(c);
      c->removeFromParent();
    }
    for (int k = 0; k < row.served; ++k) court->getTopPanel()->servedCustomer();
    court->VerifyLevelCompleteOrNot();
    ASSERT_NE(court->getChildByTag(TAG_MODAL_POPUP), nullptr);
    EXPECT_EQ(court->isLevelLost(), !row.won);
  }
}

// Under the no-loss goal two customers leaving unserved open one failure result.
TEST_F(CourtServiceTest, TwoLostCustomersFailTheLevelOnce) {
  ASSERT_NE(startWithOrders({P2_WASHBESIN, P2_TISSUE}, 2), nullptr);
  saveInt(formatText("GoalSet_Level_%d", CurrentLevel), GOAL_DONT_LOSE_CUSTOMER);
  ASSERT_TRUE(runUntil([this] { return customer(1) != nullptr; }, 60.0));
  court->TimeOverExit(customer(0));
  court->TimeOverExit(customer(1));
  ASSERT_TRUE(runUntil([this] { return !court->anyCustomerInHall(); }, 60.0));
  int results = 0;
  for (engine::Node* child : court->getChildren()) results += child->getTag() == TAG_MODAL_POPUP;
  EXPECT_EQ(results, 1);
  EXPECT_TRUE(court->isLevelLost());
}

// The rotation: from a fresh store the drinks alternate size, flavour, and the popcorn cycles size,
// flavour, making; the position is stored before the scene pauses and carries into the next level.
TEST_F(CourtServiceTest, TheMachinesRotateTheirGamesAcrossLevels) {
  ASSERT_NE(startWithOrders({P2_WASHBESIN, P2_TISSUE}), nullptr);
  auto openAndClose = [this](int code) {
    court->OpenPopup(customer(), code);
    MiniGameFrame* game = play_test::openMiniGame(court);
    EXPECT_NE(game, nullptr);
    const bool size = dynamic_cast<Phase2SizePopup*>(game) != nullptr;
    const bool making = dynamic_cast<Phase2PopCornMakingPopup*>(game) != nullptr;
    runUntil([this] { return play_test::openMiniGame(court) == nullptr; }, 20.0);
    return size ? std::string("size") : (making ? std::string("making") : std::string("flavour"));
  };
  EXPECT_EQ(openAndClose(P2_POPCORN_FLAVOUR), "size");
  EXPECT_EQ(savedInt(kDrinkGameKey), 1);
  EXPECT_EQ(openAndClose(P2_POPCORN_FLAVOUR), "flavour");
  EXPECT_EQ(openAndClose(P2_POPCORN_FLAVOUR), "size");
  EXPECT_EQ(openAndClose(P2_POPCORN), "size");
  EXPECT_EQ(openAndClose(P2_POPCORN), "flavour");
  EXPECT_EQ(savedInt(kPopcornGameKey), 2);
  ASSERT_NE(startWithOrders({P2_WASHBESIN, P2_TISSUE}), nullptr);
  EXPECT_EQ(openAndClose(P2_POPCORN), "making") << "the next level goes on where the last one stopped";
  EXPECT_EQ(openAndClose(P2_POPCORN), "size");
  EXPECT_EQ(openAndClose(P2_POPCORN_FLAVOUR), "flavour");
}

}  // namespace
}  // namespace court_test
