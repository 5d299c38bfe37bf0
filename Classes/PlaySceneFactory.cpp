#include "PlaySceneFactory.h"

#include "foodcourt/Phase2.h"
#include "hall/Phase1.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace {
engine::Scene* pendingPlayScene(int phase) {
  engine::log("PlayScene: play area %d has no scene yet; a placeholder stands in", phase);
  engine::Scene* scene = engine::Scene::create();
  if (scene) scene->setName(kPendingPlaySceneName);
  return scene;
}
}  // namespace

engine::Scene* createPlayScene(int phase) {
  switch (phase) {
    case 1:
      return Phase1::createScene();
    case 2:
      return Phase2::createScene();
    case 3:  // the screening hall
      return pendingPlayScene(phase);
    default:
      return nullptr;
  }
}
