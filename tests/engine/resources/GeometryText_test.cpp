/*
 * Runs each text through the rectangle, point and size parsers and compares the results with a
 * table. A text may suit one shape only, so a rectangle must be refused as a point and the other
 * way round.
 */
#include "engine/resources/GeometryText.h"

#include <gtest/gtest.h>

namespace {

TEST(GeometryText, ParsesTheBracedForms) {
  struct Row {
    const char* text;
    std::optional<engine::Rect> rect;
    std::optional<engine::Vec2> point;
  };
  using engine::Rect;
  using engine::Vec2;
  // Two nullopts mean that every parser refuses the text. Spaces are allowed around braces and
  // numbers, but nothing may follow the closing brace. 1e39 is refused because it exceeds the
  // largest float, about 3.4e38.
  const Row rows[] = {
      {"{{2,64},{28,26}}", Rect(2, 64, 28, 26), std::nullopt},
      {"{{252, 1},{251, 181}}", Rect(252, 1, 251, 181), std::nullopt},
      {" { {0.5,-1} , {3,4} } ", Rect(0.5f, -1, 3, 4), std::nullopt},
      {"{2,-2}", std::nullopt, Vec2(2, -2)},
      {"{0.5,-37.5}", std::nullopt, Vec2(0.5f, -37.5f)},
      {"{1e2, 3}", std::nullopt, Vec2(100, 3)},
      {"", std::nullopt, std::nullopt},
      {"{}", std::nullopt, std::nullopt},
      {"{1}", std::nullopt, std::nullopt},
      {"{1,2,3}", std::nullopt, std::nullopt},
      {"{1,2", std::nullopt, std::nullopt},
      {"1,2}", std::nullopt, std::nullopt},
      {"{1,x}", std::nullopt, std::nullopt},
      {"{1,2}}", std::nullopt, std::nullopt},
      {"{{{1,2}}}", std::nullopt, std::nullopt},
      {"{nan,2}", std::nullopt, std::nullopt},
      {"{inf,2}", std::nullopt, std::nullopt},
      {"{1e39,2}", std::nullopt, std::nullopt},
      {"{1,,2}", std::nullopt, std::nullopt},
      {"{{1,2},{3,4}} trailing", std::nullopt, std::nullopt},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(engine::parseRect(row.text), row.rect) << '"' << row.text << '"';
    EXPECT_EQ(engine::parseVec2(row.text), row.point) << '"' << row.text << '"';
    const std::optional<engine::Size> size = engine::parseSize(row.text);
    // A size is accepted for exactly the texts that make a point, negative numbers such as {2,-2}
    // included.
    EXPECT_EQ(size.has_value(), row.point.has_value()) << '"' << row.text << '"';
  }
}

}  // namespace
