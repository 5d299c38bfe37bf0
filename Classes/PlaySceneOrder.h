#pragma once
// z-orders and tags of the play scenes' own layers: where the in-play display, the tutorial overlay and
// the display's floating texts and flying items sit, and the tags by which they are found again.
inline constexpr int Z_TOP_PANEL = 100;
inline constexpr int Z_HINT = 999;
inline constexpr int Z_ACTIVITY_POPUP = 1000;
inline constexpr int TAG_WALKTHROUGH_HINT = 898;
inline constexpr int TAG_NO_SPACE = 55555;
