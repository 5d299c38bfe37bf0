/*
 * Supplies what the mini-games share: backdrop, panel, a countdown bar with three stars, a
 * pointing hand, the listeners and the report to the scene. initFrame builds the common nodes and
 * starts the clock; finishFrame or finishFrameWithHandAt then adds the hand, the entrance and the
 * input, and openOver puts the game on the scene. While it runs, update takes stars away as the
 * bar empties. The end comes through DoneActivity, from the clock or from finishAfter, and just
 * the first report counts.
 */
#include "minigames/MiniGameFrame.h"

#include "characters/Character.h"
#include "services/CreateLabel.h"
#include "services/GoogleAnalytics.h"
#include "PlayScene.h"
#include "services/Sounds.h"
#include "display/TopPanel.h"
#include "services/VisualEffects.h"
#include "minigames/MiniGameCodes.h"
#include "services/demoClass.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/time/ActionProgress.h"
#include "engine/time/Actions.h"
#include "services/ScreenListeners.h"
#include "services/NodeBuilders.h"

namespace {

constexpr const char* kAnalyticsPrefix = "Reelhaven : ";
constexpr const char* kBackdropFile = "Complete_PopupBg.png";
constexpr const char* kPanelFrame = "Common_Popup.png";
constexpr const char* kCloseFrame = "Common_Close.png";
constexpr const char* kBarBackFrame = "Phase1_PopupProgress_2.png";
constexpr const char* kBarFrameFrame = "Phase1_PopupProgress_1.png";
constexpr const char* kBarFillFrame = "Phase1_PopupProgress_3.png";
constexpr const char* kStarSlotFrame = "Phase1_PopupProgress_4.png";
constexpr const char* kStarBaseFrame = "Phase1_PopupProgress_5.png";
constexpr const char* kStarFrame = "Phase1_PopupProgress_6.png";
constexpr const char* kHandFrame = "HandIndicaiton.png";
constexpr const char* kStarLostParticle = "SuccessStarParticle.plist";
constexpr const char* kCompletionParticle = "PopupActivityComplete.plist";
constexpr const char* kCompletionSound = "common_sparkle.mp3";

const engine::Vec2 kPanelAt{388.0f, 346.0f};
// Off the screen on purpose: the close image is never seen and never closes anything.
const engine::Vec2 kCloseAt{6460.0f, 577.0f};
const engine::Vec2 kBarAt{403.0f, 553.0f};
// This and the star slots below are in the coordinates of the bar's frame, not of the screen.
const engine::Vec2 kBarFillAt{183.0f, 71.0f};
const std::array<engine::Vec2, 3> kStarSlotsAt{engine::Vec2{183.0f, 69.0f}, engine::Vec2{244.0f, 69.0f},
                                               engine::Vec2{305.0f, 69.0f}};
const engine::Vec2 kStarBaseInSlot{3.0f, -7.0f};
constexpr int kBarZ = 10;
constexpr int kStarParticleZ = 10;
// Puts the hand's reference point at 22% of its width and 95% of its height, near the top left, so
// that this spot of the picture lies on the target and the pulse shrinks towards it.
const engine::Vec2 kHandAnchor{0.22f, 0.95f};
constexpr float kHandPulseScale = 0.8f;
constexpr float kHandPulseSeconds = 0.3f;
constexpr float kHandPulseHold = 0.1f;
constexpr float kHandPulseRest = 0.3f;

engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return {size.width / 2.0f, size.height / 2.0f};
}

}  // namespace

// Gives back the reference setCharacter took.
MiniGameFrame::~MiniGameFrame() {
  if (customer) customer->release();
}

// Must run before finishFrameWithHandAt and openOver, which read the style stored here, and before
// DoneActivity, which sends the code.
bool MiniGameFrame::initFrame(const std::string& className, int code, const MiniGameStyle& frameStyle) {
  if (!Layer::init()) return false;
  style = frameStyle;
  resultCode = code;
  GoogleAnalytics::sendScreen(kAnalyticsPrefix + className);
  demoClass::TamoPromotion_ShowHomeScreenPopup(false);
  demoClass::TamoPromotion_HideMoreButton();

  const engine::Size window = engine::Director::getInstance()->getWinSize();
  backdrop = engine::Sprite::create(kBackdropFile);
  // An empty sprite stands in for a picture that cannot be loaded, because the backdrop is used
  // unchecked here and in the entrance.
  if (!backdrop) backdrop = engine::Sprite::create();
  backdrop->setPosition(window.width / 2.0f, window.height / 2.0f);
  addChild(backdrop);
  createCommon();
  return true;
}

