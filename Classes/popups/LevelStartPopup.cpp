/*
 * Prepares the chosen level, shows its goals and a random choice of unlocked boosters, and starts
 * the play scene for energy or for a watched video. Preparation has to come before the layout,
 * because the labels print the globals it fills. Booster choices are kept outside the popup
 * through the selected-booster calls, with a tick on the slot as their visible twin, and are used
 * up when the level starts. Both ways to start meet in applyBoosters and then startScene, and the
 * _starting flag lets just one of them through.
 */
#include "popups/LevelStartPopup.h"

#include "rules/ActivityDesign.h"
#include "rules/Currency.h"
#include "rules/DailyChallenge.h"
#include "rules/Achievements.h"
#include "rules/GameGlobals.h"
#include "rules/Goals.h"
#include "rules/LevelPreparation.h"
#include "services/MultiLanguage.h"
#include "PlaySceneFactory.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/CreateLabel.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/scene/TransitionScene.h"
#include "engine/time/Actions.h"
#include "services/GoogleAnalytics.h"
#include "services/demoClass.h"
#include "services/VisualEffects.h"
#include "popups/BoosterPopup.h"
#include "services/CurrencyFlight.h"
#include "menus/LS_TopPanel.h"
#include "popups/InsufficientPopup.h"
#include "popups/PopupNodes.h"
#include "popups/PopupTags.h"

namespace {
using engine::Color4B;
using engine::Size;
using engine::Vec2;

constexpr const char* kFont = "ARLRDBD.ttf";
constexpr const char* kTitleFont = "alpha_echo.ttf";
constexpr Color4B kTitleColour(0, 62, 60, 255);
constexpr Color4B kHeaderColour(134, 11, 39, 255);
constexpr Color4B kWhite(255, 255, 255, 255);
constexpr Color4B kWatchColour(87, 28, 198, 255);
constexpr float kPanelX = -70.0f;
constexpr float kRestY = 20.0f;
constexpr float kPanelScale = 0.9f;
// Goal ids start here, so id 5003 becomes kind 3 and indexes kGoalExplanations directly.
constexpr int kGoalKindBase = 5000;
// First global level of areas 2 and 3: 48 + 1 and 2 * 48 + 1. Changing the levels per area means
// changing these as well.
constexpr int kFoodCourtFirst = 49;
constexpr int kScreeningHallFirst = 97;
constexpr int kLevelsPerArea = 48;
constexpr float kBubbleWait = 2.5f;
constexpr float kBubbleShrink = 0.2f;
constexpr float kLiftSeconds = 1.5f;
constexpr Vec2 kLift(5.0f, 50.0f);
// The daily power-up challenge counts only level starts with at least two boosters.
constexpr int kPowerUpChallengeMinimum = 2;
constexpr const char* kPowerUpChallengeKey = "DailyChallengeAddUsePowerUp";

// Indexed by goal kind, so the order is fixed by the ids: entry 0 belongs to 5000 and entry 5 to
// 5005.
constexpr std::array<const char*, 6> kGoalExplanations = {
    "Customers You Need To Serve In This Level", "Coins You Need To Earn In This Level",
    "Don't Loose Any Customer",                  "Finish The Level Within Time Limit",
    "Use This Tool For Given Number Of Times",   "Don't Remove Tool From The Storage"};
constexpr std::array<int, 3> kGoalIconFrames = {0, 3, 1};
// Boosters used up when a level starts, in this order (auto serve is used up in play).
constexpr std::array<int, 4> kBoostersUsedAtStart = {BOOSTER_EXTRA_TIPS, BOOSTER_SPEED_UP, BOOSTER_SERVE_DIRECT,
                                                     BOOSTER_MORE_TIME};

// Shuffles in place with a generator seeded anew on each call, so the result differs from one
// popup to the next.
template <class T>
void shuffled(std::vector<T>& items) {
  engine::Mt19937 twister(engine::Random::instance().randomDeviceSeed());
  engine::shuffle(items, twister);
}

engine::Label* label(engine::Node* parent, const std::string& text, float size, const Vec2& position,
                          const Size& box, const Color4B& colour, bool bold, const char* font = kFont) {
  engine::Label* made = CreateLabel(parent, text, font, size, position, box, colour);
  if (made && bold) made->enableBold();
  return made;
}
}  // namespace

LevelStartPopup* LevelStartPopup::create() { return engine::create<LevelStartPopup>(); }

