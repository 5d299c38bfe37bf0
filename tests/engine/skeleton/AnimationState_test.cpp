/*
 * Drives AnimationState over the small test figure in fixed frame steps and checks which entry is
 * current, its track time, the reports sent and the pose written. Recorder joins the data, a state
 * and a list of report strings, so the timing tests can count frames and compare whole sequences.
 * The pose tests build their own Skeleton, because update moves time and only apply writes bones,
 * slots and draw order into it. Each test makes a fresh state, so nothing carries over between
 * them.
 */
#include "engine/skeleton/AnimationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonFixture.h"
#include "engine/platform/LogCapture.h"
#include "engine/skeleton/Skeleton.h"

using engine::AnimationState;
using engine::TrackEntry;

namespace {

// Sixty steps make one second, so "Idle" (1 s) lasts 60 frames and "Walk" (0.5 s) lasts 30. 1/60
// has no exact binary form, which is why track times are compared with a tolerance.
constexpr float kStep = 1.0f / 60.0f;
constexpr int kTrack = 1;

// A state over the test figure that writes down every report as "kind name".
struct Recorder {
  // Must stay above `state`: members are initialised in declaration order, and `state` is built
  // from this pointer.
  std::shared_ptr<engine::SkeletonData> data = skeleton_test::readFigure();
  AnimationState state{data};
  std::vector<std::string> reports;

  // The listeners capture `this`, so a Recorder must not be copied or moved; a copy's state would
  // still report into the first one. All kinds go into one list, so their order relative to each
  // other is checked too.
  Recorder() {
    state.setStartListener([this](TrackEntry& e) { reports.push_back("start " + e.getAnimationName()); });
    state.setCompleteListener([this](TrackEntry& e) { reports.push_back("complete " + e.getAnimationName()); });
    state.setEndListener([this](TrackEntry& e) { reports.push_back("end " + e.getAnimationName()); });
    state.setEventListener([this](TrackEntry&, const engine::SkeletonEvent& ev) {
      reports.push_back("event " + ev.data->name + " " + ev.stringValue);
    });
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) state.update(kStep);
  }
  std::string current() const {
    // An empty track gives null; the "(none)" text turns that into a readable mismatch instead of
    // a crash.
    TrackEntry* entry = state.getCurrent(kTrack);
    return entry ? entry->getAnimationName() : "(none)";
  }
};

}  // namespace

TEST(AnimationState, QueuedEntriesStartInTheFrameThePreviousCompletes) {
  struct Case {
    const char* name;
    bool firstLoops;
    int framesBeforeQueueing;
    float delay;
    // A delay of 0.25 s gives frame 0.25 * 60 = 15. Queued at frame 90, a looping one-second entry
    // is halfway through its second loop, which ends at frame 120.
    int switchFrame;    // counted from the first update
    double trackTime;   // of the new entry in that frame: the time left over past the hand-over
  };
  const Case cases[] = {
      {"after a one-second animation", false, 0, 0.0f, 60, 0.0},
      {"negative delay counts as none", false, 0, -0.5f, 60, 0.0},
      {"after the loop a looping entry is in", true, 0, 0.0f, 60, 0.0},
      {"a looping entry queued into mid-second-loop", true, 90, 0.0f, 120, 0.0},
      // Queued after a finished entry it starts at once, so the next update is all its own.
      {"after a finished entry: the next update", false, 100, 0.0f, 101, kStep},
      {"a positive delay in the previous entry's time", false, 0, 0.25f, 15, 0.0},
  };
  for (const Case& c : cases) {
    Recorder r;
    ASSERT_NE(r.state.setAnimation(kTrack, "Idle", c.firstLoops), nullptr) << c.name;
    r.steps(c.framesBeforeQueueing);
    ASSERT_NE(r.state.addAnimation(kTrack, "Walk", false, c.delay), nullptr) << c.name;
    // Stops one frame short of the switch: 120 - 90 - 1 = 29 steps reach frame 119. For the
    // finished entry this is 101 - 100 - 1 = 0 steps, so queueing alone must not change the
    // current entry; the next update does.
    r.steps(c.switchFrame - c.framesBeforeQueueing - 1);
    EXPECT_EQ(r.current(), "Idle") << c.name << ": one frame early";
    EXPECT_NE(r.state.getCurrent(kTrack)->getNext(), nullptr) << c.name;
    r.steps(1);
    EXPECT_EQ(r.current(), "Walk") << c.name << ": at the frame";
    EXPECT_NEAR(r.state.getCurrent(kTrack)->getTrackTime(), c.trackTime, 1e-5) << c.name << ": time lost or gained";
    EXPECT_EQ(r.state.getCurrent(kTrack)->getNext(), nullptr) << c.name;
  }
}

