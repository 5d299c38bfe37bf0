/*
 * Draws the bar above the play area and runs its clock, coin bar, stars, customer count, booster
 * button and pause button. init builds the nodes first, because the clock, labels and opening
 * board all write to them. A tip enters through AddAppriciationCoin, whose floating text calls
 * CoinCollect at its end; that raises the shared coin total, the bar follows it, and update shows
 * the stars from the bar. Pausing walks the scene's node tree and records which nodes it stopped,
 * so that resuming restarts only those.
 */
#include "display/TopPanel.h"

#include <algorithm>
#include <unordered_set>

#include "rules/Achievements.h"
#include "rules/ActivityCodes.h"
#include "rules/DailyChallenge.h"
#include "services/NodeBuilders.h"
#include "services/CreateLabel.h"
#include "services/VisualEffects.h"
#include "rules/GameGlobals.h"
#include "services/GoogleAnalytics.h"
#include "rules/LevelClock.h"
#include "rules/LaunchGlobals.h"
#include "services/demoClass.h"
#include "rules/ItemConfig.h"
#include "services/MultiLanguage.h"
#include "PlayScene.h"
#include "PlaySceneOrder.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/time/ActionProgress.h"
#include "engine/time/Actions.h"
#include "engine/time/Animate.h"
#include "popups/PausePopup.h"
#include "popups/PopupTags.h"
#include "services/ScreenListeners.h"

using engine::Color4B;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

namespace {

// A bonus kind counts from 1 while this array and the colours count from 0, hence the "- 1" where
// they are read.
const char* const kBonusTextKeys[TopPanel::kBonusTexts] = {"Quick!", "Nice!", "Cool!", "Great!", "Combo!"};
// Text colours of bonus kinds 1 to 5; kind 6 stays white.
const Color4B kBonusColours[5] = {
    Color4B(0, 255, 0, 255), Color4B(119, 209, 248, 255), Color4B(240, 147, 63, 255), Color4B(209, 203, 125, 255),
    Color4B(147, 250, 43, 252)};
constexpr int kFirstBonusKind = 1;
constexpr int kLastBonusKind = 6;

constexpr float kBoardSwingWait = 0.5f;
constexpr float kBoardDrop = 1.0f;
constexpr float kBoardFlipHalf = 0.1f;
constexpr float kBoardHold = 1.0f;
constexpr float kBoardLeave = 0.5f;

const Vec2 kCoinBoxTarget(510.0f, 597.0f);
const Vec2 kCoinCurveControl(510.0f, 497.0f);
constexpr float kCoinFlight = 0.3f;
constexpr float kCoinStagger = 0.02f;
constexpr int kMostFlyingCoins = 5;  // plus the one that always flies
constexpr float kCoinBarFollow = 0.2f;
constexpr float kFlyingCoinScale = 0.6f;
constexpr float kFlyingCoinRise = 50.0f;

constexpr float kBonusScaleStart = 0.5f;
constexpr float kBonusGrow = 0.5f;
constexpr float kBonusRise = 50.0f;
constexpr float kBonusRiseTime = 1.0f;
constexpr float kBonusFade = 0.2f;
constexpr float kBonusGlobalZ = 5.0f;

constexpr float kShakeGuard = 1.0f;
constexpr unsigned kShakes = 10;

const Vec2 kOutOfSight(100000.0f, 100000.0f);
constexpr float kKeyBackDelay = 1.0f;

// Nodes PauseGame paused, compared by address only (never dereferenced), so ResumeGame leaves alone
// what somebody else paused on purpose. Emptied when a display goes.
std::unordered_set<const engine::Node*>& nodesPausedByGame() {
  static std::unordered_set<const engine::Node*> nodes;
  return nodes;
}

// Scaling x to -1 and back looks like the board turning about its vertical axis, in 0.2 seconds.
// Each call makes a new action, since the sequence needs a separate one for each turn.
engine::ActionInterval* boardFlip() {
  return engine::Sequence::create(engine::ScaleTo::create(kBoardFlipHalf, -1.0f, 1.0f),
                                  engine::ScaleTo::create(kBoardFlipHalf, 1.0f, 1.0f));
}

Label* makeLabel(engine::Node* parent, const std::string& text, const std::string& font, float size,
                 const Vec2& at, const Size& box = Size::ZERO) {
  return CreateLabel(parent, text, font, size, at, box, Color4B(255, 255, 255, 255), 0, -1, TextHAlignment::CENTER,
                     TextVAlignment::CENTER, Label::Overflow::SHRINK);
}

engine::Sprite* addFrame(engine::Node* parent, const std::string& frame, const Vec2& at, int z = 0) {
  engine::Sprite* sprite = frameSprite(frame);
  sprite->setPosition(at);
  parent->addChild(sprite, z);
  return sprite;
}

// Measured in the node's own space, so it suits children of that node and not its siblings.
Vec2 centreOf(const engine::Node* node) {
  return Vec2(node->getContentSize().width / 2.0f, node->getContentSize().height / 2.0f);
}

}  // namespace

