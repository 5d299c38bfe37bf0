// The level start popup: level numbers, the offered boosters, the two ways to start and what a start
// uses up, with the mends (one start whatever arrives, the More Time booster's extra seconds).
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "rules/LevelClock.h"
#include "PlaySceneFactory.h"
#include "PopupFixture.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"
#include "rules/Currency.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "popups/InsufficientPopup.h"
#include "popups/LevelStartPopup.h"
#include "popups/PopupTags.h"

namespace popup_test {
namespace {

// Covers the start popup from opening to the start of the play scene. Opening turns the globals
// into an area level, prepares customers and time limit, and offers boosters by reach level; taps
// then choose boosters, and Play or a rewarded video starts the level. Play uses up the boosters
// at the tap, the energy when the icon arrives and changes the scene last, while the video path
// skips energy and waiting. The tests save stock, energy and unlock levels before open() and step
// the clock to either side of each moment. A last group checks the time limit rule on its own.
constexpr double kSettled = 2.5;  // every pop-in of the start popup has ended

class LevelStartPopupTest : public PopupFixture {
 protected:
  // The level may be a map number or one within the play area, as both occur. The popup rewrites
  // CurrentLevel, so a test that opens twice has to pass the level again.
  LevelStartPopup* open(int level, int phase = 1) {
    CurrentLevel = level;
    CurrentPhase = phase;
    LevelStartPopup* popup = LevelStartPopup::create();
    host->addChild(popup, Z_MENU_POPUP, TAG_START_POPUP);
    popup->ShowPopup();
    advance(kSettled);
    return popup;
  }
  // Only the listed boosters open from the reach level; the rest lie far above it.
  static void offerOnly(std::initializer_list<int> boosters) {
    // Callers run this before open(), since the popup decides what it offers from the saved reach
    // level and these thresholds.
    saveInt("ReachLevel", 30);
    for (int b = 0; b < kBoosterKinds; ++b) {
      const bool offered = std::find(boosters.begin(), boosters.end(), b) != boosters.end();
      setBoosterSelectUnlockLevel(b, offered ? 1 : 200);
    }
  }
  // Gives the booster's place in the offered list, which is also its slot number. A booster that
  // is not offered yields the size of the list, so callers must pass an offered one.
  static int slotOf(const LevelStartPopup* popup, int booster) {
    const auto& offered = popup->offeredBoosters();
    return static_cast<int>(std::find(offered.begin(), offered.end(), booster) - offered.begin());
  }
  void choose(LevelStartPopup* popup, int booster) {
    tapOn(popup->slot(slotOf(popup, booster)));
    // The pause separates one tap from the next, so that two choices in a row both count.
    advance(0.5);
  }
  bool playSceneStarted() const {
    const engine::Scene* next = currentScene();
    // Anything other than the fixture's own scene counts as started, which includes a transition
    // on its way to the play scene.
    return next && next != scene;
  }
};

struct LevelRow {
  std::string name;
  int level, phase;
  int withinArea;
  std::string title;
};

TEST_F(LevelStartPopupTest, MapNumbersBecomeNumbersWithinThePlayArea) {
  // Numbers above 48 are reduced by the areas before: 53 - 48 = 5 and 100 - 96 = 4. 48 in area 2
  // already is an area number, so it stays, and only the title adds 48 to make 96.
  const LevelRow rows[] = {
      {"food court from the map", 53, 2, 5, "Level - 53"},
      {"rebuilt inside the food court", 48, 2, 48, "Level - 96"},
      {"screening hall from the map", 100, 3, 4, "Level - 100"},
      {"ticket hall, two digits", 5, 1, 5, "Level - 05"},
  };
  for (const LevelRow& row : rows) {
    SCOPED_TRACE(row.name);
    host->removeAllChildren();
    LevelStartPopup* popup = open(row.level, row.phase);
    EXPECT_EQ(CurrentLevel, row.withinArea);
    EXPECT_EQ(popup->titleLabel()->getString(), row.title);
    EXPECT_EQ(popup->goalFigure(0)->getString(), formatText("%.2d", LevelTotalCustomer));
    // Minutes and seconds are both padded to two digits, so a limit of 125 s would read 02:05. The
    // limit is read after opening because opening sets it.
    EXPECT_EQ(popup->goalFigure(1)->getString(), formatText("%.2d:%.2d", LevelTotalSeconds / 60, LevelTotalSeconds % 60));
  }
}

TEST_F(LevelStartPopupTest, LockedSlotsExplainTheirUnlockLevels) {
  // Reach level 4 lies one below the first unlock level, 5, so that no slot is open.
  saveInt("ReachLevel", 4);
  LevelStartPopup* popup = open(4);
  EXPECT_TRUE(popup->offeredBoosters().empty());
  EXPECT_FALSE(popup->upgradeButton()->isVisible());
  const int unlockAt[] = {5, 10, 15};
  for (int slot = 0; slot < 3; ++slot) {
    // TAG_LABEL marks a slot that offers a booster; a locked slot must not carry it.
    EXPECT_NE(popup->slot(slot)->getTag(), LevelStartPopup::TAG_LABEL);
    tapOn(popup->slot(slot));
    EXPECT_EQ(popup->bubbleLabel()->getString(),
              formatText("this Booster will Unlock at Level : %d", unlockAt[slot]));
    advance(0.5);
  }
  // Together with the 0.5 s after the last tap this makes 3.5 s, well past the 2.5 s the bubble
  // stays.
  advance(3.0);
  EXPECT_FLOAT_EQ(popup->bubble()->getScale(), 0.0f) << "the bubble shrinks away 2.5 s after its message";
}

TEST_F(LevelStartPopupTest, ReachSevenOffersOnlyMoreCustomersInTheFirstSlot) {
  // 7 lies between the first two unlock levels, 5 and 10, so exactly one booster is offered.
  saveInt("ReachLevel", 7);
  LevelStartPopup* popup = open(7);
  ASSERT_EQ(popup->offeredBoosters(), std::vector<int>{BOOSTER_MORE_CUSTOMERS});
  EXPECT_EQ(popup->slot(0)->getTag(), LevelStartPopup::TAG_LABEL);
  EXPECT_NE(popup->slot(1)->getTag(), LevelStartPopup::TAG_LABEL);
}

TEST_F(LevelStartPopupTest, ChoosingAnOwnedBoosterTogglesWithoutChangingTheCount) {
  offerOnly({BOOSTER_SPEED_UP});
  SetBoosterValue(BOOSTER_SPEED_UP, 2);
  LevelStartPopup* popup = open(5);
  engine::Sprite* slot = popup->slot(0);
  choose(popup, BOOSTER_SPEED_UP);
  EXPECT_NE(slot->getChildByTag(LevelStartPopup::TAG_BOOSTER_SELECTED), nullptr);
  EXPECT_NE(slot->getChildByTag(LevelStartPopup::TAG_BOOSTER_TICK), nullptr);
  EXPECT_TRUE(getSelectedBoosterValueFromStart(BOOSTER_SPEED_UP));
  // The second tap takes the choice back, which removes the mark from the slot and clears the
  // saved selection.
  choose(popup, BOOSTER_SPEED_UP);
  EXPECT_EQ(slot->getChildByTag(LevelStartPopup::TAG_BOOSTER_SELECTED), nullptr);
  EXPECT_FALSE(getSelectedBoosterValueFromStart(BOOSTER_SPEED_UP));
  // Choosing only marks the booster; the stock goes down when the level starts.
  EXPECT_EQ(GetBoosterValue(BOOSTER_SPEED_UP), 2);
}

struct EnergyRow {
  std::string name;
  int energy;
  bool starts;
};

TEST_F(LevelStartPopupTest, PlayTakesTenEnergyAtTheArrivalOrOpensTheEnergyPopup) {
  // The price is 10, so the two rows sit on either side of the limit.
  const EnergyRow rows[] = {{"exactly ten", 10, true}, {"nine", 9, false}};
  for (const EnergyRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The starting row ends with the play scene running, so the next row needs a host of its own.
    freshHost();
    saveInt("GamePower", row.energy);
    LevelStartPopup* popup = open(5);
    tapOn(popup->playButton());
    auto* insufficient = dynamic_cast<InsufficientPopup*>(popup->getChildByTag(TAG_SUB_POPUP));
    if (!row.starts) {
      ASSERT_NE(insufficient, nullptr);
      EXPECT_EQ(insufficient->type(), 2);
      EXPECT_EQ(insufficient->getLocalZOrder(), Z_MENU_POPUP);
      // Three seconds exceed the 2.2 s a start takes, so a start that was merely delayed would be
      // caught.
      advance(3.0);
      EXPECT_EQ(getPower(), row.energy);
      EXPECT_FALSE(popup->isStarting());
      continue;
    }
    EXPECT_EQ(insufficient, nullptr);
    EXPECT_TRUE(popup->isStarting());
    // 1.4 s and 1.5 s lie on either side of the arrival at 1.45 s.
    advance(1.4);
    EXPECT_EQ(getPower(), 10) << "the energy goes when the first icon arrives, 1.45 s after the tap";
    advance(0.1);
    EXPECT_EQ(getPower(), 0);
    tapOn(popup->closeButton());  // the 2.2 s wait ignores every touch
    EXPECT_EQ(popup->getParent(), host);
    // The waits now add up to 2.15 s, and the next 0.1 s crosses the 2.2 s mark.
    advance(0.65);
    EXPECT_FALSE(playSceneStarted());
    advance(0.1);
    EXPECT_TRUE(playSceneStarted()) << "the play scene starts 2.2 s after the tap";
    EXPECT_NE(dynamic_cast<engine::TransitionIris*>(director().getRunningTransition()), nullptr);
  }
}

// Play lifts copies of its price, energy icon and caption by (5, 50) as they fade over 1.5 s; the
// originals stay where they are, fully shown (a still picture shows both, one above the other).
TEST_F(LevelStartPopupTest, PlayLiftsFadingCopiesOfItsLabelsAndIconWhileTheOriginalsStay) {
  saveInt("GamePower", 20);
  LevelStartPopup* popup = open(5);
  engine::Node* play = popup->playButton();
  // The children are copied into a vector because the tap adds to the button's own list.
  const std::vector<engine::Node*> originals(play->getChildren().begin(), play->getChildren().end());
  ASSERT_EQ(originals.size(), 3u) << "price, energy icon, caption";
  std::vector<engine::Vec2> originalAt;
  for (engine::Node* node : originals) originalAt.push_back(node->getPosition());
  tapOn(play);
  ASSERT_TRUE(popup->isStarting());
  const std::vector<engine::Node*> all(play->getChildren().begin(), play->getChildren().end());
  ASSERT_EQ(all.size(), 6u);
  // The copies are appended after the three originals and in the same order, so equal indices
  // belong together.
  const std::vector<engine::Node*> copies(all.begin() + 3, all.end());
  // Labels match by text and sprites by frame; a label set against a sprite never matches.
  auto sameLook = [](engine::Node* a, engine::Node* b) {
    auto* la = dynamic_cast<engine::Label*>(a);
    auto* lb = dynamic_cast<engine::Label*>(b);
    if (la || lb) return la && lb && la->getString() == lb->getString();
    auto* sa = dynamic_cast<engine::Sprite*>(a);
    auto* sb = dynamic_cast<engine::Sprite*>(b);
    return sa && sb && sa->getSpriteFrame() == sb->getSpriteFrame();
  };
  // Half of the 1.5 s has passed, so the rise is 50 / 2 = 25 and the opacity about 255 / 2. The
  // tolerances absorb the size of a clock step.
  advance(0.75);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(sameLook(originals[i], copies[i]));
    EXPECT_NEAR(copies[i]->getPositionY(), originalAt[i].y + 25.0f, 1.0f) << "half way up at half time";
    EXPECT_NEAR(copies[i]->getOpacity(), 128, 6);
  }
  // 1.55 s is just past the end of the lift, when the copies stand at their final offset, fully
  // faded but still attached.
  advance(0.8);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(copies[i]->getPosition(), originalAt[i] + engine::Vec2(5, 50));
    EXPECT_EQ(copies[i]->getOpacity(), 0);
    EXPECT_EQ(originals[i]->getPosition(), originalAt[i]);
    EXPECT_EQ(originals[i]->getOpacity(), 255);
  }
}