// The switches fall at frame 30 (0.5 s) and frame 90 (0.5 + 1 s). Each is checked one frame early
// and on the frame, so a frame lost at the first hand-over would show at the second.
TEST(AnimationState, AChainOfQueuedEntriesKeepsExactTime) {
  Recorder r;
  r.state.setAnimation(kTrack, "Walk", false);   // 0.5 s
  r.state.addAnimation(kTrack, "Idle", false, 0);  // 1 s
  r.state.addAnimation(kTrack, "Walk", false, 0);
  r.steps(29);
  EXPECT_EQ(r.current(), "Walk");
  r.steps(1);
  EXPECT_EQ(r.current(), "Idle");
  r.steps(59);
  EXPECT_EQ(r.current(), "Idle");
  r.steps(1);
  EXPECT_EQ(r.current(), "Walk");
  EXPECT_EQ(r.state.getCurrent(kTrack)->getNext(), nullptr);
}

TEST(AnimationState, ReportsCompletionOncePerPlayOrLoopInOrder) {
  {
    Recorder r;
    r.state.setAnimation(kTrack, "Idle", false);
    // Three times the length of "Idle": a single play completes once at frame 60 and then stays
    // current, so no "end" is reported. The looping run below completes at frames 60, 120 and 180.
    r.steps(180);
    EXPECT_EQ(r.reports, (std::vector<std::string>{"start Idle", "complete Idle"}));
    EXPECT_TRUE(r.state.getCurrent(kTrack)->isComplete());
    EXPECT_FLOAT_EQ(r.state.getCurrent(kTrack)->getAnimationTime(), 1.0f);  // holds its last pose
  }
  {
    Recorder r;
    r.state.setAnimation(kTrack, "Idle", true);
    r.steps(180);
    EXPECT_EQ(r.reports, (std::vector<std::string>{"start Idle", "complete Idle", "complete Idle", "complete Idle"}));
  }
  {
    Recorder r;
    r.state.setAnimation(kTrack, "Idle", false);
    r.state.addAnimation(kTrack, "Blink", false, 0);
    // Completion and hand-over share frame 60, and the old entry's "end" comes before the new
    // entry's "start".
    r.steps(60);
    EXPECT_EQ(r.reports, (std::vector<std::string>{"start Idle", "complete Idle", "end Idle", "start Blink"}));
  }
}

TEST(AnimationState, EventKeysAreReportedEachLoop) {
  Recorder r;
  r.state.setAnimation(kTrack, "Walk", true);  // events at 0 ("right") and 0.25 ("left"), 0.5 s long
  // Frame 30 is exactly the loop point, so the second loop's key at time 0 is reported in the same
  // update, after "complete". The "left" text is the event's default, since the key at 0.25 sets
  // no string.
  r.steps(30);
  EXPECT_EQ(r.reports, (std::vector<std::string>{"start Walk", "event step right", "event step left",
                                                 "complete Walk", "event step right"}));
}

TEST(AnimationState, EntryListenersHearTheirOwnEntryFirst) {
  Recorder r;
  TrackEntry* idle = r.state.setAnimation(kTrack, "Idle", false);
  idle->setCompleteListener([&](TrackEntry& e) { r.reports.push_back("own complete " + e.getAnimationName()); });
  idle->setEndListener([&](TrackEntry& e) { r.reports.push_back("own end " + e.getAnimationName()); });
  r.steps(60);
  // With nothing queued, the finished entry stays on the track, so only clearing brings its "end".
  r.state.clearTracks();
  EXPECT_EQ(r.reports, (std::vector<std::string>{"start Idle", "own complete Idle", "complete Idle", "own end Idle",
                                                 "end Idle"}));
  EXPECT_EQ(r.state.getCurrent(kTrack), nullptr);
}

TEST(AnimationState, ListenersMayReplaceTheEntryTheyHear) {
  Recorder r;
  // Takes the place of Recorder's own complete listener, so it has to record the report itself. It
  // replaces the entry while that entry's completion is being reported, so update must cope with
  // its current entry changing under it.
  r.state.setCompleteListener([&](TrackEntry& e) {
    r.reports.push_back("complete " + e.getAnimationName());
    if (e.getAnimationName() == "Walk") r.state.setAnimation(kTrack, "Idle", false);
  });
  r.state.setAnimation(kTrack, "Walk", false);
  r.steps(30);
  EXPECT_EQ(r.current(), "Idle");
  EXPECT_EQ(r.reports.back(), "start Idle");
}

TEST(AnimationState, UnknownNamesAndTracksLeaveTheTrackAsItWas) {
  Recorder r;
  r.state.setAnimation(kTrack, "Idle", false);
  // Ten frames in, a track that was wrongly restarted would show time 0 instead of about 0.167 s.
  r.steps(10);
  engine::LogCapture log;
  struct Case {
    const char* name;
    TrackEntry* (*call)(AnimationState&);
  };
  const Case cases[] = {
      {"set unknown", [](AnimationState& s) { return s.setAnimation(kTrack, "Angry", true); }},
      {"add unknown", [](AnimationState& s) { return s.addAnimation(kTrack, "Angry", false, 0); }},
      {"negative track", [](AnimationState& s) { return s.setAnimation(-1, "Idle", true); }},
      {"track too high", [](AnimationState& s) { return s.addAnimation(AnimationState::kMaxTracks, "Idle", false, 0); }},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the count below proves one line per refused call.
    log.clear();
    EXPECT_EQ(c.call(r.state), nullptr) << c.name;
    EXPECT_EQ(log.lines().size(), 1u) << c.name;
    EXPECT_EQ(r.current(), "Idle") << c.name;
    EXPECT_EQ(r.state.getCurrent(kTrack)->getNext(), nullptr) << c.name;
    EXPECT_NEAR(r.state.getCurrent(kTrack)->getTrackTime(), 10 * kStep, 1e-5) << c.name;
  }
  r.state.clearTrack(7);  // an empty track: nothing happens
  EXPECT_EQ(r.state.getCurrent(7), nullptr);
}

