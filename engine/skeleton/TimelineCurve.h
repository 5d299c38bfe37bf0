#pragma once
#include <cstdint>

namespace engine {

// How a keyframe's value travels to the next keyframe's value.
//  Linear:  straight in time.
//  Stepped: holds the key's value until the next key.
//  Bezier:  a cubic from (0, 0) to (1, 1) with control points (cx1, cy1) and (cx2, cy2); x is the
//           fraction of time between the two keys, y the fraction of the value change. The x of both
//           control points is held to 0..1 so the curve stays a function of time.
struct TimelineCurve {
  enum class Kind : std::uint8_t { Linear, Stepped, Bezier };

  Kind kind = Kind::Linear;
  float cx1 = 0.0f, cy1 = 0.0f, cx2 = 1.0f, cy2 = 1.0f;

  static TimelineCurve linear() { return {}; }
  static TimelineCurve stepped() { return {Kind::Stepped, 0.0f, 0.0f, 1.0f, 1.0f}; }
  static TimelineCurve bezier(float cx1, float cy1, float cx2, float cy2);

  // The fraction of the value change reached at time fraction `percent` (clamped to 0..1).
  float apply(float percent) const;
};

}  // namespace engine
