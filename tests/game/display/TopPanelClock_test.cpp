// The level clock: one tick a second driven by actions, one second taken at every start, the red last
// seconds, the board after 00:00, and pausing by the clock and by the whole scene.
#include "DisplayFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace display_test {
namespace {

struct ClockRow {
  const char* name;
  int levelSeconds;
  double wait;  // seconds after the first frame the scene runs in
  const char* shown;
  bool red;
  bool over;
};

class ClockTable : public DisplayFixture, public ::testing::WithParamInterface<ClockRow> {};

TEST_P(ClockTable, ShowsTheTimeLeft) {
  const ClockRow& row = GetParam();
  startLevel({.seconds = row.levelSeconds});
  step();  // the first frame the scene runs in
  advance(row.wait);
  EXPECT_EQ(panel->getTimerLabel()->getString(), row.shown);
  EXPECT_EQ(panel->getTimerLabel()->getTextColor().g == 0, row.red) << "red text";
  EXPECT_EQ(panel->isTimerOver(), row.over);
}

INSTANTIATE_TEST_SUITE_P(
    Display, ClockTable,
    ::testing::Values(ClockRow{"StartTakesOneSecondAtOnce", 330, 0.0, "05:29", false, false},
                      ClockRow{"OneTickASecond", 330, 2.0, "05:27", false, false},
                      ClockRow{"MinuteBoundaryLosesOnlyOneSecond", 61, 1.0, "00:59", false, false},
                      ClockRow{"ElevenLeftIsNotRedYet", 12, 1.0, "00:10", false, false},
                      ClockRow{"TenLeftTurnsRedAndShowsNine", 12, 2.0, "00:09", true, false},
                      ClockRow{"BelowTenFromTheStartNeverRed", 8, 2.0, "00:05", false, false},
                      ClockRow{"OverOnTheTickThatShowsZero", 3, 2.0, "00:00", false, true},
                      ClockRow{"StaysAtZeroAfterwards", 3, 6.0, "00:00", false, true}),
    CaseName());

TEST_F(DisplayFixture, ClockShowsTheLimitWhenBuiltAndTicksInTheFirstFrame) {
  CurrentLevel = 12;
  CurrentPhase = PHASE_TICKET_AREA;
  LevelTotalSeconds = 330;
  LevelCoinTarget = 100;
  TopPanel* display = TopPanel::create();
  scene = engine::create<RecordingPlayScene>();
  scene->addChild(display, 100);
  EXPECT_EQ(display->getTimerLabel()->getString(), "05:30");
  runScene(scene);
  EXPECT_EQ(display->getTimerLabel()->getString(), "05:30") << "the scene entered at the end of this frame";
  step();
  EXPECT_EQ(display->getTimerLabel()->getString(), "05:29");
  EXPECT_GT(display->getClockHand()->getRotation(), 0.0f);
  EXPECT_LT(display->getClockFill()->getPercentage(), 100.0f);
}

TEST_F(DisplayFixture, RedClockPulsesAndSwapsItsFill) {
  startLevel({.seconds = 11});
  engine::Sprite* normalFill = panel->getClockFill()->getSprite();
  advance(1.0);
  EXPECT_EQ(panel->getTimerLabel()->getString(), "00:09");
  EXPECT_NE(panel->getClockFill()->getSprite(), normalFill);
  // The tick sequence and the pulse.
  EXPECT_EQ(panel->getTimerLabel()->getNumberOfRunningActions(), 2u);
  advance(0.3);
  EXPECT_LT(panel->getTimerLabel()->getScale(), 1.0f);
  // A pause and resume in the red zone keeps the pulse.
  panel->PauseTimer();
  panel->ResumeTimer();
  EXPECT_EQ(panel->getTimerLabel()->getNumberOfRunningActions(), 2u);
}

TEST_F(DisplayFixture, BoardComesDownOneTickAfterZeroAndSwingsToClose) {
  // Six seconds: the opening run (3.6 s) is over before the clock is.
  startLevel({.seconds = 6});
  advance(5.0);
  ASSERT_TRUE(panel->isTimerOver());
  ASSERT_EQ(played("view start open.mp3"), 1);
  EXPECT_GT(panel->getBoard()->getPositionY(), 640.0f) << "the opening run left the board above the screen";
  // The next tick finds 00:00: "Open", a 0.5 s wait, 1 s down to the top edge, the sound, a flip, "Close".
  advance(1.0);
  EXPECT_EQ(panel->getBoardLabel()->getString(), "Open");
  advance(1.5);
  step();
  EXPECT_NEAR(panel->getBoard()->getPositionY(), 640.0f, 0.01f);
  EXPECT_EQ(played("view start open.mp3"), 2);
  advance(0.2);
  EXPECT_EQ(panel->getBoardLabel()->getString(), "Close");
  EXPECT_EQ(panel->getTimerLabel()->getString(), "00:00");
  // Then it leaves again and nothing more happens.
  advance(5.0);
  EXPECT_GT(panel->getBoard()->getPositionY(), 640.0f);
  EXPECT_EQ(played("view start open.mp3"), 2);
  EXPECT_TRUE(scene->calls.empty()) << "the display tells the scene nothing when the time is over";
}

TEST_F(DisplayFixture, PauseTimerStopsAndResumeTakesOneSecond) {
  startLevel({.seconds = 330});
  advance(1.0);
  ASSERT_EQ(panel->getTimerLabel()->getString(), "05:28");
  panel->PauseTimer();
  advance(5.0);
  EXPECT_EQ(panel->getTimerLabel()->getString(), "05:28");
  panel->ResumeTimer();
  step();
  EXPECT_EQ(panel->getTimerLabel()->getString(), "05:27");
}

TEST_F(DisplayFixture, TutorialKeepsTheClockFromStarting) {
  startLevel({.seconds = 330, .tutorial = true});
  advance(3.0);
  EXPECT_EQ(panel->getTimerLabel()->getString(), "05:30");
  isHintAvailable = false;
  panel->ResumeTimer();
  step();
  EXPECT_EQ(panel->getTimerLabel()->getString(), "05:29");
}

TEST_F(DisplayFixture, SceneWidePauseKeepsTheClockWhereItStopped) {
  startLevel({.seconds = 330});
  advance(0.5);
  ASSERT_EQ(panel->getTimerLabel()->getString(), "05:29");
  TopPanel::PauseGame(scene);
  advance(10.0);
  EXPECT_EQ(panel->getTimerLabel()->getString(), "05:29");
  TopPanel::ResumeGame(scene);
  // No second is lost: the next tick comes when the interrupted second is over.
  step();
  EXPECT_EQ(panel->getTimerLabel()->getString(), "05:29");
  advance(0.5);
  EXPECT_EQ(panel->getTimerLabel()->getString(), "05:28");
}

TEST_F(DisplayFixture, ResumeGameLeavesNodesPausedOnPurposePaused) {
  startLevel();
  engine::Node* heart = engine::Node::create();
  engine::Node* other = engine::Node::create();
  scene->addChild(heart);
  scene->addChild(other);
  heart->pause();  // a customer in a mini-game
  TopPanel::PauseGame(scene);
  EXPECT_TRUE(other->isPaused());
  EXPECT_TRUE(panel->isPaused());
  TopPanel::ResumeGame(scene);
  EXPECT_TRUE(heart->isPaused());
  EXPECT_FALSE(other->isPaused());
  EXPECT_FALSE(panel->isPaused());
  EXPECT_FALSE(scene->isPaused());
}

}  // namespace
}  // namespace display_test
