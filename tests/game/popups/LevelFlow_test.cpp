// The level flow end to end: the stand-in opens a start popup, Play starts the ticket hall, the hall's
// result leads back to the stand-in with the next level's start popup.
#include "rules/Currency.h"
#include "hall/Phase1.h"
#include "screening/Phase3.h"
#include "PopupFixture.h"
#include "rules/SavedValues.h"
#include "menus/StandInScene.h"
#include "popups/LevelFinishPopup.h"
#include "popups/LevelStartPopup.h"
#include "popups/PopupTags.h"
#include "engine/scene/Sprite.h"

namespace popup_test {
namespace {

class LevelFlowTest : public PopupFixture {
 protected:
  template <class T>
  T* front() const {
    engine::Scene* now = currentScene();
    return now && now->getChildrenCount() > 0 ? dynamic_cast<T*>(now->getChildren().front()) : nullptr;
  }
};

TEST_F(LevelFlowTest, FromTheStandInThroughTheTicketHallAndBack) {
  saveInt("GamePower", 30);
  director().replaceScene(StandInScene::createSceneForLevel(3));
  step();
  auto* standIn = front<StandInScene>();
  ASSERT_NE(standIn, nullptr);
  auto* start = dynamic_cast<LevelStartPopup*>(standIn->getChildByTag(TAG_START_POPUP));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(CurrentLevel, 3);
  EXPECT_EQ(CurrentPhase, 1);
  advance(2.5);
  tapOn(start->playButton());
  advance(3.5);
  auto* hall = front<Phase1>();
  ASSERT_NE(hall, nullptr) << "Play replaced the stand-in with the ticket hall";
  EXPECT_EQ(getPower(), 20);

  hall->CallLevelCompleted();
  auto* result = dynamic_cast<LevelFinishPopup*>(hall->getChildByTag(TAG_MODAL_POPUP));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getLocalZOrder(), Z_LEVEL_POPUP);
  advance(6.0);
  tapOn(result->nextButton());
  advance(2.5);
  standIn = front<StandInScene>();
  ASSERT_NE(standIn, nullptr);
  start = dynamic_cast<LevelStartPopup*>(standIn->getChildByTag(TAG_START_POPUP));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->displayLevel(), 4) << "Next opens the start popup of the next level";
}

TEST_F(LevelFlowTest, FromTheStandInThroughTheScreeningHallAndBack) {
  saveInt("GamePower", 30);
  director().replaceScene(StandInScene::createSceneForLevel(100));
  step();
  auto* start = dynamic_cast<LevelStartPopup*>(front<StandInScene>()->getChildByTag(TAG_START_POPUP));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(CurrentPhase, 3);
  advance(2.5);
  tapOn(start->playButton());
  advance(3.5);
  auto* hall = front<Phase3>();
  ASSERT_NE(hall, nullptr) << "Play replaced the stand-in with the screening hall";
  EXPECT_EQ(CurrentLevel, 4) << "the level within the hall";
  EXPECT_EQ(CurrentPhase, 3);

  hall->CallLevelCompleted();
  auto* result = dynamic_cast<LevelFinishPopup*>(hall->getChildByTag(TAG_MODAL_POPUP));
  ASSERT_NE(result, nullptr);
  advance(6.0);
  tapOn(result->nextButton());
  advance(2.5);
  start = dynamic_cast<LevelStartPopup*>(front<StandInScene>()->getChildByTag(TAG_START_POPUP));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->displayLevel(), 101);
}

}  // namespace
}  // namespace popup_test
