// The ticket print: the wanted genre, the shuffled buttons, wrong and right buttons, a late right tap.
#include <gtest/gtest.h>

#include <set>

#include "MiniGameFixture.h"
#include "engine/platform/Random.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "minigames/Phase1TicketPopup.h"
#include "MiniGameLayout.h"
#include "support/Screenshot.h"

namespace minigame_test {
namespace {

// Shares its index with kGenres: slot 0 is Comedy with icon 3, slot 1 Action with icon 1. A change
// of order in one array needs the same change in the other.
constexpr const char* kIcons[] = {"P1_TicketSelection_Icon_3.png", "P1_TicketSelection_Icon_1.png",
                                  "P1_TicketSelection_Icon_2.png", "P1_TicketSelection_Icon_4.png"};
constexpr const char* kGenres[] = {"Comedy", "Action", "Thriller", "Adventure"};

bool showsFrame(const engine::Sprite* sprite, const char* name) {
  return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

class TicketPrint : public MiniGameFixture {
 protected:
  Phase1TicketPopup* openAfterEntrance() {
    auto* game = open<Phase1TicketPopup>();
    runToFrame(frameAt(1.0) + 1);
    return game;
  }
};

// The draws for one round. Only the low two bits of genreDraw count: 0xFFFFFFF6 & 3 = 2, which is
// Thriller. The second draw decides where the buttons land.
struct ShuffleRow {
  const char* name;
  std::uint32_t genreDraw;
  std::uint32_t shuffleSeed;
};

class TicketPrintDraw : public TicketPrint, public ::testing::WithParamInterface<ShuffleRow> {};

TEST_P(TicketPrintDraw, OnlyTheWantedGenresButtonPrintsWhereverTheShufflePutIt) {
  // The genre is drawn before the shuffle, so the two values can't change places.
  engine::Random::instance().queueDraws({GetParam().genreDraw, GetParam().shuffleSeed});
  Phase1TicketPopup* game = openAfterEntrance();
  const int target = static_cast<int>(GetParam().genreDraw & 3u);
  EXPECT_EQ(game->getTargetGenre(), target);
  EXPECT_EQ(game->getWantedGenre()->getString(), kGenres[target]);
  EXPECT_TRUE(showsFrame(game->getWantedIcon(), kIcons[target]));

  // The test doesn't predict the shuffled order. It reads each button's label, checks that the
  // icon belongs to that genre, and remembers which button carries the wanted one.
  std::set<std::string> shown;
  int right = -1;
  for (int k = 0; k < Phase1TicketPopup::kButtons; ++k) {
    const std::string genre = game->getButtonGenre(k)->getString();
    shown.insert(genre);
    // Counts up to the label's slot in kGenres, which relies on each label being one of those four
    // names.
    int index = 0;
    while (kGenres[index] != genre) ++index;
    EXPECT_TRUE(showsFrame(game->getButtonIcon(k), kIcons[index])) << "button " << k << " " << genre;
    if (genre == kGenres[target]) right = k;
  }
  EXPECT_EQ(shown.size(), 4u) << "every button shows a different genre";
  // Stops here if no button matched, before -1 is used as a button number.
  ASSERT_GE(right, 0);
  ASSERT_EQ(game->getRightButton(), game->getButton(right));
  EXPECT_EQ(game->getHand()->getPosition(), game->getButton(right)->getPosition());

  // Wrong buttons are tried while the clock still runs; none of them may print or end the game.
  for (int k = 0; k < Phase1TicketPopup::kButtons; ++k) {
    if (k == right) continue;
    tapNode(game->getButton(k));
    stepFrames(40);  // six shakes of 0.1 s
  }
  EXPECT_EQ(soundsPlayed("wrong put.mp3"), 3);
  EXPECT_EQ(soundsPlayed("common put_give.mp3"), 0);
  EXPECT_TRUE(game->isClockRunning());

  const int tapFrame = frames;
  tapNode(game->getButton(right));
  // The pressed button fades to opacity 1, not to 0.
  EXPECT_EQ(game->getButton(right)->getOpacity(), 1);
  EXPECT_EQ(soundsPlayed("common put_give.mp3"), 1);
  EXPECT_TRUE(game->isClockRunning()) << "the bar stops only once the ticket is out";
  // Printing takes 0.3 s. Only then does the clock stop, with the paper at its full height and the
  // printer's face changed.
  runToFrame(tapFrame + frameAt(0.3) + 1);
  EXPECT_FALSE(game->isClockRunning());
  EXPECT_EQ(game->getPaper()->getScaleY(), 1.0f);
  EXPECT_TRUE(showsFrame(game->getPrinterFace(), "P1_TicketPopup_Printer_1.png"));
  // The report follows 1.0 s after the tap, not after the print.
  runToFrame(tapFrame + frameAt(1.0) + 1);
  EXPECT_EQ(play->reports.size(), 1u);
}

const ShuffleRow kShuffles[] = {
    {"Comedy", 0, 1}, {"Action", 1, 77}, {"Thriller", 2, 12345}, {"Adventure", 3, 9}, {"HighBitsIgnored", 0xFFFFFFF6u, 4},
};
INSTANTIATE_TEST_SUITE_P(Draws, TicketPrintDraw, ::testing::ValuesIn(kShuffles), RowName());

TEST_F(TicketPrint, ASecondRightTapRepeatsTheEffectsButTheSceneGetsOneReport) {
  Phase1TicketPopup* game = openAfterEntrance();
  // The second tap falls 6 frames later, while the popup still claims touches. Each tap plays its
  // sound, which makes two, yet the finish is reported once.
  tapNode(game->getRightButton());
  stepFrames(6);
  tapNode(game->getRightButton());
  EXPECT_EQ(touchesBelow, 0) << "the print claims touches until it is gone";
  runToFrame(frameAt(4.0));
  EXPECT_EQ(soundsPlayed("common put_give.mp3"), 2);
  EXPECT_EQ(play->reports.size(), 1u);
}

// The clock stops 0.3 s after a right tap, so a tap at 15.85 s would stop it at 16.15 s. The
// timeout at 16.0 s comes first, closes the popup and sends the only report.
TEST_F(TicketPrint, ARightTapJustBeforeTheEndLosesToTheTimeout) {
  Phase1TicketPopup* game = open<Phase1TicketPopup>();
  runToFrame(frameAt(15.85));
  tapNode(game->getRightButton());
  runToFrame(frameAt(16.0) + 1);
  ASSERT_EQ(play->reports.size(), 1u);
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(soundsPlayed("common_sparkle.mp3"), 0);
  // The tap's own report would have been due at 16.85 s; running on to 18.0 s shows that it never
  // arrives.
  runToFrame(frameAt(18.0));
  EXPECT_EQ(play->reports.size(), 1u);
}

TEST_F(TicketPrint, Screenshot) {
  auto* game = open<Phase1TicketPopup>();
  runToFrame(frameAt(5.5));
  EXPECT_TRUE(engine_test::saveScreenshot("minigame_ticket_print"));
  // The rules depend on the popup's type: this one gets the contrast exception for its count
  // label.
  engine_test::expectLegible("minigame_ticket_print", game, miniGameLayoutRules(game));
}

}  // namespace
}  // namespace minigame_test
