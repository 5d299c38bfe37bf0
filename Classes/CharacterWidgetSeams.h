#pragma once
// Stand-ins for the engine widgets the characters need that are not in the engine yet: the progress
// timer (bar type) with its "progress to" action, and text labels. Characters reach them only through
// these functions, so swapping in the engine's ProgressTimer, ProgressTo and CreateLabel touches this
// file and its source alone.
// TODO(widgets): replace the stand-ins once engine/scene ProgressTimer and Label land.
#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class ActionInterval;
class Node;
}  // namespace engine

// A bar-type progress timer of the atlas frame `frame`, midpoint (1, 0), change rate (0, 1): it fills
// from its bottom edge upward. Starts at 100 %.
engine::Node* createBarTimer(const std::string& frame);
// The bar's percentage, 0 to 100; 0 for a node that is no bar.
float getBarPercentage(const engine::Node* bar);
void setBarPercentage(engine::Node* bar, float percent);
// Gives the bar another atlas frame; the percentage stays.
void setBarFrame(engine::Node* bar, const std::string& frame);
// Runs the bar's percentage from where it stands to `percent` over `seconds`.
engine::ActionInterval* barProgressTo(float seconds, float percent);

// A black label of `text` in "ARLRDBD.ttf" at `fontSize`, centred on `position` in `parent`, shrinking
// to fit; added at z 0. Returns the label.
engine::Node* addCentredLabel(engine::Node* parent, const std::string& text, float fontSize,
                              const engine::Vec2& position);
