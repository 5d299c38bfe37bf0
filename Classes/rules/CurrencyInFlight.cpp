/*
 * Books currency changes in the store and keeps a separate in-memory record of those still flying,
 * from which the counters work out what to show. The record does not outlive the process, but the
 * stored balances do.
 */
#include "rules/CurrencyInFlight.h"

#include <map>
#include <utility>

#include "rules/Currency.h"

namespace {

constexpr int kKinds = 3;

struct Entry {
  int kind;
  int change;
};

// Main loop only, like every game state.
std::map<int, Entry>& record() {
  static std::map<int, Entry> entries;
  return entries;
}
// Starts at 1 so that 0 can mean that no entry was made.
int gNextId = 1;

bool isKind(int kind) { return kind >= 0 && kind < kKinds; }

}  // namespace

int storedCurrency(int kind) {
  switch (kind) {
    case 0:
      return getCoin();
    case 1:
      return getDiamond();
    case 2:
      return getPower();
    default:
      return 0;
  }
}

int storeCurrencyChange(int kind, int amount) {
  if (!isKind(kind)) return 0;
  const int before = storedCurrency(kind);
  if (kind == 0) INCCoin(amount);
  if (kind == 1) INCDiamond(amount);
  if (kind == 2) INCPower(amount);
  // Reads the balance back because of the floor: taking 50 from 30 returns -30.
  return storedCurrency(kind) - before;
}

int holdCurrencyInFlight(int kind, int change) {
  if (!isKind(kind) || change == 0) return 0;
  const int id = gNextId++;
  record().emplace(id, Entry{kind, change});
  return id;
}

void releaseCurrencyInFlight(int id) { record().erase(id); }

int currencyInFlight(int kind) {
  int sum = 0;
  for (const auto& [id, entry] : record()) {
    if (entry.kind == kind) sum += entry.change;
  }
  return sum;
}

// With 150 stored and +50 in flight the counter shows 100; after a spend of 50 from 100 it also
// stays at 100 until release.
int shownCurrency(int kind) { return storedCurrency(kind) - currencyInFlight(kind); }
