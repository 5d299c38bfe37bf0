#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "rules/ConfigDefaults.h"
#include "game/services/ServicesFixture.h"
#include "menus/StandInScene.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureArchive.h"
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
    // A fatal failure in SetUp keeps the test body from running, so the tests can use layer
    // without checking it.
    ASSERT_NE(layer, nullptr);
  }

  // Counts direct children by tag, because getChildByTag returns a single node and would hide a
  // second popup stacked on the first.
  int startPopups() const {
    int count = 0;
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
  // One level from each phase: 1 lies in phase 1, 60 in phase 2 and 97 in phase 3.
  for (const Row row : {Row{1, 1}, Row{60, 2}, Row{97, 3}}) {
    engine::UserDefault::getInstance().setIntegerForKey("ReachLevel", row.reached);
    // Clears the popup left by the previous row; the tap is meant to land with none open.
    layer->removeChildByTag(TAG_START_POPUP);
    tap(engine::Vec2(568.0f, 320.0f));
    step();
    EXPECT_EQ(CurrentPhase, row.phase) << "reached level " << row.reached;
    EXPECT_NE(dynamic_cast<LevelStartPopup*>(layer->getChildByTag(TAG_START_POPUP)), nullptr) << row.reached;
    EXPECT_EQ(startPopups(), 1);
  }
}

// The stand-in as a player first sees it: the hall behind the reached level's start popup, settled.
TEST_F(StandIn, ScreenshotIsLegible) {
  engine::FileUtils::getInstance().addSearchPath(RH_RESOURCES_DIR, true);
  // The search path and the key parts go in first, because the atlas loading below depends on
  // both.
  for (int i = 0; i < engine::TextureArchive::kKeyParts; ++i) {
    engine::TextureArchive::setKeyPart(i, build_settings::kTextureKey[i]);
  }
  for (const char* atlas : {"MovieBG-1.plist", "MovieBG-2.plist", "MovieBG-3.plist", "MoviePack-1.plist",
                            "MoviePack-2.plist", "MoviePack-3.plist", "MoviePack-4.plist", "MoviePack-5.plist"}) {
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas)) << atlas;
  }
  engine::UserDefault::getInstance().setIntegerForKey("ReachLevel", 12);
  director().replaceScene(StandInScene::createScene());
  step();
  advance(2.5);
  // The layer member belongs to the scene just replaced, so the new layer is looked up here.
  auto* shown = dynamic_cast<StandInScene*>(runningScene()->getChildren().front());
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(engine_test::saveScreenshot("stand_in"));
  // The start popup's goal and booster headers sit across their thin rules, on the boards below them.
  engine_test::LayoutRules rules;
  rules.checkOffScreen = true;
  rules.plates = {{"\"Goal\"", "GoalPopup.png"}, {"\"Booster\"", "PopupBg.png"}};
  engine_test::expectLegible("stand_in", shown, rules);
}

}  // namespace
