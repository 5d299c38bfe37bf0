#include "engine/skeleton/AtlasRegion.h"

namespace engine {

void AtlasRegion::texCoords(int pageWidth, int pageHeight, Vec2 (&out)[4]) const {
  if (pageWidth <= 0 || pageHeight <= 0) {
    for (Vec2& v : out) v = Vec2::ZERO;
    return;
  }
  const float u = static_cast<float>(x) / static_cast<float>(pageWidth);
  const float v = static_cast<float>(y) / static_cast<float>(pageHeight);
  const float u2 = static_cast<float>(x + packedWidth()) / static_cast<float>(pageWidth);
  const float v2 = static_cast<float>(y + packedHeight()) / static_cast<float>(pageHeight);
  // The packed rectangle's corners, counter-clockwise from its top-left.
  const Vec2 packed[4] = {{u, v}, {u, v2}, {u2, v2}, {u2, v}};
  // The image's corners in the same counter-clockwise order (top-left, bottom-left, bottom-right,
  // top-right); a turn by k quarters moves each corner k places along that ring.
  const int quarters = (degrees / 90) & 3;
  const Vec2 topLeft = packed[quarters % 4];
  const Vec2 bottomLeft = packed[(1 + quarters) % 4];
  const Vec2 bottomRight = packed[(2 + quarters) % 4];
  const Vec2 topRight = packed[(3 + quarters) % 4];
  out[0] = bottomLeft;
  out[1] = bottomRight;
  out[2] = topLeft;
  out[3] = topRight;
}

}  // namespace engine
