#pragma once
#include <vector>

namespace engine {

class Ref;

// Holds one reference per autoreleased object until `drain`, which the director calls at the end of
// every frame (tests that run no director drain it themselves).
class AutoreleasePool {
 public:
  static AutoreleasePool& current();

  void add(Ref* object);
  // Releases every held reference, including objects autoreleased while draining.
  void drain();
  bool contains(const Ref* object) const;
  std::size_t size() const { return _objects.size(); }

 private:
  std::vector<Ref*> _objects;
};

}  // namespace engine
