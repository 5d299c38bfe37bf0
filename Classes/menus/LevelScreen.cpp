/*
 * Runs the level map once its nodes exist: it picks the page and the popup that greet the player,
 * routes touches and leads back to the title. CurrentLevel, CurrentPhase and a few saved values
 * carry state between screens; init reads them while it builds, so a caller sets them before
 * create(). The page shown is kept as the tag of the right arrow, and running actions double as
 * locks, so the touch code asks a node whether it is still busy. A touch tries the arrows first,
 * then the buttons, then the level holders.
 */
#include "menus/LevelScreen.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "menus/LS_TopPanel.h"
#include "menus/MainScreen.h"
#include "rewards/AchievementPopup.h"
#include "rewards/DailyChallengePopup.h"
#include "rewards/SpinWheelPopup.h"
#include "rewards/UpgradeItems.h"
#include "rewards/UpgradePopup.h"
#include "rules/Achievements.h"
#include "rules/LevelPreparation.h"
#include "rules/GameGlobals.h"
#include "rules/LaunchGlobals.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "services/CreateLabel.h"
#include "services/GoogleAnalytics.h"
#include "services/MultiLanguage.h"
#include "services/NodeBuilders.h"
#include "services/ScreenListeners.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/VisualEffects.h"
#include "services/demoClass.h"
#include "engine/audio/Audio.h"
#include "engine/core/Create.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/platform/LaunchArguments.h"
#include "engine/platform/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/time/Actions.h"
#include "popups/BoosterPopup.h"
#include "popups/LevelStartPopup.h"
#include "popups/PopupTags.h"
#include "menus/MoreAppBTNCommon.h"
#include "menus/MultiLanguagePopup.h"
#include "menus/RateUsPopup.h"
#include "menus/SettingPopup.h"
#include "menus/UpdateAppPopup.h"

using engine::Vec2;

namespace {

// Four pages of twelve levels; setArea draws the same borders as page numbers, so a change here
// needs one there.
constexpr int kLevelsPerArea = 48;
// The page to reopen on: a tap on a level stores the page in view, and restorePage spends it and
// leaves -1.
constexpr const char* kMaintainKey = "LevelScreenMaintain";
constexpr const char* kStartPrimedKey = "IsStartPOpupOpen";
constexpr const char* kReplayKey = "IsReplayFromFinish";
constexpr const char* kNextKey = "IsNextTapped";
constexpr const char* kUpgradeShowKey = "UpgradeShow";
constexpr const char* kMusic = "level screen music.mp3";
constexpr int kRateUsEvery = 8;
constexpr int kWheelEvery = 5;
// Compared with a strict greater-than, so reached level 6 is the first that can bring up the
// upgrade store.
constexpr int kUpgradeFromReach = 5;
constexpr float kUpgradePopupY = 30.0f;
constexpr int kWheelZ = 100;

// Levels count from 1 and pages from 0: level 12 gives 11 / 12 = 0, level 13 gives 1 and level 144
// gives 11.
int pageOfLevel(int level) { return (level - 1) / LevelScreen::kLevelsPerPage; }

// A null screen still yields a scene, just an empty one.
engine::Scene* sceneWith(LevelScreen* screen) {
  engine::Scene* scene = engine::Scene::create();
  if (scene && screen) scene->addChild(screen);
  return scene;
}

}  // namespace

int LevelScreen::phaseOfLevel(int level) { return level > 2 * kLevelsPerArea ? 3 : (level > kLevelsPerArea ? 2 : 1); }

int LevelScreen::takeLaunchLevel() {
  static bool taken = false;
  if (taken) return 0;
  // Marked before the value is parsed, so a missing or bad value uses up the one read as well.
  taken = true;
  const std::string value = engine::LaunchArguments::valueOf(kLevelOption);
  if (value.empty()) return 0;
  char* end = nullptr;
  const long level = std::strtol(value.c_str(), &end, 10);
  // The first test catches text without digits, the second trailing characters as in "12a". A
  // number too big for a long comes back from strtol as the type's limit and fails the range test.
  if (end == value.c_str() || *end != '\0' || level < 1 || level > kLevels) {
    engine::log("--level takes a level from 1 to %d, not \"%s\"", kLevels, value.c_str());
    return 0;
  }
  return static_cast<int>(level);
}

