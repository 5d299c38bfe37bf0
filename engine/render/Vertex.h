#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {

// One corner of a textured triangle.
//  position: design units, y up (node space when submitted, world space in a DrawList).
//  texCoord: normalised 0..1 over the whole texture, (0, 0) the top-left pixel corner of the image
//            (the first row of the file), v growing downwards. Ignored by untextured draws.
//  color:    multiplies the texel (tint in r, g, b; opacity in a); straight, not premultiplied, except
//            under BlendMode::Premultiplied, where the submitter premultiplies it.
struct Vertex {
  Vec2 position;
  Vec2 texCoord;
  Color4B color;
};

}  // namespace engine
