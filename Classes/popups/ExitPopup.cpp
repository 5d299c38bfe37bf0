/*
 * Builds the question with its two buttons and turns taps into either closing or leaving. The
 * protocol supplies the panel, its movement and the touch position; onTouchesBegan() decides which
 * button was hit. CONTINUE goes through HidePopup(), which removes the popup, while YES sets
 * _leaving and starts a timed scene change on its own button. From then on _leaving blocks
 * CONTINUE, and nothing here clears it.
 */
#include "popups/ExitPopup.h"

#include "services/Sounds.h"
#include "menus/LevelScreen.h"
#include "services/CreateLabel.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/time/Actions.h"
#include "services/GoogleAnalytics.h"
#include "services/demoClass.h"
#include "services/VisualEffects.h"
#include "popups/PopupNodes.h"

namespace {
using engine::Color4B;
using engine::Size;
using engine::Vec2;
constexpr Color4B kTitleColour(0, 62, 60, 255);
constexpr Color4B kMessageColour(85, 50, 12, 255);
constexpr Color4B kWhite(255, 255, 255, 255);
constexpr std::uint8_t kDimmerOpacity = 200;
}  // namespace

ExitPopup* ExitPopup::create() { return engine::create<ExitPopup>(); }

bool ExitPopup::init() {
  if (!Layer::init()) return false;
  PopupLook look{Vec2(0, PopupProtocol::aboveScreen())};
  // Has to be set before build() takes the look.
  look.deafWhilePanelMoves = true;
  _protocol.build(this, "ExitPopup", look);
  engine::Layer* panel = _protocol.panel();
  engine::Sprite* board = addFrameSprite(panel, "ExitPopup.png", Vec2(556, 360));
  engine::Sprite* plate = addFrameSprite(panel, "PopupTitleBg.png", Vec2(577, 503));
  _title = CreateLabel(plate, "Exit the game", "alpha_echo.ttf", 50, Vec2(126, 63), Size(190, 40), kTitleColour);
  _message = CreateLabel(board, "Are you sure you want to exit the game?", "ARLRDBD.ttf", 40, Vec2(232, 183),
                                  Size(350, 150), kMessageColour);
  _message->enableBold();
  _message->setLineSpacing(-10.0f);
  _continue = addFrameSprite(panel, "ExitPopup_Button.png", Vec2(663, 254));
  // Both buttons use the same frame, so the size measured here also serves the YES text.
  const Size button = _continue->getContentSize();
  CreateLabel(_continue, "CONTINUE", "ARLRDBD.ttf", 50, Vec2(93, 45), Size(button.width - 25, button.height - 10), kWhite);
  _yes = addFrameSprite(panel, "ExitPopup_Button.png", Vec2(458, 254));
  CreateLabel(_yes, "YES", "ARLRDBD.ttf", 35, Vec2(93, 45), Size(button.width - 20, button.height - 10), kWhite);
  _protocol.installListeners([this](const Vec2& point) { onTouchesBegan(point); });
  return true;
}

void ExitPopup::ShowPopup() {
  PopupEntry entry;
  entry.dimmerOpacity = kDimmerOpacity;
  _protocol.show(entry);
  PopupItemEffect(_title, 1.0f, true);
  PopupItemEffect(_message, 1.1f, true);
  PopupItemEffect(_yes, 1.2f, true);
  PopupItemEffect(_continue, 1.3f, true);
}

// It leaves upwards to the window's top edge, not to the height it came from.
void ExitPopup::HidePopup() {
  _protocol.hideAndRemove(Vec2(0, engine::Director::getInstance()->getWinSize().height));
}

void ExitPopup::EnabledKeyBack() { _protocol.enableBackKey(); }

bool ExitPopup::onTouchesBegan(const Vec2&) {
  if (_protocol.isDeaf()) return true;
  // The argument is unused: the protocol's stored touch position is what both buttons are tested
  // against.
  const Vec2 world = _protocol.lastTouchWorld();
  // A button that still runs an action ignores the tap.
  if (isTapped(_continue, world) && _continue->getNumberOfRunningActions() == 0) {
    // Closing now would remove the YES button and with it the pending scene change.
    if (_leaving) return true;
    TapEffect(_continue);
    TapSubButtonSound();
    HidePopup();
  } else if (isTapped(_yes, world) && _yes->getNumberOfRunningActions() == 0) {
    TapEffect(_yes);
    TapSubButtonSound();
    _leaving = true;
    // The wait runs on the button itself, so for these 1.1 s the running-action check above also
    // turns away a second YES. The ad is requested before the scene is replaced, and the
    // transition to the map takes 0.1 s.
    _yes->runAction(engine::Sequence::create(engine::DelayTime::create(kLeaveWait), engine::CallFunc::create([] {
                                               demoClass::ShowFullScreenAd();
                                               engine::Director::getInstance()->replaceScene(engine::TransitionIris::create(
                                                   kLeaveFadeSeconds, LevelScreen::createScene()));
                                             })));
  }
  return true;
}
