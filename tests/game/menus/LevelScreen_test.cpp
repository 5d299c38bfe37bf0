/*
 * Drives the level map on the headless engine and checks what a player would see and what the game
 * stores. A test writes saved values and globals first, then enters the map as a new scene; later
 * changes to them are checked by entering again. From there it advances the clock or taps world
 * points, and reads back nodes, saved values, recorded Java calls and played sounds. Time matters
 * throughout: taps on levels are held while the area plate shows and while a page moves, and
 * several entry steps come one or two seconds late.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenusFixture.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "menus/MultiLanguagePopup.h"
#include "menus/RateUsPopup.h"
#include "menus/SettingPopup.h"
#include "rules/Achievements.h"
#include "rules/DailyChallenge.h"
#include "rules/EnergyTimer.h"
#include "rules/LaunchGlobals.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"
#include "engine/backends/headless/RecordingAudio.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/storage/UserDefault.h"
#include "popups/BoosterPopup.h"
#include "popups/LevelStartPopup.h"
#include "popups/PopupTags.h"
#include "rewards/AchievementPopup.h"
#include "rewards/DailyChallengePopup.h"

namespace {

// The map keeps its drawn nodes on the screen, but for three: the holders of the other pages wait
// beside the page shown and are left out; the booster button is parked far off until the fifth level
// is reached; and the turning rays behind the achievement, leaderboard and daily-challenge buttons are
// a glow centred on buttons that stand 4 to 6 points inside the left or top edge, so any glow that
// shows beyond its button crosses that edge.
engine_test::LayoutRules mapRules(const LevelScreen* screen) {
  engine_test::LayoutRules rules;
  rules.checkOffScreen = true;
  rules.offScreenAllowed = {"ButtonBooster.png", "Levescreen_LevelRays.png"};
  const engine::Node* pages = screen->pageLayer();
  // Works in world space because holders keep fixed places on the page layer while the layer
  // moves. With the layer at x 0, level 13's holder at 184 + 1136 = 1320 is skipped; once the
  // layer stands at -1136 the same holder is at 184 and gets checked. The lambda keeps the page
  // layer's pointer, so the rules are of use only while that screen lives.
  rules.skip = [pages](const engine::Node* node) {
    if (node->getParent() != pages) return false;
    const float x = node->getParent()->convertToWorldSpace(node->getPosition()).x;
    return x < 0.0f || x > 1136.0f;
  };
  return rules;
}

using engine::Vec2;

// Names parameterised cases after their row. The call is a template so that both row types can
// share it; a row type needs a `name` that is unique in its suite and made of letters, digits or
// underscores, as GoogleTest requires of test names.
struct RowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

// Common ground for the map tests. It starts with no level chosen, enters the map, and finds the
// screen again through the running scene, so a pointer from an earlier entry should not be used
// after a new one.
class Map : public menus_test::MenusFixture {
 protected:
  // The base goes first, so that the stamp and the globals are laid over its first-launch defaults
  // and fixed clock. CurrentLevel and CurrentPhase are globals that outlive a test; without the
  // reset, a level tapped in one test would steer the next map entry.
  void SetUp() override {
    MenusFixture::SetUp();
    saveEnergyStamp();
    CurrentLevel = -1;
    CurrentPhase = 0;
  }
  // A map entered as the title's play button enters it, after one frame.
  LevelScreen* enterMap() {
    // One step follows the replacement before the screen is looked up. Just a single frame has
    // run, so anything the map does after a delay is still to come when this returns.
    director().replaceScene(LevelScreen::createScene());
    step();
    return map();
  }
  // Relies on the screen being the first child of its scene. Gives null when there is no scene,
  // when the scene is empty or when another screen is in front, so callers assert on it where that
  // could happen.
  LevelScreen* map() const {
    engine::Scene* scene = currentScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<LevelScreen*>(scene->getChildren().front()) : nullptr;
  }
  // Compares frame objects, not pixels or names: the sprite must hold the very frame that the
  // cache returns for that name.
  static bool shows(const engine::Sprite* sprite, const char* frame) {
    return sprite->getSpriteFrame() == engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
  }
  // The world point of a holder's centre.
  static Vec2 holderPoint(LevelScreen* screen, int level) { return centre(screen->holder(level)); }
  // Counts the direct children instead of looking one up, so a popup opened twice shows as 2 and
  // fails a check for 1.
  int startPopups(LevelScreen* screen) const {
    int n = 0;
    for (engine::Node* child : screen->getChildren()) n += child->getTag() == TAG_START_POPUP;
    return n;
  }
};

struct ReachRow {
  const char* name;
  // May run past the last level: 145 stands for all 144 levels open and none of them being the
  // reached one.
  int reach;
  int signOn;  // the holder that carries the reach sign
};

class MapReach : public Map, public ::testing::WithParamInterface<ReachRow> {};

// Holders sit two rows of six a page; unlocked ones carry the won diamonds on odd levels (the reached
// one its shadow), locked ones the lock.
TEST_P(MapReach, HoldersShowWhatIsReached) {
  const ReachRow& row = GetParam();
  saveInt("ReachLevel", row.reach);
  LevelScreen* screen = enterMap();
  ASSERT_NE(screen, nullptr);
  // Columns are 152 apart and rows 130, so level 2 stands at x 184 + 152 = 336 and level 7 starts
  // the second row at y 376 - 130 = 246.
  const Vec2 places[][2] = {{Vec2(184, 376), Vec2()}, {Vec2(336, 376), Vec2()}, {Vec2(184, 246), Vec2()}};
  EXPECT_EQ(screen->holder(1)->getPosition(), places[0][0]);
  EXPECT_EQ(screen->holder(2)->getPosition(), places[1][0]);
  EXPECT_EQ(screen->holder(7)->getPosition(), places[2][0]);
  EXPECT_EQ(screen->holder(13)->getPosition(), Vec2(184 + 1136, 376));
  // Level 144 has index 143: 143 / 12 gives page 11, and the remainder 11 is the second row's
  // column 5. That makes x 184 + 12496 + 760 = 13440.
  EXPECT_EQ(screen->holder(144)->getPosition(), Vec2(184 + 1136 * 11 + 5 * 152, 246));
  // Walks over both sides of the reach. With reach 13, levels 1 to 12 have the plain diamond, 13
  // the shadow, and 14 onwards are locked with the diamond hidden. With reach 145 no level equals
  // the reach, so no shadow is expected anywhere.
  for (int level = 1; level <= 144; ++level) {
    SCOPED_TRACE(level);
    const bool open = level <= row.reach;
    EXPECT_TRUE(shows(screen->holder(level), open ? "Levescreen_LevelHolder.png" : "Levescreen_LevelHolderLocked.png"));
    // Even levels keep a diamond node at opacity 0, so its frame can still be checked on them
    // below; the opacity follows the level number alone and not the reach.
    EXPECT_EQ(screen->diamond(level)->getOpacity(), level % 2 == 1 ? 255 : 0);
    if (open) {
      EXPECT_TRUE(shows(screen->diamond(level),
                        level == row.reach ? "Levescreen_DiamondShadow.png" : "Levescreen_Diamond.png"));
    } else {
      EXPECT_FALSE(screen->diamond(level)->isVisible());
    }
  }
  EXPECT_EQ(screen->reachSign()->getParent(), screen->holder(row.signOn));
  const bool boostersShown = row.reach > 4;
  // The button is never removed, just moved: x at 2000 or beyond means parked. Reach 1 leaves it
  // there, while 13, 144 and 145 bring it in.
  EXPECT_EQ(screen->button(LevelScreen::Button::Boosters)->getPositionX() < 2000.0f, boostersShown);
}

INSTANTIATE_TEST_SUITE_P(Reach, MapReach,
                         ::testing::Values(ReachRow{"One", 1, 1}, ReachRow{"Thirteen", 13, 13},
                                           ReachRow{"All", 144, 144}, ReachRow{"PastTheLast", 145, 144}),
                         RowName());

// Level 1 stands for a result already seen and level 2 for the one just won. The unlock flag has
// to be set before the entry, since that visit both uses up the flag and pops the stars of
// CurrentLevel.
TEST_F(Map, StarsPopOnlyOnTheLevelJustImprovedAndTheTotalCountsEveryStar) {
  saveInt("ReachLevel", 3);
  setLevelStar(1, 2);
  setLevelStar(2, 3);
  CurrentLevel = 2;
  ASSERT_TRUE(getIsUnlockLevel());
  LevelScreen* screen = enterMap();
  EXPECT_FALSE(getIsUnlockLevel()) << "every visit clears it";
  // The total adds the saved stars, 2 + 3 = 5, padded to three digits, and already includes the
  // stars that have not popped yet.
  EXPECT_EQ(labelText(screen->totalLabel()), "005 / 144");
  EXPECT_EQ(screen->star(1, 0)->getScale(), 1.0f);
  EXPECT_EQ(screen->star(1, 1)->getScale(), 1.0f);
  EXPECT_EQ(screen->star(1, 2)->getScale(), 0.0f);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(screen->star(2, k)->getScale(), 0.0f) << k;
  // At about 1.45 s the first star is at full size with one sound played, while the third has not
  // begun. Another 0.7 s brings all three out with three sounds, which shows that they pop one
  // after another and not together.
  advance(1.05 + 0.35 + 0.05);
  EXPECT_EQ(screen->star(2, 0)->getScale(), 1.0f);
  EXPECT_EQ(screen->star(2, 2)->getScale(), 0.0f);
  EXPECT_EQ(effectsPlayed("star add in level number.mp3"), 1);
  advance(0.7);
  EXPECT_EQ(screen->star(2, 2)->getScale(), 1.0f);
  EXPECT_EQ(effectsPlayed("star add in level number.mp3"), 3);
  menuScreenshot("map_popping_stars", currentScene(), mapRules(screen));
}

struct PageRow {
  const char* name;
  int reach;
  int stored;  // "LevelScreenMaintain" before the visit
  int currentLevel;
  int page;
  // The stored page serves one visit. A visit that finds 0 or more leaves -1, and a visit that
  // finds -1 opens page 0 and leaves 0.
  int storedAfter;
  bool rightArrowOff;
};

class MapPage : public Map, public ::testing::WithParamInterface<PageRow> {};

TEST_P(MapPage, TheMapReopensOnTheRememberedPageNeverPastTheReachedOne) {
  const PageRow& row = GetParam();
  saveInt("ReachLevel", row.reach);
  saveInt("LevelScreenMaintain", row.stored);
  CurrentLevel = row.currentLevel;
  LevelScreen* screen = enterMap();
  EXPECT_EQ(screen->currentPage(), row.page);
  // A page is 1136 wide and the layer moves left to show later ones, so page 2 puts it at -2272.
  EXPECT_EQ(screen->pageLayer()->getPositionX(), -1136.0f * static_cast<float>(row.page));
  EXPECT_EQ(savedInt("LevelScreenMaintain"), row.storedAfter);
  EXPECT_EQ(screen->rightArrow()->getOpacity() == LevelScreen::kArrowOff, row.rightArrowOff);
  EXPECT_EQ(screen->leftArrow()->getOpacity() == LevelScreen::kArrowOn, row.page > 0);
}

// Rows are independent, as each writes its own stored value; the first three only imitate visits
// in a row. Level 13 opens page 1 whether the stored page is 0 or 1, being the first level of that
// page. Level 140 belongs to page 139 / 12 = 11, yet with 10 stored the map stays on page 10 and
// still turns the right arrow off.
INSTANTIATE_TEST_SUITE_P(
    Rows, MapPage,
    ::testing::Values(PageRow{"FinishingTwelveOpensPageOne", 13, 0, 13, 1, -1, false},
                      PageRow{"NoTapAfterwardsShowsPageZero", 13, -1, 13, 0, 0, false},
                      PageRow{"ThenPageOneAgain", 13, 0, 13, 1, -1, false},
                      PageRow{"ATappedLevelsPage", 30, 2, 30, 2, -1, false},
                      PageRow{"FailedFirstLevelOfAPageStaysOnIt", 13, 1, 13, 1, -1, false},
                      PageRow{"FailedLevel133StaysOnTheLastPage", 133, 11, 133, 11, -1, true},
                      PageRow{"ALevelAbove132DisablesTheRightArrow", 144, 10, 140, 10, -1, true}),
    RowName());

// A plain TEST_F on the parameterised fixture: it runs once, outside the rows, and must not call
// GetParam. All levels are open here, so a deaf holder is due to the page change and not to a
// lock.
TEST_F(MapPage, PageChangesShowTheAreaAtOnceAndSlideAfterHalfASecondWhileLevelsAreDeaf) {
  saveInt("ReachLevel", 144);
  LevelScreen* screen = enterMap();
  advance(LevelScreen::kPlateBlock);
  menuScreenshot("map_page_0", currentScene(), mapRules(screen));
  for (int page = 1; page <= 4; ++page) {
    tapOn(screen->rightArrow());
    EXPECT_EQ(screen->currentPage(), page);
    // On the first pass the layer has not started to slide, so holder 1 is still on the screen
    // under the tap and only the block on levels can keep its popup away.
    tapOn(screen->holder(1));
    EXPECT_EQ(startPopups(screen), 0) << "levels are deaf while the page moves";
    // Long enough for the wait and the slide to end, so that the next arrow tap, the position
    // check and the screenshots meet a settled layer.
    advance(1.1);
  }
  EXPECT_TRUE(shows(screen->mapBackground(), "LevelScreenBg_1.png"));
  EXPECT_EQ(labelText(screen->areaLabel()), "Food Zone");
  EXPECT_NEAR(screen->pageLayer()->getPositionX(), -1136.0f * 4, 0.5f);
  menuScreenshot("map_page_4", currentScene(), mapRules(screen));
  for (int page = 5; page <= 8; ++page) {
    tapOn(screen->rightArrow());
    advance(1.1);
  }
  EXPECT_EQ(labelText(screen->areaLabel()), "Theater");
  menuScreenshot("map_page_8", currentScene(), mapRules(screen));
  for (int page = 9; page <= 11; ++page) {
    tapOn(screen->rightArrow());
    advance(1.1);
  }
  EXPECT_EQ(screen->rightArrow()->getOpacity(), LevelScreen::kArrowOff);
  tapOn(screen->rightArrow());
  EXPECT_EQ(screen->currentPage(), 11) << "no page after the last";
  // Going back from page 11 lights the right arrow at once, with no time advanced. CurrentLevel is
  // -1 here, so page 10 does not get the disabled arrow that it has in the row with level 140.
  tapOn(screen->leftArrow());
  EXPECT_EQ(screen->currentPage(), 10);
  EXPECT_EQ(screen->rightArrow()->getOpacity(), LevelScreen::kArrowOn);
}

TEST_F(Map, ALevelTapSetsTheLevelAndOpensItsStartPopupOnlyForUnlockedLevelsOnThisPage) {
  saveInt("ReachLevel", 10);
  LevelScreen* screen = enterMap();
  // 1.0 s falls inside the plate's 1.6 s hold and the further 0.65 s brings the clock to 1.65 s,
  // just past it, so the two taps lie on either side of the limit.
  advance(1.0);
  tap(holderPoint(screen, 1));
  EXPECT_EQ(startPopups(screen), 0) << "the area plate holds taps for 1.6 s";
  advance(0.65);
  tap(holderPoint(screen, 2));  // unlocked
  ASSERT_EQ(startPopups(screen), 1);
  EXPECT_EQ(CurrentLevel, 2);
  EXPECT_EQ(screen->getChildByTag(TAG_START_POPUP)->getLocalZOrder(), Z_MENU_POPUP);
  EXPECT_EQ(CurrentPhase, 1);
  // The tap stores the page of the tapped level, (2 - 1) / 12 = 0, and this is the value that the
  // next map entry reads.
  EXPECT_EQ(savedInt("LevelScreenMaintain"), 0);
  EXPECT_EQ(savedInt("UpgradeShow"), 1);
  EXPECT_EQ(effectsPlayed("level number play button tap.mp3"), 1);
  screen->getChildByTag(TAG_START_POPUP)->removeFromParent();

  saveInt("ReachLevel", 3);
  screen = enterMap();
  // A new entry shows the area plate again. Waiting it out makes sure that the lock, and not the
  // plate, is what stops the tap on level 5.
  advance(LevelScreen::kPlateBlock + 0.05);
  tap(holderPoint(screen, 5));  // locked now
  EXPECT_EQ(startPopups(screen), 0);
  tap(Vec2(184 + 1136, 376));  // where level 13 would be on the next page: page 0's nothing
  EXPECT_EQ(startPopups(screen), 0);
}

// Each popup is removed before the next button is tapped. The achievement, challenge, language and
// settings popups share TAG_SUB_POPUP, so one left open could be found in place of the next, and
// the cast to the expected type would fail. The leaderboard opens no popup but calls the host.
TEST_F(Map, TheButtonsOpenTheirPopups) {
  // Above 4, so that the booster button stands on the map and can be tapped.
  saveInt("ReachLevel", 10);
  LevelScreen* screen = enterMap();
  advance(LevelScreen::kPlateBlock + 0.05);
  tapOn(screen->button(LevelScreen::Button::Achievements));
  auto* achievements = dynamic_cast<AchievementPopup*>(screen->getChildByTag(TAG_SUB_POPUP));
  ASSERT_NE(achievements, nullptr) << "the achievement button opens the achievement list";
  EXPECT_EQ(achievements->getLocalZOrder(), Z_MENU_POPUP);
  achievements->removeFromParent();
  tapOn(screen->button(LevelScreen::Button::DailyChallenge));
  auto* challenges = dynamic_cast<DailyChallengePopup*>(screen->getChildByTag(TAG_SUB_POPUP));
  ASSERT_NE(challenges, nullptr) << "the daily-challenge button opens the daily challenges";
  EXPECT_EQ(challenges->getLocalZOrder(), Z_MENU_POPUP);
  challenges->removeFromParent();
  tapOn(screen->button(LevelScreen::Button::Language));
  auto* language = dynamic_cast<MultiLanguagePopup*>(screen->getChildByTag(TAG_SUB_POPUP));
  ASSERT_NE(language, nullptr) << "the language button opens the language popup";
  EXPECT_EQ(language->getLocalZOrder(), Z_MENU_POPUP);
  language->removeFromParent();
  tapOn(screen->button(LevelScreen::Button::Settings));
  auto* settings = dynamic_cast<SettingPopup*>(screen->getChildByTag(TAG_SUB_POPUP));
  ASSERT_NE(settings, nullptr) << "the settings button opens the settings popup";
  EXPECT_EQ(settings->getLocalZOrder(), Z_MENU_POPUP);
  settings->removeFromParent();
  tapOn(screen->button(LevelScreen::Button::Leaderboard));
  ASSERT_EQ(javaCalls.count("showLeaderboard"), 1);
  EXPECT_EQ(javaCalls.callsTo("showLeaderboard").front().args.front(), LeaderboardId);
  tapOn(screen->button(LevelScreen::Button::Boosters));
  auto* booster = dynamic_cast<BoosterPopup*>(screen->getChildByTag(TAG_BOOSTER_POPUP));
  ASSERT_NE(booster, nullptr);
  EXPECT_EQ(booster->getLocalZOrder(), Z_MENU_POPUP);
  booster->removeFromParent();
  tapOn(screen->button(LevelScreen::Button::Back));
  advance(LevelScreen::kBackWait + LevelScreen::kBackIris + 0.1);
  ASSERT_NE(currentScene(), nullptr);
  EXPECT_NE(dynamic_cast<MainScreen*>(currentScene()->getChildren().front()), nullptr) << "back leads to the title";
}

// Level 40 with the replay flag set gives the entry several things to offer, and one visit must
// open a single one. Both result flags are cleared even though the replay they asked for was not
// offered.
TEST_F(Map, TheEntryChainOffersRateUsFirstOnceALevelAndClearsTheResultFlags) {
  saveInt("ReachLevel", 41);
  CurrentLevel = 40;  // a multiple of 8 and of 5
  saveBool("IsReplayFromFinish", true);
  saveBool("IsNextTapped", true);
  LevelScreen* screen = enterMap();
  EXPECT_EQ(startPopups(screen), 0) << "the rate-us step matched first";
  auto* rateUs = dynamic_cast<RateUsPopup*>(screen->getChildByTag(SettingPopup::TAG_RATE_US_POPUP));
  ASSERT_NE(rateUs, nullptr);
  EXPECT_EQ(rateUs->getLocalZOrder(), SettingPopup::kChildZ);
  // This stored mark is what makes the offer happen once: the second entry has the same
  // CurrentLevel and opens no rate-us popup.
  EXPECT_EQ(savedInt("Level40"), 1) << "stored as an int";
  EXPECT_FALSE(engine::UserDefault::getInstance().hasKey("SpinOpen40"));
  EXPECT_FALSE(savedBool("IsReplayFromFinish"));
  EXPECT_FALSE(savedBool("IsNextTapped"));

  screen = enterMap();
  EXPECT_EQ(screen->getChildByTag(SettingPopup::TAG_RATE_US_POPUP), nullptr) << "level 40's offer is made once";

  // 7 is a multiple of neither 8 nor 5, so the replay step gets its turn. The flag has to be set
  // again because the first visit cleared it.
  CurrentLevel = 7;
  saveBool("IsReplayFromFinish", true);
  screen = enterMap();
  EXPECT_EQ(startPopups(screen), 1) << "Replay offers the level again";
  EXPECT_FALSE(savedBool("IsReplayFromFinish"));
}

// Checks on both sides of each mark pin the order: the score goes out within the first frame, the
// banner call and the music have come by 1 s, and the top bar stays deaf until 2 s.
TEST_F(Map, EntryTellsTheHostTheReachThenMusicAndBannerAtOneSecondAndTheBarWakesAtTwo) {
  saveInt("ReachLevel", 9);
  LevelScreen* screen = enterMap();
  ASSERT_EQ(javaCalls.count("submitScore"), 1);
  EXPECT_EQ(javaCalls.callsTo("submitScore").front().args, (std::vector<std::string>{LeaderboardId, "9"}));
  EXPECT_EQ(javaCalls.count("adshow"), 0);
  EXPECT_FALSE(screen->lsTopPanel->isTouchEnabled());
  advance(1.0);
  EXPECT_EQ(javaCalls.count("adshow"), 1);
  EXPECT_EQ(engine::Audio::instance().recording()->musicFile(), "level screen music.mp3");
  EXPECT_FALSE(screen->lsTopPanel->isTouchEnabled());
  advance(1.0);
  EXPECT_TRUE(screen->lsTopPanel->isTouchEnabled());
  EXPECT_EQ(screen->lsTopPanel->getLocalZOrder(), 1000);
}

// The badges are read after a fresh entry each time the saved values change. Progress stays at 100
// to the end, so the last part proves that the claimed marks alone hide them.
TEST_F(Map, BadgesShowForAnUnclaimedFullAchievementOrChallenge) {
  LevelScreen* screen = enterMap();
  EXPECT_FALSE(screen->achievementBadge->isVisible());
  EXPECT_FALSE(screen->dailyChallengeBadge->isVisible());
  saveFloat(formatText("addAchivementProgress%d", 3), 100.0f);
  // The challenge kind is asked from the rules, so that the count, the progress and the claimed
  // key all refer to the challenge that is in today's set.
  const int kind = GetWhichDailyChallengeSet(1);
  addDailyChallengeCompleteCount(kind, 1);  // counted since the day's reset
  saveFloat(formatText("addDailyChallengeProgress%d", kind), 100.0f);
  screen = enterMap();
  EXPECT_TRUE(screen->achievementBadge->isVisible());
  EXPECT_TRUE(screen->dailyChallengeBadge->isVisible());
  saveBool("Achievement_Claimed_PhaseNo_AchieNo_3", true);
  saveBool(formatText("FirstTimeComplet%d", kind), true);
  screen = enterMap();
  EXPECT_FALSE(screen->achievementBadge->isVisible()) << "claimed";
  EXPECT_FALSE(screen->dailyChallengeBadge->isVisible()) << "claimed";
}

// Covers an entry with no level chosen at all, where CurrentLevel is -1. The saved flag turning
// true shows that the priming step ran, and it is not repeated once the flag is set.
TEST_F(Map, FromTheTitleTheEmptyLevelIsPrimedOnceWithoutACrash) {
  saveBool("IsStartPOpupOpen", false);
  CurrentLevel = -1;
  CurrentPhase = 0;
  ASSERT_NE(enterMap(), nullptr);
  EXPECT_TRUE(savedBool("IsStartPOpupOpen"));
}

TEST_F(Map, LaunchLevelOpensTheMapWithItsStartPopupAsATapWould) {
  saveInt("ReachLevel", 30);
  // Uses its own scene creator in place of enterMap, with no tap and no wait for the plate: the
  // popup is there after one frame. Level 29 gives page (29 - 1) / 12 = 2.
  director().replaceScene(LevelScreen::createSceneOpeningLevel(29));
  step();
  LevelScreen* screen = map();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(startPopups(screen), 1);
  EXPECT_EQ(screen->currentPage(), 2) << "the page of level 29";
  EXPECT_EQ(savedInt("UpgradeShow"), 1);
  EXPECT_EQ(CurrentPhase, 1);
}

}  // namespace
