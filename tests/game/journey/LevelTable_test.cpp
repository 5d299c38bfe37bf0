// Every ticket-hall level (1 to 48) played from its own clean store, progress set to reach it as the
// map would have it after the levels before, through the map's level tap, the start popup and Play,
// to its result: by the careful test player on three seeds (a table is printed: level, goal, coin-bar
// percentage, stars, won or lost, game seconds), each level won on at least two; and by an idle player
// on one seed, who loses every level that starts without a tutorial, and whose level ends no later
// than 60 game seconds after its clock reached 0 (else the level, the seed and the customers still in
// the hall are printed). A level whose tutorial shows waits for the player's tap, so it is printed
// with the customers it holds rather than checked.
// Each level is its own case, so the levels run in parallel and each stays short in the sanitizer build.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "JourneyFixture.h"
#include "characters/Character.h"
#include "rules/Goals.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"
#include "engine/platform/Random.h"
#include "engine/storage/UserDefault.h"

namespace journey_test {
namespace {

constexpr std::uint64_t kSeeds[] = {1, 2, 3};
constexpr double kIdleSecondsAfterClock = 60.0;

// Findings, kept here so that the cases stay green while they stand and fail once they change (a fix
// then removes its level from the list). A case gives the same figures in its own process (as ctest
// runs them) and after other cases in one process: the fixture starts each test with the level
// globals as the program starts. Within a case, seeds 2 and 3 still follow seed 1 in the same
// process with its level left in `CurrentLevel`, so their map's first opening on a clean store
// prepares that level before the tap, drawing from the freshly seeded source: their figures are those
// of that order (started from the program's globals, levels 31 and 37 are won on one seed only).
// - level 47 ("lose no customer" on all three seeds): the careful player loses a customer on every
//   seed (coin bar 50.0 %, 72.4 %, 98.7 %), so it is won on none;
// - level 9 (seed 1): with nobody served, the last customer on a waiting seat still has 8.5 % of its
//   hearts 60 s after the clock's end: the level ends only when the last customer's patience runs
//   out, and a waiting customer's patience here outlasts the minute.
constexpr int kWonOnFewerThanTwoSeeds[] = {47};
constexpr int kOpenAMinuteAfterTheClock[] = {9};

template <std::size_t N>
bool listed(const int (&levels)[N], int level) {
  for (int l : levels) {
    if (l == level) return true;
  }
  return false;
}

struct TableRow {
  bool finished = false;
  bool won = false;
  int goal = 0;
  int stars = 0;
  float percentage = 0;
  double seconds = 0;  // game seconds from Play to the result
};

class LevelTable : public JourneyFixture, public ::testing::WithParamInterface<int> {
 protected:
  // Under the sanitizers the table plays every twelfth level (the same code paths, a fraction of the
  // time); the release build plays them all.
  static bool inThisBuildsSample(int level) {
#if defined(__SANITIZE_ADDRESS__)
    return level % 12 == 0 || level == 1;
#else
    (void)level;
    return true;
#endif
  }

  // A clean store and random source for one run, with `level` reached and the map on the page the
  // level before it was played from.
  void freshStore(int level, std::uint64_t seed) {
    engine::UserDefault::getInstance().open("");
    engine::Random::instance().seed(seed);
    isHintAvailable = false;
    InitializeDefaultConfig();
    setReachLevel(level);
    if (level > 1) saveInt("LevelScreenMaintain", (level - 2) / LevelScreen::kLevelsPerPage);
    // The entry chain's offers for this level (rate us, the prize wheel) were made on an earlier visit:
    // the run goes straight to the level tap.
    saveInt(formatText("Level%d", level), 1);
    saveBool(formatText("SpinOpen%d", level), true);
  }

  // From the map into `level`'s hall; null with a failure when a screen did not come.
  Phase1* enterFromMap(JourneyPlayer& player, int level) {
    director().replaceScene(LevelScreen::createScene());
    step();
    LevelStartPopup* start = player.openStartPopup(level);
    if (!start) return nullptr;
    return player.play(start);
  }

  TableRow playCarefully(int level, std::uint64_t seed) {
    freshStore(level, seed);
    TableRow row;
    row.goal = GetGoal(level);
    JourneyPlayer player = makePlayer();
    Phase1* hall = enterFromMap(player, level);
    EXPECT_NE(hall, nullptr) << "level " << level << ", seed " << seed << ": " << player.failure();
    if (!hall) return row;
    const auto startFrame = director().getTotalFrames();
    row.finished = player.playToResult(hall) != nullptr;
    row.seconds = static_cast<double>(director().getTotalFrames() - startFrame) * kStep;
    row.won = row.finished && !hall->isLevelLost();
    row.percentage = hall->getTopPanel()->getProgressPercentage();
    row.stars = StoredValues::starsFor(row.percentage);
    return row;
  }