engine::Scene* LevelScreen::createScene() { return sceneWith(create()); }

engine::Scene* LevelScreen::createSceneOpeningLevel(int level) {
  level = std::clamp(level, 1, kLevels);
  // These must be set before create(), because init reads them: runPopupChain tests CurrentLevel
  // and restorePage takes the saved page. Level 30 gives phase 1 and page 2, though restorePage
  // cuts the page back if the reached level lies on an earlier one.
  CurrentLevel = level;
  CurrentPhase = phaseOfLevel(level);
  saveInt(kMaintainKey, pageOfLevel(level));
  saveInt(kUpgradeShowKey, CurrentPhase);
  LevelScreen* screen = create();
  if (screen) screen->OpenStartPopup();
  return sceneWith(screen);
}

LevelScreen* LevelScreen::create() { return engine::create<LevelScreen>(); }

LevelScreen::~LevelScreen() = default;

bool isFirstTimeOpenVersion = false;

// The build steps depend on each other: buildNodes makes the layers, arrows and badges, buildGrid
// fills the holders that placeReachSign looks up, and restorePage then shifts the page layer.
bool LevelScreen::init() {
  if (!Layer::init()) return false;
  getReachedLevel10();
  getReachedLevel50();
  getReachedLevel100();
  getReachedLevel150();
  if (!savedBool(kStartPrimedKey)) {
    // Primes the generator the start popup reads; from the title `CurrentLevel` is -1, an empty level.
    PrepareCurrentLevel();
    saveBool(kStartPrimedKey, true);
  }
  GoogleAnalytics::sendScreen("Reelhaven : LevelScreen");
  demoClass::TamoPromotion_ShowHomeScreenPopup(false);
  demoClass::TamoPromotion_HideMoreButton();
  if (MoreAppBTNCommon* moreApp = MoreAppBTNCommon::create()) {
    moreApp->button()->setPosition(MoreAppBTNCommon::kMapPosition);
    addChild(moreApp, MoreAppBTNCommon::kZ);
    moreApp->setGlobalZOrder(MoreAppBTNCommon::kMapGlobalZ);
  }
  buildNodes();
  buildGrid();
  placeReachSign();
  restorePage();
  // Cleared after buildGrid, which reads the flag to decide whether the stars of the level just
  // played pop in. Cleared earlier, they would simply stand there.
  setIsUnlockLevel(false);
  showBadges();

  lsTopPanel = LS_TopPanel::create();
  if (lsTopPanel) {
    addChild(lsTopPanel, 1000);
    // The bar stays deaf for 2 seconds, a little longer than the 1.6 seconds for which the area
    // plate blocks the map's own touches.
    lsTopPanel->DisableTouch();
    scheduleOnce([this](float) { lsTopPanel->EnableTouch(); }, kBarDeaf, "LevelScreen::barTouch");
  }

  // Must run before the two flags below are cleared, since it reads both; clearing them makes each
  // act on one entry to the map.
  runPopupChain();
  saveBool(kReplayKey, false);
  saveBool(kNextKey, false);

  const ScreenListeners listeners =
      installScreenListeners(this, {.enableDispatcher = true, .keyBackTimer = "LevelScreen::EnableKeyBack"});
  _keyListener = listeners.keyboard;
  _touchListener = listeners.touch;

  demoClass::submitScore(getReachLevel(), LeaderboardId.c_str());
  scheduleOnce(
      [](float) {
        engine::Audio::instance().playBackgroundMusic(kMusic, true);
        demoClass::Show_Banner();
      },
      kMusicDelay, "LevelScreen::music");
  if (demoClass::isNewVersionOfAppInstalled() && !isFirstTimeOpenVersion) {
    // Set before the popup is made, so a failed create() is not tried again in this run.
    isFirstTimeOpenVersion = true;
    if (UpdateAppPopup* prompt = UpdateAppPopup::create()) addChild(prompt, UpdateAppPopup::kZ, UpdateAppPopup::kTag);
  }
  return true;
}

