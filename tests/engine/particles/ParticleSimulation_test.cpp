/*
 * Checks the particle simulation alone, without nodes, textures or a renderer. Each test takes the
 * steady fountain() definition, changes a few fields, and advances the simulation with run() in
 * fixed steps of a sixtieth of a second. Because the rates and lifespans are whole numbers of
 * frames, counts and positions can be predicted frame by frame. The seed given to the constructor
 * settles all random variation, so a run can be repeated.
 */
#include "engine/particles/ParticleSimulation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::ParticleDefinition;
using engine::ParticleSimulation;
using engine::Vec2;

constexpr float kStep = 1.0f / 60.0f;

// A steady fountain: one particle a frame at 60 a second, each living half a second, no variance.
ParticleDefinition fountain() {
  ParticleDefinition d;
  d.maxParticles = 100;
  d.emissionRate = 60;
  d.lifespan = 0.5f;
  d.duration = ParticleDefinition::kDurationForever;
  d.startSize = 8;
  d.finishSize = 0;
  return d;
}

void run(ParticleSimulation& simulation, int frames, Vec2 origin = {}) {
  for (int i = 0; i < frames; ++i) simulation.step(kStep, origin);
}

TEST(ParticleSimulation, EmitsAtItsRateAndEachParticleLivesItsLifespan) {
  struct Row {
    const char* name;
    int frames;
    std::size_t expected;
  };
  // Emitted in frame N, a particle of life 0.5 s is removed in frame N + 30.
  const Row rows[] = {
      {"one particle in the first frame", 1, 1},
      {"one more each frame", 10, 10},
      {"the first still alive in frame 30", 30, 30},
      {"steady state once the first dies", 31, 30},
      {"stays steady", 300, 30},
  };
  for (const Row& row : rows) {
    ParticleSimulation simulation(fountain(), 1);
    run(simulation, row.frames);
    EXPECT_EQ(simulation.particleCount(), row.expected) << row.name;
  }
}

// 0.1 s at 60 a second is six frames and six particles. The last, from frame 6, is removed in
// frame 36, so after 6 + 29 = 35 frames it is the only one left.
TEST(ParticleSimulation, ABurstStopsAfterItsDurationAndEmptiesAfterTheLastLife) {
  ParticleDefinition d = fountain();
  d.duration = 0.1f;
  ParticleSimulation simulation(d, 1);
  run(simulation, 5);
  EXPECT_TRUE(simulation.isActive());
  run(simulation, 1);
  EXPECT_FALSE(simulation.isActive()) << "the duration ends in frame 6";
  EXPECT_EQ(simulation.particleCount(), 6u);
  run(simulation, 29);
  EXPECT_EQ(simulation.particleCount(), 1u) << "the last one was emitted in frame 6";
  run(simulation, 1);
  EXPECT_EQ(simulation.particleCount(), 0u);
}

TEST(ParticleSimulation, StopEndsEmissionAtOnceAndResetStartsAfresh) {
  ParticleSimulation simulation(fountain(), 1);
  run(simulation, 10);
  simulation.stop();
  run(simulation, 1);
  EXPECT_EQ(simulation.particleCount(), 10u) << "nothing emitted after the stop, nothing died yet";
  // This brings the run to frame 39, by which the particles from frames 1 to 9 are gone.
  run(simulation, 28);
  EXPECT_EQ(simulation.particleCount(), 1u) << "the last one, emitted in frame 10, lives until frame 40";
  run(simulation, 1);
  EXPECT_EQ(simulation.particleCount(), 0u);
  EXPECT_FALSE(simulation.isActive());

  simulation.reset();
  EXPECT_TRUE(simulation.isActive());
  run(simulation, 3);
  EXPECT_EQ(simulation.particleCount(), 3u);
}

// The pool is full after five frames, and each life lasts 60 frames, so emission finds no room for
// most of the first second.
TEST(ParticleSimulation, AFullPoolDropsWhatItOwesInsteadOfBursting) {
  ParticleDefinition d = fountain();
  d.maxParticles = 5;
  d.lifespan = 1.0f;
  ParticleSimulation simulation(d, 1);
  run(simulation, 60);
  EXPECT_EQ(simulation.particleCount(), 5u);
  run(simulation, 5);
  // The first five died in frame 61; one new particle a frame since.
  EXPECT_EQ(simulation.particleCount(), 5u);
  // Shrinking the pool discards the surplus living particles at once, without waiting for a step.
  simulation.setTotalParticles(2);
  EXPECT_EQ(simulation.particleCount(), 2u);
}

