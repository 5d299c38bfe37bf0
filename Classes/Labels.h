#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Label.h"
#include "engine/scene/TextAlignment.h"

namespace engine {
class Node;
}

// The system font of every language but English.
inline constexpr const char* kSystemLabelFont = "Arial Rounded MT Bold";

// Builds, places and adds a text label in one call. English (`LanguageID` 0) shows `text` unchanged in
// `fontFile`, with no lookup; any other language shows `MultiLanguage(text)` in kSystemLabelFont (the
// font file is ignored). Zero dimensions size the label to its text. The label is added to `parent` at
// `z` with `tag` and returned (null parent: returned unattached).
engine::Label* CreateLabel(engine::Node* parent, const std::string& text, const std::string& fontFile, float fontSize,
                           const engine::Vec2& position, const engine::Size& dimensions, const engine::Color4B& color,
                           int z, int tag, engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment,
                           engine::Label::Overflow overflow);
