#pragma once
// Small builders for the nodes popups are made of: a sprite from an atlas frame or an image file,
// placed and added in one call. An unknown name gives an empty sprite (the loader logs it), never null.
#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

engine::Sprite* addFrameSprite(engine::Node* parent, const std::string& frame, const engine::Vec2& position, int z = 0);
engine::Sprite* addFileSprite(engine::Node* parent, const std::string& file, const engine::Vec2& position, int z = 0);
// The centre of a node's content (half its size), where a child sits centred inside it.
engine::Vec2 centreOf(const engine::Node* node);
// The world position of a node's anchor point.
engine::Vec2 worldPositionOf(const engine::Node* node);
