#pragma once
// Codes, tags and places of the food court that only its scene and its mini-games use.
#include "PlaySceneOrder.h"
#include "rules/ActivityCodes.h"

// Node tag of the food court's first customer; the k-th customer (from 0) is tagged this plus k.
inline constexpr int P2_CUSTOMER_TAG_BASE = 10456;

// Usable places of the cash counter's table; place 0 is never used, so places 1 to 19 hold customers
// (destination codes 79 to 97).
inline constexpr int kP2CashQueuePlaces = 20;
inline constexpr int P2_CASH_QUEUE_1 = P2_CASH_COUNTER + 1;
inline constexpr int P2_CASH_QUEUE_19 = P2_CASH_COUNTER + kP2CashQueuePlaces - 1;

inline constexpr int kP2WaitingSeats = 3;
inline constexpr int kP2DiningSeats = 4;

// The stored rotations of the machines' mini-games.
inline constexpr const char* kDrinkGameKey = "P2_POPCORN_FLAVOUR";
inline constexpr const char* kPopcornGameKey = "P2_POPCORN";

inline constexpr int Z_P2_TILE_MAP = 1000;

// The outside chairs' upgrade item.
inline constexpr int UPGRADE_PH2_OUTSIDE_CHAIRS = 4;

// The servant counts as standing at a machine closer than this to the machine's servant point.
inline constexpr float kP2AtMachineDistance = 20.0f;
