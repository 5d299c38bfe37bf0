#pragma once
// Feedback effects every screen shares. Each builds engine actions or a particle system on the node it
// is given and returns at once; timings are seconds of the engine's clock, so they stop while the
// director or the node is paused. Nothing here keeps state.
#include "engine/core/Vec2.h"

namespace engine {
class FiniteTimeAction;
class Node;
class ParticleSystem;
}  // namespace engine

// The per-axis window scale of design coordinates: window / (640 or 1136, whichever side is longer);
// (1, 1) at the 1136 x 640 design resolution (and for a window of no size).
engine::Vec2 windowScale();

// The jelly: after `delay` s, scale to (1.2, 0.9), (0.85, 1.0), then (1, 1) times the window scale
// (1 at the design resolution), one `step` s each. It ends at the window scale whatever the node's scale
// was before. Other actions of the node keep running.
void JellyEffect(engine::Node* node, float step, float delay);
// The jelly with 0.15 s steps and no delay: 0.45 s. Null does nothing.
void TapEffect(engine::Node* node);
// False for null or a node that is itself invisible (ancestors are not asked). Otherwise whether the
// node's bounding box (in its parent's space), grown by 20 design units on every side with `grow`,
// holds `worldPoint` taken into the parent's space.
bool isTapped(const engine::Node* node, const engine::Vec2& worldPoint, bool grow = false);
// Design units isTapped's grow flag adds on every side of the box.
inline constexpr float kTapGrowMargin = 20.0f;
// Plays "wrong put.mp3", then `shakes` times moves the node by (-5, 0) and back over 0.05 s each: it
// ends where it started after 0.1 s a shake.
void Wrong_Tap(engine::Node* node, int shakes);
// The pop-in of a popup's item: scale 0 at once; after `delay` s scale 2 at once (with "ItemZoom.mp3"
// when `sound`), then 0.9, 1.1 and 1.0 over 0.15 s each, so it ends at 1.0 delay + 0.45 s later.
void PopupItemEffect(engine::Node* node, float delay, bool sound);
// The same; the first number is not used (a form some callers write).
void PopupItemEffect(engine::Node* node, float unused, float delay, bool sound);
// The pointing hand's action: after `wait` s it shows, then pulses for ever: scale 0.8 over 0.3 s, hold
// 0.1 s, scale 1 over 0.3 s, rest 0.3 s.
engine::FiniteTimeAction* HandPulse(float wait);
// A burst of "TapParticleNew1.plist" added to `parent` at z 100 and removed when finished; at
// `position`, or at the centre of the parent's content size when `position` is exactly (0, 0).
void TapParticle(engine::Node* parent, const engine::Vec2& position);
// A particle system from `file` at `position` in `parent` at `z`, its particles free of the emitter
// (they stay in the world when the emitter or its parents move); removed when finished with
// `autoRemove`; stopped at once with `stopAtOnce`. Null when there is no parent, or (with the loader's
// log line) when the file does not load; nothing is added then.
engine::ParticleSystem* AddParticle(engine::Node* parent, const char* file, const engine::Vec2& position,
                                    bool stopAtOnce, bool autoRemove, int z);
