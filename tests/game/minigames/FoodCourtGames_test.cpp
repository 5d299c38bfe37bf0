// The food court's five mini-games over a recording scene: solved, left to run out, wrong taps, late
// answers, and the making game's second tap.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MiniGameFixture.h"
#include "MiniGameLayout.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/hall/PlayAreaPlayer.h"
#include "minigames/Phase2PepsiFlavorPopup.h"
#include "minigames/Phase2PepsiSelectPopup.h"
#include "minigames/Phase2PopCornFlavorPopup.h"
#include "minigames/Phase2PopCornMakingPopup.h"
#include "minigames/Phase2PopCornSelectPopup.h"
#include "rules/ActivityCodes.h"
#include "support/Screenshot.h"

namespace minigame_test {
namespace {

struct Game {
  std::string name;
  std::function<MiniGameFrame*(MiniGameFixture&)> open;
  int code;
  // The node a player taps to answer, and one that is wrong (null: the game has no wrong answer).
  std::function<engine::Node*(MiniGameFrame*)> answer;
  std::function<engine::Node*(MiniGameFrame*)> wrong;
  // Seconds from the right tap to the report.
  double toReport;
};

template <class T>
MiniGameFrame* openGame(MiniGameFixture& f);

class FoodCourtGames : public MiniGameFixture, public ::testing::WithParamInterface<Game> {
 public:
  template <class T>
  T* openAs() {
    return open<T>();
  }
  void tapCentre(const engine::Node* node) { tap(play_test::centreOfNode(node)); }
};

template <class T>
MiniGameFrame* openGame(MiniGameFixture& f) {
  return static_cast<FoodCourtGames&>(f).openAs<T>();
}

engine::Node* sizeAnswer(MiniGameFrame* g) {
  auto* s = static_cast<Phase2SizePopup*>(g);
  return s->getContainer(s->getAnswer());
}
engine::Node* sizeWrong(MiniGameFrame* g) {
  auto* s = static_cast<Phase2SizePopup*>(g);
  return s->getContainer((s->getAnswer() + 1) % Phase2SizePopup::kContainers);
}

const Game kGames[] = {
    {"DrinkSize", openGame<Phase2PepsiSelectPopup>, P2_POPCORN_FLAVOUR, sizeAnswer, sizeWrong, 0.7},
    {"PopcornSize", openGame<Phase2PopCornSelectPopup>, P2_POPCORN, sizeAnswer, sizeWrong, 0.7},
    {"DrinkFlavour", openGame<Phase2PepsiFlavorPopup>, P2_POPCORN_FLAVOUR,
     [](MiniGameFrame* g) -> engine::Node* {
       auto* d = static_cast<Phase2PepsiFlavorPopup*>(g);
       return d->getButton(d->getWantedFlavour() - 1);
     },
     [](MiniGameFrame* g) -> engine::Node* {
       auto* d = static_cast<Phase2PepsiFlavorPopup*>(g);
       return d->getButton(d->getWantedFlavour() % Phase2PepsiFlavorPopup::kFlavours);
     },
     3.0},
    {"PopcornFlavour", openGame<Phase2PopCornFlavorPopup>, P2_POPCORN,
     [](MiniGameFrame* g) -> engine::Node* {
       auto* p = static_cast<Phase2PopCornFlavorPopup*>(g);
       return p->getButton(p->getWantedFlavour() - 1);
     },
     [](MiniGameFrame* g) -> engine::Node* {
       auto* p = static_cast<Phase2PopCornFlavorPopup*>(g);
       return p->getButton(p->getWantedFlavour() % Phase2PopCornFlavorPopup::kFlavours);
     },
     2.7},
    {"PopcornMaking", openGame<Phase2PopCornMakingPopup>, P2_POPCORN,
     [](MiniGameFrame* g) -> engine::Node* { return static_cast<Phase2PopCornMakingPopup*>(g)->getCup(); },
     [](MiniGameFrame*) -> engine::Node* { return nullptr; }, 3.6},
};

// The right answer after 2 s ends the game by its own report, the set time after the tap, with the
// flourish and the stars still held at that moment; nothing reports again.
TEST_P(FoodCourtGames, TheRightAnswerReportsOnceAtItsOwnTime) {
  const Game& g = GetParam();
  MiniGameFrame* game = g.open(*this);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->getLocalZOrder(), Z_LEVEL_POPUP);
  EXPECT_EQ(game->getTag(), TAG_MODAL_POPUP);
  EXPECT_EQ(game->getBackdrop()->getOpacity(), 255) << "shown at once";
  runToFrame(frameAt(2.0));
  tapCentre(g.answer(game));
  EXPECT_FALSE(game->getHand()->isVisible());
  runToFrame(frameAt(2.0 + g.toReport) - 2);
  EXPECT_TRUE(play->reports.empty());
  EXPECT_EQ(soundsPlayed("common_sparkle.mp3"), 1) << "the flourish comes before the report";
  runToFrame(frameAt(2.0 + g.toReport) + 2);
  ASSERT_EQ(play->reports.size(), 1u);
  EXPECT_EQ(play->reports[0].code, g.code);
  EXPECT_EQ(play->reports[0].customer, customer);
  EXPECT_FALSE(isOpen());
  runToFrame(frameAt(20.0));
  EXPECT_EQ(play->reports.size(), 1u);
}

// Left alone, the game loses its three stars and reports after 16 s like a solved one.
TEST_P(FoodCourtGames, LeftAloneItReportsAfterSixteenSeconds) {
  const Game& g = GetParam();
  MiniGameFrame* game = g.open(*this);
  runToFrame(frameAt(5.5) + 1);
  EXPECT_TRUE(game->getHand()->isVisible()) << "the hand shows after 5 s";
  runToFrame(frameAt(15.9));
  EXPECT_EQ(game->starsHeld(), 0);
  EXPECT_TRUE(play->reports.empty());
  runToFrame(frameAt(16.0) + 2);
  ASSERT_EQ(play->reports.size(), 1u);
  EXPECT_EQ(play->reports[0].code, g.code);
  EXPECT_EQ(soundsPlayed("common_sparkle.mp3"), 0);
  runToFrame(frameAt(18.0));
  EXPECT_EQ(play->reports.size(), 1u);
}

// A wrong tap shakes what was tapped and the game goes on.
TEST_P(FoodCourtGames, AWrongTapShakesAndTheGameGoesOn) {
  const Game& g = GetParam();
  MiniGameFrame* game = g.open(*this);
  engine::Node* wrong = g.wrong(game);
  if (!wrong) {
    // The making game has none: a tap beside the box does nothing.
    tap(engine::Vec2(100, 100));
    runToFrame(frameAt(1.0));
    EXPECT_EQ(static_cast<Phase2PopCornMakingPopup*>(game)->getPiecesSent(), 0);
    return;
  }
  runToFrame(frameAt(1.0));
  const engine::Vec2 before = wrong->getPosition();
  tapCentre(wrong);
  EXPECT_GT(wrong->getNumberOfRunningActions(), 0u) << "it shakes";
  EXPECT_EQ(soundsPlayed("wrong put.mp3"), 1);
  runToFrame(frameAt(2.0));
  EXPECT_EQ(wrong->getPosition(), before) << "and comes back";
  EXPECT_TRUE(isOpen());
  EXPECT_TRUE(game->isClockRunning());
  EXPECT_TRUE(play->reports.empty());
}

// A right answer too close to the bar's end: the games with a show end by the timeout (the show cut, one
// report); the size games stop the bar at the tap and end by their own report.
TEST_P(FoodCourtGames, ARightAnswerLateInTheBarEndsOnce) {
  const Game& g = GetParam();
  MiniGameFrame* game = g.open(*this);
  const double tapAt = 15.5;
  runToFrame(frameAt(tapAt));
  tapCentre(g.answer(game));
  runToFrame(frameAt(16.0) + 2);
  const bool ownReport = g.toReport < 16.0 - tapAt;
  if (g.toReport <= 0.7) {
    EXPECT_TRUE(play->reports.empty()) << "the bar stopped at the tap";
    runToFrame(frameAt(tapAt + g.toReport) + 2);
  } else {
    EXPECT_FALSE(ownReport);
    EXPECT_EQ(soundsPlayed("common_sparkle.mp3"), 0) << "the show was cut";
  }
  ASSERT_EQ(play->reports.size(), 1u);
  runToFrame(frameAt(21.0));
  EXPECT_EQ(play->reports.size(), 1u);
}

TEST_F(MiniGameFixture, TheDrinkSizeGameLetsTouchesThroughAndTheOthersSwallowThem) {
  EXPECT_FALSE(Phase2PepsiSelectPopup::kStyle.swallowTouches);
  for (bool swallows : {Phase2PopCornSelectPopup::kStyle.swallowTouches, Phase2PepsiFlavorPopup::kStyle.swallowTouches,
                        Phase2PopCornFlavorPopup::kStyle.swallowTouches, Phase2PopCornMakingPopup::kStyle.swallowTouches})
    EXPECT_TRUE(swallows);
}

// The size games: the hint names the answer's word in the player's language, and the whole popup is deaf
// in its wait, so a second right tap changes nothing.
TEST_F(MiniGameFixture, ASizeGameMatchesTheWordAndIgnoresASecondTap) {
  auto* game = open<Phase2PopCornSelectPopup>();
  const int answer = game->getAnswer();
  EXPECT_EQ(game->getHintLabel()->getString(), game->getSizeLabel(answer)->getString());
  for (int i = 0; i < Phase2SizePopup::kContainers; ++i)
    if (i != answer) {
      EXPECT_NE(game->getHintLabel()->getString(), game->getSizeLabel(i)->getString());
    }
  EXPECT_FLOAT_EQ(game->getHand()->getPositionX(), game->getContainer(answer)->getPositionX());
  EXPECT_FLOAT_EQ(game->getHand()->getPositionY(), Phase2SizePopup::kHandY);
  runToFrame(frameAt(1.0));
  tap(play_test::centreOfNode(game->getContainer(answer)));
  stepFrames(10);
  tap(play_test::centreOfNode(game->getContainer(answer)));
  runToFrame(frameAt(3.0));
  EXPECT_EQ(soundsPlayed("common_sparkle.mp3"), 1);
  EXPECT_EQ(play->reports.size(), 1u);
}

// One tap on the box sends the thirty pieces 0.1 s apart; a second tap half a second later starts a second
// chain that shares the count, so the box fills sooner, with one flourish and one report.
class MakingGame : public FoodCourtGames {};

TEST_F(MakingGame, OneTapSendsThePiecesOneAfterAnother) {
  auto* game = open<Phase2PopCornMakingPopup>();
  tapCentre(game->getCup());
  EXPECT_EQ(game->getPiecesSent(), 1);
  runToFrame(frameAt(2.0) + 1);
  EXPECT_EQ(game->getPiecesSent(), 21) << "one piece every 0.1 s";
  runToFrame(frameAt(4.0));
  EXPECT_EQ(play->reports.size(), 1u);
  EXPECT_EQ(soundsPlayed("common_sparkle.mp3"), 1);
}

TEST_F(MakingGame, ASecondTapSharesTheCount) {
  auto* game = open<Phase2PopCornMakingPopup>();
  tapCentre(game->getCup());
  runToFrame(frameAt(0.55));
  tapCentre(game->getCup());
  runToFrame(frameAt(2.0) + 1);
  EXPECT_EQ(game->getPiecesSent(), Phase2PopCornMakingPopup::kPieces) << "two chains fill it faster";
  runToFrame(frameAt(4.0));
  EXPECT_EQ(play->reports.size(), 1u);
  EXPECT_EQ(soundsPlayed("common_sparkle.mp3"), 1);
}

TEST_P(FoodCourtGames, Screenshot) {
  MiniGameFrame* game = GetParam().open(*this);
  ASSERT_NE(game, nullptr);
  runToFrame(frameAt(5.5));
  EXPECT_TRUE(engine_test::saveScreenshot("minigame_food_" + GetParam().name));
  engine_test::expectLegible("minigame_food_" + GetParam().name, game, miniGameLayoutRules(game));
}

INSTANTIATE_TEST_SUITE_P(Games, FoodCourtGames, ::testing::ValuesIn(kGames), RowName());

}  // namespace
}  // namespace minigame_test