bool LevelStartPopup::init() {
  if (!Layer::init()) return false;
  _protocol.build(this, "LevelStartPopup", PopupLook{Vec2(kPanelX, PopupProtocol::aboveScreen())});
  prepareLevel();
  buildLayout();
  _protocol.installListeners([this](const Vec2& point) { onTouchesBegan(point); });
  return true;
}

// Accepts CurrentLevel as a global or an area number and leaves it as the number within the area,
// with the global one in _displayLevel. In area 2 both 53 and 5 end as CurrentLevel 5 and display
// 53; in area 3, 101 and 5 end as 5 and 101.
void LevelStartPopup::prepareLevel() {
  const int level = CurrentLevel;
  const int phase = CurrentPhase;
  _displayLevel = level;
  if (level >= kFoodCourtFirst && phase == 2) {
    CurrentLevel = level - kLevelsPerArea;
  } else if (level >= kScreeningHallFirst && phase == 3) {
    CurrentLevel = level - 2 * kLevelsPerArea;
  }
  // Tests the number as it came in, not the reduced one. An incoming 53 already has the right
  // display value and must not be given the offset a second time.
  if (level <= kLevelsPerArea) {
    if (phase == 2) _displayLevel = level + kLevelsPerArea;
    if (phase == 3) _displayLevel = level + 2 * kLevelsPerArea;
  }
  // A failed preparation is logged and the popup still opens, showing whatever the level globals
  // hold.
  if (!PrepareCurrentLevel()) engine::log("LevelStartPopup: level %d of area %d could not be prepared", CurrentLevel, phase);
  // Uses the area number, so it has to follow the conversion above, and it must follow the
  // preparation, which may set the time limit.
  LevelTotalSeconds = clampTimeLimit(LevelTotalSeconds, CurrentLevel);
}

// The cast to unsigned folds two tests into one: a negative time such as -1 becomes a huge number
// and so also lands above the ceiling. Those values, and the ceiling itself, are replaced by a
// limit that grows with the level number; anything from 0 up to just below the ceiling passes
// unchanged.
int LevelStartPopup::clampTimeLimit(int seconds, int levelInArea) {
  return static_cast<unsigned>(seconds) >= kTimeLimitCeiling ? levelInArea * kTimeLimitPerLevel : seconds;
}

