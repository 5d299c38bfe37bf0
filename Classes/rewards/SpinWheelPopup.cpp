/*
 * Runs the prize wheel from tap to payout. A spin fixes its resting angle before the wheel moves,
 * and CheckPrize later turns that same angle back into a segment index, so animation and prize
 * agree. prizeStep then credits the prize and restoreStep puts the segment back. Much of the state
 * lives in the nodes: a segment's name holds its prize kind, its label the amount, the arrow's
 * name tells whether a tap spins or asks for a video, and the spin plate's opacity marks the extra
 * spin.
 */
#include "rewards/SpinWheelPopup.h"

#include <cmath>
#include <cstdlib>

#include "menus/LS_TopPanel.h"
#include "menus/LevelScreen.h"
#include "rules/DailyChallenge.h"
#include "rules/SavedValues.h"
#include "services/CreateLabel.h"
#include "services/MultiLanguage.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/VisualEffects.h"
#include "services/demoClass.h"
#include "engine/core/Create.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "popups/PopupNodes.h"

using engine::Color4B;
using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kFont = "ARLRDBD.ttf";
const Color4B kWhite(255, 255, 255, 255);
constexpr float kPanelScale = 0.85f;
constexpr float kPopupScaleX = 0.93f;
constexpr float kSegmentScale = 0.3f;
constexpr int kPlateLockTag = 81021;
// One step below full opacity, so it looks the same but can be told apart from 255. The spin
// plate's opacity doubles as the flag for the extra spin, so no other code may set it to this
// value.
constexpr std::uint8_t kExtraSpinGranted = 254;
const Vec2 kWheelAt(557, 339);
const Vec2 kPrizeSpot(195.5f, 207);
const Vec2 kOutOfSight(100000, 100000);
// The index is the kind number handed to the currency bar, and kPictures runs parallel to it, so
// both arrays must keep this order.
constexpr const char* kKinds[3] = {"COIN", "DIAMOND", "POWER"};
constexpr const char* kPictures[3] = {"StorePopup_CoinImage_0.png", "StorePopup_DiamondImage_0.png",
                                      "StorePopup_Power_0.png"};

const Vec2 kBulbs[15] = {{334, 436}, {396, 393}, {442, 327}, {458, 240}, {444, 160}, {398, 90}, {333, 46}, {246, 24},
                         {162, 41},  {95, 87},   {45, 155},  {29, 239},  {45, 322},  {88, 393}, {156, 435}};
// Positions in the wheel's own space. Segment 15 is at the top of an unturned wheel and segment 0
// one step clockwise from it, an order prizeIndex depends on.
const Vec2 kSegmentAt[SpinWheelPopup::kSegments] = {
    {255.5f, 346}, {306.5f, 307}, {346.5f, 256}, {357.5f, 191}, {341.5f, 129}, {307.5f, 74}, {254.5f, 39}, {190.5f, 29},
    {129.5f, 42},  {74.5f, 78},   {37.5f, 128},  {25.5f, 192},  {36.5f, 255},  {69.5f, 315}, {129.5f, 343}, {191.5f, 354}};

int kindOfName(const std::string& name) {
  for (int kind = 0; kind < 3; ++kind) {
    if (name == kKinds[kind]) return kind;
  }
  return -1;
}

engine::Sprite* addLight(engine::Node* parent, const char* file, const Vec2& at) { return addFileSprite(parent, file, at); }

engine::Action* forever(engine::FiniteTimeAction* step) { return engine::Repeat::create(step, engine::Node::kRepeatForever); }

}  // namespace

SpinWheelPopup* SpinWheelPopup::create() { return engine::create<SpinWheelPopup>(); }

// At least five full turns, up to five more from a, then k segment steps. For r = 0, a = 2, k = 3
// this is 1800 + 720 + 67.5 = 2587.5. Starting from a multiple of 22.5 the wheel ends on one
// again, so a segment stops exactly at the top.
float SpinWheelPopup::spinTarget(float r, int a, int k) {
  const double target = static_cast<double>(r) + 1800.0 + 360.0 * a + 22.5 * k;
  return static_cast<float>(target);
}

