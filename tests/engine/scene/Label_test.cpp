// Label measuring (headless: no drawing needed) and a few drawn pixels through the software renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/resources/FontRegistry.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr const char* kFont = "TestSans.ttf";

class LabelTest : public ::testing::Test {
 protected:
  // Labels ask for the font by its alias, so it must be registered before the first one is made.
  // The size limits in these tests are fitted to this font's glyphs.
  void SetUp() override { FontRegistry::getInstance().addAlias(kFont, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"); }
  ~LabelTest() override { AutoreleasePool::current().drain(); }

  // Centres the text both ways. The overflow mode is set after creation, so the label has to lay
  // itself out again for it, and the tests measure the result of that second layout.
  static Label* make(const std::string& text, float size, const Size& box = Size::ZERO,
                     Label::Overflow overflow = Label::Overflow::NONE) {
    Label* label = Label::createWithTTF(text, kFont, size, box, TextHAlignment::CENTER, TextVAlignment::CENTER);
    EXPECT_NE(label, nullptr);
    label->setOverflow(overflow);
    return label;
  }
};

TEST_F(LabelTest, ZeroDimensionsSizeToTheTextAndAnchorInTheMiddle) {
  Label* label = make("Coins", 20);
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_GT(label->getContentSize().width, 30.0f);
  EXPECT_LT(label->getContentSize().width, 90.0f);
  EXPECT_GE(label->getContentSize().height, 20.0f);
  EXPECT_LT(label->getContentSize().height, 30.0f);
  const float oneLine = label->getContentSize().width;
  label->setString("Coins Coins");
  // Two words and a space should come to a little over twice the width of one; 1.9 leaves room for
  // rounding.
  EXPECT_GT(label->getContentSize().width, 1.9f * oneLine) << "the content size follows setString";
  EXPECT_EQ(label->getString(), "Coins Coins");
  label->setString("");
  EXPECT_EQ(label->getContentSize(), Size::ZERO);
}

TEST_F(LabelTest, LineBreaksAndWrapping) {
  struct Row {
    const char* name;
    std::string text;
    Size box;
    // A range, since where Latin words wrap depends on glyph widths; equal limits mean the count
    // is exact. The Chinese and Korean rows have twelve characters of about 20 units in a box 60
    // wide: three to a line, so four lines.
    std::size_t minLines, maxLines;
  };
  const std::vector<Row> rows = {
      {"newline breaks", "Tap\nTo Remove", Size::ZERO, 2, 2},
      {"trailing newline adds an empty line", "Tap\n", Size::ZERO, 2, 2},
      {"no box, no wrap", "one two three four five six seven", Size::ZERO, 1, 1},
      {"words wrap inside the box", "one two three four five six seven", Size(100, 0), 3, 5},
      {"a single long word breaks inside", "Abcdefghijklmnopqrstuvwxyz", Size(60, 0), 4, 8},
      {"Chinese breaks between characters", "每日挑战每日挑战每日挑战", Size(60, 0), 4, 4},
      {"Korean breaks between syllables", "일일도전일일도전일일도전", Size(60, 0), 4, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Label* label = make(row.text, 20, row.box);
    EXPECT_GE(label->getStringNumLines(), row.minLines);
    EXPECT_LE(label->getStringNumLines(), row.maxLines);
    // With a width of 0 the label takes its width from the text, so there is no box to compare
    // with.
    if (row.box.width > 0) {
      EXPECT_EQ(label->getContentSize().width, row.box.width) << "the box width is kept";
    }
  }
}

TEST_F(LabelTest, ShrinkWrapsChineseButShrinksALongWord) {
  // Chinese may break between any two characters, so it wraps in a tall box at its own size; a Latin
  // word may not, so the font shrinks until the word fits the width.
  Label* chinese = make("每日挑战每日挑战", 20, Size(60, 200), Label::Overflow::SHRINK);
  // Eight characters of about 20 units make three lines in a width of 60, well within the height
  // of 200, so nothing forces a smaller font.
  EXPECT_EQ(chinese->getRenderedFontSize(), 20.0f);
  EXPECT_GT(chinese->getStringNumLines(), 1u);
  Label* word = make("Abcdefghijkl", 20, Size(60, 200), Label::Overflow::SHRINK);
  EXPECT_LT(word->getRenderedFontSize(), 20.0f);
  // A single line shows that the word was made smaller and not broken, unlike the long word in the
  // wrapping test, which has no SHRINK.
  EXPECT_EQ(word->getStringNumLines(), 1u);
}

TEST_F(LabelTest, LineSpacingChangesTheHeight) {
  Label* label = make("one\ntwo\nthree", 20);
  const float normal = label->getContentSize().height;
  label->setLineSpacing(-8);
  EXPECT_NEAR(label->getContentSize().height, normal - 16.0f, 0.01f) << "two gaps, 8 units each";
  // Spacing replaces the earlier value instead of adding to it: two gaps of 5 give 10 above the
  // normal height, not above the height at -8.
  label->setLineSpacing(5);
  EXPECT_NEAR(label->getContentSize().height, normal + 10.0f, 0.01f);
}

TEST_F(LabelTest, OverflowModes) {
  const std::string longTitle = "Level Complete Bonus Round";
  Label* shrink = make(longTitle, 50, Size(190, 40), Label::Overflow::SHRINK);
  EXPECT_EQ(shrink->getContentSize(), Size(190, 40)) << "shrink keeps the box";
  EXPECT_LT(shrink->getRenderedFontSize(), 50.0f);
  EXPECT_GE(shrink->getRenderedFontSize(), 1.0f);
  Label* fits = make("OK", 20, Size(190, 40), Label::Overflow::SHRINK);
  EXPECT_EQ(fits->getRenderedFontSize(), 20.0f) << "text that fits keeps its size";

  // The box height of 10 gives way in this mode while the width holds; over 60 is more than twice
  // the font size, so the text must have wrapped.
  Label* resize = make(longTitle, 30, Size(150, 10), Label::Overflow::RESIZE_HEIGHT);
  EXPECT_EQ(resize->getContentSize().width, 150.0f);
  EXPECT_GT(resize->getContentSize().height, 60.0f) << "the height grows to the wrapped text";

  Label* clamp = make(longTitle, 30, Size(150, 10), Label::Overflow::CLAMP);
  EXPECT_EQ(clamp->getContentSize(), Size(150, 10));
  ASSERT_NE(clamp->getRenderedTexture(), nullptr);
  // The texture rect is the picture's place in label space, so its matching the box exactly shows
  // that the overflowing text was cut, not just measured smaller.
  EXPECT_EQ(clamp->getTextureRect(), Rect(0, 0, 150, 10)) << "clamp draws nothing outside the box";
}

// Columns of the label's picture holding ink (alpha > 0), as the leftmost and rightmost, in label space.
std::pair<float, float> inkColumns(Label* label) {
  Texture2D* texture = label->getRenderedTexture();
  // Starting values that the first inked pixel replaces on both sides. A picture without ink would
  // give a left far beyond the right.
  int minX = 1 << 30, maxX = -1;
  const auto& px = texture->getPixels();
  for (int y = 0; y < texture->getPixelsHigh(); ++y)
    for (int x = 0; x < texture->getPixelsWide(); ++x)
      if (px[(static_cast<std::size_t>(y) * texture->getPixelsWide() + x) * 4 + 3] > 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
  // The picture need not start at the label's left edge, so its columns are shifted by the rect's
  // origin. The right value is the last inked column itself, not the edge after it.
  const float origin = label->getTextureRect().getMinX();
  return {origin + static_cast<float>(minX), origin + static_cast<float>(maxX)};
}

TEST_F(LabelTest, HorizontalAlignmentPlacesTheInk) {
  struct Row {
    TextHAlignment alignment;
    // Limits for the word's left edge in a box 300 wide. For a word of width w it should be (300 -
    // w) / 2 when centred and 300 - w when set right, so 230 to 290 allows a word 10 to 70 wide.
    float minLeft, maxLeft;
  };
  for (const Row& row : {Row{TextHAlignment::LEFT, 0, 4}, Row{TextHAlignment::CENTER, 100, 150},
                         Row{TextHAlignment::RIGHT, 230, 290}}) {
    Label* label = make("Play", 20, Size(300, 40));
    // The label was created centred, so the picture read below must reflect the alignment set
    // afterwards.
    label->setHorizontalAlignment(row.alignment);
    const auto [left, right] = inkColumns(label);
    EXPECT_GE(left, row.minLeft) << static_cast<int>(row.alignment);
    EXPECT_LE(left, row.maxLeft) << static_cast<int>(row.alignment);
    EXPECT_LE(right, 300.0f);
  }
}

TEST_F(LabelTest, DrawnTextOutlineAndShadowFadeTogether) {
  Scene* scene = Scene::create();
  // No alias is registered here for this font name, yet a usable label must still come back.
  Label* label = Label::createWithSystemFont("IIII", "Some System Font", 60);
  ASSERT_NE(label, nullptr);
  label->setTextColor(Color4B(255, 0, 0, 255));
  label->enableOutline(Color4B(0, 0, 255, 255), 3);
  label->setPosition(568, 320);
  scene->addChild(label);

  SoftwareRenderer r;
  r.setClearColor(Color4B(0, 0, 0, 255));
  // Draws a whole frame again; the renderer's pixels show the last frame only, so each change to
  // the label needs another call before it can be probed.
  auto draw = [&] {
    r.beginFrame();
    scene->visit(r, AffineTransform::IDENTITY, 0);
    r.endFrame();
  };
  draw();
  // Along the middle row: red strokes with blue rings around them.
  int red = 0, blue = 0;
  for (float x = 500; x < 640; x += 1) {
    const Color4B c = r.pixelAtDesignPoint({x, 320});
    // The comparisons add 0 or 1. Blended pixels at the edge between stroke and outline pass
    // neither test, so only clear red or clear blue is counted.
    red += c.r > 200 && c.b < 60;
    blue += c.b > 200 && c.r < 60;
  }
  EXPECT_GT(red, 10);
  EXPECT_GT(blue, 10);

  // The fade must take the outline along with the letters: every probed pixel has to be the clear
  // colour again.
  label->setOpacity(0);
  draw();
  for (float x = 500; x < 640; x += 1) ASSERT_EQ(r.pixelAtDesignPoint({x, 320}), Color4B(0, 0, 0, 255)) << x;

  Label* ghost = Label::createWithSystemFont("IIII", "Some System Font", 60);
  ghost->enableOutline(Color4B(0, 0, 255, 255), 0);
  ASSERT_NE(ghost->getRenderedTexture(), nullptr);
  bool anyBlue = false;
  const auto& px = ghost->getRenderedTexture()->getPixels();
  // Blue without any red in a visible pixel would be outline ink. The label's own picture is read
  // directly, so it needs no scene.
  for (std::size_t i = 0; i < px.size(); i += 4) anyBlue |= px[i + 2] > 0 && px[i] == 0 && px[i + 3] > 0;
  EXPECT_FALSE(anyBlue) << "an outline of width 0 draws nothing";
}


// Ink statistics of a label's picture, in label space.
struct Ink {
  int pixels = 0;        // alpha > 0
  // Starts far above any real value, so the first inked pixel sets it.
  float lowest = 1e9f;   // lowest y holding ink
  int colourPixels = 0;  // pixels of the probed colour (dominant channel)
};

// The channel is 0 for red, 1 for green, 2 for blue. Pixels of any colour count towards the total
// and the lowest point; only those dominated by that channel count as coloured.
Ink inkOf(Label* label, int channel) {
  Ink ink;
  Texture2D* texture = label->getRenderedTexture();
  const auto& px = texture->getPixels();
  const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      if (p[3] == 0) continue;
      ++ink.pixels;
      // Picture rows run downwards while label y runs upwards, so row y has its lower edge at maxY
      // - (y + 1): with a top at 40, row 9 ends at 30.
      ink.lowest = std::min(ink.lowest, label->getTextureRect().getMaxY() - static_cast<float>(y + 1));
      // Wraps round to the two channels not being probed: for blue, 2, these are 0 and 1.
      const int other1 = p[(channel + 1) % 3], other2 = p[(channel + 2) % 3];
      if (p[channel] > 150 && other1 < 80 && other2 < 80) ++ink.colourPixels;
    }
  return ink;
}

TEST_F(LabelTest, EffectsChangeThePicture) {
  // Each effect gets a new label, so none of them builds on the one before and all compare with
  // the same base.
  auto plain = [] {
    Label* l = Label::createWithTTF("Hello", kFont, 30);
    l->setTextColor(Color4B(255, 0, 0, 255));
    return l;
  };
  const Ink base = inkOf(plain(), 0);
  ASSERT_GT(base.pixels, 50);

  Label* bold = plain();
  bold->enableBold();
  // Whole-number arithmetic for at least a tenth more: a base of 200 pixels needs more than 220.
  EXPECT_GT(inkOf(bold, 0).pixels, base.pixels * 11 / 10) << "bold strokes cover more";

  Label* underlined = plain();
  underlined->enableUnderline();
  EXPECT_LT(inkOf(underlined, 0).lowest, base.lowest - 1.0f) << "the underline sits below the letters";

  Label* shadowed = plain();
  // Label y points up, so the offset of -4 puts the shadow below the letters. The lowest ink is
  // then the shadow's, 4 units under the plain text's.
  shadowed->enableShadow(Color4B(0, 0, 255, 255), Size(4, -4), 0);
  const Ink shadowInk = inkOf(shadowed, 2);
  EXPECT_GT(shadowInk.colourPixels, 20) << "blue shadow shows beside the red text";
  EXPECT_NEAR(inkOf(shadowed, 2).lowest, base.lowest - 4.0f, 1.0f) << "moved down by the offset";

  Label* blurred = plain();
  // Same colour and offset as the sharp shadow, so any extra pixels come from the blur alone.
  blurred->enableShadow(Color4B(0, 0, 255, 255), Size(4, -4), 3);
  EXPECT_GT(inkOf(blurred, 2).pixels, shadowInk.pixels) << "a blurred shadow spreads wider";
}


TEST_F(LabelTest, NodeColourTintsTheTextColour) {
  Scene* scene = Scene::create();
  Label* label = Label::createWithTTF("IIIIII", kFont, 80);
  label->setTextColor(Color4B(200, 200, 255, 255));
  // The two colours multiply channel by channel: red 200 * 255 / 255 = 200, green 200 * 0 = 0,
  // blue 255 * 128 / 255 = 128.
  label->setColor(Color3B(255, 0, 128));
  label->setPosition(568, 320);
  scene->addChild(label);
  SoftwareRenderer r;
  r.beginFrame();
  scene->visit(r, AffineTransform::IDENTITY, 0);
  r.endFrame();
  int tinted = 0;
  for (float x = 500; x < 640; x += 1) {
    const Color4B c = r.pixelAtDesignPoint({x, 320});
    // The narrow limits pass only strokes at nearly full coverage; blended edge pixels miss them,
    // which is why the text is set so large.
    if (c.r > 190 && c.g < 10 && c.b > 120 && c.b < 136) ++tinted;
  }
  EXPECT_GT(tinted, 10) << "text (200, 200, 255) under a (255, 0, 128) tint draws (200, 0, 128)";
}

TEST_F(LabelTest, HugeTextIsCutToTheLargestPicture) {
  // The layout size and the picture size are limited differently: the width goes on growing with
  // the text, while each side of the texture stops at kMaxTextureSide.
  Label* label = make(std::string(2000, 'W'), 40);
  EXPECT_GT(label->getContentSize().width, 4096.0f) << "measured in full";
  Texture2D* texture = label->getRenderedTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_LE(texture->getPixelsWide(), Label::kMaxTextureSide);
  EXPECT_LE(texture->getPixelsHigh(), Label::kMaxTextureSide);
}

}  // namespace
}  // namespace engine
