// The frame every ticket-hall mini-game shares, played through each game: the clock, the stars, the
// hand, the timeout, the success report and the customer who has gone before the report.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "minigames/MiniGameCodes.h"
#include "minigames/Phase1SeatSelectPopup.h"
#include "minigames/Phase1TicketBookPopup.h"
#include "minigames/Phase1TicketPopup.h"
#include "minigames/Phase1VipStamp.h"

namespace minigame_test {
namespace {

// Runs the same checks on four ticket-hall games. A row of kGames picks the game, openGame opens
// its class and answerOf finds the node that wins it, so the tests themselves hold no cases by
// game. Moments are counted in frames from the opening, and most checks stand a few frames before
// and after a limit. Once a game has reported it may be freed, so from then on the tests look at
// the recorded reports and isOpen, not at the game.
enum class Game { SeatSelect, VipStamp, TicketPrint, TicketBook };

struct GameRow {
  const char* name;
  Game game;
  int code;
  // Seconds from the right tap to the report.
  double tapToReport;
  // The bar stops at the tap (false: at the completion, later).
  bool stopsAtTap;
};

class FrameByGame : public MiniGameFixture, public ::testing::WithParamInterface<GameRow> {
 protected:
  MiniGameFrame* openGame() {
    switch (GetParam().game) {
      case Game::SeatSelect:
        return open<Phase1SeatSelectPopup>();
      case Game::VipStamp:
        return open<Phase1VipStamp>();
      case Game::TicketPrint:
        return open<Phase1TicketPopup>();
      case Game::TicketBook:
        return open<Phase1TicketBookPopup>();
    }
    return nullptr;
  }
  // The node whose tap wins the game.
  engine::Node* answerOf(MiniGameFrame* game) {
    // The casts are unchecked: the game must come from openGame under the same row.
    switch (GetParam().game) {
      case Game::SeatSelect:
        return static_cast<Phase1SeatSelectPopup*>(game)->getTargetSeat();
      case Game::VipStamp:
        return static_cast<Phase1VipStamp*>(game)->getStamp();
      case Game::TicketPrint:
        return static_cast<Phase1TicketPopup*>(game)->getRightButton();
      case Game::TicketBook: {
        auto* book = static_cast<Phase1TicketBookPopup*>(game);
        // The target booking serves as the index of the button that wins.
        return book->getButton(book->getTargetBooking());
      }
    }
    return nullptr;
  }
};

const GameRow kGames[] = {
    {"SeatSelect", Game::SeatSelect, P1_RESULT_SEAT_SELECT, 1.2, true},
    {"VipStamp", Game::VipStamp, P1_RESULT_VIP_STAMP, 2.1, true},
    {"TicketPrint", Game::TicketPrint, P1_RESULT_TICKET_PRINT, 1.0, false},
    {"TicketBook", Game::TicketBook, P1_RESULT_TICKET_BOOK, 1.2, true},
};

TEST_P(FrameByGame, LeftAloneLosesTheStarsOnTimeAndReportsOnceAtSixteenSeconds) {
  MiniGameFrame* game = openGame();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->getLocalZOrder(), Z_ACTIVITY_POPUP);
  EXPECT_EQ(game->getTag(), -1);
  struct Check {
    double seconds;
    int starsHeld;
  };
  // The bar drains linearly from 1 s to 16 s: 90 % at 2.5 s, 70 % at 5.5 s, 50 % at 8.5 s.
  const Check checks[] = {{1.0, 3}, {2.45, 3}, {2.55, 2}, {5.45, 2}, {5.55, 1}, {8.45, 1}, {8.55, 0}, {15.9, 0}};
  // The moments stand three frames either side of each limit: 2.45 s is frame 147 and 2.55 s is
  // frame 153, around the loss of the first star at frame 150.
  for (const Check& check : checks) {
    runToFrame(frameAt(check.seconds));
    EXPECT_EQ(game->starsHeld(), check.starsHeld) << "at " << check.seconds << " s";
    EXPECT_TRUE(play->reports.empty()) << "reported early, at " << check.seconds << " s";
  }
  runToFrame(frameAt(16.0) + 1);
  ASSERT_EQ(play->reports.size(), 1u);
  EXPECT_EQ(play->reports[0].customer, customer);
  EXPECT_EQ(play->reports[0].code, GetParam().code);
  EXPECT_NEAR(play->reports[0].frame, frameAt(16.0), 1);
  EXPECT_FALSE(isOpen());
  // Two more seconds, in which a second report would show.
  stepFrames(120);
  EXPECT_EQ(play->reports.size(), 1u);
}

TEST_P(FrameByGame, TheHandShowsAfterFiveSecondsOnTheAnswer) {
  MiniGameFrame* game = openGame();
  engine::Node* answer = answerOf(game);
  ASSERT_NE(answer, nullptr);
  // Positions are relative to the parent, so the next comparison means something only if both
  // nodes share one.
  EXPECT_EQ(game->getHand()->getParent(), answer->getParent());
  EXPECT_EQ(game->getHand()->getPosition(), answer->getPosition());
  runToFrame(frameAt(4.95));
  EXPECT_FALSE(game->getHand()->isVisible());
  runToFrame(frameAt(5.05));
  EXPECT_TRUE(game->getHand()->isVisible());
}

TEST_P(FrameByGame, TheEntranceBouncesTheFrameInAndFadesTheBackdrop) {
  MiniGameFrame* game = openGame();
  EXPECT_EQ(game->getFrameLayer()->getScale(), 0.0f);
  EXPECT_EQ(game->getBackdrop()->getOpacity(), 0);
  runToFrame(frameAt(1.0) + 1);
  EXPECT_EQ(game->getFrameLayer()->getScale(), 1.0f);
  EXPECT_EQ(game->getBackdrop()->getOpacity(), 255);
}

struct TapRow {
  const char* name;
  double tapAt;
  int starsAtReport;
};

TEST_P(FrameByGame, TheRightTapReportsOnceAfterTheGamesDelayWithTheStarsFrozen) {
  // At 0.6 s the bar has not begun to drain, so three stars are held. At 7 s it stands at (16 - 7)
  // / 15 = 60 %, below 70 % but above 50 %, which leaves one.
  const TapRow taps[] = {{"within the entrance", 0.6, 3}, {"at seven seconds", 7.0, 1}};
  for (const TapRow& row : taps) {
    SCOPED_TRACE(row.name);
    // Both rows run in one test, so the second starts with an empty list and a counter at 0, as if
    // its game were the first.
    play->reports.clear();
    frames = 0;
    MiniGameFrame* game = openGame();
    runToFrame(frameAt(row.tapAt));
    tapNode(answerOf(game));
    // The ticket print game is left out, as its bar runs on until the completion.
    if (GetParam().stopsAtTap) {
      EXPECT_FALSE(game->isClockRunning());
    }
    runToFrame(frameAt(row.tapAt + GetParam().tapToReport) - 2);
    EXPECT_TRUE(play->reports.empty());
    // Read before the report, while the game still exists. The stamp game shows the freeze best:
    // its report comes at 7.0 + 2.1 = 9.1 s, and a bar still running would have lost the last star
    // at 8.5 s.
    EXPECT_EQ(game->starsHeld(), row.starsAtReport);
    runToFrame(frameAt(row.tapAt + GetParam().tapToReport) + 2);
    ASSERT_EQ(play->reports.size(), 1u);
    EXPECT_EQ(play->reports[0].code, GetParam().code);
    EXPECT_EQ(play->reports[0].customer, customer);
    EXPECT_FALSE(isOpen());
    // Runs past the 16 s timeout, which must not report again.
    runToFrame(frameAt(20.0));
    EXPECT_EQ(play->reports.size(), 1u) << "the timeout reported a second time";
  }
}

TEST_P(FrameByGame, ACustomerGoneBeforeTheReportIsReportedAsNone) {
  MiniGameFrame* game = openGame();
  ASSERT_EQ(game->getCharacter(), customer);
  // Sent through a screen door while the mini-game runs: removed and, but for the mini-game, freed.
  customer->removeFromParent();
  stepFrames(2);
  // The mini-game holds on to the customer, so the pointer is still valid to compare here.
  EXPECT_EQ(game->getCharacter(), customer);
  runToFrame(frameAt(16.0) + 2);
  ASSERT_EQ(play->reports.size(), 1u);
  // The customer is reported as null although the mini-game kept it to the end, so whoever takes
  // the report must accept a null customer.
  EXPECT_EQ(play->reports[0].customer, nullptr);
  EXPECT_EQ(play->reports[0].code, GetParam().code);
}

TEST_P(FrameByGame, WithoutAPlaySceneAboveItNothingIsReportedAndItStays) {
  MiniGameFrame* game = openGame();
  // The extra reference keeps the game alive between its two parents: removal drops the old
  // parent's hold, and release gives up this one only after the new parent has taken its own.
  game->retain();
  game->removeFromParent();
  engine::Layer* other = engine::Layer::create();
  play->addChild(other);
  other->addChild(game);
  game->release();
  // One second past the timeout. play is still there two levels up, so what counts is the direct
  // parent, a plain layer here.
  runToFrame(frameAt(17.0));
  EXPECT_TRUE(play->reports.empty());
  EXPECT_EQ(game->getParent(), other);
}

TEST_P(FrameByGame, TheBackKeyDoesNothing) {
  MiniGameFrame* game = openGame();
  // Pressed once right at the opening and once at 1.5 s, after the entrance, so both states are
  // covered.
  pressBack();
  runToFrame(frameAt(1.5));
  pressBack();
  EXPECT_TRUE(play->reports.empty());
  EXPECT_EQ(game->getParent(), play);
}

INSTANTIATE_TEST_SUITE_P(Games, FrameByGame, ::testing::ValuesIn(kGames), RowName());

}  // namespace
}  // namespace minigame_test
