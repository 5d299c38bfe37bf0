#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tiles/TMXMapInfo.h"

namespace engine {

// Reads a map in the TMX format of the Tiled editor: orthogonal, finite maps; tile layers in csv,
// base64, base64 + zlib and base64 + gzip, or as one <tile gid> element per cell; layers inside
// groups (flattened, visibility and offsets combined); embedded tilesets and external .tsx files;
// properties of the map, layers and tiles of every type (string, int, float, bool, color, file,
// object, class). Object groups and image layers are skipped.
//
// Property values become Values: string, color and file as strings (a colour stays "#AARRGGBB" as
// written, a file path as written); int and object as ints; float as a double; bool as a bool
// (a "false" value is still present); class as a ValueMap of its members.
//
// Relative paths (external tilesets, images) are resolved against the folder of the file naming
// them. Parsing never touches images: a missing sheet is the map node's concern.
class TMXParser {
 public:
  // Gives the whole text of a file by its resolved path; nullopt when it cannot be read.
  using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

  // Largest map (and layer) the parser accepts, in tiles, and the largest number of cells over
  // all layers together: bad files cannot make it allocate without bound.
  static constexpr std::size_t kMaxTilesPerLayer = std::size_t(1) << 20;
  static constexpr std::size_t kMaxTotalCells = std::size_t(1) << 22;

  // `xml` is the map file's text, `mapPath` its path (used to resolve relative paths only).
  // On failure returns nullopt and sets `error` to one short reason.
  [[nodiscard]] static std::optional<TMXMapInfo> parse(std::string_view xml, const std::string& mapPath,
                                                       const FileReader& readFile, std::string& error);

  // The folder part of `path` including its last '/', or "" when it has none.
  static std::string folderOf(const std::string& path);
  // `name` as seen from `folder`: unchanged when absolute or when `folder` is empty.
  static std::string resolve(const std::string& folder, const std::string& name);
};

}  // namespace engine
