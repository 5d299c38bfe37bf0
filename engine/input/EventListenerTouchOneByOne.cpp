/*
 * Builds touch listeners and copies them: a clone carries the four handlers and the swallow flag,
 * but starts enabled and unregistered whatever its source's state.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

#include "engine/core/Create.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return engine::create<EventListenerTouchOneByOne>(); }

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
  auto* copy = create();
  if (!copy) return nullptr;
  copy->onTouchBegan = onTouchBegan;
  copy->onTouchMoved = onTouchMoved;
  copy->onTouchEnded = onTouchEnded;
  copy->onTouchCancelled = onTouchCancelled;
  copy->_swallow = _swallow;
  return copy;
}

}  // namespace engine