// Turning clockwise brings lower-numbered segments to the top, hence the subtraction from 15. For
// 2587.5 the angle within one turn is 67.5, which is 3 steps, so the prize is segment 12. The
// clamp holds the index inside the arrays for a negative angle as well.
int SpinWheelPopup::prizeIndex(float targetRotation) {
  const double whole = std::floor(static_cast<double>(targetRotation));
  const double fraction = static_cast<double>(targetRotation) - whole;
  const double angle = fraction + std::fmod(whole, 360.0);
  const int index = 15 - static_cast<int>(std::floor(angle / kSegmentDegrees));
  return std::clamp(index, 0, kSegments - 1);
}

bool SpinWheelPopup::init() {
  if (!Layer::init()) return false;
  PopupLook look{Vec2(0, 0)};
  look.screenName = "PuddlewickNew : SpinWheelPopup";
  _protocol.build(this, "SpinWheelPopup", look);
  // The panel starts at nothing and ShowPopup grows it to kPanelScale.
  _protocol.panel()->setScale(0.0f);
  buildWheel();
  buildSegments();
  buildArrow();
  // This listener passes the result of onTouchesBegan on, so returning false there lets the touch
  // continue below the popup.
  _protocol.installDecliningListeners([this](const Vec2& point) { return onTouchesBegan(point); });
  setScaleX(kPopupScaleX);
  return true;
}

void SpinWheelPopup::buildWheel() {
  engine::Layer* panel = _protocol.panel();
  _closeBack = addFrameSprite(panel, "SpinPopupButtonCloseBg.png", Vec2(754, 502), -1);
  _close = addFrameSprite(_closeBack, "SpinPopupButtonClose.png", Vec2(156, 38), 10);
  _wheelBack = addFrameSprite(panel, "SpinWheelBack.png", kWheelAt);
  addLight(panel, "SpinWheelBackWhiteLight.png", Vec2(553, 330))
      ->runAction(forever(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::DelayTime::create(0.1f),
                                                   engine::FadeIn::create(0.5f))));
  addLight(panel, "SpinWheelBackWhiteLight2.png", Vec2(557, 333));
  _wheel = addFrameSprite(panel, "SpinWheel.png", kWheelAt);
  // Each bulb's cycle lasts 0.2 (j + 1) + 0.2 + 0.2 (15 - j) = 3.4 seconds whatever j is, so the
  // bulbs stay in step and the dark one travels round the ring. Changing one delay alone would
  // make them drift apart.
  for (int j = 0; j < 15; ++j) {
    addLight(_wheelBack, "SpinWheelBackWhiteLight6.png", kBulbs[j])
        ->runAction(forever(engine::Sequence::create(
            engine::DelayTime::create(0.2f * static_cast<float>(j + 1)), engine::Hide::create(),
            engine::DelayTime::create(0.2f), engine::Show::create(),
            engine::DelayTime::create(0.2f * static_cast<float>(15 - j)))));
  }
  addLight(panel, "SpinWheelBackWhiteLight3.png", Vec2(558, 338));
  addLight(panel, "SpinWheelBackWhiteLight4.png", Vec2(562, 334))->runAction(forever(engine::RotateBy::create(0.1f, 5.0f)));
  addLight(panel, "SpinWheelBackWhiteLight5.png", Vec2(559, 332))->runAction(forever(engine::RotateBy::create(0.1f, -5.0f)));
}

void SpinWheelPopup::buildSegments() {
  engine::Random& random = engine::Random::instance();
  for (int i = 0; i < kSegments; ++i) {
    const int kind = static_cast<int>(random.next32() % 3);
    // The low four bits give 0 to 15, so the amount is 1 to 16.
    const int amount = static_cast<int>(random.next32() & 15u) + 1;
    engine::Sprite* segment = addFrameSprite(_wheel, kPictures[kind], kSegmentAt[i]);
    segment->setRotation(kSegmentDegrees * static_cast<float>(i));
    segment->setScale(kSegmentScale);
    segment->setTag(i);
    // prizeStep reads the kind back from this name and the amount from the label's text, so both
    // are data as well as display; "07" parses to 7.
    segment->setName(kKinds[kind]);
    engine::Label* label = CreateLabel(segment, formatText("%02d", amount), kFont, 400, Vec2(9, -60), Size(0, 0), kWhite, -1);
    if (label) {
      label->setRotation(-62.0f);
      label->setScale(kSegmentScale);
    }
    _segments[static_cast<std::size_t>(i)] = segment;
    _amounts[static_cast<std::size_t>(i)] = label;
  }
}