TopPanel* TopPanel::create() { return engine::create<TopPanel>(); }

TopPanel::~TopPanel() {
  for (engine::Sprite*& copy : _flyingCopies) engine::assignRetained(copy, static_cast<engine::Sprite*>(nullptr));
  // The set outlives the panel. An address left in it could later belong to a new node, and
  // ResumeGame would then resume a node that PauseGame never paused.
  nodesPausedByGame().clear();
}

bool TopPanel::init() {
  if (!Layer::init()) return false;
  // The coin total is kept outside the panel, so it is reset here before the bar and label start
  // from zero.
  resetPlayareaCoins();
  _barTarget = LevelCoinTarget;

  int unlockedSlots = 0;
  for (int i = 1; i <= kStockSlots; ++i) {
    // Slot i opens once the level reaches the number saved under its "Storage" key: a saved 5
    // opens it from level 5 on. This loop only ever sets the unlocked flag and never clears it.
    if (CurrentLevel >= savedInt(formatText("Storage%d", i))) {
      saveBool(formatText("StorageSpaceUnlocked%d", i), true);
      ++unlockedSlots;
    }
  }
  addUnlockAllStorage(unlockedSlots);

  _bonusTexts.assign(std::begin(kBonusTextKeys), std::end(kBonusTextKeys));
  GoogleAnalytics::sendScreen("Reelhaven : TopPanel");
  demoClass::TamoPromotion_ShowHomeScreenPopup(false);
  demoClass::TamoPromotion_HideMoreButton();
  // Only what nothing holds: dropping every entry first would leave the atlases' textures outside the
  // cache while their frames still use them, and the next sprite of a file would decode it again.
  engine::TextureCache::getInstance().removeUnusedTextures();

  buildLayout();
  for (int booster = 0; booster <= kBoosterKinds; ++booster)
    engine::log("%d", getSelectedBoosterValueFromStart(booster) ? 1 : 0);
  // Without this booster the button is never built, which is why onTouchesBegan tests
  // _boosterButton before using it.
  if (getSelectedBoosterValueFromStart(BOOSTER_AUTO_SERVE)) buildAutoServeButton();

  runOpeningBoard("Close", MultiLanguage("Open"));

  // Touches are not swallowed, so the play scene below still gets them even though onTouchesBegan
  // accepts each one.
  const ScreenListeners listeners = installScreenListeners(this, {.swallowTouches = false, .keyBackDelay = kKeyBackDelay});
  _keyListener = listeners.keyboard;
  _touchListener = listeners.touch;
  scheduleUpdate();

  // The clock may start above the time limit (the "More Time" booster); the limit itself stays.
  const int clockStart = levelClockStartSeconds();
  // Splits the seconds for the display and for tick: 125 becomes 2 minutes and 5 seconds.
  _minutesLeft = clockStart / 60;
  _secondsLeft = clockStart % 60;
  showTime();
  int mapLevel = CurrentLevel;
  // The levels of the three areas are shown as one run of numbers: level 1 of the food court
  // appears as 49, and level 1 of the screening hall as 97.
  if (CurrentPhase == PHASE_FOOD_AREA) mapLevel += 48;
  if (CurrentPhase == PHASE_SCREEN_AREA) mapLevel += 96;
  _levelLabel->setString(formatText("%d", mapLevel));
  _coinLabel->setString("0");

  // Has to come after the minutes and seconds are set, because the length of the clock animations
  // is worked out from them.
  ResumeTimer();
  setCustomerTarget(LevelTotalCustomer);
  buildTapToRemoveBubble();
  return true;
}

