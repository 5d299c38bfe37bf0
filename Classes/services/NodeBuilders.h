#pragma once
// Sprite builders every screen, display, popup and mini-game shares: a sprite whose picture is missing
// stays empty (its loader has logged the name once) instead of failing, so a layout always has all its
// nodes.
#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// A sprite of the atlas frame `name`; an empty sprite when the frame is not loaded.
engine::Sprite* frameSprite(const std::string& name);
// A sprite of the whole image file `file`; an empty sprite when it cannot be loaded.
engine::Sprite* imageSprite(const std::string& file);

// The same, placed at `position` and added to `parent` (when not null) at z.
engine::Sprite* addFrameSprite(engine::Node* parent, const std::string& frame, const engine::Vec2& position, int z = 0);
engine::Sprite* addFileSprite(engine::Node* parent, const std::string& file, const engine::Vec2& position, int z = 0);