void LevelScreen::restorePage() {
  const int reach = getReachLevel();
  // Reaching the first level of a page moves the saved page up by one: after level 12 is won from
  // page 0, reach is 13, 12 % 12 is 0 and page 1 opens. If level 13 is then lost from page 1, the
  // sum gives 2 and the clamp below brings it back to 1.
  if ((reach - 1) % kLevelsPerPage == 0 && reach > 1 && reach <= 143) saveInt(kMaintainKey, savedInt(kMaintainKey) + 1);
  int page = savedInt(kMaintainKey);
  // Page 0 is what buildNodes has already set up, and -1 means the value was spent, so nothing has
  // to move.
  if (page <= 0) return;
  // Never past the page of the reached level, nor past the last page: a failed first level of a page
  // would otherwise open a page of locked (or no) levels.
  const int reachPage = pageOfLevel(std::clamp(reach, 1, kLevels));
  page = std::min({page, reachPage, kLastPage});
  _rightArrow->setTag(page);
  // Page 2 puts the layer 2272 units to the left. changePage moves by the same width, which keeps
  // the offset and the arrow's tag in step.
  _pageLayer->setPositionX(_pageLayer->getPositionX() - kPageWidth * static_cast<float>(page));
  if (page > 0) _leftArrow->setOpacity(kArrowOn);
  if (page >= kLastPage || CurrentLevel > 132) _rightArrow->setOpacity(kArrowOff);
  setArea(page);
  saveInt(kMaintainKey, -1);
}

// The first case that applies ends the chain, even when its popup could not be created. Level 40
// fits both the eighth-level and the fifth-level rule: rate-us wins, and "SpinOpen40" stays unset,
// so the wheel can still come on a later entry with level 40.
void LevelScreen::runPopupChain() {
  // 1. The rate-us popup, once for each eighth level (the key is written as an int, read as a bool).
  if (CurrentLevel > 0 && CurrentLevel % kRateUsEvery == 0 && !savedBool(formatText("Level%d", CurrentLevel))) {
    saveInt(formatText("Level%d", CurrentLevel), 1);
    if (RateUsPopup* popup = RateUsPopup::create()) {
      addChild(popup, SettingPopup::kChildZ, SettingPopup::TAG_RATE_US_POPUP);
      popup->ShowPopup();
    }
    return;
  }
  // 2. The start popup for CurrentLevel, when the replay flag is set.
  if (savedBool(kReplayKey)) {
    if (LevelStartPopup* popup = LevelStartPopup::create()) {
      addChild(popup, Z_MENU_POPUP, TAG_START_POPUP);
      popup->ShowPopup();
    }
    return;
  }
  // 3. The upgrade store, when an upgrade falls due at the level just won. Its close leaves the bare map.
  if (savedBool(kNextKey) && getReachLevel() > kUpgradeFromReach && isOpenUpgrade()) {
    if (UpgradePopup* popup = UpgradePopup::create()) {
      addChild(popup, Z_MENU_POPUP, TAG_SUB_POPUP);
      popup->ShowPopup();
      popup->setPositionY(kUpgradePopupY);
    }
    return;
  }
  // 4. The prize wheel, once for every fifth level.
  if (CurrentLevel > 0 && CurrentLevel % kWheelEvery == 0 && !savedBool(formatText("SpinOpen%d", CurrentLevel))) {
    saveBool(formatText("SpinOpen%d", CurrentLevel), true);
    if (SpinWheelPopup* wheel = SpinWheelPopup::create()) {
      addChild(wheel, kWheelZ);
      wheel->ShowPopup();
    }
  }
}

