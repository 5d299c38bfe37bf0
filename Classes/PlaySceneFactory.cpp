#include "PlaySceneFactory.h"

#include "foodcourt/Phase2.h"
#include "hall/Phase1.h"
#include "screening/Phase3.h"

engine::Scene* createPlayScene(int phase) {
  switch (phase) {
    case 1: return Phase1::createScene();
    case 2: return Phase2::createScene();
    case 3: return Phase3::createScene();
    default: return nullptr;
  }
}
