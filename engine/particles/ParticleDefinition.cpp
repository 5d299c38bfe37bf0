#include "engine/particles/ParticleDefinition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A value as a finite float; `fallback` when the key is absent or the number is not finite.
float number(const ValueMap& map, const char* key, float fallback = 0.0f) {
  const auto it = map.find(key);
  if (it == map.end() || it->second.isNull()) return fallback;
  const double value = it->second.asDouble();
  if (!std::isfinite(value)) return 0.0f;
  return static_cast<float>(std::clamp(value, -1e30, 1e30));
}

// Older files spell some variance keys in full, newer ones abbreviate them.
float eitherNumber(const ValueMap& map, const char* key, const char* otherKey) {
  return map.count(key) ? number(map, key) : number(map, otherKey);
}

float channel(const ValueMap& map, const std::string& key, float fallback) {
  return std::clamp(number(map, key.c_str(), fallback), 0.0f, 1.0f);
}

Color4F color(const ValueMap& map, const std::string& prefix, float fallback) {
  return Color4F(channel(map, prefix + "Red", fallback), channel(map, prefix + "Green", fallback),
                 channel(map, prefix + "Blue", fallback), channel(map, prefix + "Alpha", fallback));
}

std::uint32_t blendFactor(const ValueMap& map, const char* key, std::uint32_t fallback) {
  const float value = number(map, key, static_cast<float>(fallback));
  if (value < 0 || value > 65535) return fallback;
  return static_cast<std::uint32_t>(value);
}

std::string text(const ValueMap& map, const char* key) {
  const auto it = map.find(key);
  return it == map.end() ? std::string() : it->second.asString();
}

}  // namespace

std::optional<ParticleDefinition> ParticleDefinition::fromValueMap(const ValueMap& map, std::string& error) {
  if (map.empty()) {
    error = "empty or unreadable particle list";
    return std::nullopt;
  }
  ParticleDefinition d;
  const float maxParticles = number(map, "maxParticles");
  if (!(maxParticles >= 1.0f)) {
    error = "no positive maxParticles";
    return std::nullopt;
  }
  d.maxParticles = static_cast<std::uint32_t>(std::min(maxParticles, static_cast<float>(kMaxParticles)));
  d.duration = number(map, "duration", kDurationForever);
  d.mode = number(map, "emitterType") == 1.0f ? EmitterMode::Radius : EmitterMode::Gravity;

  d.angle = number(map, "angle");
  d.angleVariance = number(map, "angleVariance");
  d.gravity = Vec2(number(map, "gravityx"), number(map, "gravityy"));
  d.speed = number(map, "speed");
  d.speedVariance = number(map, "speedVariance");
  d.radialAcceleration = number(map, "radialAcceleration");
  d.radialAccelerationVariance = eitherNumber(map, "radialAccelVariance", "radialAccelerationVariance");
  d.tangentialAcceleration = number(map, "tangentialAcceleration");
  d.tangentialAccelerationVariance =
      eitherNumber(map, "tangentialAccelVariance", "tangentialAccelerationVariance");

  d.maxRadius = number(map, "maxRadius");
  d.maxRadiusVariance = number(map, "maxRadiusVariance");
  d.minRadius = number(map, "minRadius");
  d.minRadiusVariance = number(map, "minRadiusVariance");
  d.rotatePerSecond = number(map, "rotatePerSecond");
  d.rotatePerSecondVariance = number(map, "rotatePerSecondVariance");

  d.lifespan = std::max(0.0f, number(map, "particleLifespan"));
  d.lifespanVariance = number(map, "particleLifespanVariance");
  d.startSize = number(map, "startParticleSize");
  d.startSizeVariance = number(map, "startParticleSizeVariance");
  d.finishSize = number(map, "finishParticleSize", kSizeSameAsStart);
  d.finishSizeVariance = number(map, "finishParticleSizeVariance");
  d.rotationStart = number(map, "rotationStart");
  d.rotationStartVariance = number(map, "rotationStartVariance");
  d.rotationEnd = number(map, "rotationEnd");
  d.rotationEndVariance = number(map, "rotationEndVariance");
  d.startColor = color(map, "startColor", 1.0f);
  d.startColorVariance = color(map, "startColorVariance", 0.0f);
  d.finishColor = color(map, "finishColor", 1.0f);
  d.finishColorVariance = color(map, "finishColorVariance", 0.0f);

  d.sourcePosition = Vec2(number(map, "sourcePositionx"), number(map, "sourcePositiony"));
  d.sourcePositionVariance = Vec2(number(map, "sourcePositionVariancex"), number(map, "sourcePositionVariancey"));

  d.blendSource = blendFactor(map, "blendFuncSource", d.blendSource);
  d.blendDestination = blendFactor(map, "blendFuncDestination", d.blendDestination);

  d.textureFileName = text(map, "textureFileName");
  d.textureImageData = text(map, "textureImageData");
  d.textureFlipped = number(map, "yCoordFlipped", 1.0f) == -1.0f;

  const float rate = number(map, "emissionRate");
  if (rate > 0) {
    d.emissionRate = rate;
  } else {
    // A whole pool's worth per lifespan keeps the pool full; an instant lifespan emits it each second.
    d.emissionRate = d.lifespan > 0 ? static_cast<float>(d.maxParticles) / d.lifespan
                                     : static_cast<float>(d.maxParticles);
  }
  return d;
}

}  // namespace engine