// Call once per popup, as the goal kinds are appended to their list. Reads the level globals, so
// the level must be prepared first.
void LevelStartPopup::buildLayout() {
  engine::Layer* panel = _protocol.panel();
  engine::Sprite* board = addFrameSprite(panel, "PopupBg.png", Vec2(553, 350));
  addFileSprite(board, "GoalPopup.png", Vec2(677, 232));
  engine::Sprite* plate = addFrameSprite(panel, "StartPopupTitleBg.png", Vec2(577, 503));
  _title = label(plate, formatText("%s - %02d", MultiLanguage("Level").c_str(), _displayLevel), 50, Vec2(147, 63),
                 Size(240, 40), kTitleColour, false, kTitleFont);
  _close = addFrameSprite(panel, "PopupCloseBg.png", Vec2(1075, 450));
  addFrameSprite(_close, "PopupClose.png", Vec2(69, 38));
  addFileSprite(panel, "PopupCharLevelStart.png", Vec2(218, 292));
  _goalHeader = addFileSprite(panel, "GoalLiner.png", Vec2(944, 438));
  label(_goalHeader, "Goal", 40, Vec2(175, 4), Size(59, 26), kHeaderColour, true);
  for (int box = 0; box < 3; ++box) _goalKinds.push_back(getGoalFromStartPopup(box) - kGoalKindBase);
  _goalSentence = label(board, getGoalText(CurrentLevel), 35, Vec2(689, 195), Size(150, 218), kHeaderColour, false);
  shuffled(_goalKinds);

  for (std::size_t i = 0; i < _goalBoxes.size(); ++i) {
    _goalBoxes[i] = addFrameSprite(panel, "LevelStart_GoalBg.png", Vec2(384.0f + 160.0f * static_cast<float>(i), 412));
    _goalIcons[i] = addFrameSprite(_goalBoxes[i], formatText("LevelStart_Goal_%d.png", kGoalIconFrames[i]), Vec2(10, 31));
  }
  // When an activity exists its customer count replaces the prepared one, and this has to happen
  // before the label below prints it.
  if (Activity) LevelTotalCustomer = Activity->getLevelTotalCustomer();
  _goalFigures[0] = label(_goalBoxes[0], formatText("%.2d", LevelTotalCustomer), 25, Vec2(70, 30), Size(75, 45), kWhite, false);
  // Minutes and seconds with two digits each: 95 seconds reads 01:35.
  _goalFigures[1] = label(_goalBoxes[1], formatText("%.2d:%.2d", LevelTotalSeconds / 60, LevelTotalSeconds % 60), 40,
                          Vec2(73, 30), Size(65, 45), kWhite, false);
  _goalFigures[2] = label(_goalBoxes[2], formatText("%d", LevelCoinTarget), 25, Vec2(70, 30), Size(75, 45), kWhite, false);

  _boosterHeader = addFrameSprite(panel, "LevelStart_BoosterTextLine.png", Vec2(554, 337));
  label(_boosterHeader, "Booster", 40, Vec2(174, 5), Size(113, 28), kHeaderColour, true);
  _tray = addFrameSprite(panel, "LevelStart_BoosterBg.png", Vec2(546, 260));
  _tray->setScale(1.2f);
  buildBoosterSlots();

  _play = addFrameSprite(panel, "LevelStart_PlayButton.png", Vec2(458, 135));
  label(_play, "10", 40, Vec2(28, 46), Size(44, 36), kWhite, true);
  _playEnergyIcon = addFrameSprite(_play, "LevelStart_PlayButtonEnergyIcon.png", Vec2(71, 46));
  label(_play, "Play", 40, Vec2(130, 46), Size(76, 40), kWhite, true);
  _orLabel = label(panel, "OR", 40, Vec2(580, 145), Size(0, 0), kWhite, true);
  _watch = addFrameSprite(panel, "LevelStart_WatchVideoButon.png", Vec2(752, 141));
  addFrameSprite(_watch, "LevelStart_WatchVideoButonIcon.png", Vec2(-2, 32));
  if (auto* watchLabel = label(_watch, "Watch Ad to Play Free", 70, Vec2(109, 38), Size(150, 49), kWatchColour, true)) {
    watchLabel->setLineSpacing(-8.0f);
    watchLabel->enableOutline(Color4B(255, 255, 255, 255), 2);
  }
  _bubble = addFrameSprite(panel, "Level_Start_MessageInfo.png", Vec2(10, 10));
  // The anchor near the lower left corner is the point the bubble is placed by and scales around,
  // so it grows out of the tapped item and shrinks back into it.
  _bubble->setAnchorPoint(Vec2(0.1f, 0.0f));
  _bubble->setScale(0.0f);
  _bubbleLabel = label(_bubble, "A", 70, Vec2(109, 53), Size(196, 49), kWhite, true);

  // The upgrade popup is not in the game yet: its button and hand hint are not shown, and an invisible
  // button is never tapped.
  _upgrade = addFileSprite(panel, "UpgradeButton.png", Vec2(314, 140));
  _upgrade->setVisible(false);
}

// Clears the selection of each booster kind first, so a choice from an earlier start is not used
// up by this one. The unlocked kinds are shuffled and the first ones fill the slots: with a single
// kind unlocked, slot 0 offers it and the others show a lock; with more kinds than slots, chance
// decides which are offered.
void LevelStartPopup::buildBoosterSlots() {
  for (int b = 0; b < kBoosterKinds; ++b) {
    setSelectedBoosterValueFromStart(b, false);
    if (getReachLevel() >= getBoosterSelectUnlockLevel(b)) _offered.push_back(b);
  }
  shuffled(_offered);
  for (int j = 0; j < kSlots; ++j) {
    const auto index = static_cast<std::size_t>(j);
    const bool offers = _offered.size() > index;
    const Vec2 position(70.0f + 135.0f * static_cast<float>(j), 46.0f);
    engine::Sprite* slotSprite = addFrameSprite(
        _tray, offers ? formatText("LevelStart_Booster_%d.png", _offered[index]) : "LevelStart_Booster_Lock.png", position, 10);
    _slots[index] = slotSprite;
    engine::Sprite* badge = addFrameSprite(slotSprite, "LevelStart_BoosterCountBg.png", Vec2(10, 10));
    _slotCounts[index] = label(badge, formatText("%d", offers ? GetBoosterValue(_offered[index]) : 0), 30, Vec2(13, 19),
                               Size(25, 25), kWhite, true);
    if (offers) {
      // Two tags carry the state for later calls: this one on the slot tells tapSlot that it is
      // usable, and the booster id on the count label lets refreshBoosterCount find it.
      slotSprite->setTag(TAG_LABEL);
      _slotCounts[index]->setTag(_offered[index]);
    } else {
      badge->setVisible(false);
    }
  }
}

