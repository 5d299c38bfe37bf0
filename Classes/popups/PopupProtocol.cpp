/*
 * Gives a popup its dimmer, panel, input listeners and entry and exit animations. build() or
 * buildNamed() comes first, since the later steps use the nodes it makes and the popup it stores;
 * installListeners() follows, then show(), and finally hide() or hideAndRemove(). The actions
 * running on the dimmer or panel also serve as the busy state that isDeaf() reports. Listeners,
 * timer and actions capture this object by pointer, so it must stay at one address for as long as
 * they can fire, as a member of the popup does.
 */
#include "popups/PopupProtocol.h"

#include <utility>

#include "services/Sounds.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "services/GoogleAnalytics.h"
#include "services/demoClass.h"

namespace {
constexpr const char* kScreenPrefix = "Reelhaven : ";
constexpr const char* kBackKeyTimer = "EnabledKeyBack";

engine::Vec2 windowCentre() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  return {win.width / 2.0f, win.height / 2.0f};
}
}  // namespace

std::string PopupProtocol::screenName(const std::string& className) { return kScreenPrefix + className; }

float PopupProtocol::aboveScreen() { return engine::Director::getInstance()->getWinSize().height + kParkLift; }

void PopupProtocol::build(engine::Layer* popup, const std::string& className, const PopupLook& look) {
  buildNamed(popup, screenName(className), look);
}

void PopupProtocol::buildNamed(engine::Layer* popup, const std::string& screenName, const PopupLook& look) {
  _popup = popup;
  _look = look;
  GoogleAnalytics::sendScreen(screenName);
  demoClass::TamoPromotion_ShowHomeScreenPopup(false);
  demoClass::TamoPromotion_HideMoreButton();

  _dimmer = engine::Sprite::create(kDimmerFile);
  // Without the image an empty sprite stands in, because show(), hide() and isDeaf() use the
  // dimmer without a null check.
  if (!_dimmer) _dimmer = engine::Sprite::create();
  _dimmer->setPosition(windowCentre());
  _dimmer->setOpacity(look.dimmerStartOpacity);
  popup->addChild(_dimmer, 0);

  _panel = engine::Layer::create();
  _panel->setPosition(look.parked);
  popup->addChild(_panel);
}

// Reached from the timer set in installListeners() or directly through a popup; before the
// listener exists it does nothing.
void PopupProtocol::enableBackKey() {
  if (_keyboard) _keyboard->setEnabled(true);
}

void PopupProtocol::installListeners(std::function<void(const engine::Vec2&)> onBegan,
                                     std::function<void(const engine::Vec2&)> onEnded) {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();

  // The back key never acts on a popup; the listener is there so the key reaches no one below.
  _keyboard = engine::EventListenerKeyboard::create();
  _keyboard->onKeyReleased = [](engine::KeyCode, engine::Event*) {};
  dispatcher->addEventListenerWithSceneGraphPriority(_keyboard, _popup);
  _keyboard->setEnabled(false);
  _popup->scheduleOnce([this](float) { enableBackKey(); }, kBackKeyDelay, kBackKeyTimer);

  _touch = engine::EventListenerTouchOneByOne::create();
  // Touches pass on to listeners below until show() turns swallowing on, so a popup that is built
  // but not yet shown does not block them.
  _touch->setSwallowTouches(false);
  _touch->onTouchBegan = [this, began = std::move(onBegan)](engine::Touch* touch, engine::Event*) {
    // Recorded before the callback, which may read lastTouchWorld() instead of its argument.
    recordTouch(touch);
    if (began) began(_lastTouch);
    // Claiming the touch is what makes its moved and ended events arrive here.
    return true;
  };
  _touch->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { recordTouch(touch); };
  _touch->onTouchEnded = [this, ended = std::move(onEnded)](engine::Touch* touch, engine::Event*) {
    recordTouch(touch);
    if (ended) ended(_lastTouch);
  };
  dispatcher->addEventListenerWithSceneGraphPriority(_touch, _popup);
  dispatcher->setEnabled(true);
}

// The point is kept in the popup's own space; lastTouchWorld() converts it back using the popup's
// position at the time of that call.
void PopupProtocol::recordTouch(const engine::Touch* touch) { _lastTouch = _popup->convertTouchToNodeSpace(touch); }

engine::Vec2 PopupProtocol::lastTouchWorld() const { return _popup->convertToWorldSpace(_lastTouch); }

void PopupProtocol::show(const PopupEntry& entry) {
  setSwallowTouches(true);
  _dimmer->runAction(engine::Sequence::create(engine::DelayTime::create(kStageWait),
                                              engine::CallFunc::create([] { PopupEntrySound(); }),
                                              engine::FadeTo::create(entry.dimmerFade, entry.dimmerOpacity)));
  // The zero-length scale restores the panel after an earlier hide(), which leaves it at scale 0,
  // so the same popup can be shown again. An `afterArrival` action runs last, once the panel is at
  // rest.
  std::vector<engine::FiniteTimeAction*> panelSteps = {engine::DelayTime::create(kStageWait),
                                                       engine::ScaleTo::create(0.0f, entry.panelScale),
                                                       engine::MoveTo::create(entry.panelMove, entry.rest)};
  if (entry.afterArrival) panelSteps.push_back(entry.afterArrival);
  _panel->runAction(engine::Sequence::create(panelSteps));
}

// Stopping the running actions first lets a hide interrupt an unfinished entry, and a repeated
// call drops the earlier `closing` before it runs. Swallowing ends only after the panel has left,
// just before `closing`, so touches stay blocked from what lies below during the exit.
void PopupProtocol::hide(const engine::Vec2& exitPoint, std::function<void()> closing, bool exitSound) {
  _dimmer->stopAllActions();
  _panel->stopAllActions();
  _dimmer->runAction(engine::Sequence::create(engine::DelayTime::create(kStageWait), engine::CallFunc::create([exitSound] {
                                                if (exitSound) PopupExitSound();
                                              }),
                                              engine::FadeOut::create(kStageSeconds)));
  _panel->runAction(engine::Sequence::create(
      engine::DelayTime::create(kStageWait), engine::MoveTo::create(kStageSeconds, exitPoint),
      engine::ScaleTo::create(0.0f, 0.0f), engine::CallFunc::create([this, done = std::move(closing)] {
        setSwallowTouches(false);
        if (done) done();
      })));
}

// `extra` runs while the popup is still attached, so it can reach the parent.
void PopupProtocol::hideAndRemove(const engine::Vec2& exitPoint, std::function<void()> extra) {
  hide(exitPoint, [this, more = std::move(extra)] {
    if (more) more();
    // The popup is destroyed by its removal; keep it until the frame ends, since its panel's action is
    // still running this very callback.
    engine::Layer* popup = _popup;
    popup->retain();
    popup->removeFromParent();
    popup->autorelease();
  });
}

// The look picks which node counts. A panel that moves longer than the dimmer fades keeps the
// popup deaf until it arrives only if `deafWhilePanelMoves` is set; otherwise taps count as soon
// as the dimmer is done.
bool PopupProtocol::isDeaf() const {
  const engine::Node* watched = _look.deafWhilePanelMoves ? static_cast<engine::Node*>(_panel) : _dimmer;
  return watched->getNumberOfRunningActions() > 0;
}

void PopupProtocol::setSwallowTouches(bool swallow) {
  if (_touch) _touch->setSwallowTouches(swallow);
}

bool PopupProtocol::isSwallowingTouches() const { return _touch && _touch->isSwallowTouches(); }

bool PopupProtocol::isBackKeyEnabled() const { return _keyboard && _keyboard->isEnabled(); }
