#pragma once
// Temporary until the level map exists: the scene the splash screen hands over to, so the game has
// somewhere to go after launch. It shows the ticket hall's background and the first level's number.
// The level-flow work replaces it (and the splash screen's hand-over) with the real next screen.
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class StandInScene : public engine::Layer {
 public:
  static engine::Scene* createScene();
  bool init() override;
};
