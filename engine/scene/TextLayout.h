#pragma once
#include <string>
#include <vector>

namespace engine {

class TrueTypeFont;

// Lines of glyphs laid out with one face and its fallbacks: "\n" always breaks; with a width limit,
// lines wrap at spaces, between Chinese, Japanese and Korean characters, and (when allowed, or when a
// single word is wider than the limit) between any two characters. Spaces where a line wraps are
// dropped. Positions are pixels from the line's pen start, y up from the baseline.
class TextLayout {
 public:
  struct PlacedGlyph {
    char32_t codePoint = 0;
    TrueTypeFont* face = nullptr;  // the primary face or the fallback that has the glyph
    int x = 0;
  };
  struct Line {
    std::vector<PlacedGlyph> glyphs;
    int width = 0;  // pen advance without trailing spaces
  };

  // `faces`: the primary face first, then fallbacks, all of the same pixel size; none may be null.
  // `maxWidth` <= 0: no wrapping.
  static TextLayout build(const std::u32string& text, const std::vector<TrueTypeFont*>& faces, float maxWidth,
                          bool breakWithoutSpace);

  const std::vector<Line>& lines() const { return _lines; }
  int maxLineWidth() const { return _maxLineWidth; }
  // True when some word had to be broken between characters because it alone is wider than the limit.
  bool brokeInsideWord() const { return _brokeInsideWord; }

  // Decodes UTF-8; ill-formed bytes become U+FFFD.
  static std::u32string decodeUtf8(const std::string& text);
  // Characters between which a line may break with no space: Han, kana, Hangul and their punctuation.
  static bool isBreakableScript(char32_t codePoint);

 private:
  std::vector<Line> _lines;
  int _maxLineWidth = 0;
  bool _brokeInsideWord = false;
};

}  // namespace engine
