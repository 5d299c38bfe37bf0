#pragma once
// The cross-promotion button: an empty, sizeless, hidden sprite until the host lets it show
// (`isMoreAppShowFromService`) and a regular file exists at `MoreAppPath`; then it shows that picture
// for good and stops looking. A tap inside it calls the host's click listener; the touch goes on to
// the screen below.
//
// A file the engine cannot decode is logged once and leaves the button hidden and sizeless (no tap
// can reach it); the check starts again only when `MoreAppPath` changes.
//
// Creators set the button's position and add the layer: the title screen at kTitlePosition, the map
// at kMapPosition (global z kMapGlobalZ), the pause popup at (140, window height - 110 + I5_Width)
// with global z kPauseGlobalZ; all at z kZ.
#include <string>

#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace engine

class MoreAppBTNCommon : public engine::Layer {
 public:
  static constexpr int kZ = 100;
  static constexpr int kButtonZ = 20;
  static constexpr float kButtonGlobalZ = 100.0f;
  static constexpr float kMapGlobalZ = 100.0f;
  static constexpr float kPauseGlobalZ = 1000.0f;
  static constexpr engine::Vec2 kTitlePosition{1080, 574};
  static constexpr engine::Vec2 kMapPosition{140, 574};
  // Where the button waits, far off the screen, until its creator places it.
  static constexpr engine::Vec2 kParked{100000, 100000};

  static MoreAppBTNCommon* create();
  bool init() override;
  void update(float dt) override;

  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);
  void EnabledKeyBack() {}

  engine::Sprite* button() const { return _button; }
  // True once the picture is shown (the per-frame check has stopped).
  bool isShowing() const { return _showing; }

 private:
  engine::Sprite* _button = nullptr;
  engine::EventListenerTouchOneByOne* _touch = nullptr;
  engine::Vec2 _touchPoint;
  bool _showing = false;
  // The last path whose picture would not decode ("" when none failed).
  std::string _brokenPath;
};
