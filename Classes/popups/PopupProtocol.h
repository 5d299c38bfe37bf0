#pragma once
// The show-and-hide choreography and touch rules every popup shares. Each popup is a layer of its own
// and owns one PopupProtocol: the protocol builds the dimmer and the panel on it, installs its
// listeners, runs the entry and the exit with the popup's own values, and answers whether the popup is
// deaf right now. The popup keeps its own names (ShowPopup, HidePopup, ...) and constants.
//
// Timings (at the fixed 1/60 s step they hold to the frame):
//   entry: the dimmer waits 0.5 s, plays the entry sound, fades to its opacity in `dimmerFade` s; the
//          panel waits 0.5 s, takes its scale, moves to its rest point in `panelMove` s, then runs the
//          popup's appended step if any. Items pop in from 1.0 s on (the popup calls PopupItemEffect).
//   exit:  both stop what they run; the dimmer waits 0.5 s, plays the exit sound, fades out in 0.5 s;
//          the panel waits 0.5 s, moves to the exit point in 0.5 s, takes scale 0, then the closing
//          step: touches stop being swallowed and the popup's closing callback runs.
// Deaf rule: while the dimmer (or, for popups that say so, the panel) runs any action, a touch only
// records its point. The back key is off for the first second and does nothing afterwards.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class Action;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class FiniteTimeAction;
class Layer;
class Node;
class Sprite;
class Touch;
}  // namespace engine

struct PopupLook {
  // The panel's parked position; (x0, window height + 200) for popups that come from above.
  engine::Vec2 parked;
  // The dimmer's opacity when built (0, or 255 for a dimmer that is opaque from the start).
  std::uint8_t dimmerStartOpacity = 0;
  // The popup is deaf while its panel rather than its dimmer runs actions.
  bool deafWhilePanelMoves = false;
};

struct PopupEntry {
  std::uint8_t dimmerOpacity = 255;
  float dimmerFade = 0.5f;  // 0: the opacity is taken at once
  float panelScale = 1.0f;
  engine::Vec2 rest;
  float panelMove = 0.5f;  // 0: the panel jumps into place
  // Runs on the panel after its arrival (null: nothing).
  engine::FiniteTimeAction* afterArrival = nullptr;
};

class PopupProtocol {
 public:
  static constexpr float kStageWait = 0.5f;
  static constexpr float kStageSeconds = 0.5f;
  static constexpr float kBackKeyDelay = 1.0f;
  // The moment the panel arrives: the pop-in cascade starts here.
  static constexpr float kCascadeStart = 1.0f;
  // How far above the window a panel is parked and leaves to.
  static constexpr float kParkLift = 200.0f;
  static constexpr const char* kDimmerFile = "Complete_PopupBg.png";
  // "Reelhaven : " + class name.
  static std::string screenName(const std::string& className);
  // The window height + 200 (above the screen).
  static float aboveScreen();

  // Analytics screen name, the two cross-promotion calls, the dimmer and the parked panel on `popup`.
  void build(engine::Layer* popup, const std::string& className, const PopupLook& look);
  // The same with an analytics name of its own (not "Reelhaven : " + the class name).
  void buildNamed(engine::Layer* popup, const std::string& screenName, const PopupLook& look);
  // The keyboard listener (off, switched on once after 1 s; its handler does nothing) and the touch
  // listener (not swallowing yet), both for the popup; `onBegan` gets the touch point in the popup's
  // space. Switches the event dispatcher on.
  // `onEnded` (may be empty) gets the point where a touch ended, after it was recorded.
  void installListeners(std::function<void(const engine::Vec2&)> onBegan,
                        std::function<void(const engine::Vec2&)> onEnded = {});
  // Switches the keyboard listener on (done by itself 1 s after the listeners were installed).
  void enableBackKey();

  // Entry: swallowing starts, the dimmer and the panel run (see above).
  void show(const PopupEntry& entry);
  // Exit to `exitPoint`; `closing` runs after swallowing stopped (the popup removes itself there or
  // hands over to another popup). `exitSound` false skips the exit sound.
  void hide(const engine::Vec2& exitPoint, std::function<void()> closing, bool exitSound = true);
  // Exit and removal of the popup from its parent, after `extra` (may be empty).
  void hideAndRemove(const engine::Vec2& exitPoint, std::function<void()> extra = {});

  // The deaf rule for the current moment.
  bool isDeaf() const;
  void setSwallowTouches(bool swallow);
  bool isSwallowingTouches() const;
  bool isBackKeyEnabled() const;

  engine::Layer* popup() const { return _popup; }
  engine::Sprite* dimmer() const { return _dimmer; }
  engine::Layer* panel() const { return _panel; }
  // The last touch point, in the popup's space.
  const engine::Vec2& lastTouch() const { return _lastTouch; }
  // The last touch point in world space (what isTapped takes).
  engine::Vec2 lastTouchWorld() const;

 private:
  void recordTouch(const engine::Touch* touch);

  engine::Layer* _popup = nullptr;
  engine::Sprite* _dimmer = nullptr;
  engine::Layer* _panel = nullptr;
  engine::EventListenerKeyboard* _keyboard = nullptr;
  engine::EventListenerTouchOneByOne* _touch = nullptr;
  PopupLook _look;
  engine::Vec2 _lastTouch;
};
