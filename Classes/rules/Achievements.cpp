/*
 * Keeps a saved percentage per achievement and recomputes it from a saved counter. Counting calls
 * read their counter, add one and save it; storing calls overwrite theirs with the caller's value.
 * Both then hand the new number to writeProgress, which sets the percentage of each achievement
 * listed with the call. The reached-level getters have no counter here: they work from
 * getReachLevel() and write the percentage whenever they are called.
 */
#include "rules/Achievements.h"

#include <initializer_list>

#include "rules/IntMath.h"
#include "rules/Progress.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"

namespace {

// An achievement fed by a counter and the counter value at which it reaches 100 per cent.
struct Feed {
  int achievement;
  float target;
};

// Each percentage is recomputed from the whole counter, not added to: a counter of 10 with the
// feeds {0, 25} and {1, 50} writes 40 and 20.
void writeProgress(int counter, std::initializer_list<Feed> feeds) {
  for (const Feed& feed : feeds) {
    addAchivementProgress(feed.achievement, static_cast<float>(counter) * 100.0f / feed.target);
  }
}

void count(const char* key, std::initializer_list<Feed> feeds) {
  // The sum saturates, so a counter at the integer limit stays there instead of wrapping round to
  // a negative percentage.
  const int counter = saturatingAdd(savedInt(key), 1);
  saveInt(key, counter);
  writeProgress(counter, feeds);
}

void store(const char* key, int value, std::initializer_list<Feed> feeds) {
  saveInt(key, value);
  writeProgress(value, feeds);
}

// Saves the percentage with its fraction but returns it cut to a whole number: level 25 of 150
// saves about 16.67 and returns 16. Calling a getter is therefore also a write.
int reachedLevelProgress(int achievement, float levels) {
  const float percent = static_cast<float>(getReachLevel()) / levels * 100.0f;
  addAchivementProgress(achievement, percent);
  return truncateToInt(percent);
}

}  // namespace

void addAchivementProgress(int id, float percent) { saveFloat(formatText("addAchivementProgress%d", id), percent); }
float getAchivementProgress(int id) { return savedFloat(formatText("addAchivementProgress%d", id)); }

void addPowerUsed() { count("AC_PowerUsed", {{0, 25}, {1, 50}}); }
void addCashOutCombo() { count("AC_CashOutCombo", {{2, 50}, {3, 100}, {4, 250}}); }
void addServedCustomer() { count("AC_ServedCustomer", {{5, 50}, {6, 250}, {7, 500}, {8, 1000}}); }
void addServed250OrderP3() { count("addServed250OrderP3", {{14, 250}}); }
void addTicketToCustomer() { count("AC_TicketToCustomer", {{9, 250}, {12, 250}}); }
void addReadNewspaperPhase1() { count("AC_ReadNewspaperPhase1", {{10, 250}}); }
void addReadNewspaperPhase2() { count("AC_ReadNewspaperPhase2", {{11, 250}}); }
void addServedFoodPhase2() { count("AC_ServedFoodPhase2", {{11, 250}, {13, 250}}); }
void addHandBand() { count("AC_HandBand", {{22, 250}}); }

void addUnlockAllRelaxingChair(int value) { store("AC_UnlockAllRelaxingChair", value, {{16, 2}}); }
void addFullyUpgradeWaitingChair(int value) { store("AC_FullyUpgradeWaitingChair", value, {{17, 3}}); }
void addFullyUpgradeTicketCounter(int value) { store("AC_FullyUpgradeTicketCounter", value, {{18, 3}}); }
void addFullyUpgradeTicketMachine(int value) { store("AC_FullyUpgradeTicketMachine", value, {{19, 3}}); }
void addFullyUpgradeReadingChair(int value) { store("AC_FullyUpgradeReadingChair", value, {{20, 3}}); }
void addFullyUpgradeRelaxingChair(int value) { store("AC_FullyUpgradeRelaxingChair", value, {{21, 3}}); }
void addUnlockAllStorage(int value) { store("AC_UnlockAllStorage", value, {{23, 5}}); }
void addUnlockAllItemPhase1(int value) { store("AC_UnlockAllItemPhase1", value, {{25, 8}}); }
void addUnlockAllItemPhase2(int value) { store("AC_UnlockAllItemPhase2", value, {{26, 11}}); }

void addUnlockAllWaitingChair(int) {}
void addComplete15LevelLooseAnyCustomer(int) {}
void addUnlockAllItemPhase3(int) {}

int getReachedLevel10() { return reachedLevelProgress(28, 10); }
int getReachedLevel50() { return reachedLevelProgress(29, 50); }
int getReachedLevel100() { return reachedLevelProgress(30, 100); }
int getReachedLevel150() { return reachedLevelProgress(31, 150); }
