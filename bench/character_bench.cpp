// One frame of a busy hall: 40 customers walking to and fro across the ticket hall's walk map, each sent
// back from inside its arrival callback, with every pose, heart and bubble in place.
#include <benchmark/benchmark.h>

#include <vector>

#include "rules/ActivityCodes.h"
#include "characters/Character.h"
#include "rules/GameGlobals.h"
#include "PlayScene.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Create.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/tiles/TMXTiledMap.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kCustomers = 40;
const char* const kNames[] = {"Dedude", "Zavovu", "Vezov", "Steve", "Harry", "Alex"};

// Sends every customer back to where it came from as it arrives.
class ToAndFroScene : public engine::Scene, public PlayScene {
 public:
  int playPhase() const override { return PHASE_TICKET_AREA; }
  TopPanel* getTopPanel() const override { return nullptr; }
  engine::Vec2 getPositionUsingTag(int, bool, int) override { return {}; }
  void CharacterEntry() override {}
  void CharacterEntryAfterHint() override {}
  void ServantAction(int) override {}
  void CharacterReachedAtDesination(int, Character* c, int tag) override {
    ++arrivals;
    const bool outward = tag == kOut;
    c->moveToward(outward ? home : away, outward ? kBack : kOut, nullptr);
  }
  void TimeOverExit(Character*) override {}
  void PopupOpen(int, Character*) override {}
  void GoToCashCounter(Character*) override {}
  void PowerAction(int) override {}
  void VerifyLevelCompleteOrNot() override {}
  void CallLevelCompleted() override {}
  void CallLevelFailed() override {}
  void DoneActivityPopup(Character*, int) override {}
  void EnabledKeyBack() override {}
  void DisableKeyBack() override {}
  void EnableTouch() override {}
  void DisableTouch() override {}

  static constexpr int kOut = 1;
  static constexpr int kBack = 2;
  engine::Vec2 home;
  engine::Vec2 away;
  int arrivals = 0;
};

void BM_FrameOfFortyWalkingCustomers(benchmark::State& state) {
  engine::Director& director = *engine::Director::getInstance();
  director.reset();
  engine::View* view = engine::View::create("headless");
  view->setFrameSize(1136, 640);
  view->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::EXACT_FIT);
  director.setOpenGLView(view);
  engine::FileUtils::getInstance().addSearchPath(RH_RESOURCES_DIR);
  CurrentPhase = PHASE_TICKET_AREA;
  CurrentLevel = 30;

  auto* scene = engine::create<ToAndFroScene>();
  engine::TMXTiledMap* map = engine::TMXTiledMap::create("Phase1New.tmx");
  if (!map) {
    state.SkipWithError("the ticket hall's walk map is not built");
    return;
  }
  scene->addChild(map, 100);
  director.runWithScene(scene);
  director.step(kStep);

  // The customer entrance and the servant's corner: far apart on the hall's walk map.
  scene->away = {1134, 259};
  scene->home = {136, 90};
  for (int i = 0; i < kCustomers; ++i) {
    Character* c = Character::create();
    scene->addChild(c, 80);
    c->CreateCharacter(map, map->getLayer("Background"), CHARACTER_CUSTOMER, kNames[i % 6]);
    c->setActivity({P1_GLASS, P1_CARD});
    c->StartHeartInit();
    c->setPosition(i % 2 ? scene->away : scene->home);
    c->ShowFrontCharacter({0, 0});
    c->moveToward(i % 2 ? scene->home : scene->away, i % 2 ? ToAndFroScene::kBack : ToAndFroScene::kOut, nullptr);
  }
  // Spread the walkers along their routes.
  for (int i = 0; i < 120; ++i) director.step(kStep);

  scene->arrivals = 0;
  for (auto _ : state) director.step(kStep);
  // Walks ended per frame: about 40 divided by the frames one crossing takes, so the customers really walk.
  state.counters["arrivals"] = benchmark::Counter(scene->arrivals, benchmark::Counter::kAvgIterations);
  director.reset();
  engine::AutoreleasePool::current().drain();
}
BENCHMARK(BM_FrameOfFortyWalkingCustomers)->Unit(benchmark::kMicrosecond);

}  // namespace
