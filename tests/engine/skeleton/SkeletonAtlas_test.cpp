/*
 * Checks that atlas text is parsed into pages and regions, and that a region's texture corners
 * come out right however the packer turned it. SkeletonAtlas::parse gives a result that tests
 * false on broken text and puts the reason in the string passed to it. The corner test fills in an
 * AtlasRegion by hand, so it does not depend on parsing.
 */
#include "engine/skeleton/SkeletonAtlas.h"

#include <gtest/gtest.h>

#include "SkeletonFixture.h"

using engine::AtlasRegion;
using engine::SkeletonAtlas;
using engine::Vec2;

TEST(SkeletonAtlas, ReadsPagesAndRegionsInBothSpellings) {
  auto atlas = SkeletonAtlas::parse(skeleton_test::kFigureAtlas);
  ASSERT_TRUE(atlas);
  // An ASSERT, because the next line indexes the first page.
  ASSERT_EQ(atlas->pages().size(), 1u);
  const engine::AtlasPage& page = atlas->pages()[0];
  EXPECT_EQ(page.file, "figure.png");
  EXPECT_EQ(page.width, 256);
  EXPECT_EQ(page.minFilter, "Linear");
  EXPECT_FALSE(page.repeatX);
  ASSERT_EQ(atlas->regions().size(), 5u);

  const AtlasRegion* body = atlas->findRegion("body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->x, 100);
  EXPECT_EQ(body->width, 20);
  EXPECT_EQ(body->originalHeight, 100);
  EXPECT_EQ(body->offsetY, 25);

  const AtlasRegion* arm = atlas->findRegion("arm");
  ASSERT_NE(arm, nullptr);
  // "rotate: true" reads as 90 degrees. Width and height keep the unturned 20 x 10, while the
  // packed size swaps them to the 10 x 20 taken up on the page.
  EXPECT_EQ(arm->degrees, 90);
  EXPECT_EQ(arm->packedWidth(), 10);
  EXPECT_EQ(arm->packedHeight(), 20);

  // "bounds" without "offsets": untrimmed.
  const AtlasRegion* head = atlas->findRegion("head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->x, 130);
  EXPECT_EQ(head->originalWidth, 30);
  EXPECT_EQ(head->offsetX, 0);
  EXPECT_EQ(atlas->findRegion("missing"), nullptr);
}

TEST(SkeletonAtlas, ReadsSeveralPagesAndTheNewerKeys) {
  const char* text =
      "a.png\nsize: 64, 32\nfilter: Nearest, Linear\nrepeat: xy\npma: true\none\n  bounds: 0, 0, 8, 8\n"
      "\n"
      "b.png\nsize: 16, 16\ntwo\n  index: 3\n  rotate: 270\n  bounds: 1, 2, 4, 8\n  offsets: 1, 1, 6, 10\n"
      "  split: 1, 1, 1, 1\n";
  // The first page has a region of its own, so "two" must land on page index 1. Its "offsets" hold
  // the trim offset first, then the original size: 1, 1, 6, 10. The "split" line must not make
  // parsing fail.
  auto atlas = SkeletonAtlas::parse(text);
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->pages().size(), 2u);
  EXPECT_TRUE(atlas->pages()[0].premultipliedAlpha);
  EXPECT_TRUE(atlas->pages()[0].repeatY);
  EXPECT_EQ(atlas->pages()[0].magFilter, "Linear");
  const AtlasRegion* two = atlas->findRegion("two");
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->page, 1);
  EXPECT_EQ(two->index, 3);
  EXPECT_EQ(two->degrees, 270);
  EXPECT_EQ(two->originalWidth, 6);
  EXPECT_EQ(two->offsetY, 1);
}

TEST(SkeletonAtlas, TexCoordsUndoThePackersTurn) {
  // A 20 x 10 image packed at (100, 60) of a 200 x 100 page.
  struct Case {
    const char* name;
    int degrees;
    Vec2 bottomLeft, bottomRight, topLeft, topRight;
  };
  // Unturned it occupies u 0.5..0.6, v 0.6..0.7; turned a quarter it occupies u 0.5..0.55, v 0.6..0.8.
  const Case cases[] = {
      {"not turned", 0, {0.5f, 0.7f}, {0.6f, 0.7f}, {0.5f, 0.6f}, {0.6f, 0.6f}},
      // Stored a quarter turn counter-clockwise: the image's top edge runs up the packed left edge.
      {"90", 90, {0.55f, 0.8f}, {0.55f, 0.6f}, {0.5f, 0.8f}, {0.5f, 0.6f}},
      {"180", 180, {0.6f, 0.6f}, {0.5f, 0.6f}, {0.6f, 0.7f}, {0.5f, 0.7f}},
      {"270", 270, {0.5f, 0.6f}, {0.5f, 0.8f}, {0.55f, 0.6f}, {0.55f, 0.8f}},
  };
  for (const Case& c : cases) {
    AtlasRegion region;
    region.x = 100;
    region.y = 60;
    region.width = 20;
    region.height = 10;
    region.degrees = c.degrees;
    // Filled in the order bottom-left, bottom-right, top-left, top-right. V grows down the page,
    // so the unturned bottom edge is at (60 + 10) / 100 = 0.7 and the top at 0.6.
    Vec2 uv[4];
    region.texCoords(200, 100, uv);
    EXPECT_TRUE(uv[0].equals(c.bottomLeft)) << c.name << " bottom-left " << uv[0].x << "," << uv[0].y;
    EXPECT_TRUE(uv[1].equals(c.bottomRight)) << c.name << " bottom-right " << uv[1].x << "," << uv[1].y;
    EXPECT_TRUE(uv[2].equals(c.topLeft)) << c.name << " top-left " << uv[2].x << "," << uv[2].y;
    EXPECT_TRUE(uv[3].equals(c.topRight)) << c.name << " top-right " << uv[3].x << "," << uv[3].y;
  }
}

TEST(SkeletonAtlas, RefusesBrokenTextWithAReason) {
  struct Case {
    const char* name;
    const char* text;
    const char* reasonFragment;
  };
  // The region off its page ends at 4 + 8 = 12 on a page of 8. A number too large to hold is
  // refused like text that is no number, not clamped.
  const Case cases[] = {
      {"empty", "", "no page"},
      {"blank lines only", "\n\n  \n", "no page"},
      {"region without size", "p.png\nsize: 8, 8\nr\n  xy: 0, 0\n", "no size"},
      {"number that is not one", "p.png\nsize: 8, 8\nr\n  xy: 0, zero\n  size: 1, 1\n", "not a number"},
      {"too few numbers", "p.png\nsize: 8\n", "needs 2"},
      {"region off its page", "p.png\nsize: 8, 8\nr\n  bounds: 4, 4, 8, 8\n", "outside"},
      {"odd rotation", "p.png\nr\n  rotate: 45\n  bounds: 0, 0, 1, 1\n", "multiple of 90"},
      {"huge number", "p.png\nr\n  bounds: 0, 0, 99999999999999999999, 1\n", "not a number"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a reason left from an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(SkeletonAtlas::parse(c.text, &error)) << c.name;
    EXPECT_NE(error.find(c.reasonFragment), std::string::npos) << c.name << ": " << error;
  }
}
