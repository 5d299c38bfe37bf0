#include "popups/PopupNodes.h"

#include "engine/scene/Sprite.h"

namespace {
engine::Sprite* place(engine::Sprite* sprite, engine::Node* parent, const engine::Vec2& position, int z) {
  if (!sprite) sprite = engine::Sprite::create();
  if (!sprite) return nullptr;
  sprite->setPosition(position);
  if (parent) parent->addChild(sprite, z);
  return sprite;
}
}  // namespace

engine::Sprite* addFrameSprite(engine::Node* parent, const std::string& frame, const engine::Vec2& position, int z) {
  return place(engine::Sprite::createWithSpriteFrameName(frame), parent, position, z);
}

engine::Sprite* addFileSprite(engine::Node* parent, const std::string& file, const engine::Vec2& position, int z) {
  return place(engine::Sprite::create(file), parent, position, z);
}

engine::Vec2 centreOf(const engine::Node* node) {
  return {node->getContentSize().width / 2.0f, node->getContentSize().height / 2.0f};
}

engine::Vec2 worldPositionOf(const engine::Node* node) {
  return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}
