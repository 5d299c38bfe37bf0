/*
 * Loads map files through TMXTiledMap and checks what a game would see: sizes, tile queries, tile
 * properties, layer visibility, draw output and log lines. Most tests use the same small map,
 * found through a search path that the fixture adds before each test and takes away afterwards.
 * Drawing is checked twice, once on the recorded vertices and once on the pixels of a software
 * renderer, with the map visited between beginFrame and endFrame. Log captures are opened before
 * the load, because loading is what writes the lines.
 */
#include "engine/tiles/TMXTiledMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/AutoreleasePool.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/tiles/TMXLayer.h"

namespace {

using engine::FileUtils;
using engine::LogCapture;
using engine::TMXLayer;
using engine::TMXTiledMap;
using engine::Value;
using engine::Vec2;

// Keeps the draw list and shows nothing.
class ListRenderer : public engine::Renderer {
 protected:
  // Does nothing on purpose: the tests read the list through getDrawList() after endFrame().
  void execute(const engine::DrawList&) override {}
};

// tests/data/tiles/hall.tmx: 4 x 3 tiles of 16 px. Tileset "floor" (gids 1-4, floor.png present),
// tileset "walls" from sets/walls.tsx (gids 5-8, its image not shipped). Layers "Background" (csv)
// and "Decor" (zlib, hidden).
class TMXTiledMapTest : public ::testing::Test {
 protected:
  // The search paths and the texture cache are shared by the whole process. The old paths are
  // saved before the new one is added, so that TearDown can put them back.
  void SetUp() override {
    _paths = FileUtils::getInstance().getSearchPaths();
    FileUtils::getInstance().addSearchPath(std::string(RH_TEST_DATA_DIR) + "/tiles");
    // Forget earlier failures, so each test sees the cache's one line about the missing image.
    engine::TextureCache::getInstance().removeAllTextures();
  }
  // The tests never release the maps they create, so the pool is drained here to keep objects from
  // one test from living into the next.
  void TearDown() override {
    engine::AutoreleasePool::current().drain();
    FileUtils::getInstance().setSearchPaths(_paths);
  }

 private:
  // Search paths as they were before the test.
  std::vector<std::string> _paths;
};

// Cells are addressed as (column, row) with row 0 at the top, while positions have y pointing up.
// The test pins both conventions and the link between them.
TEST_F(TMXTiledMapTest, ReadsSizesLayersAndTilesCountedFromTheTop) {
  TMXTiledMap* map = TMXTiledMap::create("hall.tmx");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getMapSize(), engine::Size(4, 3));
  EXPECT_EQ(map->getTileSize(), engine::Size(16, 16));
  // 4 * 16 = 64 wide and 3 * 16 = 48 high.
  EXPECT_EQ(map->getContentSize(), engine::Size(64, 48));
  EXPECT_EQ(map->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(map->getProperty("Kind"), Value("hall"));
  EXPECT_EQ(map->getLayer("Spots"), nullptr) << "object groups are not layers";
  EXPECT_EQ(map->getLayer("Nowhere"), nullptr);

  TMXLayer* background = map->getLayer("Background");
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->getLayerSize(), engine::Size(4, 3));
  struct Row {
    const char* name;
    Vec2 cell;
    std::uint32_t gid;
  };
  // The cell (1.9, 0.5) is read as (1, 0). The last row shows that the range has to be checked
  // before fractions are dropped: cutting -0.5 toward zero would give row 0 and answer gid 1
  // instead of 0. Cells outside the map read as empty and are no error.
  const Row rows[] = {
      {"top-left", {0, 0}, 1},
      {"top row, second column", {1, 0}, 2},
      {"empty cell", {2, 0}, 0},
      {"second row from the top", {0, 1}, 3},
      {"flipped tile, flag cleared", {2, 1}, 4},
      {"bottom-right", {3, 2}, 5},
      {"fractions dropped", {1.9f, 0.5f}, 2},
      {"left of the map", {-1, 0}, 0},
      {"right of the map", {4, 0}, 0},
      {"below the bottom row", {0, 3}, 0},
      {"above the top row", {0, -0.5f}, 0},
  };
  for (const Row& row : rows) EXPECT_EQ(background->getTileGIDAt(row.cell), row.gid) << row.name;
  std::uint32_t flags = 0;
  // The flags argument is optional; the loop above leaves it out and gets just the id.
  background->getTileGIDAt(Vec2(2, 1), &flags);
  EXPECT_EQ(flags, engine::TMXTileFlags::kHorizontal);
  // y is (3 - 1 - row) * 16, so row 0 lands at 32 and row 2 at 0.
  EXPECT_EQ(background->getPositionAt(Vec2(0, 0)), Vec2(0, 32)) << "row 0 is the top row";
  EXPECT_EQ(background->getPositionAt(Vec2(3, 2)), Vec2(48, 0));
}