void MiniGameFrame::createCommon() {
  frameLayer = engine::Layer::create();
  addChild(frameLayer);
  panel = addFrameSprite(frameLayer, kPanelFrame, kPanelAt);
  closeImage = addFrameSprite(frameLayer, kCloseFrame, kCloseAt);
  barBack = addFrameSprite(frameLayer, kBarBackFrame, kBarAt, kBarZ);
  barFrame = addFrameSprite(frameLayer, kBarFrameFrame, kBarAt, kBarZ);

  engine::Sprite* fill = engine::Sprite::createWithSpriteFrameName(kBarFillFrame);
  if (!fill) fill = engine::Sprite::create();
  bar = engine::ProgressTimer::create(fill);
  bar->setType(engine::ProgressTimer::Type::BAR);
  // Midpoint 0 with a change rate of 1 across and 0 upwards makes the bar shrink towards its left
  // end: at 50 percent the left half is left.
  bar->setMidpoint(engine::Vec2(0.0f, 0.0f));
  bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
  bar->setPosition(kBarFillAt);
  bar->setPercentage(100.0f);
  barFrame->addChild(bar);
  // The bar stays full for kClockDelay, then empties over kClockSeconds. Running out reports with
  // the same result code as a finished game; the stars tell the difference.
  bar->runAction(engine::Sequence::create(engine::DelayTime::create(kClockDelay),
                                          engine::ProgressFromTo::create(kClockSeconds, bar->getPercentage(), 0.0f),
                                          engine::CallFunc::create([this] { DoneActivity(); })));

  std::array<engine::Sprite*, 3> slots{};
  for (std::size_t k = 0; k < slots.size(); ++k) {
    slots[k] = addFrameSprite(barFrame, kStarSlotFrame, engine::Vec2());
    starBases[k] = addFrameSprite(slots[k], kStarBaseFrame, kStarBaseInSlot);
    stars[k] = addFrameSprite(starBases[k], kStarFrame, centreOf(starBases[k]));
    // A scale of exactly 1 is the mark of a star still held, read by starsHeld and update. Scaling
    // a star for show would make it count as lost.
    stars[k]->setScale(1.0f);
  }
  for (std::size_t k = 0; k < slots.size(); ++k) slots[k]->setPosition(kStarSlotsAt[k]);
}

// The hand goes under the answer's own parent, so the answer's position can be used without
// conversion. With no answer it goes to the frame layer at 0, 0.
void MiniGameFrame::finishFrame(engine::Node* answer) {
  engine::Node* handParent = answer && answer->getParent() ? answer->getParent() : frameLayer;
  finishFrameWithHandAt(handParent, answer ? answer->getPosition() : engine::Vec2());
}

void MiniGameFrame::finishFrameWithHandAt(engine::Node* handParent, const engine::Vec2& at) {
  if (style.entrance) {
    frameLayer->setScale(0.0f);
    frameLayer->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(kEntranceSeconds, 1.0f)));
    backdrop->setOpacity(0);
    backdrop->runAction(engine::FadeIn::create(kEntranceSeconds));
  }

  hand = engine::Sprite::createWithSpriteFrameName(kHandFrame);
  if (!hand) hand = engine::Sprite::create();
  hand->setPosition(at);
  hand->setAnchorPoint(kHandAnchor);
  hand->setVisible(false);
  handParent->addChild(hand, kHandZ);
  // One pulse lasts 0.3 + 0.1 + 0.3 + 0.3 = 1 s.
  auto* pulse = engine::Sequence::create(engine::ScaleTo::create(kHandPulseSeconds, kHandPulseScale),
                                         engine::DelayTime::create(kHandPulseHold),
                                         engine::ScaleTo::create(kHandPulseSeconds, 1.0f),
                                         engine::DelayTime::create(kHandPulseRest));
  // The hand stays hidden until kHandDelay has passed. The endless repeat has to be the last step,
  // as nothing after it would run.
  hand->runAction(engine::Sequence::create(engine::DelayTime::create(kHandDelay), engine::Show::create(),
                                           engine::Repeat::create(pulse, engine::Node::kRepeatForever)));

  const ScreenListeners listeners =
      installScreenListeners(this, {.swallowTouches = style.swallowTouches, .enableDispatcher = true,
                                    .keyBackDelay = kKeyBackDelay, .keyBackTimer = "MiniGameFrame::EnabledKeyBack"});
  keyListener = listeners.keyboard;
  touchListener = listeners.touch;

  // Starts the per-frame calls of update; without them the clock would still run, but no star
  // would be lost.
  scheduleUpdate();
}

// The customer's heart is paused here only when the style does not pause the scene. The scene
// should be a PlayScene, because DoneActivity reports to no other kind of parent.
void MiniGameFrame::openOver(engine::Node* scene, Character* customerToServe) {
  if (!style.pausesScene && customerToServe) customerToServe->PauseHeart();
  scene->addChild(this, style.z, style.tag);
  setCharacter(customerToServe);
}

void MiniGameFrame::pauseScene(engine::Node* scene) { TopPanel::PauseGame(scene); }

// Holding a reference keeps the pointer valid even if the customer leaves the scene during the
// game.
void MiniGameFrame::setCharacter(Character* newCustomer) { engine::assignRetained(customer, newCustomer); }

