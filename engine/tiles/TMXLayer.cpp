/*
 * Turns one tile layer of a shared map into textured quads and submits them to the renderer. The
 * layer copies no tile data: it keeps a shared pointer to the map's resources and an index, and
 * its getters read through them. The first draw or tile count runs `buildMesh`, which passes each
 * non-empty cell to `appendTile`, which in turn adds four vertices to a batch for the tile's
 * texture. The mesh is then kept, and later draws only rewrite vertex colours when the displayed
 * colour or opacity has changed.
 */
#include "engine/tiles/TMXLayer.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/resources/Texture2D.h"

namespace engine {
namespace {

// Quads per draw call: the renderer indexes each call's vertices with 16 bits.
constexpr std::size_t kMaxQuadsPerBatch = 65536 / 4;

// Two triangles a quad, corners bottom-left, bottom-right, top-left, top-right.
const std::vector<std::uint16_t>& quadIndices() {
  // Built once and shared by all layers. Each batch numbers its vertices from 0, so the front of
  // this list fits a batch of any size; the second quad, for example, uses 4, 5, 6, 6, 5, 7.
  static const std::vector<std::uint16_t> indices = [] {
    std::vector<std::uint16_t> list;
    list.reserve(kMaxQuadsPerBatch * 6);
    for (std::size_t q = 0; q < kMaxQuadsPerBatch; ++q) {
      // The last quad starts at 65532 and its corners end at 65535, the largest value 16 bits
      // hold.
      const auto base = static_cast<std::uint16_t>(q * 4);
      for (std::uint16_t corner : {0, 1, 2, 2, 1, 3}) list.push_back(static_cast<std::uint16_t>(base + corner));
    }
    return list;
  }();
  return indices;
}

// Cells are stored row by row: in a layer 10 tiles wide, (3.7, 2.2) becomes column 3, row 2, index
// 23. `index` is left untouched when the result is false.
bool cellIndex(const Size& layerSize, const Vec2& coordinate, std::size_t& index) {
  // Written as negated comparisons so that NaN, for which every comparison is false, is refused
  // too.
  if (!(coordinate.x >= 0) || !(coordinate.y >= 0)) return false;
  const float column = std::floor(coordinate.x);
  const float row = std::floor(coordinate.y);
  if (column >= layerSize.width || row >= layerSize.height) return false;
  index = static_cast<std::size_t>(row) * static_cast<std::size_t>(layerSize.width) + static_cast<std::size_t>(column);
  return true;
}

// True when every pixel of `rect` (pixels, y down) is fully transparent; such tiles add nothing under
// normal blending, and maps laid over art for their tile data alone are made of them.
bool isFullyTransparent(const Texture2D& texture, const Rect& rect) {
  const int width = texture.getPixelsWide(), height = texture.getPixelsHigh();
  const std::vector<std::uint8_t>& pixels = texture.getPixels();
  // Without four bytes for every pixel there is nothing to judge by, so the tile counts as visible
  // and is drawn.
  if (pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return false;
  // The edges are rounded outward, so a partly covered pixel is checked too, then clamped to the
  // image so that no read leaves the buffer.
  const int x0 = std::clamp(static_cast<int>(std::floor(rect.origin.x)), 0, width);
  const int y0 = std::clamp(static_cast<int>(std::floor(rect.origin.y)), 0, height);
  const int x1 = std::clamp(static_cast<int>(std::ceil(rect.origin.x + rect.size.width)), x0, width);
  const int y1 = std::clamp(static_cast<int>(std::ceil(rect.origin.y + rect.size.height)), y0, height);
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* row = pixels.data() + (static_cast<std::size_t>(y) * width) * 4;
    for (int x = x0; x < x1; ++x) {
      if (row[x * 4 + 3] != 0) return false;
    }
  }
  return true;
}

}  // namespace

TMXLayer* TMXLayer::create(std::shared_ptr<const TMXMapResources> resources, std::size_t layerIndex) {
  auto* layer = new (std::nothrow) TMXLayer();
  if (!layer) return nullptr;
  // A layer that fails to initialise is deleted directly, before it has been handed to
  // autorelease.
  if (!layer->initWithResources(std::move(resources), layerIndex)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool TMXLayer::initWithResources(std::shared_ptr<const TMXMapResources> resources, std::size_t layerIndex) {
  // `_resources` is set only after these checks. The getters dereference it unchecked, so they may
  // be used only once this has succeeded.
  if (!Node::init() || !resources || layerIndex >= resources->info().layers.size()) return false;
  _resources = std::move(resources);
  _layerIndex = layerIndex;
  const TMXLayerInfo& layer = layerInfo();
  const Size& tile = getMapTileSize();
  setName(layer.name);
  setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  // A layer of 10 by 5 tiles on a 32-pixel grid is 320 by 160.
  setContentSize(Size(layer.layerSize.width * tile.width, layer.layerSize.height * tile.height));
  setPosition(layer.offset);
  setVisible(layer.visible);
  return true;
}

const std::string& TMXLayer::getLayerName() const { return layerInfo().name; }
const Size& TMXLayer::getLayerSize() const { return layerInfo().layerSize; }
const Size& TMXLayer::getMapTileSize() const { return _resources->info().tileSize; }
const ValueMap& TMXLayer::getProperties() const { return layerInfo().properties; }
float TMXLayer::getLayerOpacity() const { return layerInfo().opacity; }

Value TMXLayer::getProperty(const std::string& name) const {
  const ValueMap& properties = getProperties();
  const auto it = properties.find(name);
  return it == properties.end() ? Value() : it->second;
}

std::uint32_t TMXLayer::getTileGIDAt(const Vec2& tileCoordinate, std::uint32_t* flags) const {
  std::size_t index = 0;
  // Zeroed before the range check, so the caller gets 0 for a coordinate outside the layer.
  if (flags) *flags = 0;
  if (!cellIndex(getLayerSize(), tileCoordinate, index)) return 0;
  if (flags) *flags = layerInfo().flags[index];
  return layerInfo().gids[index];
}

// Rows count down from the top while y grows upward: with 5 rows of 32 pixels, row 0 sits at y 128
// and row 4 at 0. There is no range check, so a coordinate outside the layer gives a position
// outside it.
Vec2 TMXLayer::getPositionAt(const Vec2& tileCoordinate) const {
  const Size& tile = getMapTileSize();
  return Vec2(std::floor(tileCoordinate.x) * tile.width,
              (getLayerSize().height - 1 - std::floor(tileCoordinate.y)) * tile.height);
}

// Searches from the newest batch, because a texture's earlier batches are already full. The
// reference holds only until another batch is added, which may move the vector's contents.
TMXLayer::Batch& TMXLayer::batchFor(const Texture2D* texture) {
  // Tiles of one texture stay together, in row order, so a whole layer is one or a few draw calls.
  for (auto it = _batches.rbegin(); it != _batches.rend(); ++it) {
    if (it->texture == texture && it->vertices.size() < kMaxQuadsPerBatch * 4) return *it;
  }
  _batches.push_back(Batch{texture, {}});
  // The tiles still to place are an upper limit for this batch, so its vertices are never
  // reallocated while it fills.
  _batches.back().vertices.reserve(std::min(_tilesToPlace, kMaxQuadsPerBatch) * 4);
  return _batches.back();
}

void TMXLayer::appendTile(std::size_t cell, std::uint32_t gid, std::uint32_t flags) {
  const TMXMapInfo& map = _resources->info();
  const TMXTilesetInfo* tileset = map.tilesetForGid(gid);
  if (!tileset) return;
  // The lookup returns a pointer into the map's tileset vector, so subtracting the start gives the
  // index that the resources use.
  const std::size_t tilesetIndex = static_cast<std::size_t>(tileset - map.tilesets.data());
  const std::uint32_t localId = gid - tileset->firstGid;

  // A tile with an image of its own is drawn whole at that image's size; otherwise its rectangle
  // is cut from the tileset's sheet.
  const Texture2D* texture = _resources->tileImage(tilesetIndex, localId);
  Rect source;
  Size quad = tileset->tileSize;
  if (texture) {
    source = Rect(Vec2::ZERO, texture->getContentSize());
    quad = texture->getContentSize();
  } else {
    texture = _resources->sheet(tilesetIndex);
    if (!texture) return;
    source = tileset->rectForLocalId(localId, texture->getContentSize().width);
  }
  const Size sheet = texture->getContentSize();
  if (sheet.width <= 0 || sheet.height <= 0) return;
  // The pixel scan runs once per gid during a build. Flips can share the result, since they
  // rearrange the same pixels.
  auto [known, inserted] = _transparentByGid.try_emplace(gid, false);
  if (inserted) known->second = isFullyTransparent(*texture, source);
  if (known->second) return;

  const auto width = static_cast<std::size_t>(getLayerSize().width);
  const float column = static_cast<float>(cell % width);
  const float row = static_cast<float>(cell / width);
  const Size& grid = getMapTileSize();
  // Tiles larger than the grid grow up and to the right from the cell's lower-left corner.
  const Vec2 origin = Vec2(column * grid.width, (getLayerSize().height - 1 - row) * grid.height) + tileset->tileOffset;

  // Pixels become fractions of the texture: x 32 in a sheet 256 wide gives 0.125.
  const float u0 = source.origin.x / sheet.width, u1 = (source.origin.x + source.size.width) / sheet.width;
  const float v0 = source.origin.y / sheet.height, v1 = (source.origin.y + source.size.height) / sheet.height;
  // Corner (s, t) of the tile, t down; flips act on it as the file defines them: the diagonal
  // (axis swap) first, then horizontal and vertical.
  auto texCoord = [&](float s, float t) {
    // This goes from a drawn corner back to the source, so the steps are undone in reverse:
    // mirrors first, swap last. With horizontal and diagonal set, the top-left corner (0, 0)
    // becomes (1, 0), then (0, 1), the source's bottom-left: a quarter turn clockwise.
    if (flags & TMXTileFlags::kHorizontal) s = 1 - s;
    if (flags & TMXTileFlags::kVertical) t = 1 - t;
    if (flags & TMXTileFlags::kDiagonal) std::swap(s, t);
    return Vec2(u0 + s * (u1 - u0), v0 + t * (v1 - v0));
  };
  Batch& batch = batchFor(texture);
  // Positions run up and texture rows run down, so the bottom corners take t = 1. The order of the
  // four must match `quadIndices`.
  batch.vertices.push_back(Vertex{origin, texCoord(0, 1), _meshColor});
  batch.vertices.push_back(Vertex{origin + Vec2(quad.width, 0), texCoord(1, 1), _meshColor});
  batch.vertices.push_back(Vertex{origin + Vec2(0, quad.height), texCoord(0, 0), _meshColor});
  batch.vertices.push_back(Vertex{origin + Vec2(quad.width, quad.height), texCoord(1, 0), _meshColor});
}

void TMXLayer::buildMesh() {
  _batches.clear();
  _transparentByGid.clear();
  const TMXLayerInfo& layer = layerInfo();
  // Counted in advance so that `batchFor` can size its batches.
  _tilesToPlace = static_cast<std::size_t>(std::count_if(layer.gids.begin(), layer.gids.end(),
                                                         [](std::uint32_t gid) { return gid != 0; }));
  for (std::size_t cell = 0; cell < layer.gids.size(); ++cell) {
    if (layer.gids[cell] != 0) {
      appendTile(cell, layer.gids[cell], layer.flags[cell]);
      // Lowered only after the tile is placed, so a batch opened for this tile has room for it as
      // well.
      --_tilesToPlace;
    }
  }
  _transparentByGid.clear();
  _meshBuilt = true;
}

// New vertices are made with `_meshColor`, so the mesh always has that one colour and an equal
// colour needs no pass over it.
void TMXLayer::applyColor(const Color4B& color) {
  if (color == _meshColor) return;
  _meshColor = color;
  for (Batch& batch : _batches) {
    for (Vertex& vertex : batch.vertices) vertex.color = color;
  }
}

std::size_t TMXLayer::getDrawnTileCount() {
  if (!_meshBuilt) buildMesh();
  std::size_t tiles = 0;
  for (const Batch& batch : _batches) tiles += batch.vertices.size() / 4;
  return tiles;
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t /*flags*/) {
  if (!_meshBuilt) buildMesh();
  // Layer opacity 0.5 with a displayed opacity of 255 gives 127.5, which rounds to 128.
  const float alpha = getLayerOpacity() * static_cast<float>(getDisplayedOpacity());
  applyColor(Color4B(getDisplayedColor(), static_cast<std::uint8_t>(std::lround(alpha))));
  // A fully transparent layer submits nothing, but its mesh and colour are kept up to date.
  if (_meshColor.a == 0) return;
  const std::vector<std::uint16_t>& indices = quadIndices();
  for (const Batch& batch : _batches) {
    const std::size_t quads = batch.vertices.size() / 4;
    // Each quad takes six indices, so a batch of 10 quads passes the first 60 of the shared list.
    renderer.addTriangles(batch.texture, BlendMode::Normal, getGlobalZOrder(), batch.vertices,
                          std::span<const std::uint16_t>(indices.data(), quads * 6), nodeToWorld);
  }
}

}  // namespace engine
