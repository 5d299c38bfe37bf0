#pragma once
// Asks whether the player really leaves the running level. Lies over the pause popup, which opens it.
// CONTINUE closes it back to the pause popup; YES leaves for the level map after a full-screen ad
// 1.1 s later, storing nothing about the level. Once YES was tapped the leaving is settled: CONTINUE
// no longer acts. Deaf while its panel moves.
#include "engine/scene/Layer.h"
#include "engine/scene/Label.h"
#include "popups/PopupProtocol.h"

namespace engine {
class Sprite;
}

class ExitPopup : public engine::Layer {
 public:
  static constexpr float kLeaveWait = 1.1f;
  static constexpr float kLeaveFadeSeconds = 0.1f;

  static ExitPopup* create();
  bool init() override;

  void ShowPopup();
  void HidePopup();
  void EnabledKeyBack();
  bool onTouchesBegan(const engine::Vec2& point);

  bool isLeaving() const { return _leaving; }
  const PopupProtocol& protocol() const { return _protocol; }
  engine::Sprite* continueButton() const { return _continue; }
  engine::Sprite* yesButton() const { return _yes; }

 private:
  PopupProtocol _protocol;
  bool _leaving = false;
  engine::Label* _title = nullptr;
  engine::Label* _message = nullptr;
  engine::Sprite* _continue = nullptr;
  engine::Sprite* _yes = nullptr;
};
