#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/scene/Node.h"
#include "engine/tiles/TMXMapResources.h"

namespace engine {

class TMXLayer;

// A map read from a TMX file (see TMXParser for what is read), shown as one TMXLayer child per tile
// layer in file order (local z 0, 1, 2, ...).
//
// The node's space is the map's pixel space, y up: row 0 is the top row, drawn at the top; the node
// sits at its position with anchor (0, 0) and content size mapSize * tileSize, so a map at the
// origin of an unscaled parent shares the parent's coordinates.
//
// A tileset whose image is missing keeps its tiles and properties and draws nothing (the texture
// cache logs the missing image once).
class TMXTiledMap : public Node {
 public:
  // The map in `file` (found through FileUtils); null and one log line when the file is missing,
  // empty or not a valid map.
  [[nodiscard]] static TMXTiledMap* create(const std::string& file);
  // A map from text; relative paths in it count from `resourcePath`: a path ending in '/' or an
  // existing absolute folder is that folder, anything else is taken as a file whose folder is used
  // ("" resolves names through the search paths). Null and one log line when the text is not a
  // valid map.
  [[nodiscard]] static TMXTiledMap* createWithXML(const std::string& xml, const std::string& resourcePath);

  ~TMXTiledMap() override;

  bool initWithTMXFile(const std::string& file);
  bool initWithXML(const std::string& xml, const std::string& resourcePath);

  // Width and height in tiles.
  const Size& getMapSize() const;
  // Width and height of a grid cell in pixels.
  const Size& getTileSize() const;
  // The first layer with this name; null when there is none.
  TMXLayer* getLayer(const std::string& name) const;
  // Every layer, in file order.
  const std::vector<TMXLayer*>& getLayers() const { return _layers; }
  // The properties of tile `gid` (flip flags are ignored) as a ValueMap value; Null when the tile
  // has none. A property is present whatever its value ("Wall" = false is still a "Wall").
  Value getPropertiesForGID(std::uint32_t gid) const;
  // The map's own properties.
  const ValueMap& getProperties() const;
  // One map property; Null when absent.
  Value getProperty(const std::string& name) const;
  // Everything the file said.
  const TMXMapInfo& getMapInfo() const { return _resources->info(); }

 private:
  bool initWithInfo(TMXMapInfo info);

  std::shared_ptr<const TMXMapResources> _resources;
  std::vector<TMXLayer*> _layers;  // retained: a layer taken out of the tree stays valid here
};

}  // namespace engine