// Finds the label by its booster tag, because the shuffle means a booster's slot cannot be worked
// out from its id. A booster that is not on offer changes nothing.
void LevelStartPopup::refreshBoosterCount(int booster) {
  for (engine::Label* count : _slotCounts) {
    if (count && count->getTag() == booster) count->setString(formatText("%d", GetBoosterValue(booster)));
  }
}

void LevelStartPopup::ShowPopup() {
  engine::log("LevelTotalSeconds = %d", LevelTotalSeconds);
  PopupEntry entry;
  entry.dimmerOpacity = 255;
  entry.panelScale = kPanelScale;
  // Keeps the panel's own x, which is not 0 here, so the panel moves straight down into place.
  entry.rest = Vec2(_protocol.panel()->getPositionX(), kRestY);
  _protocol.show(entry);

  struct Pop {
    engine::Node* node;
    float delay;
  };
  // Fixed entrance times in seconds: after the title and the goal header the items follow 0.05
  // apart, ending at 1.75. A node added here needs its own time, as nothing shifts the later ones.
  const Pop cascade[] = {{_title, 1.0f},         {_goalHeader, 1.1f}, {_goalSentence, 1.15f}, {_goalBoxes[0], 1.2f},
                         {_goalBoxes[1], 1.25f}, {_goalBoxes[2], 1.3f}, {_boosterHeader, 1.35f}, {_slots[0], 1.4f},
                         {_slots[1], 1.45f},     {_slots[2], 1.5f},   {_play, 1.55f},         {_orLabel, 1.6f},
                         {_watch, 1.65f},        {_close, 1.7f},      {_upgrade, 1.75f}};
  for (const Pop& pop : cascade) PopupItemEffect(pop.node, pop.delay, true);
}

void LevelStartPopup::HidePopup() {
  _protocol.hideAndRemove(Vec2(_protocol.panel()->getPositionX(), PopupProtocol::aboveScreen()));
}

void LevelStartPopup::EnabledKeyBack() { _protocol.enableBackKey(); }

// One loop serves goal boxes and slots, which works because there are three of each. The tapSlot
// call in the condition does the slot's work itself. The buttons are tested afterwards whatever
// the loop found.
bool LevelStartPopup::onTouchesBegan(const Vec2&) {
  if (_protocol.isDeaf()) return true;
  const Vec2 world = _protocol.lastTouchWorld();
  for (int i = 0; i < kSlots; ++i) {
    if (isTapped(_goalBoxes[static_cast<std::size_t>(i)], world)) {
      tapGoalBox(i);
    } else if (tapSlot(i)) {
      // A slot took the tap; it may have handed over to the booster popup.
    }
  }
  if (isTapped(_play, world)) {
    tapPlay();
  } else if (isTapped(_watch, world)) {
    tapWatch();
  } else if (isTapped(_close, world)) {
    TapEffect(_close);
    TapButtonSound();
    HidePopup();
  }
  return true;
}

void LevelStartPopup::tapGoalBox(int box) {
  const auto index = static_cast<std::size_t>(box);
  TapButtonSound();
  TapEffect(_goalBoxes[index]);
  const int kind = _goalKinds[index];
  std::string text = _bubbleLabel->getString();
  // A goal id outside 5000 to 5005 has no explanation, so the bubble keeps the text it had.
  if (kind >= 0 && kind < static_cast<int>(kGoalExplanations.size())) {
    text = MultiLanguage(kGoalExplanations[static_cast<std::size_t>(kind)]);
  }
  const engine::Sprite* icon = _goalIcons[index];
  // The icon's position is relative to its box, so the box has to do the conversion to world
  // space.
  showBubble(text, _goalBoxes[index]->convertToWorldSpace(icon->getPosition() + Vec2(0, 15)));
}

