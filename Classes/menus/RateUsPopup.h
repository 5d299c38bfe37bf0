#pragma once
// Asks the player to rate the game: the rate button opens the store page a second after its tap and
// the popup stays open; the close button closes it.
//
// Openers: the level map at every eighth level, and the settings popup (both at z 100, tag 1002). Its
// close shows a parent settings popup again.
#include "engine/scene/Layer.h"
#include "popups/PopupProtocol.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class RateUsPopup : public engine::Layer {
 public:
  // The rate button ignores taps this long after one.
  static constexpr float kRateGuard = 1.2f;
  static constexpr float kLinkDelay = 1.0f;

  static RateUsPopup* create();
  bool init() override;

  void ShowPopup();
  void HidePopup();
  void EnabledKeyBack();
  bool onTouchesBegan(const engine::Vec2& point);

  const PopupProtocol& protocol() const { return _protocol; }
  engine::Label* titleLabel() const { return _title; }
  engine::Label* headline() const { return _headline; }
  engine::Label* request() const { return _request; }
  engine::Sprite* stars() const { return _stars; }
  engine::Sprite* rateButton() const { return _rateButton; }
  engine::Sprite* closeButton() const { return _closeButton; }

 private:
  PopupProtocol _protocol;
  engine::Label* _title = nullptr;
  engine::Label* _headline = nullptr;
  engine::Label* _request = nullptr;
  engine::Sprite* _stars = nullptr;
  engine::Sprite* _rateButton = nullptr;
  engine::Sprite* _closeButton = nullptr;
};