// The watch button's caption is ringed in white, width 2.
TEST_F(LevelStartPopupTest, TheWatchCaptionHasAWhiteOutline) {
  LevelStartPopup* popup = open(5);
  engine::Label* watch = nullptr;
  // The caption has no accessor in use here, so the tree is searched for its text.
  std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == "Watch Ad to Play Free") watch = label;
    for (engine::Node* child : node->getChildren()) visit(child);
  };
  visit(popup);
  ASSERT_NE(watch, nullptr);
  EXPECT_EQ(watch->getOutlineSize(), 2);
  EXPECT_EQ(watch->getOutlineColor(), engine::Color4B(255, 255, 255, 255));
}

TEST_F(LevelStartPopupTest, MoreCustomersAddsTwoCustomersRepeatingTheFirstTwo) {
  offerOnly({BOOSTER_MORE_CUSTOMERS});
  SetBoosterValue(BOOSTER_MORE_CUSTOMERS, 1);
  LevelStartPopup* popup = open(5);
  choose(popup, BOOSTER_MORE_CUSTOMERS);
  // Read after opening, since opening prepares the level and sets the number of customers.
  const int before = LevelTotalCustomer;
  tapOn(popup->playButton());
  EXPECT_EQ(LevelTotalCustomer, before + 2);
  // Indices count from zero, so with 8 customers before, the new entries 8 and 9 repeat entries 0
  // and 1.
  EXPECT_EQ(CarActivity[static_cast<std::size_t>(before)], CarActivity[0]);
  EXPECT_EQ(CarActivity[static_cast<std::size_t>(before + 1)], CarActivity[1]);
  EXPECT_EQ(GetBoosterValue(BOOSTER_MORE_CUSTOMERS), 0);
}