// Returns false when the tap missed the slot. A hit has one of four results: a locked slot
// explains itself, a selected one is cleared, an empty stock leads to the booster popup, and
// otherwise the booster is selected. Selecting takes nothing from the stock; that waits for
// applyBoosters.
bool LevelStartPopup::tapSlot(int index) {
  const auto at = static_cast<std::size_t>(index);
  engine::Sprite* slotSprite = _slots[at];
  if (!isTapped(slotSprite, _protocol.lastTouchWorld())) return false;
  if (slotSprite->getTag() != TAG_LABEL) {
    TapButtonSound();
    TapEffect(slotSprite);
    showBubble(formatText("%s : %d", MultiLanguage("this Booster will Unlock at Level").c_str(),
                          getBoosterSelectUnlockLevel(index)),
               _tray->convertToWorldSpace(slotSprite->getPosition()));
    return true;
  }
  TapEffect(slotSprite);
  TapButtonSound();
  const int booster = _offered[at];
  // Flag and highlight are set and cleared together, and both must be present for the tap to count
  // as a deselection.
  if (getSelectedBoosterValueFromStart(booster) && slotSprite->getChildByTag(TAG_BOOSTER_SELECTED)) {
    slotSprite->removeChildByTag(TAG_BOOSTER_SELECTED);
    slotSprite->removeChildByTag(TAG_BOOSTER_TICK);
    setSelectedBoosterValueFromStart(booster, false);
  } else if (GetBoosterValue(booster) < 1) {
    handOverToBoosterPopup();
  } else {
    const Size size = slotSprite->getContentSize();
    addFrameSprite(slotSprite, formatText("LevelStart_Booster_%d_0.png", booster),
                   Vec2(size.width / 2.0f, size.height / 2.0f - 3.0f), -1)
        ->setTag(TAG_BOOSTER_SELECTED);
    // The tick is more than decoration: applyBoosters counts slots by this tag for the daily
    // challenge, so it must come and go with the selection.
    addFrameSprite(slotSprite, "LevelStart_RightSign.png", Vec2(0.0f, size.height / 2.0f + 5.0f), 5)->setTag(TAG_BOOSTER_TICK);
    setSelectedBoosterValueFromStart(booster, true);
  }
  return true;
}

void LevelStartPopup::showBubble(const std::string& text, const Vec2& worldPoint) {
  // Drops the shrink still pending from an earlier bubble, which would otherwise close the new one
  // before its 2.5 seconds are over.
  _bubble->stopAllActions();
  _bubble->setScale(0.0f);
  _bubbleLabel->setString(text);
  _bubble->setPosition(worldPoint);
  TapEffect(_bubble);
  TapSound();
  _bubble->runAction(engine::Sequence::create(engine::DelayTime::create(kBubbleWait),
                                              engine::EaseBackIn::create(engine::ScaleTo::create(kBubbleShrink, 0.0f))));
}

// The booster popup becomes a child of this one, so this popup is hidden and not removed; removing
// it would take the child along. If creation fails, nothing has been hidden yet and the player
// stays here.
void LevelStartPopup::handOverToBoosterPopup() {
  BoosterPopup* booster = BoosterPopup::create();
  if (!booster) return;
  addChild(booster);
  _protocol.hide(Vec2(_protocol.panel()->getPositionX(), PopupProtocol::aboveScreen()),
                 [booster] { booster->ShowPopup(); });
}

void LevelStartPopup::tapPlay() {
  TapEffect(_play);
  TapButtonSound();
  // Having exactly kPlayEnergy is enough. With less, the popup stays open beneath the notice and
  // _starting is untouched, so Play can be tapped again later.
  if (getPower() < kPlayEnergy) {
    InsufficientPopup* insufficient = InsufficientPopup::create();
    if (!insufficient) return;
    addChild(insufficient, Z_MENU_POPUP, TAG_SUB_POPUP);
    insufficient->ShowPopup(kCurrencyEnergy);
    return;
  }
  // A second tap during the wait before the scene change would otherwise charge the energy and use
  // up the boosters again.
  if (_starting) return;
  _starting = true;
  // Ends any running poll for a video reward, since the level is now being paid for with energy.
  unschedule(&LevelStartPopup::WatchVideo);
  // The energy is taken in the landing callback, not here, so the counter drops as the icon
  // reaches the button. The top bar is optional; without it the charge is still made.
  flyCurrency({.host = this,
               .kind = kCurrencyEnergy,
               .from = currencyCounterPoint(kCurrencyEnergy),
               .to = worldPositionOf(_playEnergyIcon),
               .landingIcon = 0,
               .landed = [this] {
                 INCPower(-kPlayEnergy);
                 if (LS_TopPanel* bar = LS_TopPanel::barOf(getParent())) bar->showCount(kCurrencyEnergy);
               }});
  liftOff();
  // Done before the wait, so the customer count and the used boosters are settled when the scene
  // is created.
  applyBoosters();
  _protocol.dimmer()->runAction(engine::Sequence::create(engine::DelayTime::create(kPlayStartWait),
                                                         engine::CallFunc::create([this] { startScene(kPlayBannerDelay); })));
}

