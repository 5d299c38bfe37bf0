// A fresh player's first twelve levels, in order, through the title and the map: after each level the
// store holds what the level's result says (reached level, stars by the coin bar, coins, diamonds for
// an odd level, the start's energy, the served-customer and cash-out-combo achievement counters and
// the completed-level daily challenge). Where energy runs short the clock moves on as a waiting
// player's would, and the map's bar refills it. On the way the map makes its offers after a level
// (the upgrade store after levels 5, 7, 9 and 11, rate us after level 8, the prize wheel after level
// 10): the player declines them, except the upgrade store's first opening, whose walk-through leads
// out only through its card: that upgrade is bought, and its price and level are in the store too.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "JourneyFixture.h"

namespace journey_test {
namespace {

// Under AddressSanitizer the journey stops after level 6, the start past the first offer and its
// walk-through (the twelve take minutes there); the release build plays all twelve.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kPlayedLevels = 6;
#else
constexpr int kPlayedLevels = kJourneyLevels;
#endif

TEST_F(JourneyFixture, FirstTwelveLevelsInOrderThroughTheTitleAndTheMap) {
  director().replaceScene(MainScreen::createScene());
  step();
  JourneyPlayer player = makePlayer();
  ASSERT_TRUE(player.titleToMap()) << player.failure();
  StoredValues expected = StoredValues::read(kLevels);
  for (int level = 1; level <= kPlayedLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    for (int attempt = 1;; ++attempt) {
      ASSERT_LE(attempt, 3) << "the careful player lost level " << level << " three times";
      const LevelRecord record = playLevel(player, level);
      ASSERT_TRUE(record.finished) << player.failure();
      expected = expected.after(record);
      const StoredValues stored = StoredValues::read(kLevels);
      EXPECT_EQ(stored, expected) << "stored " << stored.describe() << "\nexpected " << expected.describe();
      std::printf("[journey] level %2d attempt %d: %s\n", level, attempt, record.describe().c_str());
      if (record.won) break;
    }
  }
}

}  // namespace
}  // namespace journey_test
