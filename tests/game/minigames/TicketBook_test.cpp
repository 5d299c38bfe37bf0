// The phone booking: the booked ticket in the wallet, the fixed buttons, wrong and right bookings.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "engine/platform/Random.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "minigames/Phase1TicketBookPopup.h"
#include "MiniGameLayout.h"
#include "support/Screenshot.h"

namespace minigame_test {
namespace {

bool showsFrame(const engine::Sprite* sprite, const std::string& name) {
  return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

// One draw and the booking it must produce. Four bookings share the draws, so 6 lands on the
// third, Thriller, just as 2 would. The icon numbers don't follow the booking order: Comedy, the
// first, uses icon 2.
struct BookingRow {
  const char* name;
  std::uint32_t draw;
  const char* genre;
  const char* time;
  const char* icon;
  engine::Vec2 buttonAt;
  const char* pressedFrame;
};

class TicketBook : public MiniGameFixture, public ::testing::WithParamInterface<BookingRow> {};

TEST_P(TicketBook, TheWalletShowsTheDrawnBookingAndOnlyItsButtonIsRight) {
  // Has to come before open, which builds the popup and its booking.
  engine::Random::instance().queueDraws({GetParam().draw});
  auto* game = open<Phase1TicketBookPopup>();
  runToFrame(frameAt(1.0) + 1);
  EXPECT_EQ(game->getTicketGenre()->getString(), GetParam().genre);
  EXPECT_EQ(game->getTicketTime()->getString(), GetParam().time);
  EXPECT_TRUE(showsFrame(game->getTicketIcon(), GetParam().icon));
  engine::Sprite* right = game->getButton(game->getTargetBooking());
  EXPECT_EQ(right->getPosition(), GetParam().buttonAt);
  // The hand is a child of the phone, so its position is relative to the phone and not to the
  // screen.
  EXPECT_EQ(game->getHand()->getParent(), game->getPhone());

  // The wrong buttons go first, because the right one stops the clock and gives up the touches.
  for (int k = 0; k < Phase1TicketBookPopup::kButtons; ++k) {
    if (k == game->getTargetBooking()) continue;
    tapNode(game->getButton(k));
    stepFrames(15);
  }
  // One sound for each of the three wrong buttons shows that a wrong tap doesn't block the next.
  EXPECT_EQ(soundsPlayed("wrong put.mp3"), 3);
  EXPECT_TRUE(game->isClockRunning());

  // The frame is noted here because the wrong taps have already used up a varying stretch of the
  // run; the waits below count from the right tap.
  const int tapFrame = frames;
  tapNode(right);
  EXPECT_FALSE(game->isClockRunning());
  EXPECT_TRUE(showsFrame(right, GetParam().pressedFrame));
  tap({900, 100});
  EXPECT_EQ(touchesBelow, 1) << "after the right booking touches reach the scene";
  // Checked two frames before and two frames after the 1.2 s mark, which pins the report's delay
  // from both sides.
  runToFrame(tapFrame + frameAt(1.2) - 2);
  EXPECT_TRUE(play->reports.empty());
  runToFrame(tapFrame + frameAt(1.2) + 2);
  EXPECT_EQ(play->reports.size(), 1u);
}

// The pressed pictures alternate between two frames down the list: the first and third booking use
// one, the second and fourth the other.
const BookingRow kBookings[] = {
    {"Comedy", 0, "Comedy", "02:02PM", "P1_TicketSelection_Icon_Color_2.png", {149, 306}, "P1_TicketBook_ButtonOn_1.png"},
    {"Action", 1, "Action", "04:02PM", "P1_TicketSelection_Icon_Color_1.png", {161, 238}, "P1_TicketBook_ButtonOn_2.png"},
    {"Thriller", 6, "Thriller", "10:02AM", "P1_TicketSelection_Icon_Color_3.png", {173, 173}, "P1_TicketBook_ButtonOn_1.png"},
    {"Adventure", 3, "Adventure", "11:45AM", "P1_TicketSelection_Icon_Color_4.png", {185, 104}, "P1_TicketBook_ButtonOn_2.png"},
};
INSTANTIATE_TEST_SUITE_P(Draws, TicketBook, ::testing::ValuesIn(kBookings), RowName());

class TicketBookScreen : public MiniGameFixture {};

// No draw is queued, so the check must hold for whichever booking comes up.
TEST_F(TicketBookScreen, Screenshot) {
  auto* game = open<Phase1TicketBookPopup>();
  runToFrame(frameAt(5.5));
  EXPECT_TRUE(engine_test::saveScreenshot("minigame_ticket_book"));
  engine_test::expectLegible("minigame_ticket_book", game, miniGameLayoutRules(game));
}

}  // namespace
}  // namespace minigame_test
