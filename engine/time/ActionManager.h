#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, once a frame, before the schedules.
//
// - `addAction` holds the action at once (the count rises immediately, paused actions count too);
//   its first step is in the next frame's update, never inside `addAction`, even for instant and
//   zero-length actions. That first step calls `startWithTarget` and then steps by the frame's dt.
// - Targets are stepped in the order their first action was added (a target whose actions all end
//   leaves the order and joins at the end when it runs another); each target's actions in the order
//   they were run.
// - An action added during an update waits for the next frame. An action removed during an update is
//   not stepped again, not even later in the same frame.
// - The target and the action are held (retained) while the action steps, so a callback may remove
//   its node with cleanup. Targets are not retained otherwise: a Node removes its actions when
//   destroyed. Actions are retained while held.
// - A paused target keeps its actions and their elapsed time.
class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Null action or target, or an action that is already held, logs one line and does nothing.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, const Node* target);
  void removeAllActionsByTag(int tag, const Node* target);
  void removeAllActionsFromTarget(const Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  std::size_t getNumberOfRunningActions() const;

  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);
  bool isTargetPaused(const Node* target) const;

  // Every target currently holding an action, in stepping order (for validation).
  std::vector<Node*> getTargets() const;

  void update(float dt);

 private:
  struct Entry;
  struct TargetActions;

  void removeEntry(TargetActions& element, std::size_t index);
  void compact();

  std::vector<std::unique_ptr<TargetActions>> _order;  // in the order the first action was added
  std::unordered_map<const Node*, TargetActions*> _byTarget;
  std::uint64_t _frame = 0;
  bool _updating = false;
  bool _needsCompaction = false;
};

}  // namespace engine
