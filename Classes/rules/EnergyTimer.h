#pragma once
// Energy refills over time: 5 energy for every whole 180 s below 50, measured from a stamp in local time
// (month, day, hour, minute, second, without a year) kept in "GlobalTimerSaved*". The part of a period
// beyond the last whole one is dropped. Energy above 50 from rewards stays (the cap holds for refills).

inline constexpr int kEnergyRefillPeriod = 180;
inline constexpr int kEnergyRefillGain = 5;
inline constexpr int kEnergyCap = 50;

// Applies the refill and returns the seconds to the next gain (0 while energy is 50 or more, with
// nothing stored). A stamp in the future (as a December stamp read in January is) or older than one
// period is renewed and 180 returned.
float InitEnergyTimer();
// Stores the current local time as the stamp (flushed).
void saveEnergyStamp();
