#pragma once
// Sells boosters for diamonds: one row per booster with its icon, name, description, owned count and a
// buy button with its price; boosters above the reach level are grey and cannot be bought.
//
// Opened by the level map (Z_MENU_POPUP, TAG_BOOSTER_POPUP) and by the level start popup (its child,
// no z-order or tag; shown at the end of the start popup's exit). Over the start popup it updates the
// slot counts there and shows the start popup again when it closes.
//
// A purchase checks and spends the diamonds at the tap; the diamond flight only animates, so quick
// buys never take more than the balance.
//
// TEMPORARY SEAM: the engine's scroll view and button are being written elsewhere. Until they land the
// list is a plain container that the entry slides from its bottom to its top, the buy buttons are
// sprites hit-tested on touch end inside the list's rectangle, and nothing clips the rows.
#include <array>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Label.h"
#include "popups/PopupProtocol.h"

namespace engine {
class Sprite;
}

class BoosterPopup : public engine::Layer {
 public:
  static constexpr int kRows = 6;
  static constexpr int TAG_ROW_BUTTON = 2000;
  static constexpr float kRowHeight = 97.0f;
  static constexpr float kListWidth = 510.0f;
  static constexpr float kListHeight = 290.0f;
  // After a purchase the popup ignores its buttons this long.
  static constexpr float kBuyPause = 1.2f;
  // The list scrolls to its top and becomes usable this long after the panel's arrival.
  static constexpr float kListWait = 0.4f;
  static constexpr float kListScrollSeconds = 1.0f;

  static BoosterPopup* create();
  bool init() override;

  void ShowPopup();
  void HidePopup();
  void EnabledKeyBack();
  bool onTouchesBegan(const engine::Vec2& point);
  // A buy button's touch end (the scroll view's button callback once it exists).
  void BuyButtonPressed(engine::Node* sender);

  bool isListEnabled() const { return _listEnabled; }
  const PopupProtocol& protocol() const { return _protocol; }
  engine::Sprite* closeButton() const { return _close; }
  engine::Sprite* buyButton(int row) const { return _buyButtons[static_cast<std::size_t>(row)]; }
  engine::Sprite* rowPanel(int row) const { return _rows[static_cast<std::size_t>(row)]; }
  engine::Label* countLabel(int row) const { return _counts[static_cast<std::size_t>(row)]; }
  engine::Label* priceLabel(int row) const { return _prices[static_cast<std::size_t>(row)]; }
  engine::Label* descriptionLabel(int row) const { return _descriptions[static_cast<std::size_t>(row)]; }
  bool isRowLocked(int row) const { return _locked[static_cast<std::size_t>(row)]; }
  // The list's container (its y is 0 at the bottom of the list, -(582 - 290) at the top).
  engine::Node* listContainer() const { return _container; }

 private:
  void buildRow(int row, const char* name, const char* description);
  void onTouchesEnded(const engine::Vec2& point);

  PopupProtocol _protocol;
  std::vector<int> _priceList;
  bool _listEnabled = false;
  engine::Label* _title = nullptr;
  engine::Sprite* _board = nullptr;
  engine::Sprite* _close = nullptr;
  engine::Node* _container = nullptr;
  std::array<engine::Sprite*, kRows> _rows{};
  std::array<engine::Sprite*, kRows> _buyButtons{};
  std::array<engine::Label*, kRows> _prices{};
  std::array<engine::Label*, kRows> _counts{};
  std::array<engine::Label*, kRows> _descriptions{};
  std::array<bool, kRows> _locked{};
};
