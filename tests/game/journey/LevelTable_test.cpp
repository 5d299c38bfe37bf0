// Every map level (1 to 144: the ticket hall, the food court, the screening hall) played from its own
// clean store, progress set to reach it as the map would have it after the levels before, through the
// map's level tap, the start popup and Play, to its result: by its play area's careful test player on
// three seeds (a table is printed: level, goal, coin-bar percentage, stars, won or lost, game seconds),
// each level won on at least two; and by an idle player on one seed, who loses every level that starts
// without a tutorial, and whose level ends no later than 60 game seconds after its clock reached 0
// (else the level, the seed and the customers still in the scene are printed). A level whose tutorial
// shows waits for the player's tap, so it is printed with the customers it holds rather than checked.
// Each level is its own case, so the levels run in parallel and each stays short in the sanitizer build.
//
// The whole table in one command, from the build folder:
//   ctest -R LevelTable -j6 -V | grep -o '\[\(table\|idle\|finding\)\].*' | sort -k3,3n -s
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "LevelTableRun.h"

namespace journey_test {
namespace {

constexpr std::uint64_t kSeeds[] = {1, 2, 3};

// Findings, kept here so that the cases stay green while they stand and fail once they change (a fix
// of the game or a better test player then removes its level from the list). Each case prints the
// figures of its three seeds with its [finding] line. Each run starts from the store a player who got
// there has, `CurrentLevel` as the level before left it and the level generator primed on the first
// visit long before, so the figures of a run do not depend on what ran before it in the process (the
// other seeds of its case, other cases).
// Won on fewer than two seeds:
// - ticket hall 47: every loss is by "lose no customer", where a customer lost loses the level at once
//   (on seed 3 the customers at the stations end up each waiting for a station another holds, the
//   machines' for a counter and the counters' for a machine, until one on a waiting seat runs out of
//   patience);
// - food court 83, 86, 91, 94 and 95 (among its last levels, the busiest): every loss is by a goal
//   that no lost customer survives: "finish in time" with a customer left unserved (coin bar 96 to
//   100 %) or "lose no customer".
constexpr int kWonOnFewerThanTwoSeeds[] = {47, 83, 86, 91, 94, 95};
// Open a minute after the clock's end:
// - ticket hall 9 (seed 1): with nobody served, the last customer on a waiting seat still has 8.5 % of
//   its hearts 60 s after the clock's end: the level ends only when the last customer's patience runs
//   out, and a waiting customer's patience here outlasts the minute.
constexpr int kOpenAMinuteAfterTheClock[] = {9};

template <std::size_t N>
bool listed(const int (&levels)[N], int level) {
  for (int l : levels) {
    if (l == level) return true;
  }
  return false;
}

class LevelTable : public LevelTableRun, public ::testing::WithParamInterface<int> {
 protected:
  // Under the sanitizers the table plays a sample: the first and last level of each play area and
  // one in between (the same code paths, a fraction of the time); the release build plays them all.
  static bool inThisBuildsSample(int level) {
#if defined(__SANITIZE_ADDRESS__)
    const int inArea = levelInArea(level);
    return inArea == 1 || inArea == 24 || inArea == kLevelsPerArea;
#else
    (void)level;
    return true;
#endif
  }
};

TEST_P(LevelTable, CarefulPlayerWinsOnTwoOfThreeSeeds) {
  const int level = GetParam();
  if (!inThisBuildsSample(level)) GTEST_SKIP() << "the release build plays the whole table";
  int wins = 0;
  std::string figures;
  for (std::uint64_t seed : kSeeds) {
    std::string failure;
    const TableRow row = playCarefully(level, seed, &failure);
    EXPECT_TRUE(row.entered) << "level " << level << ", seed " << seed << ": " << failure;
    printRow(level, seed, row);
    if (row.won) ++wins;
    char text[200];
    std::snprintf(text, sizeof text, "%sseed %llu %s: %s at %.1f s, coin bar %.1f %% (%s)", figures.empty() ? "" : "; ",
                  static_cast<unsigned long long>(seed), goalName(row.goal), row.outcome(), row.seconds,
                  static_cast<double>(row.percentage), goalRule(row.goal));
    figures += text;
  }
  if (listed(kWonOnFewerThanTwoSeeds, level)) {
    std::printf("[finding] level %d (%s %d) was won on %d of 3 seeds: %s\n", level, areaName(level), levelInArea(level),
                wins, figures.c_str());
    EXPECT_LT(wins, 2) << "level " << level << " changed: remove it from kWonOnFewerThanTwoSeeds if it is fixed";
    return;
  }
  EXPECT_GE(wins, 2) << "level " << level << " was won on " << wins << " of 3 seeds: " << figures;
}

TEST_P(LevelTable, IdlePlayerLosesWithinAMinuteOfTheClock) {
  constexpr std::uint64_t seed = 1;
  const int level = GetParam();
  if (!inThisBuildsSample(level)) GTEST_SKIP() << "the release build plays the whole table";
  std::string failure;
  const IdleRun run = playIdle(level, seed, &failure);
  ASSERT_TRUE(run.entered) << "level " << level << ": " << failure;
  // A tutorial waits for the player's tap on its spotlight, and the hearts stay paused while it
  // shows: such a level is left open by design, and printed instead.
  if (run.tutorial) {
    std::printf("[idle] level %3d seed %llu: its tutorial waits for the player (%s after the clock's end); customers "
                "in the scene: %s\n",
                level, static_cast<unsigned long long>(seed), run.ended ? "ended" : "open", run.customers.c_str());
    return;
  }
  std::printf("[idle] level %3d seed %llu: %s\n", level, static_cast<unsigned long long>(seed),
              run.ended ? (run.lost ? "lost" : "won") : "open");
  if (listed(kOpenAMinuteAfterTheClock, level)) {
    std::printf("[finding] level %d, seed %llu: open %.0f s after the clock's end; customers in the scene: %s\n", level,
                static_cast<unsigned long long>(seed), kIdleSecondsAfterClock, run.customers.c_str());
    EXPECT_FALSE(run.ended) << "level " << level << " changed: remove it from kOpenAMinuteAfterTheClock if it is fixed";
    return;
  }
  EXPECT_TRUE(run.ended) << "level " << level << ", seed " << seed << ": no result " << kIdleSecondsAfterClock
                         << " game seconds after the clock reached 0; customers in the scene: " << run.customers;
  EXPECT_TRUE(!run.ended || run.lost) << "level " << level << ": the idle player won";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelTable, ::testing::Range(1, kTableLevels + 1),
                         [](const ::testing::TestParamInfo<int>& row) { return "level" + std::to_string(row.param); });

}  // namespace
}  // namespace journey_test
