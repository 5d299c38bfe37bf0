/*
 * Turns a parsed property list into a ParticleDefinition. A Fields reader wraps the map, converts
 * each value and keeps the first conversion error, so the long run of reads needs no check after
 * each one. The pool size is read and checked first, since a list without one is refused outright.
 * The emission rate comes last because its fallback is worked out from the pool size and lifespan,
 * and a single error check then covers all the reads in between.
 */
#include "engine/particles/ParticleDefinition.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// How much of a bad field's text the error quotes.
constexpr std::size_t kQuotedChars = 40;

// Reads the list's fields; the first numeric field that holds no number (unfilled template text such
// as "__maxRadius__", or a container) is remembered, and the definition is then refused.
class Fields {
 public:
  explicit Fields(const ValueMap& map) : _map(map) {}

  bool has(const char* key) const { return _map.count(key) != 0; }

  // A value as a finite float; `fallback` when the key is absent, 0 when the number is not finite.
  float number(const std::string& key, float fallback = 0.0f) {
    const auto it = _map.find(key);
    // A null value counts as absent and takes the fallback; it is not an error.
    if (it == _map.end() || it->second.isNull()) return fallback;
    double value = 0;
    if (!asNumber(it->second, value)) {
      if (_error.empty()) {
        const std::string text = it->second.asString();
        _error = "field \"" + key + "\" holds \"" + text.substr(0, kQuotedChars) +
                 (text.size() > kQuotedChars ? "...\"" : "\"") + ", not a number";
      }
      return fallback;
    }
    if (!std::isfinite(value)) return 0.0f;
    // The bound keeps the cast inside float's range: a stored 1e300 becomes 1e30.
    return static_cast<float>(std::clamp(value, -1e30, 1e30));
  }

  // Older files spell some variance keys in full, newer ones abbreviate them.
  float eitherNumber(const char* key, const char* otherKey) { return has(key) ? number(key) : number(otherKey); }

  float channel(const std::string& key, float fallback) { return std::clamp(number(key, fallback), 0.0f, 1.0f); }

  // Builds four keys from one prefix, such as "startColorRed" to "startColorAlpha".
  Color4F color(const std::string& prefix, float fallback) {
    return Color4F(channel(prefix + "Red", fallback), channel(prefix + "Green", fallback),
                   channel(prefix + "Blue", fallback), channel(prefix + "Alpha", fallback));
  }

  // A factor outside 0..65535 gives the fallback, and a fraction is cut off, so 770.9 becomes 770.
  // Whole numbers in this range pass through float exactly.
  std::uint32_t blendFactor(const char* key, std::uint32_t fallback) {
    const float value = number(key, static_cast<float>(fallback));
    if (value < 0 || value > 65535) return fallback;
    return static_cast<std::uint32_t>(value);
  }

  std::string text(const char* key) const {
    const auto it = _map.find(key);
    return it == _map.end() ? std::string() : it->second.asString();
  }

  // "" while every numeric field read so far held a number.
  const std::string& error() const { return _error; }

 private:
  // Numbers and booleans, and text that is a whole number ("12", " 0.5 "), as some writers store them.
  static bool asNumber(const Value& value, double& out) {
    switch (value.getType()) {
      case Value::Type::STRING: {
        const std::string& text = value.asString();
        char* end = nullptr;
        out = std::strtod(text.c_str(), &end);
        // strtod leaves `end` at the start when it finds no number, as in "abc". It does accept
        // "inf" and "nan", which number() then turns into 0.
        if (end == text.c_str()) return false;
        while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
        // Only white space may follow the number, so "12px" is refused. Comparing with the full
        // size also refuses text that goes on after an embedded null character.
        return end == text.c_str() + text.size();
      }
      case Value::Type::VECTOR:
      case Value::Type::MAP:
      case Value::Type::NONE: return false;
      default: out = value.asDouble(); return true;
    }
  }

  // Held by reference, so the map must outlive the reader.
  const ValueMap& _map;
  std::string _error;
};

}  // namespace

