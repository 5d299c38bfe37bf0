/*
 * Both builders try the named picture first and replace the engine's null with a blank sprite that
 * can still be placed.
 */
#include "DisplayNodes.h"

#include "engine/scene/Sprite.h"

engine::Sprite* frameSprite(const std::string& name) {
  if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name)) return sprite;
  return engine::Sprite::create();
}

engine::Sprite* imageSprite(const std::string& file) {
  if (engine::Sprite* sprite = engine::Sprite::create(file)) return sprite;
  return engine::Sprite::create();
}
