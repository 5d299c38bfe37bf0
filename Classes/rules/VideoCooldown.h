#pragma once
// The store's reward-video cooldown: a stamp in local time (month, day of the month, hour, minute,
// second, without the year) and a 300-second countdown from it. The countdown goes on while the game is
// closed.

inline constexpr float kWatchVideoCooldownSeconds = 300.0f;

// Starts the cooldown now.
void SetWatchVideoTime();

// Seconds left, 0 to 300. Once 300 s have passed it sets "TimeOver_WatchVideoStore"; a stamp more than
// 300 s old or in the future (read with the current year) is renewed and 300 is returned.
float getWatchVideoTime();
