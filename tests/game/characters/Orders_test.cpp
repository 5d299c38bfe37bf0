/*
 * Checks a customer's orders from bubble to payment: which order is at the front, what its bubble
 * shows, when it counts as served and what coins and bonuses follow. Tests make a customer with a
 * list of codes, show bubbles through ShowThinkingPopup and finish orders through DoneActivity,
 * which moves the next one to the front. Results are read from the customer, from the calls the
 * scene recorded and from the bonuses in its panel. The bonus tests also set the clock by hand,
 * since those bonuses depend on the time between two checks.
 */
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "engine/scene/ProgressTimer.h"
#include "rules/ItemConfig.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace character_test {
namespace {

class OrdersTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    makeOpenScene();
  }
  // StartHeartInit comes after the orders are set because patience follows from them. The hearts
  // do not drain until a bubble lets them.
  Character* customer(std::vector<int> orders) {
    Character* c = addCharacter(CHARACTER_CUSTOMER, "Alex", {5, 5});
    c->setActivity(std::move(orders));
    c->StartHeartInit();
    return c;
  }
  // Counts by tag because several labels may share it, and a lookup by tag would return just one
  // of them.
  static int labelsIn(engine::Node* bubble) {
    int n = 0;
    for (engine::Node* child : bubble->getChildren())
      if (child->getTag() == Character::kSeatLabelTag) ++n;
    return n;
  }
};

TEST_F(OrdersTest, ServedOrdersPayTheirCoinsFrontFirst) {
  setActivityCoin(P1_GLASS, 7);
  setActivityCoin(P1_CARD, 5);
  Character* c = customer({P1_GLASS, P1_CARD});
  EXPECT_EQ(c->getActivity(), P1_GLASS);
  // Pays the front order's coins and removes it: 7 here, then 5 for the card. The third call finds
  // no order, and the total stays at 12.
  c->DoneActivity();
  EXPECT_EQ(c->getActivity(), P1_CARD);
  c->DoneActivity();
  EXPECT_EQ(c->getActivity(), -1);
  c->DoneActivity();
  EXPECT_EQ(c->getTotalCoins(), 12) << "an empty list pays nothing more";
}

TEST_F(OrdersTest, AStationShownTwiceCompletesItsOrder) {
  Character* c = customer({P1_TICKET_MACHINE, P1_GLASS});
  // The first showing merely remembers the code; it is the second showing of the same code that
  // completes the order.
  c->ShowThinkingPopup(P1_TICKET_MACHINE, true, 1.0f);
  EXPECT_EQ(c->getThinkingCode(), P1_TICKET_MACHINE);
  c->ShowThinkingPopup(P1_TICKET_MACHINE, true, 1.0f);
  EXPECT_EQ(c->getActivity(), P1_GLASS) << "the machine order is done; the next one shows";
  EXPECT_TRUE(scene->callsNamed("GoToCashCounter").empty());

  // This customer has a single order, so completing it leaves none, and that sends it to the cash
  // counter.
  Character* last = customer({P1_TICKET_COUNTER_2});
  last->ShowThinkingPopup(P1_TICKET_COUNTER_2, false, 1.0f);
  EXPECT_EQ(last->getThinkingCode(), P1_TICKET_COUNTER) << "both counters record the first";
  // Matches although the first call named counter 2, because that call was remembered under this
  // code.
  last->ShowThinkingPopup(P1_TICKET_COUNTER, false, 1.0f);
  ASSERT_EQ(scene->callsNamed("GoToCashCounter").size(), 1u);
  EXPECT_EQ(scene->callsNamed("GoToCashCounter")[0].character, last);
}

