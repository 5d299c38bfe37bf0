/*
 * Builds a map node from a file or from XML text. Both routes parse into a TMXMapInfo and meet in
 * initWithInfo, which moves it into shared resources and creates one child layer per parsed layer.
 * The getters read from those resources, so they need an init that has succeeded. Parse errors are
 * logged here, once, with the parser's reason.
 */
#include "engine/tiles/TMXTiledMap.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/tiles/TMXLayer.h"
#include "engine/tiles/TMXParser.h"

namespace engine {
namespace {

constexpr const char* kLogTag = "TMXTiledMap";

// Runs `init` on a new map and gives back an autoreleased pointer, which a caller must retain to
// keep. If `init` fails the map is deleted, and its destructor releases the layers made up to that
// point.
template <class Init>
TMXTiledMap* makeMap(Init&& init) {
  auto* map = new (std::nothrow) TMXTiledMap();
  if (!map) return nullptr;
  if (!init(*map)) {
    delete map;
    return nullptr;
  }
  map->autorelease();
  return map;
}

// Tilesets are read quietly: a missing one is reported once, in the map's own failure line.
std::optional<std::string> readQuietly(const std::string& path) {
  FileUtils& files = FileUtils::getInstance();
  const std::string full = files.fullPathForFilename(path);
  if (full.empty()) return std::nullopt;
  return files.getStringFromFile(full);
}

// True only when the size could be read and is 0; a failed query sets `error` and gives false.
bool isEmptyFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::file_size(path, error) == 0 && !error;
}

}  // namespace

TMXTiledMap* TMXTiledMap::create(const std::string& file) {
  return makeMap([&](TMXTiledMap& map) { return map.initWithTMXFile(file); });
}

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& xml, const std::string& resourcePath) {
  return makeMap([&](TMXTiledMap& map) { return map.initWithXML(xml, resourcePath); });
}

TMXTiledMap::~TMXTiledMap() {
  // Gives back the references initWithInfo took.
  for (TMXLayer* layer : _layers) layer->release();
}

bool TMXTiledMap::initWithTMXFile(const std::string& file) {
  FileUtils& files = FileUtils::getInstance();
  const std::string fullPath = files.fullPathForFilename(file);
  if (fullPath.empty()) {
    logTagged(LogPriority::Error, kLogTag, "cannot load '%s': file not found", file.c_str());
    return false;
  }
  const std::string xml = files.getStringFromFile(file);
  // An unreadable file has had its line from FileUtils; only a truly empty one is reported here.
  if (xml.empty() && !isEmptyFile(fullPath)) return false;
  std::string error;
  // The full path is passed on, so tilesets and images resolve next to the file that was found,
  // not against the shorter name the caller used.
  std::optional<TMXMapInfo> info = TMXParser::parse(xml, fullPath, readQuietly, error);
  if (!info) {
    logTagged(LogPriority::Error, kLogTag, "cannot load '%s': %s", file.c_str(), error.c_str());
    return false;
  }
  return initWithInfo(std::move(*info));
}

bool TMXTiledMap::initWithXML(const std::string& xml, const std::string& resourcePath) {
  // A folder given as such gets its slash, so that its last name is not taken for a file name.
  std::string base = resourcePath;
  // Without the slash, folderOf("maps") would return "" and the folder would be lost; "maps/" is
  // returned whole.
  if (!base.empty() && base.back() != '/' && FileUtils::getInstance().isDirectoryExist(base)) base += '/';
  std::string error;
  std::optional<TMXMapInfo> info = TMXParser::parse(xml, base, readQuietly, error);
  if (!info) {
    logTagged(LogPriority::Error, kLogTag, "cannot load the map text: %s", error.c_str());
    return false;
  }
  return initWithInfo(std::move(*info));
}

bool TMXTiledMap::initWithInfo(TMXMapInfo info) {
  if (!Node::init()) return false;
  // From here the parsed map lives in the shared object, and `info` has been moved from. The
  // layers receive the same pointer.
  _resources = std::make_shared<const TMXMapResources>(std::move(info));
  const TMXMapInfo& map = _resources->info();
  setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  // A map of 10 by 5 tiles of 32 by 32 pixels is 320 by 160. Layer offsets are not included.
  setContentSize(Size(map.mapSize.width * map.tileSize.width, map.mapSize.height * map.tileSize.height));
  for (std::size_t k = 0; k < map.layers.size(); ++k) {
    TMXLayer* layer = TMXLayer::create(_resources, k);
    if (!layer) return false;
    // The map's own reference keeps the pointers in _layers valid even if a layer is later removed
    // as a child.
    layer->retain();
    _layers.push_back(layer);
    // `k` is the layer's index in the shared info and also the order passed to addChild.
    addChild(layer, static_cast<int>(k));
  }
  return true;
}

const Size& TMXTiledMap::getMapSize() const { return _resources->info().mapSize; }
const Size& TMXTiledMap::getTileSize() const { return _resources->info().tileSize; }
const ValueMap& TMXTiledMap::getProperties() const { return _resources->info().properties; }

// When names repeat, the first layer in file order is returned. The pointer is not retained for
// the caller.
TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
  for (TMXLayer* layer : _layers) {
    if (layer->getLayerName() == name) return layer;
  }
  return nullptr;
}

Value TMXTiledMap::getPropertiesForGID(std::uint32_t gid) const {
  const auto& tiles = _resources->info().tileProperties;
  // Flags are masked off first, so a raw id works too: 0x80000005 finds the properties of tile 5.
  const auto it = tiles.find(gid & ~TMXTileFlags::kAll);
  return it == tiles.end() ? Value() : Value(it->second);
}

Value TMXTiledMap::getProperty(const std::string& name) const {
  const ValueMap& properties = getProperties();
  const auto it = properties.find(name);
  // A default Value stands for a missing property.
  return it == properties.end() ? Value() : it->second;
}

}  // namespace engine
