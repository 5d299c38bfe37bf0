/*
 * Checks easing curves against values worked out by hand, then checks that they all meet 0 and 1
 * at their ends. A table of name, curve, input and expected output feeds one parameterised test;
 * curves that need a second argument are wrapped in lambdas so that all share the same
 * float-to-float form. The row names appear in failure messages and, with other characters
 * replaced, become the test names, so they must stay distinct after that replacement.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "engine/time/EaseFunctions.h"

namespace {

namespace ease = engine::ease;

struct EasePoint {
  std::string name;
  std::function<float(float)> curve;
  float t;
  float expected;
};

// GoogleTest finds this operator through the type's namespace and uses it to print a failing
// parameter; without it the struct would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const EasePoint& p) { return out << p.name << " at " << p.t; }

class EaseValues : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseValues, MatchesPennersCurve) {
  const EasePoint& p = GetParam();
  EXPECT_NEAR(p.curve(p.t), p.expected, 1e-5f);
}

// The two constants below and the back rows of the table are computed from this value, so they
// follow the engine's overshoot if it changes. Each initialiser reads the ones above it, so the
// order matters.
const float kS = ease::kBackOvershoot;
// backIn has its lowest point where its derivative vanishes: t = 2s / (3(s + 1)).
const float kBackInLowT = 2.0f * kS / (3.0f * (kS + 1.0f));
// This is t * t * ((s + 1) * t - s) at the low point. It reduces to -s * t * t / 3, which is below
// zero for a positive s: the curve dips under its start before rising.
const float kBackInLow = kBackInLowT * kBackInLowT * ((kS + 1.0f) * kBackInLowT - kS);

// Expected values come from the formulas: rate out 3 at 0.5 is 1 - 0.5^3 = 0.875, and rate in-out
// 2 at 0.25 is half of 0.5^2 = 0.125. Exponential in at 0.5 is 2^-5 = 0.03125. Bounce out touches
// 1 at 1, 2 and 2.5 parts of 2.75 and falls back to 0.75 between the first two; bounce in mirrors
// that as 1 - 0.75 = 0.25.
const EasePoint kEasePoints[] = {
        EasePoint{"rate in 2, middle", [](float t) { return ease::rateIn(t, 2); }, 0.5f, 0.25f},
        EasePoint{"rate out 3, middle", [](float t) { return ease::rateOut(t, 3); }, 0.5f, 0.875f},
        EasePoint{"rate in-out 2, quarter", [](float t) { return ease::rateInOut(t, 2); }, 0.25f, 0.125f},
        EasePoint{"rate in-out 2, middle", [](float t) { return ease::rateInOut(t, 2); }, 0.5f, 0.5f},
        EasePoint{"rate in-out 2, three quarters", [](float t) { return ease::rateInOut(t, 2); }, 0.75f, 0.875f},
        EasePoint{"sine in, middle", ease::sineIn, 0.5f, 1.0f - 0.70710678f},
        EasePoint{"sine out, middle", ease::sineOut, 0.5f, 0.70710678f},
        EasePoint{"sine in-out, middle", ease::sineInOut, 0.5f, 0.5f},
        EasePoint{"exponential in, start is exact", ease::exponentialIn, 0.0f, 0.0f},
        EasePoint{"exponential in, end", ease::exponentialIn, 1.0f, 1.0f},
        EasePoint{"exponential in, middle", ease::exponentialIn, 0.5f, 0.03125f},
        EasePoint{"exponential out, end is exact", ease::exponentialOut, 1.0f, 1.0f},
        EasePoint{"exponential out, middle", ease::exponentialOut, 0.5f, 0.96875f},
        EasePoint{"exponential in-out, middle", ease::exponentialInOut, 0.5f, 0.5f},
        EasePoint{"exponential in-out, start", ease::exponentialInOut, 0.0f, 0.0f},
        EasePoint{"back in, lowest point", ease::backIn, kBackInLowT, kBackInLow},
        EasePoint{"back in, middle", ease::backIn, 0.5f, 0.25f * (0.5f * (kS + 1.0f) - kS)},
        EasePoint{"back out mirrors back in", ease::backOut, 1.0f - kBackInLowT, 1.0f - kBackInLow},
        EasePoint{"back out, end", ease::backOut, 1.0f, 1.0f},
        EasePoint{"back in-out, middle", ease::backInOut, 0.5f, 0.5f},
        EasePoint{"bounce out, first contact", ease::bounceOut, 1.0f / 2.75f, 1.0f},
        EasePoint{"bounce out, second contact", ease::bounceOut, 2.0f / 2.75f, 1.0f},
        EasePoint{"bounce out, third contact", ease::bounceOut, 2.5f / 2.75f, 1.0f},
        EasePoint{"bounce out, top of the first rebound", ease::bounceOut, 1.5f / 2.75f, 0.75f},
        EasePoint{"bounce out, end", ease::bounceOut, 1.0f, 1.0f},
        EasePoint{"bounce in, start", ease::bounceIn, 0.0f, 0.0f},
        EasePoint{"bounce in mirrors bounce out", ease::bounceIn, 1.0f - 1.5f / 2.75f, 0.25f},
        EasePoint{"bounce in-out, middle", ease::bounceInOut, 0.5f, 0.5f},
        EasePoint{"elastic out, end", [](float t) { return ease::elasticOut(t, 0.3f); }, 1.0f, 1.0f},
        EasePoint{"elastic in, start", [](float t) { return ease::elasticIn(t, 0.3f); }, 0.0f, 0.0f},
        EasePoint{"elastic in-out, middle", [](float t) { return ease::elasticInOut(t, 0.3f); }, 0.5f, 0.5f}};

// GoogleTest accepts only letters, digits and underscores here and needs unique names, so "sine
// in, middle" becomes "sine_in__middle". The cast matters because isalnum is undefined for a
// negative char.
std::string testName(const ::testing::TestParamInfo<EasePoint>& point) {
  std::string name;
  for (char c : point.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseValues, ::testing::ValuesIn(kEasePoints), testName);

// Covers both ends of every curve in the list, including those for which the table above has a
// middle point only.
TEST(EaseEnds, EveryCurveStartsAtZeroAndEndsAtOne) {
  const std::pair<const char*, std::function<float(float)>> curves[] = {
      {"rateIn", [](float t) { return ease::rateIn(t, 2.5f); }},
      {"rateOut", [](float t) { return ease::rateOut(t, 2.5f); }},
      {"rateInOut", [](float t) { return ease::rateInOut(t, 2.5f); }},
      {"sineIn", ease::sineIn},
      {"sineOut", ease::sineOut},
      {"sineInOut", ease::sineInOut},
      {"exponentialIn", ease::exponentialIn},
      {"exponentialOut", ease::exponentialOut},
      {"exponentialInOut", ease::exponentialInOut},
      {"backIn", ease::backIn},
      {"backOut", ease::backOut},
      {"backInOut", ease::backInOut},
      {"bounceIn", ease::bounceIn},
      {"bounceOut", ease::bounceOut},
      {"bounceInOut", ease::bounceInOut},
      {"elasticIn", [](float t) { return ease::elasticIn(t, 0.3f); }},
      {"elasticOut", [](float t) { return ease::elasticOut(t, 0.3f); }},
      {"elasticInOut", [](float t) { return ease::elasticInOut(t, 0.3f); }},
  };
  for (const auto& [name, curve] : curves) {
    // The tolerance is tight enough to expose a bare 2^(10(t - 1)), which is about 0.001 at t = 0,
    // so the exponential curves have to hit their ends properly.
    EXPECT_NEAR(curve(0.0f), 0.0f, 1e-6f) << name;
    EXPECT_NEAR(curve(1.0f), 1.0f, 1e-6f) << name;
  }
}

}  // namespace
