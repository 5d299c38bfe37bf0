// The generated resources read through the engine's own readers: the asset generator and the engine
// agree on every format (skeletons and their atlases, enciphered atlas pages under the build's key,
// particle definitions, the walk map), not just on what the Python check believes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Image.h"
#include "engine/resources/TextureArchive.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/tiles/TMXParser.h"

namespace {

// Upper bound for the emission time plus the longest life a particle can have.
constexpr float kBurstLimitSeconds = 1.5f;
constexpr const char* kGlowSlot = "Glow";
constexpr const char* kWalkLayer = "Background";
// Only the presence of this property marks a tile as a wall; its value is not read.
constexpr const char* kWallProperty = "Wall";

std::string resourcePath(const std::string& name) { return std::string(RH_RESOURCES_DIR) + "/" + name; }

// Reads in binary mode so the bytes arrive unchanged. A file that cannot be opened gives nullopt,
// while an empty one gives an empty string, so callers can tell the two apart. The map test also
// hands this function to the parser as its file reader.
std::optional<std::string> readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Parsed once, on first use. The function-local static matters because the suite instantiations
// below ask for names during static initialisation, before main. For the same reason parsing must
// not throw: bad JSON gives a discarded value and a missing file gives null, neither of which is
// an object.
const nlohmann::json& manifest() {
  static const nlohmann::json parsed = [] {
    auto text = readText(std::string(RH_RESOURCES_DIR) + "/../resources-manifest.json");
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  }();
  return parsed;
}

// Returns the keys if the entry is an object and its elements if it is an array, so both shapes of
// list can name test cases. A missing manifest or entry gives an empty result. Array elements must
// be strings, because get throws on any other type.
std::vector<std::string> manifestNames(const char* list) {
  std::vector<std::string> names;
  const auto& m = manifest();
  // The check has to come first: operator[] on a const json object is undefined for a key that is
  // absent.
  if (!m.is_object() || !m.contains(list)) return names;
  const auto& value = m[list];
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) names.push_back(it.key());
  } else {
    for (const auto& name : value) names.push_back(name.get<std::string>());
  }
  return names;
}