void SpinWheelPopup::buildArrow() {
  engine::Layer* panel = _protocol.panel();
  _spinPlate = addFrameSprite(panel, "Spintxt.png", Vec2(556, 415));
  _spinLabel = CreateLabel(_spinPlate, "Spin", kFont, 100, Vec2(80, 88), Size(130, 75), kWhite);
  if (_spinLabel) {
    _spinLabel->enableOutline(Color4B(200, 27, 126, 255), 2);
    _spinLabel->enableShadow(Color4B(149, 36, 149, 200), Size(1.5f, -2), 2);
  }
  _arrow = addFrameSprite(panel, "SpinWheelArrow.png", Vec2(368, 358));
  _arrow->setName(kSpinName);
  addFrameSprite(_arrow, "SpinWheelArrowLight.png", centreOf(_arrow), -1);
  addFrameSprite(_arrow, "SpinWheelArrowShadow.png", centreOf(_arrow), -2);
  _arrowLabel = CreateLabel(_arrow, "Tap to Spin", kFont, 50, Vec2(133, 144.5f), Size(200, 75), kWhite);
  if (_arrowLabel) {
    _arrowLabel->setRotation(20.0f);
    _arrowLabel->enableBold();
  }
  _videoIcon = addFrameSprite(_arrow, "SpinWheelArrowVideoIcon.png", Vec2(62, 168.5f));
  _videoIcon->setRotation(20.0f);
  _videoIcon->setVisible(false);
}

void SpinWheelPopup::ShowPopup() {
  PopupEntry entry;
  entry.dimmerOpacity = 255;
  entry.panelScale = kPanelScale;
  entry.growSeconds = PopupProtocol::kStageSeconds;
  _protocol.show(entry);
  const Size win = engine::Director::getInstance()->getWinSize();
  // The hand exists only from here on, which is why onTouchesBegan checks it for null.
  _hand = addFrameSprite(this, "HandIndicaiton.png", Vec2(win.width / 2.0f + 12.0f, win.height / 2.0f + 20.0f), 50);
  _hand->setAnchorPoint(Vec2(0.22f, 0.95f));
  _hand->setVisible(false);
  _hand->runAction(HandPulse(1.2f));
}

void SpinWheelPopup::HidePopup() {
  // Nothing running is stopped first: a prize on show keeps flying to the bar.
  _protocol.shrinkAndRemove();
}

void SpinWheelPopup::EnabledKeyBack() { _protocol.enableBackKey(); }

bool SpinWheelPopup::onTouchesBegan(const Vec2&) {
  // The dimmer carries the spin's 10-second lock as a running action, so this one test also blocks
  // the close button during a spin.
  if (_protocol.dimmer()->getNumberOfRunningActions() > 0) return false;
  const Vec2 world = _protocol.lastTouchWorld();
  if (isTapped(_close, world)) {
    TapEffect(_close);
    TapButtonSound();
    HidePopup();
    return true;
  }
  if (!_spinPlate->isVisible()) return true;
  // The plate and the arrow both start a spin, but a hidden arrow does not count. For the extra
  // spin the arrow is moved far off the screen, which leaves the plate.
  if (!isTapped(_spinPlate, world) && (!isTapped(_arrow, world) || !_arrow->isVisible())) return true;
  // The lock ends 10 seconds after the tap, while the prize segment is back in place only at about
  // 13.3 seconds. The rays stay up until then and keep a new spin from starting with a segment off
  // the wheel.
  if (_wheel->getNumberOfRunningActions() > 0 || getNumberOfRunningActions() > 0 ||
      _protocol.panel()->getChildByTag(TAG_PRIZE_RAYS)) {
    return true;
  }
  TapEffect(_arrow);
  TapButtonSound();
  if (_hand) {
    _hand->stopAllActions();
    _hand->setOpacity(0);
  }
  if (_arrow->getName() == kSpinName) {
    spin();
  } else if (_arrow->getName() == kMoreName) {
    demoClass::showVideoAd(kVideoKey);
    // Repeated taps on the offer must not schedule the poll a second time.
    if (!isScheduled(&SpinWheelPopup::CheckMoreSpinAvailabel)) schedule(&SpinWheelPopup::CheckMoreSpinAvailabel);
  }
  return true;
}

