#pragma once
// A headless game for popup tests: the game's atlases loaded, the stored defaults of a first launch,
// English, a fresh host-call record, and helpers to place popups and read the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "rules/ConfigDefaults.h"
#include "rules/GameGlobals.h"
#include "engine/audio/Audio.h"
#include "engine/backends/headless/RecordingAudio.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureArchive.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "popups/LevelFinishPopup.h"
#include "support/HeadlessFixture.h"

namespace popup_test {

class PopupFixture : public engine_test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    engine::FileUtils::getInstance().addSearchPath(RH_RESOURCES_DIR, true);
    for (int i = 0; i < engine::TextureArchive::kKeyParts; ++i) {
      engine::TextureArchive::setKeyPart(i, build_settings::kTextureKey[i]);
    }
    auto& frames = engine::SpriteFrameCache::getInstance();
    for (const char* atlas : {"MovieBG-1.plist", "MovieBG-2.plist", "MovieBG-3.plist", "MoviePack-1.plist",
                              "MoviePack-2.plist", "MoviePack-3.plist", "MoviePack-4.plist", "MoviePack-5.plist"}) {
      ASSERT_TRUE(frames.addSpriteFramesWithFile(atlas)) << atlas;
    }
    LanguageID = 0;
    music = 1;
    effects = 1;
    InitializeDefaultConfig();
    LevelFinishPopup::setFiguresReader({});
    scene = engine::Scene::create();
    host = engine::Layer::create();
    scene->addChild(host);
    runScene(scene);
  }
  // A new empty scene with a new host layer becomes the running scene (for table rows that left the
  // last one, starting a level or leaving for the map).
  void freshHost() {
    scene = engine::Scene::create();
    host = engine::Layer::create();
    scene->addChild(host);
    director().replaceScene(scene);
    step();
  }
  void TearDown() override {
    LevelFinishPopup::setFiguresReader({});
    HeadlessFixture::TearDown();
  }

  static int count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
  }
  static int effectsPlayed(const std::string& file) {
    return count(engine::Audio::instance().recording()->effectsPlayed(), file);
  }
  // The world point at the centre of a node (where a tap on it lands).
  static engine::Vec2 centre(const engine::Node* node) {
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width / 2.0f, node->getContentSize().height / 2.0f));
  }
  void tapOn(const engine::Node* node) { tap(centre(node)); }

  // Draws the running scene with the software renderer into <build>/screenshots/popups/NAME.png.
  void screenshot(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(RH_RESOURCES_DIR).parent_path() / "screenshots" / "popups";
    std::filesystem::create_directories(folder);
    engine::SoftwareRenderer renderer;
    director().setRenderer(&renderer);
    director().setDrawingEnabled(true);
    step();
    director().setRenderer(nullptr);
    EXPECT_TRUE(renderer.writePng((folder / (name + ".png")).string())) << name;
  }

  engine::Scene* scene = nullptr;
  engine::Layer* host = nullptr;
};

}  // namespace popup_test
