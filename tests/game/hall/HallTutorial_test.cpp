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
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/platform/Random.h"
#include "engine/storage/UserDefault.h"
#include "HallPlayer.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace hall_test {
namespace {

// Levels of the hall that start with a tutorial.
constexpr int kFirstTutorialLevel = 1;
constexpr int kLaterTutorialLevel = 20;
// Every later level that brings a tutorial when played from a first launch.
constexpr int kLaterTutorialLevels[] = {2, 4, 6, 10, 11, 13, 15, 18, 20};
constexpr std::uint64_t kTutorialSeeds = 4;  // seeds 1 to 4

// A clean store and random source for one run.
void freshStart(std::uint64_t seed) {
  engine::UserDefault::getInstance().open("");
  engine::Random::instance().seed(seed);
  InitializeDefaultConfig();
}

// The texts of the steps that only the first level shows.
const std::set<std::string> kLevelOneOnlyTexts = {"Tap On The Customer", "Tap On The Ticket Counter",
                                                  "Tap On The Specs Machine", "Tap On The Cash Counter",
                                                  "Tap On The Reading Chair"};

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

// On the first level the first customer, once on its seat, is pointed at: "Tap On The Customer", over
// seeds 1 to 4.
TEST_F(HallFixture, OnTheFirstLevelTheSeatedFirstCustomerIsPointedAtForEverySeed) {
  for (std::uint64_t seed = 1; seed <= kTutorialSeeds; ++seed) {
    SCOPED_TRACE(seed);
    freshStart(seed);
    ASSERT_NE(startLevel(kFirstTutorialLevel, true), nullptr);
    ASSERT_TRUE(isHintAvailable);
    Character* first = hall->customerWithTag(CUSTOMER_TAG_BASE);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(runUntil([&] { return !first->hasWalkLeft() && !first->isWalking(); }, 20.0));
    EXPECT_EQ(first->getDestination(), P1_WAITING_SEAT_1);
    WalkThroughHint* hint = hall->getHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->getTextLabel()->getString(), "Tap On The Customer");
  }
}

// On every later tutorial level, played whole by the careful player from a first launch with seeds 1 to
// 4: the steps that only the first level shows (the customer, the stations, the till) stay hidden, the
// only step ever shown is an item's ("Get This Item", when its turn comes), and when the tutorial ends
// every step of the first customer's list is recorded as taught, the hidden ones too. (The till's step
// is never reached there: the first customer going to pay ends a later level's tutorial.) On level 20
// the item step does show.
class LaterTutorialLevel : public HallFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LaterTutorialLevel, ShowsOnlyItsItemStepAndRecordsEveryStep) {
  const int level = GetParam();
  for (std::uint64_t seed = 1; seed <= kTutorialSeeds; ++seed) {
    SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
    freshStart(seed);
    ASSERT_NE(startLevel(level, true), nullptr);
    ASSERT_TRUE(isHintAvailable) << "the level brings a tutorial";
    const std::vector<int> steps = CarActivity[0];
    WalkThroughHint* hint = hall->getHint();
    ASSERT_NE(hint, nullptr);
    std::vector<std::string> shown;
    bool ended = false;
    HallPlayer player(hall, [this](engine::Vec2 p) { tap(p); }, [&](double seconds) {
      advance(seconds);
      if (!isHintAvailable) ended = true;
      if (ended || !hall->getHint() || !hint->isVisible()) return;
      const std::string text = hint->getTextLabel()->getString();
      if (shown.empty() || shown.back() != text) shown.push_back(text);
    });
    ASSERT_TRUE(player.playLevel(1200.0, HallPlayer::kCareful));
    EXPECT_TRUE(ended) << "the tutorial ended";
    for (const std::string& text : shown) {
      EXPECT_EQ(kLevelOneOnlyTexts.count(text), 0u) << "shown: " << text;
      EXPECT_EQ(text, "Get This Item");
    }
    if (level == kLaterTutorialLevel) {
      EXPECT_FALSE(shown.empty()) << "the item's step shows on level 20";
    }
    for (int code : steps) {
      EXPECT_TRUE(savedBool(formatText("IsHintDoneForActivity_%d", code))) << "step " << code << " recorded";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LaterTutorialLevel, ::testing::ValuesIn(kLaterTutorialLevels),
                         [](const ::testing::TestParamInfo<int>& param) { return "Level" + std::to_string(param.param); });

// While a later tutorial level waits for the player to tap the first customer, nothing shows (the
// customer step is the first level's only) and both the clock and the customer's hearts hold: the clock
// was paused when the tutorial started and the hearts pause while the tutorial runs; nobody more enters.
// The clock runs again only when the tutorial ends (NothingDrainsWhileTheTutorialWaits). Seeds 1 to 4.
TEST_F(HallFixture, ALaterTutorialWaitsHiddenWithClockAndHeartsHeldForEverySeed) {
  for (std::uint64_t seed = 1; seed <= kTutorialSeeds; ++seed) {
    SCOPED_TRACE(seed);
    freshStart(seed);
    ASSERT_NE(startLevel(kLaterTutorialLevel, true), nullptr);
    Character* first = hall->customerWithTag(CUSTOMER_TAG_BASE);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(runUntil([&] { return !first->hasWalkLeft() && !first->isWalking(); }, 20.0));
    advance(3.0);
    WalkThroughHint* hint = hall->getHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->isVisible()) << "nothing is shown";
    TopPanel* panel = hall->getTopPanel();
    const int clock = panel->getMinutesLeft() * 60 + panel->getSecondsLeft();
    const float hearts = first->getHeartProgress();
    advance(5.0 * getCustomerEntryInterval());
    EXPECT_EQ(panel->getMinutesLeft() * 60 + panel->getSecondsLeft(), clock);
    EXPECT_EQ(first->getHeartProgress(), hearts);
    EXPECT_EQ(hall->enteredCustomers(), 1);
  }
}

}  // namespace
}  // namespace hall_test