// The body lives in this source, so a call from another source file would not link without an
// explicit instantiation.
template <class Popup>
void LevelScreen::openMenuPopup(Popup* popup) {
  if (!popup) return;
  addChild(popup, Z_MENU_POPUP, TAG_SUB_POPUP);
  popup->ShowPopup();
}

LevelStartPopup* LevelScreen::OpenStartPopup() {
  LevelStartPopup* popup = LevelStartPopup::create();
  if (!popup) return nullptr;
  addChild(popup, Z_MENU_POPUP, TAG_START_POPUP);
  popup->ShowPopup();
  return popup;
}

void LevelScreen::update(float) {}

void LevelScreen::onKeyReleased(engine::KeyCode, engine::Event*) {}

void LevelScreen::EnableKeyBack() {
  if (_keyListener) _keyListener->setEnabled(true);
}

// The tag starts at 0 in buildNodes and is written by restorePage and changePage; no other member
// holds the page.
int LevelScreen::currentPage() const { return _rightArrow->getTag(); }

// Both nodes count because a page change has two stages: the background runs the half-second
// delay, then the page layer runs the slide. Checking one alone would let a second change start
// during the other stage.
bool LevelScreen::isPageMoving() const {
  return _pageLayer->getNumberOfRunningActions() > 0 || _mapBackground->getNumberOfRunningActions() > 0;
}

bool LevelScreen::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  const Vec2 world = touch->getLocation();
  _touchPoint = convertToNodeSpace(world);
  // The plate runs a delay started in buildNodes purely as a timer; until it ends, touches do
  // nothing here.
  if (areaPlate->getNumberOfRunningActions() > 0) return false;
  // Opacity doubles as the arrow's enabled state. A dimmed arrow fails this test, and that is what
  // keeps changePage within pages 0 to 11.
  if (isTapped(_rightArrow, world, true) && _rightArrow->getOpacity() == kArrowOn && !isPageMoving()) {
    changePage(1);
    return true;
  }
  if (isTapped(_leftArrow, world, true) && _leftArrow->getOpacity() == kArrowOn && !isPageMoving()) {
    changePage(-1);
    return true;
  }
  if (tapButtons(world)) return true;
  tapLevel(world);
  return true;
}

bool LevelScreen::tapButtons(const Vec2& world) {
  engine::Sprite* back = button(Button::Back);
  if (isTapped(back, world)) {
    // A running action on the map means the way back is already under way; the tap is taken but
    // starts no second transition.
    if (getNumberOfRunningActions() > 0) return true;
    TapEffect(back);
    TapSound();
    // The title is built when the wait ends, not at the tap, because MainScreen's init resets
    // CurrentLevel to -1 at once.
    runAction(engine::Sequence::create(engine::DelayTime::create(kBackWait), engine::CallFunc::create([] {
                                         if (engine::Scene* title = MainScreen::createScene()) {
                                           engine::Director::getInstance()->replaceScene(
                                               engine::TransitionIris::create(kBackIris, title));
                                         }
                                       })));
    return true;
  }
  engine::Sprite* leaderboard = button(Button::Leaderboard);
  if (isTapped(leaderboard, world)) {
    TapEffect(leaderboard);
    TapSound();
    demoClass::showLeaderboard(LeaderboardId.c_str());
    return true;
  }
  engine::Sprite* achievements = button(Button::Achievements);
  if (isTapped(achievements, world)) {
    TapEffect(achievements);
    TapSound();
    openMenuPopup(AchievementPopup::create());
    return true;
  }
  engine::Sprite* language = button(Button::Language);
  if (isTapped(language, world)) {
    TapEffect(language);
    TapSound();
    openMenuPopup(MultiLanguagePopup::create());
    return true;
  }
  engine::Sprite* settings = button(Button::Settings);
  if (isTapped(settings, world)) {
    TapEffect(settings);
    TapSound();
    openMenuPopup(SettingPopup::create());
    return true;
  }
  engine::Sprite* boosters = button(Button::Boosters);
  if (isTapped(boosters, world)) {
    TapEffect(boosters);
    TapSound();
    // Added by hand because openMenuPopup would give it the common popup tag instead of its own.
    if (BoosterPopup* popup = BoosterPopup::create()) {
      addChild(popup, Z_MENU_POPUP, TAG_BOOSTER_POPUP);
      popup->ShowPopup();
    }
    return true;
  }
  engine::Sprite* daily = button(Button::DailyChallenge);
  if (isTapped(daily, world) || isTapped(_dailyChallengePlate, world)) {
    TapEffect(daily);
    TapSound();
    openMenuPopup(DailyChallengePopup::create());
    return true;
  }
  return false;
}

