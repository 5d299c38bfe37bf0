#pragma once
#include <new>
#include <utility>

namespace engine {

// Makes an action the way `create<T>` makes a node, through a named init function:
// non-throwing new, `(object->*init)(args...)` (failure deletes it and gives null), autorelease.
template <class T, class Init, class... Args>
T* createInitialised(Init init, Args&&... args) {
  T* object = new (std::nothrow) T();
  if (!object) return nullptr;
  if (!(object->*init)(std::forward<Args>(args)...)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace engine
