/*
 * Checks when actions take effect, frame by frame: waits, sequences, repeats, easing, pausing and
 * removal in the middle of an update. The fixture puts one node in a running scene, a test
 * attaches actions to it, and step() advances frames of 1/60 s, after which the node's state is
 * compared. Many expected values are therefore frame counts, such as 30 frames for half a second.
 * An action first runs in the frame after it was added, and this rule underlies the counts
 * throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/ActionManager.h"
#include "engine/time/Actions.h"
#include "support/HeadlessFixture.h"

namespace {

using namespace engine;

// Provides a running scene with one child node, so actions started on the node advance with the
// next step.
class ActionTiming : public engine_test::HeadlessFixture {
 protected:
  // The base SetUp has to run first, since the scene is created and run in the environment it
  // prepares.
  void SetUp() override {
    HeadlessFixture::SetUp();
    scene = Scene::create();
    runScene(scene);
    node = Node::create();
    scene->addChild(node);
  }
  // The frame (counted from 1 after this call) in which `fired` first becomes true; 0 if never
  // within `maxFrames`.
  int frameWhen(const bool& fired, int maxFrames) {
    // fired is a reference because the callback changes it during step(); a copy would stay false
    // for good. It is read after each step, so the result is the exact frame.
    for (int frame = 1; frame <= maxFrames; ++frame) {
      step();
      if (fired) return frame;
    }
    return 0;
  }

  // Both pointers are plain and own nothing. A test that makes the node remove itself sets node to
  // null first, so that it is not used afterwards.
  Scene* scene = nullptr;
  Node* node = nullptr;
};

TEST_F(ActionTiming, RunActionCountsAtOnceAndStepsFromTheNextFrame) {
  node->runAction(Place::create(Vec2(50, 60)));
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "the action is held as soon as it is run";
  EXPECT_EQ(node->getPosition(), Vec2::ZERO) << "even an instant action waits for the next frame";
  step();
  EXPECT_EQ(node->getPosition(), Vec2(50, 60));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Actions on a node outside the running scene are held and counted but do not advance until the
// node enters.
TEST_F(ActionTiming, PausedActionsStillCount) {
  Node* offstage = Node::create();  // not running: its actions wait
  // No parent holds this node during the first steps, so the test takes its own reference and
  // gives it back at the end.
  offstage->retain();
  offstage->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
  step(5);
  EXPECT_EQ(offstage->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(offstage->getPosition(), Vec2::ZERO);
  scene->addChild(offstage);  // entering starts them
  step(30);
  // 30 frames are 0.5 s, half of the 10 px. The five frames spent offstage add nothing; had they
  // counted, x would be about 5.83.
  EXPECT_NEAR(offstage->getPositionX(), 5.0f, 1e-3f);
  offstage->release();
}

struct WaitCase {
  const char* name;
  float seconds;
  int frame;  // the frame the wait ends in: round(seconds * 60), at least 1
};

class WaitEnds : public ActionTiming, public ::testing::WithParamInterface<WaitCase> {};

// The function after the delay fires in the same frame in which the delay runs out, so the frame
// number measures the delay alone.
TEST_P(WaitEnds, InFrameNPlusRoundOfDOverStep) {
  bool fired = false;
  node->runAction(Sequence::create(DelayTime::create(GetParam().seconds), CallFunc::create([&] { fired = true; })));
  // The limit of 7000 leaves room above the longest wait of 6000 frames; a wait that never ends
  // returns 0 and fails.
  EXPECT_EQ(frameWhen(fired, 7000), GetParam().frame);
}

// 0.1 s is 6 frames and 1.1 s is 66. A wait of zero still needs frame 1, because nothing runs
// before the next step. The 100 s case adds up 6000 frame times, where a small rounding error per
// frame could shift the end by a whole frame.
INSTANTIATE_TEST_SUITE_P(Delays, WaitEnds,
                         ::testing::Values(WaitCase{"zero", 0.0f, 1}, WaitCase{"one_frame", 1.0f / 60.0f, 1},
                                           WaitCase{"two_frames", 2.0f / 60.0f, 2}, WaitCase{"tenth", 0.1f, 6},
                                           WaitCase{"three_tenths", 0.3f, 18}, WaitCase{"half", 0.5f, 30},
                                           WaitCase{"one_second", 1.0f, 60}, WaitCase{"one_point_one", 1.1f, 66},
                                           WaitCase{"five_seconds", 5.0f, 300},
                                           WaitCase{"hundred_seconds_hold_to_the_frame", 100.0f, 6000}),
                         [](const auto& row) { return std::string(row.param.name); });

// Parts without length must not use up a frame each: four of them finish in the first step, and
// the sequence then rests in the trailing delay.
TEST_F(ActionTiming, ZeroLengthHeadsOfASequenceCompleteInOneStep) {
  bool called = false;
  node->runAction(Sequence::create(DelayTime::create(0), ScaleTo::create(0, 2.0f), MoveTo::create(0, Vec2(5, 5)),
                                   CallFunc::create([&] { called = true; }), DelayTime::create(1.0f)));
  step();
  EXPECT_EQ(node->getScale(), 2.0f);
  EXPECT_EQ(node->getPosition(), Vec2(5, 5));
  EXPECT_TRUE(called);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "the trailing delay still runs";
}

// The part of a step left over when one action ends is spent on the next, so a sequence does not
// fall behind at coarse frame rates.
TEST_F(ActionTiming, LeftoverTimeCarriesIntoTheNextPart) {
  node->runAction(Sequence::create(MoveBy::create(0.25f, Vec2(100, 0)), MoveBy::create(0.25f, Vec2(0, 100))));
  // Steps the director with its own time instead of 1/60 s, so that the end of the first move
  // falls inside a step.
  director().step(0.1f);
  director().step(0.1f);
  director().step(0.1f);  // 0.3 s: the first move is done and the second has run 0.05 s
  EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-4f);
  // 0.05 s of the 0.25 s move is a fifth of it, so y is 20 of 100. Without the carry it would
  // still be 0.
  EXPECT_NEAR(node->getPositionY(), 20.0f, 1e-3f);
}

TEST_F(ActionTiming, CallFunctionsFireOnceEachInOrder) {
  std::vector<int> calls;
  // The number is captured by value because the parameter is gone by the time the function fires;
  // the list is captured by reference and outlives the steps.
  auto record = [&](int i) { return CallFunc::create([&calls, i] { calls.push_back(i); }); };
  // The delay takes 6 frames and the spawn 3, so 30 frames are more than enough for a repeated
  // call to show up. The list may end with a nullptr or without one, as the other tests do.
  node->runAction(Sequence::create(record(1), record(2), DelayTime::create(0.1f), record(3),
                                   Spawn::create(record(4), DelayTime::create(0.05f), nullptr), record(5), nullptr));
  step(30);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4, 5}));
}

struct RepeatCase {
  const char* name;
  std::uint32_t times;
  // Calls expected within the 2.5 s that the test runs, which is fewer than times when the repeat
  // has not finished.
  int calls;
};

class RepeatCounts : public ActionTiming, public ::testing::WithParamInterface<RepeatCase> {};

// A round takes 0.1 s, or 6 frames, so 150 frames hold at most 25 rounds. Twenty rounds end after
// 120 frames, and the remaining 30 would expose an extra call.
TEST_P(RepeatCounts, RunTheInnerActionThatManyTimes) {
  int calls = 0;
  node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })),
                                 GetParam().times));
  step(150);  // 2.5 s
  EXPECT_EQ(calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Counts, RepeatCounts,
                         ::testing::Values(RepeatCase{"zero", 0, 0}, RepeatCase{"one", 1, 1}, RepeatCase{"three", 3, 3},
                                           RepeatCase{"twenty", 20, 20},
                                           RepeatCase{"largest_is_in_effect_for_ever", 0xFFFFFFFFu, 25}),
                         [](const auto& row) { return std::string(row.param.name); });

// A zero-length action uses no time, so all five rounds fit in one step instead of being spread
// over five.
TEST_F(ActionTiming, RepeatOfZeroLengthActionsRunsEveryTimeInOneStep) {
  int calls = 0;
  node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 5));
  step();
  EXPECT_EQ(calls, 5);
}

TEST_F(ActionTiming, RepeatForeverCarriesLeftoverTime) {
  // 5 degrees every 0.01 s is 500 degrees a second, whatever the frame step.
  node->runAction(RepeatForever::create(RotateBy::create(0.01f, 5.0f)));
  step(60);
  // A frame of 1/60 s covers one and two thirds rounds of 0.01 s. One round per frame with the
  // rest dropped would give 60 * 5 = 300. The angle is not wrapped at 360.
  EXPECT_NEAR(node->getRotation(), 500.0f, 0.05f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// The update order follows the first runAction on each node, not the order of the children in the
// scene.
TEST_F(ActionTiming, TargetsAreSteppedInTheOrderTheirFirstActionWasAdded) {
  std::vector<std::string> order;
  Node* nodes[3];
  // A reference to the pointer, so that the new nodes are stored in the array itself.
  for (Node*& n : nodes) {
    n = Node::create();
    scene->addChild(n);
  }
  const int runOrder[] = {2, 0, 1};
  for (int i : runOrder)
    nodes[i]->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.0f / 60.0f), CallFunc::create([&order, i] { order.push_back(std::to_string(i)); }))));
  nodes[0]->runAction(CallFunc::create([&order] { order.push_back("0b"); }));  // joins node 0's list
  step(2);
  // Frame 1 gives 2, 0, 0b, 1. The late action runs with its node, before node 1, although it was
  // added after it. By frame 2 it has finished, which leaves 2, 0, 1.
  EXPECT_EQ(order, (std::vector<std::string>{"2", "0", "0b", "1", "2", "0", "1"}));
}

// Moves add their change to the current position instead of writing an absolute one, so two of
// them can run side by side.
TEST_F(ActionTiming, ConcurrentMovesAddTheirDeltas) {
  node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
  node->runAction(MoveBy::create(0.5f, Vec2(0, 50)));
  step(30);
  EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
  EXPECT_NEAR(node->getPositionY(), 50.0f, 1e-3f);
  // A move-to started while the first move runs aims from where the node is when it starts (after
  // the first move's step in that frame: x = 50 + 100/60); both keep adding.
  node->runAction(MoveTo::create(0.5f, Vec2(50, 0)));
  step(30);
  // The move-to starts at x = 51.667 and contributes 50 - 51.667 = -1.667. The first move ends its
  // own 100 px in the same half second, so x is 100 - 1.667 = 98.333 and not 50.
  EXPECT_NEAR(node->getPositionX(), 100.0f - 100.0f / 60.0f, 1e-3f) << "the rest of the first move adds to the move-to";
  EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3f);
}

TEST_F(ActionTiming, MoveToFromTheNodesPositionWhenItStarts) {
  node->runAction(MoveTo::create(0.5f, Vec2(100, 100)));
  node->setPosition(50, 50);  // before the first step: the move starts from here
  step(30);
  // The change is (50, 50), measured at the first step. Had it been measured from (0, 0) when the
  // action was run, the node would end at (150, 150).
  EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

// atHalf is the plain average of from and to, so 350 to 10 passes through 180 and does not take
// the short way across zero.
struct RotateCase {
  const char* name;
  float from, to;
  float atHalf;
};

class RotateToIsLinear : public ActionTiming, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateToIsLinear, WithoutShortestPath) {
  node->setRotation(GetParam().from);
  node->runAction(RotateTo::create(1.0f, GetParam().to));
  step(30);
  EXPECT_NEAR(node->getRotation(), GetParam().atHalf, 1e-3f);
  step(30);
  // The end angle is exact and stays as given: 720 is not reduced to 0.
  EXPECT_EQ(node->getRotation(), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Targets, RotateToIsLinear,
                         ::testing::Values(RotateCase{"two_turns", 0, 720, 360}, RotateCase{"across_zero", 350, 10, 180},
                                           RotateCase{"negative", 90, -90, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ActionTiming, EasedSequenceEndsExactlyWhereItShould) {
  // A shake: the back ease overshoots both ways, yet the node ends where it began.
  node->setPosition(200, 100);
  // The three parts add up to -5 + 10 - 5 = 0. The ease sends progress below 0 and above 1, so the
  // sequence has to cope with values outside its range and with going back into a part it has
  // already left.
  node->runAction(EaseBackInOut::create(Sequence::create(MoveBy::create(0.05f, Vec2(-5, 0)), MoveBy::create(0.05f, Vec2(10, 0)),
                                                         MoveBy::create(0.05f, Vec2(-5, 0)))));
  // The shake lasts 0.15 s, or 9 frames; 20 frames go well past its end.
  step(20);
  EXPECT_NEAR(node->getPositionX(), 200.0f, 1e-3f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, EaseMapsProgress) {
  node->runAction(EaseIn::create(MoveBy::create(1.0f, Vec2(100, 0)), 2.0f));
  step(30);
  // At half time progress is 0.5 to the power of 2 = 0.25, hence 25 px. At the end it is exactly
  // 1, so the last check allows no tolerance.
  EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3f);
  step(30);
  EXPECT_EQ(node->getPositionX(), 100.0f);
}

// 20 frames before the pause and 39 after it make 59, one short of the full second; the next step
// is the 60th. The 100 paused frames do not count.
TEST_F(ActionTiming, NodePauseKeepsElapsedTime) {
  bool fired = false;
  node->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([&] { fired = true; })));
  step(20);
  node->pause();
  step(100);
  EXPECT_FALSE(fired);
  node->resume();
  step(39);
  EXPECT_FALSE(fired);
  step();
  EXPECT_TRUE(fired);
}

TEST_F(ActionTiming, DirectorPauseStopsActions) {
  node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
  step(30);
  director().pause();
  // These 30 frames pass while the director is paused and must not move the node.
  step(30);
  EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
  director().resume();
  step();  // dt 0 after a resume
  EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
  // 30 frames before the pause and 30 here make the full second. The step right after the resume
  // contributed no time.
  step(30);
  EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
}

TEST_F(ActionTiming, ANodeMayRemoveItselfFromItsOwnCallback) {
  bool after = false;
  // The callback needs its own copy of the pointer, because the member is null by the time it
  // runs.
  Node* self = node;
  node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([self] { self->removeFromParent(); }),
                                   CallFunc::create([&] { after = true; })));
  // A second, endless action on the same node: removal must cancel this one too, although it is
  // not the one calling back.
  node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
  node = nullptr;  // only the scene held it
  // The callback fires in frame 6; the later frames would trip over anything still held for the
  // removed node.
  step(10);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_FALSE(after) << "cleanup cancels the rest of the sequence";
  EXPECT_EQ(director().getActionManager()->getNumberOfRunningActions(), 0u);
}

// The harder case: the callback belongs to the child, and removing the parent takes away the node
// whose actions are being updated at that moment.
TEST_F(ActionTiming, AChildMayRemoveItsParentFromItsCallback) {
  Node* child = Node::create();
  node->addChild(child);
  node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
  Node* parent = node;
  child->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([parent] { parent->removeFromParent(); })));
  // Comes after the calling action in the child's list, so it is still waiting its turn when the
  // node is removed.
  child->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
  node = nullptr;
  step(10);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_EQ(director().getActionManager()->getNumberOfRunningActions(), 0u) << "cleanup reached the subtree";
}

// The delay fills 30 frames and the removal happens in the 30th, so the node is still there after
// 29.
TEST_F(ActionTiming, RemoveSelfRemovesTheNode) {
  node->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create()));
  step(29);
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  step();
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTiming, ActionsAddedDuringTheUpdateWaitForTheNextFrame) {
  int inner = 0;
  // The inner action is added while its own node is being updated. It must not run in that pass,
  // or a callback that keeps adding actions could hold up the frame for ever.
  node->runAction(CallFunc::create([&] { node->runAction(CallFunc::create([&] { ++inner; })); }));
  step();
  EXPECT_EQ(inner, 0);
  step();
  EXPECT_EQ(inner, 1);
}

TEST_F(ActionTiming, StopByTagAndQueries) {
  Action* move = node->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
  // The tag is set after the action was started; runAction returns the action itself, so a later
  // lookup finds it.
  move->setTag(7);
  node->runAction(DelayTime::create(1.0f));
  EXPECT_EQ(node->getActionByTag(7), move);
  // Stopping works at once, without a step, and leaves the untagged delay running.
  node->stopActionByTag(7);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  node->stopAllActions();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

struct ShapeCase {
  const char* name;
  // A function and not a finished action, because the parameters are built when the tests are
  // registered, before the fixture has set anything up.
  std::function<FiniteTimeAction*()> make;
  Vec2 atHalf;
  Vec2 atEnd;
};

class ActionShapes : public ActionTiming, public ::testing::WithParamInterface<ShapeCase> {};

// Checks the path at 0.5 s and at 1 s from a start of (100, 100), so that actions relative to the
// start differ from absolute ones.
TEST_P(ActionShapes, PassThroughTheirMiddleAndEnd) {
  node->setPosition(100, 100);
  node->runAction(GetParam().make());
  step(30);
  EXPECT_TRUE(node->getPosition().equals(GetParam().atHalf, 1e-3f))
      << node->getPositionX() << ", " << node->getPositionY();
  step(30);
  EXPECT_TRUE(node->getPosition().equals(GetParam().atEnd, 1e-3f))
      << node->getPositionX() << ", " << node->getPositionY();
}

// Two jumps are back on the ground at half time, so y is 100 there. The Bezier middle is (start +
// 3 * c1 + 3 * c2 + end) / 8, so y = (100 + 600 + 600 + 100) / 8 = 175; the config lists the end
// point first. The reversed sequence swaps the order and the signs: first (0, -10), then (-10, 0).
// In the cloned one the placement takes effect in the frame that ends the first move, so half time
// reads (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Paths, ActionShapes,
    ::testing::Values(
        ShapeCase{"jump_by_in_place", [] { return JumpBy::create(1.0f, Vec2::ZERO, 20.0f, 1); }, Vec2(100, 120),
                  Vec2(100, 100)},
        ShapeCase{"jump_to_two_jumps", [] { return JumpTo::create(1.0f, Vec2(200, 100), 50.0f, 2); }, Vec2(150, 100),
                  Vec2(200, 100)},
        ShapeCase{"bezier_to", [] { return BezierTo::create(1.0f, BezierConfig{Vec2(200, 100), Vec2(100, 200), Vec2(200, 200)}); },
                  Vec2(150, 175), Vec2(200, 100)},
        ShapeCase{"bezier_by", [] { return BezierBy::create(1.0f, BezierConfig{Vec2(100, 0), Vec2(0, 100), Vec2(100, 100)}); },
                  Vec2(150, 175), Vec2(200, 100)},
        ShapeCase{"move_by_reversed", [] { return MoveBy::create(1.0f, Vec2(40, 0))->reverse(); }, Vec2(80, 100),
                  Vec2(60, 100)},
        ShapeCase{"sequence_reversed",
                  [] { return Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 10)))->reverse(); },
                  Vec2(100, 90), Vec2(90, 90)},
        ShapeCase{"cloned_sequence",
                  [] { return Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), Place::create(Vec2(0, 0)), MoveBy::create(0.5f, Vec2(0, 10)))->clone(); },
                  Vec2(0, 0), Vec2(0, 10)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ActionTiming, FadeAndTintWorkOnTheNodesOwnValues) {
  node->setOpacity(0);
  node->runAction(FadeIn::create(1.0f));
  node->runAction(TintTo::create(1.0f, 100, 100, 100));
  step(30);
  // Half of 255 is 127.5, which is rounded up and not cut off.
  EXPECT_EQ(node->getOpacity(), 128);
  step(30);
  EXPECT_EQ(node->getOpacity(), 255);
  EXPECT_EQ(node->getColor(), Color3B(100, 100, 100));
  // Hide has no length, so it takes effect in the frame in which the fade ends, and 30 frames are
  // enough for both.
  node->runAction(Sequence::create(FadeOut::create(0.5f), Hide::create()));
  step(30);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_FALSE(node->isVisible());
}

// At double speed, 15 frames of real time are 0.5 s of the move, and the action ends after 30
// frames instead of 60.
TEST_F(ActionTiming, SpeedScalesTime) {
  node->runAction(Speed::create(MoveBy::create(1.0f, Vec2(60, 0)), 2.0f));
  step(15);
  EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
  step(15);
  EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
