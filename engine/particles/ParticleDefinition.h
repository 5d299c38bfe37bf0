#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Value.h"
#include "engine/core/Vec2.h"

namespace engine {

// A particle effect as a particle-designer property list describes it. Units: design units (pixels),
// seconds, degrees (angles counter-clockwise from +x, y up; spins clockwise like node rotation),
// colours 0..1. Every "...Variance" is a half range: the value drawn is base + variance * r with r
// uniform in [-1, 1].
struct ParticleDefinition {
  enum class EmitterMode { Gravity = 0, Radius = 1 };

  static constexpr float kDurationForever = -1.0f;
  // finishParticleSize of this value keeps each particle at its start size.
  static constexpr float kSizeSameAsStart = -1.0f;
  // The most particles one system may hold, whatever a file asks for.
  static constexpr std::uint32_t kMaxParticles = 10000;

  std::uint32_t maxParticles = 0;
  // Seconds of emission; kDurationForever (or any negative value) emits until stopped.
  float duration = kDurationForever;
  EmitterMode mode = EmitterMode::Gravity;
  // Particles per second. A file without a positive rate gets maxParticles / lifespan.
  float emissionRate = 0;

  float angle = 0, angleVariance = 0;
  // Gravity mode.
  Vec2 gravity;
  float speed = 0, speedVariance = 0;
  float radialAcceleration = 0, radialAccelerationVariance = 0;
  float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
  // Radius mode: particles start at maxRadius from the centre and end at minRadius, turning at
  // rotatePerSecond degrees a second.
  float maxRadius = 0, maxRadiusVariance = 0;
  float minRadius = 0, minRadiusVariance = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;

  float lifespan = 0, lifespanVariance = 0;
  float startSize = 0, startSizeVariance = 0;
  float finishSize = kSizeSameAsStart, finishSizeVariance = 0;
  float rotationStart = 0, rotationStartVariance = 0;
  float rotationEnd = 0, rotationEndVariance = 0;
  Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
  Color4F finishColor{1, 1, 1, 1}, finishColorVariance{0, 0, 0, 0};

  // The emitter node's initial position (a caller's setPosition replaces it).
  Vec2 sourcePosition;
  // Half range of the emission point around the node's origin.
  Vec2 sourcePositionVariance;

  // OpenGL blend factors (GL_SRC_ALPHA = 770, GL_ONE_MINUS_SRC_ALPHA = 771, GL_ONE = 1, ...).
  std::uint32_t blendSource = 770;
  std::uint32_t blendDestination = 771;

  // The particle image, a file name relative to the property list's folder; "" when absent.
  std::string textureFileName;
  // The image itself, base64 of a gzip- or zlib-compressed (or plain) image file; "" when absent.
  std::string textureImageData;
  // True when the file says its texture is stored upside down (yCoordFlipped -1).
  bool textureFlipped = false;

  // Reads the standard keys; absent keys keep the defaults above. Non-finite numbers read as 0, and
  // colours are clamped to 0..1; text that is a whole number reads as that number. Fails (nullopt,
  // `error` set) on an empty dictionary, one without a positive maxParticles, or one whose numeric field
  // holds anything else (unfilled template text, a container): the error names the field.
  // maxParticles is capped at kMaxParticles.
  [[nodiscard]] static std::optional<ParticleDefinition> fromValueMap(const ValueMap& map, std::string& error);
};

}  // namespace engine
