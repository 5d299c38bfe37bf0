#pragma once
#include <cstdint>
#include <vector>

#include "engine/particles/Particle.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/platform/Random.h"

namespace engine {

// The particles of one emitter, without drawing or a scene graph, so the motion can be tested on
// its own. Each simulation draws from its own generator, seeded once, so a seeded run repeats.
//
// A step of dt seconds, in this order:
//  1. every live particle ages by dt and moves (gravity: radial, tangential and gravity accelerations
//     change its velocity, then the velocity moves it; radius: it turns and its radius shrinks or
//     grows towards the end radius); colour, size and spin change linearly over its life; a particle
//     whose time runs out is removed (the survivors keep their order);
//  2. while active, the emission counter grows by dt and one particle is emitted per 1 / rate seconds
//     it holds, while the pool has room (time owed while the pool is full is dropped); new particles
//     start at their emission point and age from the next step on, so a particle of life L emitted
//     in frame N is removed in frame N + round(L / step);
//  3. the elapsed time grows by dt; once it reaches a non-negative duration, emission stops.
class ParticleSimulation {
 public:
  ParticleSimulation() = default;
  ParticleSimulation(const ParticleDefinition& definition, std::uint32_t seed);

  // The live settings: changes apply to particles emitted afterwards.
  ParticleDefinition& settings() { return _settings; }
  const ParticleDefinition& settings() const { return _settings; }

  // `origin` tags the particles emitted in this step (see Particle::origin).
  void step(float dt, const Vec2& origin);

  // Emission stops at once; live particles run out their lives.
  void stop();
  // Removes every particle and starts emitting again from elapsed time 0.
  void reset();
  bool isActive() const { return _active; }
  // Seconds since the start or the last reset.
  double getElapsed() const { return _elapsed; }

  const std::vector<Particle>& particles() const { return _particles; }
  std::size_t particleCount() const { return _particles.size(); }

  // The pool size (at most ParticleDefinition::kMaxParticles); shrinking drops the newest particles.
  void setTotalParticles(std::uint32_t total);
  std::uint32_t getTotalParticles() const { return _settings.maxParticles; }

 private:
  void emit(const Vec2& origin);
  void advance(Particle& particle, float dt) const;
  // Uniform in [-1, 1].
  float spread();

  ParticleDefinition _settings;
  Mt19937 _random;
  std::vector<Particle> _particles;
  double _emitCounter = 0;
  double _elapsed = 0;
  bool _active = true;
};

}  // namespace engine
