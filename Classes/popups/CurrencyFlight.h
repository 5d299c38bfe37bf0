#pragma once
// The flight of three currency icons from the currency bar to a button: a burst at the start point,
// the icons bounce in one after another, fly to the destination (the first with a trail and the
// "coin go" sound) and fade. `arrival` runs once, when the first icon arrives, 1.45 s after the call.
#include <functional>

#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

// Currency kinds of the flights and of the insufficient popup.
inline constexpr int kCurrencyCoins = 0;
inline constexpr int kCurrencyDiamonds = 1;
inline constexpr int kCurrencyEnergy = 2;

// The seconds from the call to the first icon's arrival.
inline constexpr float kCurrencyFlightArrival = 1.45f;

// `type`: kCurrencyEnergy (from `PowerDest`), kCurrencyDiamonds (`DiamondDest`), otherwise coins
// (`CoinDest`). Everything is added to `host` at z 100 and below, global z-order 1.
void flyCurrency(engine::Node* host, int type, const engine::Vec2& destination, std::function<void()> arrival);
