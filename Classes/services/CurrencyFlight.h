#pragma once
// The one flight of three currency icons the game has: a burst at the start point; the icons bounce in
// one after another, hop, fly to the destination while they swell and shrink (the first with a trail and
// the "coin go" sound) and fade. The currency bar flies rewards from a tapped reward to its counter, the
// store flies its video rewards, and the start and booster popups fly a spend from the bar's counter to
// their button. What each caller adds (sounds, logs, count-downs) it does in `landed`.
#include <functional>

#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

// Currency kinds of the flights, the bar, the store and the insufficient popup.
inline constexpr int kCurrencyCoins = 0;
inline constexpr int kCurrencyDiamonds = 1;
inline constexpr int kCurrencyEnergy = 2;

// Seconds from the call to the landing of icon 0 and of icon 2.
inline constexpr float kCurrencyFlightArrival = 1.45f;
inline constexpr float kCurrencyFlightLastArrival = 1.65f;

// The counter a currency flies to or from on the bar: `CoinDest`, `DiamondDest` or `PowerDest`;
// (0, 0) for another kind.
engine::Vec2 currencyCounterPoint(int kind);

struct CurrencyFlight {
  // Everything is added to `host` at z 100 and below, global z-order 1; removing the host removes the
  // flight.
  engine::Node* host = nullptr;
  // Icons "Ls_TopPanel_Coin.png", "Ls_TopPanel_Diamond.png", "Ls_TopPanel_Power.png"; another kind flies
  // "StoreDiamond.png".
  int kind = kCurrencyCoins;
  engine::Vec2 from;
  engine::Vec2 to;
  // The icon (0 to 2) whose landing calls `landed`.
  int landingIcon = 2;
  // A change of `kind` already stored: it stays in the in-flight record (the counters do not show it)
  // until the landing icon lands or the flight is removed.
  int heldChange = 0;
  std::function<void()> landed;
};

void flyCurrency(const CurrencyFlight& flight);
