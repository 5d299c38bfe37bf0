#include "engine/skeleton/TimelineCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Newton steps from a good start converge in a handful; bisection takes over when a step leaves
// the bracket (flat spots of the curve).
constexpr int kMaxSolveSteps = 24;
constexpr float kSolveTolerance = 1e-6f;

float cubic(float p1, float p2, float t) {
  const float u = 1.0f - t;
  return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t;
}

float cubicSlope(float p1, float p2, float t) {
  const float u = 1.0f - t;
  return 3.0f * u * u * p1 + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (1.0f - p2);
}

float clamp01(float v) {
  if (!(v >= 0.0f)) return 0.0f;  // NaN too
  return v > 1.0f ? 1.0f : v;
}

}  // namespace

TimelineCurve TimelineCurve::bezier(float cx1_, float cy1_, float cx2_, float cy2_) {
  TimelineCurve curve;
  curve.kind = Kind::Bezier;
  curve.cx1 = clamp01(cx1_);
  curve.cy1 = std::isfinite(cy1_) ? cy1_ : 0.0f;
  curve.cx2 = clamp01(cx2_);
  curve.cy2 = std::isfinite(cy2_) ? cy2_ : 1.0f;
  return curve;
}

float TimelineCurve::apply(float percent) const {
  const float x = clamp01(percent);
  switch (kind) {
    case Kind::Linear:
      return x;
    case Kind::Stepped:
      return x >= 1.0f ? 1.0f : 0.0f;
    case Kind::Bezier:
      break;
  }
  if (x <= 0.0f) return 0.0f;
  if (x >= 1.0f) return 1.0f;
  // x(t) rises monotonically on 0..1 because both control x values lie in 0..1.
  float lo = 0.0f, hi = 1.0f, t = x;
  for (int i = 0; i < kMaxSolveSteps; ++i) {
    const float error = cubic(cx1, cx2, t) - x;
    if (std::fabs(error) < kSolveTolerance) break;
    if (error > 0.0f) hi = t; else lo = t;
    const float slope = cubicSlope(cx1, cx2, t);
    float next = slope > 1e-6f ? t - error / slope : -1.0f;
    if (!(next > lo && next < hi)) next = 0.5f * (lo + hi);
    t = next;
  }
  return cubic(cy1, cy2, t);
}

}  // namespace engine
