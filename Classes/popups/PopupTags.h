#pragma once
// z-orders and tags by which openers place popups and find them again.
inline constexpr int Z_MENU_POPUP = 101;
inline constexpr int Z_LEVEL_POPUP = 10000;
inline constexpr int TAG_START_POPUP = 1006;
inline constexpr int TAG_SUB_POPUP = 1001;
inline constexpr int TAG_BOOSTER_POPUP = 1004;
inline constexpr int TAG_STORE_POPUP = 999;
inline constexpr int TAG_MODAL_POPUP = 2373;
inline constexpr int TAG_BOOSTER_INSUFFICIENT = 50000;
// The z-order of the insufficient popup over the booster popup.
inline constexpr int Z_BOOSTER_INSUFFICIENT = 100;
// The z-order of the pause popup in the in-play display.
inline constexpr int Z_PAUSE_POPUP = 10000;
