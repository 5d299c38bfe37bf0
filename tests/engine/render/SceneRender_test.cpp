// Small scenes drawn offscreen on the CPU renderer, checked at chosen pixels: tints, opacity, trimmed
// and rotated frames, flips, draw order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// The texture goes into the autorelease pool, so the caller owns no reference and must put it to
// use before the pool is drained.
Texture2D* solidTexture(int w, int h, const Color4B& c) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
  auto* t = new Texture2D();
  EXPECT_TRUE(t->init(rgba.data(), w, h));
  t->autorelease();
  return t;
}

// 2 x 2: red top-left, green top-right, blue bottom-left, white bottom-right.
Texture2D* quadrantTexture() {
  // Four bytes a pixel, with the top row first.
  const std::uint8_t rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  auto* t = new Texture2D();
  EXPECT_TRUE(t->init(rgba, 2, 2));
  t->autorelease();
  return t;
}

struct Probe {
  Vec2 point;  // design units
  Color4B expected;
};

struct SceneCase {
  std::string name;
  // Runs inside the test body, not when the cases are registered, so the textures and nodes it
  // makes belong to the test that drains them.
  std::function<void(Scene*)> build;
  std::vector<Probe> probes;
};

class SceneRender : public ::testing::TestWithParam<SceneCase> {
 protected:
  // The scene and what the builders create are left to the pool, so it is emptied after each case.
  // Otherwise the objects of one case would pile up into the next.
  ~SceneRender() override { AutoreleasePool::current().drain(); }
};

