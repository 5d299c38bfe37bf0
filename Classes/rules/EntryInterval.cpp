/*
 * Picks the arrival interval by phase and level band. Only the ticket hall derives it from the
 * time limit and the customer count; the other halls use fixed steps, so `customers` has no effect
 * there.
 */
#include "rules/EntryInterval.h"

#include "rules/ActivityCodes.h"
#include "rules/GameGlobals.h"

namespace {

float ticketHallInterval(int level, int customers) {
  // The check avoids a division by zero, and the division drops the fraction before the
  // shortening: 180 s for 14 customers at level 3 give 12, then 12 - 2.4 = 9.6 s.
  const int base = customers <= 0 ? 0 : LevelTotalSeconds / customers;
  double shortening;
  if (level <= 4) shortening = -0.20;
  else if (level <= 9) shortening = -0.15;
  else if (level <= 14) shortening = -0.05;
  else if (level <= 19) shortening = -0.07;
  else shortening = -0.10;
  return static_cast<float>(base + base * shortening);
}

float foodCourtInterval(int level) {
  if (level <= 4) return 17.0f;
  if (level <= 14) return 15.0f;
  if (level <= 19) return 13.0f;
  return 11.0f;
}

float screeningHallInterval(int level) {
  if (level <= 4) return 18.0f;
  if (level <= 9) return 17.0f;
  if (level <= 14) return 16.0f;
  if (level <= 19) return 15.0f;
  return 14.0f;
}

}  // namespace

float customerEntryIntervalFor(int customers) {
  if (CurrentPhase == PHASE_TICKET_AREA) return ticketHallInterval(CurrentLevel, customers);
  if (CurrentPhase == PHASE_FOOD_AREA) return foodCourtInterval(CurrentLevel);
  return screeningHallInterval(CurrentLevel);
}

float getCustomerEntryInterval() { return customerEntryIntervalFor(LevelTotalCustomer); }