bool LevelScreen::tapLevel(const Vec2& world) {
  if (isPageMoving()) return false;
  const int reach = getReachLevel();
  // The reach bound leaves out locked levels, and kLevels keeps the index inside _holders when the
  // reached level is above 144. Holders of other pages are tested too, but they lie whole page
  // widths away.
  for (int i = 0; i < kLevels && i < reach; ++i) {
    engine::Sprite* holderSprite = _holders[static_cast<std::size_t>(i)];
    if (!isTapped(holderSprite, world)) continue;
    CurrentLevel = i + 1;
    CurrentPhase = phaseOfLevel(CurrentLevel);
    // Lets restorePage bring the player back to this page after the level.
    saveInt(kMaintainKey, _rightArrow->getTag());
    TapEffect(holderSprite);
    playSFX("level number play button tap.mp3");
    AddParticle(this, "ToolApplyParticle.plist", _touchPoint, false, true, 0);
    saveInt(kUpgradeShowKey, CurrentPhase);
    OpenStartPopup();
    return true;
  }
  return false;
}

// Does no range check itself; the caller's arrow test does that. Stepping forward from page 10
// gives 11, which dims the right arrow, and stepping back from page 1 gives 0, which dims the left
// one.
void LevelScreen::changePage(int step) {
  int page = _rightArrow->getTag();
  if (step > 0) {
    ++page;
    if (page == kLastPage) _rightArrow->setOpacity(kArrowOff);
    _leftArrow->setOpacity(kArrowOn);
    TapSound();
    TapEffect(_rightArrow);
  } else {
    _rightArrow->setOpacity(kArrowOn);
    --page;
    if (page == 0) _leftArrow->setOpacity(kArrowOff);
    TapSound();
    TapEffect(_leftArrow);
  }
  // Page number, background and area name change at once; the holders follow half a second later.
  _rightArrow->setTag(page);
  setArea(page);
  engine::Node* pages = _pageLayer;
  const float by = step > 0 ? -kPageWidth : kPageWidth;
  // The delay runs on the background so that isPageMoving sees it. The slide is relative, so two
  // overlapping changes would leave the layer off the page grid.
  _mapBackground->runAction(engine::Sequence::create(
      engine::DelayTime::create(kPageDelay), engine::CallFunc::create([pages, by] {
        pages->runAction(engine::EaseBackOut::create(engine::MoveBy::create(kPageSlide, Vec2(by, 0.0f))));
      })));
}

// Pages 0 to 3 hold levels 1 to 48, pages 4 to 7 hold 49 to 96 and pages 8 to 11 the rest, the
// same split as phaseOfLevel.
void LevelScreen::setArea(int page) {
  if (page > 7) {
    _mapBackground->setSpriteFrame("LevelScreenBg_2.png");
    _areaLabel->setString(MultiLanguage("Theater"));
  } else if (page > 3) {
    _mapBackground->setSpriteFrame("LevelScreenBg_1.png");
    _areaLabel->setString(MultiLanguage("Food Zone"));
  } else {
    _mapBackground->setSpriteFrame("LevelScreenBg_0.png");
    _areaLabel->setString(MultiLanguage("Ticket Area"));
  }
}

void LevelScreen::onTouchesMoved(engine::Touch* touch, engine::Event*) { _touchPoint = convertTouchToNodeSpace(touch); }

void LevelScreen::onTouchesEnded(engine::Touch* touch, engine::Event*) { _touchPoint = convertTouchToNodeSpace(touch); }
