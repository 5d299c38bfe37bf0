/*
 * Keeps one flat list of registered listeners and works out their calling order afresh for each
 * touch begin and each key, so changes of z order or parent need no bookkeeping here. A begin is
 * offered down that order, and listeners that return true are recorded as claimers under the touch
 * id. Moves, ends and cancels skip the ordering and go straight to those claimers. The list and
 * the claims each hold their own reference to a listener, and unregistering gives back both.
 * Handlers may add or remove listeners during a call, so dispatch walks retained copies and
 * rechecks each listener just before calling it.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/director/Director.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "input";

// Numbers the nodes of a tree in draw order (children with z < 0, the node, the rest).
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, std::size_t>& order, std::size_t& next) {
  // The split below relies on this list being sorted by local z. For a node whose leaf children
  // have z -1, 0 and 2, the first child gets 0, the node 1 and the others 2 and 3, so a higher
  // number means drawn later.
  const std::vector<Node*>& children = node->getChildrenInDrawOrder();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], order, next);
  order[node] = next++;
  for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}

// Holds references for the length of a dispatch.
class RetainedList {
 public:
  // Retaining each entry keeps its pointer valid even if a handler unregisters that listener
  // halfway through the loop; the destructor releases them on every way out.
  explicit RetainedList(std::vector<EventListener*> listeners) : _listeners(std::move(listeners)) {
    for (EventListener* l : _listeners) l->retain();
  }
  ~RetainedList() {
    for (EventListener* l : _listeners) l->release();
  }
  RetainedList(const RetainedList&) = delete;
  RetainedList& operator=(const RetainedList&) = delete;
  const std::vector<EventListener*>& get() const { return _listeners; }

 private:
  std::vector<EventListener*> _listeners;
};

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node) {
    logTagged(LogPriority::Error, kLogTag, "addEventListenerWithSceneGraphPriority: null listener or node ignored");
    return;
  }
  registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  if (!listener) {
    logTagged(LogPriority::Error, kLogTag, "addEventListenerWithFixedPriority: null listener ignored");
    return;
  }
  if (priority == 0) {
    logTagged(LogPriority::Error, kLogTag, "addEventListenerWithFixedPriority: priority 0 is reserved; ignored");
    return;
  }
  registerListener(listener, nullptr, priority);
}

void EventDispatcher::registerListener(EventListener* listener, Node* node, int fixedPriority) {
  // A listener has room for one node and one priority, so a second registration would overwrite
  // the first and put the listener in the list twice.
  if (listener->_registered) {
    logTagged(LogPriority::Error, kLogTag, "addEventListener: the listener is already registered; ignored");
    return;
  }
  listener->retain();
  listener->_registered = true;
  listener->_node = node;
  listener->_fixedPriority = fixedPriority;
  listener->_paused = false;
  // The number rises with each registration and breaks ties in sorting. A listener removed and
  // added again therefore goes behind its equals.
  listener->_registration = ++_registrations;
  _listeners.push_back(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
  listener->_registered = false;
  // One listener can have claimed several touches, each with its own reference, so every id is
  // searched. The list's reference is released last, which keeps the listener alive while the
  // claims are cleared.
  for (auto it = _claims.begin(); it != _claims.end(); ++it) {
    auto& claimers = it->second;
    auto found = std::find(claimers.begin(), claimers.end(), listener);
    if (found != claimers.end()) {
      claimers.erase(found);
      listener->release();
    }
  }
  _listeners.erase(std::find(_listeners.begin(), _listeners.end(), listener));
  listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->_registered) return;
  unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
  // Fixed-priority listeners store a null node, so a null argument would otherwise match all of
  // them.
  if (!node) return;
  // The loop runs over the copy that getListenersForTarget returns, because unregister erases from
  // _listeners.
  for (EventListener* listener : getListenersForTarget(node)) unregister(listener);
  if (recursive)
    for (const Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeAllEventListeners() {
  while (!_listeners.empty()) unregister(_listeners.back());
  for (auto& [id, claimers] : _claims)
    for (EventListener* l : claimers) l->release();
  _claims.clear();
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node, bool recursive) {
  if (!node) return;
  // This marks the listeners registered at this moment; one added to the node later starts
  // unpaused, though reachable still checks whether the node itself is paused.
  for (EventListener* listener : getListenersForTarget(node)) listener->_paused = true;
  if (recursive)
    for (const Node* child : node->getChildren()) pauseEventListenersForTarget(child, true);
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node, bool recursive) {
  if (!node) return;
  for (EventListener* listener : getListenersForTarget(node)) listener->_paused = false;
  if (recursive)
    for (const Node* child : node->getChildren()) resumeEventListenersForTarget(child, true);
}

std::vector<EventListener*> EventDispatcher::getListenersForTarget(const Node* node) const {
  std::vector<EventListener*> found;
  for (EventListener* listener : _listeners)
    if (listener->_node == node) found.push_back(listener);
  return found;
}

// Tested right before each call rather than when the order is built, so a change made by an
// earlier handler in the same dispatch counts at once. A listener without a node depends on its
// own flags alone.
bool EventDispatcher::reachable(const EventListener* listener) const {
  if (!listener->_registered || !listener->_enabled || listener->_paused) return false;
  const Node* node = listener->_node;
  return !node || (node->isRunning() && !node->isPaused());
}

std::vector<EventListener*> EventDispatcher::orderedListeners(int type) const {
  const auto wanted = static_cast<EventListener::Type>(type);
  std::vector<EventListener*> before, sceneGraph, after;
  for (EventListener* listener : _listeners) {
    if (listener->getType() != wanted) continue;
    if (listener->_node)
      sceneGraph.push_back(listener);
    else if (listener->_fixedPriority < 0)
      before.push_back(listener);
    else
      after.push_back(listener);
  }
  // Lower priorities come first: -5 runs before -1, and two listeners at 3 run in the order
  // registered.
  auto byPriority = [](const EventListener* l, const EventListener* r) {
    return l->_fixedPriority != r->_fixedPriority ? l->_fixedPriority < r->_fixedPriority
                                                  : l->_registration < r->_registration;
  };
  std::sort(before.begin(), before.end(), byPriority);
  std::sort(after.begin(), after.end(), byPriority);

  std::vector<EventListener*> ordered = std::move(before);
  Scene* scene = Director::getInstance()->getRunningScene();
  // Without a running scene there is no draw order to rank by, so scene-graph listeners are left
  // out and fixed-priority ones still get the input.
  if (!sceneGraph.empty() && scene) {
    std::unordered_map<const Node*, std::size_t> drawIndex;
    std::size_t next = 0;
    numberInDrawOrder(scene, drawIndex, next);
    // This has to come before the sort, whose drawIndex.at would throw for a node outside the
    // running scene.
    std::erase_if(sceneGraph, [&](const EventListener* l) { return drawIndex.count(l->_node) == 0; });
    // Front-most first: the reverse of draw order (global z, then tree order); a node's listeners
    // in the order registered.
    std::sort(sceneGraph.begin(), sceneGraph.end(), [&](const EventListener* l, const EventListener* r) {
      // Global z outranks tree position: a node at global z 1 with index 2 comes before one at
      // global z 0 with index 7. With equal global z, index 7 comes before index 2.
      const float lz = l->_node->getGlobalZOrder(), rz = r->_node->getGlobalZOrder();
      if (lz != rz) return lz > rz;
      const std::size_t li = drawIndex.at(l->_node), ri = drawIndex.at(r->_node);
      if (li != ri) return li > ri;
      return l->_registration < r->_registration;
    });
    ordered.insert(ordered.end(), sceneGraph.begin(), sceneGraph.end());
  }
  ordered.insert(ordered.end(), after.begin(), after.end());
  return ordered;
}

void EventDispatcher::dropClaims(int touchId) {
  auto found = _claims.find(touchId);
  if (found == _claims.end()) return;
  // The claimers are moved out and the entry erased before any release, so the map never holds a
  // pointer whose reference is already gone.
  std::vector<EventListener*> claimers = std::move(found->second);
  _claims.erase(found);
  for (EventListener* listener : claimers) listener->release();
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, Touch* touch) {
  if (!touch) return;
  const int id = touch->getID();
  // A new touch never inherits the claims of an earlier one whose end was dropped.
  if (code == EventTouch::EventCode::BEGAN) dropClaims(id);
  // A dropped move leaves the claims in place, so the touch carries on with its claimers if input
  // is accepted again before it ends. A dropped end or cancel is the last event for the touch, so
  // its claims go too.
  if (!accepting()) {
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) dropClaims(id);
    return;
  }
  // Held until the end of the function, so a handler that leads to the caller's reference being
  // released can't destroy the touch during the loop.
  touch->retain();
  EventTouch event(code);
  if (code == EventTouch::EventCode::BEGAN) {
    RetainedList listeners(orderedListeners(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE)));
    for (EventListener* listener : listeners.get()) {
      if (!reachable(listener)) continue;
      auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
      if (!touchListener->onTouchBegan) continue;
      Node* node = listener->_node;
      // The listener doesn't retain its node, so the node is held here in case the handler removes
      // it from the tree.
      if (node) node->retain();
      event.setCurrentTarget(node);
      const bool claimed = touchListener->onTouchBegan(touch, &event);
      if (node) node->release();
      // A handler may have unregistered its own listener and still return true. Recording that
      // claim would leave an entry that unregister has already passed over.
      if (claimed && listener->_registered) {
        listener->retain();
        _claims[id].push_back(listener);
        // Swallowing takes effect only together with a claim. A listener that returns false lets
        // the touch go on to the next one, whatever its swallow setting.
        if (touchListener->isSwallowTouches()) break;
      }
      // Stopping the event ends the offering but keeps the claims made so far, including one from
      // the listener that stopped it.
      if (event.isStopped()) break;
    }
  } else {
    auto found = _claims.find(id);
    if (found != _claims.end()) {
      // A copy is walked because a handler can unregister a claimer during a move, which erases
      // from the stored vector.
      std::vector<EventListener*> claimers = found->second;
      const bool finishing = code != EventTouch::EventCode::MOVED;
      // With the entry gone, unregister finds no claim for this touch, so a listener removed by
      // its own end handler isn't released twice.
      if (finishing) _claims.erase(found);  // the claims' references move to `claimers`
      RetainedList held(claimers);
      for (EventListener* listener : claimers) {
        if (!reachable(listener)) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        // This refers to the function stored inside the listener, so it stays valid through the
        // call only because `held` keeps the listener alive.
        const auto& handler = code == EventTouch::EventCode::MOVED   ? touchListener->onTouchMoved
                              : code == EventTouch::EventCode::ENDED ? touchListener->onTouchEnded
                                                                     : touchListener->onTouchCancelled;
        if (!handler) continue;
        Node* node = listener->_node;
        if (node) node->retain();
        event.setCurrentTarget(node);
        handler(touch, &event);
        if (node) node->release();
        if (event.isStopped()) break;
      }
      if (finishing)
        for (EventListener* listener : claimers) listener->release();
    }
  }
  touch->release();
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  if (!accepting()) return;
  EventKeyboard event(key, pressed);
  // Keys have no claims: a press and its release are ordered and delivered separately, so a
  // listener added between them can receive the release alone. Delivery goes on through the list
  // until a handler stops the event.
  RetainedList listeners(orderedListeners(static_cast<int>(EventListener::Type::KEYBOARD)));
  for (EventListener* listener : listeners.get()) {
    if (!reachable(listener)) continue;
    auto* keyListener = static_cast<EventListenerKeyboard*>(listener);
    const auto& handler = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
    if (!handler) continue;
    Node* node = listener->_node;
    if (node) node->retain();
    event.setCurrentTarget(node);
    handler(key, &event);
    if (node) node->release();
    if (event.isStopped()) break;
  }
}

}  // namespace engine
