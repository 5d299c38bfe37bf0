/*
 * Checks the tap test on a node's box, the scale, pop and shake animations, and the helpers that
 * add particles. Set-up runs an empty scene, and the cases put a box or a layer into it. Time
 * moves on by set amounts or single frames, so scales and positions can be read at the moment one
 * step of an animation ends. Sounds are read back from the recording audio.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "services/VisualEffects.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/time/ActionIntervalMoves.h"

namespace {

class VisualEffects : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    scene = engine::Scene::create();
    runScene(scene);
  }

  // A 100 x 50 node at (200, 100) (lower-left corner, anchor 0) in `parent`.
  engine::Node* addBox(engine::Node* parent) {
    engine::Node* box = engine::Node::create();
    box->setContentSize(engine::Size(100.0f, 50.0f));
    box->setPosition(200.0f, 100.0f);
    parent->addChild(box);
    return box;
  }

  // Only plays of exactly this file count, so 0 shows that it has not sounded yet and 1 that it
  // was not repeated.
  int soundsPlayed(const std::string& file) {
    int count = 0;
    for (const std::string& played : audio().effectsPlayed()) count += played == file;
    return count;
  }

  engine::Scene* scene = nullptr;
};

// One tap on the box that spans (200..300, 100..150), with the flags for growth and visibility and
// the expected answer.
struct TapRow {
  const char* name;
  engine::Vec2 point;  // world point
  bool grow;
  bool visible;
  bool hit;
};

class IsTapped : public VisualEffects, public ::testing::WithParamInterface<TapRow> {};

TEST_P(IsTapped, HitsTheBoxGrownByTwentyOnlyWhenVisible) {
  const TapRow& row = GetParam();
  engine::Node* box = addBox(scene);
  box->setVisible(row.visible);
  EXPECT_EQ(isTapped(box, row.point, row.grow), row.hit);
}

// Growing adds 20 on each side, which makes the box (180..320, 80..170): x = 319 and y = 81 are
// inside, x = 321 and x = 179 are not. Without growth the corner (300, 150) still hits and 301
// misses, so the edge belongs to the box. A hidden box misses in either case.
INSTANTIATE_TEST_SUITE_P(
    Points, IsTapped,
    ::testing::Values(TapRow{"Inside", {250, 125}, false, true, true},
                      TapRow{"OnTheEdge", {300, 150}, false, true, true},
                      TapRow{"JustOutside", {301, 125}, false, true, false},
                      TapRow{"NineteenOutsideGrown", {319, 125}, true, true, true},
                      TapRow{"TwentyOneOutsideGrown", {321, 125}, true, true, false},
                      TapRow{"NineteenBelowGrown", {250, 81}, true, true, true},
                      TapRow{"TwentyOneLeftGrown", {179, 125}, true, true, false},
                      TapRow{"HiddenInside", {250, 125}, false, false, false},
                      TapRow{"HiddenInsideGrown", {250, 125}, true, false, false}),
    RowName());

TEST_F(VisualEffects, IsTappedTakesThePointIntoAScaledAndMovedParent) {
  engine::Node* layer = engine::Node::create();
  layer->setPosition(100.0f, 0.0f);
  // A world point is the layer's position plus twice the local one: x = 200 becomes 100 + 400 =
  // 500, and y = 100 becomes 200.
  layer->setScale(2.0f);
  scene->addChild(layer);
  engine::Node* box = addBox(layer);
  // The box spans (200..300, 100..150) in the layer: (500..700, 200..300) in the world.
  EXPECT_TRUE(isTapped(box, {600, 250}, false));
  // Taken into the layer, this point is ((250 - 100) / 2, 125 / 2) = (75, 62.5), outside the box.
  EXPECT_FALSE(isTapped(box, {250, 125}, false)) << "the box's own numbers are not world points";
  // A hidden parent does not hide the node from the test: only its own flag counts.
  layer->setVisible(false);
  EXPECT_TRUE(isTapped(box, {600, 250}, false));
  EXPECT_FALSE(isTapped(nullptr, {600, 250}, true));
}

TEST_F(VisualEffects, TapEffectSquashesAndEndsAtTheWindowScaleAfterPointFourFiveSeconds) {
  engine::Node* box = addBox(scene);
  // The starting scale of 0.5 differs from the end value, so the case can tell an effect that ends
  // at 1 from one that restores what it found.
  box->setScale(0.5f);
  TapEffect(box);
  // The effect has three steps of 0.15 s, and each reading falls at the end of one: (1.2, 0.9),
  // then (0.85, 1.0), then (1, 1).
  advance(0.15);
  EXPECT_NEAR(box->getScaleX(), 1.2f, 1e-4f);
  EXPECT_NEAR(box->getScaleY(), 0.9f, 1e-4f);
  advance(0.15);
  EXPECT_NEAR(box->getScaleX(), 0.85f, 1e-4f);
  EXPECT_NEAR(box->getScaleY(), 1.0f, 1e-4f);
  advance(0.15);
  EXPECT_FLOAT_EQ(box->getScaleX(), 1.0f) << "not back to its own 0.5";
  EXPECT_FLOAT_EQ(box->getScaleY(), 1.0f);
  EXPECT_EQ(box->getNumberOfRunningActions(), 0u);
}

TEST_F(VisualEffects, JellyWaitsForItsDelayAndLeavesOtherActionsRunning) {
  engine::Node* box = addBox(scene);
  // The move lasts as long as the whole case, 0.5 + 0.1 + 0.4 = 1 s, so the box reaches 200 + 100
  // = 300 only if the jelly did not stop it.
  box->runAction(engine::MoveBy::create(1.0f, engine::Vec2(100.0f, 0.0f)));
  // The step time comes first and the delay second: nothing changes until 0.5 s, and the first
  // stretch is complete at 0.6 s.
  JellyEffect(box, 0.1f, 0.5f);
  advance(0.5);
  EXPECT_FLOAT_EQ(box->getScaleX(), 1.0f) << "still waiting";
  advance(0.1);
  EXPECT_NEAR(box->getScaleX(), 1.2f, 1e-4f);
  advance(0.4);
  EXPECT_NEAR(box->getPositionX(), 300.0f, 1e-3f) << "the move ran beside the jelly";
}

// One setting of the sound flag, with the number of zoom sounds it should cause.
struct PopRow {
  const char* name;
  bool sound;
  int zooms;
};

class PopupItem : public VisualEffects, public ::testing::WithParamInterface<PopRow> {};

TEST_P(PopupItem, StaysInvisibleForItsDelayThenPopsToFullSizeAfterAnotherPointFourFive) {
  const PopRow& row = GetParam();
  engine::Node* box = addBox(scene);
  // Starting at 0.3 gives the check for 0 its meaning, since the effect itself has to hide the
  // box.
  box->setScale(0.3f);
  PopupItemEffect(box, 0.6f, row.sound);
  EXPECT_EQ(box->getScale(), 0.0f) << "hidden at once";
  // Stopping one frame short of 0.6 s puts checks on both sides of the delay's end: still 0 and
  // silent, then close to 2 with the sound if it was asked for.
  advance(0.6 - kStep);
  EXPECT_EQ(box->getScale(), 0.0f) << "invisible for the whole delay";
  EXPECT_EQ(soundsPlayed("ItemZoom.mp3"), 0);
  step();
  // The tolerance is wide because the frame that ends the delay may already have taken the scale a
  // little way from 2 towards 0.9.
  EXPECT_NEAR(box->getScale(), 2.0f, 0.05f) << "it jumps to 2 when the delay ends";
  EXPECT_EQ(soundsPlayed("ItemZoom.mp3"), row.zooms);
  advance(0.15);
  EXPECT_NEAR(box->getScale(), 0.9f, 1e-4f);
  advance(0.15);
  EXPECT_NEAR(box->getScale(), 1.1f, 1e-4f);
  // This stops one frame before 0.6 + 3 x 0.15 = 1.05 s, so the scale must still be on its way and
  // arrive at 1 with the next frame.
  advance(0.15 - kStep);
  EXPECT_GT(std::abs(box->getScale() - 1.0f), 1e-5f) << "not there before 1.05 s";
  step();
  EXPECT_FLOAT_EQ(box->getScale(), 1.0f) << "full size 1.05 s after the call";
  // Counting again at the end shows that the sound belongs to the start of the pop and is not
  // repeated by its later steps.
  EXPECT_EQ(soundsPlayed("ItemZoom.mp3"), row.zooms);
}

INSTANTIATE_TEST_SUITE_P(Sound, PopupItem,
                         ::testing::Values(PopRow{"WithSound", true, 1}, PopRow{"Silent", false, 0}), RowName());

TEST_F(VisualEffects, PopupItemFormWithAnUnusedNumberTimesLikeTheShortOne) {
  engine::Node* box = addBox(scene);
  // The 99 stands before the delay and must not be waited for: full size is due at 0.2 + 0.45 =
  // 0.65 s.
  PopupItemEffect(box, 99.0f, 0.2f, false);
  advance(0.2 + 0.45);
  EXPECT_FLOAT_EQ(box->getScale(), 1.0f);
}

TEST_F(VisualEffects, WrongTapPlaysOnceAndShakesBackToWhereItStarted) {
  engine::Node* box = addBox(scene);
  // One shake takes 0.1 s: 0.05 s to x = 195 and 0.05 s back to 200.
  Wrong_Tap(box, 3);
  EXPECT_EQ(soundsPlayed("wrong put.mp3"), 1);
  advance(0.05);
  EXPECT_NEAR(box->getPositionX(), 195.0f, 1e-3f);
  advance(0.05);
  EXPECT_NEAR(box->getPositionX(), 200.0f, 1e-3f);
  // With 0.1 s gone, 0.2 s less one frame stops just before the third shake ends, so an action
  // must still be running.
  advance(0.2 - kStep);
  EXPECT_GT(box->getNumberOfRunningActions(), 0u) << "three shakes take 0.3 s";
  step();
  EXPECT_EQ(box->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(box->getPosition(), engine::Vec2(200.0f, 100.0f));
}

TEST_F(VisualEffects, TapParticleBurstsAtTheParentsCentreForTheZeroPoint) {
  engine::Layer* layer = engine::Layer::create();
  scene->addChild(layer);
  // The zero point stands for the centre, half of 1136 x 640, and not for the layer's corner; the
  // second point is used as given.
  TapParticle(layer, engine::Vec2::ZERO);
  TapParticle(layer, engine::Vec2(10.0f, 20.0f));
  ASSERT_EQ(layer->getChildren().size(), 2u);
  auto* atCentre = dynamic_cast<engine::ParticleSystem*>(layer->getChildren()[0]);
  auto* atPoint = dynamic_cast<engine::ParticleSystem*>(layer->getChildren()[1]);
  ASSERT_NE(atCentre, nullptr);
  ASSERT_NE(atPoint, nullptr);
  EXPECT_EQ(atCentre->getPosition(), engine::Vec2(568.0f, 320.0f));
  EXPECT_EQ(atPoint->getPosition(), engine::Vec2(10.0f, 20.0f));
  EXPECT_EQ(atCentre->getLocalZOrder(), 100);
  EXPECT_TRUE(atCentre->isAutoRemoveOnFinish());
}

// The three choices the caller makes, each of which has to show on the emitter that comes back.
struct ParticleRow {
  const char* name;
  bool stopAtOnce;
  bool autoRemove;
  int z;
};

class AddParticleFlags : public VisualEffects, public ::testing::WithParamInterface<ParticleRow> {};

TEST_P(AddParticleFlags, AddsAFreeEmitterWithTheCallersFlags) {
  const ParticleRow& row = GetParam();
  engine::ParticleSystem* particles =
      AddParticle(scene, "SuccessStarParticle.plist", engine::Vec2(300.0f, 200.0f), row.stopAtOnce, row.autoRemove, row.z);
  ASSERT_NE(particles, nullptr);
  EXPECT_EQ(particles->getParent(), scene);
  EXPECT_EQ(particles->getPosition(), engine::Vec2(300.0f, 200.0f));
  EXPECT_EQ(particles->getLocalZOrder(), row.z);
  // No argument chooses the position type, so the same value is expected in every row.
  EXPECT_EQ(particles->getPositionType(), engine::ParticleSystem::PositionType::FREE);
  EXPECT_EQ(particles->isAutoRemoveOnFinish(), row.autoRemove);
  // Stopping at once ends the emission but does not detach the emitter: it is still returned and
  // has its parent, only inactive.
  EXPECT_EQ(particles->isActive(), !row.stopAtOnce);
}

INSTANTIATE_TEST_SUITE_P(Callers, AddParticleFlags,
                         ::testing::Values(ParticleRow{"MiniGameStars", false, true, 10},
                                           ParticleRow{"SpeedTrailStaysAttached", false, false, -1},
                                           ParticleRow{"StoppedAtOnce", true, true, 0}),
                         RowName());

TEST_F(VisualEffects, AMissingParticleFileAddsNothing) {
  EXPECT_EQ(AddParticle(scene, "NoSuchParticle.plist", engine::Vec2::ZERO, false, true, 0), nullptr);
  EXPECT_EQ(AddParticle(scene, nullptr, engine::Vec2::ZERO, false, true, 0), nullptr);
  // Both the unknown name and the null name must also leave the scene as it was, with no half-made
  // emitter attached.
  EXPECT_TRUE(scene->getChildren().empty());
}

}  // namespace
