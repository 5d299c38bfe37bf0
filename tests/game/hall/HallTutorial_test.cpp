// The tutorial start and its ends, and the goal that loses the level with the first customer lost.
#include <gtest/gtest.h>

#include "characters/Character.h"
#include "rules/EntryInterval.h"
#include "rules/Goals.h"
#include "HallFixture.h"
#include "hall/Phase1Codes.h"
#include "PlaySceneOrder.h"
#include "display/TopPanel.h"
#include "display/WalkThroughHint.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"

namespace hall_test {
namespace {

// Levels of the hall that start with a tutorial.
constexpr int kFirstTutorialLevel = 1;
constexpr int kLaterTutorialLevel = 20;

TEST_F(HallFixture, TheTutorialStartLetsOneCustomerInAndWaits) {
  for (int level : {kFirstTutorialLevel, kLaterTutorialLevel}) {
    SCOPED_TRACE(level);
    ASSERT_NE(startLevel(level, true), nullptr);
    ASSERT_TRUE(isHintAvailable) << "the level starts with its tutorial";
    WalkThroughHint* hint = hall->getHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getParent(), hall);
    EXPECT_EQ(hint->getTag(), TAG_WALKTHROUGH_HINT);
    EXPECT_EQ(hint->getLocalZOrder(), Z_HINT);
    EXPECT_EQ(hall->enteredCustomers(), 1);
    advance(2.0 * getCustomerEntryInterval());
    EXPECT_EQ(hall->enteredCustomers(), 1) << "no entry schedule while the tutorial waits";
  }
}

TEST_F(HallFixture, TheOverlaysEndLetsTheNextCustomerInOnce) {
  ASSERT_NE(startLevel(kLaterTutorialLevel, true), nullptr);
  isHintAvailable = false;  // as the overlay leaves it when its list is used up
  hall->CharacterEntryAfterHint();
  EXPECT_EQ(hall->enteredCustomers(), 2);
  hall->CharacterEntryAfterHint();
  EXPECT_EQ(hall->enteredCustomers(), 2) << "a second end lets nobody more in";
  ASSERT_GE(hall->getTopPanel()->getCustomerTarget(), 3);
  ASSERT_TRUE(runUntil([&] { return hall->enteredCustomers() == 3; }, 2.0 * getCustomerEntryInterval() + 1.0))
      << "the entry schedule runs";
}

TEST_F(HallFixture, GoingToPayEndsTheTutorialExceptOnTheFirstLevel) {
  struct Row {
    int level;
    bool ends;
  };
  for (const Row& row : {Row{kFirstTutorialLevel, false}, Row{kLaterTutorialLevel, true}}) {
    SCOPED_TRACE(row.level);
    ASSERT_NE(startLevel(row.level, true), nullptr);
    Character* first = hall->customerWithTag(CUSTOMER_TAG_BASE);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(runUntil([&] { return !first->hasWalkLeft(); }, 20.0));
    while (first->getActivity() != -1) first->DoneActivity();
    hall->GoToCashCounter(first);
    EXPECT_EQ(isHintAvailable, !row.ends);
    EXPECT_EQ(hall->getHint() == nullptr, row.ends) << "the overlay is removed and forgotten";
    EXPECT_EQ(hall->enteredCustomers(), row.ends ? 2 : 1);
  }
}

TEST_F(HallFixture, TheFirstCustomerOnItsSeatBringsTheFirstStep) {
  struct Row {
    int level;
    bool shown;  // after the first level the customer step lets touches through unseen
  };
  for (const Row& row : {Row{kFirstTutorialLevel, true}, Row{kLaterTutorialLevel, false}}) {
    SCOPED_TRACE(row.level);
    ASSERT_NE(startLevel(row.level, true), nullptr);
    WalkThroughHint* hint = hall->getHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->isVisible()) << "hidden until the customer sits";
    Character* first = hall->customerWithTag(CUSTOMER_TAG_BASE);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(runUntil([&] { return !first->hasWalkLeft() && !first->isWalking(); }, 20.0));
    EXPECT_EQ(hint->isVisible(), row.shown);
    EXPECT_EQ(hint->getTouchListener()->isEnabled(), row.shown) << "hidden, it takes no touches";
    EXPECT_EQ(hint->getStencilCircle()->getPosition(), engine::Vec2(895, 380)) << "the hole lies over the first seat";
  }
}

