/*
 * Turns map XML into a TMXMapInfo. A single-use MapReader checks the map's header, then walks its
 * elements in document order and appends tilesets and layers to the result, passing visibility,
 * opacity and offset down through groups. Tile data with an encoding goes through
 * TMXTileDataDecoder, and external tilesets come in through the caller's file reader. The first
 * failure stops the walk, and its reason travels back through the shared error string, so a caller
 * gets either a complete map or none.
 */
#include "engine/tiles/TMXParser.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/tiles/TMXTileDataDecoder.h"

namespace engine {
namespace {

// Global ids share their 32 bits with the flip flags, so no tile may reach the flag bits.
constexpr std::uint32_t kMaxGid = 0x0FFFFFFFu;
// Groups and class properties nest; bounded so hostile files cannot exhaust the stack.
constexpr int kMaxNesting = 32;
// Upper bound for a tile's width or height, 65536 pixels.
constexpr int kMaxTilePixels = 1 << 16;
constexpr unsigned kXmlOptions = pugi::parse_default;

// Accepts a whole decimal number with optional white space after it: "12 " gives 12, "12px" fails.
// Overflow is seen only through errno, so it must be cleared before strtoll. `out` is written on
// success only.
bool parseInt(const char* text, long long& out) {
  if (!text || !*text) return false;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  if (errno != 0 || *end != '\0') return false;
  out = value;
  return true;
}

// Works like parseInt but needs no errno: an overflowing number comes back from strtod as infinity
// and the finite test rejects it, along with a literal "inf" or "nan".
bool parseDouble(const char* text, double& out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
  if (*end != '\0' || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// A pixel amount or factor from an attribute; `fallback` when absent, unreadable or not finite, and
// bounded so sums of them stay finite.
float number(pugi::xml_attribute attribute, float fallback) {
  constexpr float kLimit = 1e7f;
  const float value = attribute.as_float(fallback);
  return std::isfinite(value) ? std::clamp(value, -kLimit, kLimit) : fallback;
}

// Holds the state of one parse: the map's folder, the running cell count and references to the
// caller's reader and error string. Use a new object for each map, since the cell count is not
// reset.
class MapReader {
 public:
  MapReader(const TMXParser::FileReader& readFile, std::string& error) : _readFile(readFile), _error(error) {}

  std::optional<TMXMapInfo> read(std::string_view xml, const std::string& mapPath) {
    if (xml.empty()) return fail("the file is empty");
    pugi::xml_document doc;
    // load_buffer copies the text, so the document does not depend on `xml` afterwards.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), kXmlOptions);
    if (!parsed) return fail(std::string("bad XML: ") + parsed.description());
    const pugi::xml_node map = doc.child("map");
    if (!map) return fail("no <map> element");

    const std::string orientation = map.attribute("orientation").as_string("orthogonal");
    if (orientation != "orthogonal") return fail("unsupported orientation '" + orientation + "'");
    if (map.attribute("infinite").as_int(0) != 0) return fail("infinite maps are not supported");

    TMXMapInfo info;
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    if (!readDimension(map, "width", width, 1 << 20) || !readDimension(map, "height", height, 1 << 20) ||
        !readDimension(map, "tilewidth", tileWidth, kMaxTilePixels) ||
        !readDimension(map, "tileheight", tileHeight, kMaxTilePixels))
      return std::nullopt;
    // Each side may be as large as 2^20, which would multiply to 2^40 cells, so the product needs
    // its own limit. Sides this small are also exact as floats, which lets readLayer cast them
    // back to int without loss.
    if (std::size_t(width) * std::size_t(height) > TMXParser::kMaxTilesPerLayer) return fail("the map is too large");
    info.mapSize = Size(float(width), float(height));
    info.tileSize = Size(float(tileWidth), float(tileHeight));

    // Must be set before the children are read, because readTileset resolves its paths against it.
    _folder = TMXParser::folderOf(mapPath);
    if (!readProperties(map, info.properties, 0)) return std::nullopt;
    if (!readChildren(map, info, LayerContext{}, 0)) return std::nullopt;
    return info;
  }

 private:
  struct LayerContext {
    bool visible = true;
    float opacity = 1.0f;
    Vec2 offset;
  };

  // Keeps the first reason given, so a caller further out cannot overwrite the more precise one
  // from deeper in. The return value lets read() fail in a single statement.
  std::nullopt_t fail(std::string reason) {
    if (_error.empty()) _error = std::move(reason);
    return std::nullopt;
  }

  // The same for methods that return bool; the result is false in every case.
  bool failed(std::string reason) {
    fail(std::move(reason));
    return false;
  }

  bool readDimension(pugi::xml_node node, const char* name, int& out, int max) {
    long long value = 0;
    // A missing attribute reads as empty text, which parseInt refuses, so absent, zero, negative
    // and oversized values all end here.
    if (!parseInt(node.attribute(name).value(), value) || value <= 0 || value > max)
      return failed(std::string("<") + node.name() + "> has no valid " + name);
    out = static_cast<int>(value);
    return true;
  }

  // Walks depth first, so a layer A, a group holding B and C, and a layer D end up as A, B, C, D.
  // Tilesets count only directly under the map (depth 0), and elements with other names are passed
  // over without an error.
  bool readChildren(pugi::xml_node parent, TMXMapInfo& info, const LayerContext& context, int depth) {
    for (pugi::xml_node child : parent.children()) {
      const char* name = child.name();
      bool ok = true;
      if (std::strcmp(name, "tileset") == 0 && depth == 0) {
        ok = readTileset(child, info);
      } else if (std::strcmp(name, "layer") == 0) {
        ok = readLayer(child, info, context);
      } else if (std::strcmp(name, "group") == 0) {
        // The map's own children are at depth 0, so 32 groups inside one another are accepted and
        // the 33rd fails.
        if (depth + 1 > kMaxNesting) return failed("groups nest too deeply");
        ok = readChildren(child, info, combine(child, context), depth + 1);
      }
      if (!ok) return false;
    }
    return true;
  }

  // Merges an element's own settings into those inherited from outside. A hidden group hides its
  // whole content, opacities multiply (0.5 inside 0.5 gives 0.25) and offsets add up: offsety 10
  // on the group and 5 on the layer give y = -15. It serves groups and layers alike.
  static LayerContext combine(pugi::xml_node node, const LayerContext& outer) {
    LayerContext inner;
    inner.visible = outer.visible && node.attribute("visible").as_int(1) != 0;
    inner.opacity = outer.opacity * std::clamp(number(node.attribute("opacity"), 1.0f), 0.0f, 1.0f);
    // The file's y grows downwards.
    inner.offset = outer.offset + Vec2(number(node.attribute("offsetx"), 0), -number(node.attribute("offsety"), 0));
    return inner;
  }

  bool readTileset(pugi::xml_node element, TMXMapInfo& info) {
    long long firstGid = 0;
    // The first id is read from the map's element even when the tileset is external, because it
    // describes this map's numbering. It starts at 1, as 0 marks an empty cell.
    if (!parseInt(element.attribute("firstgid").value(), firstGid) || firstGid < 1 || firstGid > kMaxGid)
      return failed("a tileset has no valid firstgid");

    // An external tileset keeps its own document alive while it is read.
    pugi::xml_document external;
    pugi::xml_node source = element;
    std::string folder = _folder;
    if (const pugi::xml_attribute sourceAttribute = element.attribute("source")) {
      const std::string path = TMXParser::resolve(_folder, sourceAttribute.value());
      // An empty reader function counts as a file that cannot be read.
      std::optional<std::string> text = _readFile ? _readFile(path) : std::nullopt;
      if (!text) return failed("cannot read the tileset file '" + path + "'");
      if (text->empty()) return failed("the tileset file '" + path + "' is empty");
      // The parsed document has its own copy of the text, so it outlives `text`, which ends with
      // this block.
      const pugi::xml_parse_result parsed = external.load_buffer(text->data(), text->size(), kXmlOptions);
      if (!parsed) return failed("bad XML in the tileset file '" + path + "': " + parsed.description());
      // From here on `source` points into the external document, while `element` still refers to
      // the map.
      source = external.child("tileset");
      if (!source) return failed("no <tileset> element in '" + path + "'");
      // Images are named relative to the tileset file. With the map in "maps/" and the source
      // "sets/b.tsx", an image "c.png" resolves to "maps/sets/c.png".
      folder = TMXParser::folderOf(path);
    }

    TMXTilesetInfo tileset;
    tileset.firstGid = static_cast<std::uint32_t>(firstGid);
    tileset.name = source.attribute("name").as_string();
    int tileWidth = 0, tileHeight = 0;
    if (!readDimension(source, "tilewidth", tileWidth, kMaxTilePixels) ||
        !readDimension(source, "tileheight", tileHeight, kMaxTilePixels))
      return false;
    tileset.tileSize = Size(float(tileWidth), float(tileHeight));
    tileset.spacing = std::max(0.0f, number(source.attribute("spacing"), 0));
    tileset.margin = std::max(0.0f, number(source.attribute("margin"), 0));
    // A missing count stays 0, which tilesetForGid treats as having no upper end.
    tileset.tileCount = source.attribute("tilecount").as_uint(0);
    tileset.columns = source.attribute("columns").as_uint(0);
    // The last id, firstGid + tileCount - 1, may not pass kMaxGid. Subtracting on the limit's side
    // avoids an unsigned overflow that a huge tileCount could cause in that sum.
    if (tileset.tileCount > kMaxGid - tileset.firstGid + 1) return failed("tileset '" + tileset.name + "' is too large");
    if (const pugi::xml_node offset = source.child("tileoffset"))
      tileset.tileOffset = Vec2(number(offset.attribute("x"), 0), -number(offset.attribute("y"), 0));
    if (const pugi::xml_node image = source.child("image")) {
      // An empty source leaves imagePath empty, and TMXMapResources then keeps a null sheet for
      // this tileset.
      if (const char* imageSource = image.attribute("source").value(); *imageSource)
        tileset.imagePath = TMXParser::resolve(folder, imageSource);
      tileset.imageSize = Size(std::max(0.0f, number(image.attribute("width"), 0)),
                               std::max(0.0f, number(image.attribute("height"), 0)));
    }

    for (pugi::xml_node tile : source.children("tile")) {
      long long localId = 0;
      // Bounds the local id so that firstGid + id stays within kMaxGid and the sum below cannot
      // wrap into the flag bits.
      if (!parseInt(tile.attribute("id").value(), localId) || localId < 0 || localId > kMaxGid - tileset.firstGid)
        return failed("tileset '" + tileset.name + "' has a tile without a valid id");
      const std::uint32_t id = static_cast<std::uint32_t>(localId);
      ValueMap properties;
      if (!readProperties(tile, properties, 0)) return false;
      // Stored by global id: with firstGid 101, local tile 4 goes under 105. Tiles without
      // properties get no entry.
      if (!properties.empty()) info.tileProperties[tileset.firstGid + id] = std::move(properties);
      if (const pugi::xml_node image = tile.child("image")) {
        if (const char* imageSource = image.attribute("source").value(); *imageSource)
          tileset.tileImages[id] = TMXParser::resolve(folder, imageSource);
      }
    }
    // Appending keeps file order, and the position in this vector is the index TMXMapResources
    // uses for its textures.
    info.tilesets.push_back(std::move(tileset));
    return true;
  }

  bool readLayer(pugi::xml_node element, TMXMapInfo& info, const LayerContext& outer) {
    TMXLayerInfo layer;
    layer.name = element.attribute("name").as_string();
    // The map's size is the default; a layer that states its own width or height replaces that
    // side.
    int width = static_cast<int>(info.mapSize.width), height = static_cast<int>(info.mapSize.height);
    if (element.attribute("width") && !readDimension(element, "width", width, 1 << 20)) return false;
    if (element.attribute("height") && !readDimension(element, "height", height, 1 << 20)) return false;
    const std::size_t cells = std::size_t(width) * std::size_t(height);
    if (cells > TMXParser::kMaxTilesPerLayer) return failed("layer '" + layer.name + "' is too large");
    // Charged before any tile data is decoded, so the limit also caps the memory used. Four layers
    // of 2^20 cells reach the total of 2^22 exactly, and one more cell fails.
    if (_totalCells + cells > TMXParser::kMaxTotalCells) return failed("the layers hold too many tiles");
    _totalCells += cells;
    layer.layerSize = Size(float(width), float(height));
    const LayerContext context = combine(element, outer);
    layer.visible = context.visible;
    layer.opacity = context.opacity;
    layer.offset = context.offset;
    if (!readProperties(element, layer.properties, 0)) return false;

    const pugi::xml_node data = element.child("data");
    if (!data) return failed("layer '" + layer.name + "' has no <data>");
    // Chunks are refused here as well as by the map's "infinite" attribute, since a layer may hold
    // them even if that attribute is absent.
    if (data.child("chunk")) return failed("layer '" + layer.name + "' is chunked (infinite map)");
    std::vector<std::uint32_t> raw;
    const char* encoding = data.attribute("encoding").value();
    // A non-empty encoding means the ids are in the element's text; otherwise each cell is a
    // <tile> child.
    if (*encoding) {
      std::string reason;
      std::optional<std::vector<std::uint32_t>> decoded = TMXTileDataDecoder::decode(
          encoding, data.attribute("compression").value(), data.child_value(), cells, reason);
      if (!decoded) return failed("layer '" + layer.name + "': " + reason);
      raw = std::move(*decoded);
    } else {
      raw.reserve(cells);
      for (pugi::xml_node tile : data.children("tile")) {
        // Tested before the push, so surplus elements never grow the vector beyond `cells`.
        if (raw.size() == cells) return failed("layer '" + layer.name + "' has too many <tile> elements");
        // A <tile> without a gid is an empty cell.
        raw.push_back(tile.attribute("gid").as_uint(0));
      }
      if (raw.size() != cells) return failed("layer '" + layer.name + "' has too few <tile> elements");
    }
    layer.gids.resize(cells);
    layer.flags.resize(cells);
    for (std::size_t k = 0; k < cells; ++k) {
      // Splits each raw id in two: 0x80000005 becomes gid 5 with the horizontal flag. `raw` holds
      // exactly `cells` entries on both paths above, so the index stays in range.
      layer.gids[k] = raw[k] & ~TMXTileFlags::kAll;
      layer.flags[k] = raw[k] & TMXTileFlags::kAll;
    }
    info.layers.push_back(std::move(layer));
    return true;
  }

  // Adds the owner's properties to `out`. An owner without a <properties> child adds nothing and
  // still succeeds, while one bad value fails the whole map. `depth` counts nested class values
  // only, so callers outside start at 0.
  bool readProperties(pugi::xml_node owner, ValueMap& out, int depth) {
    for (pugi::xml_node property : owner.child("properties").children("property")) {
      const std::string name = property.attribute("name").as_string();
      if (name.empty()) continue;
      const std::string type = property.attribute("type").as_string("string");
      // Multi-line strings are written as the element's text instead of a value attribute.
      const pugi::xml_attribute valueAttribute = property.attribute("value");
      // Only a missing attribute falls back to the element's text; value="" stays an empty string.
      const char* text = valueAttribute ? valueAttribute.value() : property.child_value();
      Value value;
      if (type == "string" || type == "color" || type == "file") {
        value = Value(std::string(text));
      } else if (type == "int" || type == "object") {
        long long number = 0;
        // The number is read as long long and then compared with int's range, so 3000000000 is
        // refused instead of being wrapped by the cast.
        if (!parseInt(text, number) || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max())
          return failed("property '" + name + "' has a bad " + type + " value");
        value = Value(static_cast<int>(number));
      } else if (type == "float") {
        double number = 0;
        if (!parseDouble(text, number)) return failed("property '" + name + "' has a bad float value");
        value = Value(number);
      } else if (type == "bool") {
        const std::string word = text;
        if (word == "true" || word == "1") {
          value = Value(true);
        } else if (word == "false" || word == "0") {
          value = Value(false);
        } else {
          return failed("property '" + name + "' has a bad bool value");
        }
      } else if (type == "class") {
        if (depth + 1 > kMaxNesting) return failed("class properties nest too deeply");
        ValueMap members;
        // A class property carries its members in a <properties> child of its own, so it can be
        // passed as the owner in turn.
        if (!readProperties(property, members, depth + 1)) return false;
        value = Value(std::move(members));
      } else {
        // Types from newer editors read as their text, so such maps still load.
        value = Value(std::string(text));
      }
      // When a name occurs twice, the later value replaces the earlier one.
      out[name] = std::move(value);
    }
    return true;
  }

  // Both references bind to arguments of parse(), so a reader must not outlive that call.
  const TMXParser::FileReader& _readFile;
  std::string& _error;
  std::string _folder;
  // Cells of the layers read so far, at any group depth.
  std::size_t _totalCells = 0;
};

}  // namespace

std::optional<TMXMapInfo> TMXParser::parse(std::string_view xml, const std::string& mapPath,
                                           const FileReader& readFile, std::string& error) {
  // Needed before reading starts: fail() writes only into an empty string, so an old message would
  // hide the new reason.
  error.clear();
  return MapReader(readFile, error).read(xml, mapPath);
}

// "maps/a.tmx" gives "maps/", and "a.tmx" gives "". Only '/' counts as a separator.
std::string TMXParser::folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Joins by plain concatenation, so `folder` must end in '/' as folderOf returns it. A "../" in the
// name is kept as written.
std::string TMXParser::resolve(const std::string& folder, const std::string& name) {
  if (name.empty() || name.front() == '/' || folder.empty()) return name;
  return folder + name;
}

}  // namespace engine
