#pragma once
// The popcorn machine's size game: three popcorn boxes, each with its popcorn; it reports the popcorn
// order (55).
#include "minigames/Phase2SizePopup.h"

class Phase2PopCornSelectPopup : public Phase2SizePopup {
 public:
  static constexpr MiniGameStyle kStyle = kFoodCourtMiniGame;
  bool init() override;
};
