#pragma once
// Temporary until the level map exists: the scene the splash screen hands over to and the result and
// leave-level popups return to, so the game can be played from launch. It shows the ticket hall's
// background and the reached level; a tap opens the level start popup for that level, as a tap on the
// map would. The level map replaces it (and the hand-overs to it) with the real screen.
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class StandInScene : public engine::Layer {
 public:
  static engine::Scene* createScene();
  bool init() override;

  // Sets the level and play area to the reached level, as the map does for a tapped level, and opens
  // the level start popup as the map opens it; nothing while one is open.
  void OpenStartPopup();
};
