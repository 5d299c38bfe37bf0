#pragma once
// What the layout check accepts on every mini-game: the pointing hand that shows the player where to
// tap sits over text on purpose, and a game at rest keeps its drawn nodes on the screen.
#include "support/LayoutCheck.h"

namespace minigame_test {

inline engine_test::LayoutRules miniGameLayoutRules() {
  engine_test::LayoutRules rules;
  rules.checkOffScreen = true;
  rules.neverCovering = {"HandIndicaiton.png"};
  return rules;
}

}  // namespace minigame_test
