// The transition overlays' timing and what they cover, on the CPU renderer.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TransitionOverlay.h"

namespace engine {
namespace {

struct TimingCase {
  std::string name;
  float progress;
  // Turns true at exactly 0.5, the moment the overlay covers everything, so the change of scene
  // underneath is not seen.
  bool incoming;
  float fadeOpacity;
  // Mirrors the fade: in each row the opening is 1 minus the opacity, so both effects are fully
  // closed at the midpoint.
  float irisOpening;
};

class TransitionTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(TransitionTiming, HalvesOfTheDuration) {
  const TimingCase& c = GetParam();
  EXPECT_EQ(TransitionOverlay::showsIncomingScene(c.progress), c.incoming);
  EXPECT_FLOAT_EQ(TransitionOverlay::fadeOpacity(c.progress), c.fadeOpacity);
  EXPECT_FLOAT_EQ(TransitionOverlay::irisOpening(c.progress), c.irisOpening);
}

// The opacity rises as 2 x progress in the first half and falls as 2 x (1 - progress) in the
// second, so 0.25 and 0.75 both give 0.5. Progress 1.5 is treated as 1 and gives 0.
INSTANTIATE_TEST_SUITE_P(Overlay, TransitionTiming,
                         ::testing::Values(TimingCase{"Start", 0.0f, false, 0.0f, 1.0f},
                                           TimingCase{"Quarter", 0.25f, false, 0.5f, 0.5f},
                                           TimingCase{"Midpoint", 0.5f, true, 1.0f, 0.0f},
                                           TimingCase{"ThreeQuarters", 0.75f, true, 0.5f, 0.5f},
                                           TimingCase{"End", 1.0f, true, 0.0f, 1.0f},
                                           TimingCase{"PastTheEndClamps", 1.5f, true, 0.0f, 1.0f}),
                         [](const auto& row) { return row.param.name; });

TEST(TransitionOverlay, IrisCoversOutsideItsCircleOnly) {
  SoftwareRenderer r;
  r.beginFrame();
  r.addSolidRect({0, 0, 1136, 640}, Color4B::WHITE, BlendMode::Normal, 5, AffineTransform::IDENTITY);
  // Half of 653.9 is about 327, so the probe 300 from the centre is inside the circle and the one
  // at 340 is outside.
  TransitionOverlay::drawIris(r, 0.5f);  // radius = half of 653.9 design units
  // Comes later and at z 100, so black at the outer probes proves that the overlay is drawn above
  // ordinary global z values.
  r.addSolidRect({0, 0, 1136, 640}, Color4B::WHITE, BlendMode::Normal, 100, AffineTransform::IDENTITY);
  r.endFrame();
  // The overlay went on top of the later, higher-z draw as well.
  EXPECT_EQ(r.pixelAtDesignPoint({568, 320}), Color4B::WHITE);
  EXPECT_EQ(r.pixelAtDesignPoint({568 + 300, 320}), Color4B::WHITE);
  EXPECT_EQ(r.pixelAtDesignPoint({568 + 340, 320}), Color4B::BLACK);
  EXPECT_EQ(r.pixelAtDesignPoint({2, 2}), Color4B::BLACK);
  EXPECT_EQ(r.pixelAtDesignPoint({1134, 638}), Color4B::BLACK);
}

TEST(TransitionOverlay, ClosedIrisAndFullFadeAreAllBlack) {
  // At progress 0.5 the fade has opacity 1 and the iris opening 0, so both kinds must give the
  // same black image.
  for (const auto kind : {TransitionOverlay::Kind::Fade, TransitionOverlay::Kind::RoundFade}) {
    SoftwareRenderer r(64, 36);
    r.beginFrame();
    r.addSolidRect({0, 0, 1136, 640}, Color4B::WHITE, BlendMode::Normal, 0, AffineTransform::IDENTITY);
    TransitionOverlay::draw(r, kind, 0.5f);
    r.endFrame();
    // A coarse grid is enough to catch a hole left in the middle or an uncovered edge, and the
    // small image keeps it quick.
    for (int y = 0; y < 36; y += 5)
      for (int x = 0; x < 64; x += 7) ASSERT_EQ(r.pixelAt(x, y), Color4B::BLACK) << x << ", " << y;
  }
}

}  // namespace
}  // namespace engine