TEST_F(HallFixture, NothingDrainsWhileTheTutorialWaits) {
  for (int level : {kFirstTutorialLevel, kLaterTutorialLevel}) {
    SCOPED_TRACE(level);
    ASSERT_NE(startLevel(level, true), nullptr);
    ASSERT_TRUE(isHintAvailable);
    Character* first = hall->customerWithTag(CUSTOMER_TAG_BASE);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(runUntil([&] { return !first->hasWalkLeft() && !first->isWalking(); }, 20.0));
    advance(3.0);  // the bubble opens
    TopPanel* panel = hall->getTopPanel();
    const float hearts = first->getHeartProgress();
    const int minutes = panel->getMinutesLeft();
    const int seconds = panel->getSecondsLeft();
    ASSERT_GT(hearts, 0.0f);
    advance(5.0 * getCustomerEntryInterval());
    EXPECT_EQ(first->getHeartProgress(), hearts) << "the customer's patience waits with the tutorial";
    EXPECT_EQ(panel->getMinutesLeft(), minutes) << "the clock waits with the tutorial";
    EXPECT_EQ(panel->getSecondsLeft(), seconds);
    EXPECT_EQ(hall->customerWithTag(CUSTOMER_TAG_BASE), first) << "nobody left";
    EXPECT_EQ(hall->getChildByTag(TAG_MODAL_POPUP), nullptr);

    // The overlay's end starts the clock: the wait was the tutorial's.
    WalkThroughHint* hint = hall->getHint();
    ASSERT_NE(hint, nullptr);
    hint->clearHintList();
    hint->HideHint();
    ASSERT_FALSE(isHintAvailable);
    advance(3.0);
    EXPECT_LT(panel->getMinutesLeft() * 60 + panel->getSecondsLeft(), minutes * 60 + seconds);
  }
}

TEST_F(HallFixture, AFullStockDuringTheTutorialEndsItOnce) {
  ASSERT_NE(startLevel(kLaterTutorialLevel, true), nullptr);
  ASSERT_TRUE(isHintAvailable);
  TopPanel* panel = hall->getTopPanel();
  // Fill the stock from outside the tutorial's steps, then tap a tool it has no room for.
  for (int k = 0; panel->addItemToStock(hall->getChildByTag(P1_GLASS), P1_GLASS); ++k) ASSERT_LT(k, 100);
  WalkThroughHint* hint = hall->getHint();
  ASSERT_NE(hint, nullptr);
  // The overlay shows a step whose hole lies over the ring.
  engine::Node* ringTool = hall->getChildByTag(P1_RING);
  ASSERT_NE(ringTool, nullptr);
  const engine::Vec2 ring = hall->convertToWorldSpace(ringTool->getPosition());
  hint->getStencilCircle()->setPosition(hint->convertToNodeSpace(ring));
  hint->setVisible(true);
  const int seconds = panel->getMinutesLeft() * 60 + panel->getSecondsLeft();
  ASSERT_EQ(hall->enteredCustomers(), 1);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    tap(ring);
    EXPECT_FALSE(isHintAvailable) << "the tutorial ended";
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(hall->enteredCustomers(), 2) << "the end let one customer in, once";
  }
  advance(3.0);
  EXPECT_LT(panel->getMinutesLeft() * 60 + panel->getSecondsLeft(), seconds) << "the clock runs";
  ASSERT_TRUE(runUntil([&] { return hall->enteredCustomers() == 3; }, 2.0 * getCustomerEntryInterval() + 1.0))
      << "the entry schedule runs";
}

TEST_F(HallFixture, ALostCustomerLosesTheLevelWhoseGoalIsToLoseNone) {
  int level = 0;
  for (int l = 2; l <= 48 && level == 0; ++l)
    if (GetGoal(l) == GOAL_DONT_LOSE_CUSTOMER) level = l;
  ASSERT_NE(level, 0) << "some hall level has the goal";
  ASSERT_NE(startLevel(level), nullptr);
  Character* first = hall->customerWithTag(CUSTOMER_TAG_BASE);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(runUntil([&] { return !first->hasWalkLeft(); }, 20.0));
  hall->TimeOverExit(first);
  ASSERT_TRUE(runUntil([&] { return hall->getChildByTag(TAG_MODAL_POPUP) != nullptr; }, 30.0));
  EXPECT_TRUE(hall->isLevelLost());
  EXPECT_EQ(hall->customerWithTag(CUSTOMER_TAG_BASE), nullptr);
  const int entered = hall->enteredCustomers();
  advance(3.0 * getCustomerEntryInterval());
  EXPECT_EQ(hall->enteredCustomers(), entered) << "the entry schedule has stopped";
}

}  // namespace
}  // namespace hall_test
