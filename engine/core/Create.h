#pragma once
#include <new>
#include <utility>

namespace engine {

// Makes a T the way every node and popup is made: a non-throwing new (zero-filled storage, see Ref),
// then `init(args...)`; a failed init deletes the object and gives null; otherwise the object is
// autoreleased and returned.
template <class T, class... Args>
T* create(Args&&... args) {
  T* object = new (std::nothrow) T();
  if (!object) return nullptr;
  if (!object->init(std::forward<Args>(args)...)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

// The same through a named init function: non-throwing new, `(object->*init)(args...)` (a failure
// deletes it and gives null), autorelease.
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
