#pragma once
// The play scene of a play area (1 ticket hall, 2 food court, 3 screening hall), made where a level
// starts. Null for any other number.

namespace engine {
class Scene;
}

engine::Scene* createPlayScene(int phase);
