// The SDL drawing path on an offscreen software surface: mapping, colours and blending through
// SDL_RenderGeometry.
#include <gtest/gtest.h>

#include "engine/backends/sdl/SdlSurfaceTarget.h"
#include "engine/resources/Texture2D.h"

namespace engine {
namespace {

TEST(SdlRenderer, DrawsTheDesignAreaStretchedWithVertexColoursAndBlending) {
  // Half the 1136 x 640 design size, which the renderer uses here without a call to setDesignSize.
  auto target = SdlSurfaceTarget::create(568, 320);
  ASSERT_NE(target, nullptr) << "the SDL software renderer could not be created";
  SdlRenderer& r = target->renderer();
  r.beginFrame();
  r.addSolidRect({0, 0, 200, 200}, Color4B::RED, BlendMode::Normal, 0, AffineTransform::IDENTITY);
  r.addSolidRect({100, 0, 200, 200}, {0, 0, 255, 128}, BlendMode::Normal, 0, AffineTransform::IDENTITY);
  r.addSolidRect({1036, 540, 100, 100}, Color4B::GREEN, BlendMode::Additive, 0, AffineTransform::IDENTITY);
  r.endFrame();
  // Half scale: design (50, 100) is pixel (25, 270).
  EXPECT_EQ(target->pixelAt(25, 270), Color4B::RED);
  // Pixel (75, 270) is design (150, 100), where blue overlaps red. Blue's alpha is 128/255, so red
  // keeps 255 * 127/255 = 127 and blue adds 128; the tolerance of 2 covers rounding.
  const Color4B mixed = target->pixelAt(75, 270);
  EXPECT_NEAR(mixed.r, 127, 2);
  EXPECT_NEAR(mixed.b, 128, 2);
  // Design (1120, 630), inside the green square in the top right corner; adding green to the black
  // background leaves it at 255.
  EXPECT_EQ(target->pixelAt(560, 5).g, 255);
  EXPECT_EQ(target->pixelAt(300, 100), Color4B::BLACK);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(SdlRenderer, UploadsTexturesOnceAndFreesThemWithTheTexture) {
  auto target = SdlSurfaceTarget::create(64, 64);
  ASSERT_NE(target, nullptr);
  SdlRenderer& r = target->renderer();
  // Matches the surface, so one design unit is one pixel.
  r.setDesignSize({64, 64});
  const std::uint8_t rgba[8] = {255, 0, 0, 255, 0, 0, 255, 255};  // red, blue
  auto* t = new Texture2D();
  ASSERT_TRUE(t->init(rgba, 2, 1));
  // The texture's v runs down from its first row while design y runs up, so the bottom corners
  // take v = 1 and the top corners v = 0.
  const Vertex q[4] = {{{0, 0}, {0, 1}, Color4B::WHITE},
                       {{64, 0}, {1, 1}, Color4B::WHITE},
                       {{0, 64}, {0, 0}, Color4B::WHITE},
                       {{64, 64}, {1, 0}, Color4B::WHITE}};
  for (int frame = 0; frame < 2; ++frame) {
    r.beginFrame();
    r.addQuad(t, BlendMode::Normal, 0, q, AffineTransform::IDENTITY);
    r.endFrame();
  }
  EXPECT_NE(t->getBackendHandle(), nullptr);
  // Both samples lie well away from the middle of the quad, where filtering could mix the two
  // texels.
  EXPECT_EQ(target->pixelAt(8, 32).r, 255);
  EXPECT_EQ(target->pixelAt(56, 32).b, 255);
  t->release();  // frees the upload through the handle's release hook (the sanitizers watch this)
  // A frame after the release makes the renderer run again with the upload gone, so a leftover use
  // of it could surface here.
  r.beginFrame();
  r.endFrame();
}

TEST(SdlRenderer, TextureOutlivingTheRendererDropsAStaleHandleSafely) {
  const std::uint8_t rgba[4] = {1, 2, 3, 255};
  auto* t = new Texture2D();
  ASSERT_TRUE(t->init(rgba, 1, 1));
  {
    // The target and its renderer die at the end of this block, while the texture still carries
    // the handle from the frame it was drawn in.
    auto target = SdlSurfaceTarget::create(8, 8);
    ASSERT_NE(target, nullptr);
    const Vertex q[4] = {{{0, 0}, {0, 1}, Color4B::WHITE}, {{8, 0}, {1, 1}, Color4B::WHITE},
                         {{0, 8}, {0, 0}, Color4B::WHITE}, {{8, 8}, {1, 0}, Color4B::WHITE}};
    target->renderer().beginFrame();
    target->renderer().addQuad(t, BlendMode::Normal, 0, q, AffineTransform::IDENTITY);
    target->renderer().endFrame();
  }
  t->release();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(SdlRenderer, WithoutCustomBlendingClipGroupsStillClipThroughTheCpu) {
  auto target = SdlSurfaceTarget::create(284, 160);  // a quarter of the design size
  ASSERT_NE(target, nullptr);
  SdlRenderer& r = target->renderer();
  EXPECT_FALSE(r.supportsClipping());  // SDL's software renderer
  r.beginFrame();
  r.addSolidRect({0, 0, 1136, 640}, Color4B::WHITE, BlendMode::Normal, 0, AffineTransform::IDENTITY);
  // Drawing up to beginClipContent forms the mask, and drawing up to endClip is the clipped
  // content. With true here, the content stays outside the mask, which makes the rectangle a hole.
  r.beginClip({1.0f, true}, 0);
  // Alpha 0 leaves no colour of its own, yet the rectangle's shape still cuts the hole.
  r.addSolidRect({400, 200, 200, 200}, {255, 255, 255, 0}, BlendMode::Normal, 0, AffineTransform::IDENTITY);
  r.beginClipContent();
  // Black at alpha 200 over white leaves 255 * 55/255 = 55, the value expected outside the hole.
  r.addSolidRect({0, 0, 1136, 640}, {0, 0, 0, 200}, BlendMode::Normal, 0, AffineTransform::IDENTITY);
  r.endClip();
  r.endFrame();
  EXPECT_EQ(target->pixelAt(125, 80), Color4B::WHITE);     // design (500, 320): the hole
  EXPECT_EQ(target->pixelAt(25, 140).r, 55);               // design (100, 80): dimmed
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A 2 x 1 red-blue texture that can decode itself again, counting how often it does.
Texture2D* reloadableTexture(int& decodes) {
  static const std::uint8_t kRgba[8] = {255, 0, 0, 255, 0, 0, 255, 255};
  auto* t = new Texture2D();
  if (!t->init(kRgba, 2, 1)) return t;
  // The counter is captured by reference, so it must outlive the texture; kRgba is static and
  // stays valid after this function returns.
  t->setPixelSource([&decodes](Image& out) {
    ++decodes;
    return out.initWithRgba(std::vector<std::uint8_t>(kRgba, kRgba + 8), 2, 1);
  });
  return t;
}

void drawFullQuad(SdlRenderer& r, Texture2D* t) {
  const Vertex q[4] = {{{0, 0}, {0, 1}, Color4B::WHITE},
                       {{64, 0}, {1, 1}, Color4B::WHITE},
                       {{0, 64}, {0, 0}, Color4B::WHITE},
                       {{64, 64}, {1, 0}, Color4B::WHITE}};
  r.beginFrame();
  r.addQuad(t, BlendMode::Normal, 0, q, AffineTransform::IDENTITY);
  r.endFrame();
}

TEST(SdlRenderer, AnUploadedTextureThatCanDecodeAgainFreesItsCpuPixels) {
  auto target = SdlSurfaceTarget::create(64, 64);
  ASSERT_NE(target, nullptr);
  SdlRenderer& r = target->renderer();
  r.setDesignSize({64, 64});
  int decodes = 0;
  Texture2D* t = reloadableTexture(decodes);
  for (int frame = 0; frame < 3; ++frame) drawFullQuad(r, t);
  EXPECT_NE(t->getBackendHandle(), nullptr);
  EXPECT_FALSE(t->hasPixelsInMemory()) << "only the renderer's copy is kept";
  EXPECT_EQ(decodes, 0) << "later frames draw the upload, never decoding again";
  EXPECT_EQ(target->pixelAt(8, 32).r, 255);
  EXPECT_EQ(target->pixelAt(56, 32).b, 255);
  t->release();
}

TEST(SdlRenderer, DrawingOnTheCpuUploadsNothingAndShowsTheSamePicture) {
  auto target = SdlSurfaceTarget::create(64, 64);
  ASSERT_NE(target, nullptr);
  SdlRenderer& r = target->renderer();
  r.setDesignSize({64, 64});
  // Set before the first draw, so no upload is made. The pixels have to stay in memory although
  // the texture could decode again, since both frames are drawn from them.
  r.setDrawingOnCpu(true);
  int decodes = 0;
  Texture2D* t = reloadableTexture(decodes);
  for (int frame = 0; frame < 2; ++frame) drawFullQuad(r, t);
  EXPECT_EQ(t->getBackendHandle(), nullptr);
  EXPECT_TRUE(t->hasPixelsInMemory()) << "the CPU pixels are the only copy";
  EXPECT_EQ(target->pixelAt(8, 32).r, 255);
  EXPECT_EQ(target->pixelAt(56, 32).b, 255);
  t->release();
}

}  // namespace
}  // namespace engine
