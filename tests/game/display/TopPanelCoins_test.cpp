// Coins, the coin bar and its stars, the served count, appreciation bonuses, the refusal shake, the
// auto-serve booster and the pause button.
#include "DisplayFixture.h"
#include "rules/ItemConfig.h"
#include "rules/Progress.h"
#include "popups/PausePopup.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace display_test {
namespace {

// Flying coins are told apart from the panel's other direct children by their z-order of 100, so a
// change of that z-order in the panel has to be made here too.
int flyingCoins(TopPanel* panel) {
  int n = 0;
  for (engine::Node* child : panel->getChildren()) n += child->getLocalZOrder() == 100 ? 1 : 0;
  return n;
}

// A star counts as shown as soon as its scale is above zero, so one still growing already reads
// true. The tests therefore have to wait before asking, and a star that must stay hidden has to
// rest at scale 0.
std::vector<bool> starsShown(TopPanel* panel) {
  std::vector<bool> shown;
  for (int i = 0; i < 3; ++i) shown.push_back(panel->getStar(i)->getScale() > 0.0f);
  return shown;
}

// The amounts in collections are separate CoinCollect calls in that order, not one sum, because
// crossing a threshold depends on where the bar stood before the call.
struct StarRow {
  const char* name;
  std::vector<int> collections;
  std::vector<bool> stars;
};

class StarTable : public DisplayFixture, public ::testing::WithParamInterface<StarRow> {};

// The half second after each collection lets the bar reach its new value before the next amount
// comes, so a row tests a chain of finished moves and not overlapping ones.
TEST_P(StarTable, StarsPopAsTheBarPassesTheirThreshold) {
  startLevel({.coinTarget = 200});
  for (int coins : GetParam().collections) {
    panel->CoinCollect(engine::Vec2(300, 300), coins);
    advance(0.5);
  }
  EXPECT_EQ(starsShown(panel), GetParam().stars);
}

// With a target of 200, the stars stand at 100 coins (50%), 150 (75%) and, by the fourth row, no
// later than 180 (90%). That row goes from 140 (70%) to 180 in one collection, so two stars have
// to pop from a single move of the bar. 99 coins are 49.5% and give none, and 500 overshoots the
// target and still shows three.
INSTANTIATE_TEST_SUITE_P(
    Display, StarTable,
    ::testing::Values(StarRow{"BelowHalf", {99}, {false, false, false}},
                      StarRow{"ExactlyHalf", {100}, {true, false, false}},
                      StarRow{"ThreeQuarters", {100, 50}, {true, true, false}},
                      StarRow{"FromBelowThreeQuartersToNinety", {140, 40}, {true, true, true}},
                      StarRow{"PastTheTargetStaysFull", {500}, {true, true, true}}),
    CaseName());

// The amount is booked at once, the label follows one frame later, and the bar and the coin
// sprites need part of a second. Code that reads the amount right after CoinCollect must use
// getPlayareaCoins, not the label.
TEST_F(DisplayFixture, CoinCollectionTimeline) {
  startLevel({.coinTarget = 200});
  // Starting a level plays sounds of its own, so the record is emptied before the sounds of the
  // collection are counted.
  audio().clearCalls();
  panel->CoinCollect(engine::Vec2(300, 300), 12);
  EXPECT_EQ(flyingCoins(panel), 6) << "one coin plus at most five";
  EXPECT_EQ(getPlayareaCoins(), 12);
  EXPECT_EQ(panel->getCoinLabel()->getString(), "0") << "the label follows in the next frame";
  step();
  EXPECT_EQ(panel->getCoinLabel()->getString(), "12");
  advance(0.2);
  // 12 coins of a target of 200 are 6%.
  EXPECT_FLOAT_EQ(panel->getProgressPercentage(), 6.0f);
  advance(0.3);
  EXPECT_EQ(flyingCoins(panel), 0) << "every coin removes itself on arrival";
  EXPECT_EQ(played("coin go effect.mp3"), 1);
  EXPECT_EQ(played("coin add in progressbar.mp3"), 2);
}

// An amount of zero is not turned away early: the flight and its sounds run as for a real
// collection, and the label simply stays as it was.
TEST_F(DisplayFixture, ZeroCoinsStillFlyOneCoinWithBothSounds) {
  startLevel();
  audio().clearCalls();
  panel->CoinCollect(engine::Vec2(300, 300), 0);
  EXPECT_EQ(flyingCoins(panel), 1);
  advance(0.5);
  EXPECT_EQ(played("coin go effect.mp3"), 1);
  EXPECT_EQ(played("coin add in progressbar.mp3"), 2);
  EXPECT_EQ(panel->getCoinLabel()->getString(), "0");
}

// A target of zero leaves nothing to divide by, so the percentage has to stay exactly 0 and no
// star may pop, while the 40 coins are still counted in the label.
TEST_F(DisplayFixture, ZeroCoinTargetShowsAnEmptyBar) {
  startLevel({.coinTarget = 0});
  panel->CoinCollect(engine::Vec2(300, 300), 40);
  advance(0.5);
  EXPECT_EQ(panel->getProgressPercentage(), 0.0f);
  EXPECT_EQ(starsShown(panel), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(panel->getCoinLabel()->getString(), "40");
}

// 60 of 100 passes the first threshold and stays below the second at 75%. The long wait would
// catch a star that pops again in later frames: it would play its sound twice or be caught away
// from its resting scale of 1.
TEST_F(DisplayFixture, StarPopsOnceWithOneSound) {
  startLevel({.coinTarget = 100});
  panel->CoinCollect(engine::Vec2(300, 300), 60);
  advance(2.0);
  EXPECT_EQ(played("ItemZoom.mp3"), 1);
  EXPECT_FLOAT_EQ(panel->getStar(0)->getScale(), 1.0f);
}

// The call belongs to the moment when the count reaches the target, not to each customer from then
// on. With a target of 3, the third customer triggers it and the fourth does not, though the count
// and the label go on to 4/3 without a cap.
TEST_F(DisplayFixture, ServedCountCallsTheLevelEndTestOnceAtTheTarget) {
  startLevel();
  panel->setCustomerTarget(3);
  EXPECT_EQ(panel->getServedLabel()->getString(), "0/3");
  panel->servedCustomer();
  panel->servedCustomer();
  EXPECT_EQ(scene->count("VerifyLevelCompleteOrNot"), 0);
  panel->servedCustomer();
  EXPECT_EQ(scene->count("VerifyLevelCompleteOrNot"), 1);
  panel->servedCustomer();
  EXPECT_EQ(scene->count("VerifyLevelCompleteOrNot"), 1);
  EXPECT_EQ(panel->getServedLabel()->getString(), "4/3");
  EXPECT_EQ(panel->getServedCustomer(), 4);
}

// The level is counted within its phase; shown is the number running through the whole map.
struct LevelLabelRow {
  const char* name;
  int phase;
  int level;
  const char* shown;
};

class LevelLabelTable : public DisplayFixture, public ::testing::WithParamInterface<LevelLabelRow> {};

TEST_P(LevelLabelTable, ShowsTheMapNumber) {
  startLevel({.level = GetParam().level, .phase = GetParam().phase});
  EXPECT_EQ(panel->getLevelLabel()->getString(), GetParam().shown);
  EXPECT_EQ(panel->getCoinLabel()->getString(), "0");
}

// The rows fit 48 levels to a phase: level 5 of the second phase is 48 + 5 = 53, and level 48 of
// the third is 96 + 48 = 144.
INSTANTIATE_TEST_SUITE_P(Display, LevelLabelTable,
                         ::testing::Values(LevelLabelRow{"TicketHall", PHASE_TICKET_AREA, 7, "7"},
                                           LevelLabelRow{"FoodCourt", PHASE_FOOD_AREA, 5, "53"},
                                           LevelLabelRow{"ScreeningHall", PHASE_SCREEN_AREA, 48, "144"}),
                         CaseName());

// The z-order narrows the search and the cast makes sure the child is a label. It returns the
// first match, so a test that adds several bonuses must remove the old label first; nullptr means
// that no bonus text is on the panel.
engine::Label* bonusLabel(TopPanel* panel) {
  for (engine::Node* child : panel->getChildren())
    if (child->getLocalZOrder() == 1000)
      if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
  return nullptr;
}

// The booster is selected before startLevel, as in the auto-serve test below. The base amount of 4
// becomes 8 in the text, in the tips total and in the coins that are finally paid.
TEST_F(DisplayFixture, QuickBonusIsGreenAndDoubledWithExtraTips) {
  setSelectedBoosterValueFromStart(BOOSTER_EXTRA_TIPS, true);
  startLevel({.coinTarget = 100});
  panel->AddAppriciationCoin(4, engine::Vec2(400, 300), APPRECIATION_QUICK);
  engine::Label* label = bonusLabel(panel);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Quick! +8");
  EXPECT_EQ(label->getTextColor(), engine::Color4B(0, 255, 0, 255));
  // The tips total grows at once, but the coins are booked more than a second later. In between
  // the two figures differ, so neither can stand in for the other.
  EXPECT_EQ(panel->getTotalTips(), 8);
  advance(1.1);
  EXPECT_EQ(getPlayareaCoins(), 0) << "the coins fly only after the text has risen and faded";
  advance(0.2);
  EXPECT_EQ(getPlayareaCoins(), 8);
  EXPECT_EQ(bonusLabel(panel), nullptr);
}

// The text is drawn at random, so the test accepts any of the four in each of twelve rounds and
// does not ask that all of them turn up.
TEST_F(DisplayFixture, AppreciationDrawsOneOfTheFirstFourTextsInWhite) {
  startLevel();
  for (int i = 0; i < 12; ++i) {
    panel->AddAppriciationCoin(1, engine::Vec2(400, 300), APPRECIATION_RANDOM);
    engine::Label* label = bonusLabel(panel);
    ASSERT_NE(label, nullptr);
    const std::string text = label->getString();
    EXPECT_TRUE(text == "Quick! +1" || text == "Nice! +1" || text == "Cool! +1" || text == "Great! +1") << text;
    EXPECT_EQ(label->getTextColor(), engine::Color4B(255, 255, 255, 255));
    // Without this, bonusLabel could find the label of an earlier round and the new draw would go
    // unchecked.
    label->removeFromParent();
  }
}

// A kind without an entry must leave no trace: no label appears and the 5 coins do not reach the
// tips total. Zero and a negative kind are tried as well as one that is too large.
TEST_F(DisplayFixture, AppreciationKindOutsideTheTableIsIgnored) {
  startLevel();
  for (int kind : {0, 7, -3}) {
    panel->AddAppriciationCoin(5, engine::Vec2(400, 300), kind);
    EXPECT_EQ(bonusLabel(panel), nullptr) << kind;
  }
  EXPECT_EQ(panel->getTotalTips(), 0);
}

// The second call comes 0.5 s after the first and is dropped. The third comes 1.1 s after the
// first but 0.6 s after the dropped one, and it works, so a dropped call must not start the
// waiting time afresh.
TEST_F(DisplayFixture, ShakeWithinASecondOfTheLastIsIgnored) {
  startLevel();
  audio().clearCalls();
  panel->PanelVibrateEffect();
  advance(0.5);
  panel->PanelVibrateEffect();
  EXPECT_EQ(played("wrong put.mp3"), 1);
  advance(0.6);
  EXPECT_EQ(panel->getPositionX(), 0.0f) << "the shake ends where it started";
  panel->PanelVibrateEffect();
  EXPECT_EQ(played("wrong put.mp3"), 2);
}

// The booster has to be both selected for the level and in stock. Of the two in stock one use
// takes one, and the one left over does not bring the button back in this level.
TEST_F(DisplayFixture, AutoServeButtonWorksOncePerLevel) {
  setSelectedBoosterValueFromStart(BOOSTER_AUTO_SERVE, true);
  SetBoosterValue(BOOSTER_AUTO_SERVE, 2);
  startLevel();
  ASSERT_NE(panel->getBoosterButton(), nullptr);
  // The point is taken once, before the button moves, so that the second tap lands where the
  // button used to be.
  const engine::Vec2 button = panel->getBoosterButton()->convertToWorldSpaceAR(engine::Vec2::ZERO);
  tap(button);
  EXPECT_EQ(scene->count("PowerAction:6"), 1);
  EXPECT_EQ(GetBoosterValue(BOOSTER_AUTO_SERVE), 1);
  step();
  tap(button);
  EXPECT_EQ(scene->count("PowerAction:6"), 1) << "the button has left the screen";
}

// Without the booster the button is never built, so callers of getBoosterButton must be ready for
// nullptr.
TEST_F(DisplayFixture, NoAutoServeButtonWithoutTheBooster) {
  startLevel();
  EXPECT_EQ(panel->getBoosterButton(), nullptr);
  EXPECT_FALSE(panel->getBoosterArea()->isVisible());
}

// Pausing marks nodes one by one and is not inherited. That is why the menu can run although it is
// a child of the paused panel, while the customer, a child of the scene, stands still.
TEST_F(DisplayFixture, PauseButtonPausesTheSceneAndOpensThePauseMenuAbove) {
  startLevel();
  engine::Node* customer = engine::Node::create();
  scene->addChild(customer, 80);
  tap(engine::Vec2(1087, 610));
  EXPECT_TRUE(scene->isPaused());
  EXPECT_TRUE(panel->isPaused());
  EXPECT_TRUE(customer->isPaused());
  engine::Node* menu = nullptr;
  for (engine::Node* child : panel->getChildren())
    if (dynamic_cast<PausePopup*>(child)) menu = child;
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getParent(), panel);
  EXPECT_EQ(menu->getLocalZOrder(), 10000);
  EXPECT_FALSE(menu->isPaused());
  EXPECT_EQ(played("TapSound.mp3"), 1);
  TopPanel::ResumeGame(scene);
  EXPECT_FALSE(scene->isPaused());
  EXPECT_FALSE(customer->isPaused());
}

// Counts the menus instead of looking for one, so that a second menu opened by a repeated tap
// would show up.
int pauseMenus(TopPanel* panel) {
  int n = 0;
  for (engine::Node* child : panel->getChildren()) n += dynamic_cast<PausePopup*>(child) ? 1 : 0;
  return n;
}

// The heart node is paused before the menu opens and has to stay so after Play. Resuming must
// therefore touch what this pause stopped and not simply wake every node in the scene.
TEST_F(DisplayFixture, PlayOnThePauseMenuResumesOnlyWhatThePauseStopped) {
  startLevel({.seconds = 330});
  engine::Node* heart = engine::Node::create();
  scene->addChild(heart);
  heart->pause();  // a customer whose hearts wait for a mini-game
  // The pause falls in the middle of a clock second. Half of it is still to run, which is what
  // lets the later checks tell a continued second from a restarted or a lost one.
  advance(0.5);
  const std::string before = panel->getTimerLabel()->getString();
  tap(engine::Vec2(1087, 610));
  step();
  tap(engine::Vec2(1087, 610));  // the display is paused with the scene: no second menu
  EXPECT_EQ(pauseMenus(panel), 1);
  advance(2.0);  // the menu is in place and its items have popped in
  EXPECT_EQ(panel->getTimerLabel()->getString(), before) << "the clock stands while paused";
  PausePopup* menu = nullptr;
  for (engine::Node* child : panel->getChildren())
    if (auto* popup = dynamic_cast<PausePopup*>(child)) menu = popup;
  ASSERT_NE(menu, nullptr);
  tap(menu->playButton()->convertToWorldSpaceAR(engine::Vec2::ZERO));
  // Play does not have to resume in the same frame, so the test polls for up to 3 s and does not
  // fix the moment.
  ASSERT_TRUE(runUntil([&] { return !scene->isPaused(); }, 3.0)) << "Play resumes the level";
  EXPECT_FALSE(panel->isPaused());
  EXPECT_TRUE(heart->isPaused()) << "paused on purpose before the pause menu";
  step();
  EXPECT_EQ(pauseMenus(panel), 0);
  EXPECT_EQ(panel->getTimerLabel()->getString(), before) << "resuming costs no second";
  // About half of the interrupted second was left, so one more second is enough to bring the next
  // tick.
  advance(1.0);
  EXPECT_NE(panel->getTimerLabel()->getString(), before) << "the clock runs again";
}

}  // namespace
}  // namespace display_test
