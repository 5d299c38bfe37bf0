#pragma once
// The journey's fixture: the game's art and first-launch defaults (the popup fixture), the clock fixed
// at a local time, the hall's globals cleared after each test, and the stored values a level changes,
// read from the store and predicted from a level's result and what the player bought on the map.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "JourneyPlayer.h"
#include "game/rules/LevelGlobals.h"
#include "display/TopPanel.h"
#include "rewards/UpgradeItems.h"
#include "game/menus/MenusFixture.h"
#include "rules/Currency.h"
#include "rules/ActivityDesign.h"
#include "rules/DailyChallenge.h"
#include "rules/EnergyTimer.h"
#include "rules/GameGlobals.h"
#include "rules/ItemConfig.h"
#include "rules/LaunchGlobals.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "engine/platform/Clock.h"
#include "engine/resources/TextureArchive.h"

namespace journey_test {

inline constexpr int kJourneyLevels = 12;

// What one level's play showed: its figures at the result, the energy on the map before its start and
// the upgrades the player bought on the map's way to it.
struct LevelRecord {
  int level = 0;
  bool finished = false;
  bool won = false;
  int energyBefore = 0;
  int served = 0;
  int combos = 0;
  int coins = 0;  // the play area's coins, paid at the result
  float percentage = 0;
  std::vector<JourneyPlayer::Purchase> purchases;
  std::string describe() const {
    char text[200];
    std::snprintf(text, sizeof text, "%s, energy %d before, served %d, combos %d, coins %d, coin bar %.1f %%",
                  won ? "won" : "lost", energyBefore, served, combos, coins, percentage);
    return text;
  }
};

// The stored values a level changes.
struct StoredValues {
  int reached = 0;
  std::vector<int> stars;  // levels 1 to n
  int coins = 0, diamonds = 0, energy = 0;
  int servedCounter = 0, comboCounter = 0;  // achievement counters
  int completedLevels = 0;                  // daily challenge: levels with more stars than before
  bool energyStamped = false;               // the energy refill's time stamp was ever written
  std::array<int, kUpgradeItems> upgrades{};  // each station upgrade's level

  static StoredValues read(int levels) {
    StoredValues v;
    v.reached = getReachLevel();
    for (int level = 1; level <= levels; ++level) v.stars.push_back(getLevelStar(level));
    v.coins = getCoin();
    v.diamonds = getDiamond();
    v.energy = getPower();
    v.servedCounter = savedInt("AC_ServedCustomer");
    v.comboCounter = savedInt("AC_CashOutCombo");
    v.completedLevels = getDailyChallengeCompleteCount(DC_COMPLETE_LEVEL);
    v.energyStamped = savedInt("GlobalTimerSavedDay") != 0;  // a day of the month is 1 to 31
    for (int item = 0; item < kUpgradeItems; ++item) v.upgrades[static_cast<std::size_t>(item)] = getUpgradeStats(item);
    return v;
  }

  // Stars the result gives for a coin bar at `percentage`.
  static int starsFor(float percentage) {
    int stars = 0;
    for (int s = 1; s <= 3; ++s) {
      if (percentage >= static_cast<float>(LevelFinishPopup::kStarPercent[static_cast<std::size_t>(s - 1)])) stars = s;
    }
    return stars;
  }

  // These values after `record`'s level: each upgrade bought on the map took its price and gained a
  // level; the start took its energy; the result paid the play area's coins, counted its customers and
  // combos, kept the better stars, and after a win reached the next level with a diamond for an odd one.
  StoredValues after(const LevelRecord& record) const {
    StoredValues v = *this;
    for (const JourneyPlayer::Purchase& bought : record.purchases) {
      v.coins -= bought.price;
      ++v.upgrades.at(static_cast<std::size_t>(bought.item));
    }
    v.energy = record.energyBefore - LevelStartPopup::kPlayEnergy;
    // Energy's first drop below the cap, with no stamp yet, refills it to the cap and stamps the time.
    if (v.energy < kEnergyCap && !v.energyStamped) {
      v.energy = kEnergyCap;
      v.energyStamped = true;
    }
    v.coins += record.coins;
    v.servedCounter += record.served;
    v.comboCounter += record.combos;
    int& stars = v.stars.at(static_cast<std::size_t>(record.level - 1));
    const int earned = starsFor(record.percentage);
    if (earned > stars) {
      stars = earned;
      ++v.completedLevels;
    }
    if (record.won) {
      v.reached = std::max(v.reached, record.level + 1);
      if (record.level % 2 == 1) ++v.diamonds;
    }
    return v;
  }

  bool operator==(const StoredValues&) const = default;
  std::string describe() const {
    std::string stars;
    for (int s : this->stars) stars += std::to_string(s);
    std::string levels;
    for (int l : upgrades) levels += std::to_string(l);
    char text[300];
    std::snprintf(text, sizeof text,
                  "reached %d, stars %s, coins %d, diamonds %d, energy %d%s, served %d, combos %d, completed %d, "
                  "upgrades %s",
                  reached, stars.c_str(), coins, diamonds, energy, energyStamped ? " (stamped)" : "", servedCounter,
                  comboCounter, completedLevels, levels.c_str());
    return text;
  }
};

class JourneyFixture : public menus_test::MenusFixture {
 protected:
  static constexpr int kLevels = kJourneyLevels;

  void SetUp() override {
    resetLevelGlobals();
    MenusFixture::SetUp();
  }
  void TearDown() override {
    MenusFixture::TearDown();
    if (Activity) Activity->release();
    Activity = nullptr;
    resetLevelGlobals();
    engine::TextureArchive::resetKey();
  }

  // A test that leaves the level it played in `CurrentLevel` would otherwise hand it to the next
  // test's map.
  static void resetLevelGlobals() { rules_test::resetLevelGlobals(); }

  std::function<void()> afterFrame;

  // The player's waits run frame by frame, calling `afterFrame` (when set) after each.
  JourneyPlayer makePlayer() {
    return JourneyPlayer([this](engine::Vec2 p) { tap(p); }, [this](double seconds) { playFrames(seconds); });
  }
  void playFrames(double seconds) {
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kStep)));
    for (int i = 0; i < frames; ++i) {
      step();
      if (afterFrame) afterFrame();
    }
  }

  // On the map, energy short of a start: the clock moves on a refill period at a time while the map's
  // bar refills it.
  void waitForEnergy() {
    for (int period = 0; period < 10 && getPower() < LevelStartPopup::kPlayEnergy; ++period) {
      engine::Clock::instance().setNow(engine::Clock::instance().now() + kEnergyRefillPeriod);
      playFrames(1.5);
    }
  }

  // From the map: `level` played to its result and back to the map.
  // `onPlaying` runs once the play area is in play.
  LevelRecord playLevel(JourneyPlayer& player, int level, const std::function<void()>& onPlaying = {}) {
    LevelRecord record;
    record.level = level;
    waitForEnergy();
    record.energyBefore = getPower();
    LevelStartPopup* start = player.openStartPopup(level);
    record.purchases = player.takePurchases();
    if (!start) return record;
    PlayArea* area = player.play(start);
    if (!area) return record;
    if (onPlaying) onPlaying();
    LevelFinishPopup* result = player.playToResult(area);
    if (!result) return record;
    record.won = !area->isLevelLost();
    record.served = area->getTopPanel()->getServedCustomer();
    record.combos = TotalCombo;
    record.coins = getPlayareaCoins();
    record.percentage = area->getTopPanel()->getProgressPercentage();
    record.finished = player.resultToMap(result, record.won);
    return record;
  }
};

}  // namespace journey_test