TEST(AnimationState, GameSetSlotColoursSurviveAnimationChangesAndClearing) {
  auto data = skeleton_test::readFigure();
  engine::Skeleton skeleton(data);
  AnimationState state(data);
  engine::Slot* glow = skeleton.findSlot("Glow");
  const engine::Color4F shown{1, 1, 1, 1};
  // "Glow" has alpha 0 in the setup pose, so falling back to that pose would hide it again. None
  // of the animations played here keys this slot; "Tint" keys the colour of "body" only.
  glow->setColor(shown);
  const char* plays[] = {"Idle", "Tint", "Blink", "Walk"};
  for (const char* name : plays) {
    state.setAnimation(kTrack, name, true);
    for (int i = 0; i < 20; ++i) {
      state.update(kStep);
      state.apply(skeleton);
    }
    EXPECT_EQ(glow->getColor(), shown) << name;
  }
  state.clearTracks();
  state.apply(skeleton);
  EXPECT_EQ(glow->getColor(), shown);
}

TEST(AnimationState, SlotsAnAnimationKeyedGoBackWhenItStops) {
  auto data = skeleton_test::readFigure();
  engine::Skeleton skeleton(data);
  AnimationState state(data);
  engine::Slot* head = skeleton.findSlot("head");
  engine::Slot* body = skeleton.findSlot("body");
  // Stopped mid-blink (eyes shut) and mid-tint.
  state.setAnimation(0, "Blink", false);
  state.setAnimation(kTrack, "Tint", false);
  // 0.3 s lies between Blink's attachment keys at 0.2 and 0.4. Tint takes red from 1 to 0 over 0.5
  // s, leaving about 0.4, well under the 0.9 checked below.
  for (int i = 0; i < 18; ++i) state.update(kStep);  // 0.3 s
  state.apply(skeleton);
  ASSERT_EQ(head->getAttachment()->name, "head-blink");
  ASSERT_LT(body->getColor().r, 0.9f);
  // The two ways of stopping: "Blink" is replaced by an animation that does not key the head's
  // attachment, and "Tint" is cleared with nothing in its place.
  state.setAnimation(0, "Idle", false);
  state.clearTrack(kTrack);
  state.apply(skeleton);
  EXPECT_EQ(head->getAttachment()->name, "head");
  EXPECT_EQ(body->getColor(), engine::Color4F::WHITE);
}

TEST(AnimationState, TimeScalesStretchTime) {
  Recorder r;
  r.state.setTimeScale(2.0f);
  TrackEntry* idle = r.state.setAnimation(kTrack, "Idle", false);
  // The scales multiply: 2 * 0.5 = 1, so "Idle" still takes 60 frames. With only the state's scale
  // it would take 30, with only the entry's 120.
  idle->setTimeScale(0.5f);
  r.state.addAnimation(kTrack, "Walk", false, 0);
  r.steps(59);
  EXPECT_EQ(r.current(), "Idle");
  r.steps(1);
  EXPECT_EQ(r.current(), "Walk");
  r.state.setTimeScale(0.0f);
  r.steps(10);
  EXPECT_NEAR(r.state.getCurrent(kTrack)->getTrackTime(), 0.0, 1e-5);
}

TEST(AnimationState, AppliesTheCurrentPoseOverTheSetupPose) {
  auto data = skeleton_test::readFigure();
  engine::Skeleton skeleton(data);
  AnimationState state(data);
  state.setAnimation(kTrack, "Idle", true);
  // Half of Idle's one-second turn from 0 to 10 degrees, hence the 5 expected.
  for (int i = 0; i < 30; ++i) state.update(kStep);
  state.apply(skeleton);
  EXPECT_NEAR(skeleton.findBone("head")->rotation, 5.0f, 1e-3f);
  // Bones the new animation does not key start from the setup pose again.
  state.setAnimation(kTrack, "Walk", true);
  state.apply(skeleton);
  EXPECT_FLOAT_EQ(skeleton.findBone("head")->rotation, 0.0f);
  // Draw order keys reorder, and the setup order returns after them.
  state.setAnimation(kTrack, "Swap", false);
  state.apply(skeleton);
  EXPECT_EQ(skeleton.getDrawOrder(), (std::vector<int>{0, 2, 3, 1}));
  for (int i = 0; i < 60; ++i) state.update(kStep);
  state.apply(skeleton);
  EXPECT_EQ(skeleton.getDrawOrder(), (std::vector<int>{0, 1, 2, 3}));
}
