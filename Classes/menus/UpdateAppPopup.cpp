/*
 * Asks a yes-or-no question about updating, and removes itself after either answer, opening the
 * store page first on Yes. init builds the nodes in their hidden state, PauseMethod starts the
 * actions that reveal them, and the listeners come last. Taps are held off by switching the touch
 * listener itself off in pressed, not by a test in onTouchesBegan.
 */
#include "menus/UpdateAppPopup.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/platform/Device.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "menus/PlainPopup.h"
#include "services/CreateLabel.h"
#include "services/LinkSettings.h"
#include "services/NodeBuilders.h"
#include "services/Sounds.h"
#include "services/VisualEffects.h"

namespace {
using engine::Color4B;
using engine::Size;
using engine::Vec2;
constexpr const char* kFont = "arialbd.ttf";
constexpr Color4B kWhite(255, 255, 255, 255);
constexpr const char* kTouchTimer = "Touch_Enable";

// The text sits 4 above the middle of the button and is a child of it, so it grows from nothing
// together with the button.
engine::Label* buttonLabel(engine::Sprite* button, const char* text, const Color4B& outline) {
  const Size size = button->getContentSize();
  engine::Label* label = engine::Label::createWithTTF(text, kFont, 35);
  label->setPosition(Vec2(size.width / 2, size.height / 2 + 4));
  label->enableBold();
  label->enableOutline(outline, 3);
  button->addChild(label, 1);
  return label;
}

// Waits, jumps to `from`, then settles through 0.9 and 1.1 to 1.
engine::FiniteTimeAction* popIn(float from) {
  // Takes 0.3 + 3 × 0.27 = 1.11 s in all. The zero-length step sets the starting size in one go,
  // so an item built at scale 0 stays unseen through the wait and then appears at `from`.
  return engine::Sequence::create(
      engine::DelayTime::create(UpdateAppPopup::kEntryWait), engine::ScaleTo::create(0.0f, from),
      engine::ScaleTo::create(UpdateAppPopup::kPopStep, 0.9f), engine::ScaleTo::create(UpdateAppPopup::kPopStep, 1.1f),
      engine::ScaleTo::create(UpdateAppPopup::kPopStep, 1.0f));
}
}  // namespace

UpdateAppPopup* UpdateAppPopup::create() { return engine::create<UpdateAppPopup>(); }

bool UpdateAppPopup::init() {
  if (!Layer::init()) return false;
  setName("UpdateAppPopup");
  plain_popup::build(this, "Tealoft : UpdateAppPopup");
  // This has to precede PauseMethod, which runs actions on the nodes made here.
  Create_PlayArea();
  PauseMethod();
  ScreenListenerOptions options;
  options.swallowTouches = true;
  options.enableDispatcher = true;
  _listeners = installScreenListeners(this, options);
  return true;
}

void UpdateAppPopup::Create_PlayArea() {
  const Size win = engine::Director::getInstance()->getWinSize();
  // Starts 1000 above the top edge, out of sight. Everything else is a child of the panel and
  // arrives with it.
  _panel = addFileSprite(this, "Update_Popup.png", Vec2(win.width / 2, win.height + 1000));
  _title = CreateLabel(_panel, "UPDATE", kFont, 45, Vec2(233, 343), Size::ZERO, kWhite);
  _title->enableBold();
  _title->enableOutline(Color4B(174, 32, 6, 255), 3);
  _yes = addFileSprite(_panel, "Update_BtnYes.png", Vec2(342, 65));
  _yes->setScale(0.0f);
  buttonLabel(_yes, "Yes", Color4B(198, 64, 4, 255));
  _no = addFileSprite(_panel, "Update_BtnNo.png", Vec2(129, 65));
  _no->setScale(0.0f);
  buttonLabel(_no, "No", Color4B(0, 67, 144, 255));
  _message = CreateLabel(_panel, kMessage, kFont, 38, Vec2(253, 193), Size(400, 130), kWhite);
  _message->enableOutline(Color4B(145, 56, 27, 255), 3);
  _message->enableBold();
  _message->setScale(0.0f);
}

void UpdateAppPopup::PauseMethod() {
  const Size win = engine::Director::getInstance()->getWinSize();
  // The wait equals the one in popIn, so the panel is in place just as its items jump to their
  // starting sizes. A window 720 high puts it at 360 + 50 = 410.
  _panel->runAction(
      engine::Sequence::create(engine::DelayTime::create(kEntryWait),
                               engine::MoveTo::create(0.0f, Vec2(win.width / 2, win.height / 2 + kRestLift))));
  _title->runAction(popIn(1.5f));
  _message->runAction(popIn(1.5f));
  _yes->runAction(popIn(2.0f));
  _no->runAction(popIn(2.0f));
}

void UpdateAppPopup::EnabledKeyBack() {
  if (_listeners.keyboard) _listeners.keyboard->setEnabled(true);
}

// The check lets this be called before init has installed the listeners.
void UpdateAppPopup::Touch_Enable() {
  if (_listeners.touch) _listeners.touch->setEnabled(true);
}

bool UpdateAppPopup::isTouchEnabled() const { return _listeners.touch && _listeners.touch->isEnabled(); }

bool UpdateAppPopup::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  _touchPoint = convertTouchToNodeSpace(touch);
  const Vec2 world = touch->getLocation();
  if (plain_popup::hitIn(_panel, _yes, world)) {
    pressed(_yes, true);
  } else if (plain_popup::hitIn(_panel, _no, world)) {
    pressed(_no, false);
  }
  return true;
}

// Needs the touch listener, which it uses unchecked. Touches come back after 0.5 s but the popup
// goes after 0.3 s, so a second tap cannot queue another removal; keep kTouchPause above
// kLeaveDelay.
void UpdateAppPopup::pressed(engine::Sprite* button, bool openStore) {
  TapSound();
  _listeners.touch->setEnabled(false);
  scheduleOnce([this](float) { Touch_Enable(); }, kTouchPause, kTouchTimer);
  TapEffect(button);
  runAction(
      engine::Sequence::create(engine::DelayTime::create(kLeaveDelay), engine::CallFunc::create([this, openStore] {
                                 if (openStore) engine::Device::instance().openURL(link_settings::storePageLink);
                                 // Swallowing is given up just before the popup goes. The removal
                                 // stays last because the callback still uses members up to that
                                 // point.
                                 _listeners.touch->setSwallowTouches(false);
                                 plain_popup::remove(this);
                               })));
}

// Moving and lifting the finger only record the point; the buttons answer on touch down.
void UpdateAppPopup::onTouchesMoved(engine::Touch* touch, engine::Event*) {
  _touchPoint = convertTouchToNodeSpace(touch);
}

void UpdateAppPopup::onTouchesEnded(engine::Touch* touch, engine::Event*) {
  _touchPoint = convertTouchToNodeSpace(touch);
}
