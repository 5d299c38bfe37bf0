/*
 * Allocates counted objects with calloc and frees them with free, so the two must stay paired.
 */
#include "engine/core/Ref.h"

#include <cassert>
#include <cstdlib>

#include "engine/core/AutoreleasePool.h"

namespace engine {

void* Ref::operator new(std::size_t size) {
  void* p = std::calloc(1, size);
  if (!p) throw std::bad_alloc();
  return p;
}

void* Ref::operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::calloc(1, size); }

void Ref::operator delete(void* p) noexcept { std::free(p); }

Ref::Ref() = default;
Ref::~Ref() = default;

void Ref::retain() {
  assert(_referenceCount > 0 && "retain of a released object");
  ++_referenceCount;
}

void Ref::release() {
  assert(_referenceCount > 0 && "release of a released object");
  // The object may be gone after this line, so no member may be touched below it.
  if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
  // The count stays as it is: the pool takes over a reference that already exists.
  AutoreleasePool::current().add(this);
  return this;
}

}  // namespace engine
