#pragma once
#include <string>

#include "engine/core/Vec2.h"

namespace engine {

// One image packed into an atlas page. Pixel units, the page's origin at its top-left corner, y down.
//
// `width` x `height` is the region's own (unrotated, trimmed) size; with `degrees` 90 or 270 it
// occupies `height` x `width` pixels of the page. `degrees` is how far the packer turned the image
// counter-clockwise when it stored it (0, 90, 180 or 270). The trimmed image sits `offsetX` from the
// left and `offsetY` from the bottom of the original `originalWidth` x `originalHeight` image.
struct AtlasRegion {
  std::string name;
  int page = 0;  // index into SkeletonAtlas::pages
  int x = 0, y = 0;
  int width = 0, height = 0;
  int offsetX = 0, offsetY = 0;
  int originalWidth = 0, originalHeight = 0;
  int degrees = 0;
  int index = -1;  // frame number of a sequence; -1 when alone

  int packedWidth() const { return degrees == 90 || degrees == 270 ? height : width; }
  int packedHeight() const { return degrees == 90 || degrees == 270 ? width : height; }

  // Texture coordinates (0..1, v down) of the image's corners in the order bottom-left, bottom-right,
  // top-left, top-right, undoing the packer's turn; a page size of 0 gives all zeros.
  void texCoords(int pageWidth, int pageHeight, Vec2 (&out)[4]) const;
};

}  // namespace engine
