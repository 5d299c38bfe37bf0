/*
 * Gives each instant action its factory, its copy, its reverse and its one effect on the target. A
 * create function allocates without throwing, hands the object to the autorelease pool and then
 * fills in its fields, so callers get null when memory runs out. The effects use the target
 * unchecked because ActionInstant::update calls perform only when there is one. Actions that may
 * detach the node hold both node and action while they work.
 */
#include "engine/time/ActionInstants.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Instants are made whole by their create functions, so no init step can fail.
template <class T>
T* autoreleased(T* action) {
  if (action) action->autorelease();
  return action;
}

}  // namespace

Place* Place::create(const Vec2& position) {
  auto* action = autoreleased(new (std::nothrow) Place());
  if (action) action->_position = position;
  return action;
}
Place* Place::clone() const { return Place::create(_position); }
// The earlier position is not recorded, so the reverse places the node at the same point again.
Place* Place::reverse() const { return Place::create(_position); }
void Place::perform() { getTarget()->setPosition(_position); }

Show* Show::create() { return autoreleased(new (std::nothrow) Show()); }
Show* Show::clone() const { return Show::create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::perform() { getTarget()->setVisible(true); }

Hide* Hide::create() { return autoreleased(new (std::nothrow) Hide()); }
Hide* Hide::clone() const { return Hide::create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::perform() { getTarget()->setVisible(false); }

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new (std::nothrow) ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }
// Toggling twice restores the first state, so the action is its own reverse.
ToggleVisibility* ToggleVisibility::reverse() const { return ToggleVisibility::create(); }
void ToggleVisibility::perform() { getTarget()->setVisible(!getTarget()->isVisible()); }

CallFunc* CallFunc::create(std::function<void()> function) {
  auto* action = autoreleased(new (std::nothrow) CallFunc());
  if (action) action->_function = std::move(function);
  return action;
}
// Copies the function object: values captured by copy are duplicated, while captured pointers and
// references still lead to the same objects.
CallFunc* CallFunc::clone() const { return CallFunc::create(_function); }
CallFunc* CallFunc::reverse() const { return CallFunc::create(_function); }

void CallFunc::perform() {
  // Calling an empty std::function would throw std::bad_function_call.
  if (!_function) return;
  // The function may remove the node and stop this action; both stay alive until it returns.
  Node* target = getTarget();
  target->retain();
  retain();
  _function();
  // This may destroy the action, so only the local target is used afterwards, never a member or
  // getTarget.
  release();
  target->release();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
  auto* action = autoreleased(new (std::nothrow) CallFuncN());
  if (action) action->_function = std::move(function);
  return action;
}
CallFuncN* CallFuncN::clone() const { return CallFuncN::create(_function); }
CallFuncN* CallFuncN::reverse() const { return CallFuncN::create(_function); }

void CallFuncN::perform() {
  if (!_function) return;
  Node* target = getTarget();
  target->retain();
  // Held for the same reason as in CallFunc::perform: the callback gets the node and may remove
  // it.
  retain();
  _function(target);
  release();
  target->release();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  auto* action = autoreleased(new (std::nothrow) RemoveSelf());
  if (action) action->_cleanup = cleanup;
  return action;
}
RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(_cleanup); }
RemoveSelf* RemoveSelf::reverse() const { return RemoveSelf::create(_cleanup); }

void RemoveSelf::perform() {
  Node* target = getTarget();
  target->retain();
  retain();
  // Removal can drop the last other references to the node and to this action, hence the retains
  // around it.
  target->removeFromParentAndCleanup(_cleanup);
  release();
  target->release();
}

}  // namespace engine
