// The seat selection: the drawn seat, the hint board, wrong and right seats, touches after the win.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "engine/platform/Random.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "minigames/MiniGameCodes.h"
#include "minigames/Phase1SeatSelectPopup.h"
#include "MiniGameLayout.h"
#include "support/Screenshot.h"

namespace minigame_test {
namespace {

class SeatSelect : public MiniGameFixture {
 protected:
  // Runs one frame past the 1.0 s mark, so taps arrive once the entrance is over. A test that
  // needs a particular seat queues its random draws before calling this, because the popup is
  // created here.
  Phase1SeatSelectPopup* openAfterEntrance() {
    auto* game = open<Phase1SeatSelectPopup>();
    runToFrame(frameAt(1.0) + 1);
    return game;
  }
  static bool showsFrame(engine::Sprite* sprite, const char* name) {
    return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name));
  }
  // A seat's highlight is its child tagged TAG_EFFECT. The child is dereferenced directly, so
  // every seat passed in must have one.
  static bool highlighted(engine::Sprite* seat) { return seat->getChildByTag(TAG_EFFECT)->isVisible(); }
};

// One pair of draws and the seat it must give. The low two bits of rowDraw choose the row, and
// seatDraw wraps at that row's seat count: 3 and 8 give row D and 8 % 9 = 8, the ninth seat, while
// 4 and 7 give row A and 7 % 7 = 0, the first.
struct DrawRow {
  const char* name;
  std::uint32_t rowDraw;
  std::uint32_t seatDraw;
  const char* label;
  engine::Vec2 seatAt;
};

class SeatDraw : public SeatSelect, public ::testing::WithParamInterface<DrawRow> {};

TEST_P(SeatDraw, TheHintBoardNamesTheDrawnSeatAndTheHandPointsAtIt) {
  // The queue order matters: the row is drawn first, the seat second.
  engine::Random::instance().queueDraws({GetParam().rowDraw, GetParam().seatDraw});
  Phase1SeatSelectPopup* game = openAfterEntrance();
  EXPECT_EQ(game->getTargetLabel()->getString(), GetParam().label);
  ASSERT_NE(game->getTargetSeat(), nullptr);
  EXPECT_EQ(game->getTargetSeat()->getPosition(), GetParam().seatAt);
  EXPECT_EQ(game->getHand()->getPosition(), GetParam().seatAt);
  // The expected position doubles as the tap point, so the row also proves that the seat can be
  // hit where it is drawn.
  tap(GetParam().seatAt);
  runToFrame(frameAt(1.0 + 1.2) + 3);
  EXPECT_EQ(play->reports.size(), 1u);
}

const DrawRow kDraws[] = {
    {"RowValue1Seat6IsB7", 1, 6, "B-7", {593, 424}},
    {"RowsAAndBWrapAtSeven", 4, 7, "A-1", {255, 489}},
    {"RowsCAndDReachNine", 3, 8, "D-9", {591, 294}},
    {"RowCSeat5", 2, 13, "C-5", {423, 359}},
    {"OnlyTheLowTwoBitsPickTheRow", 0xFFFFFFFEu, 9, "C-1", {255, 359}},
};
INSTANTIATE_TEST_SUITE_P(Draws, SeatDraw, ::testing::ValuesIn(kDraws), RowName());

TEST_F(SeatSelect, RowLabelsReadAToDAndRowsHoldSevenOrNineSeats) {
  Phase1SeatSelectPopup* game = openAfterEntrance();
  const char* letters[] = {"A", "B", "C", "D"};
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(game->getRowLabel(row)->getString(), letters[row]);
    int seats = 0;
    // getSeat gives null for a place without a seat, so the sum counts real seats only.
    for (int place = 0; place < Phase1SeatSelectPopup::kSeatPlaces; ++place) seats += game->getSeat(row, place) != nullptr;
    EXPECT_EQ(seats, row < 2 ? 7 : 9) << "row " << letters[row];
  }
}

TEST_F(SeatSelect, AWrongSeatShakesTwiceAndStaysLitUntilTheRightOneIsTapped) {
  engine::Random::instance().queueDraws({2, 4});  // C-5
  Phase1SeatSelectPopup* game = openAfterEntrance();
  engine::Sprite* wrong = game->getSeat(2, 0);
  // Saved before the tap, since the shake moves the seat.
  const engine::Vec2 wrongAt = wrong->getPosition();
  tapNode(wrong);
  EXPECT_EQ(soundsPlayed("wrong put.mp3"), 1);
  EXPECT_TRUE(highlighted(wrong));
  EXPECT_EQ(game->getSelectedSeat(), wrong);
  // Two shakes of 0.1 s; the seat ends where it was.
  stepFrames(3);
  EXPECT_NE(wrong->getPosition(), wrongAt);
  stepFrames(30);
  EXPECT_EQ(wrong->getPosition(), wrongAt);
  // A wrong seat costs no more than the shake: the clock goes on and nothing is reported.
  EXPECT_TRUE(game->isClockRunning());
  EXPECT_TRUE(play->reports.empty());

  // This is C-5, the drawn seat. Selecting it must also put the earlier wrong seat back to its
  // unlit picture.
  tap({423, 359});
  EXPECT_FALSE(highlighted(wrong));
  EXPECT_TRUE(showsFrame(wrong, "P1_SeatSelect_Seat_1.png"));
  EXPECT_TRUE(highlighted(game->getTargetSeat()));
  EXPECT_TRUE(showsFrame(game->getTargetSeat(), "P1_SeatSelect_Seat_2.png"));
  EXPECT_EQ(soundsPlayed("common put_give.mp3"), 1);
  EXPECT_FALSE(game->getHand()->isVisible());
}

TEST_F(SeatSelect, TouchesAreClaimedWhileTheClockRunsAndPassBelowAfterTheWin) {
  engine::Random::instance().queueDraws({0, 0});
  Phase1SeatSelectPopup* game = openAfterEntrance();
  tap({360, 489});  // the aisle of row A
  EXPECT_EQ(touchesBelow, 0);
  EXPECT_EQ(game->getSelectedSeat(), nullptr);
  tap({255, 489});
  EXPECT_EQ(touchesBelow, 0);
  // The winning tap itself was still claimed, so the count below stays at 0 until this one. A
  // repeat on the right seat and a tap elsewhere then both pass through.
  tap({255, 489});
  tap({600, 100});
  EXPECT_EQ(touchesBelow, 2);
  runToFrame(frameAt(1.0 + 1.2) + 3);
  // The repeated tap on the right seat must not add a second report.
  EXPECT_EQ(play->reports.size(), 1u);
  EXPECT_EQ(soundsPlayed("common_sparkle.mp3"), 1);
}

TEST_F(SeatSelect, Screenshot) {
  engine::Random::instance().queueDraws({2, 4});
  auto* game = open<Phase1SeatSelectPopup>();
  runToFrame(frameAt(6.0));
  tap({339, 294});  // a wrong seat stays lit
  // Lets the shake finish, so the layout is judged with the seat at rest.
  stepFrames(30);
  EXPECT_TRUE(engine_test::saveScreenshot("minigame_seat_select"));
  engine_test::expectLegible("minigame_seat_select", game, miniGameLayoutRules(game));
}

}  // namespace
}  // namespace minigame_test
