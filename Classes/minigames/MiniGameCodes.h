#pragma once
// What the ticket hall's mini-games report to their scene (the ticket hall ignores it), and tags of
// their nodes.
#include "PlaySceneOrder.h"

inline constexpr int P1_RESULT_VIP_STAMP = 88887878;
inline constexpr int P1_RESULT_TICKET_PRINT = 88887879;
inline constexpr int P1_RESULT_TICKET_BOOK = 88887880;
inline constexpr int P1_RESULT_SEAT_SELECT = 88887881;

// The ticket hall adds its mini-games at Z_ACTIVITY_POPUP (PlaySceneOrder.h), without a tag.

// The font of the ticket hall's mini-games.
inline constexpr const char* kMiniGameFont = "ARLRDBD.ttf";
