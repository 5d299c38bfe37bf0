// The level result popup: what it banks and writes, its count-ups, the stars, the double-coins video
// and the hand-overs to the level map's stand-in.
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "rules/Currency.h"
#include "rules/GameGlobals.h"
#include "rules/Goals.h"
#include "rules/ItemConfig.h"
#include "PopupFixture.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "menus/LevelScreen.h"
#include "services/TextFormat.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "popups/LevelFinishPopup.h"
#include "popups/LevelStartPopup.h"
#include "popups/PopupTags.h"

namespace popup_test {
namespace {

// Opens the result popup with chosen figures and follows it from the values it writes at once,
// through the count-ups, to the button that leaves for the map. The popup takes the level and play
// area from the globals and the score from a replaceable reader, so finish() sets all of these
// before creating it. Stars, diamonds and reached level are checked straight after opening, while
// coins are checked after the pop-in, when the count-ups have begun. Button tests therefore wait
// before they tap.
constexpr double kButtonsLive = 2.6;  // after the longest pop-in cascade (2.5 s)

class LevelFinishPopupTest : public PopupFixture {
 protected:
  // Opens the result of level `level` within play area `phase`, the display showing `figures`.
  LevelFinishPopup* finish(int level, int phase, bool failed, const LevelResultFigures& figures) {
    CurrentLevel = level;
    CurrentPhase = phase;
    // The lambda holds its own copy of the figures, so the reader stays valid after finish() has
    // returned. The reader is set on the class, not on one popup, and each call replaces the one
    // before.
    LevelFinishPopup::setFiguresReader([figures](engine::Node*) { return figures; });
    LevelFinishPopup* popup = LevelFinishPopup::create();
    host->addChild(popup, Z_LEVEL_POPUP, TAG_MODAL_POPUP);
    popup->ShowPopup(failed);
    return popup;
  }
  // Served customers and time are the same for every result, 7 and 01:05, so the tests can expect
  // those texts without passing them in.
  static LevelResultFigures figures(int coins, int tips, int percentage, int combo = 0) {
    LevelResultFigures f;
    f.served = 7;
    f.minutes = 1;
    f.seconds = 5;
    f.coins = coins;
    f.tips = tips;
    f.percentage = percentage;
    f.combo = combo;
    return f;
  }
};

// One result and what it should leave behind. The level is the number within the play area,
// globalLevel the one used for saved progress, and diamonds is the gain rather than the balance.
struct BankRow {
  std::string name;
  int level, phase;
  bool failed;
  int percentage;
  int globalLevel, stars, diamonds, reach;
};

TEST_F(LevelFinishPopupTest, BanksCoinsStarsDiamondAndReachedLevel) {
  // The rows cover the star limits: 90 gives three, 75 and 80 give two, 50 gives one and 49 none.
  // A diamond comes only with a completed odd level, and a failed level leaves the reach level
  // alone. Level 5 of area 2 is 48 + 5 = 53, so the reach level becomes 54.
  const BankRow rows[] = {
      {"completed odd level, 90 per cent", 5, 1, false, 90, 5, 3, 1, 6},
      {"completed even level, 75 per cent", 6, 1, false, 75, 6, 2, 0, 7},
      {"failed level still gets its star", 7, 1, true, 50, 7, 1, 0, 1},
      {"49 per cent is no star", 9, 1, false, 49, 9, 0, 1, 10},
      {"food court level uses the global number", 5, 2, false, 80, 53, 2, 1, 54},
  };
  for (const BankRow& row : rows) {
    SCOPED_TRACE(row.name);
    freshHost();
    // Without this reset the failed row would find the 7 reached by the row before it and not the
    // expected 1.
    saveInt("ReachLevel", 1);
    // Balances are read before the popup opens, so the checks measure what it adds and do not
    // depend on the starting amounts.
    const int diamonds = getDiamond();
    const int coins = getCoin();
    LevelFinishPopup* popup = finish(row.level, row.phase, row.failed, figures(40, 10, row.percentage));
    EXPECT_EQ(CurrentLevel, row.globalLevel);
    EXPECT_EQ(popup->levelLabel()->getString(), "Level - " + std::to_string(row.globalLevel));
    EXPECT_EQ(getLevelStar(row.globalLevel), row.stars);
    EXPECT_EQ(getDiamond(), diamonds + row.diamonds);
    EXPECT_EQ(getReachLevel(), row.reach);
    advance(kButtonsLive);
    EXPECT_EQ(getCoin(), coins + getPlayareaCoins()) << "the level's coins are banked when the count-ups start";
  }
}

// Seven figures of the result carry a shadow, each its own colour and offset; only the diamond count's
// is blurred. No other label has one.
TEST_F(LevelFinishPopupTest, TheSevenFiguresCarryTheirShadows) {
  LevelFinishPopup* popup = finish(5, 1, false, figures(40, 3, 80));
  // A label's text together with its shadow settings, made comparable so that two collections can
  // be sorted and matched without regard to their order in the node tree.
  struct Shadow {
    std::string text;
    engine::Color4B colour;
    float dx, dy;
    int blur;
    bool operator<(const Shadow& o) const {
      return std::tie(text, colour.r, colour.g, colour.b, dx, dy, blur) <
             std::tie(o.text, o.colour.r, o.colour.g, o.colour.b, o.dx, o.dy, o.blur);
    }
    // Equality is derived from the ordering, so a field added to the tie above counts in both.
    bool operator==(const Shadow& o) const { return !(*this < o) && !(o < *this); }
  };
  std::vector<Shadow> found;
  // A std::function is used because the lambda has to call itself by name to walk down the whole
  // tree.
  std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->isShadowEnabled()) {
      found.push_back({label->getString(), label->getShadowColor(), label->getShadowOffset().width,
                       label->getShadowOffset().height, label->getShadowBlurRadius()});
    }
    for (engine::Node* child : node->getChildren()) visit(child);
  };
  visit(popup);
  // Two of the "00" entries are identical on purpose: they stand for two separate labels, and both
  // must be found.
  std::vector<Shadow> expected = {
      {" x1", {254, 238, 208, 255}, 10, -2, 10},   {"+Tips", {253, 161, 125, 255}, 1, 0, 0},
      {"00", {235, 187, 153, 255}, 1, 0, 0},       {"+Combo", {213, 152, 140, 255}, 1, -1, 0},
      {"00", {235, 187, 153, 255}, 1, 0, 0},       {"00", {57, 77, 85, 255}, 2, -2, 0},
      {"Total", {139, 183, 90, 255}, 1, 0, 0}};
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  // Stopping here on a different count keeps the loop below from reading past the end of the
  // shorter list.
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    // The mismatch is spelled out by hand because Shadow has no stream output of its own.
    EXPECT_TRUE(found[i] == expected[i]) << found[i].text << " (" << int(found[i].colour.r) << ", "
                                         << int(found[i].colour.g) << ", " << int(found[i].colour.b) << ") offset ("
                                         << found[i].dx << ", " << found[i].dy << ") blur " << found[i].blur;
  }
}

