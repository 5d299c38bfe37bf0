// Building the screens a player passes through, side by side: the level map (144 holders with their
// stars, the currency bar and its store), the title screen, and the ticket hall for comparison. Goal:
// the map is built within one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include "BuildSettings.h"
#include "PlaySceneFactory.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "rules/ConfigDefaults.h"
#include "rules/EnergyTimer.h"
#include "rules/GameGlobals.h"
#include "rules/LevelPreparation.h"
#include "rules/SavedValues.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureArchive.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"

namespace {

// Each benchmark first calls prepare, which sets up a headless view, the atlases and a saved game,
// and gives up if that fails. It then sets the globals its screen needs, times repeated builds
// through one shared helper, and calls finish to clear the director and the pool. The scenes are
// only built, never run, so no frame step is included.
constexpr const char* kAtlases[] = {"MovieBG-1.plist", "MovieBG-2.plist", "MovieBG-3.plist", "MoviePack-1.plist",
                                    "MoviePack-2.plist", "MoviePack-3.plist", "MoviePack-4.plist", "MoviePack-5.plist"};

bool prepare(benchmark::State& state) {
  engine::Director& director = *engine::Director::getInstance();
  director.reset();
  engine::View* view = engine::View::create("headless");
  view->setFrameSize(1136, 640);
  view->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::EXACT_FIT);
  director.setOpenGLView(view);
  engine::FileUtils::getInstance().addSearchPath(RH_RESOURCES_DIR, true);
  // The key parts are set before the loop below loads the atlases.
  for (int i = 0; i < engine::TextureArchive::kKeyParts; ++i) {
    engine::TextureArchive::setKeyPart(i, build_settings::kTextureKey[i]);
  }
  for (const char* atlas : kAtlases) {
    if (!engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas)) {
      state.SkipWithError("the atlases are not built");
      return false;
    }
  }
  engine::UserDefault::getInstance().open("");
  // Values left by an earlier benchmark are wiped before the defaults and the progress below are
  // written, so each one starts from the same store.
  engine::UserDefault::getInstance().clear();
  InitializeDefaultConfig();
  saveEnergyStamp();
  saveInt("ReachLevel", 60);
  saveBool("IsStartPOpupOpen", true);
  // Levels 1 to 59, those below the reached one, get one to three stars in turn: level 1 gets 2,
  // level 2 gets 3, level 3 gets 1.
  for (int level = 1; level < 60; ++level) saveInt("LevelStar" + std::to_string(level), 1 + level % 3);
  return true;
}

void finish() {
  engine::Director::getInstance()->reset();
  engine::AutoreleasePool::current().drain();
}

template <class Build>
void buildEachIteration(benchmark::State& state, Build build) {
  for (auto _ : state) {
    engine::Scene* scene = build();
    benchmark::DoNotOptimize(scene);
    // The finished scene is freed with the clock stopped, so only construction counts, and scenes
    // from earlier iterations don't accumulate.
    state.PauseTiming();
    engine::AutoreleasePool::current().drain();
    state.ResumeTiming();
  }
}

void BM_BuildLevelMap(benchmark::State& state) {
  if (!prepare(state)) return;
  CurrentLevel = 5;
  CurrentPhase = 1;
  buildEachIteration(state, [] { return LevelScreen::createScene(); });
  finish();
}
BENCHMARK(BM_BuildLevelMap)->Unit(benchmark::kMillisecond);

void BM_BuildTitleScreen(benchmark::State& state) {
  if (!prepare(state)) return;
  buildEachIteration(state, [] { return MainScreen::createScene(); });
  finish();
}
BENCHMARK(BM_BuildTitleScreen)->Unit(benchmark::kMillisecond);

void BM_BuildTicketHall(benchmark::State& state) {
  if (!prepare(state)) return;
  CurrentLevel = 5;
  CurrentPhase = 1;
  // Works on the level and phase just set, so it has to follow them. It runs once, outside the
  // loop, so preparation isn't timed and each hall is built from the same prepared level.
  PrepareCurrentLevel();
  buildEachIteration(state, [] { return createPlayScene(1); });
  finish();
}
BENCHMARK(BM_BuildTicketHall)->Unit(benchmark::kMillisecond);

}  // namespace