void SpinWheelPopup::lockMap() {
  auto* map = dynamic_cast<LevelScreen*>(getParent());
  // The test of _lockedBar keeps a second call from retaining and disabling the bar again while
  // the lock is held.
  if (!map || !map->lsTopPanel || _lockedBar) return;
  _lockedBar = map->lsTopPanel;
  // Retained because the bar or the plate could leave the scene before unlockMap uses the pointer;
  // unlockMap makes the matching release.
  _lockedBar->retain();
  _lockedBar->DisableTouch();
  if (map->areaPlate) {
    _lockedPlate = map->areaPlate;
    _lockedPlate->retain();
    // The delay does nothing but keep an action running on the plate. Its tag lets unlockMap stop
    // this action and leave others on the plate alone.
    engine::Action* deaf = engine::DelayTime::create(kLockSeconds);
    deaf->setTag(kPlateLockTag);
    _lockedPlate->runAction(deaf);
  }
}

// Can run both from the timer in spin and from onExit. Clearing each pointer after its release
// makes the second call do nothing.
void SpinWheelPopup::unlockMap() {
  if (_lockedPlate) {
    _lockedPlate->stopActionByTag(kPlateLockTag);
    _lockedPlate->release();
    _lockedPlate = nullptr;
  }
  if (_lockedBar) {
    _lockedBar->EnableTouch();
    _lockedBar->release();
    _lockedBar = nullptr;
  }
}

void SpinWheelPopup::onExit() {
  // A popup that goes while its spin's lock runs (the extra spin's removal falls due with it) gives
  // the map and its bar back as it goes.
  unlockMap();
  Layer::onExit();
}

void SpinWheelPopup::spin() {
  lockMap();
  _protocol.dimmer()->runAction(engine::Sequence::create(engine::DelayTime::create(kLockSeconds),
                                                         engine::CallFunc::create([this] { unlockMap(); })));
  // The arrow disappears just as the wheel starts to move, and while hidden it is relabelled as
  // the video offer that restoreStep later reveals.
  runAction(engine::Sequence::create(engine::DelayTime::create(kArrowGone), engine::CallFunc::create([this] {
                                       _arrow->setVisible(false);
                                       _videoIcon->setVisible(true);
                                       if (_arrowLabel) {
                                         _arrowLabel->setDimensions(Size(150, 50));
                                         _arrowLabel->setString(MultiLanguage("Watch Ad for free Spin"));
                                         _arrowLabel->setPosition(Vec2(165, 129.5f));
                                       }
                                       playSFX("wheel spin.mp3");
                                     })));
  engine::Random& random = engine::Random::instance();
  const int a = static_cast<int>(random.next32() % 6);
  const int k = static_cast<int>(random.next32() % 16);
  _targetRotation = spinTarget(_wheel->getRotation(), a, k);
  // The steps last 1.5 + 1 + 1 + 4 = 7.5 seconds, which equals kPrizeCheck; changing one without
  // the other would announce the prize before or after the wheel stops. Both RotateTo steps take
  // absolute angles, so the half turn backwards does not shift the resting place.
  _wheel->runAction(engine::Sequence::create(
      engine::DelayTime::create(1.5f), engine::EaseInOut::create(engine::RotateBy::create(1.0f, -180.0f), 2.0f),
      engine::EaseExponentialIn::create(engine::RotateTo::create(1.0f, _targetRotation * 0.25f)),
      engine::EaseExponentialOut::create(engine::RotateTo::create(4.0f, _targetRotation))));
  scheduleOnce(&SpinWheelPopup::CheckPrize, kPrizeCheck);
}

