/*
 * Checks what a newly opened station or food source looks like on a running scene.
 * MaintainUnlockItem hides stations that are not open, while MaintainUnlockTool greys locked
 * sources and puts a badge or turning rays on new ones. The stored level decides whether a thing
 * is open, UnlockActivity names the tutorial's activity, and a saved flag keeps a mark from
 * appearing twice. Time moves only through advance, so the animations can be checked at exact
 * moments.
 */
#include <cmath>

#include "rules/ActivityCodes.h"
#include "rules/ConfigDefaults.h"
#include "rules/GameGlobals.h"
#include "rules/ItemConfig.h"
#include "rules/SavedValues.h"
#include "rules/Unlocks.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessFixture.h"

namespace {

// Stations and sources on a running scene, with the first-launch configuration and the rays' atlas
// frame available.
class UnlockMarks : public engine_test::HeadlessFixture {
 protected:
  // The order matters: the search path must be known before New.png is loaded, and the frame must
  // be registered before a test asks for rays. An 8 by 8 piece of that image is enough, since the
  // tests look at the node and not at its picture. UnlockActivity is reset so that no tutorial is
  // active by default.
  void SetUp() override {
    HeadlessFixture::SetUp();
    engine::FileUtils::getInstance().addSearchPath(RH_RESOURCES_DIR, true);
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("New.png");
    ASSERT_NE(texture, nullptr);
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, 8, 8)), "Levescreen_LevelRays.png");
    UnlockActivity = -1;
    InitializeDefaultConfig();
    scene = engine::Scene::create();
    runScene(scene);
  }

  // The frame cache and UnlockActivity outlive the test, so both are put back before the base
  // class tears down.
  void TearDown() override {
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("Levescreen_LevelRays.png");
    UnlockActivity = -1;
    HeadlessFixture::TearDown();
  }

  // Marks are placed by the size of their parent, so the expected positions in the tests hold for
  // the default 200 by 120. The scene keeps the node alive.
  engine::Sprite* station(float width = 200, float height = 120) {
    engine::Sprite* node = engine::Sprite::create();
    node->setContentSize(engine::Size(width, height));
    scene->addChild(node);
    return node;
  }

  engine::Scene* scene = nullptr;
};

struct ItemCase {
  const char* name;
  int code;
  int storedLevel;
  bool visible;
  int levelAfter;
};

class HiddenUntilUnlocked : public UnlockMarks, public ::testing::WithParamInterface<ItemCase> {};

// Only a level of 1 or more makes the node visible. An open level is set back to 1, so a stored 5
// becomes 1, while -1 and 0 are kept and still read as not open.
TEST_P(HiddenUntilUnlocked, AndAnOpenLevelIsSetBackToOne) {
  const ItemCase& c = GetParam();
  setLevelOf(c.code, c.storedLevel);
  engine::Node* node = station();
  MaintainUnlockItem(node, c.code);
  EXPECT_EQ(node->isVisible(), c.visible);
  EXPECT_EQ(getLevelOf(c.code), c.levelAfter);
}

INSTANTIATE_TEST_SUITE_P(Levels, HiddenUntilUnlocked,
                         ::testing::Values(ItemCase{"Locked", P1_TICKET_COUNTER, -1, false, -1},
                                           ItemCase{"NeverConfigured", P1_SCREEN_DOOR, 0, false, 0},
                                           ItemCase{"Open", P1_TICKET_MACHINE, 1, true, 1},
                                           ItemCase{"OpenAtFive", P2_WAITING_CHAIR_1, 5, true, 1}),
                         [](const ::testing::TestParamInfo<ItemCase>& row) { return std::string(row.param.name); });

// The level is -1 from the default configuration. Being the tutorial's activity does not help a
// locked source, and the saved flag stays unset, so the first mark is not used up.
TEST_F(UnlockMarks, ALockedSourceIsGreyAndGetsNoMark) {
  engine::Sprite* source = station();
  UnlockActivity = P2_BURGER;
  MaintainUnlockTool(source, P2_BURGER);
  EXPECT_EQ(source->getColor(), engine::Color3B(100, 100, 100));
  EXPECT_EQ(source->getChildrenCount(), 0u);
  EXPECT_FALSE(savedBool("ParticleUnlock_58"));
  EXPECT_EQ(getLevelOf(P2_BURGER), -1);
}

