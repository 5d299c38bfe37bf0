// The CPU renderer: coverage, blending, clip groups and the design-to-pixel mapping, checked on chosen
// pixels of small frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/Texture2D.h"

namespace engine {
namespace {

const AffineTransform kIdentity = AffineTransform::IDENTITY;

// Shorthand for a rectangle placed without a transform. The z comes last because most cases leave
// it at 0 and rely on submission order.
void rect(Renderer& r, const Rect& area, const Color4B& color, BlendMode blend = BlendMode::Normal, float z = 0) {
  r.addSolidRect(area, color, blend, z, kIdentity);
}

struct Probe {
  Vec2 point;  // design units
  Color4B expected;
};

struct FrameCase {
  std::string name;
  // Takes the base Renderer, so a case can queue draws but not read pixels. The test reads them
  // after endFrame, when the queue has been executed.
  std::function<void(Renderer&)> draw;
  std::vector<Probe> probes;
};

class SoftwareFrame : public ::testing::TestWithParam<FrameCase> {};

// Channels may differ by one from rounding.
::testing::AssertionResult near(const Color4B& actual, const Color4B& expected, int tolerance = 1) {
  auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
  // Alpha counts here too, which the case that replaces the target needs in order to see that its
  // alpha of 40 was written.
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
      close(actual.a, expected.a))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", "
                                       << int(actual.b) << ", " << int(actual.a) << ") expected ("
                                       << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b)
                                       << ", " << int(expected.a) << ")";
}

TEST_P(SoftwareFrame, ProbedPixelsMatch) {
  const FrameCase& c = GetParam();
  SoftwareRenderer r(SoftwareRenderer::kDefaultWidth, SoftwareRenderer::kDefaultHeight);
  r.beginFrame();
  c.draw(r);
  r.endFrame();
  for (const Probe& p : c.probes)
    EXPECT_TRUE(near(r.pixelAtDesignPoint(p.point), p.expected)) << "at (" << p.point.x << ", " << p.point.y << ")";
}

// What an untouched pixel holds after beginFrame: black with full alpha, since the comparison
// includes alpha.
const Color4B kBlack{0, 0, 0, 255};
const Color4B kDim{0, 0, 0, 150};

