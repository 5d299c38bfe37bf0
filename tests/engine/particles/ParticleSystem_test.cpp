/*
 * Checks the scene node that wraps the particle simulation: loading from property lists, textures,
 * blending, drawing and life within a parent. Most tests call update directly through run(), so a
 * system can be tested without a running scene; the last one lets real frames drive it instead.
 * The fixture points the shared file search at the test data, empties the texture cache and seeds
 * the shared random source before each test. Systems that may leave their parent are wrapped in
 * Held, which keeps them alive for the checks that follow.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessFixture.h"

namespace {

using engine::BlendFunc;
using engine::BlendMode;
using engine::FileUtils;
using engine::LogCapture;
using engine::Node;
using engine::ParticleDefinition;
using engine::ParticleSystem;
using engine::ParticleSystemQuad;
using engine::Vec2;

// Draws nothing, but leaves the recorded draw list in place for a test to inspect.
class ListRenderer : public engine::Renderer {
 protected:
  void execute(const engine::DrawList&) override {}
};

// Holds a reference for the test, so a system that removes itself can still be asked questions.
template <class T>
struct Held {
  explicit Held(T* p) : node(p) {
    // The create functions return null for a bad list, so null is accepted here and the test
    // asserts on it afterwards.
    if (node) node->retain();
  }
  ~Held() {
    if (node) node->release();
  }
  // A copy would release the same reference twice.
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  T* operator->() const { return node; }
  T* node;
};

// The tests step systems with a fixed frame by calling update directly, as the frame would.
void run(ParticleSystem* system, int frames) {
  for (int i = 0; i < frames; ++i) system->update(1.0f / 60.0f);
}

// One particle in the first second that lives for ten, standing still.
ParticleDefinition lone() {
  ParticleDefinition d;
  d.maxParticles = 1;
  d.emissionRate = 1;
  d.lifespan = 10;
  d.startSize = 4;
  return d;
}

class ParticleSystemTest : public engine_test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // The search paths live in a shared instance, so the old list is saved and put back in
    // TearDown; otherwise the particle folder would leak into other tests.
    _paths = FileUtils::getInstance().getSearchPaths();
    FileUtils::getInstance().addSearchPath(std::string(RH_TEST_DATA_DIR) + "/particles");
    // Forces textures to be loaded again, so no test passes thanks to an image cached by an
    // earlier one.
    engine::TextureCache::getInstance().removeAllTextures();
    engine::Random::instance().seed(1234);
  }
  void TearDown() override {
    // Frees autoreleased systems and nodes while the engine set up by the base fixture still
    // exists.
    engine::AutoreleasePool::current().drain();
    FileUtils::getInstance().setSearchPaths(_paths);
    HeadlessFixture::TearDown();
  }

 private:
  std::vector<std::string> _paths;
};

TEST_F(ParticleSystemTest, LoadsAListWithItsTextureBesideIt) {
  LogCapture log;
  ParticleSystemQuad* system = ParticleSystemQuad::create("burst.plist");
  ASSERT_NE(system, nullptr);
  // Loading a good list must be silent, which also shows that the texture was found beside it.
  EXPECT_TRUE(log.lines().empty());
  ASSERT_NE(system->getTexture(), nullptr);
  EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);
  EXPECT_TRUE(system->isActive());
  EXPECT_EQ(system->getParticleCount(), 0u);
  EXPECT_EQ(system->getTotalParticles(), 30u);
  EXPECT_EQ(system->getDuration(), 0.1f);
  EXPECT_EQ(system->getPosition(), Vec2(160, 240)) << "the designer's source position is the initial position";
  EXPECT_EQ(system->getBlendMode(), BlendMode::Additive);
  EXPECT_EQ(system->getStartColor(), engine::Color4F(1, 0.5f, 0, 1));
}

TEST_F(ParticleSystemTest, EmbeddedImageDataStandsInForAMissingFile) {
  LogCapture log;
  ParticleSystem* system = ParticleSystem::create("embedded.plist");
  ASSERT_NE(system, nullptr);
  ASSERT_NE(system->getTexture(), nullptr);
  EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);
  EXPECT_TRUE(log.lines().empty());
}

// Each kind of failure gives null and exactly one log line naming its cause. The log is captured
// afresh for every row, so lines from one file can't count for the next.
TEST_F(ParticleSystemTest, BadListsGiveNullAndOneLogLine) {
  struct Row {
    const char* name;
    const char* file;
    const char* reason;
  };
  const Row rows[] = {
      {"missing", "no_such_effect.plist", "not found"},
      {"truncated", "truncated.plist", "truncated.plist"},
      {"no particles", "noparticles.plist", "maxParticles"},
      {"unfilled template text in a number", "unfilled-template.plist", "\"maxRadius\""},
      {"not a list at all", "spark.png", "spark.png"},
  };
  for (const Row& row : rows) {
    LogCapture log;
    EXPECT_EQ(ParticleSystemQuad::create(row.file), nullptr) << row.name;
    ASSERT_EQ(log.lines().size(), 1u) << row.name;
    EXPECT_NE(log.lines()[0].text.find(row.reason), std::string::npos) << row.name << ": " << log.lines()[0].text;
  }
  LogCapture log;
  Held<ParticleSystem> untextured(ParticleSystem::create("untextured.plist"));
  ASSERT_NE(untextured.node, nullptr) << "a missing texture leaves a working, undrawn system";
  EXPECT_EQ(log.count("not_shipped_either.png"), 1u);
  // Five a second means one particle every 12 frames. The fifth comes in frame 60 and the first
  // doesn't expire until frame 72, so all five are alive here.
  run(untextured.node, 60);
  EXPECT_EQ(untextured->getParticleCount(), 5u) << "five a second (maxParticles / lifespan), each living 1 s";
}

// Emission ends in frame 6, and the last particle lives 30 frames more. The system must stay
// attached through frame 35 and leave its parent in frame 36, inside its own update, so the Held
// reference is what keeps the pointer usable afterwards.
TEST_F(ParticleSystemTest, ABurstRemovesItselfFromItsParentAfterTheLastParticle) {
  Held<Node> parent(Node::create());
  Held<ParticleSystem> system(ParticleSystemQuad::create("burst.plist"));
  ASSERT_NE(system.node, nullptr);
  system->setAutoRemoveOnFinish(true);
  parent->addChild(system.node, 0);
  run(system.node, 6);
  EXPECT_FALSE(system->isActive()) << "0.1 s of emission at 60 a second";
  EXPECT_EQ(system->getParticleCount(), 6u);
  run(system.node, 29);
  EXPECT_EQ(system->getParticleCount(), 1u);
  EXPECT_EQ(system->getParent(), parent.node) << "still a child while a particle lives";
  run(system.node, 1);
  EXPECT_EQ(system->getParticleCount(), 0u);
  EXPECT_EQ(system->getParent(), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, WithoutAutoRemoveAFinishedSystemStaysAndCanRestart) {
  Held<Node> parent(Node::create());
  ParticleSystem* system = ParticleSystem::create("burst.plist");
  ASSERT_NE(system, nullptr);
  parent->addChild(system);
  // 60 frames are well past frame 36, where this burst loses its last particle.
  run(system, 60);
  EXPECT_EQ(system->getParticleCount(), 0u);
  EXPECT_EQ(system->getParent(), parent.node);
  system->resetSystem();
  EXPECT_TRUE(system->isActive());
  run(system, 2);
  EXPECT_EQ(system->getParticleCount(), 2u);
}

TEST_F(ParticleSystemTest, StopSystemEndsEmissionAtOnce) {
  ParticleSystem* system = ParticleSystem::create("orbit.plist");
  ASSERT_NE(system, nullptr);
  Held<ParticleSystem> held(system);
  run(system, 10);
  const std::size_t before = system->getParticleCount();
  ASSERT_GT(before, 0u);
  system->stopSystem();
  EXPECT_FALSE(system->isActive());
  run(system, 1);
  // An equal count also requires that no particle expires in this one frame.
  EXPECT_EQ(system->getParticleCount(), before) << "no new particle after the stop";
  // Two seconds without emission are enough for every particle of this list to die.
  run(system, 120);
  EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatEmittedParticlesFollow) {
  enum class Move { Emitter, Parent };
  struct Row {
    const char* name;
    ParticleSystem::PositionType type;
    Move move;
    Vec2 expected;  // the particle's world position after the move of (+50, +20)
  };
  // The parent at (100, 100) and the system at (10, 0) put the particle at (110, 100). A move of
  // (50, 20) that it follows takes it to (160, 120).
  const Vec2 stay(110, 100), follow(160, 120);
  const Row rows[] = {
      {"free, emitter moves", ParticleSystem::PositionType::FREE, Move::Emitter, stay},
      {"free, parent moves", ParticleSystem::PositionType::FREE, Move::Parent, stay},
      {"relative, emitter moves", ParticleSystem::PositionType::RELATIVE, Move::Emitter, stay},
      {"relative, parent moves", ParticleSystem::PositionType::RELATIVE, Move::Parent, follow},
      {"grouped, emitter moves", ParticleSystem::PositionType::GROUPED, Move::Emitter, follow},
      {"grouped, parent moves", ParticleSystem::PositionType::GROUPED, Move::Parent, follow},
  };
  // The particle itself stands still, so any change in its world position comes from the node that
  // was moved. Free particles follow neither node, relative ones only the parent, and grouped ones
  // both.
  for (const Row& row : rows) {
    Held<Node> parent(Node::create());
    parent->setPosition(100, 100);
    ParticleSystem* system = ParticleSystem::createWithDefinition(lone());
    ASSERT_NE(system, nullptr);
    system->setPositionType(row.type);
    system->setPosition(10, 0);
    parent->addChild(system);
    run(system, 60);
    ASSERT_EQ(system->getParticleCount(), 1u) << row.name;
    ASSERT_TRUE(system->getParticleWorldPositions()[0].equals(stay)) << row.name;
    Node* moved = row.move == Move::Emitter ? system : parent.node;
    moved->setPosition(moved->getPosition() + Vec2(50, 20));
    // One more update runs after the move, since this is where a system could wrongly drag its
    // living particles along.
    run(system, 1);
    const Vec2 now = system->getParticleWorldPositions()[0];
    EXPECT_TRUE(now.equals(row.expected)) << row.name << ": at " << now.x << ", " << now.y;
  }
}

TEST_F(ParticleSystemTest, BlendPairsMapToTheBuiltInModes) {
  struct Row {
    const char* name;
    BlendFunc pair;
    BlendMode mode;
    std::size_t logLines;
  };
  const Row rows[] = {
      {"normal", {770, 771}, BlendMode::Normal, 0},
      {"additive", {770, 1}, BlendMode::Additive, 0},
      {"additive without alpha", {1, 1}, BlendMode::Additive, 0},
      {"premultiplied", {1, 771}, BlendMode::Premultiplied, 0},
      {"unsupported pair", {0x0306, 0x0305}, BlendMode::Normal, 1},
  };
  for (const Row& row : rows) {
    ParticleDefinition d = lone();
    d.blendSource = row.pair.src;
    d.blendDestination = row.pair.dst;
    LogCapture log;
    ParticleSystem* system = ParticleSystem::createWithDefinition(d);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getBlendMode(), row.mode) << row.name;
    EXPECT_EQ(system->getBlendFunc(), row.pair) << row.name;
    EXPECT_EQ(log.lines().size(), row.logLines) << row.name;
  }
  ParticleSystem* system = ParticleSystem::createWithDefinition(lone());
  system->setBlendAdditive(true);
  EXPECT_TRUE(system->isBlendAdditive());
  EXPECT_EQ(system->getBlendFunc(), BlendFunc::ADDITIVE);
  system->setBlendAdditive(false);
  EXPECT_EQ(system->getBlendMode(), BlendMode::Normal);
}

TEST_F(ParticleSystemTest, RunTimeColoursApplyToLaterParticlesAndDrawAsQuads) {
  ParticleDefinition d = lone();
  d.maxParticles = 3;
  d.emissionRate = 60;
  ParticleSystem* system = ParticleSystem::createWithDefinition(d);
  Held<ParticleSystem> held(system);
  // The definition names no texture, and a system without one is not drawn, so the image is set by
  // hand.
  system->setTexture(engine::TextureCache::getInstance().addImage("spark.png"));
  system->setStartColor(engine::Color4F::YELLOW);
  // With no variance the start colour is exact, so the vertex colour below can be compared for
  // equality.
  system->setStartColorVar(engine::Color4F(0, 0, 0, 0));
  system->setEndColor(engine::Color4F::RED);
  system->setBlendAdditive(true);
  run(system, 3);
  ASSERT_EQ(system->getParticleCount(), 3u);

  ListRenderer renderer;
  renderer.beginFrame();
  system->visit(renderer, engine::AffineTransform::IDENTITY, 0);
  renderer.endFrame();
  // The system's visit only records into this list, so the batch, its blend mode and its texture
  // can be read back after the frame.
  const engine::DrawList& list = renderer.getDrawList();
  ASSERT_EQ(list.ops.size(), 1u) << "one batch for the whole system";
  EXPECT_EQ(list.ops[0].blend, BlendMode::Additive);
  EXPECT_EQ(list.ops[0].texture, system->getTexture());
  // Each particle is a quad of two triangles, which takes six indices and four vertices.
  EXPECT_EQ(list.indices.size(), 3u * 6u);
  // The newest particle was just emitted: yellow, at the origin, 4 wide and 2 high (the 8 x 4 image).
  const engine::Vertex& lowerLeft = list.vertices[8];
  EXPECT_EQ(lowerLeft.color, engine::Color4B(255, 255, 0, 255));
  EXPECT_TRUE(lowerLeft.position.equals(Vec2(-2, -1))) << lowerLeft.position.x << ", " << lowerLeft.position.y;
}

TEST_F(ParticleSystemTest, ASeededSourceRepeatsARun) {
  auto positions = [] {
    // Seeding comes before creation, so whatever the system draws from the shared source, at
    // creation or later, is the same in both runs.
    engine::Random::instance().seed(99);
    ParticleSystem* system = ParticleSystem::create("orbit.plist");
    // The variances are widened before the first update so that the positions really depend on
    // random numbers.
    system->settings().angleVariance = 180;
    system->settings().maxRadiusVariance = 20;
    Held<ParticleSystem> held(system);
    run(system, 30);
    return system->getParticleWorldPositions();
  };
  const std::vector<Vec2> first = positions();
  const std::vector<Vec2> second = positions();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "particle " << i;
}

// Here step() drives the system through the scene instead of run(), so entering, pausing and
// resuming the node decide whether it is updated at all.
TEST_F(ParticleSystemTest, RunsInTheFramePausesWithItsNodeAndRemovesItselfThere) {
  engine::Scene* scene = engine::Scene::create();
  runScene(scene);
  ParticleDefinition d = lone();
  d.maxParticles = 100;
  d.emissionRate = 60;
  d.lifespan = 0.5f;
  Held<ParticleSystem> system(ParticleSystem::createWithDefinition(d));
  scene->addChild(system.node);
  step(3);
  EXPECT_EQ(system->getParticleCount(), 3u) << "updated once a frame from the frame after entering";

  system->pause();
  step(5);
  EXPECT_EQ(system->getParticleCount(), 3u) << "a paused node neither emits nor ages its particles";
  system->resume();
  // The count goes on from 3 to 5: the five paused frames are not made up for.
  step(2);
  EXPECT_EQ(system->getParticleCount(), 5u);

  system->setAutoRemoveOnFinish(true);
  system->stopSystem();
  // The last particle was emitted in the system's fifth updated frame. After 29 more it is the
  // only one left, and the thirtieth removes both it and the system.
  step(29);
  EXPECT_EQ(system->getParent(), scene) << "the last particle, emitted in the frame before the stop, lives 30 frames";
  step(1);
  EXPECT_EQ(system->getParent(), nullptr);
  EXPECT_FALSE(system->isRunning());
}

}  // namespace
