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
