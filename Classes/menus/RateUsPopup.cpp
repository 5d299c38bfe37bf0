/*
 * Shows a rating request whose two buttons either close it or open the store page. init builds the
 * board, texts and buttons on the protocol's panel and installs the touch listener; ShowPopup then
 * starts the entry and the item effects. Taps arrive in onTouchesBegan, which ignores them while
 * the protocol is deaf. Closing goes through HidePopup and the protocol, whereas the rate button
 * only schedules the link and leaves the popup in place.
 */
#include "menus/RateUsPopup.h"

#include <string>
#include <utility>

#include "engine/platform/Device.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/time/Actions.h"
#include "menus/SettingPopup.h"
#include "popups/PopupNodes.h"
#include "services/CreateLabel.h"
#include "services/LinkSettings.h"
#include "services/Sounds.h"
#include "services/VisualEffects.h"

namespace {
using engine::Color4B;
using engine::Size;
using engine::Vec2;
constexpr const char* kFont = "ARLRDBD.ttf";
constexpr Color4B kTitleColour(0, 62, 60, 255);
constexpr Color4B kHeadlineColour(134, 11, 39, 255);
constexpr Color4B kTextColour(85, 50, 12, 255);
constexpr Color4B kWhite(255, 255, 255, 255);
constexpr std::uint8_t kDimmerOpacity = 200;
}  // namespace

RateUsPopup* RateUsPopup::create() { return engine::create<RateUsPopup>(); }

bool RateUsPopup::init() {
  if (!Layer::init()) return false;
  setName("RateUsPopup");
  // The panel starts above the screen, the same place HidePopup sends it back to.
  PopupLook look{Vec2(0, PopupProtocol::aboveScreen())};
  look.screenName = "Marrowby : RateUsPopup";
  _protocol.build(this, "RateUsPopup", look);
  engine::Layer* panel = _protocol.panel();
  engine::Sprite* board = addFrameSprite(panel, "RateUsPopup.png", Vec2(553, 358));
  engine::Sprite* bar = addFrameSprite(panel, "PopupTitleBg.png", Vec2(577, 503));
  _title = CreateLabel(bar, "Rate Us", "alpha_echo.ttf", 50, Vec2(126, 63), Size(190, 40), kTitleColour);
  _closeButton = addFrameSprite(panel, "PopupCloseBg.png", Vec2(800, 413));
  addFrameSprite(_closeButton, "PopupClose.png", Vec2(69, 38));
  // Behind the board, so the request beside it stays whole.
  addFileSprite(panel, "PopupCharLevelStart.png", Vec2(305, 300), -1);
  _headline = CreateLabel(board, "HAVING FUN?", kFont, 40, Vec2(235, 217), Size(328, 40), kHeadlineColour);
  _headline->enableBold();
  _request =
      CreateLabel(board, "Please rate us in the app store", kFont, 40, Vec2(239, 187), Size(365, 30), kTextColour);
  _request->enableBold();
  _stars = addFrameSprite(panel, "RateUsStar.png", Vec2(553, 313));
  _rateButton = addFrameSprite(panel, "RateUsButtonBg.png", Vec2(553, 243));
  addFrameSprite(_rateButton, "RateUsButtonLikeIcon.png", Vec2(32, 48));
  CreateLabel(_rateButton, "IF YOU LIKE US RATE US", kFont, 40, Vec2(113, 45), Size(118, 40), kWhite)->enableBold();
  _protocol.installListeners([this](const Vec2& point) { onTouchesBegan(point); });
  return true;
}

void RateUsPopup::ShowPopup() {
  PopupEntry entry;
  entry.dimmerOpacity = kDimmerOpacity;
  _protocol.show(entry);
  // The delays rise by 0.1 in reading order rather than in the order of creation: the title starts
  // at 1.0 and the close button comes last at 1.5.
  const std::pair<engine::Node*, float> items[] = {{_title, 1.0f},   {_headline, 1.1f},   {_stars, 1.2f},
                                                   {_request, 1.3f}, {_rateButton, 1.4f}, {_closeButton, 1.5f}};
  for (const auto& [node, delay] : items) PopupItemEffect(node, delay, true);
}

void RateUsPopup::HidePopup() {
  // The callback captures this popup, so the popup must still exist when the protocol runs it.
  _protocol.hideAndRemove(Vec2(0, PopupProtocol::aboveScreen()), [this] { SettingPopup::reshowParentOf(this); });
}

void RateUsPopup::EnabledKeyBack() { _protocol.enableBackKey(); }

bool RateUsPopup::onTouchesBegan(const Vec2&) {
  if (_protocol.isDeaf()) return true;
  // As the protocol holds the touch in world coordinates, the same point serves buttons under
  // different parents.
  const Vec2 world = _protocol.lastTouchWorld();
  if (isTapped(_closeButton, world)) {
    TapEffect(_closeButton);
    TapSubButtonSound();
    HidePopup();
  } else if (isTapped(_rateButton, world) && _rateButton->getNumberOfRunningActions() == 0) {
    // This delay does nothing by itself; it only keeps the button's action count above zero. At
    // 1.2 seconds it outlasts the 1.0 second link delay, so the page is requested before the
    // button can accept another tap, and quick repeated taps open it once.
    _rateButton->runAction(engine::DelayTime::create(kRateGuard));
    TapEffect(_rateButton);
    TapSubButtonSound();
    // The wait runs on the popup layer, not on the button, so it plays no part in the button's
    // action count. The lambda captures nothing and reads the link only when it fires.
    runAction(engine::Sequence::create(engine::DelayTime::create(kLinkDelay), engine::CallFunc::create([] {
                                         engine::Device::instance().openURL(link_settings::storePageLink);
                                       })));
  }
  return true;
}
