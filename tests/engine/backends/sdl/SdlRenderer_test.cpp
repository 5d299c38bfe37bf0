// The SDL drawing path on an offscreen software surface: mapping, colours and blending through
// SDL_RenderGeometry.
#include <gtest/gtest.h>

#include "engine/backends/sdl/SdlSurfaceTarget.h"

namespace engine {
namespace {

TEST(SdlRenderer, DrawsTheDesignAreaStretchedWithVertexColoursAndBlending) {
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
  const Color4B mixed = target->pixelAt(75, 270);
  EXPECT_NEAR(mixed.r, 127, 2);
  EXPECT_NEAR(mixed.b, 128, 2);
  EXPECT_EQ(target->pixelAt(560, 5).g, 255);
  EXPECT_EQ(target->pixelAt(300, 100), Color4B::BLACK);
}

}  // namespace
}  // namespace engine
