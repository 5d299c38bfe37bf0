#pragma once
// Minimal in-play display: only what the characters call, so they build before the full display lands.
// The display's owner replaces this header with the real class (keeping these members).
#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"

// Bonus kinds of AddAppriciationCoin.
inline constexpr int APPRECIATION_QUICK = 1;
inline constexpr int APPRECIATION_RANDOM = 6;

class TopPanel : public engine::Layer {
 public:
  // Shows the bonus text of `kind` at `at` (scene space) and flies `coins` coins to the coin box.
  virtual void AddAppriciationCoin(int coins, engine::Vec2 at, int kind) {
    (void)coins;
    (void)at;
    (void)kind;
  }
};
