// Clipping through the software renderer: the hole an inverted circular stencil cuts into a dim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// A 64 x 64 disc: opaque inside radius 24, alpha 40 (below a 0.2 threshold) out to 32, clear beyond.
Sprite* discSprite() {
  constexpr int kSize = 64;
  std::vector<std::uint8_t> rgba(kSize * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Measures from pixel centres, hence the half, so the disc is symmetric about (32, 32). The
      // corner pixel (0, 0) gives -31.5 both ways, a squared distance of 1984.5, beyond 32 * 32 =
      // 1024 and therefore clear.
      const float dx = static_cast<float>(x) + 0.5f - 32.0f, dy = static_cast<float>(y) + 0.5f - 32.0f;
      const float r2 = dx * dx + dy * dy;
      // Only alpha varies; the colour bytes stay 255. Alpha 40 is 40 / 255, about 0.157, which is
      // why a threshold of 0.2 leaves the ring out.
      rgba[(y * kSize + x) * 4 + 3] = r2 < 24 * 24 ? 255 : r2 < 32 * 32 ? 40 : 0;
    }
  auto* t = new Texture2D();
  EXPECT_TRUE(t->init(rgba.data(), kSize, kSize));
  t->autorelease();
  return Sprite::createWithTexture(t);
}

struct Probe {
  Vec2 point;  // design units
  bool dimmed;
};

struct ClipCase {
  std::string name;
  bool inverted;
  // At 1.0 the stencil's whole square counts, transparent corners included: (530, 330) is about 42
  // units from the centre, outside the disc, but within 32 on each axis. (540, 300) is 40 away on
  // one axis and falls outside.
  float threshold;
  bool stencilInTree;  // the stencil also a child of another node, which places it
  // Scaling must stretch the hole too. With a y scale of 1.8 the core of 24 reaches 43.2 units, so
  // (500, 338), 38 above the centre, is in the hole and (500, 350) is not.
  Vec2 stencilScale;
  std::vector<Probe> probes;
};

class ClipRender : public ::testing::TestWithParam<ClipCase> {
 protected:
  // Runs after the test body, which uses pooled objects through plain pointers; draining earlier
  // could free them while still in use.
  ~ClipRender() override { AutoreleasePool::current().drain(); }
};

TEST_P(ClipRender, DimShowsWhereTheStencilLetsIt) {
  const ClipCase& c = GetParam();
  Scene* scene = Scene::create();
  Sprite* stencil = discSprite();
  stencil->setOpacity(0);  // invisible, yet it must cut
  stencil->setScale(c.stencilScale.x, c.stencilScale.y);
  if (c.stencilInTree) {
    Node* holder = Node::create();
    // The stencil's own position is only (100, 0) here, so the hole lands on (500, 300) only if
    // this parent's offset is added. The case also probes (400, 300), the holder's own place,
    // which must stay dimmed.
    holder->setPosition(400, 300);
    scene->addChild(holder, -1);
    holder->addChild(stencil);
    stencil->setPosition(100, 0);  // world centre (500, 300)
  } else {
    stencil->setPosition(500, 300);
  }
  ClippingNode* clip = ClippingNode::create(stencil);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->getAnchorPoint(), Vec2(0, 0));
  clip->setInverted(c.inverted);
  clip->setAlphaThreshold(c.threshold);
  // Grey 200 is the dim itself. The probes compare red with 100, halfway down, so an undrawn pixel
  // and a dimmed one cannot be confused.
  clip->addChild(LayerColor::create(Color4B(200, 200, 200, 255)));
  scene->addChild(clip);

  SoftwareRenderer r;
  // Pixels can be read only once a full frame has been drawn, so all probes follow endFrame.
  r.beginFrame();
  scene->visit(r, AffineTransform::IDENTITY, 0);
  r.endFrame();
  for (const Probe& p : c.probes) {
    const Color4B px = r.pixelAtDesignPoint(p.point);
    EXPECT_EQ(px.r > 100, p.dimmed) << "at (" << p.point.x << ", " << p.point.y << ")";
  }
}

// The disc's opaque core reaches 24 units from (500, 300); its faint ring 24..32 is under the threshold.
INSTANTIATE_TEST_SUITE_P(
    Stencils, ClipRender,
    ::testing::Values(
        ClipCase{"InvertedHoleAtThreshold", true, 0.2f, false, {1, 1},
                 {{{500, 300}, false}, {{520, 300}, false}, {{528, 300}, true}, {{600, 300}, true}, {{20, 20}, true}}},
        ClipCase{"InvertedFollowsTheStencilsOwnParent", true, 0.2f, true, {1, 1},
                 {{{500, 300}, false}, {{400, 300}, true}, {{528, 300}, true}}},
        ClipCase{"InvertedEllipseOfAScaledStencil", true, 0.2f, false, {1.1f, 1.8f},
                 {{{500, 300}, false}, {{500, 338}, false}, {{526, 300}, true}, {{500, 350}, true}}},
        ClipCase{"UprightShowsOnlyInside", false, 0.2f, false, {1, 1},
                 {{{500, 300}, true}, {{528, 300}, false}, {{20, 20}, false}}},
        ClipCase{"NoThresholdCountsTheWholeQuad", false, 1.0f, false, {1, 1},
                 {{{500, 300}, true}, {{530, 330}, true}, {{540, 300}, false}}}),
    [](const ::testing::TestParamInfo<ClipCase>& param) { return param.param.name; });

TEST(ClippingNode, WithoutAStencilChildrenDrawUnclipped) {
  Scene* scene = Scene::create();
  ClippingNode* clip = ClippingNode::create();
  clip->addChild(LayerColor::create(Color4B(200, 200, 200, 255)));
  scene->addChild(clip);
  SoftwareRenderer r;
  r.beginFrame();
  scene->visit(r, AffineTransform::IDENTITY, 0);
  r.endFrame();
  EXPECT_GT(r.pixelAtDesignPoint({20, 20}).r, 100);
  // A negative threshold is stored as 0 rather than refused.
  clip->setAlphaThreshold(-3);
  EXPECT_EQ(clip->getAlphaThreshold(), 0.0f);
  // This test has no fixture to drain the pool for it.
  AutoreleasePool::current().drain();
}

}  // namespace
}  // namespace engine
