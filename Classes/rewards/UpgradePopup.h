#pragma once
// The upgrade store: the station upgrades of one play area as cards ("UpgradeShow" 1: the ticket hall's
// four, 2: the food court's three, otherwise the screening hall's chairs), each selling its next level
// for coins. A level bought lengthens its stations' patience by 3 s and is stored for the play scenes'
// looks. Cards due at the current level carry a "Recommended" badge, the first of them the hand; the
// ticket hall's first opening walks the player through a first purchase.
//
// Openers: the start popup's upgrade button (its child at z 101, tag 1006, y 30; the start popup shows
// again when this closes) and the map's entry chain after a level (z 101, tag 1001, y 30). The coins go
// through the map's bar (the parent, or the start popup's parent); without a map they are spent at once.
#include <array>

#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Widget.h"
#include "popups/PopupProtocol.h"
#include "rewards/UpgradeItems.h"

namespace engine {
class Button;
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

class WalkThroughHint;

class UpgradePopup : public engine::Layer {
 public:
  static constexpr int TAG_CARD_BASE = 1000;
  static constexpr int TAG_BAR_BASE = 5000;
  static constexpr int TAG_BADGE = 789789;
  static constexpr int TAG_OVERLAY_1 = 2;
  static constexpr int TAG_OVERLAY_2 = 3;
  static constexpr float kInputBlock = 1.6f;
  static constexpr float kInputPause = 1.8f;
  static constexpr float kCardStep = 275.0f;
  static constexpr float kCardX = 137.0f;

  static UpgradePopup* create();
  bool init() override;
  void onExit() override;

  void ShowPopup();
  void HidePopup();
  void EnabledKeyBack();
  bool onTouchesBegan(const engine::Vec2& point);
  // The cards' touch callback: only the end of a touch on a card buys.
  void ButtonPressed(engine::Ref* sender, engine::Widget::TouchEventType type);
  // Builds `item`'s design into card `index` and decides its lock, its badge and the hand.
  void CreateUpgradeItem(int item, int index);
  // Greys `node` and everything under it.
  static void DisabledImage(engine::Node* node);

  const PopupProtocol& protocol() const { return _protocol; }
  engine::Sprite* closeButton() const { return _close; }
  engine::ScrollView* storeScroll() const { return _scroll; }
  engine::Sprite* handHint() const { return _hand; }
  WalkThroughHint* tutorialHint() const { return _tutorial; }
  engine::Sprite* inputBlocker() const { return _inputBlocker; }
  engine::Button* card(int item) const { return _cards.at(at(item)).holder; }
  engine::Button* buyButton(int item) const { return _cards.at(at(item)).buy; }
  engine::Label* priceLabel(int item) const { return _cards.at(at(item)).price; }
  engine::Label* descriptionLabel(int item) const { return _cards.at(at(item)).description; }
  engine::Sprite* workIcon(int item) const { return _cards.at(at(item)).workIcon; }
  engine::Sprite* design(int item) const { return _cards.at(at(item)).design; }
  engine::Sprite* tick(int item) const { return _cards.at(at(item)).tick; }

 private:
  struct Card {
    engine::Button* holder = nullptr;
    engine::Sprite* line = nullptr;
    engine::Sprite* workIcon = nullptr;
    engine::Label* description = nullptr;
    engine::Button* buy = nullptr;
    engine::Label* price = nullptr;
    engine::Sprite* design = nullptr;
    engine::Sprite* tick = nullptr;
  };
  static std::size_t at(int item) { return static_cast<std::size_t>(item); }
  void buildCard(int item);
  void selectPage();
  void startWalkThroughIfDue();
  void showFullyUpgraded(Card& card);
  void buy(int item);
  void pauseInput();
  // The map the coins go through: the parent, or the start popup's parent.
  engine::Node* payingMap() const;

  PopupProtocol _protocol;
  engine::Sprite* _inputBlocker = nullptr;
  engine::Sprite* _close = nullptr;
  engine::ScrollView* _scroll = nullptr;
  engine::Sprite* _hand = nullptr;
  WalkThroughHint* _tutorial = nullptr;
  std::array<Card, kUpgradeItems> _cards{};
  bool _handPlaced = false;
  // True from a card tap until input is switched back on: this popup holds the dispatcher off.
  bool _holdsInputOff = false;
};