void TopPanel::buildLayout() {
  _panelBackground = addFrame(this, "TopPanel_Panel.png", Vec2(745, 587));
  _pauseButton = addFrame(this, "TopPanel_Pause.png", Vec2(1087, 610));
  _clockFace = addFrame(this, "TopPanel_Clock.png", Vec2(418, 610));
  _clockFill = engine::ProgressTimer::create(frameSprite("ClockProgress.png"));
  _clockFill->setType(engine::ProgressTimer::Type::RADIAL);
  _clockFill->setReverseDirection(true);
  _clockFill->setPercentage(100.0f);
  // The fill is a child of the clock face, so its position is in the face's space, unlike the
  // hand, which is placed on the panel.
  _clockFill->setPosition(centreOf(_clockFace));
  _clockFace->addChild(_clockFill);
  _clockHand = addFrame(this, "TopPanel_ClockHand.png", Vec2(418, 610), 2);
  _clockHand->setRotation(0.0f);

  Label* coinsCaption = makeLabel(this, MultiLanguage("COINS"), "Arial Black.ttf", 15, Vec2(532, 625));
  coinsCaption->enableShadow(Color4B(0, 0, 0, 255), Size(2, -2), 0);
  engine::Sprite* coinBox = addFrame(this, "TopPanel_ScoreBox.png", Vec2(597, 622));
  _coinLabel = makeLabel(coinBox, "0", "ARLRDBD.ttf", 15, Vec2(25, 9));
  Label* levelCaption = makeLabel(this, MultiLanguage("LEVEL"), "Arial Black.ttf", 15, Vec2(666, 623));
  levelCaption->enableShadow(Color4B(0, 0, 0, 255), Size(2, -2), 0);
  engine::Sprite* levelBox = addFrame(this, "TopPanel_LevelBox.png", Vec2(716, 621));
  _levelLabel = makeLabel(levelBox, "", "ARLRDBD.ttf", 18, Vec2(20, 12));

  buildStockSlots();

  addFrame(this, "PanelCustomer.png", Vec2(476, 625));
  engine::Sprite* servedBox = addFrame(this, "CustomerBack.png", Vec2(477, 600));
  _servedLabel = makeLabel(servedBox, "", "ARLRDBD.ttf", 15, Vec2(21, 11));
  engine::Sprite* timerBox = addFrame(this, "TimerBack.png", Vec2(418, 570));
  _timerLabel = makeLabel(timerBox, "", "ARLRDBD.ttf", 15, Vec2(26, 9));

  engine::Sprite* barBack = addFrame(this, "TopPanel_ProgressBack.png", Vec2(620, 597));
  addFrame(this, "ProgressCoin.png", Vec2(511, 598));
  _coinBar = engine::ProgressTimer::create(frameSprite("TopPanel_Progeessbar.png"));
  _coinBar->setType(engine::ProgressTimer::Type::BAR);
  // With the midpoint at the left edge and change along x only, the bar grows from left to right.
  _coinBar->setMidpoint(Vec2(0, 0));
  _coinBar->setBarChangeRate(Vec2(1, 0));
  _coinBar->setPercentage(0.0f);
  _coinBar->setPosition(Vec2(126, 13));
  barBack->addChild(_coinBar);
  // These x positions are in the bar's own units, whereas update compares percentages with
  // kStarThresholds. Moving a line does not move the point at which its star appears.
  const float lineX[3] = {129, 187, 224};
  for (int i = 0; i < 3; ++i) {
    engine::Sprite* line = addFrame(barBack, "TopPanel_ProgressLine.png", Vec2(lineX[i], 13));
    engine::Sprite* back = addFrame(line, "TopPanel_StarBack.png", Vec2(3, -7));
    _stars[i] = addFrame(back, "TopPanel_Star.png", centreOf(back));
    // Scale zero is also the mark of a star not yet earned, which update looks for.
    _stars[i]->setScale(0.0f);
  }

  _boosterArea = addFrame(this, "ToppanelBoosterBg.png", Vec2(120, 552));
  _boosterArea->setVisible(false);
  _boosterArea->setOpacity(0);

  const Size window = engine::Director::getInstance()->getWinSize();
  _board = imageSprite("OpenCloseBoard.png");
  // Anchored at its top edge, so the board hangs down from the top of the window.
  _board->setAnchorPoint(Vec2(0.5f, 1.0f));
  _board->setPosition(Vec2(window.width / 2.0f, window.height));
  addChild(_board, -1);
  _boardLabel = makeLabel(_board, "Close", "ARLRDBD.ttf", 60, Vec2(121, 53), Size(140, 60));
}

