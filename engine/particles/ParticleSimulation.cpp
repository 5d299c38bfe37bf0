/*
 * Ages, moves, removes and emits the particles of one emitter. step() drives the work: it advances
 * and prunes the live particles before emitting, so a new particle first ages in the following
 * step, and it may end emission through stop(). emit() fixes a particle's rates from random draws
 * and its lifespan; advance() then only applies those rates. The emission counter carries unspent
 * time from one step to the next, until stop() or reset() clears it.
 */
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Frame-step sums drift in the last bits; a step that reaches a boundary within this counts as on it.
constexpr double kTimeEpsilon = 1e-7;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

float clampChannel(float v) { return std::clamp(v, 0.0f, 1.0f); }

// `life` must not be zero; emit() passes 1 for a particle with no life.
Color4F perSecond(const Color4F& from, const Color4F& to, float life) {
  return Color4F((to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life);
}

}  // namespace

ParticleSimulation::ParticleSimulation(const ParticleDefinition& definition, std::uint32_t seed)
    : _settings(definition), _random(seed) {
  // Definitions filled in by hand have not been through fromValueMap(), so the cap is applied here
  // too.
  _settings.maxParticles = std::min(_settings.maxParticles, ParticleDefinition::kMaxParticles);
  _particles.reserve(_settings.maxParticles);
}

float ParticleSimulation::spread() {
  constexpr double kTwoTo32 = 4294967296.0;
  // Both ends are reachable: a draw of 0 gives -1 and 4294967295 gives 1. The division is done in
  // double because float cannot hold every 32-bit value.
  return static_cast<float>(static_cast<double>(static_cast<std::uint32_t>(_random())) / (kTwoTo32 - 1.0) * 2.0 - 1.0);
}

void ParticleSimulation::step(float dt, const Vec2& origin) {
  // The negated comparison also catches NaN, which would otherwise spread into every particle and
  // the elapsed time.
  if (!(dt > 0)) dt = 0;
  for (Particle& particle : _particles) advance(particle, dt);
  // Survivors stay in emission order, which keeps the newest at the end, where setTotalParticles()
  // cuts.
  std::erase_if(_particles, [](const Particle& p) { return p.timeToLive <= kTimeEpsilon; });

  if (_active && _settings.emissionRate > 0) {
    const double interval = 1.0 / _settings.emissionRate;
    if (_particles.size() < _settings.maxParticles) _emitCounter += dt;
    // At a rate of 10 the interval is 0.1 s: with an empty counter and room in the pool, a step of
    // 0.25 s emits two particles and carries 0.05 s over.
    while (_particles.size() < _settings.maxParticles && _emitCounter + kTimeEpsilon >= interval) {
      emit(origin);
      _emitCounter -= interval;
    }
    // At most one particle's worth of time stays owed when the pool fills, so freed places are not
    // refilled in a burst.
    if (_particles.size() >= _settings.maxParticles) _emitCounter = std::min(_emitCounter, interval);
  }

  _elapsed += dt;
  // Tested after emitting, so the step that reaches the duration still emits its share.
  if (_active && _settings.duration >= 0 && _elapsed + kTimeEpsilon >= _settings.duration) stop();
}

