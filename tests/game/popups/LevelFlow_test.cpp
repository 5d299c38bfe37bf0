// The level flow from the map: `--level N` opens the map with level N's start popup, Play starts the
// level's play area, its result leads back to the map with the next level reached.
#include "rules/Currency.h"
#include "hall/Phase1.h"
#include "screening/Phase3.h"
#include "PopupFixture.h"
#include "rules/EnergyTimer.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "menus/LevelScreen.h"
#include "popups/LevelFinishPopup.h"
#include "popups/LevelStartPopup.h"
#include "popups/PopupTags.h"
#include "engine/scene/Sprite.h"

namespace popup_test {
namespace {

// Runs whole rounds across scenes: map, start popup, play area, result popup and map again, once
// for the ticket hall and once for the screening hall. Each stage is found through the running
// scene, because every replacement brings new nodes and the earlier pointers must not be used
// afterwards. Energy and reach level are saved before the map is created, and the level number is
// followed as it changes between map numbering and hall numbering.
class LevelFlowTest : public PopupFixture {
 protected:
  template <class T>
  T* front() const {
    // Gives null when there is no scene, when it is empty, or when its first child is of another
    // type, so one null check in the caller covers all three.
    engine::Scene* now = currentScene();
    return now && now->getChildrenCount() > 0 ? dynamic_cast<T*>(now->getChildren().front()) : nullptr;
  }
};

TEST_F(LevelFlowTest, FromTheMapThroughTheTicketHallAndBack) {
  saveInt("GamePower", 30);
  saveEnergyStamp();  // the map's bar refills from an unwritten stamp at once
  saveInt("ReachLevel", 3);
  director().replaceScene(LevelScreen::createSceneOpeningLevel(3));
  step();
  auto* map = front<LevelScreen>();
  ASSERT_NE(map, nullptr);
  auto* start = dynamic_cast<LevelStartPopup*>(map->getChildByTag(TAG_START_POPUP));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(CurrentLevel, 3);
  EXPECT_EQ(CurrentPhase, 1);
  advance(2.5);
  tapOn(start->playButton());
  // The wait spans the 2.2 s between the Play tap and the start of the play scene, plus the
  // transition.
  advance(3.5);
  auto* hall = front<Phase1>();
  ASSERT_NE(hall, nullptr) << "Play replaced the map with the ticket hall";
  // Play costs 10, which takes the 30 down to 20.
  EXPECT_EQ(getPower(), 20);

  // The level is ended directly, without serving anyone, since only the hand-over matters here.
  hall->CallLevelCompleted();
  auto* result = dynamic_cast<LevelFinishPopup*>(hall->getChildByTag(TAG_MODAL_POPUP));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getLocalZOrder(), Z_LEVEL_POPUP);
  advance(6.0);
  tapOn(result->nextButton());
  advance(2.5);
  // The first map went with its scene, so the pointer is fetched anew before it is used.
  map = front<LevelScreen>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getChildByTag(TAG_START_POPUP), nullptr);
  EXPECT_EQ(getReachLevel(), 4) << "the won level opened the next";
  // The sign's parent shows that the map was built from the new reach level.
  EXPECT_EQ(map->reachSign()->getParent(), map->holder(4));
}

TEST_F(LevelFlowTest, FromTheMapThroughTheScreeningHallAndBack) {
  saveInt("GamePower", 30);
  saveEnergyStamp();
  saveInt("ReachLevel", 100);
  director().replaceScene(LevelScreen::createSceneOpeningLevel(100));
  step();
  auto* map = front<LevelScreen>();
  ASSERT_NE(map, nullptr);
  auto* start = dynamic_cast<LevelStartPopup*>(map->getChildByTag(TAG_START_POPUP));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(CurrentPhase, 3);
  advance(2.5);
  tapOn(start->playButton());
  advance(3.5);
  auto* hall = front<Phase3>();
  ASSERT_NE(hall, nullptr) << "Play replaced the map with the screening hall";
  // Two areas of 48 levels come first, so map level 100 is 100 - 96 = 4 in this hall.
  EXPECT_EQ(CurrentLevel, 4) << "the level within the hall";
  EXPECT_EQ(CurrentPhase, 3);

  hall->CallLevelCompleted();
  auto* result = dynamic_cast<LevelFinishPopup*>(hall->getChildByTag(TAG_MODAL_POPUP));
  ASSERT_NE(result, nullptr);
  advance(6.0);
  tapOn(result->nextButton());
  advance(2.5);
  map = front<LevelScreen>();
  ASSERT_NE(map, nullptr);
  // The result turned 4 back into 100 before it raised the reach level; left at 4, it could not
  // have given 101.
  EXPECT_EQ(getReachLevel(), 101) << "the won level opened the next";
  EXPECT_EQ(map->reachSign()->getParent(), map->holder(101));
}

}  // namespace
}  // namespace popup_test
