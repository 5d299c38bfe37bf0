#pragma once
// The 32 achievements as a scrolling list: each row shows its title, description, diamond reward and
// progress ring; a row at 100 % offers its reward once (a claim button), and a claimed row stays claimed.
// The progress is read once, at creation. Opened by the level map (z 101, tag 1001) and by the settings
// popup (z 100, tag 1001), over the map or over a paused level; a claim pays through the map's bar when
// the popup sits on the map or one layer above it, else at once.
#include <array>
#include <functional>

#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Widget.h"
#include "popups/PopupProtocol.h"

namespace engine {
class Button;
class Label;
class ProgressTimer;
class ScrollView;
class Sprite;
}  // namespace engine

class AchievementPopup : public engine::Layer {
 public:
  static constexpr int kRows = 32;
  static constexpr int TAG_ROW_BUTTON = 2000;
  static constexpr float kRowHeight = 105.0f;
  static constexpr float kScrollDown = 0.2f;
  static constexpr float kScrollUp = 2.0f;

  static AchievementPopup* create();
  bool init() override;

  void ShowPopup();
  // The exit; at its end the opener's closing call runs (the settings popup shows its panel again).
  void HidePopup();
  void EnabledKeyBack();
  bool onTouchesBegan(const engine::Vec2& point);
  // The claim buttons' touch callback: only a touch released on the button claims.
  void ClaimButtonPressed(engine::Ref* button, engine::Widget::TouchEventType type);
  // Runs after the popup's exit, before it removes itself.
  void setOnClosed(std::function<void()> closed) { _onClosed = std::move(closed); }

  // The diamonds row `row` pays.
  int rewardOf(int row) const;

  const PopupProtocol& protocol() const { return _protocol; }
  engine::ScrollView* list() const { return _list; }
  engine::Sprite* closeButton() const { return _close; }
  engine::Label* titleLabel() const { return _title; }
  engine::Button* claimButton(int row) const { return _rows.at(index(row)).button; }
  engine::Label* claimLabel(int row) const { return _rows.at(index(row)).claimLabel; }
  engine::Label* percentLabel(int row) const { return _rows.at(index(row)).percentLabel; }
  engine::ProgressTimer* ring(int row) const { return _rows.at(index(row)).ring; }
  engine::Sprite* progressBack(int row) const { return _rows.at(index(row)).progressBack; }
  engine::Sprite* diamond(int row) const { return _rows.at(index(row)).diamond; }
  engine::Sprite* rowPlate(int row) const { return _rows.at(index(row)).plate; }
  engine::Label* rowTitle(int row) const { return _rows.at(index(row)).title; }
  engine::Label* rowDescription(int row) const { return _rows.at(index(row)).description; }

 private:
  struct Row {
    engine::Sprite* plate = nullptr;
    engine::Sprite* diamond = nullptr;
    engine::Label* rewardLabel = nullptr;
    engine::Button* button = nullptr;
    engine::Label* claimLabel = nullptr;
    engine::Label* title = nullptr;
    engine::Label* description = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::Sprite* percentPlate = nullptr;
    engine::Label* percentLabel = nullptr;
    engine::ProgressTimer* ring = nullptr;
    engine::Sprite* trophyPlate = nullptr;
    engine::Sprite* trophy = nullptr;
  };
  static std::size_t index(int row) { return static_cast<std::size_t>(row); }
  void buildRow(int row);
  void showComplete(Row& row);
  void showClaimed(Row& row);
  // The map a claim pays through: the parent, or the parent's parent (the settings popup over the map).
  engine::Node* payingMap() const;

  PopupProtocol _protocol;
  engine::Sprite* _background = nullptr;
  engine::Label* _title = nullptr;
  engine::Sprite* _close = nullptr;
  engine::ScrollView* _list = nullptr;
  std::array<Row, kRows> _rows{};
  std::array<int, 40> _rewards{};
  std::function<void()> _onClosed;
};
