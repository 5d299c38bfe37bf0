#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Value.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/tiles/TMXMapResources.h"

namespace engine {

class Texture2D;

// One tile layer of a map, a child of its TMXTiledMap. Its space is the map's pixel space, y up:
// tile (column c, row r), the row counted from the top, has its lower-left corner at
// (c * tileWidth, (layerHeight - 1 - r) * tileHeight); the layer node itself sits at the layer's
// offset. Anchor (0, 0); content size layerSize * tileSize. Starts visible or not as the file says.
//
// Draws its tiles from the tileset textures (normal blending, the layer's opacity times the node's
// displayed opacity, tinted by the displayed colour), tiles of tilesets without a texture and tiles
// whose image is fully transparent excepted (they would add nothing).
class TMXLayer : public Node {
 public:
  // Null when `layerIndex` is out of range.
  static TMXLayer* create(std::shared_ptr<const TMXMapResources> resources, std::size_t layerIndex);
  bool initWithResources(std::shared_ptr<const TMXMapResources> resources, std::size_t layerIndex);

  const std::string& getLayerName() const;
  // Width and height in tiles.
  const Size& getLayerSize() const;
  // The map's grid cell in pixels.
  const Size& getMapTileSize() const;
  // The global id at (column from the left, row from the top), flip flags cleared; 0 for an empty
  // cell or a coordinate outside the layer. Fractions are dropped. `flags`, when given, receives the
  // cell's TMXTileFlags bits (0 when out of range).
  std::uint32_t getTileGIDAt(const Vec2& tileCoordinate, std::uint32_t* flags = nullptr) const;
  // The lower-left corner of a cell in the layer's space (pixels).
  Vec2 getPositionAt(const Vec2& tileCoordinate) const;
  // The layer's own properties.
  const ValueMap& getProperties() const;
  // One layer property; Null when absent.
  Value getProperty(const std::string& name) const;
  // 0..1 as the file says (multiplies the node's opacity when drawing).
  float getLayerOpacity() const;

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) override;

  // Tiles that will be drawn (with a texture, not fully transparent), built on first use.
  std::size_t getDrawnTileCount();

 private:
  struct Batch {
    const Texture2D* texture = nullptr;
    std::vector<Vertex> vertices;  // four corners a tile: bottom-left, bottom-right, top-left, top-right
  };

  const TMXLayerInfo& layerInfo() const { return _resources->info().layers[_layerIndex]; }
  void buildMesh();
  void appendTile(std::size_t cell, std::uint32_t gid, std::uint32_t flags);
  Batch& batchFor(const Texture2D* texture);
  void applyColor(const Color4B& color);

  std::shared_ptr<const TMXMapResources> _resources;
  std::size_t _layerIndex = 0;
  std::vector<Batch> _batches;
  bool _meshBuilt = false;
  std::size_t _tilesToPlace = 0;  // while building: tiles not yet placed, to size new batches
  std::unordered_map<std::uint32_t, bool> _transparentByGid;  // while building
  Color4B _meshColor{255, 255, 255, 255};
};

}  // namespace engine
