#pragma once
// The stored configuration of each activity, item, station or step code, and the coins of the running
// level. Every setter flushes.

// Item level: -1 locked, 0 never configured (locked, and never opened at a level start), 1 or more open.
int getLevelOf(int code);
void setLevelOf(int code, int level);

// The level within the play area (1 to 48) from which tier 0 (the unlock), 1 or 2 (upgrades) is
// available; 0 when never configured.
int getShopUnlockLevel(int code, int tier);
void setShopUnlockLevel(int code, int tier, int level);

// The stored price of a tier (nothing reads it back).
void setItemPrice(int code, int tier, int price);

// Coins a customer pays for an activity; 0 until the first level start of its play area writes it.
int getActivityCoin(int code);
void setActivityCoin(int code, int coins);

// Seconds of patience an activity gives a customer; 0 when never configured.
float getActivityPatience(int code);
void setActivityPatience(int code, float seconds);

// Coins collected in the running level; `addPlayareaCoins` takes negative amounts too (no floor).
void addPlayareaCoins(int coins);
int getPlayareaCoins();
void resetPlayareaCoins();