// The emitter stands at (7, 7) in the frame of emission. That point is stored as the particle's
// origin, and its position is counted from there, so it starts at (0, 0) and later steps with
// another origin don't shift it.
TEST(ParticleSimulation, GravityModeMovesBySpeedAndGravity) {
  ParticleDefinition d = fountain();
  d.emissionRate = 1;  // a single particle in the first second
  d.lifespan = 2;
  d.angle = 90;
  d.speed = 30;
  d.gravity = Vec2(10, -100);
  ParticleSimulation simulation(d, 1);
  run(simulation, 60, Vec2(7, 7));  // emitted in frame 60
  ASSERT_EQ(simulation.particleCount(), 1u);
  EXPECT_EQ(simulation.particles()[0].origin, Vec2(7, 7));
  EXPECT_EQ(simulation.particles()[0].position, Vec2(0, 0));
  for (int k = 1; k <= 30; ++k) {
    run(simulation, 1);
    // Velocity first, then position: after k steps x = g t^2 (k + 1) / 2k, t = k * step.
    const float t = k * kStep;
    // For k = 30, t is 0.5 and the drift is 0.25 * 31 / 60, about 0.129, which gives a position
    // near (1.29, 2.08).
    const float drift = t * t * (k + 1) / (2.0f * k);
    const Vec2 expected(10 * drift, 30 * t - 100 * drift);
    EXPECT_TRUE(simulation.particles()[0].position.equals(expected, 1e-3f)) << "step " << k;
  }
  EXPECT_NEAR(simulation.particles()[0].size, 8 - 8 * 0.5f / 2, 1e-3f) << "size shrinks linearly over the life";
}

TEST(ParticleSimulation, RadialAccelerationPushesAwayFromTheCentre) {
  ParticleDefinition d = fountain();
  d.emissionRate = 1;
  d.lifespan = 2;
  // The random start offset lies along x only. An acceleration away from the centre then has no y
  // part, which lets the test demand y exactly 0.
  d.sourcePositionVariance = Vec2(20, 0);
  d.radialAcceleration = 50;
  ParticleSimulation simulation(d, 7);
  run(simulation, 60);
  ASSERT_EQ(simulation.particleCount(), 1u);
  const float startX = simulation.particles()[0].position.x;
  // A particle starting exactly at the centre would have no outward direction, and the test would
  // prove nothing.
  ASSERT_NE(startX, 0.0f);
  run(simulation, 30);
  const Vec2 now = simulation.particles()[0].position;
  EXPECT_GT(std::fabs(now.x), std::fabs(startX)) << "moved outwards";
  EXPECT_EQ(now.y, 0.0f);
}

TEST(ParticleSimulation, RadiusModeCirclesTowardsTheEndRadius) {
  ParticleDefinition d = fountain();
  d.mode = ParticleDefinition::EmitterMode::Radius;
  d.emissionRate = 1;
  d.lifespan = 1;
  d.angle = 0;
  d.maxRadius = 50;
  d.minRadius = 10;
  d.rotatePerSecond = 90;
  ParticleSimulation simulation(d, 1);
  run(simulation, 60);
  ASSERT_EQ(simulation.particleCount(), 1u);
  EXPECT_TRUE(simulation.particles()[0].position.equals(Vec2(50, 0)));
  run(simulation, 30);  // half its life: radius 30, turned 45 degrees
  // The radius falls from 50 to 10 over one second, so it is 30 at half life, and 90 degrees a
  // second gives 45. Both coordinates are then 30 / sqrt(2), about 21.2.
  const float r = 30.0f / std::sqrt(2.0f);
  EXPECT_TRUE(simulation.particles()[0].position.equals(Vec2(r, r), 1e-2f))
      << simulation.particles()[0].position.x << ", " << simulation.particles()[0].position.y;
}

TEST(ParticleSimulation, VariancesStayInRangeAndASeedRepeats) {
  ParticleDefinition d = fountain();
  d.lifespan = 1;
  d.lifespanVariance = 0.25f;
  d.startSize = 10;
  d.startSizeVariance = 4;
  d.angleVariance = 180;
  d.speed = 50;
  ParticleSimulation a(d, 42), b(d, 42), c(d, 43);
  run(a, 40);
  run(b, 40);
  run(c, 40);
  ASSERT_EQ(a.particleCount(), b.particleCount());
  bool differs = false;
  for (std::size_t i = 0; i < a.particleCount(); ++i) {
    const auto& p = a.particles()[i];
    EXPECT_EQ(p.position, b.particles()[i].position);
    EXPECT_GE(p.timeToLive, 0.0f);
    // The limits are base plus variance: 1 + 0.25 seconds and 10 + 4 units. Both values only fall
    // as a particle ages towards a finish size of 0.
    EXPECT_LE(p.timeToLive, 1.25f);
    EXPECT_GE(p.size, 0.0f);
    EXPECT_LE(p.size, 14.0f);
    // The other seed may yield a different number of particles, so the index is checked before
    // reading.
    if (i < c.particleCount() && !(p.position == c.particles()[i].position)) differs = true;
  }
  EXPECT_TRUE(differs) << "another seed gives other particles";
}

}  // namespace
