#pragma once
// The daily challenges: each day three of six kinds are set; a counter per kind feeds the count and the
// percentage (count / target x 100, not capped) that the daily-challenge popup shows and rewards.

inline constexpr int DC_WATCH_AD = 0;             // target 3 reward videos
inline constexpr int DC_TREAT_CUSTOMER = 1;       // target 50 coin collections in play
inline constexpr int DC_USE_POWER_UP = 2;         // target 2 boosters at one level start
inline constexpr int DC_COMPLETE_LEVEL = 3;       // target 5 levels with more stars than before
inline constexpr int DC_GET_COINS = 4;            // target 1000 coins credited
inline constexpr int DC_PLAY_WITHOUT_LOSING = 5;  // target 3 levels with more stars than before
inline constexpr int kDailyChallengeKinds = 6;
inline constexpr int kDailyChallengeSlots = 3;

// Starts a new day's set: three different kinds in random order for the slots 0 to 2, every counter
// back to 0, and today's day of the month recorded under "ResetDailyChallenge" so the launch check does
// not reset again the same day. Counts and percentages keep their old values until each kind's counter
// next rises; that first new count also clears the kind's claim flag "FirstTimeComplet%d", so a challenge
// completed today can be claimed today even if it was claimed on an earlier day.
void ResetDailyChallenge();

// Whether today's reset is still due: the day of the month the last reset recorded is not today's.
bool isDailyChallengeResetDue();

// A kind as the day's screens show it (the daily-challenge popup and the map's badge). A kind not counted
// since the day's reset reads as 0 %, count 0 and unclaimed: its stored figures and claim flag are the
// old day's until its first new count, and must neither be claimed again nor block today's claim.
struct DailyChallengeDay {
  float progress = 0.0f;
  int count = 0;
  bool claimed = false;
  // Complete today and not yet claimed.
  bool claimable() const { return progress >= 100.0f && !claimed; }
};
DailyChallengeDay dailyChallengeToday(int kind);

// The kind in slot 0, 1 or 2; 0 when never set.
int GetWhichDailyChallengeSet(int slot);

// The percentage of a kind; 0 when never set.
void addDailyChallengeProgress(int kind, float percent);
float getDailyChallengeProgress(int kind);

// The count of a kind shown against its target; 0 when never set.
void addDailyChallengeCompleteCount(int kind, int count);
int getDailyChallengeCompleteCount(int kind);

// A reward video's reward was granted.
void DailyChallengeAddWatchAd();
// A coin collection in play (a customer's payment or an appreciation bonus).
void DailyChallengeAddTreatCustomer();
// A booster selected at a level start; the count and percentage are written only from the second one
// on (the start popup sets the counter back to 0 below 2 afterwards).
void DailyChallengeAddUsePowerUp();