::testing::AssertionResult near(const Color4B& a, const Color4B& e) {
  // Scaled pictures are filtered: a probe off a texel's centre picks up a little of its neighbour.
  auto close = [](int x, int y) { return x - y <= 6 && y - x <= 6; };
  // Alpha is left out of the comparison, so a case here says nothing about the alpha of the frame.
  if (close(a.r, e.r) && close(a.g, e.g) && close(a.b, e.b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(a.r) << ", " << int(a.g) << ", " << int(a.b) << ") expected ("
                                       << int(e.r) << ", " << int(e.g) << ", " << int(e.b) << ")";
}

TEST_P(SceneRender, ProbedPixels) {
  Scene* scene = Scene::create();
  ASSERT_NE(scene, nullptr);
  GetParam().build(scene);
  SoftwareRenderer r;
  r.beginFrame();
  // The visit just queues the draws. The pixels can be read once endFrame has sorted and executed
  // them.
  scene->visit(r, AffineTransform::IDENTITY, 0);
  r.endFrame();
  for (const Probe& p : GetParam().probes)
    EXPECT_TRUE(near(r.pixelAtDesignPoint(p.point), p.expected)) << "at (" << p.point.x << ", " << p.point.y << ")";
}

// The position is in the parent's space. The sprite is returned so that a case can go on to change
// its colour, scale or z after it has been added.
Sprite* addSprite(Node* parent, Texture2D* t, const Vec2& at) {
  Sprite* s = Sprite::createWithTexture(t);
  s->setPosition(at);
  parent->addChild(s);
  return s;
}

const Color4B kBlack = Color4B::BLACK;

// Design y grows upward, so of two probes the one with the larger y is higher in the picture.
// Sprites are placed by their centre: a 40 x 40 one at (200, 200) covers 180 to 220 both ways, and
// the probe at (200, 225) falls just above it.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneRender,
    ::testing::Values(
        SceneCase{"TintedSpriteCentre",
                  [](Scene* s) {
                    addSprite(s, solidTexture(40, 40, Color4B::WHITE), {200, 200})->setColor({100, 150, 200});
                  },
                  {{{200, 200}, {100, 150, 200, 255}}, {{200, 225}, kBlack}}},
        SceneCase{"SpriteOpacityOverBackground",
                  [](Scene* s) {
                    s->addChild(LayerColor::create(Color4B(0, 0, 200, 255)));
                    // Opacity 128 is about 0.502: white gives 128 in each channel, and the
                    // background's blue adds 200 x 0.498, about 100, which makes 228.
                    addSprite(s, solidTexture(40, 40, Color4B::WHITE), {200, 200})->setOpacity(128);
                  },
                  {{{200, 200}, {128, 128, 228, 255}}, {{100, 100}, {0, 0, 200, 255}}}},
        SceneCase{"ParentAtOpacityZeroStillShowsItsChild",
                  [](Scene* s) {
                    Sprite* parent = addSprite(s, solidTexture(40, 40, Color4B::RED), {100, 100});
                    // Opacity is not passed down to children. The child covers 95 to 105 and shows
                    // in full, while (85, 85), inside the parent but outside the child, stays
                    // black.
                    parent->setOpacity(0);
                    Sprite* child = Sprite::createWithTexture(solidTexture(10, 10, Color4B::GREEN));
                    child->setPosition(20, 20);  // the parent's centre, in its space
                    parent->addChild(child);
                  },
                  {{{100, 100}, Color4B::GREEN}, {{85, 85}, kBlack}}},
        SceneCase{"AnchorAtCentreScaleAndRotation",
                  [](Scene* s) {
                    Sprite* sp = addSprite(s, quadrantTexture(), {300, 300});
                    sp->setScale(50);  // 100 x 100 around (300, 300)
                    sp->setRotation(90);  // clockwise: the top-left quadrant goes to the top-right
                  },
                  {{{325, 325}, Color4B::RED}, {{325, 275}, Color4B::GREEN}, {{275, 325}, Color4B::BLUE},
                   {{275, 275}, Color4B::WHITE}}},
        SceneCase{"FlippedXMirrorsThePicture",
                  [](Scene* s) {
                    Sprite* sp = addSprite(s, quadrantTexture(), {300, 300});
                    sp->setScale(50);
                    // Left and right change places: red moves from top-left to top-right at (325,
                    // 325), and blue from bottom-left to bottom-right at (325, 275).
                    sp->setFlippedX(true);
                  },
                  {{{325, 325}, Color4B::RED}, {{275, 325}, Color4B::GREEN}, {{325, 275}, Color4B::BLUE}}},
        SceneCase{"FlippedYMirrorsThePicture",
                  [](Scene* s) {
                    Sprite* sp = addSprite(s, quadrantTexture(), {300, 300});
                    sp->setScale(50);
                    // Top and bottom change places: red ends bottom-left at (275, 275), with blue
                    // above it.
                    sp->setFlippedY(true);
                  },
                  {{{275, 275}, Color4B::RED}, {{275, 325}, Color4B::BLUE}}},
        SceneCase{"TrimmedFrameLeavesItsCornerTransparent",
                  [](Scene* s) {
                    s->addChild(LayerColor::create(Color4B(0, 0, 90, 255)));
                    // A 20 x 20 picture trimmed from a 40 x 40 one, sitting in its upper-right quarter.
                    SpriteFrame* f = SpriteFrame::create(solidTexture(20, 20, Color4B::YELLOW), Rect(0, 0, 20, 20),
                                                         false, Vec2(10, 10), Size(40, 40));
                    // The offset (10, 10) runs from the centre of the full 40 x 40 picture to the
                    // centre of the trimmed part. With the sprite at (500, 300), yellow is centred
                    // on (510, 310) and covers 500 to 520 by 300 to 320. The other two probes lie
                    // inside the full size but outside the trimmed part, so the background shows.
                    Sprite* sp = Sprite::createWithSpriteFrame(f);
                    sp->setPosition(500, 300);  // covers (480..520, 280..320)
                    s->addChild(sp);
                  },
                  {{{510, 310}, Color4B::YELLOW}, {{490, 290}, {0, 0, 90, 255}}, {{485, 315}, {0, 0, 90, 255}}}},
        SceneCase{"RotatedFrameIsDrawnUpright",
                  [](Scene* s) {
                    // The quadrant picture stored turned a quarter clockwise in a 2 x 2 atlas: blue
                    // top-left, red top-right, white bottom-left, green bottom-right.
                    const std::uint8_t rgba[16] = {0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 255, 255, 0, 255, 0, 255};
                    auto* atlas = new Texture2D();
                    EXPECT_TRUE(atlas->init(rgba, 2, 2));
                    atlas->autorelease();
                    // The true marks the frame as stored turned, and drawing turns it back a
                    // quarter anticlockwise: red, top-right in the atlas, comes out top-left at
                    // (275, 325). Drawn as stored, that probe would be blue.
                    SpriteFrame* f = SpriteFrame::create(atlas, Rect(0, 0, 2, 2), true, Vec2::ZERO, Size(2, 2));
                    Sprite* sp = Sprite::createWithSpriteFrame(f);
                    sp->setPosition(300, 300);
                    sp->setScale(50);
                    s->addChild(sp);
                  },
                  {{{275, 325}, Color4B::RED}, {{325, 325}, Color4B::GREEN}, {{275, 275}, Color4B::BLUE},
                   {{325, 275}, Color4B::WHITE}}},
        SceneCase{"GlobalZDrawsAboveHigherLocalZ",
                  [](Scene* s) {
                    Sprite* high = addSprite(s, solidTexture(40, 40, Color4B::RED), {100, 100});
                    high->setLocalZOrder(100);
                    Node* holder = Node::create();
                    s->addChild(holder, -5);
                    Sprite* overlay = addSprite(holder, solidTexture(40, 40, Color4B::GREEN), {110, 100});
                    // The global z outranks the whole tree order: the holder at local z -5 is
                    // visited before the red sprite at 100, yet green ends on top where they
                    // overlap. The probe at x 85 is left of the overlay's edge at 90, so red shows
                    // there.
                    overlay->setGlobalZOrder(20);
                  },
                  {{{100, 100}, Color4B::GREEN}, {{85, 100}, Color4B::RED}}},
        SceneCase{"EqualLocalZDrawsInOrderOfAdding",
                  [](Scene* s) {
                    addSprite(s, solidTexture(40, 40, Color4B::RED), {100, 100});
                    addSprite(s, solidTexture(40, 40, Color4B::BLUE), {110, 100});
                    Sprite* below = addSprite(s, solidTexture(40, 40, Color4B::GREEN), {120, 100});
                    // At x 105 all three sprites overlap. Blue beats red because it was added
                    // later at the same z, and green lies under both although it was added last.
                    // At x 135 green is alone.
                    below->setLocalZOrder(-1);
                  },
                  {{{105, 100}, Color4B::BLUE}, {{135, 100}, Color4B::GREEN}}},
        SceneCase{"LayerColorFillsItsRectWithColourAndOpacity",
                  [](Scene* s) {
                    LayerColor* l = LayerColor::create(Color4B(255, 0, 0, 128), 200, 100);
                    // A layer is placed by its lower-left corner, unlike the sprites above: it
                    // covers 50 to 250 by 50 to 150. Red at alpha 128 over black gives 128, and
                    // (300, 100) lies outside.
                    l->setPosition(50, 50);
                    s->addChild(l);
                  },
                  {{{100, 100}, {128, 0, 0, 255}}, {{300, 100}, kBlack}}}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A circle picture: opaque inside radius 0.4 of its size, transparent outside.
Texture2D* circleTexture(int size) {
  // Starts as opaque white throughout, and the loop then sets just the alpha. The cast comes first
  // so that the product is worked out in size_t rather than int.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measures from the centre of the pixel, as a fraction of the size, so the circle is
      // symmetric. At size 100, on the middle rows, column 89 is 0.395 from the centre and inside,
      // and column 90 is 0.405 away and outside.
      const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
      rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = dx * dx + dy * dy < 0.16f ? 255 : 0;
    }
  auto* t = new Texture2D();
  EXPECT_TRUE(t->init(rgba.data(), size, size));
  t->autorelease();
  return t;
}

TEST(SceneClip, InvertedSpriteStencilAtOpacityZeroCutsAnEllipticHoleInTheDim) {
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(Color4B::WHITE));
  Sprite* stencil = Sprite::createWithTexture(circleTexture(100));
  stencil->setPosition(568, 320);
  stencil->setScale(2.0f, 1.0f);  // an ellipse 80 x 40 in radius
  // The stencil is judged by the alpha of its texture, so a fully faded sprite still cuts its
  // shape.
  stencil->setOpacity(0);
  LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 200));
  SoftwareRenderer r;
  r.beginFrame();
  scene->visit(r, AffineTransform::IDENTITY, 0);
  // Pixels whose stencil alpha passes 0.2 are marked, and being inverted the clip keeps the
  // content off them. Stencil and dim are not children of the scene, so they are visited by hand
  // here, each in its own section of the group.
  r.beginClip({0.2f, true}, 0);
  stencil->visit(r, AffineTransform::IDENTITY, 0);
  r.beginClipContent();
  dim->visit(r, AffineTransform::IDENTITY, 0);
  r.endClip();
  r.endFrame();
  // Black at alpha 200 leaves 55/255 of the white below: 55.
  const Color4B dimmed{55, 55, 55, 255};
  EXPECT_EQ(r.pixelAtDesignPoint({568, 320}), Color4B::WHITE);       // the hole
  // The circle's radius is 40 pixels, and the x scale of 2 makes it 80, so 70 is inside. Along y
  // it stays 40, so the same distance is outside.
  EXPECT_EQ(r.pixelAtDesignPoint({568 + 70, 320}), Color4B::WHITE);  // inside along the long axis
  EXPECT_EQ(r.pixelAtDesignPoint({568, 320 + 70}), dimmed);          // outside along the short axis
  EXPECT_EQ(r.pixelAtDesignPoint({100, 100}), dimmed);
  // This test has no fixture to empty the pool for it, so it does so itself.
  AutoreleasePool::current().drain();
}

}  // namespace
}  // namespace engine