// Turns a file name into a legal test name, such as "Phase1New_tmx". Two names that differ only in
// punctuation would collide, and GoogleTest rejects duplicates.
std::string testName(const testing::TestParamInfo<std::string>& info) {
  std::string out;
  for (char c : info.param) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

// An empty list would leave the parameterised suites below without cases to run, so a broken or
// partial manifest could pass almost unnoticed. Requiring every kind here by name turns that into
// a failure.
TEST(GeneratedResources, ManifestListsEveryKind) {
  ASSERT_TRUE(manifest().is_object()) << "resources-manifest.json is missing or not JSON";
  for (const char* list : {"files", "frames", "images", "sounds", "music", "particles", "skeletons",
                           "dictionary", "atlases", "fonts", "maps"}) {
    EXPECT_FALSE(manifestNames(list).empty()) << "the manifest lists no " << list;
  }
}

// Skeletons ---------------------------------------------------------------------------------------

class GeneratedSkeleton : public testing::TestWithParam<std::string> {};

// Follows one skeleton from text to data: the atlas is parsed first because the skeleton reader
// needs it to resolve its attachments. After that come the glow slot, the first animation and the
// length of each listed animation.
TEST_P(GeneratedSkeleton, LoadsWithAHiddenGlowAndTimedAnimations) {
  const std::string& stem = GetParam();
  auto atlasText = readText(resourcePath(stem + ".atlas"));
  auto jsonText = readText(resourcePath(stem + ".json"));
  ASSERT_TRUE(atlasText && jsonText) << stem << ": files missing";
  std::string error;
  auto atlas = engine::SkeletonAtlas::parse(*atlasText, &error);
  ASSERT_TRUE(atlas) << stem << ".atlas: " << error;
  // The reader takes shared ownership of the atlas, so the parsed value is copied into a
  // shared_ptr.
  auto data = engine::SkeletonJson::read(*jsonText, std::make_shared<engine::SkeletonAtlas>(*atlas), 1.0f, &error);
  ASSERT_TRUE(data) << stem << ".json: " << error;

  const int glow = data->findSlotIndex(kGlowSlot);
  ASSERT_GE(glow, 0) << stem << ": no Glow slot";
  // The glow must be invisible through its alpha alone. The slot still names an attachment, so
  // raising the alpha is enough to show it.
  EXPECT_EQ(data->slots[glow].color.a, 0.0f) << stem << ": Glow shows in the setup pose";
  EXPECT_FALSE(data->slots[glow].attachmentName.empty()) << stem << ": showing Glow would show nothing";

  ASSERT_FALSE(data->animations.empty());
  EXPECT_EQ(data->animations.front().name, "Idle") << stem << ": the pose starts on another animation";
  // The stem came from the keys of this same object, so the lookup finds an entry: the animation
  // names the skeleton must contain.
  const auto listed = manifest()["skeletons"][stem];
  for (const auto& name : listed) {
    const auto* animation = data->findAnimation(name.get<std::string>());
    ASSERT_NE(animation, nullptr) << stem << ": no " << name;
    EXPECT_GT(animation->duration, 0.0f) << stem << ": " << name << " has no length";
  }
}

INSTANTIATE_TEST_SUITE_P(All, GeneratedSkeleton, testing::ValuesIn(manifestNames("skeletons")), testName);

// Takes the same loading steps as the test above but answers any failure with null and drops the
// reason, so callers must check the result before using it.
std::shared_ptr<engine::SkeletonData> readSkeleton(const std::string& stem) {
  auto atlasText = readText(resourcePath(stem + ".atlas"));
  auto jsonText = readText(resourcePath(stem + ".json"));
  if (!atlasText || !jsonText) return nullptr;
  std::string error;
  auto atlas = engine::SkeletonAtlas::parse(*atlasText, &error);
  if (!atlas) return nullptr;
  return engine::SkeletonJson::read(*jsonText, std::make_shared<engine::SkeletonAtlas>(*atlas), 1.0f, &error);
}

// The screening hall plays a serve on the servant's side pose and waits the length it reads from the
// back pose: the two must agree, or the servant walks off before the hand-over ends.
TEST(GeneratedResources, ServantServesLastAsLongOnItsSideAndBackPoses) {
  auto side = readSkeleton("MainGirlSide");
  auto back = readSkeleton("MainGirlBack");
  ASSERT_TRUE(side && back);
  for (const char* serve : {"Burger", "Coke", "FrenchFries", "Popcorn", "Tissue", "Water"}) {
    const auto* onSide = side->findAnimation(serve);
    const auto* onBack = back->findAnimation(serve);
    ASSERT_TRUE(onSide && onBack) << serve;
    // Checking one side for a length is enough, since the comparison below carries it over to the
    // other.
    EXPECT_GT(onBack->duration, 0.0f) << serve;
    EXPECT_FLOAT_EQ(onSide->duration, onBack->duration) << serve;
  }
}

// Eating, drinking and serving show what is eaten or served: each starts with an attachment in the
// hand slot that the engine finds in the skin.
TEST(GeneratedResources, FoodAnimationsShowTheirPropInTheHand) {
  // Animation names are matched exactly as spelled, and the spelling differs between skeletons:
  // "FrenchFrise" in one, "FrenchFries" in another. Making them uniform here without changing the
  // data would fail the lookup.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"DedudeSideSit", {"Pizza", "Burger", "Nachos"}},
      {"Alex_FrontSitting", {"Water", "Coffee", "Burger", "Coke", "FrenchFrise", "Popcorn"}},
      {"MainGirlSide", {"Burger", "Coke", "FrenchFries", "Popcorn", "Tissue", "Water"}},
  };
  for (const auto& [stem, animations] : cases) {
    auto data = readSkeleton(stem);
    ASSERT_TRUE(data) << stem;
    const int hand = data->findSlotIndex("HandProp");
    ASSERT_GE(hand, 0) << stem;
    for (const auto& name : animations) {
      const auto* animation = data->findAnimation(name);
      ASSERT_NE(animation, nullptr) << stem << ": " << name;
      std::string shown;
      for (const auto& timeline : animation->attachmentTimelines) {
        // Only a key at exactly time 0 counts. A prop that appears later leaves `shown` empty and
        // fails the test, as does a first key with an empty name.
        if (timeline.slot == hand && !timeline.keys.empty() && timeline.keys.front().time == 0.0f) {
          shown = timeline.keys.front().name;
        }
      }
      ASSERT_FALSE(shown.empty()) << stem << ": " << name << " holds nothing";
      // The skin is searched by slot and name together, so an attachment of that name under
      // another slot would not do.
      EXPECT_NE(data->getDefaultSkin()->getAttachment(hand, shown), nullptr) << stem << ": " << shown;
    }
  }
}

// Atlases ----------------------------------------------------------------------------------------

class GeneratedAtlas : public testing::TestWithParam<std::string> {
 protected:
  // The key is static state of TextureArchive, set part by part before each test. TearDown resets
  // it so that tests running later in the same process do not inherit it.
  void SetUp() override {
    for (int i = 0; i < engine::TextureArchive::kKeyParts; ++i) {
      engine::TextureArchive::setKeyPart(i, build_settings::kTextureKey[i]);
    }
  }
  void TearDown() override { engine::TextureArchive::resetKey(); }
};

