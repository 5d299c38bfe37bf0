/*
 * Builds sprites that stand in for a picture that fails to load: both loaders fall back to an
 * empty sprite, and the two add functions hand the result to place.
 */
#include "services/NodeBuilders.h"

#include "engine/scene/Sprite.h"

engine::Sprite* frameSprite(const std::string& name) {
  if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name)) return sprite;
  return engine::Sprite::create();
}

engine::Sprite* imageSprite(const std::string& file) {
  if (engine::Sprite* sprite = engine::Sprite::create(file)) return sprite;
  return engine::Sprite::create();
}

namespace {
// Uses the sprite untested, relying on the loaders' fallback. With a null parent the sprite comes
// back positioned but unattached, and z has no effect.
engine::Sprite* place(engine::Sprite* sprite, engine::Node* parent, const engine::Vec2& position, int z) {
  sprite->setPosition(position);
  if (parent) parent->addChild(sprite, z);
  return sprite;
}
}  // namespace

engine::Sprite* addFrameSprite(engine::Node* parent, const std::string& frame, const engine::Vec2& position, int z) {
  return place(frameSprite(frame), parent, position, z);
}

engine::Sprite* addFileSprite(engine::Node* parent, const std::string& file, const engine::Vec2& position, int z) {
  return place(imageSprite(file), parent, position, z);
}
