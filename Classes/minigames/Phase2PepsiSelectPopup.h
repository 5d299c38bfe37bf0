#pragma once
// The soft-drink machine's size game: three cups; it reports the soft-drink order (56). It does not
// swallow touches.
#include "minigames/Phase2SizePopup.h"

class Phase2PepsiSelectPopup : public Phase2SizePopup {
 public:
  static constexpr MiniGameStyle kStyle = kFoodCourtOpenMiniGame;
  bool init() override;
};
