#pragma once
// What the layout check accepts on a mini-game: the pointing hand that shows the player where to tap
// sits over text on purpose, and a game at rest keeps its drawn nodes on the screen.
#include "minigames/Phase1TicketPopup.h"
#include "support/LayoutCheck.h"

namespace minigame_test {

inline engine_test::LayoutRules miniGameLayoutRules(const engine::Node* game) {
  engine_test::LayoutRules rules;
  rules.checkOffScreen = true;
  rules.neverCovering = {"HandIndicaiton.png"};
  if (dynamic_cast<const Phase1TicketPopup*>(game)) {
    // The ticket printer's white counts share their button picture with the ticket book's red texts:
    // no one colour holds both.
    rules.allowed = {{"low contrast", "\"2\"", "P1_Ticket_machine.png"}};
  }
  return rules;
}

}  // namespace minigame_test
