/*
 * Counts frames by hand, so that a test can run to an exact moment of a mini-game and see what had
 * been reported by then. SetUp loads the atlases, fixes the globals and runs a scene holding a
 * RecordingPlayScene and one customer; open then puts a mini-game over it and remembers it. The
 * scene reads the fixture's own counter through a pointer, so each report carries the frame it
 * came in. Time only goes forward: runToFrame steps the difference between its target and the
 * counter.
 */
#pragma once
// A small play scene that records the reports of the mini-games opened over it, with one customer, on
// the headless engine with the built art loaded.
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "characters/Character.h"
#include "rules/GameGlobals.h"
#include "rules/LaunchGlobals.h"
#include "services/MultiLanguage.h"
#include "PlayScene.h"
#include "SplashScreen.h"
#include "engine/audio/Audio.h"
#include "engine/backends/headless/RecordingAudio.h"
#include "engine/core/Create.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureArchive.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "minigames/MiniGameFrame.h"
#include "support/HeadlessFixture.h"

namespace minigame_test {

struct Report {
  Character* customer;
  int code;
  int frame;
};

// Only DoneActivityPopup leaves a trace; the other calls do nothing or return a fixed value, so a
// test cannot tell from reports whether a mini-game made them.
class RecordingPlayScene : public engine::Layer, public PlayScene {
 public:
  int playPhase() const override { return 1; }
  TopPanel* getTopPanel() const override { return nullptr; }
  engine::Vec2 getPositionUsingTag(int, bool, int) override { return {}; }
  void CharacterEntry() override {}
  void CharacterEntryAfterHint() override {}
  void ServantAction(int) override {}
  void CharacterReachedAtDesination(int, Character*, int) override {}
  void TimeOverExit(Character*) override {}
  void PopupOpen(int, Character*) override {}
  void GoToCashCounter(Character*) override {}
  void PowerAction(int) override {}
  void VerifyLevelCompleteOrNot() override {}
  void CallLevelCompleted() override {}
  void CallLevelFailed() override {}
  void DoneActivityPopup(Character* customer, int code) override {
    reports.push_back({customer, code, frameCounter ? *frameCounter : 0});
  }
  void EnabledKeyBack() override {}
  void DisableKeyBack() override {}
  void EnableTouch() override {}
  void DisableTouch() override {}

  std::vector<Report> reports;
  // Points at the fixture's counter and does not own it. While it is null, reports are recorded
  // with frame 0.
  const int* frameCounter = nullptr;
};

class MiniGameFixture : public engine_test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // Must come before the atlases are loaded, since they are found by file name.
    engine::FileUtils::getInstance().addSearchPath(RH_RESOURCES_DIR, true);
    for (int i = 0; i < engine::TextureArchive::kKeyParts; ++i)
      engine::TextureArchive::setKeyPart(i, build_settings::kTextureKey[i]);
    for (const char* atlas : SplashScreen::kAtlases)
      (void)engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas);
    // These are globals shared by all tests in the program, so they are set anew here and not
    // inherited from an earlier test.
    LanguageID = kLanguageEnglish;
    effects = 1;
    isHintAvailable = false;
    engine::Scene* scene = engine::Scene::create();
    play = engine::create<RecordingPlayScene>();
    play->frameCounter = &frames;
    scene->addChild(play);
    customer = Character::create();
    play->addChild(customer, 80);
    // The scene's own touches: they arrive only when the mini-game does not claim them.
    auto* below = engine::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [this](engine::Touch*, engine::Event*) {
      ++touchesBelow;
      return true;
    };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, play);
    runScene(scene);
  }

  template <class T>
  T* open() {
    T* game = MiniGameFrame::open<T>(play, customer);
    // Only the latest game is remembered. The counter is not reset here, so a test that opens a
    // second game sets frames to 0 itself.
    opened = game;
    return game;
  }

  // The counter rises before the step, so a report made during the first step has frame 1. With
  // frames at 57, runToFrame(60) makes three steps; a target already reached makes none.
  void stepFrames(int n) {
    for (int i = 0; i < n; ++i) {
      ++frames;
      step(1);
    }
  }
  // Frames counted from the opening.
  void runToFrame(int frame) { stepFrames(frame - frames); }
  // Sixty frames a second, rounded to the nearest: 2.45 s gives 147 even if the product falls a
  // hair below it. Meant for times from zero up.
  static int frameAt(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

  // Where a node's position lies in the world (design units).
  static engine::Vec2 worldOf(const engine::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
  }
  // Taps the point given by the node's position, which need not be the middle of its picture.
  void tapNode(const engine::Node* node) { tap(worldOf(node)); }

  // Whether the mini-game last opened is still the scene's child (without touching it: once removed it
  // may be freed).
  bool isOpen() const {
    for (const engine::Node* child : play->getChildren())
      if (child == opened) return true;
    return false;
  }

  int soundsPlayed(const std::string& file) {
    int count = 0;
    for (const std::string& played : engine::Audio::instance().recording()->effectsPlayed()) count += played == file;
    return count;
  }

  RecordingPlayScene* play = nullptr;
  Character* customer = nullptr;
  // May point at freed memory once the mini-game has closed: compare it, as isOpen does, but do
  // not read through it.
  MiniGameFrame* opened = nullptr;
  int frames = 0;
  int touchesBelow = 0;
};

// Names parameterised cases after their row's `name`.
struct RowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

}  // namespace minigame_test