INSTANTIATE_TEST_SUITE_P(
    Frames, SoftwareFrame,
    ::testing::Values(
        FrameCase{"SolidQuadCoversItsRectOnly",
                  [](Renderer& r) { rect(r, {100, 100, 200, 100}, Color4B::RED); },
                  {{{200, 150}, Color4B::RED}, {{100.5f, 100.5f}, Color4B::RED}, {{299.5f, 199.5f}, Color4B::RED},
                   {{99.5f, 150}, kBlack}, {{300.5f, 150}, kBlack}, {{200, 200.5f}, kBlack}}},
        FrameCase{"HalfOpacityBlendsOnceAlongTheDiagonal",
                  [](Renderer& r) { rect(r, {0, 0, 100, 100}, {255, 255, 255, 128}); },
                  {{{50.5f, 50.5f}, {128, 128, 128, 255}}, {{20.5f, 20.5f}, {128, 128, 128, 255}},
                   {{10, 90}, {128, 128, 128, 255}}}},
        FrameCase{"LaterDrawCoversEarlier",
                  [](Renderer& r) {
                    rect(r, {0, 0, 100, 100}, Color4B::RED);
                    // The two rectangles share x 50 to 100. The probe at 75 lies in that part and
                    // at 25 outside it, so the case shows both the covering and what is left of
                    // the first.
                    rect(r, {50, 0, 100, 100}, Color4B::BLUE);
                  },
                  {{{25, 50}, Color4B::RED}, {{75, 50}, Color4B::BLUE}}},
        FrameCase{"GlobalZDrawsAboveLaterSubmissions",
                  [](Renderer& r) {
                    // Submitted first but at z 1, so it is sorted behind the blue one at z 0 and
                    // drawn last.
                    rect(r, {0, 0, 100, 100}, Color4B::RED, BlendMode::Normal, 1);
                    rect(r, {0, 0, 100, 100}, Color4B::BLUE);
                  },
                  {{{50, 50}, Color4B::RED}}},
        FrameCase{"AdditiveAddsColours",
                  [](Renderer& r) {
                    rect(r, {0, 0, 100, 100}, Color4B::RED);
                    // The channels are summed and stop at 255: red plus green gives yellow, and
                    // the alpha stays at 255.
                    rect(r, {0, 0, 100, 100}, Color4B::GREEN, BlendMode::Additive);
                  },
                  {{{50, 50}, {255, 255, 0, 255}}}},
        FrameCase{"PremultipliedAddsSourceOverScaledTarget",
                  [](Renderer& r) {
                    rect(r, {0, 0, 100, 100}, Color4B::BLUE);
                    // The source colour is taken as already multiplied by its alpha and added
                    // unscaled. The target keeps 127/255 of itself: red 128, blue 127, alpha 128 +
                    // 127 = 255. Normal blending would scale the red again, to about 64.
                    rect(r, {0, 0, 100, 100}, {128, 0, 0, 128}, BlendMode::Premultiplied);
                  },
                  {{{50, 50}, {128, 0, 127, 255}}}},
        FrameCase{"NoBlendReplacesTarget",
                  [](Renderer& r) {
                    rect(r, {0, 0, 100, 100}, Color4B::BLUE);
                    // All four channels overwrite the target, alpha included, with no mixing.
                    rect(r, {0, 0, 100, 100}, {10, 20, 30, 40}, BlendMode::None);
                  },
                  {{{50, 50}, {10, 20, 30, 40}}}},
        FrameCase{"InvertedClipLeavesAHoleWhereTheStencilIs",
                  [](Renderer& r) {
                    rect(r, {0, 0, 1136, 640}, Color4B::WHITE);
                    r.beginClip({0.2f, true}, 0);
                    rect(r, {500, 300, 100, 100}, {255, 255, 255, 0});  // opacity 0 still cuts
                    r.beginClipContent();
                    // Black at alpha 150 leaves 105/255 of the white, hence 105 outside the hole.
                    rect(r, {0, 0, 1136, 640}, kDim);
                    r.endClip();
                  },
                  {{{550, 350}, Color4B::WHITE}, {{100, 100}, {105, 105, 105, 255}}}},
        FrameCase{"ClipShowsContentOnlyInsideTheStencil",
                  [](Renderer& r) {
                    r.beginClip({}, 0);
                    rect(r, {0, 0, 100, 100}, Color4B::WHITE);
                    r.beginClipContent();
                    rect(r, {0, 0, 1136, 640}, Color4B::RED);
                    r.endClip();
                    // Lies outside the stencil but comes after endClip, so it must show. It has
                    // the same z as the group and therefore stays behind it in the order.
                    rect(r, {200, 0, 10, 10}, Color4B::GREEN);
                  },
                  {{{50, 50}, Color4B::RED}, {{150, 50}, kBlack}, {{205, 5}, Color4B::GREEN}}},
        FrameCase{"NestedClipsIntersect",
                  [](Renderer& r) {
                    r.beginClip({}, 0);
                    rect(r, {0, 0, 100, 100}, Color4B::WHITE);
                    r.beginClipContent();
                    // Opened within the outer content, so both stencils must pass: 0 to 100 and 50
                    // to 150 leave 50 to 100. The probes at 25 and 125 are each inside one stencil
                    // and outside the other.
                    r.beginClip({}, 0);
                    rect(r, {50, 0, 100, 100}, Color4B::WHITE);
                    r.beginClipContent();
                    rect(r, {0, 0, 1136, 640}, Color4B::RED);
                    // Each endClip closes the innermost open group, so two are needed.
                    r.endClip();
                    r.endClip();
                  },
                  {{{75, 50}, Color4B::RED}, {{25, 50}, kBlack}, {{125, 50}, kBlack}}},
        FrameCase{"VertexColoursInterpolate",
                  [](Renderer& r) {
                    // The corners go bottom-left, bottom-right, top-left, top-right. The colour
                    // runs along x and is sampled at pixel centres: 100.5 / 200 x 255 is about
                    // 128, and 0.5 / 200 x 255 is about 0.6, which rounds to 1.
                    const Vertex quad[4] = {{{0, 0}, {}, Color4B::BLACK},
                                            {{200, 0}, {}, Color4B::WHITE},
                                            {{0, 10}, {}, Color4B::BLACK},
                                            {{200, 10}, {}, Color4B::WHITE}};
                    r.addQuad(nullptr, BlendMode::Normal, 0, quad, kIdentity);
                  },
                  {{{100.5f, 5}, {128, 128, 128, 255}}, {{0.5f, 5}, {1, 1, 1, 255}}}}),
    [](const auto& row) { return row.param.name; });

