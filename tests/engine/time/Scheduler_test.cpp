/*
 * Pins down the frame in which each scheduled callback runs, with time advancing in fixed steps of
 * 1/60 s. The fixture keeps a frame counter that it raises before every step, and a node in the
 * running scene records that counter from its callbacks, so a recorded list can be read directly
 * as frame numbers. The tests compare such lists, or a shared log of names, after scheduling,
 * rescheduling, pausing, removing and unscheduling. Anything scheduled before the first counted
 * step has frame 1 as its earliest possible call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"
#include "support/HeadlessFixture.h"

namespace {

using namespace engine;

// A node that counts the frames its member callbacks run in.
class Ticker : public Node {
 public:
  static Ticker* create() { return engine::create<Ticker>(); }
  void tick(float) { frames.push_back(frame ? *frame : 0); }
  void other(float) { ++otherCalls; }
  // Writes to the log only when a test has attached one, and always keeps the last frame time.
  void update(float dt) override {
    if (log) log->push_back("update " + getName());
    lastDt = dt;
  }
  std::vector<int> frames;
  // Borrowed pointer to the fixture's counter. Until it is set, tick records 0 instead of a frame
  // number.
  const int* frame = nullptr;
  int otherCalls = 0;
  std::vector<std::string>* log = nullptr;
  // No real frame time is negative, so a value still at -1 proves that update never ran.
  float lastDt = -1.0f;
};

class SchedulerRules : public engine_test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    scene = Scene::create();
    runScene(scene);
    ticker = Ticker::create();
    ticker->frame = &frame;
    // The scene is already running, so whatever a test schedules on the ticker counts time from
    // the next step.
    scene->addChild(ticker);
  }
  // Frames are counted from 1 after the schedule call.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      // Raised before the step so that callbacks inside it see the number of the frame they run
      // in.
      ++frame;
      step();
    }
  }
  Scene* scene = nullptr;
  Ticker* ticker = nullptr;
  int frame = 0;
};

// `repeat` counts the calls after the first one, so 2 means three calls, and 0 means a single one.
struct TimerCase {
  const char* name;
  float interval;
  unsigned repeat;
  float delay;
  std::vector<int> frames;  // within 130 frames
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class TimerFrames : public SchedulerRules, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerFrames, FireWhereTheRulesSay) {
  const TimerCase& row = GetParam();
  ticker->schedule(&Ticker::tick, row.interval, row.repeat, row.delay);
  frames(130);
  EXPECT_EQ(ticker->frames, row.frames);
}

constexpr unsigned kForever = Scheduler::kRepeatForever;

// A delay replaces the first interval: 1 s and then every 0.5 s gives 60, 90, 120. With a 0.01 s
// interval, frame 1 (0.0167 s) owes one call, and frame 2 (0.0333 s) owes those due at 0.02 and
// 0.03 s, hence 1, 2, 2.
INSTANTIATE_TEST_SUITE_P(
    Rules, TimerFrames,
    ::testing::Values(TimerCase{"interval_first_fires_after_one_interval", 0.5f, kForever, 0.0f, {30, 60, 90, 120}},
                      TimerCase{"delay_then_every_interval", 0.5f, kForever, 1.0f, {60, 90, 120}},
                      TimerCase{"repeat_two_is_three_calls", 0.25f, 2, 0.0f, {15, 30, 45}},
                      TimerCase{"once_after_a_delay", 0.0f, 0, 2.0f, {120}},
                      TimerCase{"once_without_delay_is_next_frame", 0.0f, 0, 0.0f, {1}},
                      TimerCase{"zero_interval_once_a_frame", 0.0f, 3, 0.0f, {1, 2, 3, 4}},
                      TimerCase{"interval_below_a_frame_catches_up", 0.01f, 2, 0.0f, {1, 2, 2}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SchedulerRules, LongIntervalsHoldToTheFrame) {
  ticker->schedule(&Ticker::tick, 7.3f);
  // 7.3 s is 438 frames, and 2640 frames leave room for six calls. Rounding error that piled up
  // over so many steps would show as a call one frame off.
  frames(44 * 60);
  EXPECT_EQ(ticker->frames, (std::vector<int>{438, 876, 1314, 1752, 2190, 2628}));
}

TEST_F(SchedulerRules, ScheduleOnceMemberForm) {
  ticker->scheduleOnce(&Ticker::tick, 1.0f);
  EXPECT_TRUE(ticker->isScheduled(&Ticker::tick));
  EXPECT_FALSE(ticker->isScheduled(&Ticker::other));
  frames(120);
  EXPECT_EQ(ticker->frames, (std::vector<int>{60}));
  EXPECT_FALSE(ticker->isScheduled(&Ticker::tick)) << "a finished timer is gone";
}

TEST_F(SchedulerRules, ReschedulingKeepsOneTimerWithItsElapsedTime) {
  ticker->schedule(&Ticker::tick, 1.0f);
  frames(30);
  // The same member function replaces the running timer. With 0.5 s behind it, the new interval is
  // reached 15 frames later, at 45, and again 45 frames after that.
  ticker->schedule(&Ticker::tick, 0.75f);  // 0.5 s already elapsed
  frames(60);
  EXPECT_EQ(ticker->frames, (std::vector<int>{45, 90})) << "one timer, the new interval, the old elapsed time";
  EXPECT_EQ(director().getScheduler()->getTimerCount(), 1u);
}

TEST_F(SchedulerRules, NothingScheduledInAFrameFiresInThatFrame) {
  std::vector<int> inner;
  // The outer callback fires in frame 1 and adds a timer while the scheduler is working through
  // its timers. The new one must wait for frame 2.
  ticker->scheduleOnce(
      [&](float) { ticker->schedule([&](float) { inner.push_back(frame); }, "inner"); }, 0.0f, "outer");
  frames(3);
  EXPECT_EQ(inner, (std::vector<int>{2, 3}));
}

TEST_F(SchedulerRules, UnschedulingInsideACallbackIsSafe) {
  int selfCalls = 0, otherCalls = 0;
  ticker->schedule([&](float) { ++otherCalls; }, "victim");  // scheduled first, runs first
  // Sits between the other two, so in one pass it removes both itself, while running, and a timer
  // the pass has not reached yet.
  ticker->schedule(
      [&](float) {
        ++selfCalls;
        ticker->unschedule("self");
        ticker->unschedule("later");
      },
      "self");
  ticker->schedule([&](float) { ++otherCalls; }, "later");
  frames(3);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(otherCalls, 3) << "the one scheduled before ran every frame; the one removed never ran";
}

TEST_F(SchedulerRules, TimersRunInTheOrderScheduledAfterUpdatesByPriority) {
  std::vector<std::string> log;
  Ticker* second = Ticker::create();
  scene->addChild(second);
  ticker->setName("a");
  second->setName("b");
  ticker->log = &log;
  second->log = &log;
  ticker->schedule([&](float) { log.push_back("timer 1"); }, "t1");
  second->schedule([&](float) { log.push_back("timer 2"); }, "t2");
  ticker->schedule([&](float) { log.push_back("timer 3"); }, "t3");
  // The second node goes first on purpose: with equal priorities its update must come before the
  // ticker's, although the ticker was created and added earlier.
  second->scheduleUpdateWithPriority(5);
  ticker->scheduleUpdateWithPriority(5);  // same priority: order scheduled
  Ticker* early = Ticker::create();
  early->setName("early");
  early->log = &log;
  scene->addChild(early);
  // Scheduled last, yet it must run first, since a lower number goes ahead.
  early->scheduleUpdateWithPriority(-1);
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"update early", "update b", "update a", "timer 1", "timer 2", "timer 3"}));
}

TEST_F(SchedulerRules, UnscheduleAllRemovesTheUpdateToo) {
  ticker->scheduleUpdate();
  ticker->schedule(&Ticker::tick, 0.1f);
  ticker->unscheduleAllCallbacks();
  EXPECT_FALSE(ticker->isUpdateScheduled());
  // Long enough for three calls at 0.1 s, had the timer survived.
  frames(20);
  EXPECT_TRUE(ticker->frames.empty());
  EXPECT_EQ(ticker->lastDt, -1.0f);
}

TEST_F(SchedulerRules, NodePauseKeepsElapsedTime) {
  ticker->schedule(&Ticker::tick, 1.0f);
  frames(40);
  ticker->pause();
  frames(100);
  EXPECT_TRUE(ticker->frames.empty());
  ticker->resume();
  // 40 frames before the pause and 20 after it make up the 1 s interval; the 100 paused frames
  // raise the counter to 160 without counting as elapsed time.
  frames(20);
  EXPECT_EQ(ticker->frames, (std::vector<int>{160}));
}

TEST_F(SchedulerRules, ChildrenAddedUnderAPausedParentRun) {
  // Pausing acts on this node alone: a child added afterwards starts its timer normally and fires
  // at its 30th frame.
  ticker->pause();
  Ticker* child = Ticker::create();
  child->frame = &frame;
  ticker->addChild(child);
  child->schedule(&Ticker::tick, 0.5f);
  frames(30);
  EXPECT_EQ(child->frames, (std::vector<int>{30}));
}

TEST_F(SchedulerRules, SchedulesWaitUntilTheNodeRuns) {
  Ticker* offstage = Ticker::create();
  offstage->frame = &frame;
  offstage->schedule(&Ticker::tick, 0.5f);
  // No parent holds this node during the coming steps, so the test keeps its own reference and
  // drops it at the end.
  offstage->retain();
  frames(60);
  EXPECT_TRUE(offstage->frames.empty());
  scene->addChild(offstage);
  frames(30);
  // 60 frames offstage plus 30 in the scene: the interval starts counting only once the node runs.
  EXPECT_EQ(offstage->frames, (std::vector<int>{90}));
  offstage->release();
}

TEST_F(SchedulerRules, CleanupOnRemovalCancelsSchedules) {
  ticker->schedule(&Ticker::tick, 0.1f);
  ticker->scheduleUpdate();
  ticker->removeFromParent();
  EXPECT_EQ(director().getScheduler()->getTimerCount(), 0u);
  EXPECT_EQ(director().getScheduler()->getUpdateCount(), 0u);
}

TEST_F(SchedulerRules, ACallbackMayRemoveItsNode) {
  // The lambda captures this local copy, so clearing the fixture's member below does not affect
  // it.
  Ticker* self = ticker;
  ticker->schedule([self](float) { self->removeFromParent(); }, 0.1f, "remove");
  // The node may be gone once the callback has run, so the fixture keeps no pointer to it. The
  // call comes at frame 6, within the ten that follow.
  ticker = nullptr;
  frames(10);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SchedulerRules, UpdateReceivesTheFrameTime) {
  ticker->scheduleUpdate();
  frames(1);
  EXPECT_FLOAT_EQ(ticker->lastDt, 1.0f / 60.0f);
  director().step(0.5f);
  EXPECT_FLOAT_EQ(ticker->lastDt, 0.1f) << "dt is clamped to 0.1 s";
  director().pause();
  // A step taken while paused. The next one, after the resume, must deliver 0, so that paused time
  // never arrives as a jump.
  director().step(kStep);
  director().resume();
  director().step(kStep);
  EXPECT_EQ(ticker->lastDt, 0.0f) << "the frame after a resume has dt 0";
}

}  // namespace