// Puts copies of the button's labels and icon exactly over the originals and sends those up while
// they fade. The originals stay, so the button does not go blank. Positions and sizes must match
// the ones in buildLayout.
void LevelStartPopup::liftOff() {
  auto lift = [](engine::Node* node) {
    node->runAction(engine::MoveBy::create(kLiftSeconds, kLift));
    node->runAction(engine::FadeOut::create(kLiftSeconds));
  };
  lift(label(_play, "10", 40, Vec2(28, 46), Size(44, 36), kWhite, true));
  lift(addFrameSprite(_play, "LevelStart_PlayButtonEnergyIcon.png", Vec2(71, 46)));
  lift(label(_play, "Play", 40, Vec2(130, 46), Size(76, 40), kWhite, true));
}

void LevelStartPopup::tapWatch() {
  TapEffect(_watch);
  TapButtonSound();
  demoClass::showVideoAd(kRewardKey);
  // Repeated taps may request the video again, but one poll is enough.
  if (!isScheduled(&LevelStartPopup::WatchVideo)) schedule(&LevelStartPopup::WatchVideo);
}

// Polled until the reward is there. The flag is cleared right after, so the same video cannot
// start another level, and no energy is charged on this path. The video counts for the daily
// challenge even if a start is already under way.
void LevelStartPopup::WatchVideo(float) {
  if (!demoClass::isItemUnlock(kRewardKey)) return;
  DailyChallengeAddWatchAd();
  unschedule(&LevelStartPopup::WatchVideo);
  saveBool(kRewardKey, false);
  if (_starting) return;
  _starting = true;
  // The steps run in sequence from the action queue, which keeps the order needed: boosters first,
  // then the scene.
  _protocol.dimmer()->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.0f), engine::CallFunc::create([this] { applyBoosters(); }),
      engine::DelayTime::create(0.0f), engine::CallFunc::create([this] { startScene(0.0f); })));
}

// Call once per start, since each call uses up the selected boosters again.
void LevelStartPopup::applyBoosters() {
  if (getSelectedBoosterValueFromStart(BOOSTER_MORE_CUSTOMERS)) {
    SetBoosterValue(BOOSTER_MORE_CUSTOMERS, -1);
    const int n = LevelTotalCustomer;
    // Both new entries must fit: the higher index written is n + 1. With 10 customers, entries 0
    // and 1 are copied to 10 and 11 and the total becomes 12.
    if (n >= 0 && n + 1 < kMaxCustomers) {
      CarActivity[static_cast<std::size_t>(n)] = CarActivity[0];
      CarActivity[static_cast<std::size_t>(n + 1)] = CarActivity[1];
      LevelTotalCustomer = n + 2;
    }
    addPowerUsed();
  }
  for (int b : kBoostersUsedAtStart) {
    if (getSelectedBoosterValueFromStart(b)) {
      SetBoosterValue(b, -1);
      addPowerUsed();
    }
  }
  // Goes by the ticks instead of the list above, so a selected auto serve counts for the challenge
  // too.
  for (engine::Sprite* slotSprite : _slots) {
    if (slotSprite->getChildByTag(TAG_BOOSTER_TICK)) DailyChallengeAddUsePowerUp();
  }
  // Must follow the counting. A saved count of 1 falls back to 0, while 2 or more is kept.
  if (savedInt(kPowerUpChallengeKey) < kPowerUpChallengeMinimum) {
    engine::UserDefault::getInstance().setIntegerForKey(kPowerUpChallengeKey, 0);
  }
}

// The phase check protects the music index, which is phase minus 1, so area 2 plays entry 1. The
// music changes after the scene has been created, so a failed creation leaves the current music
// playing.
void LevelStartPopup::startScene(float bannerDelay) {
  runAction(engine::Sequence::create(engine::DelayTime::create(bannerDelay),
                                     engine::CallFunc::create([] { demoClass::Hide_Banner(); })));
  static constexpr std::array<const char*, 3> kMusic = {"playarea music.mp3", "playarea 2.mp3", "playarea 3.mp3"};
  if (CurrentPhase < 1 || CurrentPhase > 3) return;
  engine::Scene* scene = createPlayScene(CurrentPhase);
  if (!scene) return;
  engine::Audio::instance().playBackgroundMusic(kMusic[static_cast<std::size_t>(CurrentPhase - 1)], true);
  engine::Director::getInstance()->replaceScene(engine::TransitionIris::create(kSceneFadeSeconds, scene));
}
