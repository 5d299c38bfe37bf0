#pragma once
// What the support and update popups share: plain layers over the current screen that skip the popup
// protocol's entry and exit. The build step sends the analytics name, hides the cross-promotion views
// and adds the dimmer at its opacity; labels that are never translated keep the language's font.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {
class Label;
class Layer;
class Node;
class Sprite;
}  // namespace engine

namespace plain_popup {

inline constexpr std::uint8_t kDimmerOpacity = 200;

// Analytics `screenName`, the two cross-promotion calls, then the dimmer (centred, kDimmerOpacity).
engine::Sprite* build(engine::Layer* popup, const std::string& screenName);
// A label of `text` as written in every language: the font file `fontFile` in English, the system font
// otherwise; centred both ways, shrinking into `box`; added to `parent` at `position`, z `z`.
engine::Label* untranslatedLabel(engine::Node* parent, const std::string& text, const char* fontFile, float size,
                                 const engine::Vec2& position, const engine::Size& box, int z = 0);
// Whether `node` is hit by `worldPoint`: the point taken into `space` lies in the node's bounding box.
bool hitIn(const engine::Node* space, const engine::Node* node, const engine::Vec2& worldPoint);
// The popup leaves: the host layer is removed once this frame's callbacks are done with it.
void remove(engine::Layer* popup);

}  // namespace plain_popup
