#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"

namespace engine {

class EventListener;
class Node;
class Touch;

// Delivers touches and keys to listeners.
//
// Order: fixed-priority listeners below 0 (lowest first), then scene-graph listeners front-most first
// (the reverse of draw order: global z, then local z and order of adding, children above their
// parent, z < 0 children below it), then fixed-priority listeners above 0. Equal fixed priorities go
// in the order registered. Scene-graph listeners are reached only when their node is in the running
// scene; listeners of invisible nodes still fire.
//
// During a dispatch: a listener registered waits for the next touch or key; one removed, disabled or
// paused (or whose node is paused) is skipped at once if not yet reached. Listeners and their nodes
// are held (retained) while called, so a handler may remove its own node with cleanup.
//
// `setEnabled(false)` drops all input; the director also blocks input during a scene transition,
// whatever `isEnabled` says. Moves and ends dropped that way are lost for their touch (its claimers
// get no end), and the claims end with it.
class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Registers a listener for `node` (not retained; a node's cleanup or destruction removes its
  // listeners). A null or already registered listener logs one line and does nothing.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // `priority` must not be 0 (0 is the scene graph's place): logged and ignored.
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(const Node* node, bool recursive = false);
  void removeAllEventListeners();
  void pauseEventListenersForTarget(const Node* node, bool recursive = false);
  void resumeEventListenersForTarget(const Node* node, bool recursive = false);

  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  // Set by the director for the length of a scene transition.
  void setInputBlocked(bool blocked) { _blocked = blocked; }
  bool isInputBlocked() const { return _blocked; }

  // Entry points for the view (touch locations already set on `touch`).
  void dispatchTouch(EventTouch::EventCode code, Touch* touch);
  void dispatchKey(KeyCode key, bool pressed);

  // Registered listeners (for tests and validation).
  std::size_t getListenerCount() const { return _listeners.size(); }
  std::vector<EventListener*> getListenersForTarget(const Node* node) const;

 private:
  // Both ways of adding a listener end here: scene-graph listeners have a node and priority 0.
  void registerListener(EventListener* listener, Node* node, int fixedPriority);
  bool accepting() const { return _enabled && !_blocked; }
  std::vector<EventListener*> orderedListeners(int type) const;
  bool reachable(const EventListener* listener) const;
  void unregister(EventListener* listener);
  void dropClaims(int touchId);

  std::vector<EventListener*> _listeners;  // retained, in order of registering
  std::map<int, std::vector<EventListener*>> _claims;  // touch id -> claimers in order (retained)
  std::uint64_t _registrations = 0;
  bool _enabled = true;
  bool _blocked = false;
};

}  // namespace engine