TEST(SoftwareRenderer, DesignAreaStretchesOverTheWholeImage) {
  SoftwareRenderer r(568, 160);  // half the width, a quarter of the height
  r.beginFrame();
  rect(r, {1036, 540, 100, 100}, Color4B::RED);  // the design area's top-right corner
  r.endFrame();
  // Image rows count from the top while design y grows upward, so the top-right corner is at row
  // 0. The rectangle's x of 1036 to 1136 halves to columns 518 to 567, and its height of 100
  // shrinks to rows 0 to 24. The next two probes sit just inside and just outside that corner.
  EXPECT_EQ(r.pixelAt(567, 0), Color4B::RED);
  EXPECT_EQ(r.pixelAt(518, 24), Color4B::RED);
  EXPECT_EQ(r.pixelAt(516, 26), kBlack);
}

TEST(SoftwareRenderer, AdjacentQuadsNeverOverlapOrLeaveGaps) {
  // Fractional edges shared by many quads: each pixel is blended exactly once.
  SoftwareRenderer r(200, 200);
  // Matches the image size, so one design unit is one pixel and the edges below keep their
  // fractions.
  r.setDesignSize({200, 200});
  r.beginFrame();
  const Color4B c{255, 255, 255, 100};
  for (int i = 0; i < 7; ++i) {
    // The right edge of one quad and the left edge of the next come from the same expression, so
    // they are the same float. Computed in different ways they could differ in the last bit and
    // leave a real gap or overlap.
    const float x0 = 3.3f + i * 17.7f, x1 = 3.3f + (i + 1) * 17.7f;
    const Vertex quad[4] = {{{x0, 1.7f}, {}, c}, {{x1, 1.7f}, {}, c}, {{x0, 151.9f}, {}, c}, {{x1, 151.9f}, {}, c}};
    r.addQuad(nullptr, BlendMode::Normal, 0, quad, kIdentity);
  }
  r.endFrame();
  // White at alpha 100 over black gives 100. A pixel blended twice would be about 161 and a missed
  // one 0, so an exact match rules out both. The columns checked, 4 to 121, stay inside the strip,
  // which runs from 3.3 to 127.2.
  for (int x = 4; x < 3 + 7 * 17; ++x) EXPECT_EQ(int(r.pixelAt(x, 100).r), 100) << "column " << x;
}

