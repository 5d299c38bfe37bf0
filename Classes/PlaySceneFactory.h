#pragma once
// The play scene of a play area (1 ticket hall, 2 food court, 3 screening hall), made where a level
// starts. Null for any other number.
//
// TEMPORARY: the screening hall is still being built. Until it exists, its area gives a plain placeholder
// scene named kPendingPlaySceneName; it plugs in here with one line.
#include <string>

namespace engine {
class Scene;
}

inline constexpr const char* kPendingPlaySceneName = "PendingPlayScene";

engine::Scene* createPlayScene(int phase);
