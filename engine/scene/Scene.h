#pragma once
#include "engine/scene/Node.h"

namespace engine {

// The root of a drawn node tree. Defaults: the window's size (1136 x 640 once the design resolution
// is set), anchor (0.5, 0.5), ignoring the anchor for position (so its position is its lower-left
// corner, (0, 0) by default).
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

}  // namespace engine
