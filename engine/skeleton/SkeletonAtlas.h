#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/AtlasPage.h"
#include "engine/skeleton/AtlasRegion.h"

namespace engine {

// The text atlas that goes with a skeleton file ("name.atlas"): pages, each an image followed by the
// regions packed into it. Pages are separated by a blank line; a line "key: value[, value...]" sets a
// property of the page or region above it; any other line starts a region.
//
// Page keys:   size: w, h        format: RGBA8888         filter: min, mag    repeat: none|x|y|xy
//              pma: true|false
// Region keys: rotate: false|true|0|90|180|270   (true is 90)
//              xy: x, y   size: w, h   orig: w, h   offset: x, y   index: n
//              bounds: x, y, w, h   offsets: x, y, origW, origH   (the newer spelling of the above)
//              split, pad and unknown keys are read past.
// "orig" defaults to the region's size and "offset" to 0, 0.
class SkeletonAtlas {
 public:
  // Reads atlas text. Gives nothing, and the reason in `error`, when the text is empty, a region comes
  // before any page, a value is not a number, a region has no size or lies outside its page's size.
  [[nodiscard]] static std::optional<SkeletonAtlas> parse(std::string_view text, std::string* error = nullptr);

  const std::vector<AtlasPage>& pages() const { return _pages; }
  std::vector<AtlasPage>& pages() { return _pages; }
  const std::vector<AtlasRegion>& regions() const { return _regions; }
  // The first region of that name, or null.
  const AtlasRegion* findRegion(std::string_view name) const;

 private:
  std::vector<AtlasPage> _pages;
  std::vector<AtlasRegion> _regions;
};

}  // namespace engine