struct PowerUpRow {
  std::string name;
  std::vector<int> chosen;
  int dailyCounter;
};

TEST_F(LevelStartPopupTest, BoostersAreUsedUpAtTheStartAndTheDailyCounterNeedsTwo) {
  // The counter rises by the number of boosters used, but only when two go into one start: two
  // chosen add 2, a single one adds nothing.
  const PowerUpRow rows[] = {{"two boosters", {BOOSTER_SPEED_UP, BOOSTER_EXTRA_TIPS}, 2},
                             {"one booster", {BOOSTER_SPEED_UP}, 0}};
  for (const PowerUpRow& row : rows) {
    SCOPED_TRACE(row.name);
    freshHost();
    saveInt("DailyChallengeAddUsePowerUp", 0);
    offerOnly({BOOSTER_SPEED_UP, BOOSTER_EXTRA_TIPS});
    SetBoosterValue(BOOSTER_SPEED_UP, 1);
    SetBoosterValue(BOOSTER_EXTRA_TIPS, 1);
    // The stock is read back so that the checks compare against what is really stored.
    const int speed = GetBoosterValue(BOOSTER_SPEED_UP), tips = GetBoosterValue(BOOSTER_EXTRA_TIPS);
    LevelStartPopup* popup = open(5);
    for (int booster : row.chosen) choose(popup, booster);
    tapOn(popup->playButton());
    EXPECT_EQ(GetBoosterValue(BOOSTER_SPEED_UP), speed - 1);
    // The extra tips are spent only in the row that chose them.
    EXPECT_EQ(GetBoosterValue(BOOSTER_EXTRA_TIPS), tips - (row.chosen.size() == 2 ? 1 : 0));
    EXPECT_EQ(savedInt("DailyChallengeAddUsePowerUp"), row.dailyCounter);
    // This lets the start run to its end before the next row sets up its own host.
    advance(3.0);
  }
}

