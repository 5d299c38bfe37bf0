/*
 * Turns text into lines of glyphs with pen positions. build takes code points, such as decodeUtf8
 * returns, splits them at newlines, picks a face for each character and chooses where lines end;
 * placeLine then sets the final x positions. Line ends are chosen from bare advances and kerning
 * is added only afterwards, so a line's width can differ from the sum that was held against the
 * limit.
 */
#include "engine/scene/TextLayout.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/resources/TrueTypeFont.h"

namespace engine {

namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

TrueTypeFont* faceFor(char32_t c, const std::vector<TrueTypeFont*>& faces) {
  // Order in `faces` is priority. When no face has the character the primary one stands in, so the
  // list must not be empty; build returns early for that.
  for (TrueTypeFont* face : faces)
    if (face->glyph(c).provided) return face;
  return faces.front();
}

struct Measured {
  char32_t codePoint;
  TrueTypeFont* face;
  int advance;
};

// Places glyphs [begin, end) on one line, kerning between neighbours of the same face.
TextLayout::Line placeLine(const std::vector<Measured>& glyphs, std::size_t begin, std::size_t end) {
  TextLayout::Line line;
  int x = 0;
  char32_t previous = 0;
  TrueTypeFont* previousFace = nullptr;
  int inkEnd = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const Measured& m = glyphs[i];
    if (m.face == previousFace) x += m.face->kerning(previous, m.codePoint);
    line.glyphs.push_back({m.codePoint, m.face, x});
    x += m.advance;
    // Trailing spaces move the pen but not the width: "ab" and two spaces at advance 10 without
    // kerning end at x = 40 with width 20.
    if (!isSpace(m.codePoint)) inkEnd = x;
    previous = m.codePoint;
    previousFace = m.face;
  }
  line.width = inkEnd;
  return line;
}

}  // namespace

std::u32string TextLayout::decodeUtf8(const std::string& text) {
  const std::string valid = toValidUtf8(text);
  std::u32string out;
  out.reserve(valid.size());
  for (std::size_t i = 0; i < valid.size();) {
    const auto lead = static_cast<unsigned char>(valid[i]);
    // The lead byte alone gives the length, which holds only because toValidUtf8 ran first. For E4
    // B8 AD the length is 3 and c goes 0x4, 0x138, 0x4E2D.
    int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (int k = 1; k < length && i + k < valid.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(valid[i + k]) & 0x3F);
    out.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

bool TextLayout::isBreakableScript(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||   // CJK radicals, punctuation, kana, Han
         (c >= 0xAC00 && c <= 0xD7AF) ||   // Hangul syllables
         (c >= 0x1100 && c <= 0x11FF) ||   // Hangul jamo
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
         (c >= 0x20000 && c <= 0x2FFFF);   // supplementary ideographs
}

TextLayout TextLayout::build(const std::u32string& text, const std::vector<TrueTypeFont*>& faces, float maxWidth,
                             bool breakWithoutSpace) {
  TextLayout layout;
  if (faces.empty()) return layout;
  const bool wrap = maxWidth > 0.0f;

  std::size_t paragraphStart = 0;
  // <= rather than < so that empty text yields one empty line and "a\n" yields two.
  while (paragraphStart <= text.size()) {
    std::size_t paragraphEnd = text.find(U'\n', paragraphStart);
    if (paragraphEnd == std::u32string::npos) paragraphEnd = text.size();
    std::vector<Measured> glyphs;
    for (std::size_t i = paragraphStart; i < paragraphEnd; ++i) {
      const char32_t c = text[i];
      if (c == U'\r') continue;
      TrueTypeFont* face = faceFor(c, faces);
      glyphs.push_back({c, face, face->glyph(c).advance});
    }

    std::size_t start = 0;
    bool first = true;
    while (first || start < glyphs.size()) {
      first = false;
      if (wrap && !layout._lines.empty() && start > 0)
        while (start < glyphs.size() && isSpace(glyphs[start].codePoint)) ++start;  // spaces at a wrap vanish
      std::size_t end = start;
      std::size_t lastBreak = start;  // a line may end just before this index
      float x = 0.0f;
      for (; end < glyphs.size(); ++end) {
        const Measured& m = glyphs[end];
        if (end > start && (breakWithoutSpace || isBreakableScript(m.codePoint) ||
                            isBreakableScript(glyphs[end - 1].codePoint) || isSpace(glyphs[end - 1].codePoint)))
          lastBreak = end;
        // Spaces may hang past the limit, and end > start puts at least one glyph on a line, so
        // the outer loop always advances. With advance 10 and maxWidth 50, "abc defg" overflows at
        // 'e' (index 5); the last break is 4, so the lines are "abc " and "defg".
        if (wrap && !isSpace(m.codePoint) && end > start && x + static_cast<float>(m.advance) > maxWidth) break;
        x += static_cast<float>(m.advance);
      }
      // Only an overflow stops the scan early. With breakWithoutSpace the last break is then `end`
      // itself, so _brokeInsideWord stays false.
      if (end < glyphs.size()) {
        // Overflow at `end`: end the line at the last break, or inside the word when it has none.
        if (lastBreak > start) end = lastBreak;
        else layout._brokeInsideWord = true;
      }
      layout._lines.push_back(placeLine(glyphs, start, end));
      layout._maxLineWidth = std::max(layout._maxLineWidth, layout._lines.back().width);
      start = end;
    }
    paragraphStart = paragraphEnd + 1;
  }
  return layout;
}

}  // namespace engine

