#pragma once
// What the layout check reads in a play scene: the display and the scene's fixed labels (counters, seat
// labels, row letters). The customers and the servant walk about with their bubbles and what they carry,
// so their pictures meet the scene's labels as they pass; they are left out.
#include "characters/Character.h"
#include "support/LayoutCheck.h"

namespace engine_test {

inline LayoutRules playSceneLayoutRules() {
  LayoutRules rules;
  rules.skip = [](const engine::Node* node) { return dynamic_cast<const Character*>(node) != nullptr; };
  return rules;
}

}  // namespace engine_test
