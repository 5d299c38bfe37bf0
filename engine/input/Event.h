#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Node;
class Touch;

// What a listener's callback is handed along with the touch or key.
class Event : public Ref {
 public:
  enum class Type { TOUCH, KEYBOARD };

  explicit Event(Type type) : _type(type) {}
  Type getType() const { return _type; }
  // Stops the dispatch after the current listener.
  void stopPropagation() { _stopped = true; }
  bool isStopped() const { return _stopped; }
  // The node of the listener being called (null for fixed-priority listeners).
  Node* getCurrentTarget() const { return _currentTarget; }
  void setCurrentTarget(Node* node) { _currentTarget = node; }

 private:
  Type _type;
  bool _stopped = false;
  Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
 public:
  enum class EventCode { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELLED = 3 };

  explicit EventTouch(EventCode code) : Event(Type::TOUCH), _code(code) {}
  EventCode getEventCode() const { return _code; }

 private:
  EventCode _code;
};

class EventKeyboard : public Event {
 public:
  using KeyCode = engine::KeyCode;

  EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), _key(key), _pressed(pressed) {}
  KeyCode getKeyCode() const { return _key; }
  bool isPressed() const { return _pressed; }

 private:
  KeyCode _key;
  bool _pressed;
};

}  // namespace engine
