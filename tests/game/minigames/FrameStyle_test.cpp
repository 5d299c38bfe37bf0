// The play areas' differences, as styles of the one frame: the food court shows its mini-games at once
// over a paused scene, at the modal z-order and tag, and reports the machine's code.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "engine/scene/Sprite.h"
#include "minigames/MiniGameCodes.h"
#include "minigames/Phase1VipStamp.h"

namespace minigame_test {
namespace {

// Opens one mini-game per row, the small FoodCourtGame below or the ticket hall's Phase1VipStamp,
// and compares z-order, tag, pauses and opening look with the row. Nobody taps, so each game runs
// to its timeout and the report comes from the shared frame. This code goes in through initFrame
// and must come back in the food court's report.
constexpr int kMachineCode = 55;

// The smallest food-court mini-game: one answer node, the machine's code.
class FoodCourtGame : public MiniGameFrame {
 public:
  static constexpr MiniGameStyle kStyle = kFoodCourtMiniGame;
  bool init() override {
    // The order matters: frameLayer is used only after initFrame has succeeded, and finishFrame
    // gets the answer once it has its position and parent.
    if (!initFrame("FoodCourtGame", kMachineCode, kStyle)) return false;
    answer = engine::Sprite::createWithSpriteFrameName("Common_Close.png");
    answer->setPosition(400, 300);
    frameLayer->addChild(answer);
    finishFrame(answer);
    return true;
  }
  // Claims each touch but judges none, so no tap can solve this game.
  bool onTouchesBegan(engine::Touch* touch, engine::Event*) override {
    convertTouch(touch);
    return true;
  }
  engine::Sprite* answer = nullptr;
};

struct StyleRow {
  const char* name;
  bool foodCourt;
  int z;
  int tag;
  bool scenePaused;
  float frameScaleAtOpening;
  int backdropOpacityAtOpening;
  int code;
};

class FrameStyle : public MiniGameFixture, public ::testing::WithParamInterface<StyleRow> {};

TEST_P(FrameStyle, OpensReportsAndShowsAsItsPlayAreaDoes) {
  // The casts give both branches one type; pointers to two sibling classes have no common type by
  // themselves.
  MiniGameFrame* game = GetParam().foodCourt ? static_cast<MiniGameFrame*>(open<FoodCourtGame>())
                                             : static_cast<MiniGameFrame*>(open<Phase1VipStamp>());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->getLocalZOrder(), GetParam().z);
  EXPECT_EQ(game->getTag(), GetParam().tag);
  EXPECT_EQ(play->isPaused(), GetParam().scenePaused);
  EXPECT_EQ(customer->isPaused(), GetParam().scenePaused);
  EXPECT_FALSE(game->isPaused()) << "the mini-game is added after the pause and runs";
  EXPECT_EQ(game->getFrameLayer()->getScale(), GetParam().frameScaleAtOpening);
  EXPECT_EQ(game->getBackdrop()->getOpacity(), GetParam().backdropOpacityAtOpening);
  EXPECT_EQ(game->getCharacter(), customer);
  runToFrame(frameAt(8.55));
  EXPECT_EQ(game->starsHeld(), 0);
  // Frame 960 is 16 s; two more leave room for the report to arrive.
  runToFrame(frameAt(16.0) + 2);
  ASSERT_EQ(play->reports.size(), 1u);
  EXPECT_EQ(play->reports[0].code, GetParam().code);
  EXPECT_EQ(play->reports[0].customer, customer);
}

const StyleRow kStyles[] = {
    {"TicketHall", false, Z_ACTIVITY_POPUP, -1, false, 0.0f, 0, P1_RESULT_VIP_STAMP},
    {"FoodCourt", true, 10000, 2373, true, 1.0f, 255, kMachineCode},
};
INSTANTIATE_TEST_SUITE_P(Styles, FrameStyle, ::testing::ValuesIn(kStyles), RowName());

}  // namespace
}  // namespace minigame_test