TEST_F(LevelStartPopupTest, TheRewardVideoStartsTheLevelWithoutEnergy) {
  // 3 is less than the 10 that Play asks for, so only the video can start this level.
  saveInt("GamePower", 3);
  LevelStartPopup* popup = open(5);
  tapOn(popup->watchButton());
  EXPECT_EQ(savedString("TempItem"), LevelStartPopup::kRewardKey);
  EXPECT_TRUE(popup->isScheduled(&LevelStartPopup::WatchVideo));
  // The poll runs for a second without finding a reward, which must not start anything.
  advance(1.0);
  EXPECT_FALSE(popup->isStarting()) << "no reward yet";
  // Writing the key stands in for the finished video; the next steps let the poll see it.
  saveBool(LevelStartPopup::kRewardKey, true);
  step(2);
  EXPECT_TRUE(popup->isStarting());
  // The key is cleared and the poll ended as the reward is used, so one video cannot start a
  // second level.
  EXPECT_FALSE(savedBool(LevelStartPopup::kRewardKey));
  EXPECT_FALSE(popup->isScheduled(&LevelStartPopup::WatchVideo));
  EXPECT_EQ(savedInt("DailyChallengeAddWatchAd"), 1);
  step(2);
  EXPECT_TRUE(playSceneStarted()) << "at once, no 2.2 s wait";
  EXPECT_EQ(getPower(), 3);
}

