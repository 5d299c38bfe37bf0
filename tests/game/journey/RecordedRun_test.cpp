// A recorded run, played twice in one process: from a clean store with map level 97 reached, the title,
// the map, and one level of each play area (map levels 1, 49 and 97, each found by turning the map's
// pages) played to its result by that area's careful player and back to the map. Both runs start from
// the same store, seed and clock, so the store they end with is the same, key for key: a key that
// differs is printed with both values. State a run leaves outside the store (the game's globals, the
// scenes) must not change the next run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>

#include "JourneyFixture.h"
#include "engine/platform/Random.h"
#include "engine/storage/UserDefault.h"

namespace journey_test {
namespace {

constexpr int kReached = 97;
constexpr int kLevelsPlayed[] = {1, 49, 97};
constexpr std::uint64_t kSeed = 11;

class RecordedRun : public JourneyFixture {
 protected:
  using Store = std::map<std::string, std::string>;

  void SetUp() override {
    JourneyFixture::SetUp();
    _start = engine::Clock::instance().now();
  }

  // One run; `played` gets each level's figures.
  Store run(std::string& played) {
    engine::UserDefault::getInstance().open("");
    engine::Random::instance().seed(kSeed);
    engine::Clock::instance().setNow(_start);
    InitializeDefaultConfig();
    setReachLevel(kReached);
    director().replaceScene(MainScreen::createScene());
    step();
    JourneyPlayer player = makePlayer();
    EXPECT_TRUE(player.titleToMap()) << player.failure();
    for (int level : kLevelsPlayed) {
      const bool turned = player.turnMapTo(level);
      EXPECT_TRUE(turned) << player.failure();
      if (!turned) break;
      const LevelRecord record = playLevel(player, level);
      EXPECT_TRUE(record.finished) << "level " << level << ": " << player.failure();
      played += "\n  level " + std::to_string(level) + ": " + record.describe();
      if (!record.finished) break;
    }
    return engine::UserDefault::getInstance().snapshot();
  }

  std::time_t _start = 0;
};

TEST_F(RecordedRun, TitleMapAndALevelOfEachAreaEndWithTheSameStore) {
  std::string firstPlay, secondPlay;
  const Store first = run(firstPlay);
  const Store second = run(secondPlay);
  std::printf("[recorded run] first:%s\n[recorded run] second:%s\n", firstPlay.c_str(), secondPlay.c_str());
  EXPECT_EQ(firstPlay, secondPlay) << "the two runs played differently";
  int differing = 0;
  for (const auto& [key, value] : first) {
    const auto other = second.find(key);
    if (other != second.end() && other->second == value) continue;
    ++differing;
    std::printf("[recorded run] %s: %s / %s\n", key.c_str(), value.c_str(),
                other == second.end() ? "(absent)" : other->second.c_str());
  }
  for (const auto& [key, value] : second) {
    if (first.count(key)) continue;
    ++differing;
    std::printf("[recorded run] %s: (absent) / %s\n", key.c_str(), value.c_str());
  }
  EXPECT_EQ(differing, 0) << "keys whose values differ between the runs are printed above";
  EXPECT_GT(first.size(), 0u);
}

}  // namespace
}  // namespace journey_test