TEST_F(OrdersTest, QuickBarsByKindOfBubble) {
  struct Row {
    const char* name;
    int code;
    int destination;
    bool hint;
    float quickBar;
    bool heartsRunAfterASecond;
  };
  const Row rows[] = {
      {"an order: 20 s of grace", P1_GLASS, 0, false, 100, false},
      {"payment: no grace", PAY_COIN, 0, false, 0, true},
      {"payment during the tutorial", PAY_COIN, 0, true, 0, false},
      {"an order during the tutorial: the bars wait", P1_GLASS, 0, true, 100, false},
      {"on a waiting seat: no grace", P1_GLASS, P1_WAITING_SEAT_1, false, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    isHintAvailable = row.hint;
    Character* c = customer({P1_GLASS, P1_CARD});
    // Set before the bubble is shown, since a waiting seat as destination decides that no quick
    // bar is granted.
    c->setDestination(row.destination);
    c->ShowThinkingPopup(row.code, true, 1.0f);
    EXPECT_EQ(c->getBigQuickBar()->getPercentage(), row.quickBar);
    advanceSeconds(1);
    // Compares two truths, so a row fails both when hearts drain that should wait and when they
    // wait but should drain.
    EXPECT_EQ(c->getHeartProgress() < 100.0f, row.heartsRunAfterASecond);
    // Removed so that the next row starts with no other customer on the tile.
    c->removeFromParent();
  }
  isHintAvailable = false;
}

TEST_F(OrdersTest, AWaitingCustomerRefusesTapsWhileItThinks) {
  Character* c = customer({P1_GLASS});
  c->setDestination(P1_WAITING_SEAT_1);
  c->ShowThinkingPopup(P1_GLASS, true, 1.0f);
  EXPECT_TRUE(c->isTapRefused());
  // The refusal outlasts the first frame and is over by the fifth; the exact frame in between is
  // left open.
  stepFrames(1);
  EXPECT_TRUE(c->isTapRefused());
  stepFrames(4);
  EXPECT_FALSE(c->isTapRefused());
}

TEST_F(OrdersTest, BubblesOpenAndHide) {
  Character* c = customer({P1_GLASS});
  c->ShowThinkingPopup(P1_GLASS, true, 1.0f);
  // Long enough for the opening to finish, so the final scale is measured and not one on the way.
  advanceSeconds(0.3);
  EXPECT_FLOAT_EQ(c->getBigBubble()->getScale(), 1.0f);
  EXPECT_EQ(c->getSmallBubble()->getScale(), 0.0f);
  // Opening the small bubble must also close the big one, so the two are never left open together.
  c->ShowThinkingPopup(P1_CARD, false, 1.0f);
  advanceSeconds(0.3);
  EXPECT_EQ(c->getBigBubble()->getScale(), 0.0f);
  EXPECT_FLOAT_EQ(c->getSmallBubble()->getScale(), 1.0f);
  c->HideThinkingPopup();
  advanceSeconds(0.3);
  EXPECT_EQ(c->getBigBubble()->getScale(), 0.0f);
  EXPECT_EQ(c->getSmallBubble()->getScale(), 0.0f);
}

TEST_F(OrdersTest, FoodCourtSmallBubbleOpensMirrored) {
  CurrentPhase = PHASE_FOOD_AREA;
  Character* c = customer({P2_PIZZA});
  // The -1 is passed on as the horizontal scale, which mirrors the bubble.
  c->ShowThinkingPopup(P2_PIZZA, false, -1.0f);
  advanceSeconds(0.3);
  EXPECT_EQ(c->getSmallBubble()->getAnchorPoint(), engine::Vec2(-0.35f, 0.5f));
  EXPECT_FLOAT_EQ(c->getSmallBubble()->getScaleX(), -1.0f);
}

TEST_F(OrdersTest, SeatLabelsPileUpUntilServed) {
  CurrentPhase = PHASE_SCREEN_AREA;
  // The code eight after seat A 1 belongs to seat B 2.
  Character* c = customer({P3_SEAT_A1 + 8, P3_BURGER});
  c->ShowThinkingPopup(P3_SEAT_A1 + 8, true, 1.0f);
  ASSERT_EQ(labelsIn(c->getBigBubble()), 1);
  // The cast gives null both for a missing child and for one that is not a label, and the
  // assertion below catches either.
  auto* big = dynamic_cast<engine::Label*>(c->getBigBubble()->getChildByTag(Character::kSeatLabelTag));
  auto* small = dynamic_cast<engine::Label*>(c->getSmallBubble()->getChildByTag(Character::kSeatLabelTag));
  ASSERT_TRUE(big && small);
  EXPECT_EQ(big->getString(), "B - 2") << "seat 3347 is B 2";
  EXPECT_EQ(small->getString(), "B-2");
  EXPECT_EQ(big->getPosition(), engine::Vec2(56, 42));
  // Unlike a station's bubble, a repeated seat adds a second label on top of the first.
  c->ShowThinkingPopup(P3_SEAT_A1 + 8, true, 1.0f);
  EXPECT_EQ(labelsIn(c->getBigBubble()), 2);
  // Serving the order takes one label from each bubble, even though just the big one was shown.
  c->DoneActivity();
  EXPECT_EQ(labelsIn(c->getBigBubble()), 1);
  EXPECT_EQ(labelsIn(c->getSmallBubble()), 1);
}

// Unknown codes get the same default icon in every play area, but the food court and the screening
// hall also raise a message box.
TEST_F(OrdersTest, IconsByPlayArea) {
  struct Row {
    const char* name;
    int phase;
    int code;
    const char* frame;
    bool messageBox;
  };
  const Row rows[] = {
      {"ticket hall glass", 1, P1_GLASS, "P1_Thinking_glass.png", false},
      {"ticket hall seat select", 1, P1_SEAT_SELECT, "P1_Thinking_Character.png", false},
      {"ticket hall unknown: silent default", 1, 80, "P1_Thinking_popup_1.png", false},
      {"food court chips", 2, P2_CHIPS, "P2_Thinking_Item_5.png", false},
      {"food court payment", 2, PAY_COIN, "Thinking_Coin.png", false},
      {"food court unknown", 2, 80, "P1_Thinking_popup_1.png", true},
      {"screening hall seat", 3, P3_SEAT_C10, "P3_Popup_Item_7.png", false},
      {"screening hall unknown", 3, P1_GLASS, "P1_Thinking_popup_1.png", true},
      {"no play area", 0, P1_GLASS, "P1_Thinking_popup_1.png", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The device is shared and keeps its recordings, so without this a box from an earlier row
    // would be counted again.
    engine::Device::instance().clearRecorded();
    CurrentPhase = row.phase;
    EXPECT_EQ(getThinkingPopupNameUsingType(row.code), row.frame);
    const auto& boxes = engine::Device::instance().recorded().messageBoxes;
    ASSERT_EQ(boxes.size(), row.messageBox ? 1u : 0u);
    if (row.messageBox) {
      EXPECT_EQ(boxes[0].first, "Item Missing " + std::to_string(row.code));
      EXPECT_EQ(boxes[0].second, "Info");
    }
  }
}

// --- bonuses ---

class BonusTest : public OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    // Fixes the zone so that the seconds passed to the clock read as the intended hour; another
    // zone would shift it.
    engine::Clock::instance().setTimeZone("UTC");
  }
  void TearDown() override {
    // The clock is shared by the whole program, so the set time must not reach later tests.
    engine::Clock::instance().useRealTime();
    OrdersTest::TearDown();
  }
  // A day's clock time, well after midnight.
  static void at(int h, int m, int s) { engine::Clock::instance().setNow(86400 * 3 + h * 3600 + m * 60 + s); }
  // Refers to the panel's live list, so bonuses given later show up in the next call.
  const std::vector<RecordingTopPanel::Bonus>& bonuses() const { return scene->panel->bonuses; }
};

