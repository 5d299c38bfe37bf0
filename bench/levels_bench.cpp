// Whole levels played headless as the level table plays them: from a clean store with the level
// reached, through the map's level tap, the start popup and Play, to the result, by the play area's
// careful test player at the fixed 1/60 s frame step. One level of each play area (the last, the
// busiest: map levels 48, 96 and 144; goal: under one second of wall time each), and the whole table
// of 144 levels on the table's three seeds, once (alone: --benchmark_filter=BM_LevelTable).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/journey/LevelTableRun.h"

namespace {

// The level table's fixture outside a test program: set up and torn down by hand, without the scene
// graph's validation (which the game does not run).
class HeadlessGame : public journey_test::LevelTableRun {
 public:
  HeadlessGame() {
    SetUp();
    director().setValidationEnabled(false);
  }
  ~HeadlessGame() override { TearDown(); }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;
  void TestBody() override {}
  using LevelTableRun::playCarefully;
};

constexpr std::uint64_t kTableSeeds[] = {1, 2, 3};

void BM_WholeLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  HeadlessGame game;
  double gameSeconds = 0;
  int wins = 0, runs = 0;
  std::uint64_t seed = 0;
  for (auto _ : state) {
    const journey_test::TableRow row = game.playCarefully(level, kTableSeeds[seed++ % 3]);
    if (!row.finished) {
      state.SkipWithError("the level had no result");
      break;
    }
    gameSeconds += row.seconds;
    wins += row.won;
    ++runs;
  }
  if (runs > 0) {
    state.counters["game_s"] = gameSeconds / runs;
    state.counters["won"] = static_cast<double>(wins) / runs;
  }
}
BENCHMARK(BM_WholeLevel)->Arg(48)->Arg(96)->Arg(144)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_LevelTable(benchmark::State& state) {
  HeadlessGame game;
  int runs = 0, wins = 0;
  for (auto _ : state) {
    for (int level = 1; level <= journey_test::kTableLevels; ++level) {
      for (std::uint64_t seed : kTableSeeds) {
        wins += game.playCarefully(level, seed).won;
        ++runs;
      }
    }
  }
  state.counters["levels_played"] = runs;
  state.counters["won"] = wins;
}
BENCHMARK(BM_LevelTable)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
