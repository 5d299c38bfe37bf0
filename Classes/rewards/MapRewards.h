#pragma once
// How the reward popups reach the level map they sit on: its currency bar, which flies a reward in and
// credits it when the icons land, and its badges. Off the map a reward is credited at once.
#include "engine/core/Vec2.h"

namespace engine {
class Node;
}  // namespace engine

class LS_TopPanel;

enum class MapBadge { Achievement, DailyChallenge };

// The level map's currency bar when `node` is the level map; null otherwise (also for null).
LS_TopPanel* mapBarOf(engine::Node* node);
// Whether `node` is the level map.
bool isLevelMap(engine::Node* node);
// Hides a badge of the map when `node` is the map; does nothing otherwise.
void hideMapBadge(engine::Node* node, MapBadge badge);

// Credits `amount` of `kind` (0 coins, 1 diamonds, 2 energy; negative spends) with the flight from the
// world point `from` to `map`'s bar when `map` is the level map. Otherwise the stored count changes at
// once and "IsAddtoStore" is set, so a bar that shows elsewhere rewrites its labels on its next frame.
void payThroughMap(engine::Node* map, int kind, int amount, const engine::Vec2& from);