// Goes from the frame list to its page: the metadata names the texture file, the file is
// deciphered to PNG bytes, and the decoded image must have the size the metadata states. Each
// stage asserts before the next one uses its result.
TEST_P(GeneratedAtlas, PageDeciphersWithTheBuildKeyToItsStatedSize) {
  const std::string& plist = GetParam();
  const engine::ValueMap frames = engine::FileUtils::getInstance().getValueMapFromFile(resourcePath(plist));
  ASSERT_TRUE(frames.count("metadata")) << plist << ": no metadata";
  const auto& metadata = frames.at("metadata").asValueMap();
  EXPECT_EQ(metadata.at("format").asInt(), 2);
  const std::string texture = metadata.at("textureFileName").asString();
  ASSERT_TRUE(engine::TextureArchive::isArchiveName(texture)) << plist << ": page " << texture;

  std::ifstream in(resourcePath(texture), std::ios::binary);
  // Stream buffer iterators copy every byte, whereas formatted input would skip whitespace values.
  // A file that did not open leaves the vector empty.
  const std::vector<std::uint8_t> archive{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string whyNot;
  auto png = engine::TextureArchive::decipher(archive, &whyNot);
  ASSERT_TRUE(png) << texture << ": " << whyNot;
  engine::Image image;
  ASSERT_TRUE(image.initWithImageData(*png, texture));
  // Appended piecewise: GCC 12 at -O3 misreads `"{" + std::to_string(...)` as an overlapping copy.
  std::string size = "{";
  size += std::to_string(image.getWidth());
  size += ",";
  size += std::to_string(image.getHeight());
  size += "}";
  // Compared as text, so the format has to match to the character: a 512 by 256 page must be
  // stated as "{512,256}", without spaces.
  EXPECT_EQ(size, metadata.at("size").asString());
}

INSTANTIATE_TEST_SUITE_P(All, GeneratedAtlas, testing::ValuesIn(manifestNames("atlases")), testName);

// Particles --------------------------------------------------------------------------------------

class GeneratedParticle : public testing::TestWithParam<std::string> {};

TEST_P(GeneratedParticle, ReadsAndABurstEndsInTime) {
  const std::string& name = GetParam();
  const engine::ValueMap map = engine::FileUtils::getInstance().getValueMapFromFile(resourcePath(name));
  std::string error;
  auto definition = engine::ParticleDefinition::fromValueMap(map, error);
  ASSERT_TRUE(definition) << name << ": " << error;
  EXPECT_TRUE(std::filesystem::exists(resourcePath(definition->textureFileName))) << name;
  // An endless emitter has no last particle, so the two limits below apply to bursts only.
  if (definition->duration != engine::ParticleDefinition::kDurationForever) {
    // The last particle may be born as emission stops and live the longest: 0.3 s of emission, 0.8
    // s of life and 0.2 s of variance end at 1.3 s, inside the limit.
    EXPECT_LE(definition->duration + definition->lifespan + definition->lifespanVariance, kBurstLimitSeconds)
        << name << ": a burst outlives its moment";
    // Rate times duration is the number of particles sent out. With a maximum of 80, at least 76
    // must leave: 200 a second for 0.4 s gives 80 and passes, while 0.3 s gives 60 and fails.
    EXPECT_GE(definition->emissionRate * definition->duration, 0.95f * static_cast<float>(definition->maxParticles))
        << name << ": the burst stops before most of its particles are out";
  }
}

INSTANTIATE_TEST_SUITE_P(All, GeneratedParticle, testing::ValuesIn(manifestNames("particles")), testName);

// Walk map ---------------------------------------------------------------------------------------

// The three play areas' walk maps, each read by the engine's own map reader.
TEST(GeneratedResources, WalkMapParsesWithWallTiles) {
  const auto maps = manifestNames("maps");
  // These maps are required by name, because the loop below checks only what the manifest lists
  // and would not notice one missing.
  for (const char* area : {"Phase1New.tmx", "Phase2New.tmx", "Phase3New.tmx"}) {
    EXPECT_NE(std::find(maps.begin(), maps.end(), area), maps.end()) << area << " is not built";
  }
  for (const auto& name : maps) {
    auto xml = readText(resourcePath(name));
    ASSERT_TRUE(xml) << name;
    std::string error;
    auto map = engine::TMXParser::parse(*xml, resourcePath(name), readText, error);
    ASSERT_TRUE(map) << name << ": " << error;
    const auto* layer = map->findLayer(kWalkLayer);
    ASSERT_NE(layer, nullptr) << name << ": no walk layer";
    // The layer must hold one tile id for each cell, so a 40 by 30 map needs 1200.
    EXPECT_EQ(layer->gids.size(), static_cast<std::size_t>(map->mapSize.width * map->mapSize.height));
    int walls = 0;
    for (std::uint32_t gid : layer->gids) {
      // Tiles without properties have no entry here, so a failed lookup simply means the cell is
      // not a wall.
      auto found = map->tileProperties.find(gid);
      if (found != map->tileProperties.end() && found->second.count(kWallProperty)) ++walls;
    }
    // A single wall is enough: the aim is to show that the property survives the trip through the
    // reader, not to judge the layout.
    EXPECT_GT(walls, 0) << name << ": the engine sees no wall";
  }
}

}  // namespace
