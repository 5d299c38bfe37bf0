/*
 * Computes and stores the four corners of an attachment's quad, so a change to its placement, size
 * or region needs another updateCorners call.
 */
#include "engine/skeleton/RegionAttachment.h"

#include <cmath>
#include <numbers>

#include "engine/skeleton/AtlasRegion.h"

namespace engine {

void RegionAttachment::updateCorners() {
  // The trimmed image's share of the original image, as fractions from its bottom-left corner.
  float left = 0.0f, bottom = 0.0f, right = 1.0f, top = 1.0f;
  if (region && region->originalWidth > 0 && region->originalHeight > 0) {
    const float ow = static_cast<float>(region->originalWidth);
    const float oh = static_cast<float>(region->originalHeight);
    left = static_cast<float>(region->offsetX) / ow;
    bottom = static_cast<float>(region->offsetY) / oh;
    right = left + static_cast<float>(region->width) / ow;
    top = bottom + static_cast<float>(region->height) / oh;
  }
  const float w = width * scaleX, h = height * scaleY;
  // Measured from the original image's centre: with w 200 and a share of 0.1 to 0.7, x runs from
  // -80 to 40.
  const float x0 = (left - 0.5f) * w, x1 = (right - 0.5f) * w;
  const float y0 = (bottom - 0.5f) * h, y1 = (top - 0.5f) * h;
  const float radians = rotation * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  auto place = [&](float px, float py) { return Vec2(x + px * c - py * s, y + px * s + py * c); };
  // The same corner order as AtlasRegion::texCoords, so positions and texture coordinates pair by
  // index.
  corners[0] = place(x0, y0);
  corners[1] = place(x1, y0);
  corners[2] = place(x0, y1);
  corners[3] = place(x1, y1);
}

}  // namespace engine