// This badge needs no tutorial: UnlockActivity is still -1 here. The flag is saved as soon as the
// badge is added, not when it leaves.
TEST_F(UnlockMarks, ThePopcornFlavourBadgePulsesAndLeavesAfterNineSecondsOnTheFirstVisitOnly) {
  setLevelOf(P2_POPCORN_FLAVOUR, 2);
  engine::Sprite* machine = station();
  MaintainUnlockTool(machine, P2_POPCORN_FLAVOUR);
  EXPECT_EQ(machine->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_EQ(getLevelOf(P2_POPCORN_FLAVOUR), 1);
  EXPECT_TRUE(savedBool("ParticleUnlock_56"));
  ASSERT_EQ(machine->getChildrenCount(), 1u);
  engine::Node* badge = machine->getChildren().front();
  EXPECT_EQ(badge->getPosition(), engine::Vec2(115, 54));
  EXPECT_EQ(badge->getLocalZOrder(), 3);
  EXPECT_FLOAT_EQ(badge->getScale(), 0.5f);

  advance(0.3);
  EXPECT_NEAR(badge->getScale(), 0.95f, 1e-3f);
  advance(0.2);
  EXPECT_NEAR(badge->getScale(), 1.0f, 1e-3f);
  // The clock now stands at 8.9 seconds, just before the badge goes; the next step of 0.2 passes
  // the ninth second.
  advance(8.4);
  EXPECT_EQ(machine->getChildrenCount(), 1u);
  advance(0.2);
  EXPECT_EQ(machine->getChildrenCount(), 0u);

  // A fresh node has no children of its own, so only the saved flag can keep the badge away.
  engine::Sprite* nextVisit = station();
  MaintainUnlockTool(nextVisit, P2_POPCORN_FLAVOUR);
  EXPECT_EQ(nextVisit->getChildrenCount(), 0u);
}

// Popcorn is open and is the tutorial's activity, which for other sources means rays. A single
// child in front, at order 3, shows that the badge replaces them and is not added to them.
TEST_F(UnlockMarks, ThePopcornTutorialShowsTheBadgeNotTheRays) {
  setLevelOf(P2_POPCORN, 1);
  UnlockActivity = P2_POPCORN;
  engine::Sprite* machine = station();
  MaintainUnlockTool(machine, P2_POPCORN);
  ASSERT_EQ(machine->getChildrenCount(), 1u);
  EXPECT_EQ(machine->getChildren().front()->getPosition(), engine::Vec2(115, 95));
  EXPECT_EQ(machine->getChildren().front()->getLocalZOrder(), 3);
}

// The rays sit at the middle of the 200 by 120 source, at 100 and 60, and their order of -1 draws
// them behind it.
TEST_F(UnlockMarks, TheTutorialActivityGetsTurningRaysBehindItOnce) {
  setLevelOf(P2_TISSUE, 1);
  UnlockActivity = P2_TISSUE;
  engine::Sprite* source = station(200, 120);
  MaintainUnlockTool(source, P2_TISSUE);
  ASSERT_EQ(source->getChildrenCount(), 1u);
  engine::Node* rays = source->getChildren().front();
  EXPECT_EQ(rays->getPosition(), engine::Vec2(100, 60));
  EXPECT_EQ(rays->getLocalZOrder(), -1);
  EXPECT_FLOAT_EQ(rays->getScale(), 0.5f);
  advance(1.0);
  // One second makes 500 degrees; both sides are reduced to one turn, giving 140, so it does not
  // matter whether the node keeps full turns.
  EXPECT_NEAR(std::fmod(rays->getRotation(), 360.0f), std::fmod(500.0f, 360.0f), 1.0f) << "5 degrees every 0.01 s";
  advance(8.0);
  EXPECT_EQ(source->getChildrenCount(), 0u);

  engine::Sprite* nextVisit = station();
  MaintainUnlockTool(nextVisit, P2_TISSUE);
  EXPECT_EQ(nextVisit->getChildrenCount(), 0u);
}

// The level is still set back from 3 to 1, but without a mark, because the tutorial is about
// another activity.
TEST_F(UnlockMarks, AnOpenSourceThatIsNotTheTutorialIsLeftAsItIs) {
  setLevelOf(P1_GLASS, 3);
  UnlockActivity = P1_CARD;
  engine::Sprite* source = station();
  MaintainUnlockTool(source, P1_GLASS);
  EXPECT_EQ(source->getChildrenCount(), 0u);
  EXPECT_EQ(getLevelOf(P1_GLASS), 1);
  EXPECT_FALSE(savedBool("ParticleUnlock_999"));
}

}  // namespace
