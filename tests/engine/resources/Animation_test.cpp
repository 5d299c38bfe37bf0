/*
 * Builds animations from sprite frames or image files and checks their frame count, duration,
 * copying and lifetime. The fixture supplies a temporary folder in which image names resolve, and
 * textures pass through the shared texture cache. Ownership is reference counted, so an animation
 * that must outlive a pool drain has to be retained first.
 */
#include "engine/resources/Animation.h"

#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "support/TestPng.h"
#include "engine/platform/LogCapture.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture2D.h"

namespace {

using engine::Animation;
using engine::Rect;
using engine::SpriteFrame;

class AnimationTest : public resources_test::ResourceFixture {};

TEST_F(AnimationTest, ElevenFramesAtAFiftiethOfASecondLastHalfASecondAndABit) {
  temp.write("coin.png", testsupport::pngOfPattern(11, 1));
  engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("coin.png");
  ASSERT_NE(texture, nullptr);
  Animation* animation = Animation::create();
  ASSERT_NE(animation, nullptr);
  for (int i = 0; i < 11; ++i) animation->addSpriteFrame(SpriteFrame::create(texture, Rect(i, 0, 1, 1)));
  // The null frame must be dropped: 11 × 0.05 gives 0.55 seconds, while a counted twelfth frame
  // would give 0.6.
  animation->addSpriteFrame(nullptr);
  animation->setDelayPerUnit(0.05f);
  EXPECT_EQ(animation->getFrames().size(), 11u);
  EXPECT_FLOAT_EQ(animation->getDuration(), 0.55f);
  EXPECT_EQ(animation->getLoops(), 1u);
  EXPECT_FALSE(animation->getRestoreOriginalFrame());
  EXPECT_EQ(animation->getFrames()[3]->getRect(), Rect(3, 0, 1, 1));
}

TEST_F(AnimationTest, FramesFromImageFilesSurviveATexturePurge) {
  temp.write("think_1.png", testsupport::pngOfPattern(3, 2));
  temp.write("think_2.png", testsupport::pngOfPattern(2, 3));
  Animation* animation = Animation::create();
  animation->retain();  // the game keeps its animations for the whole run
  EXPECT_TRUE(animation->addSpriteFrameWithFile("think_1.png"));
  EXPECT_TRUE(animation->addSpriteFrameWithFile("think_2.png"));
  {
    engine::LogCapture log;
    EXPECT_FALSE(animation->addSpriteFrameWithFile("think_3.png"));
    EXPECT_EQ(log.lines().size(), 1u);
  }
  animation->setDelayPerUnit(0.01f);
  // After the cache lets go and the pool drains, only references held through the animation can
  // keep the two pictures readable. Without the retain above, the drain could take the animation
  // as well.
  engine::TextureCache::getInstance().removeAllTextures();
  engine::TextureCache::getInstance().removeUnusedTextures();
  engine::AutoreleasePool::current().drain();

  ASSERT_EQ(animation->getFrames().size(), 2u);
  EXPECT_EQ(animation->getFrames()[1]->getRect(), Rect(0, 0, 2, 3)) << "a file's whole picture is its frame";
  EXPECT_EQ(animation->getFrames()[1]->getTexture()->getPixels(), testsupport::patternRgba(2, 3));
  EXPECT_FLOAT_EQ(animation->getDuration(), 0.02f);

  // Both values differ from the defaults of 1 and false, so a clone that skipped them would fail.
  animation->setLoops(3);
  animation->setRestoreOriginalFrame(true);
  Animation* copy = animation->clone();
  EXPECT_EQ(copy->getFrames(), animation->getFrames());
  EXPECT_EQ(copy->getLoops(), 3u);
  EXPECT_TRUE(copy->getRestoreOriginalFrame());
  animation->release();
}

TEST_F(AnimationTest, NegativeOrNanDelaysCountAsZero) {
  Animation* animation = Animation::create();
  // NaN compares false with everything, so a plain "less than zero" test in the setter would let
  // it through.
  for (float delay : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    animation->setDelayPerUnit(delay);
    EXPECT_EQ(animation->getDelayPerUnit(), 0.0f);
  }
}

}  // namespace
