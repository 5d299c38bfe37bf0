/*
 * Checks the easing between two animation keys, first on TimelineCurve alone and then through an
 * animation applied to a skeleton. A curve maps the elapsed fraction of the time between keys to
 * the fraction of the change in value. The expected points come from pointAt, which evaluates the
 * cubic directly from its parameter, so no search is needed on the test's side.
 */
#include "engine/skeleton/TimelineCurve.h"

#include <gtest/gtest.h>

#include "SkeletonFixture.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

using engine::TimelineCurve;

namespace {

// The curve's point at parameter s, worked out directly from the control points.
struct CurvePoint {
  float x, y;
};
// The end points are fixed at (0, 0) and (1, 1), so the first term drops out and the last has
// weight s cubed. For "ease" at s = 0.5 the weights are 0.375, 0.375 and 0.125, giving the point
// (0.3125, 0.5375).
CurvePoint pointAt(float cx1, float cy1, float cx2, float cy2, float s) {
  const float u = 1.0f - s;
  const float b1 = 3 * u * u * s, b2 = 3 * u * s * s, b3 = s * s * s;
  return {b1 * cx1 + b2 * cx2 + b3, b1 * cy1 + b2 * cy2 + b3};
}

}  // namespace

TEST(TimelineCurve, BezierPassesThroughItsOwnPoints) {
  struct Case {
    const char* name;
    float cx1, cy1, cx2, cy2;
  };
  // Overshoot leaves 0..1 in y, which must not be clamped. With cx1 at 0 or cx2 at 1, x has zero
  // slope at that end, where a solver dividing by the slope would break down.
  const Case cases[] = {
      {"ease", 0.25f, 0.1f, 0.25f, 1.0f},
      {"ease in", 0.42f, 0.0f, 1.0f, 1.0f},
      {"overshoot", 0.3f, -0.5f, 0.7f, 1.5f},
      {"flat start", 0.0f, 0.0f, 1.0f, 0.0f},
  };
  const float parameters[] = {0.05f, 0.2f, 0.5f, 0.75f, 0.95f};
  for (const Case& c : cases) {
    const TimelineCurve curve = TimelineCurve::bezier(c.cx1, c.cy1, c.cx2, c.cy2);
    for (float s : parameters) {
      const CurvePoint p = pointAt(c.cx1, c.cy1, c.cx2, c.cy2, s);
      EXPECT_NEAR(curve.apply(p.x), p.y, 1e-4f) << c.name << " at s=" << s;
    }
    EXPECT_FLOAT_EQ(curve.apply(0.0f), 0.0f) << c.name;
    EXPECT_FLOAT_EQ(curve.apply(1.0f), 1.0f) << c.name;
  }
}

TEST(TimelineCurve, LinearAndSteppedAndOutOfRangeFractions) {
  EXPECT_FLOAT_EQ(TimelineCurve::linear().apply(0.3f), 0.3f);
  // A stepped curve holds the old value for the whole interval and jumps at fraction 1.
  EXPECT_FLOAT_EQ(TimelineCurve::stepped().apply(0.999f), 0.0f);
  EXPECT_FLOAT_EQ(TimelineCurve::stepped().apply(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(TimelineCurve::linear().apply(-2.0f), 0.0f);
  EXPECT_FLOAT_EQ(TimelineCurve::linear().apply(7.0f), 1.0f);
  // Control x values outside 0..1 are held inside, so the curve still answers every time.
  const TimelineCurve wild = TimelineCurve::bezier(-3.0f, 0.0f, 9.0f, 1.0f);
  EXPECT_GE(wild.apply(0.5f), 0.0f);
  EXPECT_LE(wild.apply(0.5f), 1.0f);
}

TEST(TimelineCurve, AnimationKeysFollowTheirCurves) {
  auto data = skeleton_test::readFigure();
  ASSERT_NE(data, nullptr);
  engine::Skeleton skeleton(data);
  const engine::SkeletonAnimationData* curved = data->findAnimation("Curved");
  ASSERT_NE(curved, nullptr);
  engine::Bone* head = skeleton.findBone("head");
  // Key 0 -> 1: the bezier from the file, 0 to 100 degrees.
  for (float s : {0.1f, 0.4f, 0.8f}) {
    const CurvePoint p = pointAt(0.25f, 0.1f, 0.25f, 1.0f, s);
    // These keys stand at times 0 and 1, so the fraction p.x can be passed directly as the time.
    curved->apply(skeleton, p.x);
    // The tolerance is wider than for the bare curve because an error in the fraction is
    // multiplied by 100 degrees.
    EXPECT_NEAR(head->rotation, 100.0f * p.y, 0.02f) << "s=" << s;
  }
  // Key 1 -> 2 is stepped: 100 until the next key, then 50.
  struct Case {
    float time, rotation;
  };
  for (const Case& c : {Case{1.0f, 100.0f}, Case{1.5f, 100.0f}, Case{1.999f, 100.0f}, Case{2.0f, 50.0f},
                        Case{5.0f, 50.0f}}) {
    // Time 5.0 lies past the last key and must hold its value instead of extrapolating.
    curved->apply(skeleton, c.time);
    EXPECT_NEAR(head->rotation, c.rotation, 1e-3f) << "t=" << c.time;
  }
}