void ParticleSimulation::advance(Particle& p, float dt) const {
  p.timeToLive -= dt;
  if (p.timeToLive <= kTimeEpsilon) return;
  if (_settings.mode == ParticleDefinition::EmitterMode::Gravity) {
    Vec2 radial;
    // `position` is relative to the emitter, so this direction points away from it. The test
    // avoids dividing by zero for a particle exactly at the emitter.
    const float distance = p.position.length();
    if (distance > 0) radial = p.position / distance;
    // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
    const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAcceleration;
    const Vec2 acceleration = radial * p.radialAcceleration + tangential + _settings.gravity;
    // Velocity changes first and the new value moves the particle: from rest at 100 units/s², a
    // 0.1 s step gives a velocity of 10 and a move of 1.
    p.velocity += acceleration * dt;
    p.position += p.velocity * dt;
  } else {
    p.angle += p.radiansPerSecond * dt;
    p.radius += p.deltaRadius * dt;
    p.position = p.centre + Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
  }
  p.color.r = clampChannel(p.color.r + p.deltaColor.r * dt);
  p.color.g = clampChannel(p.color.g + p.deltaColor.g * dt);
  p.color.b = clampChannel(p.color.b + p.deltaColor.b * dt);
  p.color.a = clampChannel(p.color.a + p.deltaColor.a * dt);
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

void ParticleSimulation::emit(const Vec2& origin) {
  // Each spread() call takes the next value of the seeded generator, so adding, dropping or moving
  // one changes what a given seed produces.
  const ParticleDefinition& s = _settings;
  Particle p;
  p.origin = origin;
  p.position = Vec2(s.sourcePositionVariance.x * spread(), s.sourcePositionVariance.y * spread());
  const float life = std::max(0.0f, s.lifespan + s.lifespanVariance * spread());
  p.timeToLive = life;
  // A particle of no life is removed at its first step; its rates are never applied.
  const float rateLife = life > 0 ? life : 1.0f;

  // Both end colours are clamped before the rate is formed; otherwise a channel could hit its
  // limit early and stay there for the rest of the life.
  const Color4F start(clampChannel(s.startColor.r + s.startColorVariance.r * spread()),
                      clampChannel(s.startColor.g + s.startColorVariance.g * spread()),
                      clampChannel(s.startColor.b + s.startColorVariance.b * spread()),
                      clampChannel(s.startColor.a + s.startColorVariance.a * spread()));
  const Color4F end(clampChannel(s.finishColor.r + s.finishColorVariance.r * spread()),
                    clampChannel(s.finishColor.g + s.finishColorVariance.g * spread()),
                    clampChannel(s.finishColor.b + s.finishColorVariance.b * spread()),
                    clampChannel(s.finishColor.a + s.finishColorVariance.a * spread()));
  p.color = start;
  p.deltaColor = perSecond(start, end, rateLife);

  const float startSize = std::max(0.0f, s.startSize + s.startSizeVariance * spread());
  p.size = startSize;
  // When skipped, deltaSize keeps its default of 0 and no random value is drawn.
  if (s.finishSize != ParticleDefinition::kSizeSameAsStart) {
    const float endSize = std::max(0.0f, s.finishSize + s.finishSizeVariance * spread());
    p.deltaSize = (endSize - startSize) / rateLife;
  }

  const float startSpin = s.rotationStart + s.rotationStartVariance * spread();
  const float endSpin = s.rotationEnd + s.rotationEndVariance * spread();
  p.rotation = startSpin;
  p.deltaRotation = (endSpin - startSpin) / rateLife;

  const float angle = (s.angle + s.angleVariance * spread()) * kDegreesToRadians;
  if (s.mode == ParticleDefinition::EmitterMode::Gravity) {
    const float speed = s.speed + s.speedVariance * spread();
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAcceleration = s.radialAcceleration + s.radialAccelerationVariance * spread();
    p.tangentialAcceleration = s.tangentialAcceleration + s.tangentialAccelerationVariance * spread();
  } else {
    const float startRadius = s.maxRadius + s.maxRadiusVariance * spread();
    const float endRadius = s.minRadius + s.minRadiusVariance * spread();
    p.radius = startRadius;
    p.deltaRadius = (endRadius - startRadius) / rateLife;
    p.angle = angle;
    p.radiansPerSecond = (s.rotatePerSecond + s.rotatePerSecondVariance * spread()) * kDegreesToRadians;
    // Saved before the radius is added, because advance() rebuilds the position from the centre at
    // every step.
    p.centre = p.position;
    p.position += Vec2(std::cos(angle), std::sin(angle)) * startRadius;
  }
  _particles.push_back(p);
}

void ParticleSimulation::stop() {
  _active = false;
  _emitCounter = 0;
}

// The generator is not reseeded, so the next run continues its sequence and does not repeat the
// first.
void ParticleSimulation::reset() {
  _particles.clear();
  _active = true;
  _elapsed = 0;
  _emitCounter = 0;
}

void ParticleSimulation::setTotalParticles(std::uint32_t total) {
  _settings.maxParticles = std::min(total, ParticleDefinition::kMaxParticles);
  if (_particles.size() > _settings.maxParticles) _particles.resize(_settings.maxParticles);
  // Lowering the total frees no memory: neither resize() nor reserve() reduces a vector's
  // capacity.
  _particles.reserve(_settings.maxParticles);
}

}  // namespace engine