void TopPanel::buildAutoServeButton() {
  _boosterButton = addFrame(_boosterArea, formatText("LevelStart_Booster_%d.png", BOOSTER_AUTO_SERVE), Vec2(153, 66));
  // The count's background sits far outside the window and the label is its child, so the number
  // is kept up to date without being seen.
  _boosterCountBack = addFrame(_boosterButton, "LevelStart_BoosterCountBg.png", kOutOfSight);
  _boosterCountLabel = makeLabel(_boosterCountBack, formatText("%d", GetBoosterValue(BOOSTER_AUTO_SERVE)), "ARLRDBD.ttf",
                                 30, Vec2(13, 19), Size(25, 25));
  _boosterCountLabel->enableBold();
  _boosterArea->setVisible(true);
  _boosterArea->setPositionX(0.0f);
}

// Serves both the start of the level and the end of its time. The text changes after the first of
// three turns, and the whole run lasts 0.5 + 1 + 0.6 + 1 + 0.5 = 3.6 seconds. At the start the
// board already hangs in place, so the first move leaves it still; at the end it drops in from
// above.
void TopPanel::runOpeningBoard(const std::string& firstText, const std::string& secondText) {
  const Size window = engine::Director::getInstance()->getWinSize();
  const Vec2 hanging(window.width / 2.0f, window.height);
  const Vec2 gone(window.width / 2.0f, window.height + _board->getContentSize().width);
  _boardLabel->setString(firstText);
  _board->runAction(engine::Sequence::create(
      engine::DelayTime::create(kBoardSwingWait), engine::MoveTo::create(kBoardDrop, hanging),
      engine::CallFunc::create([] { playSFX("view start open.mp3"); }), boardFlip(),
      engine::CallFunc::create([this, secondText] { _boardLabel->setString(secondText); }), boardFlip(), boardFlip(),
      engine::DelayTime::create(kBoardHold), engine::MoveTo::create(kBoardLeave, gone)));
}

// Gives null when the parent is not a PlayScene, so callers test the result.
PlayScene* TopPanel::playScene() const { return dynamic_cast<PlayScene*>(getParent()); }

// The stars follow the percentage drawn at the moment, not the coin total, so each one appears as
// the moving bar passes its threshold. A star that has left scale zero is not started again.
void TopPanel::update(float) {
  const float percent = _coinBar->getPercentage();
  for (int i = 0; i < 3; ++i) {
    if (percent >= kStarThresholds[i] && _stars[i]->getScaleX() == 0.0f && _stars[i]->getScaleY() == 0.0f)
      PopupItemEffect(_stars[i], 0.0f, true);
  }
}

// --- served customers ---

void TopPanel::setCustomerTarget(int n) {
  _customerTarget = n;
  _servedLabel->setString(formatText("%d/%d", _servedCustomers, _customerTarget));
}

void TopPanel::servedCustomer() {
  ++_servedCustomers;
  _servedLabel->setString(formatText("%d/%d", _servedCustomers, _customerTarget));
  addServedCustomer();
  if (CurrentPhase == PHASE_SCREEN_AREA) addServed250OrderP3();
  // Testing for equality makes the scene check the level once, when the target is reached, and not
  // again for customers served beyond it.
  if (_servedCustomers == _customerTarget) {
    if (PlayScene* scene = playScene()) scene->VerifyLevelCompleteOrNot();
  }
}

