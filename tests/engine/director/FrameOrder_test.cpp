/*
 * Pins down the order of work inside one director frame by having probes for input, scenes,
 * drawing and autoreleased objects write into one shared log. An order test sets up its scene,
 * clears the log, steps one frame and compares the whole list. Scene changes asked for during the
 * frame are held until its timers have run, and happen before drawing. The later tests check that
 * the design size stays fixed for different frame sizes and that touches are scaled into it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Actions.h"
#include "support/HeadlessFixture.h"

namespace {

using namespace engine;

std::vector<std::string>* g_log = nullptr;

void record(const std::string& what) {
  // With no fixture alive the pointer is null, and objects that go later are simply not recorded.
  if (g_log) g_log->push_back(what);
}

// Delivers one touch from its event pump, as a backend does at the start of a frame.
class PumpingView : public View {
 public:
  void pollEvents() override {
    record("input");
    if (pendingTap) {
      pendingTap = false;
      handleTouchBegin(0, 100, 100);
      handleTouchEnd(0, 100, 100);
    }
  }
  bool pendingTap = false;
};

class RecordingRenderer : public Renderer {
 protected:
  void execute(const DrawList&) override { record("draw"); }
};

class Recorded : public Ref {
 public:
  ~Recorded() override { record("autorelease drain"); }
};

class SceneProbe : public Scene {
 public:
  static SceneProbe* create(const std::string& name) {
    auto* scene = engine::create<SceneProbe>();
    scene->setName(name);
    return scene;
  }
  void onEnter() override {
    Scene::onEnter();
    record("enter " + getName());
  }
  void onExit() override {
    // Recorded before the base call in exit and cleanup but after it in enter, so an entry for
    // entering means the base class has finished entering.
    record("exit " + getName());
    Scene::onExit();
  }
  void cleanup() override {
    record("cleanup " + getName());
    Scene::cleanup();
  }
  ~SceneProbe() override { record("destroyed " + getName()); }
};

class FrameOrder : public engine_test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    g_log = &log;
  }
  void TearDown() override {
    // Runs while the log is still set, because scenes destroyed here may record into it.
    HeadlessFixture::TearDown();
    g_log = nullptr;
  }
  std::vector<std::string> log;
};

TEST_F(FrameOrder, InputActionsUpdatesTimersSceneChangeDrawDrain) {
  auto* pump = new PumpingView();
  pump->setDesignResolutionSize(1136, 640, ResolutionPolicy::EXACT_FIT);
  director().setOpenGLView(pump);
  // The director holds its own reference from here on, so pump stays valid below.
  pump->release();
  SceneProbe* first = SceneProbe::create("first");
  runScene(first);

  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [](Touch*, Event*) {
    record("touch");
    return false;
  };
  director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, first);
  Node* node = Node::create();
  first->addChild(node);
  node->runAction(CallFunc::create([] { record("action"); }));
  node->schedule([](float) { record("timer"); }, "timer");
  // Logs "update" but runs as a timer: it comes after "timer", which was scheduled first, and then
  // removes itself from inside its own callback.
  node->schedule([node](float) {
    record("update");
    node->unschedule("update-like");
  }, "update-like");
  // Zero delay makes it fire in the stepped frame. The old scene is still fully torn down before
  // the new one enters.
  node->scheduleOnce([](float) { Director::getInstance()->replaceScene(SceneProbe::create("second")); }, 0.0f, "change");
  RecordingRenderer renderer;
  director().setRenderer(&renderer);
  (new Recorded())->autorelease();
  pump->pendingTap = true;
  // Drops the entries made by setting up, such as "enter first".
  log.clear();

  step();
  // The renderer lives on this stack, so the director must let go of it before the test ends.
  director().setRenderer(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"input", "touch", "action", "timer", "update", "exit first", "cleanup first",
                                           "destroyed first", "enter second", "draw", "autorelease drain"}));
}

TEST_F(FrameOrder, ScheduledUpdatesRunBeforeTimersAndAfterActions) {
  struct Updater : Node {
    void update(float) override { record("update"); }
  };
  Scene* scene = Scene::create();
  runScene(scene);
  auto* node = engine::create<Updater>();
  scene->addChild(node);
  // Set up in the reverse of the expected order, so the result can't come from the order of
  // registration.
  node->schedule([](float) { record("timer"); }, "timer");
  node->scheduleUpdate();
  node->runAction(CallFunc::create([] { record("action"); }));
  log.clear();
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"action", "update", "timer"}));
}

TEST_F(FrameOrder, SceneChangesWaitForTheEndOfTheFrameAndTheLastOneWins) {
  runScene(SceneProbe::create("first"));
  Scene* first = runningScene();
  Scene* seenInside = nullptr;
  first->scheduleOnce(
      [&](float) {
        director().replaceScene(SceneProbe::create("second"));
        director().replaceScene(SceneProbe::create("third"));
        seenInside = runningScene();
      },
      0.0f, "change");
  log.clear();
  step();
  EXPECT_EQ(seenInside, first) << "never inside the caller";
  EXPECT_EQ(runningScene()->getName(), "third");
  // "second" waits for the autorelease pool, drained after the switch, so its destruction is
  // logged last.
  EXPECT_EQ(log, (std::vector<std::string>{"exit first", "cleanup first", "destroyed first", "enter third",
                                           "destroyed second"}))
      << "the superseded scene never enters";
}

TEST_F(FrameOrder, NoRunningSceneBeforeTheFirstFrame) {
  EXPECT_EQ(runningScene(), nullptr);
  // The scene is only queued here; the step below makes it the running one.
  director().runWithScene(Scene::create());
  EXPECT_EQ(runningScene(), nullptr);
  step();
  EXPECT_NE(runningScene(), nullptr);
}

struct FrameSizeCase {
  const char* name;
  float width, height;
};

class WindowSize : public engine_test::HeadlessFixture, public ::testing::WithParamInterface<FrameSizeCase> {};

TEST_P(WindowSize, IsTheDesignSizeWhateverTheFrame) {
  // The phone and square frames have another shape than the design, and the reported sizes still
  // must not follow them.
  view().setFrameSize(GetParam().width, GetParam().height);
  EXPECT_EQ(director().getWinSize(), Size(1136, 640));
  EXPECT_EQ(director().getVisibleSize(), Size(1136, 640));
  EXPECT_EQ(director().getVisibleOrigin(), Vec2::ZERO);
  EXPECT_EQ(Scene::create()->getContentSize(), Size(1136, 640));
}

INSTANTIATE_TEST_SUITE_P(Frames, WindowSize,
                         ::testing::Values(FrameSizeCase{"same", 1136, 640}, FrameSizeCase{"phone", 2400, 1080},
                                           FrameSizeCase{"square", 800, 800}),
                         [](const auto& row) { return std::string(row.param.name); });

class ViewScaling : public engine_test::HeadlessFixture {};

TEST_F(ViewScaling, TouchesInFramePixelsBecomeDesignUnits) {
  // A 2272 x 960 frame stretches x by 2 and y by 1.5.
  view().setFrameSize(2272, 960);
  EXPECT_FLOAT_EQ(view().getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(view().getScaleY(), 1.5f);
  runScene(Scene::create());
  Vec2 location, inView;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch* touch, Event*) {
    location = touch->getLocation();
    inView = touch->getLocationInView();
    return false;
  };
  director().getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
  // x is 1136 / 2 = 568 and y is 240 / 1.5 = 160 in the view, then 640 - 160 = 480 once y counts
  // upwards.
  view().handleTouchBegin(0, 1136, 240);
  EXPECT_EQ(inView, Vec2(568, 160));
  EXPECT_EQ(location, Vec2(568, 480));
}

}  // namespace
