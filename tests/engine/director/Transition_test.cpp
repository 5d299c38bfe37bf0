/*
 * Checks how the director moves from one scene to another through a timed fade or iris. Each test
 * queues a transition with replaceScene, lets one step() start it at the end of that frame, then
 * steps on and reads the director, the scenes or the transition itself. The fixture supplies a
 * running old scene with a counting schedule, and a new scene that has not entered yet. One step
 * is a sixtieth of a second, so a transition of 1 second takes 60 further steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "support/HeadlessFixture.h"

namespace {

using namespace engine;

class Transitions : public engine_test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    oldScene = Scene::create();
    oldScene->setName("old");
    runScene(oldScene);
    oldScene->retain();  // observed after it leaves
    oldScene->schedule([this](float) { ++oldTicks; }, "tick");
    newScene = Scene::create();
    newScene->setName("new");
    // This reference keeps the scene readable after a third scene has replaced it, and TearDown
    // gives it back.
    newScene->retain();
  }
  void TearDown() override {
    oldScene->release();
    newScene->release();
    HeadlessFixture::TearDown();
  }
  Scene* oldScene = nullptr;
  Scene* newScene = nullptr;
  int oldTicks = 0;
};

struct TransitionCase {
  const char* name;
  float seconds;
  bool iris;
  int frames;  // frames from the start to the end
};

class TransitionTiming : public Transitions, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTiming, NewEntersAtTheStartOldRunsUntilTheEnd) {
  const TransitionCase& row = GetParam();
  director().replaceScene(row.iris ? static_cast<Scene*>(TransitionIris::create(row.seconds, newScene))
                                   : static_cast<Scene*>(TransitionFade::create(row.seconds, newScene)));
  step();  // the transition starts at the end of this frame
  ASSERT_TRUE(director().isInTransition());
  EXPECT_TRUE(newScene->isRunning()) << "the new scene enters when the transition starts";
  EXPECT_TRUE(oldScene->isRunning());
  // Ticks from the frame that started the transition are discarded, so the later count covers only
  // frames inside it.
  oldTicks = 0;
  // Stops one frame short of the end: for 0.1 s that is 5 of 6 frames, so the single step below
  // must be the one that finishes.
  step(row.frames - 1);
  EXPECT_TRUE(director().isInTransition());
  EXPECT_EQ(oldTicks, row.frames - 1) << "the old scene keeps running";
  step();
  EXPECT_FALSE(director().isInTransition());
  EXPECT_EQ(runningScene(), newScene);
  EXPECT_FALSE(oldScene->isRunning());
  EXPECT_FALSE(oldScene->isScheduled("tick")) << "the old scene was cleaned up";
}

INSTANTIATE_TEST_SUITE_P(Kinds, TransitionTiming,
                         ::testing::Values(TransitionCase{"fade_tenth", 0.1f, false, 6},
                                           TransitionCase{"iris_one_second", 1.0f, true, 60},
                                           TransitionCase{"fade_one_second", 1.0f, false, 60}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Transitions, FadeDarkensInTheFirstHalfAndClearsInTheSecond) {
  auto* fade = TransitionFade::create(1.0f, newScene);
  director().replaceScene(fade);
  step();
  // Frames add up across the rows: 15, 30 and 45 of 60 give progress 0.25, 0.5 and 0.75. The fade
  // peaks at the halfway point, where the shown scene has already switched.
  const struct {
    int frames;
    float fade;
    Scene* shown;
  } rows[] = {{15, 0.5f, oldScene}, {15, 1.0f, newScene}, {15, 0.5f, newScene}};
  for (const auto& row : rows) {
    step(row.frames);
    EXPECT_NEAR(fade->getFadeAmount(), row.fade, 1e-4f) << fade->getProgress();
    EXPECT_EQ(fade->getShownScene(), row.shown) << fade->getProgress();
  }
}

TEST_F(Transitions, IrisClosesOverTheOldSceneThenOpensOverTheNew) {
  auto* iris = TransitionIris::create(1.0f, newScene);
  EXPECT_EQ(iris->getKind(), TransitionScene::Kind::IRIS);
  director().replaceScene(iris);
  step();
  // Halfway, at 30 of 60 frames, the iris is fully closed; 15 more frames open it by half.
  step(30);
  EXPECT_NEAR(iris->getIrisOpening(), 0.0f, 1e-4f);
  step(15);
  EXPECT_NEAR(iris->getIrisOpening(), 0.5f, 1e-4f);
  EXPECT_EQ(iris->getShownScene(), newScene);
}

TEST_F(Transitions, InputIsBlockedWhateverTheGlobalSwitch) {
  int touches = 0;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch*, Event*) {
    ++touches;
    return true;
  };
  director().getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
  director().replaceScene(TransitionFade::create(0.5f, newScene));
  step();
  // The block is separate from the enabled flag, so enabling the dispatcher in mid-transition must
  // not let touches through.
  director().getEventDispatcher()->setEnabled(true);
  tap(Vec2(100, 100));
  // 0.5 s is 30 frames, so this tap falls in the last blocked frame and the one after the next
  // step gets through.
  step(29);
  tap(Vec2(100, 100));
  EXPECT_EQ(touches, 0);
  step();
  tap(Vec2(100, 100));
  EXPECT_EQ(touches, 1);
}

TEST_F(Transitions, ATransitionToTheRunningSceneChangesNothing) {
  director().replaceScene(TransitionFade::create(1.0f, oldScene));
  step();
  EXPECT_FALSE(director().isInTransition());
  EXPECT_EQ(runningScene(), oldScene);
  EXPECT_TRUE(oldScene->isRunning());
  EXPECT_TRUE(oldScene->isScheduled("tick"));
}

TEST_F(Transitions, AChangeDuringATransitionEndsItFirst) {
  director().replaceScene(TransitionFade::create(1.0f, newScene));
  // The first of these steps starts the fade, which leaves it far from its 60 frames when the
  // third scene is requested.
  step(10);
  Scene* third = Scene::create();
  director().replaceScene(third);
  step();
  EXPECT_EQ(runningScene(), third);
  EXPECT_FALSE(newScene->isRunning());
  EXPECT_FALSE(oldScene->isRunning());
  EXPECT_FALSE(director().getEventDispatcher()->isInputBlocked());
}

}  // namespace
