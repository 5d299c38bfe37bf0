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
// The list is a scroll view, built scrolled to its bottom and disabled; 0.4 s after the panel's
// arrival it scrolls to its top over 1 s and is enabled, buy buttons with it.
#include <array>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Label.h"
#include "popups/PopupProtocol.h"

namespace engine {
class Button;
class ScrollView;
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
  // The buy buttons' touch callback: acts on the touch end only.
  void BuyButtonPressed(engine::Node* sender, int touchEventType);

  bool isListEnabled() const;
  const PopupProtocol& protocol() const { return _protocol; }
  engine::Sprite* closeButton() const { return _close; }
  engine::Button* buyButton(int row) const { return _buyButtons[static_cast<std::size_t>(row)]; }
  engine::Sprite* rowPanel(int row) const { return _rows[static_cast<std::size_t>(row)]; }
  engine::Label* countLabel(int row) const { return _counts[static_cast<std::size_t>(row)]; }
  engine::Label* priceLabel(int row) const { return _prices[static_cast<std::size_t>(row)]; }
  engine::Label* descriptionLabel(int row) const { return _descriptions[static_cast<std::size_t>(row)]; }
  bool isRowLocked(int row) const { return _locked[static_cast<std::size_t>(row)]; }
  engine::ScrollView* list() const { return _scroll; }

 private:
  void buildRow(int row, const char* name, const char* description);

  PopupProtocol _protocol;
  std::vector<int> _priceList;
  engine::Label* _title = nullptr;
  engine::Sprite* _board = nullptr;
  engine::Sprite* _close = nullptr;
  engine::ScrollView* _scroll = nullptr;
  std::array<engine::Sprite*, kRows> _rows{};
  std::array<engine::Button*, kRows> _buyButtons{};
  std::array<engine::Label*, kRows> _prices{};
  std::array<engine::Label*, kRows> _counts{};
  std::array<engine::Label*, kRows> _descriptions{};
  std::array<bool, kRows> _locked{};
};