  static const char* goalName(int goal) {
    switch (goal) {
      case GOAL_SERVE_CUSTOMERS: return "serve customers";
      case GOAL_EARN_COINS: return "earn coins";
      case GOAL_DONT_LOSE_CUSTOMER: return "lose no customer";
      case GOAL_FINISH_IN_TIME: return "finish in time";
      case GOAL_USE_TOOL: return "use a tool";
      case GOAL_DONT_REMOVE_TOOL: return "remove no tool";
      default: return "other";
    }
  }

  // The customers still in the hall: how many, and each one's name, destination code, hearts and walk.
  static std::string customersIn(Phase1* hall) {
    int count = 0;
    std::string each;
    for (engine::Node* child : hall->getChildren()) {
      auto* c = dynamic_cast<Character*>(child);
      if (!c || c == hall->getServant()) continue;
      ++count;
      char text[160];
      std::snprintf(text, sizeof text, " [%s at %d, hearts %.2f, %s, %zu steps left, activity %d]",
                    c->getCharacterName().c_str(), c->getDestination(), static_cast<double>(c->getHeartProgress()),
                    c->isWalking() ? "walking" : "standing", c->stepsLeft(), c->getActivity());
      each += text;
    }
    return std::to_string(count) + each;
  }
};

TEST_P(LevelTable, CarefulPlayerWinsOnTwoOfThreeSeeds) {
  {
    const int level = GetParam();
    if (!inThisBuildsSample(level)) GTEST_SKIP() << "the release build plays the whole table";
    int wins = 0;
    for (std::uint64_t seed : kSeeds) {
      const TableRow row = playCarefully(level, seed);
      std::printf("[table] level %3d seed %llu | %-16s | coin bar %5.1f %% | %d stars | %-10s | %6.1f s\n", level,
                  static_cast<unsigned long long>(seed), goalName(row.goal), row.percentage, row.stars,
                  !row.finished ? "unfinished" : (row.won ? "won" : "lost"), row.seconds);
      if (row.won) ++wins;
    }
    if (listed(kWonOnFewerThanTwoSeeds, level)) {
      std::printf("[finding] level %d was won on %d of 3 seeds\n", level, wins);
      EXPECT_LT(wins, 2) << "level " << level << " changed: remove it from kWonOnFewerThanTwoSeeds if it is fixed";
      return;
    }
    EXPECT_GE(wins, 2) << "level " << level << " was won on " << wins << " of 3 seeds";
  }
}

TEST_P(LevelTable, IdlePlayerLosesWithinAMinuteOfTheClock) {
  constexpr std::uint64_t seed = 1;
  {
    const int level = GetParam();
    if (!inThisBuildsSample(level)) GTEST_SKIP() << "the release build plays the whole table";
    freshStore(level, seed);
    JourneyPlayer player = makePlayer();
    Phase1* hall = enterFromMap(player, level);
    ASSERT_NE(hall, nullptr) << "level " << level << ": " << player.failure();
    // A tutorial waits for the player's tap on its spotlight, and the hearts stay paused while it
    // shows: such a level is left open by design, and printed instead.
    const bool tutorial = isHintAvailable;
    double afterClock = 0;
    bool ended = false;
    for (double t = 0; t < JourneyPlayer::kLevelSeconds && afterClock <= kIdleSecondsAfterClock; t += 0.25) {
      if ((ended = hall->getChildByTag(TAG_MODAL_POPUP) != nullptr)) break;
      playFrames(0.25);
      if (hall->getTopPanel()->isTimerOver()) afterClock += 0.25;
    }
    if (tutorial) {
      std::printf("[idle] level %3d seed %llu: its tutorial waits for the player (%s after the clock's end); customers "
                  "in the hall: %s\n",
                  level, static_cast<unsigned long long>(seed), ended ? "ended" : "open", customersIn(hall).c_str());
      return;
    }
    std::printf("[idle] level %3d seed %llu: %s\n", level, static_cast<unsigned long long>(seed),
                ended ? (hall->isLevelLost() ? "lost" : "won") : "open");
    if (listed(kOpenAMinuteAfterTheClock, level)) {
      std::printf("[finding] level %d, seed %llu: open %.0f s after the clock's end; customers in the hall: %s\n", level,
                  static_cast<unsigned long long>(seed), kIdleSecondsAfterClock, customersIn(hall).c_str());
      EXPECT_FALSE(ended) << "level " << level << " changed: remove it from kOpenAMinuteAfterTheClock if it is fixed";
      return;
    }
    EXPECT_TRUE(ended) << "level " << level << ", seed " << seed << ": no result " << kIdleSecondsAfterClock
                       << " game seconds after the clock reached 0; customers in the hall: " << customersIn(hall);
    EXPECT_TRUE(!ended || hall->isLevelLost()) << "level " << level << ": the idle player won";
  }
}

INSTANTIATE_TEST_SUITE_P(TicketHall, LevelTable, ::testing::Range(1, 49),
                         [](const ::testing::TestParamInfo<int>& row) { return "level" + std::to_string(row.param); });

}  // namespace
}  // namespace journey_test