TEST_F(LevelFinishPopupTest, AFailedLevelShowsItsFailure) {
  LevelFinishPopup* popup = finish(5, 1, true, figures(10, 0, 30));
  EXPECT_EQ(popup->titleLabel()->getString(), "Level Failed");
  // Level 5 is odd and would earn a diamond if completed; the failure is what makes it zero.
  EXPECT_EQ(popup->diamondCount()->getString(), "x0");
  // The two buttons are taken away by position and not by visibility, so their x coordinate is
  // what tells.
  EXPECT_EQ(popup->watchButton()->getPositionX(), LevelFinishPopup::kOffScreen);
  EXPECT_EQ(popup->nextButton()->getPositionX(), LevelFinishPopup::kOffScreen);
  EXPECT_EQ(popup->replayButton()->getPosition(), engine::Vec2(701, 146)) << "Replay stands where Next was";
  EXPECT_EQ(popup->messageLabel()->getTextColor(), engine::Color4B(255, 0, 0, 255));
  EXPECT_EQ(effectsPlayed("level fail.mp3"), 1);
}

TEST_F(LevelFinishPopupTest, TheLastLevelHasNoNextAndItsCountUpsStartAtTwoPointFour) {
  LevelFinishPopup* popup = finish(48, 3, false, figures(20, 0, 60));
  // Level 48 of area 3 is 2 * 48 + 48 = 144. The reach level still goes one beyond it, to 145.
  EXPECT_EQ(popup->level(), 144);
  EXPECT_EQ(getReachLevel(), 145);
  EXPECT_FLOAT_EQ(popup->nextButton()->getScale(), 0.0f);
  // 2.38 s and then 2.43 s bracket the 2.4 s start. The popup ignores touches up to that moment,
  // so the end of its deafness marks it.
  advance(2.38);
  EXPECT_TRUE(popup->protocol().isDeaf());
  advance(0.05);
  EXPECT_FALSE(popup->protocol().isDeaf());
  advance(3.0);
  EXPECT_FLOAT_EQ(popup->nextButton()->getScale(), 0.0f) << "Next never pops in";
}

TEST_F(LevelFinishPopupTest, TheCoinCountUpWritesTheCoinsFigure) {
  // An earn-coins goal in the start popup's first box makes the coin figure count up first.
  setGoalFromStartPopup(0, GOAL_EARN_COINS);
  LevelFinishPopup* popup = finish(5, 1, false, figures(30, 10, 60));
  EXPECT_EQ(popup->goalFigure(0)->getString(), formatText("07/%02d", LevelTotalCustomer));
  advance(2.5 + 0.5);
  // The 30 coins include the 10 tips, so the figure ends at 20.
  EXPECT_EQ(popup->goalFigure(2)->getString(), "20") << "coins without the tips";
  EXPECT_EQ(popup->goalFigure(0)->getString(), formatText("07/%02d", LevelTotalCustomer)) << "served figure kept";
}

