// Frame animation and progress actions driven by the fixed 1/60 s step.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/resources/Animation.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/time/ActionProgress.h"
#include "engine/time/Actions.h"
#include "engine/time/Animate.h"
#include "support/HeadlessFixture.h"

namespace {

using namespace engine;

// Builds an opaque white strip one pixel high and `frames` pixels wide, four bytes to a pixel, so
// that every animation frame can be a 1x1 cut of it. A failed init is only an EXPECT because
// GoogleTest's fatal ASSERT macros need a function that returns void.
Texture2D* stripTexture(int frames) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(frames) * 4, 255);
  auto* t = new Texture2D();
  EXPECT_TRUE(t->init(rgba.data(), frames, 1));
  t->autorelease();
  return t;
}

class AnimateProgress : public engine_test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    scene = Scene::create();
    runScene(scene);
    texture = stripTexture(4);
    for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::create(texture, Rect(static_cast<float>(i), 0, 1, 1)));
    // Held for `shown`, which compares with them after the animations that used them are gone.
    for (SpriteFrame* frame : frames) frame->retain();
    // The sprite starts on the whole 4x1 strip, which is none of the four 1x1 entries in `frames`.
    // An index from shown() therefore proves that an action changed the picture, and the size
    // difference lets a test see the original come back.
    sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 4, 1)));
    scene->addChild(sprite);
  }
  // Gives back the references taken in SetUp, one release for each retain, while the base fixture
  // is still up.
  void TearDown() override {
    for (SpriteFrame* frame : frames) frame->release();
    HeadlessFixture::TearDown();
  }
  // Index of the frame the sprite shows among `frames`; -1 for another frame.
  int shown() const {
    for (std::size_t i = 0; i < frames.size(); ++i)
      if (sprite->isFrameDisplayed(frames[i])) return static_cast<int>(i);
    return -1;
  }

  Scene* scene = nullptr;
  Texture2D* texture = nullptr;
  std::vector<SpriteFrame*> frames;
  Sprite* sprite = nullptr;
};

TEST_F(AnimateProgress, FramesChangeOnTheStepWhereTheirTimeIsReached) {
  // 0.05 s a frame = 3 steps of 1/60 s; two loops of four frames = 0.4 s = 24 steps.
  Animation* animation = Animation::create(frames, 0.05f, 2);
  Animate* animate = Animate::create(animation);
  ASSERT_NE(animate, nullptr);
  EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
  sprite->runAction(animate);
  // Step n is at n/60 s, so the index is n / 3 rounded down, modulo 4: step 12 (0.2 s) starts the
  // second loop at frame 0. Step 24 would wrap to 0 by that sum, but the action ends there and
  // holds frame 3.
  const std::vector<int> expected = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3};
  std::vector<int> seen;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    step();
    seen.push_back(shown());
  }
  // Step 1 is at 1/60 s (frame 0); step 3 reaches 0.05 s exactly and shows frame 1.
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u) << "done after frames x delay x loops";
}

TEST_F(AnimateProgress, RestoreOriginalFrameGivesTheSpriteItsPictureBack) {
  SpriteFrame* original = sprite->getSpriteFrame();
  Animation* animation = Animation::create(frames, 0.05f);
  animation->setRestoreOriginalFrame(true);
  sprite->runAction(Animate::create(animation));
  // Four steps are 0.067 s, past the first 0.05 s change but short of the second.
  step(4);
  EXPECT_EQ(shown(), 1);
  // This makes 24 steps in all, while one loop of 4 x 0.05 s ends at step 12, so the restored
  // frame must also stay in place afterwards.
  step(20);
  EXPECT_EQ(sprite->getSpriteFrame(), original);
  EXPECT_EQ(sprite->getContentSize(), Size(4, 1));
}

TEST_F(AnimateProgress, RepeatedForeverTheFramesCycle) {
  sprite->runAction(RepeatForever::create(Animate::create(Animation::create(frames, 0.05f))));
  std::vector<int> seen;
  for (int i = 0; i < 16; ++i) {
    // Three steps are one frame delay, so each sample lands exactly on a change. The fourth
    // sample, at 0.2 s, must already be frame 0 of the next round and not a held frame 3.
    step(3);
    seen.push_back(shown());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0}));
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimateProgress, WithoutRestoreTheLastFrameStays) {
  // The whole animation lasts 0.04 s, with a delay shorter than one step, so frames are skipped on
  // the way and only the last one matters. The closing nullptr ends the variadic argument list.
  sprite->runAction(Sequence::create(Animate::create(Animation::create(frames, 0.01f)), nullptr));
  step(10);
  EXPECT_EQ(shown(), 3);
}

TEST_F(AnimateProgress, AnimateOnAPlainNodeDoesNothingHarmful) {
  Node* node = Node::create();
  scene->addChild(node);
  node->runAction(Animate::create(Animation::create(frames, 0.05f)));
  // The animation needs 12 steps; the action must run out and be removed even though its target is
  // not a sprite.
  step(20);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(AnimateProgress, ProgressActionsMoveThePercentageLinearly) {
  // One case per row. `make` builds the action only when its row runs, and returning the base type
  // lets one table hold factories of different action classes.
  struct Row {
    const char* name;
    float start;
    std::function<Action*()> make;
    float afterHalf;
    float atEnd;
  };
  // Every action lasts 1 s, so the halfway value is taken after 30 steps: 20 to 60 gives 40. In
  // the last row the halfway value is 200, which the timer must report as 100.
  const std::vector<Row> rows = {
      {"ProgressTo from the timer's value", 100.0f, [] { return ProgressTo::create(1.0f, 0.0f); }, 50.0f, 0.0f},
      {"ProgressTo upwards", 20.0f, [] { return ProgressTo::create(1.0f, 60.0f); }, 40.0f, 60.0f},
      {"ProgressFromTo ignores the start", 30.0f, [] { return ProgressFromTo::create(1.0f, 100.0f, 0.0f); }, 50.0f, 0.0f},
      {"reverse of ProgressFromTo", 0.0f, [] { return ProgressFromTo::create(1.0f, 100.0f, 0.0f)->reverse(); }, 50.0f, 100.0f},
      {"targets beyond 100 clamp", 0.0f, [] { return ProgressFromTo::create(1.0f, 0.0f, 400.0f); }, 100.0f, 100.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets its own timer, so no percentage or running action carries over from the row
    // before.
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture));
    ASSERT_NE(timer, nullptr);
    scene->addChild(timer);
    timer->setPercentage(row.start);
    timer->runAction(row.make());
    step(30);
    EXPECT_NEAR(timer->getPercentage(), row.afterHalf, 0.01f);
    step(30);
    EXPECT_NEAR(timer->getPercentage(), row.atEnd, 0.01f);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(AnimateProgress, StoppingAProgressActionFreezesTheTimer) {
  ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture));
  scene->addChild(timer);
  // The delay takes 30 steps and the progress 90, so the sequence as a whole spans 120 steps.
  timer->runAction(Sequence::create(DelayTime::create(0.5f), ProgressFromTo::create(1.5f, 100.0f, 0.0f), nullptr));
  step(15);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 0.0f) << "nothing happens during the delay";
  // After 75 steps in total the progress has run for 45 of its 90, which is halfway from 100 to 0.
  step(60);
  timer->stopAllActions();
  const float frozen = timer->getPercentage();
  EXPECT_NEAR(frozen, 50.0f, 0.01f);
  // Had the action kept running, these 30 steps would have brought the value down to about 16.7.
  step(30);
  EXPECT_FLOAT_EQ(timer->getPercentage(), frozen);
}

}  // namespace
