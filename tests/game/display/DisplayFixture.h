/*
 * Starts a level from a few chosen numbers and lets a test read back what the display asked of its
 * scene. SetUp puts the shared globals and the stored unlock levels into a known state, then
 * startLevel copies a LevelSetup into the level globals, links scene and panel in both directions
 * and runs the scene. Calls from the display end up as strings in the scene's list, and sounds are
 * looked up in the recording audio backend.
 */
#pragma once
// A small play scene for the in-play display and the tutorial overlay: it records every call of the
// play-scene protocol, carries the display as its child at z 100 and runs headless with the fixed step.
// The atlases are loaded once per test program (the frames are the game's own generated assets).
#include <string>
#include <vector>

#include "rules/ActivityCodes.h"
#include "BuildSettings.h"
#include "rules/GameGlobals.h"
#include "PlayScene.h"
#include "display/TopPanel.h"
#include "engine/audio/Audio.h"
#include "engine/backends/headless/RecordingAudio.h"
#include "engine/core/Create.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureArchive.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "support/HeadlessFixture.h"

namespace display_test {

// Names parameterised cases after their row's `name`.
struct CaseName {
  // Works for any row type with a `name` convertible to a string. GoogleTest makes it part of the
  // test name, so names must be unique within a suite and use only letters, digits and
  // underscores.
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

class RecordingPlayScene : public engine::Scene, public PlayScene {
 public:
  int phase = PHASE_TICKET_AREA;
  TopPanel* panel = nullptr;
  std::vector<std::string> calls;

  int playPhase() const override { return phase; }
  TopPanel* getTopPanel() const override { return panel; }
  // Gives the same default position for all arguments and leaves no entry in the list.
  engine::Vec2 getPositionUsingTag(int, bool, int) override { return {}; }
  void CharacterEntry() override { calls.push_back("CharacterEntry"); }
  void CharacterEntryAfterHint() override { calls.push_back("CharacterEntryAfterHint"); }
  void ServantAction(int) override { calls.push_back("ServantAction"); }
  void CharacterReachedAtDesination(int, Character*, int) override { calls.push_back("CharacterReachedAtDesination"); }
  void TimeOverExit(Character*) override { calls.push_back("TimeOverExit"); }
  void PopupOpen(int, Character*) override { calls.push_back("PopupOpen"); }
  void GoToCashCounter(Character*) override { calls.push_back("GoToCashCounter"); }
  // The code becomes part of the entry, so code 3 is stored as "PowerAction:3" and has to be
  // counted under that full text.
  void PowerAction(int code) override { calls.push_back("PowerAction:" + std::to_string(code)); }
  void VerifyLevelCompleteOrNot() override { calls.push_back("VerifyLevelCompleteOrNot"); }
  void CallLevelCompleted() override { calls.push_back("CallLevelCompleted"); }
  void CallLevelFailed() override { calls.push_back("CallLevelFailed"); }
  void DoneActivityPopup(Character*, int) override { calls.push_back("DoneActivityPopup"); }
  void EnabledKeyBack() override {}
  void DisableKeyBack() override {}
  void EnableTouch() override {}
  void DisableTouch() override {}

  // Compares whole strings; a bare "PowerAction" matches none of the entries with a code.
  int count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call ? 1 : 0;
    return n;
  }
};

// Tests override single fields with designated initialisers, which must follow the order of
// declaration here.
struct LevelSetup {
  int level = 12;
  int phase = PHASE_TICKET_AREA;
  int seconds = 330;
  int customers = 8;
  int coinTarget = 200;
  bool tutorial = false;
};

class DisplayFixture : public engine_test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    loadAtlasesOnce();
    LanguageID = 0;
    TotalCombo = 0;
    isHintAvailable = false;
    // The first-run unlock levels of the five stock slots.
    const int unlockAt[kStockSlots] = {1, 1, 10, 15, 25};
    // Keys count from 1 while the array counts from 0: unlockAt[0] is stored under "Storage1".
    for (int i = 0; i < kStockSlots; ++i)
      engine::UserDefault::getInstance().setIntegerForKey(("Storage" + std::to_string(i + 1)).c_str(), unlockAt[i]);
  }
  void TearDown() override {
    // startLevel may have switched the tutorial on, and the global outlives the test.
    isHintAvailable = false;
    HeadlessFixture::TearDown();
  }

  static void loadAtlasesOnce() {
    static bool loaded = false;
    if (loaded) return;
    // Set before loading, so a failure is reported by the first test only and the load is not
    // tried again.
    loaded = true;
    // The search path and the key parts have to be in place before the first atlas is requested.
    engine::FileUtils::getInstance().addSearchPath(build_settings::kResourcesDir);
    for (int i = 0; i < engine::TextureArchive::kKeyParts; ++i)
      engine::TextureArchive::setKeyPart(i, build_settings::kTextureKey[i]);
    for (const char* atlas : {"MoviePack-1.plist", "MoviePack-2.plist", "MoviePack-3.plist", "MoviePack-4.plist",
                              "MoviePack-5.plist"})
      EXPECT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas)) << atlas;
  }

  // Sets the level globals, builds the scene with its display and lets it enter.
  void startLevel(const LevelSetup& setup = {}) {
    // The globals are written before the panel is created, so it finds this level's values from
    // the start.
    CurrentLevel = setup.level;
    CurrentPhase = setup.phase;
    LevelTotalSeconds = setup.seconds;
    LevelTotalCustomer = setup.customers;
    LevelCoinTarget = setup.coinTarget;
    isHintAvailable = setup.tutorial;
    scene = engine::create<RecordingPlayScene>();
    scene->phase = setup.phase;
    panel = TopPanel::create();
    // The scene gets its panel before it runs, so getTopPanel never returns null once the scene
    // has entered.
    scene->panel = panel;
    scene->addChild(panel, 100);
    runScene(scene);
  }

  static engine::RecordingAudio& audio() { return *engine::Audio::instance().recording(); }
  int played(const std::string& file) const {
    int n = 0;
    // Searches within the recorded name, so a folder in front of the file name does not matter.
    for (const std::string& f : audio().effectsPlayed()) n += f.find(file) != std::string::npos ? 1 : 0;
    return n;
  }

  // Both stay null until startLevel has run, and a second call replaces them.
  RecordingPlayScene* scene = nullptr;
  TopPanel* panel = nullptr;
};

}  // namespace display_test
