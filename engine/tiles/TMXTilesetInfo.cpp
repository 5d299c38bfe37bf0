/*
 * Maps a local tile id to its pixel rectangle on a sheet, counting ids row by row from the top
 * left.
 */
#include "engine/tiles/TMXTilesetInfo.h"

#include <cmath>

namespace engine {

std::uint32_t TMXTilesetInfo::columnsFor(float sheetWidth) const {
  if (columns > 0) return columns;
  const float step = tileSize.width + spacing;
  if (step <= 0) return 1;
  // The last tile needs no gap after it, so one spacing is added back: width 100, margin 1, tile
  // 32, spacing 1 gives 99 / 33 = 3.
  const float usable = sheetWidth - 2 * margin + spacing;
  const float fit = std::floor(usable / step);
  return fit >= 1 ? static_cast<std::uint32_t>(fit) : 1;
}

Rect TMXTilesetInfo::rectForLocalId(std::uint32_t localId, float sheetWidth) const {
  const std::uint32_t perRow = columnsFor(sheetWidth);
  const float column = static_cast<float>(localId % perRow);
  const float row = static_cast<float>(localId / perRow);
  return Rect(margin + column * (tileSize.width + spacing), margin + row * (tileSize.height + spacing),
              tileSize.width, tileSize.height);
}

}  // namespace engine
