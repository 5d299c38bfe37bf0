/*
 * Shows an invitation with a chat link and two buttons, both of which end in the popup's removal.
 * init builds the nodes, starts the scale-in and installs the listeners. The dimmer doubles as a
 * timer: while it has a running action onTouchesBegan ignores taps, which covers both the entrance
 * and the time after a button. pressed starts that guard and queues the leaving step on the layer
 * itself.
 */
#include "menus/SupportPopup.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "menus/PlainPopup.h"
#include "popups/PopupNodes.h"
#include "services/CreateLabel.h"
#include "services/LinkSettings.h"
#include "services/NodeBuilders.h"
#include "services/Sounds.h"
#include "services/VisualEffects.h"

namespace {
using engine::Color4B;
using engine::Size;
using engine::Vec2;
constexpr const char* kFont = "ARLRDBD.ttf";
constexpr Color4B kLinkColour(68, 138, 63, 255);
constexpr Color4B kMessageColour(156, 21, 0, 255);
constexpr Color4B kJoinOutline(0, 106, 232, 255);
}  // namespace

SupportPopup* SupportPopup::create() { return engine::create<SupportPopup>(); }

bool SupportPopup::init() {
  if (!Layer::init()) return false;
  setName("SupportPopup");
  _dimmer = plain_popup::build(this, "Tealoft : SupportPopup");
  Create_PlayArea();
  // Only the children of _content scale in: the title plate, the link and the message. The panel
  // and both buttons hang on the layer itself and stand at full size from the start.
  _content->setScale(0.0f);
  _content->runAction(engine::ScaleTo::create(kContentScaleIn, 1.0f));
  // A wait with nothing to see, there to be found by onTouchesBegan. It outlasts the 0.2 s
  // scale-in by 0.1 s.
  _dimmer->runAction(engine::DelayTime::create(kEntryWait));
  ScreenListenerOptions options;
  options.swallowTouches = true;
  options.enableDispatcher = true;
  _listeners = installScreenListeners(this, options);
  return true;
}

void SupportPopup::Create_PlayArea() {
  const Size win = engine::Director::getInstance()->getWinSize();
  _content = engine::Layer::create();
  addChild(_content, 1);
  _panel = addFileSprite(this, "SupportPopupBack.png", Vec2(win.width / 2, win.height / 2));
  // Title, close and JOIN are placed from the panel's edges, so they follow its artwork. A panel
  // spanning 110 to 610 in height puts the title and close at 610 and JOIN at 165.
  const engine::Rect box = _panel->getBoundingBox();
  const float top = box.getMaxY();
  engine::Sprite* plate = addFileSprite(_content, "SupportPopup_TitleBack.png", Vec2(win.width / 2, top));
  _title = CreateLabel(plate, "SUPPORT", kFont, 60, centreOf(plate), Size(270, 55), Color4B(255, 255, 255, 255));
  _title->enableShadow(Color4B(0, 0, 0, 255), Size(2, -2));
  _join = addFileSprite(this, "SupportPopupJoin.png", Vec2(win.width / 2, box.getMinY() + 55));
  const Size joinSize = _join->getContentSize();
  _joinLabel = plain_popup::untranslatedLabel(
      _join, "JOIN", kFont, 40, Vec2(joinSize.width / 2, joinSize.height / 2 + 3), Size(joinSize.width - 10, 50));
  _joinLabel->enableOutline(kJoinOutline, 3);
  _close = addFileSprite(this, "SupportPopupClose.png", Vec2(box.getMaxX() - 10, top));
  const Vec2 centre = _panel->getPosition();
  _link = plain_popup::untranslatedLabel(_content, link_settings::chatGroupInviteLink, kFont, 40,
                                         Vec2(centre.x, centre.y - 75), Size(420, 30));
  _link->setTextColor(kLinkColour);
  _message =
      CreateLabel(_content, kMessage, kFont, 40, Vec2(centre.x + 8, centre.y + 45), Size(400, 210), kMessageColour);
}

void SupportPopup::EnabledKeyBack() {
  if (_listeners.keyboard) _listeners.keyboard->setEnabled(true);
}

// The touch is claimed even when no button is hit, so that taps do not go through to the screen
// below.
bool SupportPopup::onTouchesBegan(engine::Touch* touch, engine::Event*) {
  _touchPoint = convertTouchToNodeSpace(touch);
  if (_dimmer->getNumberOfRunningActions() > 0) return true;
  const Vec2 world = touch->getLocation();
  auto hit = [&world](engine::Sprite* button) {
    return button->isVisible() && button->getNumberOfRunningActions() == 0 &&
           plain_popup::hitIn(button->getParent(), button, world);
  };
  if (hit(_join)) {
    pressed(_join, true);
  } else if (hit(_close)) {
    pressed(_close, false);
  }
  return true;
}

// The 0.5 s guard is longer than the 0.3 s until removal, so no second tap can be answered in
// between. Keep kButtonGuard above kLeaveDelay.
void SupportPopup::pressed(engine::Sprite* button, bool openLink) {
  TapSound();
  _dimmer->runAction(engine::DelayTime::create(kButtonGuard));
  TapEffect(button);
  runAction(engine::Sequence::create(engine::DelayTime::create(kLeaveDelay), engine::CallFunc::create([this, openLink] {
                                       if (openLink)
                                         engine::Device::instance().openURL(link_settings::chatGroupInviteLink);
                                       // Removal stays the last step, since this popup may not
                                       // outlive it.
                                       plain_popup::remove(this);
                                     })));
}

void SupportPopup::onTouchesMoved(engine::Touch* touch, engine::Event*) {
  _touchPoint = convertTouchToNodeSpace(touch);
}

void SupportPopup::onTouchesEnded(engine::Touch* touch, engine::Event*) {
  _touchPoint = convertTouchToNodeSpace(touch);
  // Logs the point in this layer's coordinates, rounded: 120.4, 300.6 gives
  // Vec2(POSX*120,POSY*301).
  engine::log("Vec2(POSX*%.0f,POSY*%.0f)", static_cast<double>(_touchPoint.x), static_cast<double>(_touchPoint.y));
}
