#pragma once
// Placement helpers for the nodes popups are made of; the sprite builders come from NodeBuilders.h.
#include "services/NodeBuilders.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
}  // namespace engine

// The centre of a node's content (half its size), where a child sits centred inside it.
engine::Vec2 centreOf(const engine::Node* node);
// The world position of a node's anchor point.
engine::Vec2 worldPositionOf(const engine::Node* node);

// The settings-side layouts place texts on a "PopupBg.png" board of kLayoutBoardWidth x
// kLayoutBoardHeight, measured from its lower-left corner; the board the game draws is smaller. This
// takes such a point to the same place on `board` (both boards centred on one point), so the texts
// keep their place on the screen whatever size the board art has.
inline constexpr float kLayoutBoardWidth = 580.0f;
inline constexpr float kLayoutBoardHeight = 500.0f;
engine::Vec2 pointOnLayoutBoard(const engine::Node* board, const engine::Vec2& point);
