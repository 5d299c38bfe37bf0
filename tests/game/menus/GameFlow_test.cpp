// The way a player goes round: title, map, level 1's start popup, Play into the ticket hall, its result,
// Next back to the map (level 2 reached, level 1's stars popping), and the map's back button to the title.
#include <gtest/gtest.h>

#include <optional>

#include "MenusFixture.h"
#include "hall/Phase1.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "rules/EnergyTimer.h"
#include "rules/Progress.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "popups/LevelFinishPopup.h"
#include "popups/LevelStartPopup.h"
#include "popups/PopupTags.h"

namespace {

class GameFlow : public menus_test::MenusFixture {
 protected:
  // The running scene's first child as a `T`, or null when there is no scene, it is empty, or
  // another screen is in front. The test uses it to tell which screen it has reached.
  template <class T>
  T* front() const {
    engine::Scene* now = currentScene();
    return now && now->getChildrenCount() > 0 ? dynamic_cast<T*>(now->getChildren().front()) : nullptr;
  }
};

TEST_F(GameFlow, TitleMapLevelResultMapTitle) {
  saveEnergyStamp();
  director().replaceScene(MainScreen::createScene());
  step();
  MainScreen* title = front<MainScreen>();
  ASSERT_NE(title, nullptr);
  advance(2.0);
  tapOn(title->playButton());
  advance(MainScreen::kPlayWait + MainScreen::kIrisSeconds + 0.1);
  LevelScreen* map = front<LevelScreen>();
  ASSERT_NE(map, nullptr) << "play led to the map";
  // The map gets this wait before a tap both times it comes up.
  advance(LevelScreen::kPlateBlock);
  tapOn(map->holder(1));
  auto* start = dynamic_cast<LevelStartPopup*>(map->getChildByTag(TAG_START_POPUP));
  ASSERT_NE(start, nullptr);
  advance(2.5);
  tapOn(start->playButton());
  advance(3.5);
  auto* hall = front<Phase1>();
  ASSERT_NE(hall, nullptr) << "Play started the ticket hall";

  // A result worth two stars (the coin bar at 80 per cent).
  LevelFinishPopup::setFiguresReader([](engine::Node*) {
    // Fixed figures replace those of the played level, so the two stars do not depend on any
    // serving. The reader must be in place before the level is completed below.
    LevelResultFigures figures;
    figures.served = 5;
    figures.coins = 120;
    figures.percentage = 80;
    return std::optional<LevelResultFigures>(figures);
  });
  // Ends the level at once instead of playing it out.
  hall->CallLevelCompleted();
  auto* result = dynamic_cast<LevelFinishPopup*>(hall->getChildByTag(TAG_MODAL_POPUP));
  ASSERT_NE(result, nullptr);
  advance(6.0);
  tapOn(result->nextButton());
  ASSERT_TRUE(runUntil([this] { return front<LevelScreen>() != nullptr; }, 3.0)) << "Next came back to the map";
  // Play replaced the first map, so its pointer must not be used again; this is the new screen.
  map = front<LevelScreen>();
  EXPECT_EQ(getReachLevel(), 2);
  EXPECT_EQ(map->reachSign()->getParent(), map->holder(2));
  // Stops the test here if the count is wrong, as the star scales below rely on two: stars 0 and 1
  // grow from 0 to 1 and star 2 stays at 0.
  ASSERT_EQ(getLevelStar(1), 2);
  EXPECT_EQ(map->star(1, 0)->getScale(), 0.0f) << "level 1's stars have yet to pop";
  advance(1.8);
  EXPECT_EQ(map->star(1, 0)->getScale(), 1.0f);
  EXPECT_EQ(map->star(1, 1)->getScale(), 1.0f);
  EXPECT_EQ(map->star(1, 2)->getScale(), 0.0f);
  advance(LevelScreen::kPlateBlock);
  tapOn(map->button(LevelScreen::Button::Back));
  advance(LevelScreen::kBackWait + LevelScreen::kBackIris + 0.1);
  EXPECT_NE(front<MainScreen>(), nullptr) << "the map's back button led to the title";
}

}  // namespace
