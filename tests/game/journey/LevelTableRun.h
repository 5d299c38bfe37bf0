#pragma once
// One run of a map level for the level table: a clean store with the level reached, as the map would
// have it after the levels before, the level entered through the map's level tap, the start popup and
// Play, and played to its result by the careful player of its play area or left to an idle player. The
// level table's cases and the table's benchmark share it.
#include <algorithm>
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

inline constexpr int kTableLevels = LevelScreen::kLevels;
inline constexpr int kLevelsPerArea = kTableLevels / 3;

// What one run of a level showed.
struct TableRow {
  bool entered = false;  // Play led into the level's play area
  bool finished = false;
  bool won = false;
  int goal = 0;
  int stars = 0;
  float percentage = 0;
  double seconds = 0;  // game seconds from Play to the result

  const char* outcome() const { return !finished ? "unfinished" : (won ? "won" : "lost"); }
};

// What an idle player's run of a level showed.
struct IdleRun {
  bool entered = false;
  bool tutorial = false;  // a tutorial showed, which waits for the player's tap
  bool ended = false;     // the result opened within the minute after the clock's end
  bool lost = false;
  std::string customers;  // those still in the scene at the end, when it did not end
};

class LevelTableRun : public JourneyFixture {
 public:
  static constexpr double kIdleSecondsAfterClock = 60.0;

  // 1 ticket hall, 2 food court, 3 screening hall.
  static int areaOf(int level) { return LevelScreen::phaseOfLevel(level); }
  static int levelInArea(int level) { return level - (areaOf(level) - 1) * kLevelsPerArea; }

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

  // How a level of that goal is won or lost.
  static const char* goalRule(int goal) {
    switch (goal) {
      case GOAL_SERVE_CUSTOMERS: return "won when the customers served reach the goal's target by the end";
      case GOAL_EARN_COINS: return "won when the coins earned reach the goal's target by the end";
      case GOAL_DONT_LOSE_CUSTOMER: return "lost as soon as a customer leaves unserved";
      case GOAL_FINISH_IN_TIME: return "won only when every customer of the level is served";
      default: return "won with the coin bar at half or more";
    }
  }
  static const char* areaName(int level) {
    switch (areaOf(level)) {
      case 1: return "ticket hall";
      case 2: return "food court";
      default: return "screening hall";
    }
  }

  // A clean store and random source for one run, with `level` reached as a player who won the level
  // before finds the map: that level's result left `CurrentLevel` at it, and the map on its page. The
  // play areas' stations, tools and items open by the level number when the level is prepared, so a
  // clean store opens what a player who got there has open; the upgrades are the ones bought, none.
  void freshStore(int level, std::uint64_t seed) {
    engine::UserDefault::getInstance().open("");
    engine::Random::instance().seed(seed);
    isHintAvailable = false;
    InitializeDefaultConfig();
    setReachLevel(level);
    CurrentLevel = level - 1;
    CurrentPhase = areaOf(std::max(1, level - 1));
    if (level > 1) saveInt("LevelScreenMaintain", (level - 2) / LevelScreen::kLevelsPerPage);
    // The map primed the level generator on the player's first visit, long before.
    saveBool("IsStartPOpupOpen", true);
    // The entry chain's offers after the level before and for this level (rate us, the prize wheel)
    // were made on an earlier visit: the run goes straight to the level tap.
    for (int offered : {level - 1, level}) {
      saveInt(formatText("Level%d", offered), 1);
      saveBool(formatText("SpinOpen%d", offered), true);
    }
  }

  // From the map into `level`'s play area; null with the player's failure when a screen did not come.
  PlayArea* enterFromMap(JourneyPlayer& player, int level) {
    director().replaceScene(LevelScreen::createScene());
    step();
    LevelStartPopup* start = player.openStartPopup(level);
    if (!start) return nullptr;
    return player.play(start);
  }

  // `level` on `seed` by its area's careful player; `failure` says why a run did not get into the level.
  TableRow playCarefully(int level, std::uint64_t seed, std::string* failure = nullptr) {
    freshStore(level, seed);
    TableRow row;
    row.goal = GetGoal(levelInArea(level));
    JourneyPlayer player = makePlayer();
    PlayArea* area = enterFromMap(player, level);
    if (!area) {
      if (failure) *failure = player.failure();
      return row;
    }
    row.entered = true;
    const auto startFrame = director().getTotalFrames();
    row.finished = player.playToResult(area) != nullptr;
    row.seconds = static_cast<double>(director().getTotalFrames() - startFrame) * kStep;
    row.won = row.finished && !area->isLevelLost();
    row.percentage = area->getTopPanel()->getProgressPercentage();
    row.stars = StoredValues::starsFor(row.percentage);
    return row;
  }

  // `level` on `seed` with nobody tapping, until its result or a minute after its clock's end.
  IdleRun playIdle(int level, std::uint64_t seed, std::string* failure = nullptr) {
    freshStore(level, seed);
    IdleRun run;
    JourneyPlayer player = makePlayer();
    PlayArea* area = enterFromMap(player, level);
    if (!area) {
      if (failure) *failure = player.failure();
      return run;
    }
    run.entered = true;
    run.tutorial = isHintAvailable;
    double afterClock = 0;
    for (double t = 0; t < JourneyPlayer::kLevelSeconds && afterClock <= kIdleSecondsAfterClock; t += 0.25) {
      if ((run.ended = area->getChildByTag(TAG_MODAL_POPUP) != nullptr)) break;
      playFrames(0.25);
      if (area->getTopPanel()->isTimerOver()) afterClock += 0.25;
    }
    run.lost = run.ended && area->isLevelLost();
    if (!run.ended || run.tutorial) run.customers = customersIn(area);
    return run;
  }

  static void printRow(int level, std::uint64_t seed, const TableRow& row) {
    std::printf("[table] level %3d seed %llu | %-16s | coin bar %5.1f %% | %d stars | %-10s | %6.1f s\n", level,
                static_cast<unsigned long long>(seed), goalName(row.goal), row.percentage, row.stars, row.outcome(),
                row.seconds);
  }

  // The customers still in the scene: how many, and each one's name, destination code, hearts and walk.
  static std::string customersIn(PlayArea* area) {
    int count = 0;
    std::string each;
    for (Character* c : area->customersInHall()) {
      if (c == area->getServant()) continue;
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

}  // namespace journey_test
