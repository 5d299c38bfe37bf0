#pragma once
// Codes, tags and z-orders of the screening hall that only its scene uses. The item codes (3333 to
// 3338), the refill point and the first and last seats are shared with the characters (ActivityCodes.h).
#include "PlaySceneOrder.h"
#include "rules/ActivityCodes.h"

// Seats: row A holds seats 1 to 7, rows B and C seats 1 to 10; the code is the chair's tag, the order
// of sitting down there and the place a customer is sent to.
inline constexpr int P3_SEAT_A4 = 3342;
inline constexpr int P3_SEAT_A6 = 3344;
inline constexpr int P3_SEAT_B1 = 3346;
inline constexpr int P3_SEAT_C1 = 3356;
inline constexpr int kSeats = P3_SEAT_C10 - P3_SEAT_A1 + 1;

// Places where a new customer waits to be seated.
inline constexpr int P3_ENTRY_SLOT_3 = 3368;
inline constexpr int kEntryPlaces = 3;
inline constexpr int P3_DOOR = 3371;
inline constexpr int P3_EXIT = 3372;

// The four stations with a stock counter, and the counter's full count.
inline constexpr int kCountedStations = 4;
inline constexpr int kStations = 6;
inline constexpr int STOCK_MAX = 5;

// Customers stand over the display (z 101), the display over the hall.
inline constexpr int Z_P3_CUSTOMER = 102;
inline constexpr int Z_P3_TOP_PANEL = 101;
inline constexpr int Z_P3_TILE_MAP = 10000;

inline constexpr bool isSeat(int code) { return code >= P3_SEAT_A1 && code <= P3_SEAT_C10; }
inline constexpr bool isEntryPlace(int code) { return code >= P3_ENTRY_SLOT_1 && code <= P3_ENTRY_SLOT_3; }
inline constexpr bool isP3Station(int code) { return code >= P3_BURGER && code <= P3_WATER; }
