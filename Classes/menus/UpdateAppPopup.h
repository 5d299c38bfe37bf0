#pragma once
// Asks the player to download the newer version: Yes opens the store page, No closes. A plain layer
// the level map adds once a run (z kZ, tag kTag) when the host reports a newer version. Its panel
// drops in at once and its items pop in; after a button touches are off for kTouchPause, and the
// popup goes after kLeaveDelay.
#include "engine/scene/Layer.h"
#include "services/ScreenListeners.h"

namespace engine {
class Label;
class Sprite;
class Touch;
class Event;
}  // namespace engine

class UpdateAppPopup : public engine::Layer {
 public:
  static constexpr int kZ = 100000;
  static constexpr int kTag = 555;
  static constexpr float kEntryWait = 0.3f;
  static constexpr float kPopStep = 0.27f;
  static constexpr float kTouchPause = 0.5f;
  static constexpr float kLeaveDelay = 0.3f;
  static constexpr float kRestLift = 50.0f;
  static constexpr const char* kMessage = "Please Download New Version Available From Play Store.";

  static UpdateAppPopup* create();
  bool init() override;
  void update(float) override {}

  void Create_PlayArea();
  // The entrance.
  void PauseMethod();
  void EnabledKeyBack();
  void Touch_Enable();
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);

  engine::Sprite* panel() const { return _panel; }
  engine::Sprite* yesButton() const { return _yes; }
  engine::Sprite* noButton() const { return _no; }
  engine::Label* titleLabel() const { return _title; }
  engine::Label* messageLabel() const { return _message; }
  bool isTouchEnabled() const;

 private:
  void pressed(engine::Sprite* button, bool openStore);

  ScreenListeners _listeners;
  engine::Sprite* _panel = nullptr;
  engine::Sprite* _yes = nullptr;
  engine::Sprite* _no = nullptr;
  engine::Label* _title = nullptr;
  engine::Label* _message = nullptr;
  engine::Vec2 _touchPoint;
};
