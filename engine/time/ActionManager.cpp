/*
 * Steps the actions of each node once a frame and holds a reference to an action for as long as it
 * is listed. addAction files the action under its target, in a map for lookup and in a list that
 * fixes the stepping order; update starts and steps the entries, and removeEntry takes them out.
 * Callbacks can add or remove actions while the lists are being walked, so removal only blanks the
 * entry, and compact erases it once no walk is in progress. A target without live actions leaves
 * the map at once but the list only in compact.
 */
#include "engine/time/ActionManager.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Action.h"

namespace engine {

namespace {
constexpr const char* kLogTag = "actions";
}  // namespace

struct ActionManager::Entry {
  Action* action = nullptr;  // retained; null once removed
  // The value of _frame when the action was added. update raises _frame first, so the two are
  // equal only for an action added during the running update: one added between updates 7 and 8
  // holds 7 and is stepped in 8, one added during 8 waits for 9.
  std::uint64_t addedInFrame = 0;
  bool started = false;
};

struct ActionManager::TargetActions {
  Node* target = nullptr;
  std::vector<Entry> actions;
  std::size_t live = 0;  // entries with an action
  bool paused = false;
  // Set when `live` reaches 0. The element then waits in _order for compact, and a new action for
  // the node gets a new element at the end.
  bool removed = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) {
    logTagged(LogPriority::Error, kLogTag, "addAction: null action or target ignored");
    return;
  }
  // A held action always has its holder as original target.
  if (auto holder = _byTarget.find(action->getOriginalTarget()); holder != _byTarget.end())
    for (const Entry& entry : holder->second->actions)
      if (entry.action == action) {
        logTagged(LogPriority::Error, kLogTag, "addAction: the action is already running; ignored");
        return;
      }
  TargetActions* element = nullptr;
  auto found = _byTarget.find(target);
  if (found != _byTarget.end()) {
    element = found->second;
  } else {
    auto made = std::make_unique<TargetActions>();
    made->target = target;
    made->paused = paused;
    element = made.get();
    _byTarget[target] = element;
    _order.push_back(std::move(made));
  }
  action->retain();
  action->setOriginalTarget(target);
  // removeEntry calls stop only when the action has a target, so clearing it here keeps an action
  // removed before its first step from being stopped without having started.
  action->setTarget(nullptr);
  element->actions.push_back({action, _frame, false});
  ++element->live;
}

// Outside an update or a removal walk this ends in compact, which can free `element` itself, so
// callers must not touch the element or go on with their index afterwards.
void ActionManager::removeEntry(TargetActions& element, std::size_t index) {
  Entry& entry = element.actions[index];
  if (!entry.action) return;
  Action* action = entry.action;
  // Blanked before stop and release, so code they call no longer finds the action here and cannot
  // remove it twice.
  entry.action = nullptr;
  --element.live;
  if (action->getTarget()) action->stop();
  action->release();
  _needsCompaction = true;
  if (element.live == 0) {
    element.removed = true;
    _byTarget.erase(element.target);
  }
  if (!_updating) compact();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  auto found = _byTarget.find(action->getOriginalTarget());
  if (found == _byTarget.end()) return;
  TargetActions& element = *found->second;
  for (std::size_t i = 0; i < element.actions.size(); ++i)
    if (element.actions[i].action == action) {
      removeEntry(element, i);
      return;
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  auto found = _byTarget.find(target);
  if (found == _byTarget.end()) return;
  TargetActions& element = *found->second;
  for (std::size_t i = 0; i < element.actions.size(); ++i)
    if (element.actions[i].action && element.actions[i].action->getTag() == tag) {
      removeEntry(element, i);
      return;
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
  auto found = _byTarget.find(target);
  if (found == _byTarget.end()) return;
  TargetActions* element = found->second;
  const bool wasUpdating = _updating;
  _updating = true;  // keep the element while walking it
  for (std::size_t i = 0; i < element->actions.size(); ++i)
    if (element->actions[i].action && element->actions[i].action->getTag() == tag) removeEntry(*element, i);
  _updating = wasUpdating;
  if (!_updating) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  auto found = _byTarget.find(target);
  if (found == _byTarget.end()) return;
  TargetActions* element = found->second;
  const bool wasUpdating = _updating;
  // Holds back compact, which would shift the entries under `i` and free the element with its last
  // action. Restoring the old value leaves the compaction to an enclosing update.
  _updating = true;
  for (std::size_t i = 0; i < element->actions.size(); ++i) removeEntry(*element, i);
  _updating = wasUpdating;
  if (!_updating) compact();
}

void ActionManager::removeAllActions() {
  // Collected first because each removal below may compact _order and invalidate an iterator into
  // it.
  std::vector<const Node*> targets;
  for (const auto& element : _order)
    if (!element->removed) targets.push_back(element->target);
  for (const Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  auto found = _byTarget.find(target);
  if (found == _byTarget.end()) return nullptr;
  for (const Entry& entry : found->second->actions)
    if (entry.action && entry.action->getTag() == tag) return entry.action;
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  auto found = _byTarget.find(target);
  return found == _byTarget.end() ? 0 : found->second->live;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
  std::size_t count = 0;
  for (const auto& [target, element] : _byTarget) count += element->live;
  return count;
}

void ActionManager::pauseTarget(const Node* target) {
  auto found = _byTarget.find(target);
  if (found != _byTarget.end()) found->second->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
  auto found = _byTarget.find(target);
  if (found != _byTarget.end()) found->second->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  auto found = _byTarget.find(target);
  return found != _byTarget.end() && found->second->paused;
}

std::vector<Node*> ActionManager::getTargets() const {
  std::vector<Node*> targets;
  for (const auto& element : _order)
    if (!element->removed) targets.push_back(element->target);
  return targets;
}

void ActionManager::compact() {
  if (!_needsCompaction) return;
  _needsCompaction = false;
  for (auto& element : _order)
    std::erase_if(element->actions, [](const Entry& e) { return e.action == nullptr; });
  std::erase_if(_order, [](const std::unique_ptr<TargetActions>& e) { return e->removed; });
}

void ActionManager::update(float dt) {
  ++_frame;
  const bool wasUpdating = _updating;
  _updating = true;
  // Targets that join during the update wait for the next frame; so do actions added now.
  const std::size_t targetCount = _order.size();
  for (std::size_t t = 0; t < targetCount; ++t) {
    TargetActions* element = _order[t].get();
    if (element->removed || element->paused) continue;
    Node* target = element->target;
    target->retain();
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
      // Tested per action, so a callback that pauses the target or removes its last action also
      // ends the stepping of its other actions for this frame.
      if (element->removed || element->paused) break;
      Entry& slot = element->actions[i];
      if (!slot.action || slot.addedInFrame == _frame) continue;
      Action* action = slot.action;
      action->retain();
      if (!slot.started) {
        // Set before the call: startWithTarget may add an action to this target, the vector may
        // then reallocate, and `slot` would dangle. For the same reason the lines below index the
        // vector again.
        slot.started = true;
        action->startWithTarget(target);
      }
      // The start may have removed the action (a callback, a cleanup).
      if (element->actions[i].action == action) action->step(dt);
      if (element->actions[i].action == action && action->isDone()) removeEntry(*element, i);
      action->release();
    }
    target->release();
  }
  _updating = wasUpdating;
  if (!_updating) compact();
}

}  // namespace engine
