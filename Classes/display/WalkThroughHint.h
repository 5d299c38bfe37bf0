#pragma once
// The tutorial overlay: a dark layer with a hole over the spot the player must tap next, a ring round
// the hole and a text box beside it. It walks through a list of activity codes (normally the first
// customer's orders, then the cash counter), records each code as taught when its step is taken, lets
// touches inside the hole through to the game and swallows all others. When the list is used up,
// HideHint ends the tutorial and tells the scene (once). The upgrade screen uses it for one free hint.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class ClippingNode;
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class Sprite;
class Touch;
}  // namespace engine

class WalkThroughHint : public engine::Layer {
 public:
  // Touch radius of the hole at circle scale 1, design units.
  static constexpr float kHoleRadius = 108.0f;
  // How long the hole lets touches through after one landed in it, seconds.
  static constexpr float kPassThrough = 0.1f;
  // The overlay draws above everything of the scene.
  static constexpr float kGlobalZ = 20.0f;

  static WalkThroughHint* create();
  ~WalkThroughHint() override;
  // Listeners: keys (off for the first second, then doing nothing) and touches (on, swallowing).
  bool init() override;

  bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
  void onTouchesMoved(engine::Touch* touch, engine::Event* event);
  void onTouchesEnded(engine::Touch* touch, engine::Event* event);

  // The hint list becomes `codes` plus the cash counter of the play area (1018 in the ticket hall, 78 in
  // the food court, none in the screening hall); builds the overlay's nodes. The next ShowHint points at
  // the first customer.
  void CreateHintFor(std::vector<int> codes);
  // Shows the next step: the first customer after CreateHintFor, then the list's front (or `code` when
  // it is not 0; the front is still the one taken off the list and recorded). An empty list shows the
  // last circle again.
  void ShowHint(int code);
  // A free-standing hint: circle scale (scaleX, scaleY) at `at`, `text` shown as given (the caller
  // translates). Nothing is recorded.
  void ShowSingleHint(float scaleX, float scaleY, std::string text, engine::Vec2 at);
  // Teaches `code` before the rest.
  void addActivity(int code);
  // Nothing left to teach: the next HideHint ends the tutorial.
  void clearHintList() { _hintList.clear(); }
  // Hides the overlay; with the list used up, ends the tutorial: `isHintAvailable` false, touches no
  // longer taken, the overlay out of sight, and the scene's CharacterEntryAfterHint (only the first time).
  void HideHint();
  void EnabledKeyBack();

  // For the scenes and tests.
  const std::deque<int>& getHintList() const { return _hintList; }
  int getCurrentCode() const { return _currentCode; }
  engine::Sprite* getStencilCircle() const { return _stencilCircle; }
  engine::Sprite* getRing() const { return _ring; }
  engine::Sprite* getTextBox() const { return _textBox; }
  engine::Label* getTextLabel() const { return _textLabel; }
  engine::ClippingNode* getClippingNode() const { return _clipping; }
  engine::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }

 private:
  void setCircle(const engine::Vec2& centre, const engine::Vec2& scale);
  // Beside the circle: above it when it is low on the screen (kept inside the window), else left of it
  // on the right half and right of it on the left half. `allowAbove` false skips the first choice.
  void placeTextBox(bool allowAbove);
  void hideWithTouchesThrough();

  engine::EventListenerKeyboard* _keyListener = nullptr;
  engine::EventListenerTouchOneByOne* _touchListener = nullptr;
  engine::Vec2 _touchPoint;
  engine::ClippingNode* _clipping = nullptr;
  engine::Sprite* _dim = nullptr;
  engine::Sprite* _stencilCircle = nullptr;
  engine::Sprite* _ring = nullptr;
  engine::Sprite* _textBox = nullptr;
  engine::Label* _textLabel = nullptr;
  std::deque<engine::Vec2> _positions;
  bool _firstCustomer = false;
  int _currentCode = 0;
  std::deque<int> _hintList;
  bool _tutorialEnded = false;
};
