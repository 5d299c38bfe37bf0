#pragma once
#include "rules/ActivityCodes.h"
#include "PlaySceneOrder.h"
// Codes, tags and z-orders of the ticket hall that only its scene uses.

// Places of the ticket hall a character is sent to.
inline constexpr int P1_BOX = 1009;
inline constexpr int P1_WAITING_SEAT_2 = 1013;
inline constexpr int P1_EXIT = 1016;
inline constexpr int P1_CASH_COUNTER = 1018;
inline constexpr int P1_CASH_QUEUE_1 = 1019;
inline constexpr int P1_CASH_QUEUE_39 = 1057;

inline constexpr int Z_TILE_MAP = 100;

// Places of the cash queue's slot table; place 0 is never used.
inline constexpr int kCashQueuePlaces = 40;
inline constexpr int kWaitingSeats = 3;

// A right-table item holds at most this many copies; every level starts full.
inline constexpr int kRightTableFull = 5;
// Tags of the stamp bubble's ticket icon: the colour ordered.
inline constexpr int P1_STAMP_ICON_RED = 11;
inline constexpr int P1_STAMP_ICON_BLUE = 22;
inline constexpr int P1_STAMP_ICON_GREEN = 33;
