#pragma once
// The daily login reward over the title screen: the streak of consecutive days, counted when the popup
// is built, picks a seven-day page of boxes (10 coins per day number); today's box is lit and any box up
// to it can be collected, once. The coins fly into the popup's own currency bar, and the popup leaves
// about 3 s after the collection. It shows itself 1 s after it is built and ends only by a collection.
// The title adds it at z 100000 with tag 2373.
#include <array>

#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "popups/PopupProtocol.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class LS_TopPanel;

class DailyBonusPopup : public engine::Layer {
 public:
  static constexpr int kBoxes = 7;
  static constexpr float kShowDelay = 1.0f;
  static constexpr float kCloseAfterCollect = 2.0f;
  static constexpr std::uint8_t kDimmerOpacity = 200;

  static DailyBonusPopup* create();
  bool init() override;

  void ShowPopup();
  void HidePopup();
  void EnabledKeyBack();
  bool onTouchesBegan(const engine::Vec2& point);

  int dayCount() const { return _days; }
  bool isCollectable(int box) const;
  const PopupProtocol& protocol() const { return _protocol; }
  LS_TopPanel* topPanel() const { return _bar; }
  engine::Sprite* box(int i) const { return _boxes.at(static_cast<std::size_t>(i)).box; }
  engine::Sprite* coin(int i) const { return _boxes.at(static_cast<std::size_t>(i)).coin; }
  engine::Label* dayLabel(int i) const { return _boxes.at(static_cast<std::size_t>(i)).day; }
  engine::Label* amountLabel(int i) const { return _boxes.at(static_cast<std::size_t>(i)).amount; }
  engine::Sprite* closeSprite() const { return _close; }

 private:
  struct Box {
    engine::Sprite* box = nullptr;
    engine::Sprite* coin = nullptr;
    engine::Sprite* strip = nullptr;
    engine::Sprite* plate = nullptr;
    engine::Label* day = nullptr;
    engine::Label* amount = nullptr;
  };
  void buildBox(int i);
  void collect(int i);

  PopupProtocol _protocol;
  LS_TopPanel* _bar = nullptr;
  engine::Label* _title = nullptr;
  engine::Sprite* _close = nullptr;
  std::array<Box, kBoxes> _boxes{};
  int _days = 1;
};
