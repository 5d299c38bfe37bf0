// Pictures of the in-play display and the tutorial overlay for a person to look at, drawn by the
// software renderer into <build>/screenshots/. Each also checks a few pixels so a blank picture fails.
#include <filesystem>

#include "DisplayFixture.h"
#include "rules/Progress.h"
#include "display/WalkThroughHint.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "support/LayoutCheck.h"

namespace display_test {
namespace {

class ScreenshotFixture : public DisplayFixture {
 protected:
  void TearDown() override {
    director().setRenderer(nullptr);
    DisplayFixture::TearDown();
  }
  // A light floor under the display so the dimming of the overlay shows.
  void addFloor() { scene->addChild(engine::LayerColor::create(engine::Color4B(200, 190, 170, 255)), -10); }
  // Draws the next frame only and writes it.
  void shoot(const std::string& name) {
    director().setRenderer(&renderer);
    step();
    director().setRenderer(nullptr);
    const std::filesystem::path folder = std::filesystem::path(build_settings::kResourcesDir).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(renderer.writePng((folder / (name + ".png")).string())) << name;
  }
  engine::SoftwareRenderer renderer;
};

TEST_F(ScreenshotFixture, DisplayDuringPlay) {
  setSelectedBoosterValueFromStart(BOOSTER_AUTO_SERVE, true);
  startLevel({.level = 25, .seconds = 12, .coinTarget = 100});
  addFloor();
  engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("P1_Stock_Card.png");
  scene->addChild(card);
  for (int code : {P1_CARD, P1_GLASS, P1_TICKET_RED}) panel->addItemToStock(card, code);
  panel->UnlockItem(P1_CARD);
  panel->UnlockItem(P1_GLASS);
  panel->CoinCollect(engine::Vec2(300, 300), 80);
  panel->servedCustomer();
  advance(4.0);  // red clock, two stars, the board gone
  shoot("display_play");
  engine_test::expectLegible("display_play", panel);
  EXPECT_NE(renderer.pixelAtDesignPoint(engine::Vec2(745, 587)).a, 0) << "the panel strip is drawn";
  EXPECT_NE(renderer.pixelAtDesignPoint(engine::Vec2(1087, 610)), renderer.pixelAtDesignPoint(engine::Vec2(300, 300)));
}

TEST_F(ScreenshotFixture, DisplayAtTheStartWithTheBoard) {
  startLevel({.level = 12, .seconds = 330});
  addFloor();
  advance(1.4);  // the board hangs under the display, just before its swing
  shoot("display_board");
  engine_test::expectLegible("display_board", panel);
  EXPECT_NE(renderer.pixelAtDesignPoint(engine::Vec2(568, 600)), engine::Color4B(200, 190, 170, 255))
      << "the board hangs in the middle of the top edge";
}

TEST_F(ScreenshotFixture, TutorialOverlay) {
  startLevel({.level = 1, .seconds = 330, .tutorial = true});
  addFloor();
  WalkThroughHint* hint = WalkThroughHint::create();
  scene->addChild(hint, 999);
  hint->CreateHintFor({P1_TICKET_MACHINE});
  hint->HideHint();
  hint->ShowHint(0);
  hint->ShowHint(0);  // the ticket machine
  shoot("tutorial_overlay");
  engine_test::expectLegible("tutorial_overlay", hint);
  const engine::Color4B hole = renderer.pixelAtDesignPoint(engine::Vec2(534, 485));
  const engine::Color4B dimmed = renderer.pixelAtDesignPoint(engine::Vec2(100, 300));
  EXPECT_GT(hole.r, dimmed.r + 40) << "the hole is not dimmed";
}

}  // namespace
}  // namespace display_test