// --- coins ---

void TopPanel::CoinCollect(Vec2 from, int coins) {
  DailyChallengeAddTreatCustomer();
  playSFX("coin go effect.mp3");
  // The number of sprites is for show only. 3 coins send up 4 sprites, 50 send up 6, and zero or
  // less still sends up 1.
  const int extra = std::clamp(coins, 0, kMostFlyingCoins);
  engine::Animation* spin = AnimCoin;
  for (int k = 0; k <= extra; ++k) {
    engine::Sprite* coin = frameSprite("Common_MoveCoinAnim1.png");
    coin->setScale(kFlyingCoinScale);
    coin->setPosition(Vec2(from.x, from.y + kFlyingCoinRise));
    // Hidden until its turn: the delay in the steps below runs out first, then Show reveals it.
    coin->setVisible(false);
    addChild(coin, 100);
    if (spin) coin->runAction(engine::RepeatForever::create(engine::Animate::create(spin)));
    // Starts are 0.02 seconds apart, so the sixth coin leaves after 0.1 seconds and lands at 0.4.
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::DelayTime::create(kCoinStagger * static_cast<float>(k)), engine::Show::create(),
        engine::BezierTo::create(kCoinFlight, engine::BezierConfig{kCoinBoxTarget, from, kCoinCurveControl})};
    // Only the first coin carries the sound, which would otherwise play once for each sprite.
    if (k == 0) steps.push_back(engine::CallFunc::create([] { playSFX("coin add in progressbar.mp3"); }));
    steps.push_back(engine::RemoveSelf::create());
    coin->runAction(engine::Sequence::create(steps));
  }
  // The full amount is added at once, however many sprites fly and before they land.
  addPlayareaCoins(coins);
  // The callback runs as an action after this call and reads the total at that time, so it also
  // counts coins added in between.
  runAction(engine::Sequence::create(engine::DelayTime::create(0.0f), engine::CallFunc::create([this] {
                                       playSFX("coin add in progressbar.mp3");
                                       _coinBar->runAction(engine::ProgressTo::create(kCoinBarFollow, coinBarTarget()));
                                       _coinLabel->setString(formatText("%d", getPlayareaCoins()));
                                     })));
}

float TopPanel::coinBarTarget() const {
  // A level without a coin target shows an empty bar rather than dividing by zero.
  if (_barTarget <= 0) return 0.0f;
  // The division is done in double because whole numbers would drop the fraction: 150 of 200 gives
  // 75. A total above the target is held at 100.
  const double percent = static_cast<double>(getPlayareaCoins()) / static_cast<double>(_barTarget) * 100.0;
  return static_cast<float>(std::clamp(percent, 0.0, 100.0));
}

float TopPanel::getProgressPercentage() const { return _coinBar->getPercentage(); }

int TopPanel::getCombo() const { return TotalCombo; }

void TopPanel::AddAppriciationCoin(int coins, Vec2 at, int kind) {
  if (kind < kFirstBonusKind || kind > kLastBonusKind) {
    engine::log("TopPanel: appreciation kind %d has no text; ignored", kind);
    return;
  }
  // Doubled before it is used anywhere, so the tip total, the text shown and the coins collected
  // all agree.
  if (getSelectedBoosterValueFromStart(BOOSTER_EXTRA_TIPS)) coins *= 2;
  _totalTips += coins;
  // The random kind picks text 1 to 4, so "Combo!" appears only when its own kind is asked for.
  const int text = kind == APPRECIATION_RANDOM ? static_cast<int>(engine::Random::instance().next32() % 4u) + 1 : kind;
  const Color4B colour = kind == APPRECIATION_RANDOM ? Color4B(255, 255, 255, 255) : kBonusColours[kind - 1];
  Label* bonus = CreateLabel(this, formatText("%s +%d", MultiLanguage(_bonusTexts[text - 1]).c_str(), coins),
                             "ARLRDBD.ttf", 30, at, Size::ZERO, colour, Z_ACTIVITY_POPUP, -1, TextHAlignment::CENTER,
                             TextVAlignment::CENTER, Label::Overflow::SHRINK);
  bonus->enableOutline(Color4B(0, 0, 0, 255), 2);
  bonus->setScale(kBonusScaleStart);
  bonus->setGlobalZOrder(kBonusGlobalZ);
  // The coins count only when the text has risen and faded, 1 + 0.2 seconds after the call. The
  // amount and position are captured by value for that later callback.
  bonus->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::EaseBounceOut::create(engine::ScaleTo::create(kBonusGrow, 1.0f)),
                            engine::MoveBy::create(kBonusRiseTime, Vec2(0, kBonusRise))),
      engine::FadeOut::create(kBonusFade), engine::CallFunc::create([this, at, coins] { CoinCollect(at, coins); }),
      engine::RemoveSelf::create()));
}

