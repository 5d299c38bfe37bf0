// Sprite creation, frames, textures and rects: what a sprite shows and how big it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

class CountingRenderer : public Renderer {
 protected:
  // Nothing is painted; these tests need just the number of commands queued.
  void execute(const DrawList&) override {}
};

// Drains what the cases autorelease and empties the caches they fill.
class SpriteTest : public ::testing::Test {
 protected:
  // The caches are singletons that outlive a test, so a frame or texture left behind could be
  // found by the next one.
  ~SpriteTest() override {
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    AutoreleasePool::current().drain();
  }

  // The result belongs to the autorelease pool and stays valid until the fixture's destructor
  // drains it, unless something else retains it.
  static Texture2D* texture(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 255);
    auto* t = new Texture2D();
    EXPECT_TRUE(t->init(rgba.data(), w, h));
    t->autorelease();
    return t;
  }

  // Walks the sprite through one complete frame and returns how many commands it queued. Commands
  // are counted even with drawing switched off, as the cases that expect 1 show.
  static std::size_t commandsDrawnBy(Sprite* sprite) {
    CountingRenderer r;
    r.setDrawingEnabled(false);
    r.beginFrame();
    sprite->visit(r, AffineTransform::IDENTITY, 0);
    r.endFrame();
    return r.getCommandCount();
  }
};

TEST_F(SpriteTest, EmptySpriteHasNoFrameNoSizeAndDrawsNothing) {
  Sprite* s = Sprite::create();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getSpriteFrame(), nullptr);
  EXPECT_EQ(s->getTexture(), nullptr);
  EXPECT_EQ(s->getContentSize(), Size::ZERO);
  EXPECT_EQ(s->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
  EXPECT_EQ(commandsDrawnBy(s), 0u);
}

TEST_F(SpriteTest, TextureSpriteHasAFrameACopyCanTake) {
  Sprite* s = Sprite::createWithTexture(texture(40, 30));
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->getSpriteFrame(), nullptr);
  EXPECT_EQ(s->getContentSize(), Size(40, 30));
  // A sprite built from another's frame shares the same texture object, which the pointer
  // comparison below confirms.
  Sprite* copy = Sprite::createWithSpriteFrame(s->getSpriteFrame());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getTexture(), s->getTexture());
  EXPECT_EQ(copy->getTextureRect(), Rect(0, 0, 40, 30));
  EXPECT_TRUE(copy->isFrameDisplayed(s->getSpriteFrame()));
  EXPECT_EQ(commandsDrawnBy(copy), 1u);
}

TEST_F(SpriteTest, FileSpriteFromTheTextureCacheAndSetTextureTakesTheWholeImage) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rh_sprite_test";
  std::filesystem::create_directories(dir);
  // Four bytes a pixel: 8 x 4 for the small picture and 64 x 16 for the large one.
  const std::vector<std::uint8_t> small(8 * 4 * 4, 200), large(64 * 16 * 4, 100);
  ASSERT_TRUE(writePngFile((dir / "small.png").string(), small.data(), 8, 4));
  ASSERT_TRUE(writePngFile((dir / "large.png").string(), large.data(), 64, 16));

  Sprite* s = Sprite::create((dir / "small.png").string());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(8, 4));
  ASSERT_NE(s->getSpriteFrame(), nullptr);  // a file sprite has a frame too
  // Narrows the sprite to part of its picture first, so the next step can show that a new texture
  // replaces this rect with the whole image and does not keep it.
  s->setTextureRect(Rect(2, 1, 4, 2));
  EXPECT_EQ(s->getContentSize(), Size(4, 2));
  s->setTexture((dir / "large.png").string());
  EXPECT_EQ(s->getContentSize(), Size(64, 16));
  EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 64, 16));
  std::filesystem::remove_all(dir);
}

TEST_F(SpriteTest, MissingFileGivesNullWithALogLine) {
  LogCapture log;
  EXPECT_EQ(Sprite::create("no-such-picture.png"), nullptr);
  EXPECT_TRUE(log.contains("no-such-picture.png"));
}

TEST_F(SpriteTest, FrameNamesComeFromTheCacheAndBadNamesLogOncePerName) {
  // The frame covers 16 x 8 of a 32 x 32 texture, so the size checked below has to come from the
  // frame's rect.
  SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(texture(32, 32), Rect(0, 0, 16, 8)), "a.png");
  Sprite* s = Sprite::createWithSpriteFrameName("a.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(16, 8));

  // Capturing starts after the valid lookup. Six bad calls follow, and each of the two names may
  // leave just one line.
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    s->setSpriteFrame("");
    s->setSpriteFrame("unknown-frame.png");
  }
  // A name that is not found clears the picture that was showing; a good name brings it back
  // further down.
  EXPECT_EQ(s->getSpriteFrame(), nullptr);
  EXPECT_EQ(commandsDrawnBy(s), 0u);
  EXPECT_EQ(log.count("unknown-frame.png"), 1u);
  EXPECT_EQ(log.count("\"\""), 1u);
  s->setSpriteFrame("a.png");
  EXPECT_EQ(commandsDrawnBy(s), 1u);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("unknown-frame.png"), nullptr);
}

TEST_F(SpriteTest, TrimmedFrameTakesItsUntrimmedSize) {
  SpriteFrame* f = SpriteFrame::create(texture(64, 64), Rect(0, 0, 20, 10), false, Vec2(3, -2), Size(50, 40));
  Sprite* s = Sprite::createWithSpriteFrame(f);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(50, 40));
  Vertex q[4];
  ASSERT_TRUE(s->buildQuad(q));
  // Centring 20 x 10 in 50 x 40 leaves (50 - 20) / 2 = 15 and (40 - 10) / 2 = 15; the offset (3,
  // -2) makes it (18, 13). Vertex 3 is the opposite corner, 20 and 10 further on.
  EXPECT_EQ(q[0].position, Vec2(18, 13));  // centred (15, 15), moved by the offset
  EXPECT_EQ(q[3].position, Vec2(38, 23));
}

TEST_F(SpriteTest, BlendFuncMapsAndOddPairsFallBackToNormal) {
  Sprite* s = Sprite::createWithTexture(texture(4, 4));
  s->setBlendFunc(BlendFunc::ADDITIVE);
  EXPECT_EQ(s->getBlendMode(), BlendMode::Additive);
  // Created after the additive call, so the single line counted below belongs to the odd pair.
  LogCapture log;
  s->setBlendFunc({BlendFunc::kDstColor, BlendFunc::kZero});
  // The mode was Additive before, so Normal here means the fallback was really applied and the old
  // mode was not simply kept.
  EXPECT_EQ(s->getBlendMode(), BlendMode::Normal);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace engine
