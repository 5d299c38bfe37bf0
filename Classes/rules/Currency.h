#pragma once
// Coins, diamonds and energy ("power"). One add operation earns (positive) and spends (negative); a
// result below 1 is stored as 0, so the add never refuses a spend: a caller that must not give credit
// checks the balance first. Every change flushes.

// Coins; a negative stored value is first rewritten as 0.
int getCoin();
// Also counts toward the daily coins challenge when coins is 1 or more.
void INCCoin(int coins);

int getDiamond();
void INCDiamond(int diamonds);

int getPower();
void INCPower(int power);