// --- clock ---

void TopPanel::ResumeTimer() {
  if (isHintAvailable) return;
  // Old actions are cleared first, so calling this on a running clock does not leave two ticks a
  // second.
  _clockHand->stopAllActions();
  _clockFill->stopAllActions();
  _timerLabel->stopAllActions();
  const float left = static_cast<float>(_minutesLeft * 60 + _secondsLeft);
  // The fill and the hand go on from where they stand and share the time left. With the hand at 90
  // degrees and 60 seconds to go, it turns the remaining 270 degrees in those 60 seconds.
  _clockFill->runAction(engine::ProgressFromTo::create(left, _clockFill->getPercentage(), 0.0f));
  _clockHand->runAction(engine::RotateBy::create(left, 360.0f - _clockHand->getRotation()));
  // The tick comes before the wait, so the first second is taken off as soon as the action runs,
  // after a resume as well.
  _timerLabel->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::CallFunc::create([this] { tick(); }), engine::DelayTime::create(1.0f))));
  // Stopping the label's actions stopped its pulse too; the last seconds keep pulsing after a resume.
  if (_clockRed && !isTimerOver()) startRedPulse();
}

// The minutes and seconds stay as they are, and ResumeTimer works out the remaining time from
// them.
void TopPanel::PauseTimer() {
  _clockHand->stopAllActions();
  _clockFill->stopAllActions();
  _timerLabel->stopAllActions();
  showTime();
}

// Called once a second by the label's repeating action. The last step from 1 to 0 still shows
// 00:00, and the time-up branch runs on the tick after that.
void TopPanel::tick() {
  if (_minutesLeft > 0) {
    // One second a tick: a minute boundary goes from m:00 to (m-1):59.
    if (_secondsLeft > 0) {
      --_secondsLeft;
    } else {
      --_minutesLeft;
      _secondsLeft = 59;
    }
  } else if (_secondsLeft == kRedSeconds) {
    _clockFill->setSprite(imageSprite("ClockRed.png"));
    _timerLabel->setTextColor(Color4B(255, 0, 0, 255));
    // Remembered so that ResumeTimer can bring back the pulse, which stops together with the
    // label's other actions.
    _clockRed = true;
    startRedPulse();
    _secondsLeft = kRedSeconds - 1;
  } else if (_secondsLeft == 0) {
    // This also stops the repeating action that called tick, so the closing board is started only
    // once.
    _timerLabel->stopAllActions();
    runOpeningBoard(MultiLanguage("Open"), MultiLanguage("Close"));
    return;
  } else {
    --_secondsLeft;
  }
  showTime();
}

void TopPanel::startRedPulse() {
  _timerLabel->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.95f), engine::ScaleTo::create(0.2f, 1.0f))));
}

void TopPanel::showTime() { _timerLabel->setString(formatText("%.2d:%.2d", _minutesLeft, _secondsLeft)); }

// --- feedback ---

