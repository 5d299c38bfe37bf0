/*
 * Defines the single instance of each global that the header only declares, with the values that
 * hold until a level or a setting changes them.
 */
#include "rules/GameGlobals.h"

int CurrentLevel = 0;
int CurrentPhase = 0;
int LevelTotalCustomer = 1;
int LevelTotalSeconds = 0;
int LevelCoinTarget = 0;
std::array<std::vector<int>, kMaxCustomers> CarActivity;
ActivityDesign* Activity = nullptr;
bool isHintAvailable = false;
int UnlockActivity = -1;
int TotalCombo = 0;

int LanguageID = 0;
int music = 1;
int effects = 1;
int IsInAppOpen = 0;

engine::Vec2 CoinDest;
engine::Vec2 DiamondDest;
engine::Vec2 PowerDest;

unsigned TagExpression = 0;
