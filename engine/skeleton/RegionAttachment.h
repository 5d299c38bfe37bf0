#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {

struct AtlasRegion;

// An image fixed to a slot's bone: a `width` x `height` rectangle centred at (x, y) in bone space,
// turned by `rotation` degrees counter-clockwise and scaled. A trimmed atlas region fills only its
// part of the rectangle, so whitespace the packer removed stays empty.
struct RegionAttachment {
  std::string name;  // the key in its skin
  std::string path;  // the atlas region's name (the key when the file gives no "path")
  float x = 0.0f, y = 0.0f;
  float rotation = 0.0f;
  float scaleX = 1.0f, scaleY = 1.0f;
  float width = 0.0f, height = 0.0f;
  Color4F color;
  const AtlasRegion* region = nullptr;  // null when read without an atlas: the whole rectangle, untextured
  int page = -1;                        // the region's atlas page, -1 without one

  // Bone-space corners in the order bottom-left, bottom-right, top-left, top-right.
  Vec2 corners[4];

  // Works out `corners` from the placement and the region's trim; call after changing either.
  void updateCorners();
};

}  // namespace engine