TEST(SoftwareRenderer, WritesAPngFile) {
  SoftwareRenderer r(16, 8);
  r.beginFrame();
  rect(r, {0, 0, 1136, 640}, Color4B::ORANGE);
  r.endFrame();
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "rh_software_renderer_test.png";
  // Must stop the test on failure, since file_size throws when the file does not exist.
  ASSERT_TRUE(r.writePng(file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 50u);
  std::filesystem::remove(file);
  // A folder that does not exist makes the write report false rather than throw or create it.
  EXPECT_FALSE(r.writePng("/nonexistent-folder/x.png"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A 2 x 2 texture: red top-left, green top-right, blue bottom-left, transparent bottom-right.
Texture2D* quadrantTexture() {
  const std::uint8_t rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0};
  auto* t = new Texture2D();
  EXPECT_TRUE(t->init(rgba, 2, 2));
  // Not autoreleased: the caller holds the reference and releases it once the frame has been drawn
  // and probed.
  return t;
}

void texturedRect(Renderer& r, const Texture2D* t, const Rect& a, const Color4B& tint) {
  // The v coordinate runs down the image while y runs up, so the lower edge takes v 1 and the
  // upper edge v 0. That puts the first row of the image on top.
  const Vertex q[4] = {{{a.getMinX(), a.getMinY()}, {0, 1}, tint},
                       {{a.getMaxX(), a.getMinY()}, {1, 1}, tint},
                       {{a.getMinX(), a.getMaxY()}, {0, 0}, tint},
                       {{a.getMaxX(), a.getMaxY()}, {1, 0}, tint}};
  r.addQuad(t, BlendMode::Normal, 0, q, AffineTransform::IDENTITY);
}

TEST(SoftwareRenderer, TexturesMapTopRowUpAndTintMultiplies) {
  Texture2D* t = quadrantTexture();
  SoftwareRenderer r;
  r.beginFrame();
  r.addSolidRect({0, 0, 1136, 640}, Color4B::WHITE, BlendMode::Normal, 0, AffineTransform::IDENTITY);
  texturedRect(r, t, {100, 100, 100, 100}, Color4B::WHITE);
  // Halves the green channel alone: the green texel becomes 255 x 128 / 255 = 128, which the last
  // probe reads in the top-right quarter.
  texturedRect(r, t, {300, 100, 100, 100}, {255, 128, 255, 255});
  r.endFrame();
  // Probes sit a quarter of the quad in, on the texel centres (the scaled picture is filtered).
  EXPECT_TRUE(near(r.pixelAtDesignPoint({125, 175}), Color4B::RED, 4));  // top-left of the image, drawn top-left
  EXPECT_TRUE(near(r.pixelAtDesignPoint({175, 175}), Color4B::GREEN, 4));
  EXPECT_TRUE(near(r.pixelAtDesignPoint({125, 125}), Color4B::BLUE, 4));
  EXPECT_TRUE(near(r.pixelAtDesignPoint({175, 125}), Color4B::WHITE, 4));  // the transparent texel shows what is below
  EXPECT_TRUE(near(r.pixelAtDesignPoint({375, 175}), Color4B(0, 128, 0, 255), 4));
  t->release();
}

TEST(SoftwareRenderer, StencilAlphaTestUsesTheTextureNotTheVertexAlpha) {
  Texture2D* t = quadrantTexture();
  SoftwareRenderer r;
  r.beginFrame();
  r.beginClip({0.5f, false}, 0);
  // The vertex alpha is 0, so if it were multiplied into the test no pixel could reach the
  // threshold of 0.5 and no yellow would show.
  texturedRect(r, t, {0, 0, 200, 200}, {255, 255, 255, 0});
  r.beginClipContent();
  r.addSolidRect({0, 0, 1136, 640}, Color4B::YELLOW, BlendMode::Normal, 0, AffineTransform::IDENTITY);
  r.endClip();
  r.endFrame();
  // Both this probe and the next are on texel centres, where filtering mixes in no neighbour: the
  // red texel has alpha 255 and passes, the transparent one has 0 and fails. The third probe lies
  // outside the stencil quad altogether.
  EXPECT_EQ(r.pixelAtDesignPoint({50, 150}), Color4B::YELLOW);
  EXPECT_EQ(r.pixelAtDesignPoint({150, 50}), Color4B::BLACK);  // transparent texel: no stencil
  EXPECT_EQ(r.pixelAtDesignPoint({300, 300}), Color4B::BLACK);
  t->release();
}

TEST(SoftwareRenderer, ScaledPicturesAreFilteredAndOneTexelAPixelIsExact) {
  const std::uint8_t rgba[8] = {0, 0, 0, 255, 255, 255, 255, 255};  // black, white
  auto* t = new Texture2D();
  ASSERT_TRUE(t->init(rgba, 2, 1));
  SoftwareRenderer r;
  r.beginFrame();
  // The texel centres land at x 50 and 150. Halfway, at 100, the two mix to 128, and left of 50
  // the colour is held at black instead of fading further.
  texturedRect(r, t, {0, 0, 200, 10}, Color4B::WHITE);   // a hundred pixels a texel
  // At this size the pixel centres 300.5 and 301.5 fall on the texel centres, so the colours must
  // be exact and are compared without tolerance.
  texturedRect(r, t, {300, 0, 2, 1}, Color4B::WHITE);    // one texel a pixel
  r.endFrame();
  EXPECT_TRUE(near(r.pixelAtDesignPoint({100, 5}), {128, 128, 128, 255}, 3));  // between the texel centres
  EXPECT_TRUE(near(r.pixelAtDesignPoint({10, 5}), Color4B::BLACK, 1));         // before the first centre
  EXPECT_EQ(r.pixelAtDesignPoint({300.5f, 0.5f}), Color4B::BLACK);
  EXPECT_EQ(r.pixelAtDesignPoint({301.5f, 0.5f}), Color4B::WHITE);
  t->release();
}

}  // namespace
}  // namespace engine
