/*
 * Gives a new scene the director's window size during init; if Node::init fails, nothing is set
 * and init fails too.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Create.h"
#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create() { return engine::create<Scene>(); }

bool Scene::init() {
  if (!Node::init()) return false;
  setContentSize(Director::getInstance()->getWinSize());
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setIgnoreAnchorPointForPosition(true);
  return true;
}

}  // namespace engine
