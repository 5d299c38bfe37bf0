// Preparing a level as the start popup does (unlocks, generator, goal) for all 144 map levels on an
// in-memory store after a first launch; the goal is under 1 ms a level. The log is silenced: the
// generator's debug lines would otherwise dominate.
#include <benchmark/benchmark.h>

#include "rules/ActivityDesign.h"
#include "rules/ConfigDefaults.h"
#include "rules/GameGlobals.h"
#include "rules/LevelPreparation.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/storage/UserDefault.h"

namespace {

constexpr int kMapLevels = 144;
constexpr int kLevelsPerPlayArea = 48;

void BM_SetupAllLevels(benchmark::State& state) {
  const engine::LogSink previous = engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
  engine::UserDefault::getInstance().open("");
  engine::Random::instance().seed(144);
  engine::Clock::instance().setNow(1773489600);
  InitializeDefaultConfig();
  for (auto _ : state) {
    for (int mapLevel = 1; mapLevel <= kMapLevels; ++mapLevel) {
      CurrentPhase = (mapLevel - 1) / kLevelsPerPlayArea + 1;
      CurrentLevel = (mapLevel - 1) % kLevelsPerPlayArea + 1;
      benchmark::DoNotOptimize(PrepareCurrentLevel());
    }
    engine::AutoreleasePool::current().drain();
  }
  state.counters["per_level"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kMapLevels,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (Activity) Activity->release();
  Activity = nullptr;
  engine::Clock::instance().useRealTime();
  engine::setLogSink(previous);
}
BENCHMARK(BM_SetupAllLevels)->Unit(benchmark::kMillisecond);

}  // namespace