// A tileset whose image cannot be loaded still supplies its ids and properties, so game logic that
// asks about walls keeps working even though nothing is drawn for them.
TEST_F(TMXTiledMapTest, TilePropertiesSurviveAMissingTilesetImage) {
  LogCapture log;
  TMXTiledMap* map = TMXTiledMap::create("hall.tmx");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(log.count("walls_not_shipped.png"), 1u) << "the missing sheet is reported once";
  // Together with the count above, this says that the missing image is the one and only thing
  // logged. It depends on the fixture having emptied the texture cache, which would otherwise
  // remember the failure from an earlier test.
  EXPECT_EQ(log.lines().size(), 1u);

  struct Row {
    const char* name;
    std::uint32_t gid;
    bool hasWall;
  };
  // What counts is that the key exists, not its value, so false and an empty string both make a
  // wall. Flip flags in the gid must not hide the properties of the tile.
  const Row rows[] = {
      {"Wall = false is still a wall key", 5, true},
      {"Wall with an empty string", 6, true},
      {"same tile with flip flags", 5 | engine::TMXTileFlags::kVertical, true},
      {"wall tile without properties", 7, false},
      {"floor tile", 1, false},
      {"empty cell", 0, false},
  };
  for (const Row& row : rows) {
    const Value properties = map->getPropertiesForGID(row.gid);
    // This also runs on Null values, where asValueMap() has to give an empty map for the count to
    // be 0.
    EXPECT_EQ(properties.asValueMap().count("Wall") == 1, row.hasWall) << row.name;
    if (!row.hasWall) {
      EXPECT_TRUE(properties.isNull()) << row.name << ": Null when the tile has no properties";
    }
  }
  EXPECT_EQ(map->getPropertiesForGID(5).asValueMap().at("Wall"), Value(false));
  EXPECT_EQ(map->getPropertiesForGID(6).asValueMap().at("Cost"), Value(3));
  EXPECT_EQ(map->getLayer("Background")->getTileGIDAt(Vec2(3, 0)), 5u) << "tiles of the imageless set stay";
}

// The visible flag from the file is only a starting state. A hidden layer keeps its tiles and can
// be queried and shown later.
TEST_F(TMXTiledMapTest, LayerVisibilityComesFromTheFileAndCanChange) {
  TMXTiledMap* map = TMXTiledMap::create("hall.tmx");
  ASSERT_NE(map, nullptr);
  TMXLayer* decor = map->getLayer("Decor");
  ASSERT_NE(decor, nullptr);
  EXPECT_FALSE(decor->isVisible());
  EXPECT_EQ(decor->getTileGIDAt(Vec2(0, 0)), 2u) << "a hidden layer still answers";
  EXPECT_TRUE(map->getLayer("Background")->isVisible());
  decor->setVisible(true);
  EXPECT_TRUE(decor->isVisible());
}

// Reads the recorded quads: four vertices and six indices per tile, with the lower-left corner as
// the first vertex.
TEST_F(TMXTiledMapTest, DrawsVisibleLayersFromTheSheetTopRowAtTheTop) {
  TMXTiledMap* map = TMXTiledMap::create("hall.tmx");
  ASSERT_NE(map, nullptr);
  ListRenderer renderer;
  renderer.beginFrame();
  map->visit(renderer, engine::AffineTransform::IDENTITY, 0);
  renderer.endFrame();
  const engine::DrawList& list = renderer.getDrawList();

  // Floor tiles of the Background layer only: the walls have no image, Decor is hidden.
  EXPECT_EQ(list.indices.size(), 6u * 6u);
  std::set<std::pair<float, float>> lowerLeft;
  // Takes the first vertex of each group of four; the i + 3 bound skips an incomplete group at the
  // end.
  for (std::size_t i = 0; i + 3 < list.vertices.size(); i += 4) {
    lowerLeft.insert({list.vertices[i].position.x, list.vertices[i].position.y});
  }
  // Cell (2, 1) appears as (32, 16), and the top row has y 32. The set ignores order and merges
  // repeats, so it is the index count above that would reveal a tile drawn twice.
  const std::set<std::pair<float, float>> expected = {{0, 32}, {16, 32}, {0, 16}, {32, 16}, {0, 0}, {16, 0}};
  EXPECT_EQ(lowerLeft, expected);
  // The first tile (gid 1) is the sheet's top-left quarter: its lower-left corner samples (0, 0.5).
  const auto first = std::find_if(list.vertices.begin(), list.vertices.end(),
                                  [](const engine::Vertex& v) { return v.position == Vec2(0, 32); });
  ASSERT_NE(first, list.vertices.end());
  EXPECT_EQ(first->texCoord, Vec2(0, 0.5f));
  // The horizontally flipped tile 4 at (2, 1): its lower-left corner samples the sheet's right edge.
  const auto flipped = std::find_if(list.vertices.begin(), list.vertices.end(),
                                    [](const engine::Vertex& v) { return v.position == Vec2(32, 16); });
  // The point (32, 16) is also the upper-right corner of the tile in cell (1, 2), so the search
  // relies on row 1 coming before row 2 in the list.
  ASSERT_NE(flipped, list.vertices.end());
  // Tile 4 is the bottom-right quarter of the sheet. Unflipped, this corner would sample (0.5, 1);
  // the horizontal flip swaps left and right, which gives u = 1.
  EXPECT_EQ(flipped->texCoord, Vec2(1, 1));

  map->getLayer("Decor")->setVisible(true);
  // A new frame starts with an empty list, so the count below is 7 tiles and not 6 + 7.
  renderer.beginFrame();
  map->visit(renderer, engine::AffineTransform::IDENTITY, 0);
  renderer.endFrame();
  EXPECT_EQ(renderer.getDrawList().indices.size(), 7u * 6u) << "the shown Decor layer adds its one tile";
}

