#pragma once
#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Event;

// Key presses and releases; every enabled keyboard listener gets every key (no swallowing).
class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

  EventListenerKeyboard* clone() const override;

  EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
  bool init() { return true; }
};

}  // namespace engine
