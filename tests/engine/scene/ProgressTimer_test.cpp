// Progress timers: percentage rules and the drawn part of the picture (software renderer pixels).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// White pixels make any drawn part easy to tell from the background. The texture is handed to the
// autorelease pool, so the caller has nothing to release. The cast comes first so that the size is
// multiplied as size_t and not as int.
Sprite* whiteSprite(int w, int h) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 255);
  auto* t = new Texture2D();
  EXPECT_TRUE(t->init(rgba.data(), w, h));
  t->autorelease();
  return Sprite::createWithTexture(t);
}

class ProgressTimerTest : public ::testing::Test {
 protected:
  ~ProgressTimerTest() override { AutoreleasePool::current().drain(); }
};

TEST_F(ProgressTimerTest, PercentageIsClampedAndSurvivesASpriteSwap) {
  ProgressTimer* timer = ProgressTimer::create(whiteSprite(40, 20));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(timer->getContentSize(), Size(40, 20));
  struct Row {
    float set, got;
  };
  // NaN compares false with everything, so a simple pair of limit checks would let it through;
  // here it has to become 0.
  for (const Row& row : {Row{50, 50}, Row{-5, 0}, Row{140, 100}, Row{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    timer->setPercentage(row.set);
    EXPECT_EQ(timer->getPercentage(), row.got) << row.set;
  }
  timer->setPercentage(70);
  // The percentage belongs to the timer and survives the swap, while the size follows the new
  // sprite. A null sprite leaves the last size in place.
  timer->setSprite(whiteSprite(10, 30));
  EXPECT_EQ(timer->getPercentage(), 70.0f);
  EXPECT_EQ(timer->getContentSize(), Size(10, 30));
  timer->setSprite(nullptr);
  EXPECT_EQ(timer->getContentSize(), Size(10, 30));
  EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

// A point to sample and whether the timer should have painted it.
struct Probe {
  Vec2 local;  // in the 100 x 100 timer's space
  bool lit;
};

struct FillCase {
  std::string name;
  ProgressTimer::Type type;
  Vec2 midpoint;
  Vec2 rate;
  bool reverse;
  float percentage;
  std::vector<Probe> probes;
};

class ProgressFill : public ::testing::TestWithParam<FillCase> {
 protected:
  ~ProgressFill() override { AutoreleasePool::current().drain(); }
};

TEST_P(ProgressFill, LitPixels) {
  const FillCase& c = GetParam();
  // The scene is never run by a director; it serves as the root of a direct walk into the
  // renderer.
  Scene* scene = Scene::create();
  ProgressTimer* timer = ProgressTimer::create(whiteSprite(100, 100));
  timer->setType(c.type);
  timer->setMidpoint(c.midpoint);
  timer->setBarChangeRate(c.rate);
  timer->setReverseDirection(c.reverse);
  timer->setPercentage(c.percentage);
  timer->setPosition(200, 200);  // lower-left corner at (150, 150)
  scene->addChild(timer);
  SoftwareRenderer r;
  r.beginFrame();
  scene->visit(r, AffineTransform::IDENTITY, 0);
  // Pixels are read after the frame has ended, once the drawing is complete.
  r.endFrame();
  for (const Probe& p : c.probes) {
    const Color4B px = r.pixelAtDesignPoint({150 + p.local.x, 150 + p.local.y});
    // Half brightness separates the white fill from the dark background without depending on exact
    // values.
    EXPECT_EQ(px.r > 128, p.lit) << "at (" << p.local.x << ", " << p.local.y << ")";
  }
}

// A bar grows away from its midpoint along the axis whose rate is 1: at 30 percent from the left
// it covers x 0 to 30, so 28 is lit and 35 is not. A radial fill starts at the top and runs
// clockwise: 25 percent is a 90 degree sweep over the top right quarter, and 50 percent covers the
// right half, or the left half when reversed. The full case also probes x 45 and 55 near the top,
// on either side of the line where the sweep starts and ends.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProgressFill,
    ::testing::Values(
        FillCase{"BarFromTheLeft", ProgressTimer::Type::BAR, {0, 0}, {1, 0}, false, 30,
                 {{{10, 50}, true}, {{28, 90}, true}, {{35, 50}, false}, {{90, 10}, false}}},
        FillCase{"BarFromTheBottom", ProgressTimer::Type::BAR, {1, 0}, {0, 1}, false, 60,
                 {{{10, 10}, true}, {{90, 55}, true}, {{50, 65}, false}, {{50, 95}, false}}},
        FillCase{"BarFromTheLeftAtMidHeight", ProgressTimer::Type::BAR, {0, 0.5f}, {1, 0}, false, 50,
                 {{{5, 50}, true}, {{45, 50}, true}, {{55, 50}, false}}},
        FillCase{"BarAtZeroDrawsNothing", ProgressTimer::Type::BAR, {0, 0}, {1, 0}, false, 0,
                 {{{1, 50}, false}, {{50, 50}, false}}},
        FillCase{"RadialHalfIsTheRightHalf", ProgressTimer::Type::RADIAL, {0.5f, 0.5f}, {1, 1}, false, 50,
                 {{{75, 75}, true}, {{75, 25}, true}, {{25, 75}, false}, {{25, 25}, false}}},
        FillCase{"RadialReverseHalfIsTheLeftHalf", ProgressTimer::Type::RADIAL, {0.5f, 0.5f}, {1, 1}, true, 50,
                 {{{75, 75}, false}, {{75, 25}, false}, {{25, 75}, true}, {{25, 25}, true}}},
        FillCase{"RadialQuarterIsTheTopRight", ProgressTimer::Type::RADIAL, {0.5f, 0.5f}, {1, 1}, false, 25,
                 {{{60, 90}, true}, {{90, 60}, true}, {{90, 40}, false}, {{40, 90}, false}}},
        FillCase{"RadialFull", ProgressTimer::Type::RADIAL, {0.5f, 0.5f}, {1, 1}, false, 100,
                 {{{5, 5}, true}, {{95, 95}, true}, {{45, 95}, true}, {{55, 95}, true}}}),
    [](const ::testing::TestParamInfo<FillCase>& param) { return param.param.name; });

}  // namespace
}  // namespace engine
