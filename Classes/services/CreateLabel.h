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
inline constexpr const char* kSystemFontName = "Arial Rounded MT Bold";

// Builds a text label, places it and adds it to `parent` with `z` and `tag`; returns it (null only when
// no label could be made; with a null parent the label is returned unparented).
// With `LanguageID` 0 the label is `text` as given, in the TrueType font file `fontFile`, never looked
// up. With any other language it is MultiLanguage(text) in the system font kSystemFontName, whatever
// `fontFile` says (so a formatted text, which has no entry, logs one "LANG::" line and shows as given).
// `fontSize` in pixels; `dimensions` zero means as wide and high as the text, otherwise the box that
// `overflow` applies to (clamp, shrink, resize the height); `color` is the text colour.
engine::Label* CreateLabel(engine::Node* parent, const std::string& text, const std::string& fontFile, float fontSize,
                           const engine::Vec2& position, const engine::Size& dimensions, const engine::Color4B& color,
                           int z = 0, int tag = -1, engine::TextHAlignment hAlignment = engine::TextHAlignment::CENTER,
                           engine::TextVAlignment vAlignment = engine::TextVAlignment::CENTER,
                           engine::Label::Overflow overflow = engine::Label::Overflow::SHRINK);