// The clock and finishAfter can both get here, and the flag lets one report through. It is set
// only after a PlayScene parent is found, so a call made without one does not use up the report.
void MiniGameFrame::DoneActivity() {
  if (reported) return;
  PlayScene* scene = dynamic_cast<PlayScene*>(getParent());
  if (!scene) return;
  reported = true;
  // Kept alive through the scene's call and our own removal.
  retain();
  // The customer is passed on only if it is still a child of the same scene; one that has left is
  // reported as null.
  Character* stillThere = customer && customer->getParent() == getParent() ? customer : nullptr;
  scene->DoneActivityPopup(stillThere, resultCode);
  removeFromParentAndCleanup(true);
  release();
}

int MiniGameFrame::starsHeld() const {
  int held = 0;
  for (const engine::Sprite* star : stars)
    if (star && star->getScale() == 1.0f) ++held;
  return held;
}

// Also true during the initial kClockDelay, as that wait belongs to the same sequence.
bool MiniGameFrame::isClockRunning() const { return bar && bar->getNumberOfRunningActions() > 0; }

void MiniGameFrame::update(float) {
  if (!bar) return;
  const float percent = bar->getPercentage();
  // Left star first in the test, so that at most one star is lost a frame, the right one first.
  for (std::size_t k = 0; k < stars.size(); ++k) {
    // The scale test skips stars already lost. If the bar drops past two limits within one frame,
    // the second star goes in the next frame.
    if (percent <= kStarLossPercent[k] && stars[k]->getScale() == 1.0f) {
      loseStar(k);
      return;
    }
  }
}

// Scale 0 both hides the star and marks it lost. The particle hangs on the base, which keeps its
// size.
void MiniGameFrame::loseStar(std::size_t k) {
  stars[k]->setScale(0.0f);
  AddParticle(starBases[k], kStarLostParticle, centreOf(starBases[k]), false, true, kStarParticleZ);
}

// Stores the point in this layer's coordinates as a side effect and returns it in world
// coordinates, ready for hit tests.
engine::Vec2 MiniGameFrame::convertTouch(engine::Touch* touch) {
  touchPoint = convertToNodeSpace(touch->getLocation());
  return convertToWorldSpace(touchPoint);
}

// This also drops a Show still waiting, so a hand stopped during its delay never appears.
void MiniGameFrame::stopHand() {
  if (!hand) return;
  hand->stopAllActions();
  hand->setVisible(false);
}

// This cancels the report at the end of the clock too, so the game must then end by another way,
// such as finishAfter. The bar keeps its value, and update goes on reading it.
void MiniGameFrame::stopClock() {
  if (bar) bar->stopAllActions();
}

void MiniGameFrame::playCompletion(bool particleFirst) {
  const engine::Vec2 at{kCompletionX, kCompletionY};
  if (particleFirst) AddParticle(this, kCompletionParticle, at, false, true, 0);
  playSFX(kCompletionSound);
  if (!particleFirst) AddParticle(this, kCompletionParticle, at, false, true, 0);
}

// Does not stop the clock. If time runs out during these waits, that report wins and the removal
// of this layer ends the sequence.
void MiniGameFrame::finishAfter(float toCompletion, bool particleFirst) {
  runAction(engine::Sequence::create(engine::DelayTime::create(toCompletion),
                                     engine::CallFunc::create([this, particleFirst] { playCompletion(particleFirst); }),
                                     engine::DelayTime::create(kCompletionToReport),
                                     engine::CallFunc::create([this] { DoneActivity(); })));
}

// The four switches check their listener, so they do nothing before finishFrameWithHandAt has
// installed it.
void MiniGameFrame::EnabledKeyBack() {
  if (keyListener) keyListener->setEnabled(true);
}
void MiniGameFrame::DisableKeyBack() {
  if (keyListener) keyListener->setEnabled(false);
}
void MiniGameFrame::EnableTouch() {
  if (touchListener) touchListener->setEnabled(true);
}
void MiniGameFrame::DisableTouch() {
  if (touchListener) touchListener->setEnabled(false);
}

void MiniGameFrame::onKeyReleased(engine::KeyCode, engine::Event*) {}
void MiniGameFrame::onTouchesMoved(engine::Touch* touch, engine::Event*) { convertTouch(touch); }
void MiniGameFrame::onTouchesEnded(engine::Touch* touch, engine::Event*) { convertTouch(touch); }

// The text gets no fixed box (Size::ZERO), so the font size alone decides how much room it takes.
engine::Label* addMiniGameText(engine::Node* parent, const std::string& text, float size, const engine::Vec2& at,
                               const engine::Color4B& colour, float rotation) {
  engine::Label* label = CreateLabel(parent, text, kMiniGameFont, size, at, engine::Size::ZERO, colour);
  if (label) label->setRotation(rotation);
  return label;
}
