/*
 * Maps each code, and for shop data each tier, to a key of its own in the key-value store. Nothing
 * is cached here, so each getter reads the store and sees the latest save. The running level's
 * coins share one key and are stored as well, so they carry over until `resetPlayareaCoins` is
 * called.
 */
#include "rules/ItemConfig.h"

#include <string>

#include "rules/IntMath.h"
#include "rules/SavedValues.h"
#include "services/TextFormat.h"

namespace {

std::string itemLevelKey(int code) { return formatText("%s_%d", "PlayAreaItemLevel", code); }
// Code 55 with tier 0 gives "Shop_55_0_UnlockUpdate_At". A changed format would make values
// already stored read as 0.
std::string unlockLevelKey(int code, int tier) { return formatText("Shop_%d_%d_UnlockUpdate_At", code, tier); }
std::string coinKey(int code) { return formatText("ACTIVITY_%d_Coin", code); }
std::string patienceKey(int code) { return formatText("ACTIVITY_%d_Patience", code); }
const char* const kPlayareaCoinsKey = "Playarea_Coins";

}  // namespace

int getLevelOf(int code) { return savedInt(itemLevelKey(code)); }
void setLevelOf(int code, int level) { saveInt(itemLevelKey(code), level); }

int getShopUnlockLevel(int code, int tier) { return savedInt(unlockLevelKey(code, tier)); }
void setShopUnlockLevel(int code, int tier, int level) { saveInt(unlockLevelKey(code, tier), level); }

void setItemPrice(int code, int tier, int price) {
  saveInt(formatText("Shop_%d_%d_UnlockUpdate_Price", code, tier), price);
}

int getActivityCoin(int code) { return savedInt(coinKey(code)); }
void setActivityCoin(int code, int coins) { saveInt(coinKey(code), coins); }

float getActivityPatience(int code) { return savedFloat(patienceKey(code)); }
void setActivityPatience(int code, float seconds) { saveFloat(patienceKey(code), seconds); }

// The sum is held at the int range, so a huge stored value cannot wrap round to a negative one.
void addPlayareaCoins(int coins) { saveInt(kPlayareaCoinsKey, saturatingAdd(savedInt(kPlayareaCoinsKey), coins)); }
int getPlayareaCoins() { return savedInt(kPlayareaCoinsKey); }
void resetPlayareaCoins() { saveInt(kPlayareaCoinsKey, 0); }
