#pragma once
// TEMPORARY SEAM: the game's shared feedback effects (tap jelly, pop-in, hit test, particle bursts)
// are being written elsewhere. These carry the same names and timings; when the real ones land, the
// popups drop the `pending::` prefix and this file goes.
#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

namespace pending {

// Scale to 0 at once, wait `delay` s, scale 2 at once (with "ItemZoom.mp3" when `sound`), then 0.9,
// 1.1 and 1.0 over 0.15 s each.
void PopupItemEffect(engine::Node* node, float delay, bool sound);
// The jelly: scale (1.2, 0.9), (0.85, 1.0), (1, 1), 0.15 s each.
void TapEffect(engine::Node* node);
// False for null or an invisible node; otherwise whether the node's box (grown by 20 on every side with
// `grow`) holds the world point, taken into the node's parent's space.
bool isTapped(const engine::Node* node, const engine::Vec2& worldPoint, bool grow = false);
// A particle burst from `file` at `position` in `parent`, free of its emitter, removed when finished.
// Null (with the loader's log line) when the file does not load.
engine::Node* AddParticle(engine::Node* parent, const std::string& file, const engine::Vec2& position, int z);

}  // namespace pending
