/*
 * Maps linear progress t to eased progress with pure functions that keep no state. The in-out
 * curves run the in shape at half height over the first half of t and the out shape over the
 * second, meeting at 0.5. The back and elastic curves leave 0..1 on the way, so a caller must cope
 * with values below 0 or above 1.
 */
#include "engine/time/EaseFunctions.h"

#include <cmath>
#include <numbers>

namespace engine::ease {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;
}  // namespace

float rateIn(float t, float rate) { return std::pow(t, rate); }

float rateOut(float t, float rate) { return 1.0f - std::pow(1.0f - t, rate); }

float rateInOut(float t, float rate) {
  const float u = t * 2.0f;
  if (u < 1.0f) return 0.5f * std::pow(u, rate);
  return 1.0f - 0.5f * std::pow(2.0f - u, rate);
}

float sineIn(float t) { return 1.0f - std::cos(t * kHalfPi); }

float sineOut(float t) { return std::sin(t * kHalfPi); }

float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

// The bare power would be 2^-10, about 0.001, at t = 0, hence the explicit ends.
float exponentialIn(float t) { return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : std::pow(2.0f, 10.0f * (t - 1.0f))); }

float exponentialOut(float t) { return t >= 1.0f ? 1.0f : (t <= 0.0f ? 0.0f : 1.0f - std::pow(2.0f, -10.0f * t)); }

float exponentialInOut(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float u = t * 2.0f;
  if (u < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (u - 1.0f));
  return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f)));
}

float backIn(float t) {
  const float s = kBackOvershoot;
  return t * t * ((s + 1.0f) * t - s);
}

float backOut(float t) {
  const float s = kBackOvershoot;
  const float u = t - 1.0f;
  return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

float backInOut(float t) {
  // Penner's in-out back uses a wider overshoot: s * 1.525.
  const float s = kBackOvershoot * 1.525f;
  float u = t * 2.0f;
  if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
  u -= 2.0f;
  return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

// Four parabolas of the same steepness, each shifted to its own low point. The second has its low
// of 0.75 at t = 1.5/2.75 and is back at 1 at 2/2.75, where the third takes over.
float bounceOut(float t) {
  if (t < 1.0f / kBounceDivisor) return kBounceFactor * t * t;
  if (t < 2.0f / kBounceDivisor) {
    const float u = t - 1.5f / kBounceDivisor;
    return kBounceFactor * u * u + 0.75f;
  }
  if (t < 2.5f / kBounceDivisor) {
    const float u = t - 2.25f / kBounceDivisor;
    return kBounceFactor * u * u + 0.9375f;
  }
  if (t >= 1.0f) return 1.0f;
  const float u = t - 2.625f / kBounceDivisor;
  return kBounceFactor * u * u + 0.984375f;
}

float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }

float bounceInOut(float t) {
  if (t < 0.5f) return bounceIn(t * 2.0f) * 0.5f;
  return bounceOut(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

float elasticIn(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float s = period / 4.0f;
  const float u = t - 1.0f;
  return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / period);
}

// With s a quarter period the sine starts at -1, so the curve leaves 0 without a jump. The period
// is a divisor and must not be 0.
float elasticOut(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float s = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

float elasticInOut(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float p = period;
  const float s = p / 4.0f;
  const float u = t * 2.0f - 1.0f;
  if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p);
  return std::pow(2.0f, -10.0f * u) * std::sin((u - s) * kTwoPi / p) * 0.5f + 1.0f;
}

}  // namespace engine::ease
