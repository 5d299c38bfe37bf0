/*
 * Runs Node::init first, then copies the director's window size once; a later change of that size
 * is not picked up here.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Create.h"
#include "engine/director/Director.h"

namespace engine {

Layer* Layer::create() { return engine::create<Layer>(); }

bool Layer::init() {
  if (!Node::init()) return false;
  setContentSize(Director::getInstance()->getWinSize());
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setIgnoreAnchorPointForPosition(true);
  return true;
}

}  // namespace engine