TEST_F(LevelFinishPopupTest, CountUpsRunInTheirSlotsAndCountTheCombos) {
  for (int box = 0; box < 3; ++box) setGoalFromStartPopup(box, GOAL_SERVE_CUSTOMERS);
  LevelFinishPopup* popup = finish(5, 1, false, figures(30, 20, 60, 3));
  EXPECT_EQ(popup->goalFigure(1)->getString(), "01:05");
  // No box asks for coins here, so the figure shows the whole 30 at once, tips included.
  EXPECT_EQ(popup->goalFigure(2)->getString(), "30");
  advance(2.5);  // the count-ups start
  // Five seconds are enough for tips, combo and total to run to their ends one after another.
  advance(5.0);
  EXPECT_EQ(popup->tipsCount()->getString(), "20");
  EXPECT_EQ(popup->comboCount()->getString(), "3");
  EXPECT_EQ(popup->totalCount()->getString(), "30");
  EXPECT_EQ(effectsPlayed("coin count.mp3"), 3 + 1) << "tips 0, 10 and 20, and the combo's 0";
}

TEST_F(LevelFinishPopupTest, StarsPopAsTheBarPassesTheirMarks) {
  LevelFinishPopup* popup = finish(5, 1, false, figures(30, 0, 80));
  advance(3.0);
  EXPECT_FLOAT_EQ(popup->coinBar()->getPercentage(), 80.0f);
  // An opacity of 254 marks a star that has popped; the third star is still at 255 because 80 per
  // cent falls short of its mark.
  EXPECT_EQ(popup->star(0)->getOpacity(), 254);
  EXPECT_EQ(popup->star(1)->getOpacity(), 254);
  EXPECT_EQ(popup->star(2)->getOpacity(), 255);
  EXPECT_EQ(effectsPlayed("level complete star.mp3"), 2);
}

TEST_F(LevelFinishPopupTest, TheVideoClearsItsKeyFirstAndDoublesTheShownTotal) {
  saveBool("CurrentLevelVideoStatus5", true);  // left over from an earlier try
  LevelFinishPopup* popup = finish(5, 1, false, figures(30, 0, 60));
  // The total must have finished counting to 30, and the level's coins must be banked, before the
  // balance is read as the starting point.
  advance(6.0);
  const int coins = getCoin();
  tapOn(popup->watchButton());
  // TempItem names the key that a finished video has to set, which ties the reward to level 5.
  EXPECT_EQ(savedString("TempItem"), "CurrentLevelVideoStatus5");
  step(3);
  // If the old true value had not been cleared by the tap, these steps would already have doubled
  // the total.
  EXPECT_EQ(popup->totalCount()->getString(), "30") << "no reward without a new video";
  // The test plays the part of the finished video by writing the key itself.
  saveBool("CurrentLevelVideoStatus5", true);
  step(2);
  EXPECT_EQ(popup->totalCount()->getString(), "60");
  // Doubling banks only the second 30, as the first was already in the balance.
  EXPECT_EQ(getCoin(), coins + 30);
  EXPECT_TRUE(getCurLevel_VideoStatus(5));
  EXPECT_EQ(popup->watchButton()->getPositionX(), LevelFinishPopup::kOffScreen);
}

// The button is given as a function because each row creates its own popup, and the button exists
// only after that.
struct LeaveRow {
  std::string name;
  std::function<engine::Node*(LevelFinishPopup*)> button;
  double wait;
  int startLevel;  // the level whose start popup the map opens, 0 for none
};

TEST_F(LevelFinishPopupTest, NextReplayAndHomeLeaveForTheMapAndOnlyReplayOffersTheLevelAgain) {
  const LeaveRow rows[] = {
      {"Next", [](LevelFinishPopup* p) { return p->nextButton(); }, 1.1, 0},
      {"Replay", [](LevelFinishPopup* p) { return p->replayButton(); }, 0.3, 5},
      {"Home", [](LevelFinishPopup* p) { return p->homeButton(); }, 0.3, 0},
  };
  for (const LeaveRow& row : rows) {
    SCOPED_TRACE(row.name);
    freshHost();
    saveInt("ReachLevel", 1);
    LevelFinishPopup* popup = finish(5, 1, false, figures(10, 0, 60));
    advance(kButtonsLive);
    tapOn(row.button(popup));
    // With input off, a second tap cannot start another hand-over while the scene is changing.
    EXPECT_FALSE(director().getEventDispatcher()->isEnabled()) << "input is off until the map shows";
    // The row's wait covers the button's own delay, longer for Next, and the extra 1.5 s lets the
    // map come in.
    advance(row.wait + 1.5);
    auto* map = dynamic_cast<LevelScreen*>(currentScene()->getChildren().front());
    ASSERT_NE(map, nullptr);
    auto* start = dynamic_cast<LevelStartPopup*>(map->getChildByTag(TAG_START_POPUP));
    if (row.startLevel == 0) {
      EXPECT_EQ(start, nullptr);
    } else {
      ASSERT_NE(start, nullptr);
      EXPECT_EQ(start->displayLevel(), row.startLevel);
    }
    // Both flags must be down once the map stands, whichever button was used; otherwise a later
    // visit to the map could find a stale one.
    EXPECT_FALSE(savedBool("IsNextTapped"));
    EXPECT_FALSE(savedBool("IsReplayFromFinish"));
  }
}

}  // namespace
}  // namespace popup_test