void SpinWheelPopup::CheckPrize(float) {
  const double whole = std::floor(static_cast<double>(_targetRotation));
  engine::log("AfterDot%f", static_cast<double>(_targetRotation) - whole);
  const int index = prizeIndex(_targetRotation);
  engine::log("Item %d", index);
  engine::Sprite* segment = _segments[static_cast<std::size_t>(index)];
  // The resting position is read before the segment moves, because the sequence below needs it to
  // bring the segment back.
  const Vec2 home = segment->getPosition();
  const float turn = segment->getRotation();
  segment->setGlobalZOrder(1);
  engine::Label* amount = _amounts[static_cast<std::size_t>(index)];
  // The small amount is replaced by a large copy on the panel, which stays hidden until prizeStep.
  if (amount) amount->setVisible(false);

  _prizeLabel = CreateLabel(_protocol.panel(), amount ? amount->getString() : "", kFont, 100, Vec2(651, 362), Size(0, 0),
                            Color4B(255, 0, 0, 255));
  if (_prizeLabel) {
    _prizeLabel->enableOutline(Color4B(0, 0, 0, 255), 2);
    _prizeLabel->setGlobalZOrder(1);
    _prizeLabel->setVisible(false);
  }
  engine::Sprite* rays = addFrameSprite(_protocol.panel(), "Levescreen_LevelRays.png", _wheel->getPosition());
  // The tag lets onTouchesBegan see that a prize is on show and restoreStep find the rays to
  // remove.
  rays->setTag(TAG_PRIZE_RAYS);
  rays->setScale(2.0f);
  rays->runAction(forever(engine::RotateBy::create(0.01f, 5.0f)));

  segment->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(0.5f, kPrizeSpot), engine::ScaleTo::create(0.5f, 1.0f)),
      engine::CallFunc::create([this, index] { prizeStep(index); }), engine::DelayTime::create(5.0f),
      engine::Spawn::create(engine::MoveTo::create(0.3f, home), engine::ScaleTo::create(0.3f, kSegmentScale),
                            engine::RotateTo::create(0.3f, turn)),
      engine::CallFunc::create([this, index] { restoreStep(index); })));
}

void SpinWheelPopup::prizeStep(int index) {
  engine::Sprite* segment = _segments[static_cast<std::size_t>(index)];
  if (_prizeLabel) _prizeLabel->setVisible(true);
  const int kind = kindOfName(segment->getName());
  engine::log("%s", segment->getName().c_str());
  engine::Label* label = _amounts[static_cast<std::size_t>(index)];
  const int amount = label ? std::atoi(label->getString().c_str()) : 0;
  // Off the level map, or with an unknown kind, the prize is shown but nothing is credited.
  if (auto* map = dynamic_cast<LevelScreen*>(getParent()); map && map->lsTopPanel && kind >= 0) {
    map->lsTopPanel->ItemGotoPanelEffect(kind, amount, _wheel->convertToWorldSpace(segment->getPosition()));
  }
  if (_spinPlate->getOpacity() == kExtraSpinGranted) {
    // This runs 8 seconds after the tap, so the popup goes at about 10, when the lock also ends.
    // The callback belongs to the popup's own action: retain keeps the object alive through its
    // removal, and autorelease puts off the final release until the callback has returned.
    runAction(engine::Sequence::create(engine::DelayTime::create(kLastPrizeLinger), engine::CallFunc::create([this] {
                                         retain();
                                         removeFromParent();
                                         autorelease();
                                       })));
  } else {
    _arrow->setName(kMoreName);
  }
}

// After the free spin this brings the arrow back as the video offer. On the extra spin the popup
// is already removed about three seconds earlier.
void SpinWheelPopup::restoreStep(int index) {
  _arrow->setVisible(true);
  TapEffect(_arrow);
  if (_prizeLabel) {
    _prizeLabel->removeFromParent();
    _prizeLabel = nullptr;
  }
  _segments[static_cast<std::size_t>(index)]->setGlobalZOrder(0);
  if (engine::Label* label = _amounts[static_cast<std::size_t>(index)]) label->setVisible(true);
  _protocol.panel()->removeChildByTag(TAG_PRIZE_RAYS);
}

void SpinWheelPopup::CheckMoreSpinAvailabel(float) {
  // Polled each frame until the video's reward is in; the rest then runs once, because the poll is
  // unscheduled below.
  if (!demoClass::isItemUnlock(kVideoKey)) return;
  DailyChallengeAddWatchAd();
  _arrow->setVisible(true);
  if (_arrowLabel) {
    _arrowLabel->setString(MultiLanguage("Tap to Spin"));
    _arrowLabel->setPosition(Vec2(133, 144.5f));
    _arrowLabel->setDimensions(Size(200, 75));
  }
  _videoIcon->setVisible(false);
  // The grant is cleared as it is used, so that one video does not count for another spin later.
  saveBool(kVideoKey, false);
  unschedule(&SpinWheelPopup::CheckMoreSpinAvailabel);
  _arrow->setName(kSpinName);
  // prizeStep looks for this value to close the popup after the coming prize instead of offering
  // another video.
  _spinPlate->setOpacity(kExtraSpinGranted);
  _arrow->setPosition(kOutOfSight);
}
