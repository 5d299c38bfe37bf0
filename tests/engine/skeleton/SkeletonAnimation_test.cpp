#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/HeadlessFixture.h"
#include "SkeletonFixture.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

using engine::Rect;
using engine::SkeletonAnimation;

namespace {

constexpr int kTrack = 1;

// Builds a frame's draw list without drawing it anywhere.
class ListRenderer : public engine::Renderer {
 protected:
  void execute(const engine::DrawList&) override {}
};

class SkeletonAnimationTest : public engine_test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "rh-skeleton-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    _folder = pattern + "/";
    std::vector<std::uint8_t> pixels(256 * 256 * 4, 255);
    ASSERT_TRUE(engine::writePngFile(_folder + "figure.png", pixels.data(), 256, 256));
  }
  void TearDown() override {
    HeadlessFixture::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }

  // Writes `text` (nothing when absent) under `name`; gives the full path.
  std::string file(const std::string& name, const std::optional<std::string>& text) const {
    if (text) std::ofstream(_folder + name, std::ios::binary) << *text;
    return _folder + name;
  }
  SkeletonAnimation* figure() {
    return SkeletonAnimation::createWithJsonFile(file("figure.json", skeleton_test::kFigureJson),
                                                 file("figure.atlas", skeleton_test::kFigureAtlas));
  }
  // Puts `node` in a running scene.
  void run(engine::Node* node) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(node);
    runScene(scene);
  }
  const engine::DrawList& drawn(engine::Node* node) {
    _renderer.beginFrame();
    node->visit(_renderer, engine::AffineTransform::IDENTITY, 0);
    _renderer.endFrame();
    return _renderer.getDrawList();
  }

  std::string _folder;
  ListRenderer _renderer;
};

// Remembers where a visit placed it.
struct DrawProbe : engine::Node {
  engine::AffineTransform seen;
  bool drawn = false;
  void draw(engine::Renderer&, const engine::AffineTransform& nodeToWorld, std::uint32_t) override {
    seen = nodeToWorld;
    drawn = true;
  }
};

void expectRect(const Rect& actual, const Rect& expected, const char* name) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f) << name;
  EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f) << name;
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f) << name;
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f) << name;
}

}  // namespace

TEST_F(SkeletonAnimationTest, BadFilesGiveAnEmptySkeletonAndOneLogLine) {
  const std::string json = skeleton_test::kFigureJson;
  const std::string atlas = skeleton_test::kFigureAtlas;
  std::string atlasWithoutBlink = atlas.substr(0, atlas.find("head-blink"));
  struct Case {
    const char* name;
    std::optional<std::string> json, atlas;
  };
  const Case cases[] = {
      {"json missing", std::nullopt, atlas},
      {"atlas missing", json, std::nullopt},
      {"json empty", "", atlas},
      {"json truncated", json.substr(0, json.size() - 40), atlas},
      {"json garbage", "\x89PNG\r\n\x1a\n{{{{ ]]]", atlas},
      {"atlas empty", json, ""},
      {"atlas broken", json, "figure.png\nsize: wide, high\n"},
      {"atlas lacks a region", json, atlasWithoutBlink},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string stem = "case" + std::to_string(index++);
    logs->clear();
    SkeletonAnimation* node =
        SkeletonAnimation::createWithJsonFile(file(stem + ".json", c.json), file(stem + ".atlas", c.atlas));
    ASSERT_NE(node, nullptr) << c.name;
    EXPECT_TRUE(node->isEmpty()) << c.name;
    EXPECT_EQ(logs->lines().size(), 1u) << c.name;
    // Everything the game does with a pose stays harmless, and quiet.
    EXPECT_EQ(node->setAnimation(kTrack, "Idle", true), nullptr) << c.name;
    EXPECT_EQ(node->addAnimation(kTrack, "Idle", false), nullptr) << c.name;
    EXPECT_EQ(node->getCurrent(kTrack), nullptr) << c.name;
    EXPECT_EQ(node->findSlot("Glow"), nullptr) << c.name;
    EXPECT_TRUE(node->getAnimations().empty()) << c.name;
    EXPECT_EQ(node->findAnimation("Idle"), nullptr) << c.name;
    node->clearTracks();
    node->update(kStep);
    EXPECT_EQ(node->getBoundingBox().size.width, 0.0f) << c.name;
    EXPECT_TRUE(drawn(node).vertices.empty()) << c.name;
    EXPECT_EQ(logs->lines().size(), 1u) << c.name;
  }
}