void TopPanel::PanelVibrateEffect() {
  // The delay started below does nothing but mark the shake as running. While it lasts, further
  // calls return without a sound or movement.
  if (_panelBackground->getNumberOfRunningActions() > 0) return;
  _panelBackground->runAction(engine::DelayTime::create(kShakeGuard));
  playSFX("wrong put.mp3");
  // Each shake ends at a fixed position instead of moving back by the same amount, so repeated
  // shakes cannot shift the panel.
  runAction(engine::Repeat::create(
      engine::EaseBackInOut::create(engine::Sequence::create(engine::MoveBy::create(0.05f, Vec2(5, 0)),
                                                             engine::MoveTo::create(0.03f, Vec2(0, IPAD_CHANGE)))),
      kShakes));
}

// --- pause ---

void TopPanel::PauseGame(engine::Node* node) {
  if (!node) return;
  // A node that is already paused is not recorded, but its children are still visited, since they
  // may be running.
  if (!node->isPaused()) {
    node->pause();
    nodesPausedByGame().insert(node);
  }
  // A snapshot: pausing never changes the children, but a paused node's callbacks could.
  std::vector<engine::Node*> children = node->getChildren();
  // The references keep every child in the copied list alive until the walk is over, even if one
  // is removed on the way.
  for (engine::Node* child : children) child->retain();
  for (engine::Node* child : children) PauseGame(child);
  for (engine::Node* child : children) child->release();
}

void TopPanel::ResumeGame(engine::Node* node) {
  if (!node) return;
  // erase returns 1 only for a node PauseGame recorded, and removes it in the same step. A second
  // ResumeGame therefore leaves such a node alone, as it does a node added during the pause.
  if (nodesPausedByGame().erase(node) > 0) node->resume();
  std::vector<engine::Node*> children = node->getChildren();
  for (engine::Node* child : children) child->retain();
  for (engine::Node* child : children) ResumeGame(child);
  for (engine::Node* child : children) child->release();
}

void TopPanel::EnabledKeyBack() {
  if (_keyListener) _keyListener->setEnabled(true);
}

// --- touches ---

bool TopPanel::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  const Vec2 world = touch->getLocation();
  _touchPoint = convertToNodeSpace(world);
  // The slots are tested for every touch, whatever follows. The booster and the pause button
  // exclude each other, with the booster tested first.
  tapStockSlot(world);
  if (_boosterButton && isTapped(_boosterButton, world, false)) {
    onAutoServeTapped();
  } else if (isTapped(_pauseButton, world, false)) {
    onPauseTapped();
  }
  return true;
}

void TopPanel::onTouchesMoved(engine::Touch* touch, engine::Event*) { _touchPoint = convertTouchToNodeSpace(touch); }

void TopPanel::onTouchesEnded(engine::Touch* touch, engine::Event*) { _touchPoint = convertTouchToNodeSpace(touch); }

void TopPanel::onAutoServeTapped() {
  engine::log("TOPPANEL===%d", GetBoosterValue(BOOSTER_AUTO_SERVE));
  // The button is a child of this area, so it moves out of the window with it.
  _boosterArea->setPosition(kOutOfSight);
  addPowerUsed();
  engine::log("BOOSTER TAP");
  _boosterButton->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.8f, 0.5f),
                                                     engine::ScaleTo::create(0.1f, 0.45f, 0.6f),
                                                     engine::ScaleTo::create(0.1f, 0.6f, 0.6f)));
  if (PlayScene* scene = playScene()) scene->PowerAction(POWER_AUTO_SERVE);
  SetBoosterValue(BOOSTER_AUTO_SERVE, -1);
  // Read again after the change above, so the label shows the count left over.
  _boosterCountLabel->setString(formatText("%d", GetBoosterValue(BOOSTER_AUTO_SERVE)));
  engine::log("BOOSTER USE:=AUTO SERVE");
}

void TopPanel::onPauseTapped() {
  TapEffect(_pauseButton);
  TapSound();
  // The panel is part of the tree paused here, so the clock's actions stop too and PauseTimer is
  // not needed.
  PauseGame(getParent());
  // Added after the scene was paused, so the menu runs; its Play resumes what the pause stopped.
  if (PausePopup* menu = PausePopup::create()) {
    addChild(menu, Z_PAUSE_POPUP);
    menu->ShowPopup();
  }
}
