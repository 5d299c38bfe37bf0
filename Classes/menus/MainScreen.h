#pragma once
// The title screen: an animated cinema hall with the game's title in the player's language, the play
// button to the level map, the support button and the privacy-policy link. Its back key closes the
// application (through the host). It offers the daily bonus once a calendar day; while the bonus is
// there the title takes no tap and no back key. The support button opens the support popup; the
// cross-promotion button sits at the top right.
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class MainScreen : public engine::Layer {
 public:
  static constexpr float kPlayWait = 1.1f;
  static constexpr float kIrisSeconds = 1.0f;
  static constexpr float kAdFadeSeconds = 0.1f;
  static constexpr float kWobbleSeconds = 1.5f;
  static constexpr int kCameraPieces = 10;
  // While a child with this tag (the daily bonus) exists, taps and the back key do nothing.
  static constexpr int kModalTag = 2373;
  static constexpr int kBonusZ = 100000;

  static engine::Scene* createScene();
  static MainScreen* create();
  bool init() override;
  void update(float dt) override;
  void onKeyReleased(engine::KeyCode key, engine::Event* event);
  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);
  void EnabledKeyBack();
  void Start_Vocal();

  engine::Sprite* background() const { return _background; }
  engine::Sprite* playButton() const { return _play; }
  engine::Sprite* supportButton() const { return _support; }
  engine::Label* privacyLabel() const { return _privacy; }
  // Piece 0 is the title base (or the one-piece title); the others are its children.
  const std::vector<engine::Sprite*>& titlePieces() const { return _titlePieces; }

 private:
  void buildHall();
  void buildTitle();
  void animate();
  void goToMap();

  engine::Sprite* _background = nullptr;
  engine::Label* _privacy = nullptr;
  engine::Sprite* _support = nullptr;
  engine::Sprite* _play = nullptr;
  std::vector<engine::Sprite*> _titlePieces;
  std::vector<engine::Sprite*> _camera;
  engine::EventListenerKeyboard* _keyListener = nullptr;
  engine::EventListenerTouchOneByOne* _touchListener = nullptr;
  engine::Vec2 _touchPoint;
};
