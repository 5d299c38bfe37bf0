/*
 * Builds keyboard listeners and copies them: a clone carries both handlers but starts enabled and
 * unregistered, whatever its source's state.
 */
#include "engine/input/EventListenerKeyboard.h"

#include "engine/core/Create.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() { return engine::create<EventListenerKeyboard>(); }

EventListenerKeyboard* EventListenerKeyboard::clone() const {
  auto* copy = create();
  if (!copy) return nullptr;
  copy->onKeyPressed = onKeyPressed;
  copy->onKeyReleased = onKeyReleased;
  return copy;
}

}  // namespace engine
