/*
 * Converts between node, world and layout-board coordinates for placing popup parts.
 */
#include "popups/PopupNodes.h"

#include "engine/scene/Sprite.h"

engine::Vec2 centreOf(const engine::Node* node) {
  return {node->getContentSize().width / 2.0f, node->getContentSize().height / 2.0f};
}

engine::Vec2 worldPositionOf(const engine::Node* node) {
  return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// On a 480 x 400 board both offsets are 50, so the layout centre (290, 250) becomes (240, 200).
engine::Vec2 pointOnLayoutBoard(const engine::Node* board, const engine::Vec2& point) {
  const engine::Size size = board->getContentSize();
  return {point.x - (kLayoutBoardWidth - size.width) / 2.0f, point.y - (kLayoutBoardHeight - size.height) / 2.0f};
}
