/*
 * Tells the player which currency is short and offers the way to the store. init() builds the coin
 * version, ShowPopup() swaps texts and icons for the other kinds and remembers the type, and
 * onTouchesBegan() either closes the popup or calls handOverToStore(). That last path closes it
 * too, then uses the remembered type in the closing step to choose the store's panel.
 */
#include "popups/InsufficientPopup.h"

#include "rewards/StorePopup.h"

#include "services/MultiLanguage.h"
#include "services/Sounds.h"
#include "services/TextFormat.h"
#include "services/CreateLabel.h"
#include "engine/scene/Sprite.h"
#include "services/VisualEffects.h"
#include "services/CurrencyFlight.h"
#include "popups/PopupNodes.h"
#include "popups/PopupTags.h"

namespace {
using engine::Color4B;
using engine::Size;
using engine::Vec2;
constexpr Color4B kTitleColour(0, 62, 60, 255);
constexpr Color4B kMessageColour(85, 50, 12, 255);
constexpr Color4B kWhite(255, 255, 255, 255);
constexpr std::uint8_t kDimmerOpacity = 200;
constexpr float kDiamondIconShift = 10.0f;
}  // namespace

InsufficientPopup* InsufficientPopup::create() { return engine::create<InsufficientPopup>(); }

bool InsufficientPopup::init() {
  if (!Layer::init()) return false;
  // The panel starts above the screen, and HidePopup() sends it back to the same height.
  _protocol.build(this, "InsufficientPopup", PopupLook{Vec2(0, PopupProtocol::aboveScreen())});
  engine::Layer* panel = _protocol.panel();
  addFrameSprite(panel, "InsufficientPopupBg.png", Vec2(553, 358));
  engine::Sprite* plate = addFrameSprite(panel, "PopupTitleBg.png", Vec2(577, 503));
  _title = CreateLabel(plate, "Insufficient Coin", "alpha_echo.ttf", 50, Vec2(126, 63), Size(190, 40), kTitleColour);
  _close = addFrameSprite(panel, "PopupCloseBg.png", Vec2(800, 413));
  addFrameSprite(_close, "PopupClose.png", Vec2(69, 38));
  _icon = addFrameSprite(panel, "Insufficient_Icon_0.png", Vec2(550, 384));
  _message = CreateLabel(panel, "You don't have enough coin to complete this purchase", "ARLRDBD.ttf", 55,
                                  Vec2(545, 325), Size(340, 55), kMessageColour);
  _message->enableBold();
  _store = addFrameSprite(panel, "Insufficient_Button.png", Vec2(554, 253));
  _storeIcon = addFrameSprite(_store, "Insufficient_ButtonIcon_0.png", Vec2(34, 46));
  CreateLabel(_store, "STORE", "ARLRDBD.ttf", 60, Vec2(118, 45), Size(113, 40), kWhite)->enableBold();
  _protocol.installListeners([this](const Vec2& point) { onTouchesBegan(point); });
  return true;
}

// Coins need no branch because init() has already set their texts and icons; an unknown type is
// shown as coins as well.
void InsufficientPopup::ShowPopup(int type) {
  if (type == kCurrencyEnergy) {
    _icon->setSpriteFrame("Insufficient_Icon_2.png");
    _title->setString(MultiLanguage("Insufficient Energy"));
    _message->setString(MultiLanguage("You don't have enough energy to complete this purchase"));
    _storeIcon->setSpriteFrame("Insufficient_ButtonIcon_2.png");
  } else if (type == kCurrencyDiamonds) {
    _icon->setSpriteFrame("Insufficient_Icon_1.png");
    // The two words are translated separately and set on two lines.
    _title->setString(formatText("%s \n %s", MultiLanguage("Insufficient").c_str(), MultiLanguage("Diamond").c_str()));
    _message->setString(MultiLanguage("You don't have enough diamond to complete this purchase"));
    _storeIcon->setSpriteFrame("Insufficient_ButtonIcon_1.png");
    // Relative to the built position: the icon goes from x 34 to 24 inside the button.
    _storeIcon->setPositionX(_storeIcon->getPositionX() - kDiamondIconShift);
  }
  // Kept for the closing step of handOverToStore(), which runs after this call has returned.
  _type = type;
  PopupEntry entry;
  entry.dimmerOpacity = kDimmerOpacity;
  _protocol.show(entry);
  PopupItemEffect(_title, 1.0f, true);
  PopupItemEffect(_message, 1.1f, true);
  PopupItemEffect(_store, 1.2f, true);
  PopupItemEffect(_close, 2.3f, true);
}

void InsufficientPopup::HidePopup() { _protocol.hideAndRemove(Vec2(0, PopupProtocol::aboveScreen())); }

void InsufficientPopup::EnabledKeyBack() { _protocol.enableBackKey(); }

bool InsufficientPopup::onTouchesBegan(const Vec2&) {
  if (_protocol.isDeaf()) return true;
  const Vec2 world = _protocol.lastTouchWorld();
  // Unlike STORE, the close button isn't checked for running actions; only the protocol's deaf
  // state holds it back.
  if (isTapped(_close, world)) {
    TapEffect(_close);
    TapSubButtonSound();
    HidePopup();
  } else if (isTapped(_store, world) && _store->getNumberOfRunningActions() == 0) {
    TapEffect(_store);
    TapSubButtonSound();
    handOverToStore();
  }
  return true;
}

void InsufficientPopup::handOverToStore() {
  // The closing step opens the store over the opener, on the panel of the missing currency.
  _protocol.hideAndRemove(Vec2(0, PopupProtocol::aboveScreen()), [this] {
    // The opener becomes the store's parent, since this popup is going away. Without one, no store
    // opens.
    engine::Node* opener = getParent();
    if (!opener) return;
    StorePopup* store = StorePopup::create();
    if (!store) return;
    opener->addChild(store, Z_MENU_POPUP, TAG_STORE_POPUP);
    store->ShowPopup();
    // Any type other than diamonds or energy opens the coin panel, matching the fallback in
    // ShowPopup().
    store->ShowPanel(_type == kCurrencyDiamonds || _type == kCurrencyEnergy ? _type : kCurrencyCoins);
  });
}
