/*
 * Runs characters in a headless scene whose game callbacks are written to a list instead of being
 * played out. A test calls makeScene or makeOpenScene first, then addCharacter, and moves time on
 * with stepFrames or advanceSeconds. Characters report to RecordingScene and bonuses land in its
 * RecordingTopPanel, where the test reads them back. The fixture and the scene share one frame
 * counter through a pointer, so a recorded call can be placed in time. The phase, level and hint
 * globals are set before each test.
 */
#pragma once
// A small play scene for character tests: it records every protocol call, holds a walk map made in the
// test (16 px tiles; '#' a tile carrying "Wall" = false, which still blocks), and makes characters on it.
#include <functional>
#include <string>
#include <vector>

#include "rules/ActivityCodes.h"
#include "characters/Character.h"
#include "rules/GameGlobals.h"
#include "PlayScene.h"
#include "display/TopPanel.h"
#include "engine/core/Create.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/TMXTiledMap.h"
#include "support/HeadlessFixture.h"
#include "support/TmxWriter.h"

namespace character_test {

struct Call {
  std::string op;
  int who = 0;
  // Stays null for callbacks that name no character. The record does not own it, so it may outlive
  // the character.
  Character* character = nullptr;
  // Holds whichever number the callback passed: the arrival tag, the popup's activity or the power
  // code.
  int tag = 0;
  int frame = 0;  // the fixture's frame count when the call came
};

class RecordingTopPanel : public TopPanel {
 public:
  struct Bonus {
    int coins;
    engine::Vec2 at;
    int kind;
  };
  void AddAppriciationCoin(int coins, engine::Vec2 at, int kind) override { bonuses.push_back({coins, at, kind}); }
  std::vector<Bonus> bonuses;
};

class RecordingScene : public engine::Scene, public PlayScene {
 public:
  bool init() override {
    if (!Scene::init()) return false;
    // The panel is made here rather than by the test, so getTopPanel has something to return as
    // soon as init succeeds.
    panel = engine::create<RecordingTopPanel>();
    addChild(panel, 100);
    return true;
  }
  // Reads the global at each call, so a test may change CurrentPhase after the scene is built.
  int playPhase() const override { return CurrentPhase; }
  TopPanel* getTopPanel() const override { return panel; }
  engine::Vec2 getPositionUsingTag(int, bool, int) override { return {}; }
  void CharacterEntry() override { record("CharacterEntry"); }
  void CharacterEntryAfterHint() override { record("CharacterEntryAfterHint"); }
  void ServantAction(int) override { record("ServantAction"); }
  void CharacterReachedAtDesination(int who, Character* c, int tag) override {
    // Recorded before the hook runs, so a hook that looks at the calls already finds this arrival
    // among them.
    record("CharacterReachedAtDesination", who, c, tag);
    if (onArrival) onArrival(who, c, tag);
  }
  void TimeOverExit(Character* c) override { record("TimeOverExit", 0, c); }
  void PopupOpen(int activity, Character* c) override { record("PopupOpen", 0, c, activity); }
  void GoToCashCounter(Character* c) override { record("GoToCashCounter", 0, c); }
  void PowerAction(int code) override { record("PowerAction", 0, nullptr, code); }
  void VerifyLevelCompleteOrNot() override { record("VerifyLevelCompleteOrNot"); }
  void CallLevelCompleted() override { record("CallLevelCompleted"); }
  void CallLevelFailed() override { record("CallLevelFailed"); }
  void DoneActivityPopup(Character* c, int code) override { record("DoneActivityPopup", 0, c, code); }
  void EnabledKeyBack() override {}
  void DisableKeyBack() override {}
  void EnableTouch() override {}
  void DisableTouch() override {}

  // Returns copies in the order the calls came; they stay valid when the list is cleared or grows.
  std::vector<Call> callsNamed(const std::string& op) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.op == op) out.push_back(c);
    return out;
  }

  std::vector<Call> calls;
  std::function<void(int, Character*, int)> onArrival;
  RecordingTopPanel* panel = nullptr;
  // Null until makeScene sets it; until then calls are recorded with frame 0.
  const int* frameCounter = nullptr;

 private:
  void record(const std::string& op, int who = 0, Character* c = nullptr, int tag = 0) {
    calls.push_back({op, who, c, tag, frameCounter ? *frameCounter : 0});
  }
};

class CharacterFixture : public engine_test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    engine::FileUtils::getInstance().addSearchPath(RH_RESOURCES_DIR);
    CurrentPhase = PHASE_TICKET_AREA;
    // At level 30 patience is not lengthened, so a test can count in the plain seconds of its
    // orders.
    CurrentLevel = 30;
    isHintAvailable = false;
  }
  void TearDown() override {
    isHintAvailable = false;
    HeadlessFixture::TearDown();
  }

  // Rows from the top; '.' floor, '#' wall. Builds and runs the scene with the map on it.
  void makeScene(const std::vector<std::string>& rows) {
    // The rows must not be empty and should be equally long, since the width is taken from the
    // first one.
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    std::vector<std::uint32_t> gids;
    // Tiles are listed row by row from the top, and any character other than '#' counts as floor:
    // "#." gives 2, 1.
    for (const std::string& row : rows)
      for (char c : row) gids.push_back(c == '#' ? 2u : 1u);
    scene = engine::create<RecordingScene>();
    // The scene keeps the counter's address, not its value, and so sees later frames without being
    // told.
    scene->frameCounter = &frames;
    map = engine::TMXTiledMap::createWithXML(testsupport::simpleTmx(gids, width, height, testsupport::TmxEncoding::Csv),
                                             RH_TEST_DATA_DIR);
    // A failed assertion leaves makeScene but not the calling test, and the scene is then never
    // run.
    ASSERT_NE(map, nullptr);
    scene->addChild(map, 100);
    runScene(scene);
  }

  // An open 20 x 10 floor.
  void makeOpenScene() { makeScene(std::vector<std::string>(10, std::string(20, '.'))); }

  Character* addCharacter(int type, const std::string& name, engine::Vec2 tile) {
    Character* c = Character::create();
    scene->addChild(c, 80);
    c->CreateCharacter(map, map->getLayer("Background"), type, name);
    // The character itself converts the tile to a position, so this follows CreateCharacter, which
    // hands it the map.
    c->setPosition(c->positionForTileCoord(tile));
    return c;
  }

  void stepFrames(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the step, so calls made during the first step carry frame 1.
      ++frames;
      step(1);
    }
  }
  // Adding 0.5 rounds to the nearest whole frame; a quotient of 17.9999 would otherwise be cut to
  // 17 frames.
  void advanceSeconds(double seconds) { stepFrames(static_cast<int>(seconds / kStep + 0.5)); }

  RecordingScene* scene = nullptr;
  engine::TMXTiledMap* map = nullptr;
  int frames = 0;
};

}  // namespace character_test
