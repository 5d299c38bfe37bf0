#pragma once
// Currency changes that are stored already while their icons still fly to or from a counter. A reward or
// spend is written to the store when its flight starts, so nothing is lost when the screen goes before
// the icons land; the counters show the stored count minus what is still flying, so they change when the
// icons arrive. Kinds: 0 coins, 1 diamonds, 2 energy (kCurrencyCoins... in services/CurrencyFlight.h).

// Adds `amount` to the stored count of `kind` (INCCoin, INCDiamond or INCPower, which floor the result
// at 0) and returns the change actually stored; 0 and nothing stored for another kind.
int storeCurrencyChange(int kind, int amount);
// getCoin, getDiamond or getPower; 0 for another kind.
int storedCurrency(int kind);

// Enters a change in the record; returns its id (0, and nothing entered, for a zero change or another
// kind).
int holdCurrencyInFlight(int kind, int change);
// Takes the entry out; an unknown id (0 included) does nothing.
void releaseCurrencyInFlight(int id);
// The sum of the entries of `kind`.
int currencyInFlight(int kind);
// What a counter of `kind` shows: the stored count minus what is still flying.
int shownCurrency(int kind);
