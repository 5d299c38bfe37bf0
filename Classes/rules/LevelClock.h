#pragma once
// The seconds the in-play clock starts from: the level's time limit, plus the extra time of the
// "More Time" booster when it was chosen for the level. The time limit itself (and with it the arrival
// interval and the goal sentence) never includes the extra time.
inline constexpr int kMoreTimeBonusSeconds = 30;
int levelClockStartSeconds();
