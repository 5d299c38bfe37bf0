#pragma once
// Small builders the in-play display and the tutorial overlay share: sprites that stay empty (and log
// once) instead of failing when their picture is missing, so a display always has all its nodes.
#include <string>

namespace engine {
class Sprite;
}

// A sprite of the atlas frame `name`; an empty sprite when the frame is not loaded.
engine::Sprite* frameSprite(const std::string& name);
// A sprite of the whole image file `file`; an empty sprite when it cannot be loaded.
engine::Sprite* imageSprite(const std::string& file);
