/*
 * Feeds the TMX parser small XML documents held in strings and compares the returned map info, or
 * the error text, with expected values. The documents come from the test-support writer or are
 * spelled out inline, and go through the local parse helper, which answers requests for external
 * files from an in-memory map instead of a disk. Tests of good input assert the returned optional
 * before they dereference it, with the parser's error as the failure message. The failure test
 * starts from one good document and breaks it in one way per row.
 */
#include "engine/tiles/TMXParser.h"

#include <gtest/gtest.h>

#include <map>

#include "support/TmxWriter.h"

namespace {

using engine::TMXLayerInfo;
using engine::TMXMapInfo;
using engine::TMXParser;
using engine::TMXTileFlags;
using engine::Value;
using engine::ValueMap;
using testsupport::TmxEncoding;

// Files an external tileset may be read from, by resolved path.
struct FakeFiles {
  // Keys must match the path the parser asks for after resolving it, so a tileset named
  // "sets/walls.tsx" in maps/test.tmx is stored as "maps/sets/walls.tsx".
  std::map<std::string, std::string> files;
  // The returned function keeps a pointer to this object and looks files up when called, so the
  // object must outlive it. A path that is not in the map gives nullopt, which stands for a file
  // that cannot be read.
  TMXParser::FileReader reader() const {
    return [this](const std::string& path) -> std::optional<std::string> {
      const auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
  }
};

// The default path matters: relative sources in the document resolve against "maps/", which is
// where the expected image paths get their prefix. The default empty files object lives until the
// call returns, long enough for the reader that points to it.
std::optional<TMXMapInfo> parse(const std::string& xml, std::string& error, const FakeFiles& files = {},
                                const std::string& path = "maps/test.tmx") {
  return TMXParser::parse(xml, path, files.reader(), error);
}

// 5 x 3 cells; some carry flip flags, which must be cleared while the tile stays.
const std::vector<std::uint32_t> kGrid = {
    1, 2, 3, 4, 0,
    0, 5, 6 | TMXTileFlags::kHorizontal, 7 | TMXTileFlags::kVertical, 8,
    9 | TMXTileFlags::kDiagonal, 10 | TMXTileFlags::kAll, 0, 11, 16,
};

// Writes the same grid in five forms and expects the same cells from each. The raw values carry
// flip bits, so the parser has to split each one into a tile id and its flags.
TEST(TMXParser, EveryLayerEncodingGivesTheSameTilesWithFlagsCleared) {
  const TmxEncoding encodings[] = {TmxEncoding::Csv, TmxEncoding::Base64, TmxEncoding::Zlib, TmxEncoding::Gzip,
                                   TmxEncoding::XmlTiles};
  for (TmxEncoding encoding : encodings) {
    // Adds the encoding's name to failures inside the loop, which would otherwise look alike for
    // all five passes.
    SCOPED_TRACE(testsupport::tmxEncodingName(encoding));
    std::string error;
    const auto info = parse(testsupport::simpleTmx(kGrid, 5, 3, encoding), error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->mapSize, engine::Size(5, 3));
    EXPECT_EQ(info->tileSize, engine::Size(16, 16));
    ASSERT_EQ(info->layers.size(), 1u);
    const TMXLayerInfo& layer = info->layers[0];
    EXPECT_EQ(layer.layerSize, engine::Size(5, 3));
    // Has to be an assertion that stops the test, because the loop below indexes the layer's cells
    // by the grid's size.
    ASSERT_EQ(layer.gids.size(), kGrid.size());
    for (std::size_t k = 0; k < kGrid.size(); ++k) {
      // The cell 10 | kAll must come back as gid 10 with flags kAll, and a plain 16 as gid 16 with
      // flags 0. Together the two checks show that no bit is lost or left in the wrong half.
      EXPECT_EQ(layer.gids[k], kGrid[k] & ~TMXTileFlags::kAll) << "cell " << k;
      EXPECT_EQ(layer.flags[k], kGrid[k] & TMXTileFlags::kAll) << "cell " << k;
    }
  }
}

// Mixes an inline tileset with one in its own file. Paths inside the external file count from that
// file's folder, not the map's, while its first gid comes from the map, since the same tileset may
// start at another number elsewhere.
TEST(TMXParser, ExternalTilesetsWithFirstGidResolveFromTheirOwnFolder) {
  FakeFiles files;
  // Six tiles in three columns and two rows, with ids 5 to 10 once the map places the set at 5.
  // The sheet has both a margin and a spacing, so a rectangle that ignores either one comes out
  // wrong.
  files.files["maps/sets/walls.tsx"] =
      "<?xml version=\"1.0\"?>\n"
      "<tileset version=\"1.10\" name=\"walls\" tilewidth=\"32\" tileheight=\"16\" spacing=\"2\" margin=\"1\""
      " tilecount=\"6\" columns=\"3\">\n"
      " <tileoffset x=\"4\" y=\"8\"/>\n"
      " <image source=\"walls.png\" width=\"103\" height=\"37\"/>\n"
      " <tile id=\"2\"><properties><property name=\"Wall\" value=\"brick\"/></properties></tile>\n"
      "</tileset>\n";
  const std::string xml =
      "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">\n"
      " <tileset firstgid=\"1\" name=\"floor\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" columns=\"2\">\n"
      "  <image source=\"floor.png\" width=\"32\" height=\"32\"/>\n"
      "  <tile id=\"3\"><properties><property name=\"Kind\" value=\"floor\"/></properties></tile>\n"
      " </tileset>\n"
      " <tileset firstgid=\"5\" source=\"sets/walls.tsx\"/>\n"
      " <layer name=\"Background\" width=\"2\" height=\"1\"><data encoding=\"csv\">4,7</data></layer>\n"
      "</map>\n";
  std::string error;
  const auto info = parse(xml, error, files);
  ASSERT_TRUE(info) << error;
  ASSERT_EQ(info->tilesets.size(), 2u);
  const engine::TMXTilesetInfo& walls = info->tilesets[1];
  EXPECT_EQ(walls.name, "walls");
  EXPECT_EQ(walls.firstGid, 5u);
  // "walls.png" is resolved from maps/sets/, the folder of the tileset file, whereas "floor.png"
  // below is resolved from maps/, the folder of the map.
  EXPECT_EQ(walls.imagePath, "maps/sets/walls.png");
  EXPECT_EQ(info->tilesets[0].imagePath, "maps/floor.png");
  // TMX offsets grow downward and the engine's y grows upward, so the file's y of 8 becomes -8
  // while x keeps its sign.
  EXPECT_EQ(walls.tileOffset, engine::Vec2(4, -8));
  // Local id 4 sits in row 1, column 1, past the margin and one spacing each way.
  const engine::Rect rect = walls.rectForLocalId(4, 103);
  // With three columns, id 4 is 1 * 3 + 1. One step across is 32 + 2 = 34 and one step down is 16
  // + 2 = 18, each added to the margin of 1, which gives (35, 19).
  EXPECT_EQ(rect.origin, engine::Vec2(1 + 34, 1 + 18));
  EXPECT_EQ(rect.size, engine::Size(32, 16));

  struct Row {
    const char* name;
    std::uint32_t gid;
    const char* tileset;  // nullptr: none
  };
  // The rows sit on the edges of the gid ranges: floor covers 1 to 4 and walls 5 to 10. Gid 0
  // means an empty cell and belongs to no set, and 11 is past the six tiles of the last set, so
  // neither may fall back to the nearest tileset.
  const Row rows[] = {
      {"empty cell", 0, nullptr},         {"first tile", 1, "floor"},
      {"last floor tile", 4, "floor"},    {"first wall tile", 5, "walls"},
      {"last wall tile", 10, "walls"},    {"beyond the last tileset", 11, nullptr},
  };
  for (const Row& row : rows) {
    const engine::TMXTilesetInfo* found = info->tilesetForGid(row.gid);
    if (!row.tileset) {
      EXPECT_EQ(found, nullptr) << row.name;
    } else {
      ASSERT_NE(found, nullptr) << row.name;
      EXPECT_EQ(found->name, row.tileset) << row.name;
    }
  }
  // Tile properties are keyed by gid, not by the id local to the set: tile 3 of the set starting
  // at 1 is stored under 1 + 3 = 4.
  ASSERT_TRUE(info->tileProperties.count(4));
  EXPECT_EQ(info->tileProperties.at(4).at("Kind"), Value("floor"));
  ASSERT_TRUE(info->tileProperties.count(7)) << "tile 2 of the set at firstgid 5";
  EXPECT_EQ(info->tileProperties.at(7).at("Wall"), Value("brick"));
  // Gid 6 is a wall tile that has no properties in the file; such a tile gets no entry at all, not
  // an empty one.
  EXPECT_EQ(info->tileProperties.count(6), 0u);
}

// Covers the property types on one tile, then a property on the map and one on a layer. The tile
// has id 0 in a set starting at 1, so its properties are found under gid 1.
TEST(TMXParser, PropertiesOfEveryTypeBecomeValues) {
  const std::string xml =
      "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">\n"
      " <properties><property name=\"Title\" value=\"hall\"/></properties>\n"
      " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\">\n"
      "  <tile id=\"0\"><properties>\n"
      "   <property name=\"plain\" value=\"text\"/>\n"
      "   <property name=\"typedString\" type=\"string\" value=\"\"/>\n"
      "   <property name=\"multiLine\">line one\nline two</property>\n"
      "   <property name=\"count\" type=\"int\" value=\"-42\"/>\n"
      "   <property name=\"speed\" type=\"float\" value=\"0.25\"/>\n"
      "   <property name=\"Wall\" type=\"bool\" value=\"false\"/>\n"
      "   <property name=\"open\" type=\"bool\" value=\"true\"/>\n"
      "   <property name=\"tint\" type=\"color\" value=\"#ff102030\"/>\n"
      "   <property name=\"sound\" type=\"file\" value=\"../sfx/step.mp3\"/>\n"
      "   <property name=\"target\" type=\"object\" value=\"12\"/>\n"
      "   <property name=\"spawn\" type=\"class\" propertytype=\"Spawn\"><properties>\n"
      "    <property name=\"x\" type=\"int\" value=\"3\"/>\n"
      "   </properties></property>\n"
      "  </properties></tile>\n"
      " </tileset>\n"
      " <layer name=\"L\"><properties><property name=\"depth\" type=\"int\" value=\"2\"/></properties>\n"
      "  <data encoding=\"csv\">1</data></layer>\n"
      "</map>\n";
  std::string error;
  const auto info = parse(xml, error);
  ASSERT_TRUE(info) << error;
  ASSERT_TRUE(info->tileProperties.count(1));
  const ValueMap& tile = info->tileProperties.at(1);
  // A class property holds nested properties, so its expected value is a map of its own with the
  // member converted by its own type.
  ValueMap spawn;
  spawn["x"] = Value(3);
  struct Row {
    const char* key;
    Value expected;
    Value::Type type;
  };
  // A property without a type is a string, and one without a value attribute takes its element
  // text, line break included. Colours and file paths stay strings exactly as written; the path is
  // not resolved against the map's folder. An object reference becomes the integer id.
  const Row rows[] = {
      {"plain", Value("text"), Value::Type::STRING},
      {"typedString", Value(""), Value::Type::STRING},
      {"multiLine", Value("line one\nline two"), Value::Type::STRING},
      {"count", Value(-42), Value::Type::INTEGER},
      {"speed", Value(0.25), Value::Type::DOUBLE},
      {"Wall", Value(false), Value::Type::BOOLEAN},
      {"open", Value(true), Value::Type::BOOLEAN},
      {"tint", Value("#ff102030"), Value::Type::STRING},
      {"sound", Value("../sfx/step.mp3"), Value::Type::STRING},
      {"target", Value(12), Value::Type::INTEGER},
      {"spawn", Value(spawn), Value::Type::MAP},
  };
  for (const Row& row : rows) {
    const auto it = tile.find(row.key);
    ASSERT_NE(it, tile.end()) << row.key << " is missing";
    // Checked apart from the value, so a failure tells a wrong type from wrong content.
    EXPECT_EQ(it->second.getType(), row.type) << row.key;
    EXPECT_EQ(it->second, row.expected) << row.key;
  }
  // Rules out extra keys, for example the nested "x" of the class property showing up beside
  // "spawn" instead of inside it.
  EXPECT_EQ(tile.size(), std::size(rows));
  EXPECT_EQ(info->properties.at("Title"), Value("hall"));
  EXPECT_EQ(info->layers.at(0).properties.at("depth"), Value(2));
}

// Layers inside a group end up in the same flat list as the others. A layer is visible only if its
// group is too, and the offsets of group and layer add up.
TEST(TMXParser, GroupsFlattenWithVisibilityAndOffsetsCombined) {
  // One empty cell, which is just enough data for the 1 x 1 map.
  const std::string data = "<data encoding=\"csv\">0</data>";
  const std::string xml =
      "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">\n"
      " <layer name=\"shown\">" + data + "</layer>\n"
      " <layer name=\"hidden\" visible=\"0\">" + data + "</layer>\n"
      " <objectgroup name=\"skipped\"><object id=\"1\" x=\"0\" y=\"0\"/></objectgroup>\n"
      " <group name=\"g\" visible=\"0\" offsetx=\"3\" offsety=\"4\">\n"
      "  <layer name=\"inHiddenGroup\" offsetx=\"1\" offsety=\"1\">" + data + "</layer>\n"
      " </group>\n"
      "</map>\n";
  std::string error;
  const auto info = parse(xml, error);
  ASSERT_TRUE(info) << error;
  // Two top-level layers and the one inside the group; the object group takes no slot in the list.
  ASSERT_EQ(info->layers.size(), 3u);
  EXPECT_TRUE(info->findLayer("shown")->visible);
  EXPECT_FALSE(info->findLayer("hidden")->visible);
  // This layer has no visible attribute of its own and is hidden purely through its group.
  EXPECT_FALSE(info->findLayer("inHiddenGroup")->visible);
  // x is 3 + 1 = 4. y is 4 + 1 = 5 downward in the file, stored as -5 because the engine's y
  // points up.
  EXPECT_EQ(info->findLayer("inHiddenGroup")->offset, engine::Vec2(4, -5));
  EXPECT_EQ(info->findLayer("skipped"), nullptr);
}

// Each row must make the parser return nothing and leave a message containing the row's reason.
TEST(TMXParser, BadInputFailsWithAReason) {
  const std::vector<std::uint32_t> four = {1, 2, 3, 4};
  const std::string good = testsupport::simpleTmx(four, 2, 2, TmxEncoding::Csv);
  const std::string zlib = testsupport::simpleTmx(four, 2, 2, TmxEncoding::Zlib);
  // Swaps the first match in a copy, so the good document stays usable for the next row. A pattern
  // that is not found is reported as a failure here, since the row would otherwise test an
  // unbroken document.
  auto replace = [](std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  // The compressed stream cut short, re-encoded so the base64 itself is well formed.
  std::string truncatedZlib;
  {
    auto bytes = testsupport::deflateBytes(testsupport::littleEndian(four), false);
    // A zlib stream ends in a four-byte checksum, so dropping six bytes also cuts into the
    // compressed data itself.
    bytes.resize(bytes.size() - 6);
    // Starts looking at the compression attribute, so the first "> after it closes the data tag;
    // the 2 steps over those two characters to the first one of the payload.
    const std::size_t start = zlib.find("\">", zlib.find("compression")) + 2;
    const std::size_t end = zlib.find("</data>");
    truncatedZlib = zlib.substr(0, start) + testsupport::base64Encode(bytes) + zlib.substr(end);
  }
  struct Row {
    const char* name;
    std::string xml;
    // A fragment that must occur in the error, not the full message.
    const char* reason;
  };
  // Patterns that end in " tilewidth" hit the map element and not the layer, which has a width and
  // height as well. The huge map asks for 100000 * 100000 = 10,000,000,000 cells, more than 32
  // bits can count. The id 4294967296 is 2^32, one above the largest 32-bit value. The row with
  // the missing tileset moves the original set to gid 20, so the unreadable file is what goes
  // wrong.
  const Row rows[] = {
      {"empty file", "", "empty"},
      {"garbage", "\x89PNG\r\n\x1a\n garbage", "bad XML"},
      {"truncated XML", good.substr(0, good.size() / 2), "bad XML"},
      {"not a map", "<tileset name=\"x\"/>", "no <map>"},
      {"isometric", replace(good, "orthogonal", "isometric"), "orientation"},
      {"infinite", replace(good, "infinite=\"0\"", "infinite=\"1\""), "infinite"},
      {"no width", replace(good, " width=\"2\" height=\"2\" tilewidth", " height=\"2\" tilewidth"), "width"},
      {"zero tile size", replace(good, "tilewidth=\"16\" tileheight=\"16\" infinite", "tilewidth=\"0\" tileheight=\"16\" infinite"), "tilewidth"},
      {"huge map", replace(good, " width=\"2\" height=\"2\" tilewidth", " width=\"100000\" height=\"100000\" tilewidth"), "too large"},
      {"too few csv ids", replace(good, "1,2,\n3,4", "1,2,3"), "too few"},
      {"too many csv ids", replace(good, "1,2,\n3,4", "1,2,3,4,5"), "too many"},
      {"letters in csv", replace(good, "1,2,\n3,4", "1,2,x,4"), "bad character"},
      {"id above 32 bits", replace(good, "1,2,\n3,4", "1,2,3,4294967296"), "out of range"},
      {"unknown encoding", replace(good, "encoding=\"csv\"", "encoding=\"base32\""), "unknown data encoding"},
      {"csv claimed as base64", replace(good, "encoding=\"csv\"", "encoding=\"base64\""), "bad base64"},
      {"zstd compression", replace(zlib, "compression=\"zlib\"", "compression=\"zstd\""), "unsupported"},
      {"compressed data that is no stream", replace(good, "<data encoding=\"csv\">\n1,2,\n3,4\n</data>", "<data encoding=\"base64\" compression=\"gzip\">AAAAAAAAAAAAAAAAAAAAAA==</data>"), "corrupt"},
      {"truncated zlib stream", truncatedZlib, "corrupt or truncated"},
      {"layer without data", replace(good, testsupport::tmxData(four, 2, TmxEncoding::Csv), ""), "no <data>"},
      {"missing external tileset", replace(good, "<tileset firstgid=\"1\"", "<tileset firstgid=\"1\" source=\"gone.tsx\"/><tileset firstgid=\"20\""), "cannot read"},
      {"tileset without firstgid", replace(good, "firstgid=\"1\"", ""), "firstgid"},
      {"bad bool property", replace(good, "value=\"false\"", "value=\"maybe\""), "bad bool"},
      {"bad int property", replace(good, "type=\"bool\" value=\"false\"", "type=\"int\" value=\"12abc\""), "bad int"},
  };
  for (const Row& row : rows) {
    // Fresh for each row, so a reason left by the row before cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(parse(row.xml, error)) << row.name;
    EXPECT_NE(error.find(row.reason), std::string::npos) << row.name << ": got \"" << error << "\"";
  }
}

}  // namespace
