#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {

// One live particle. `position` is its offset from the emitter's origin in the emitter's space;
// `origin` is the emitter's reference point when it was emitted (world space for free particles,
// the parent's space for relative ones, unused for grouped ones).
struct Particle {
  Vec2 position;
  Vec2 origin;
  Color4F color;
  Color4F deltaColor;  // per second
  float size = 0;
  float deltaSize = 0;  // per second
  float rotation = 0;   // degrees, clockwise
  float deltaRotation = 0;
  float timeToLive = 0;  // seconds left

  // Gravity mode.
  Vec2 velocity;
  float radialAcceleration = 0;
  float tangentialAcceleration = 0;

  // Radius mode: the particle circles `centre` (its emission point).
  Vec2 centre;
  float angle = 0;             // radians
  float radiansPerSecond = 0;
  float radius = 0;
  float deltaRadius = 0;  // per second
};

}  // namespace engine