// rigged.json is the figure with what this player does not support: slots that start on a mesh, a
// linked mesh, a path, a clipping and a bounding box, and bones of three transform modes other than
// normal (one in the older inherit flags).
TEST_F(SkeletonAnimationTest, UnsupportedAttachmentsAndTransformModesLoadShowNothingAndAreLogged) {
  logs->clear();
  SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile(std::string(RH_TEST_DATA_DIR) + "/skeletons/rigged.json",
                                                                  file("figure.atlas", skeleton_test::kFigureAtlas));
  ASSERT_NE(node, nullptr);
  ASSERT_FALSE(node->isEmpty()) << (logs->lines().empty() ? "" : logs->lines()[0].text);
  run(node);
  EXPECT_EQ(drawn(node).vertices.size(), 8u) << "the body and the head, the two region slots, and nothing else";
  // The head (x -15..15, y 100..140) and the trimmed body (its middle half, y 25..75).
  expectRect(node->getBoundingBox(), Rect(-15, 25, 30, 115), "bounds of the drawn slots");

  // One line per kind not drawn (bounding boxes have no picture anywhere), one naming the bones.
  const char* const kinds[] = {"mesh attachments", "linkedmesh attachment", "path attachment", "clipping attachment"};
  for (const char* kind : kinds) EXPECT_EQ(logs->count(kind), 1u) << kind;
  EXPECT_EQ(logs->count("2 mesh attachments are not drawn"), 1u) << "cape and cape-torn";
  EXPECT_EQ(logs->count("boundingbox"), 0u);
  EXPECT_EQ(logs->count("head (noScale), cape (onlyTranslation), hat (noRotationOrReflection)"), 1u);
  EXPECT_EQ(logs->count("hand"), 0u) << "a bone said to be normal is not named";
  EXPECT_EQ(logs->lines().size(), 5u);
  for (const auto& line : logs->lines()) EXPECT_NE(line.text.find("rigged.json"), std::string::npos) << line.text;

  // Playing switches the cape to another mesh: still nothing drawn for it, and nothing more logged.
  logs->clear();
  ASSERT_NE(node->setAnimation(kTrack, "Flutter", false), nullptr);
  for (int i = 0; i < 60; ++i) node->update(kStep);
  EXPECT_EQ(drawn(node).vertices.size(), 8u);
  EXPECT_TRUE(logs->lines().empty());
}

TEST_F(SkeletonAnimationTest, PlaysTheFirstAnimationOfTheFile) {
  SkeletonAnimation* node = figure();
  ASSERT_FALSE(node->isEmpty());
  EXPECT_EQ(node->getAnchorPoint(), engine::Vec2::ANCHOR_BOTTOM_LEFT);
  ASSERT_FALSE(node->getAnimations().empty());
  EXPECT_EQ(node->getAnimations().front().name, "Walk");
  ASSERT_NE(node->setAnimation(kTrack, node->getAnimations().front().name, true), nullptr);
  run(node);
  const double before = node->getCurrent(kTrack)->getTrackTime();
  step(30);
  EXPECT_NEAR(node->getCurrent(kTrack)->getTrackTime() - before, 0.5, 1e-5);
  // Unknown names: one line, the track as it was.
  logs->clear();
  EXPECT_EQ(node->setAnimation(kTrack, "Angry", false), nullptr);
  EXPECT_EQ(node->addAnimation(kTrack, "Angry", false), nullptr);
  EXPECT_EQ(logs->lines().size(), 2u);
  EXPECT_EQ(node->getCurrent(kTrack)->getAnimationName(), "Walk");
  EXPECT_EQ(node->getCurrent(kTrack)->getNext(), nullptr);
}

TEST_F(SkeletonAnimationTest, BoundsComeFromVisibleAttachmentsInParentSpace) {
  // With the atlas the body is trimmed to x -10..10, y 25..75; head x -15..15, y 100..140; arm x 15..25.
  struct Case {
    const char* name;
    void (*change)(SkeletonAnimation&);
    Rect bounds;
  };
  const Case cases[] = {
      {"setup pose", [](SkeletonAnimation&) {}, {-15, 25, 40, 115}},
      {"glow shown", [](SkeletonAnimation& n) { n.findSlot("Glow")->setColor({1, 1, 1, 1}); }, {-40, 0, 80, 160}},
      {"placed and mirrored",
       [](SkeletonAnimation& n) {
         n.setPosition(100, 50);
         n.setScaleX(-1);
       },
       {75, 75, 40, 115}},
      {"scaled", [](SkeletonAnimation& n) { n.setScale(2); }, {-30, 50, 80, 230}},
      {"nothing visible",
       [](SkeletonAnimation& n) {
         n.setPosition(7, 9);
         for (auto& slot : n.getSkeleton().getSlots()) slot.setColor({1, 1, 1, 0});
       },
       {7, 9, 0, 0}},
  };
  for (const Case& c : cases) {
    SkeletonAnimation* node = figure();
    c.change(*node);
    expectRect(node->getBoundingBox(), c.bounds, c.name);
  }
}

