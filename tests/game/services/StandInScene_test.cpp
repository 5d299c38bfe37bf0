#include <gtest/gtest.h>

#include "ConfigDefaults.h"
#include "ServicesFixture.h"
#include "StandInScene.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "popups/LevelStartPopup.h"
#include "popups/PopupTags.h"
#include "support/LayoutCheck.h"
#include "support/Screenshot.h"

namespace {

class StandIn : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    InitializeDefaultConfig();
    runScene(StandInScene::createScene());
    layer = dynamic_cast<StandInScene*>(runningScene()->getChildren().front());
    ASSERT_NE(layer, nullptr);
  }

  int startPopups() const {
    int count = 0;
    // Each match adds 1, so a second popup with the same tag is noticed, which a lookup by tag
    // would not reveal.
    for (engine::Node* child : layer->getChildren()) count += child->getTag() == TAG_START_POPUP;
    return count;
  }

  StandInScene* layer = nullptr;
};

TEST_F(StandIn, ATapWithNoPopupReopensTheReachedLevelsStartPopup) {
  struct Row {
    int reached;
    int phase;
  };
  for (const Row row : {Row{1, 1}, Row{60, 2}, Row{97, 3}}) {
    engine::UserDefault::getInstance().setIntegerForKey("ReachLevel", row.reached);
    // The round before leaves its popup open, so it is removed first to reach the state the tap
    // needs.
    layer->removeChildByTag(TAG_START_POPUP);
    tap(engine::Vec2(568.0f, 320.0f));
    step();
    EXPECT_EQ(CurrentPhase, row.phase) << "reached level " << row.reached;
    EXPECT_NE(dynamic_cast<LevelStartPopup*>(layer->getChildByTag(TAG_START_POPUP)), nullptr) << row.reached;
    EXPECT_EQ(startPopups(), 1);
  }
}

// The stand-in as a player first sees it, before and after its start popup settles.
TEST_F(StandIn, ScreenshotsAreLegible) {
  EXPECT_TRUE(engine_test::saveScreenshot("stand_in"));
  engine_test::expectLegible("stand_in", layer);
}

}  // namespace
