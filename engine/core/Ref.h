#pragma once
#include <cstddef>
#include <new>

namespace engine {

// Intrusive reference counting. A new object starts with one reference, owned by whoever made it;
// `autorelease` hands that reference to the current autorelease pool, drained at the end of every
// frame. Storage of every Ref-derived object is zero-filled before its constructor runs, so members
// without an initialiser start at zero (null pointers, false, 0).
class Ref {
 public:
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* p) noexcept;

  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  // Drops one reference; the object is deleted when none is left.
  void release();
  // Gives one reference to the current autorelease pool; returns this.
  Ref* autorelease();
  unsigned getReferenceCount() const { return _referenceCount; }

 protected:
  Ref();

 private:
  unsigned _referenceCount = 1;
};

// Retains a new value, releases the old one; either may be null.
template <class T>
void assignRetained(T*& slot, T* value) {
  if (value) value->retain();
  if (slot) slot->release();
  slot = value;
}

}  // namespace engine
