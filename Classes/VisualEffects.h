#pragma once
#include "engine/core/Vec2.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

// Feedback shared by every screen. Each builds engine nodes or actions on the node it is given and
// returns at once; nothing here keeps state.

// The per-axis window scale of design coordinates: (1, 1) at the 1136 x 640 design resolution.
engine::Vec2 windowScale();

// Margin added on every side of a node's box when the grow flag of isTapped is set, in design units.
inline constexpr float kTapGrowMargin = 20.0f;

// False for no node or a node whose own visibility is off; otherwise whether the node's bounding box
// (grown by kTapGrowMargin on every side when `grow`) holds `worldPoint` converted into the space of the
// node's parent.
bool isTapped(engine::Node* node, const engine::Vec2& worldPoint, bool grow);

// A particle system from `file` at `position`, added to `parent` at `zOrder`; particles already emitted
// stay where they are in the world when the emitter moves. `stopAtOnce` stops the emitter immediately;
// `autoRemove` removes it when it has finished. Null (and the loader's log line) for a bad file or no
// parent.
engine::ParticleSystem* AddParticle(engine::Node* parent, const char* file, const engine::Vec2& position,
                                    bool stopAtOnce, bool autoRemove, int zOrder);
