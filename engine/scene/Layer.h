#pragma once
#include "engine/scene/Node.h"

namespace engine {

// A full-window node that game screens and popups derive from. Defaults: the window's size
// (1136 x 640), anchor (0.5, 0.5) serving scale and rotation only, ignoring the anchor for position
// (its position is its lower-left corner).
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
};

}  // namespace engine
