#pragma once
// The 32 achievements (0 to 31): persistent counters, each rewriting the percentages of the achievements
// it feeds whenever it changes. Percentages are not capped (they pass 100 with the counter); the
// achievement popup offers a reward from 100 on. Every write flushes.

inline constexpr int kAchievementCount = 32;

void addAchivementProgress(int id, float percent);
// 0 when never written.
float getAchivementProgress(int id);

// Counting operations: one more event.
void addPowerUsed();            // 0: / 25, 1: / 50
void addCashOutCombo();         // 2: / 50, 3: / 100, 4: / 250
void addServedCustomer();       // 5: / 50, 6: / 250, 7: / 500, 8: / 1000
void addServed250OrderP3();     // 14: / 250
void addTicketToCustomer();     // 9 and 12: / 250
void addReadNewspaperPhase1();  // 10: / 250
void addReadNewspaperPhase2();  // 11: / 250
void addServedFoodPhase2();     // 11 and 13: / 250 (11 follows whichever of its two counters moved last)
void addHandBand();             // 22: / 250

// Storing operations: the value becomes the counter (it may go down).
void addUnlockAllRelaxingChair(int value);     // 16: / 2
void addFullyUpgradeWaitingChair(int value);   // 17: / 3
void addFullyUpgradeTicketCounter(int value);  // 18: / 3
void addFullyUpgradeTicketMachine(int value);  // 19: / 3
void addFullyUpgradeReadingChair(int value);   // 20: / 3
void addFullyUpgradeRelaxingChair(int value);  // 21: / 3
void addUnlockAllStorage(int value);           // 23: / 5
void addUnlockAllItemPhase1(int value);        // 25: / 8
void addUnlockAllItemPhase2(int value);        // 26: / 11

// Achievements 15, 24 and 27 have no counter: their progress stays 0. These take their callers' values
// and store nothing.
void addUnlockAllWaitingChair(int value);
void addComplete15LevelLooseAnyCustomer(int value);
void addUnlockAllItemPhase3(int value);

// The reached level as the progress of achievement 28, 29, 30 or 31 (level / 10, 50, 100, 150 x 100),
// stored and returned truncated. 31 cannot reach 100: the map has 144 levels.
int getReachedLevel10();
int getReachedLevel50();
int getReachedLevel100();
int getReachedLevel150();