TEST_F(TMXTiledMapTest, PixelsShowEachTileInItsCell) {
  TMXTiledMap* map = TMXTiledMap::create("hall.tmx");
  ASSERT_NE(map, nullptr);
  // One image pixel per map pixel; floor.png's quarters are red, green (top) and blue, white (bottom).
  engine::SoftwareRenderer renderer(64, 48);
  // The design size equals the pixel size, so no scaling blurs the tile edges.
  renderer.setDesignSize(engine::Size(64, 48));
  renderer.beginFrame();
  map->visit(renderer, engine::AffineTransform::IDENTITY, 0);
  renderer.endFrame();
  const engine::Color4B clear = renderer.getClearColor();
  struct Row {
    const char* name;
    int column, row;  // cell, row from the top
    engine::Color4B color;
  };
  // Cells without a picture, whether empty or lacking an image, must leave the clear colour
  // untouched.
  const Row rows[] = {
      {"gid 1 top-left", 0, 0, {255, 0, 0, 255}},
      {"gid 2", 1, 0, {0, 255, 0, 255}},
      {"empty cell", 2, 0, clear},
      {"imageless wall tile", 3, 0, clear},
      {"gid 3", 0, 1, {0, 0, 255, 255}},
      {"gid 4 flipped", 2, 1, {255, 255, 255, 255}},
      {"gid 4 bottom row", 0, 2, {255, 255, 255, 255}},
  };
  for (const Row& row : rows) {
    // The + 8 picks the middle of a 16 px cell, away from its edges: cell (2, 1) is read at pixel
    // (40, 24). pixelAt counts rows from the top, like the table.
    EXPECT_EQ(renderer.pixelAt(row.column * 16 + 8, row.row * 16 + 8), row.color) << row.name;
  }
}

TEST_F(TMXTiledMapTest, FullyTransparentTilesAreNotDrawn) {
  // clear_and_faint.png: tile 1 has no visible pixel, tile 2 one barely visible pixel in its corner.
  const std::string xml =
      "<map orientation=\"orthogonal\" width=\"3\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
      " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" columns=\"2\">"
      "  <image source=\"clear_and_faint.png\" width=\"32\" height=\"16\"/></tileset>"
      " <layer name=\"Background\"><data encoding=\"csv\">1,2,1</data></layer></map>";
  // The second argument is the folder that the image source is resolved against, since XML passed
  // as a string has no path of its own.
  TMXTiledMap* map = TMXTiledMap::createWithXML(xml, std::string(RH_TEST_DATA_DIR) + "/tiles");
  ASSERT_NE(map, nullptr);
  TMXLayer* layer = map->getLayer("Background");
  // Of the cells 1, 2, 1 just the middle one is drawn. A single faint pixel is enough to keep a
  // tile, so the skip applies to tiles with nothing to show at all.
  EXPECT_EQ(layer->getDrawnTileCount(), 1u);
  EXPECT_EQ(layer->getTileGIDAt(Vec2(0, 0)), 1u) << "the tile is still there for queries";
}

// A map that fails to load gives a null pointer and one log line that names both the file and the
// reason, with no second line from a lower layer.
TEST_F(TMXTiledMapTest, BadFilesGiveNullAndOneLogLine) {
  struct Row {
    const char* name;
    const char* file;
    const char* reason;
  };
  const Row rows[] = {
      {"missing file", "bad/no_such_map.tmx", "not found"},
      {"empty file", "bad/empty.tmx", "empty"},
      {"garbage", "bad/garbage.tmx", "bad XML"},
      {"truncated", "bad/truncated.tmx", "bad XML"},
      {"wrong layer encoding", "bad/wrong_encoding.tmx", "encoding"},
      {"missing external tileset", "bad/missing_tileset.tmx", "no_such.tsx"},
  };
  for (const Row& row : rows) {
    LogCapture log;
    EXPECT_EQ(TMXTiledMap::create(row.file), nullptr) << row.name;
    // Must stop the test when it fails, because the checks below read the first line.
    ASSERT_EQ(log.lines().size(), 1u) << row.name;
    EXPECT_NE(log.lines()[0].text.find(row.file), std::string::npos) << row.name << ": " << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(row.reason), std::string::npos) << row.name << ": " << log.lines()[0].text;
  }
}

}  // namespace
