#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

// Points, sizes and rectangles written as text the way property lists hold them: "{x,y}", "{w,h}" and
// "{{x,y},{w,h}}", spaces allowed. Nullopt for anything else: a wrong number of values, a value that is
// not a finite number, unbalanced braces.
std::optional<Vec2> parseVec2(std::string_view text);
std::optional<Size> parseSize(std::string_view text);
std::optional<Rect> parseRect(std::string_view text);

}  // namespace engine