// The bonus is 30 % of the front order's coins, cut to a whole number: 10 coins give 3, while 3
// coins give 0.9 and so none. The gap between two checks must stay under 20 s.
TEST_F(BonusTest, QuickServiceBonus) {
  struct Row {
    const char* name;
    int coin;
    float quickBar;
    std::array<int, 3> second;  // the second check's clock time; the first is at 12:00:00
    int bonus;                  // 0: none
  };
  const Row rows[] = {
      {"10 coins 10 s later: 3", 10, 100, {12, 0, 10}, 3},
      {"19 s later still counts", 10, 100, {12, 0, 19}, 3},
      {"20 s later is too late", 10, 100, {12, 0, 20}, 0},
      {"3 coins give 0.9: nothing", 3, 100, {12, 0, 5}, 0},
      {"quick bar under 20 %", 10, 19.9f, {12, 0, 5}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The panel outlives the row's customer, so earlier bonuses have to be cleared by hand.
    scene->panel->bonuses.clear();
    setActivityCoin(P1_GLASS, row.coin);
    Character* c = customer({P1_GLASS});
    at(12, 0, 0);
    c->checkQuickAction();
    EXPECT_TRUE(bonuses().empty()) << "the first check measures from midnight";
    // Set directly instead of waiting for the bar to run down; the check looks at the small bar.
    c->getSmallQuickBar()->setPercentage(row.quickBar);
    at(row.second[0], row.second[1], row.second[2]);
    c->checkQuickAction();
    if (row.bonus) {
      // Stops the test when the list is empty, since reading its first entry would then be
      // invalid.
      ASSERT_EQ(bonuses().size(), 1u);
      EXPECT_EQ(bonuses()[0].coins, row.bonus);
      EXPECT_EQ(bonuses()[0].kind, APPRECIATION_QUICK);
      EXPECT_EQ(bonuses()[0].at, c->getPosition() + engine::Vec2(0, 170));
    } else {
      EXPECT_TRUE(bonuses().empty());
    }
    c->removeFromParent();
  }
}

TEST_F(BonusTest, AQuickBarUnderTwentyLeavesTheLastTimeAlone) {
  setActivityCoin(P1_GLASS, 10);
  Character* c = customer({P1_GLASS});
  at(12, 0, 0);
  c->checkQuickAction();
  c->getSmallQuickBar()->setPercentage(19.9f);
  at(12, 0, 30);
  // Had this refused check stored its time, the next one would be 5 s later and would pay 3 coins.
  // Measured from the first check it is 35 s, beyond the limit.
  c->checkQuickAction();
  c->getSmallQuickBar()->setPercentage(100);
  at(12, 0, 35);
  c->checkQuickAction();
  EXPECT_TRUE(bonuses().empty()) << "measured from 12:00:00, not from the refused check";
}

TEST_F(BonusTest, ElapsedTimeFoldsTheAfternoonAndBorrowsAcrossTheHour) {
  setActivityCoin(P1_GLASS, 10);
  Character* c = customer({P1_GLASS});
  at(12, 59, 50);
  c->checkQuickAction();
  // Minutes fall from 59 to 0 and seconds from 50 to 5, though just 15 s have passed. Subtracting
  // them without carrying would give a wrong gap and no bonus.
  at(13, 0, 5);
  c->checkQuickAction();
  ASSERT_EQ(bonuses().size(), 1u) << "15 s apart";
  EXPECT_EQ(bonuses()[0].coins, 3);
}

TEST_F(BonusTest, AppreciationBonusAtPayment) {
  struct Row {
    const char* name;
    int totalCoins;
    float heart2;
    int secondsLater;
    int bonus;
  };
  const Row rows[] = {
      {"5 coins within 14 s: 1", 5, 60, 14, 1},
      {"4 coins: 0.8, nothing", 4, 60, 5, 0},
      {"15 s is too late", 50, 60, 15, 0},
      {"heart 2 under half", 50, 49, 5, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    scene->panel->bonuses.clear();
    setActivityCoin(P1_GLASS, row.totalCoins);
    setActivityCoin(P1_CARD, 0);
    Character* c = customer({P1_GLASS, P1_CARD});
    // Serves the glass, so its coins become the customer's total and the card moves to the front.
    c->DoneActivity();
    at(12, 0, 0);
    c->checkQuickAction();  // sets the last service time; the card pays nothing, so no quick bonus
    // Bars are numbered from 0, so index 1 is the second heart.
    c->getHeartBar(1)->setPercentage(row.heart2);
    at(12, 0, row.secondsLater);
    c->giveAppriciationCoin();
    if (row.bonus) {
      ASSERT_EQ(bonuses().size(), 1u);
      EXPECT_EQ(bonuses()[0].coins, row.bonus);
      EXPECT_EQ(bonuses()[0].kind, APPRECIATION_RANDOM);
    } else {
      EXPECT_TRUE(bonuses().empty());
    }
    c->removeFromParent();
  }
}

}  // namespace
}  // namespace character_test
