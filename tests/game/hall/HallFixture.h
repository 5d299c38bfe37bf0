#pragma once
// A headless ticket hall: the art loaded, level `level` of the hall prepared from a clean store, and
// the hall running as the scene.
#include <string>
#include <vector>

#include "rules/ActivityCodes.h"
#include "rules/ActivityDesign.h"
#include "BuildSettings.h"
#include "rules/ConfigDefaults.h"
#include "rules/GameGlobals.h"
#include "rules/LevelPreparation.h"
#include "hall/Phase1.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureArchive.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessFixture.h"

namespace hall_test {

class HallFixture : public engine_test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    engine::FileUtils::getInstance().addSearchPath(RH_RESOURCES_DIR);
    for (int i = 0; i < engine::TextureArchive::kKeyParts; ++i)
      engine::TextureArchive::setKeyPart(i, build_settings::kTextureKey[i]);
    auto& frames = engine::SpriteFrameCache::getInstance();
    for (const char* atlas : {"MovieBG-1.plist", "MovieBG-2.plist", "MovieBG-3.plist", "MoviePack-1.plist",
                              "MoviePack-2.plist", "MoviePack-3.plist", "MoviePack-4.plist", "MoviePack-5.plist"})
      ASSERT_TRUE(frames.addSpriteFramesWithFile(atlas)) << atlas;
    InitializeDefaultConfig();
  }
  void TearDown() override {
    isHintAvailable = false;
    HeadlessFixture::TearDown();
    if (Activity) Activity->release();
    Activity = nullptr;
    for (std::vector<int>& list : CarActivity) list.clear();
    UnlockActivity = -1;
    engine::TextureArchive::resetKey();
  }

  // Prepares `level` of the hall as the level map does and runs the hall. `withTutorial` false drops a
  // tutorial the level would start with.
  Phase1* startLevel(int level, bool withTutorial = false) {
    CurrentPhase = PHASE_TICKET_AREA;
    CurrentLevel = level;
    isHintAvailable = false;
    if (!PrepareCurrentLevel()) return nullptr;
    if (!withTutorial) isHintAvailable = false;
    engine::Scene* scene = Phase1::createScene();
    if (!scene) return nullptr;
    runScene(scene);
    hall = scene->getChildren().empty() ? nullptr : dynamic_cast<Phase1*>(scene->getChildren().front());
    return hall;
  }

  // Prepares `level` as startLevel does, but with no customer to let in: the test places its own.
  Phase1* startEmptyHall(int level) {
    CurrentPhase = PHASE_TICKET_AREA;
    CurrentLevel = level;
    if (!PrepareCurrentLevel()) return nullptr;
    isHintAvailable = false;
    for (std::vector<int>& orders : CarActivity) orders.clear();
    engine::Scene* scene = Phase1::createScene();
    if (!scene) return nullptr;
    runScene(scene);
    hall = scene->getChildren().empty() ? nullptr : dynamic_cast<Phase1*>(scene->getChildren().front());
    return hall;
  }

  Phase1* hall = nullptr;
};

}  // namespace hall_test
