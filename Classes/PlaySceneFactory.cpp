#include "PlaySceneFactory.h"

#include "foodcourt/Phase2.h"
#include "hall/Phase1.h"
#include "rules/ActivityCodes.h"
#include "rules/GameGlobals.h"
#include "screening/Phase3.h"

engine::Scene* createPlayScene(int phase) {
  switch (phase) {
    case 1: return Phase1::createScene();
    case 2: return Phase2::createScene();
    case 3:
      // The screening hall reads the play area but never writes it; a start without the level start
      // popup (which sets it) must not leave the characters on another area's rules.
      CurrentPhase = PHASE_SCREEN_AREA;
      return Phase3::createScene();
    default: return nullptr;
  }
}