TEST_F(SkeletonAnimationTest, AHiddenSkeletonAdvancesWithoutPosingAndPauseFreezesIt) {
  SkeletonAnimation* node = figure();
  node->setAnimation(kTrack, "Idle", true);
  run(node);
  engine::Bone* head = node->findBone("head");
  node->setVisible(false);
  step(30);
  const engine::TrackEntry* idle = node->getCurrent(kTrack);
  const float time = idle->getAnimationTime();
  EXPECT_GT(time, 0.4f);
  EXPECT_FLOAT_EQ(head->rotation, 0.0f) << "posed while hidden";
  node->getBoundingBox();  // asking for the bounds poses it
  EXPECT_NEAR(head->rotation, 10.0f * time, 1e-3f);

  node->setVisible(true);
  node->pause();
  step(30);
  EXPECT_FLOAT_EQ(idle->getAnimationTime(), time) << "advanced while paused";
  node->resume();
  step(1);
  EXPECT_NEAR(idle->getAnimationTime(), time + kStep, 1e-5f);
  EXPECT_NEAR(head->rotation, 10.0f * (time + kStep), 1e-3f);
}

TEST_F(SkeletonAnimationTest, GameSetSlotColoursSurviveAnimationChanges) {
  SkeletonAnimation* node = figure();
  run(node);
  engine::Slot* glow = node->findSlot("Glow");
  ASSERT_NE(glow, nullptr);
  glow->setColor({1, 1, 1, 1});
  for (const char* name : {"Idle", "Tint", "Blink"}) {
    node->setAnimation(kTrack, name, false);
    node->addAnimation(kTrack, "Walk", false);
    step(40);
  }
  node->clearTracks();
  step(2);
  EXPECT_FLOAT_EQ(glow->getColor().a, 1.0f);
  expectRect(node->getBoundingBox(), {-40, 0, 80, 160}, "glow still counts");
}

TEST_F(SkeletonAnimationTest, DrawsVisibleSlotsInDrawOrderWithTheirColours) {
  SkeletonAnimation* node = figure();
  // Glow (slot 0) is hidden: body, arm and head make three quads.
  EXPECT_EQ(drawn(node).vertices.size(), 12u);
  node->findSlot("Glow")->setColor({1, 1, 1, 0.5f});
  node->setPosition(100, 50);
  node->setScaleX(-1);
  const engine::DrawList& list = drawn(node);
  ASSERT_EQ(list.vertices.size(), 16u);
  // The glow comes first and blends additively, at half alpha.
  EXPECT_EQ(list.vertices[0].color.a, 128);
  ASSERT_FALSE(list.ops.empty());
  EXPECT_EQ(list.ops.front().blend, engine::BlendMode::Additive);
  EXPECT_NE(list.ops.front().texture, nullptr);
  // The glow's bottom-left corner (-40, 0) lands mirrored in the world.
  EXPECT_TRUE(list.vertices[0].position.equals({140, 50}, 1e-3f));
  // The head (last in draw order) samples its own region: u from 130 / 256.
  EXPECT_NEAR(list.vertices[12].texCoord.x, 130.0f / 256.0f, 1e-5f);
  EXPECT_NEAR(list.vertices[12].texCoord.y, 40.0f / 256.0f, 1e-5f);

  // A child (a prop held by the figure) is drawn in the skeleton's space, mirror included.
  auto* prop = new DrawProbe();
  ASSERT_TRUE(prop->init());
  prop->setPosition(2, 120);
  node->addChild(prop);
  prop->release();
  drawn(node);
  ASSERT_TRUE(prop->drawn);
  EXPECT_TRUE(prop->seen.apply(engine::Vec2::ZERO).equals({98, 170}, 1e-3f));

  node->setVisible(false);
  prop->drawn = false;
  EXPECT_TRUE(drawn(node).vertices.empty());
  EXPECT_FALSE(prop->drawn);
}