std::optional<ParticleDefinition> ParticleDefinition::fromValueMap(const ValueMap& map, std::string& error) {
  if (map.empty()) {
    error = "empty or unreadable particle list";
    return std::nullopt;
  }
  ParticleDefinition d;
  Fields f(map);
  const float maxParticles = f.number("maxParticles");
  // Checked before the range test, so that an unreadable maxParticles is reported with its text
  // and not as a missing one.
  if (!f.error().empty()) {
    error = f.error();
    return std::nullopt;
  }
  // Anything below 1 would be cut to an empty pool: 0.5 is refused, while 1.9 gives 1.
  if (!(maxParticles >= 1.0f)) {
    error = "no positive maxParticles";
    return std::nullopt;
  }
  // The cap is applied before the cast, so a huge value such as 1e30 never reaches the integer
  // conversion.
  d.maxParticles = static_cast<std::uint32_t>(std::min(maxParticles, static_cast<float>(kMaxParticles)));
  d.duration = f.number("duration", kDurationForever);
  // Any emitterType other than 1, or none at all, means gravity mode.
  d.mode = f.number("emitterType") == 1.0f ? EmitterMode::Radius : EmitterMode::Gravity;

  d.angle = f.number("angle");
  d.angleVariance = f.number("angleVariance");
  d.gravity = Vec2(f.number("gravityx"), f.number("gravityy"));
  d.speed = f.number("speed");
  d.speedVariance = f.number("speedVariance");
  d.radialAcceleration = f.number("radialAcceleration");
  // The abbreviated key wins when both spellings are present.
  d.radialAccelerationVariance = f.eitherNumber("radialAccelVariance", "radialAccelerationVariance");
  d.tangentialAcceleration = f.number("tangentialAcceleration");
  d.tangentialAccelerationVariance =
      f.eitherNumber("tangentialAccelVariance", "tangentialAccelerationVariance");

  d.maxRadius = f.number("maxRadius");
  d.maxRadiusVariance = f.number("maxRadiusVariance");
  d.minRadius = f.number("minRadius");
  d.minRadiusVariance = f.number("minRadiusVariance");
  d.rotatePerSecond = f.number("rotatePerSecond");
  d.rotatePerSecondVariance = f.number("rotatePerSecondVariance");

  d.lifespan = std::max(0.0f, f.number("particleLifespan"));
  d.lifespanVariance = f.number("particleLifespanVariance");
  d.startSize = f.number("startParticleSize");
  d.startSizeVariance = f.number("startParticleSizeVariance");
  d.finishSize = f.number("finishParticleSize", kSizeSameAsStart);
  d.finishSizeVariance = f.number("finishParticleSizeVariance");
  d.rotationStart = f.number("rotationStart");
  d.rotationStartVariance = f.number("rotationStartVariance");
  d.rotationEnd = f.number("rotationEnd");
  d.rotationEndVariance = f.number("rotationEndVariance");
  d.startColor = f.color("startColor", 1.0f);
  d.startColorVariance = f.color("startColorVariance", 0.0f);
  d.finishColor = f.color("finishColor", 1.0f);
  d.finishColorVariance = f.color("finishColorVariance", 0.0f);

  d.sourcePosition = Vec2(f.number("sourcePositionx"), f.number("sourcePositiony"));
  d.sourcePositionVariance = Vec2(f.number("sourcePositionVariancex"), f.number("sourcePositionVariancey"));

  // `d` still holds the struct's default here, so an absent or out-of-range factor leaves it
  // unchanged.
  d.blendSource = f.blendFactor("blendFuncSource", d.blendSource);
  d.blendDestination = f.blendFactor("blendFuncDestination", d.blendDestination);

  d.textureFileName = f.text("textureFileName");
  d.textureImageData = f.text("textureImageData");
  // Only exactly -1 marks a flipped texture; an absent key reads as 1.
  d.textureFlipped = f.number("yCoordFlipped", 1.0f) == -1.0f;

  const float rate = f.number("emissionRate");
  // Without a positive rate, 100 particles living 4 seconds give 25 per second.
  if (rate > 0) {
    d.emissionRate = rate;
  } else {
    // A whole pool's worth per lifespan keeps the pool full; an instant lifespan emits it each second.
    d.emissionRate = d.lifespan > 0 ? static_cast<float>(d.maxParticles) / d.lifespan
                                     : static_cast<float>(d.maxParticles);
  }
  if (!f.error().empty()) {
    error = f.error();
    return std::nullopt;
  }
  return d;
}

}  // namespace engine
