/*
 * Defines the launch-time globals with the values they have before launch fills them.
 */
#include "rules/LaunchGlobals.h"

bool isIphone5 = false;
int I5_Width = 0;
std::string LeaderboardId;
engine::SpriteFrameCache* frameCache = nullptr;
engine::Animation* AnimCoin = nullptr;
