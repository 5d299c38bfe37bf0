#pragma once
// Values the launch and the splash screen set once and every screen reads for the rest of the run.
#include <string>

namespace engine {
class Animation;
class SpriteFrameCache;
}  // namespace engine

// Every device uses the tall-screen layouts.
extern bool isIphone5;
// Design units the tall-screen layouts add vertically (the cross-promotion button sits at window
// height - 110 + I5_Width); 44 from launch.
extern int I5_Width;
inline constexpr int kTallScreenOffset = 44;
// The games service's leaderboard, set at launch from the bridge settings.
extern std::string LeaderboardId;
// The engine's sprite-frame cache, kept once the splash screen has loaded the atlases; null before.
extern engine::SpriteFrameCache* frameCache;
// The coin spin: 11 frames "Common_MoveCoinAnim1.png" .. "11", 0.05 s each (0.55 s a turn). Made by the
// splash screen, held for the whole run; null before.
extern engine::Animation* AnimCoin;
