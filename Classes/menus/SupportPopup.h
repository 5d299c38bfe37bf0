#pragma once
// Invites the player to the game's chat group: the invitation text, the link, JOIN (opens the link)
// and close. A plain layer over the title screen (z kZ there): its content scales in and it is deaf for
// its first kEntryWait; a button answers once, and 0.3 s later the popup goes.
#include "engine/scene/Layer.h"
#include "services/ScreenListeners.h"

namespace engine {
class Label;
class Sprite;
class Touch;
class Event;
}  // namespace engine

class SupportPopup : public engine::Layer {
 public:
  static constexpr int kZ = 10000;
  static constexpr float kContentScaleIn = 0.2f;
  static constexpr float kEntryWait = 0.3f;
  // After a button the popup ignores taps this long, and goes after kLeaveDelay.
  static constexpr float kButtonGuard = 0.5f;
  static constexpr float kLeaveDelay = 0.3f;
  static constexpr const char* kMessage =
      "Hey! Now You Can Communicate With Us Directly By Joining Our Chat Group. Where You Can Give Your Ideas And "
      "Suggestions To Improve The Game. Let's Create The Best Game Together!";

  static SupportPopup* create();
  bool init() override;
  void update(float) override {}

  void Create_PlayArea();
  void EnabledKeyBack();
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);

  engine::Sprite* dimmer() const { return _dimmer; }
  engine::Layer* content() const { return _content; }
  engine::Sprite* panel() const { return _panel; }
  engine::Sprite* joinButton() const { return _join; }
  engine::Sprite* closeButton() const { return _close; }
  engine::Label* titleLabel() const { return _title; }
  engine::Label* joinLabel() const { return _joinLabel; }
  engine::Label* linkLabel() const { return _link; }
  engine::Label* messageLabel() const { return _message; }

 private:
  void pressed(engine::Sprite* button, bool openLink);

  ScreenListeners _listeners;
  engine::Sprite* _dimmer = nullptr;
  engine::Layer* _content = nullptr;
  engine::Sprite* _panel = nullptr;
  engine::Sprite* _join = nullptr;
  engine::Sprite* _close = nullptr;
  engine::Label* _title = nullptr;
  engine::Label* _joinLabel = nullptr;
  engine::Label* _link = nullptr;
  engine::Label* _message = nullptr;
  engine::Vec2 _touchPoint;
};