TEST_F(LevelStartPopupTest, ARewardAfterPlayStartsNothingASecondTime) {
  offerOnly({BOOSTER_SPEED_UP});
  SetBoosterValue(BOOSTER_SPEED_UP, 2);
  // 20 would pay for two starts, so a repeated charge would show as 0 and not 10.
  saveInt("GamePower", 20);
  LevelStartPopup* popup = open(5);
  choose(popup, BOOSTER_SPEED_UP);
  tapOn(popup->watchButton());
  advance(0.5);
  tapOn(popup->playButton());
  EXPECT_FALSE(popup->isScheduled(&LevelStartPopup::WatchVideo)) << "starting ends the reward poll";
  // The reward comes in after Play has begun the start, when nothing should be looking for it any
  // more.
  saveBool(LevelStartPopup::kRewardKey, true);
  advance(2.0);
  EXPECT_EQ(GetBoosterValue(BOOSTER_SPEED_UP), 1) << "the booster is used up once";
  EXPECT_EQ(getPower(), 10);
}

TEST_F(LevelStartPopupTest, MoreTimeStartsTheClockThirtySecondsAboveTheLimit) {
  offerOnly({BOOSTER_MORE_TIME});
  SetBoosterValue(BOOSTER_MORE_TIME, 1);
  LevelStartPopup* popup = open(5);
  // The limit belongs to the level prepared by open(), so it can only be read afterwards.
  const int limit = LevelTotalSeconds;
  EXPECT_EQ(levelClockStartSeconds(), limit);
  choose(popup, BOOSTER_MORE_TIME);
  tapOn(popup->playButton());
  EXPECT_EQ(GetBoosterValue(BOOSTER_MORE_TIME), 0);
  EXPECT_EQ(LevelTotalSeconds, limit) << "the time limit itself is unchanged";
  // The bonus is added to the clock's starting value alone, so whatever reads LevelTotalSeconds
  // still sees the plain limit.
  EXPECT_EQ(levelClockStartSeconds(), limit + kMoreTimeBonusSeconds);
}

TEST_F(LevelStartPopupTest, CloseRemovesThePopupAndKeepsThePreparedLevel) {
  LevelStartPopup* popup = open(5);
  // The pointer is kept to show that closing leaves the same prepared object in place, not merely
  // an equal one.
  ActivityDesign* prepared = Activity;
  tapOn(popup->closeButton());
  advance(1.0);
  EXPECT_EQ(host->getChildByTag(TAG_START_POPUP), nullptr);
  EXPECT_EQ(Activity, prepared);
  EXPECT_EQ(CurrentLevel, 5);
}

}  // namespace
}  // namespace popup_test

namespace popup_test {
namespace {

struct ClampRow {
  std::string name;
  int seconds, level, expected;
};

// The rule is a static function that needs no scene. It is a plain TEST in a suite of its own
// because googletest does not allow TEST and TEST_F in one suite.
TEST(LevelStartTimeLimit, LongGeneratedLimitsBecomeThirteenSecondsALevel) {
  // Only limits above 2500 are replaced, by 13 times the level: 13 * 45 = 585 s, which is 09:45,
  // 13 * 10 = 130 and 13 * 3 = 39.
  const ClampRow rows[] = {
      {"2600 s in level 45 becomes 09:45", 2600, 45, 585},
      {"2501 s is the first replaced", 2501, 10, 130},
      {"2500 s stays", 2500, 10, 2500},
      {"a negative limit reads as huge", -1, 3, 39},
  };
  for (const ClampRow& row : rows) {
    EXPECT_EQ(LevelStartPopup::clampTimeLimit(row.seconds, row.level), row.expected) << row.name;
  }
}

TEST_F(LevelStartPopupTest, AGoalBoxExplainsTheKindOfItsEntry) {
  static const std::map<int, std::string> kExplanations = {
      {0, "Customers You Need To Serve In This Level"}, {1, "Coins You Need To Earn In This Level"},
      {2, "Don't Loose Any Customer"},                  {3, "Finish The Level Within Time Limit"},
      {4, "Use This Tool For Given Number Of Times"},   {5, "Don't Remove Tool From The Storage"}};
  LevelStartPopup* popup = open(5);
  for (int box = 0; box < 3; ++box) {
    SCOPED_TRACE(box);
    // The kinds depend on the prepared level, so the expected text is looked up from what each box
    // holds.
    const int kind = popup->goalKinds()[static_cast<std::size_t>(box)];
    // For a kind without an explanation the tap must leave the bubble as it was, so the earlier
    // text becomes the expected one.
    const std::string before = popup->bubbleLabel()->getString();
    tapOn(popup->goalBox(box));
    const auto known = kExplanations.find(kind);
    EXPECT_EQ(popup->bubbleLabel()->getString(), known == kExplanations.end() ? before : known->second);
    advance(0.5);
  }
}

}  // namespace
}  // namespace popup_test
