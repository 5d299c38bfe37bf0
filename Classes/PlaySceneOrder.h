#pragma once
// z-orders and tags every play scene shares: where the in-play display, the tutorial overlay, the
// characters and the display's floating texts and flying items sit, and the tags by which customers,
// effects, the result popup and the mini-games are found again. Each play area keeps its own codes and
// stations in a header of its own.
#include "popups/PopupTags.h"

inline constexpr int Z_TOP_PANEL = 100;
inline constexpr int Z_HINT = 999;
inline constexpr int Z_ACTIVITY_POPUP = 1000;
inline constexpr int TAG_WALKTHROUGH_HINT = 898;
inline constexpr int TAG_NO_SPACE = 55555;

// The characters walk and stand at this z among the scene's decorations.
inline constexpr int Z_CHARACTER = 80;

// Node tag of the first customer of a level in the ticket hall and the screening hall; the k-th customer
// (from 0) is tagged this plus k.
inline constexpr int CUSTOMER_TAG_BASE = 1005456;

// The selection glow of a seat or a station.
inline constexpr int TAG_EFFECT = 555;

// The level result and the modal mini-games sit at Z_LEVEL_POPUP with TAG_MODAL_POPUP (PopupTags.h): while
// a child of the scene holds that tag, no second result opens.
