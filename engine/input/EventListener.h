#pragma once
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

class Node;

// A registered receiver of input. Held (retained) by the dispatcher while registered; a listener
// bound to a node is removed when the node is cleaned up or destroyed.
class EventListener : public Ref {
 public:
  enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

  Type getType() const { return _type; }
  // A disabled listener is skipped (also when disabled during a dispatch, if not yet reached).
  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  bool isRegistered() const { return _registered; }
  // The node for scene-graph priority; null for fixed priority.
  Node* getAssociatedNode() const { return _node; }
  int getFixedPriority() const { return _fixedPriority; }
  // Paused with its node (Node::pause); skipped while paused.
  bool isPaused() const { return _paused; }

  virtual EventListener* clone() const = 0;

 protected:
  explicit EventListener(Type type) : _type(type) {}

 private:
  friend class EventDispatcher;

  Type _type;
  bool _enabled = true;
  bool _registered = false;
  bool _paused = false;
  Node* _node = nullptr;
  int _fixedPriority = 0;
  std::uint64_t _registration = 0;  // order of registering, for equal priorities
};

}  // namespace engine
