/*
 * Turns the time since a stored stamp into energy and tells how long the next gain takes. When
 * energy is already at the cap it stops before reading the stamp. A gain renews the stamp, so the
 * same seconds are not paid twice.
 */
#include "rules/EnergyTimer.h"

#include "rules/Currency.h"
#include "rules/SavedValues.h"
#include "rules/YearlessStamp.h"

namespace {

constexpr YearlessStampKeys kStampKeys{"GlobalTimerSavedMonth", "GlobalTimerSavedDay", "GlobalTimerSavedHour",
                                       "GlobalTimerSavedMin", "GlobalTimerSavedSec"};
const char* const kPowerKey = "GamePower";

}  // namespace

void saveEnergyStamp() { saveYearlessStamp(kStampKeys); }

float InitEnergyTimer() {
  if (getPower() >= kEnergyCap) return 0.0f;
  // A stamp never written reads as 31 December of the year before: the first drop refills.
  const double elapsed = secondsSinceYearlessStamp(kStampKeys);

  const auto periods = static_cast<long long>(elapsed / kEnergyRefillPeriod);
  if (periods >= 1) {
    const long long gain = periods * kEnergyRefillGain;
    // The gain is cut to the cap while still a long long, so the cast to int cannot overflow; 400
    // s give 2 periods and 10 energy.
    INCPower(gain > kEnergyCap ? kEnergyCap : static_cast<int>(gain));
    if (getPower() > kEnergyCap) saveInt(kPowerKey, kEnergyCap);
    saveEnergyStamp();
  }
  // `elapsed` still holds the value from before any renewal: 400 returns the full 180, while
  // exactly 180 returns 0.
  if (elapsed < 0.0 || elapsed > kEnergyRefillPeriod) {
    saveEnergyStamp();
    return static_cast<float>(kEnergyRefillPeriod);
  }
  return static_cast<float>(kEnergyRefillPeriod - elapsed);
}
