/*
 * Keeps a process-wide list of owed releases, one per add, so an object added twice is released
 * twice.
 */
#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::current() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::add(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::drain() {
  while (!_objects.empty()) {
    std::vector<Ref*> batch;
    // Swapping first keeps the loop valid when a release runs code that adds objects; those wait
    // for the next round.
    batch.swap(_objects);
    for (Ref* object : batch) object->release();
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
