#pragma once
// Tells the player that a purchase or a level start needs more coins, diamonds or energy, and offers
// the store. Changes no currency.
//
// Openers: the level start popup (energy, Z_MENU_POPUP, TAG_SUB_POPUP), the booster popup (diamonds,
// Z_BOOSTER_INSUFFICIENT, TAG_BOOSTER_INSUFFICIENT) and the upgrade popup (coins). STORE closes it and
// opens a StorePopup over the opener (Z_MENU_POPUP, TAG_STORE_POPUP) on the missing currency's panel.
#include "engine/scene/Layer.h"
#include "engine/scene/Label.h"
#include "popups/PopupProtocol.h"

namespace engine {
class Sprite;
}

class InsufficientPopup : public engine::Layer {
 public:
  static InsufficientPopup* create();
  bool init() override;

  // type: kCurrencyEnergy, kCurrencyDiamonds, anything else shows the coin texts.
  void ShowPopup(int type);
  void HidePopup();
  void EnabledKeyBack();
  bool onTouchesBegan(const engine::Vec2& point);

  int type() const { return _type; }
  const PopupProtocol& protocol() const { return _protocol; }
  engine::Label* titleLabel() const { return _title; }
  engine::Label* messageLabel() const { return _message; }
  engine::Sprite* closeButton() const { return _close; }
  engine::Sprite* storeButton() const { return _store; }
  engine::Sprite* currencyIcon() const { return _icon; }
  engine::Sprite* storeIcon() const { return _storeIcon; }

 private:
  void handOverToStore();

  PopupProtocol _protocol;
  int _type = 0;
  engine::Label* _title = nullptr;
  engine::Label* _message = nullptr;
  engine::Sprite* _close = nullptr;
  engine::Sprite* _icon = nullptr;
  engine::Sprite* _store = nullptr;
  engine::Sprite* _storeIcon = nullptr;
};
