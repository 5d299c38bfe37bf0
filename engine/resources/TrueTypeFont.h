#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

// One TrueType face at one pixel size and style (SDL2_ttf over FreeType), with a cache of glyph
// metrics and glyph pictures that lives as long as the program: labels lay out from the metrics alone
// (headless runs never draw) and render from the pictures when drawn.
//
// Sizes are pixels (one design unit a pixel). Main thread only.
class TrueTypeFont {
 public:
  // Pixels, integer: SDL2_ttf opens faces at whole sizes.
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 1024;

  struct Glyph {
    int advance = 0;     // pen movement, pixels
    int minX = 0, maxX = 0, minY = 0, maxY = 0;  // ink box relative to the pen and baseline (y up)
    bool provided = false;                        // false: the face shows its missing-glyph box
  };
  // A glyph's coverage, 0..255 a pixel, rows top to bottom; the top row is the line's top (ascent above
  // the baseline) and column 0 lies `originX` pixels right of the pen.
  struct GlyphPicture {
    int width = 0, height = 0, originX = 0;
    std::vector<std::uint8_t> coverage;
  };

  // The cached face for a font file at a size (clamped to kMin..kMaxPixelSize); null, with one log line
  // per file, when the file cannot be opened.
  static TrueTypeFont* get(const std::string& path, int pixelSize, bool bold);

  ~TrueTypeFont();
  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

  const Glyph& glyph(char32_t codePoint);
  const GlyphPicture& picture(char32_t codePoint);
  // Extra pen movement between two glyphs of this face (usually 0 or negative), pixels.
  int kerning(char32_t previous, char32_t codePoint);

  int ascent() const { return _ascent; }
  // Negative: below the baseline.
  int descent() const { return _descent; }
  int height() const { return _height; }
  int lineSkip() const { return _lineSkip; }
  int pixelSize() const { return _pixelSize; }

 private:
  TrueTypeFont() = default;

  _TTF_Font* _font = nullptr;
  int _pixelSize = 0;
  int _ascent = 0, _descent = 0, _height = 0, _lineSkip = 0;
  bool _kerning = false;
  std::unordered_map<char32_t, Glyph> _glyphs;
  std::unordered_map<char32_t, std::unique_ptr<GlyphPicture>> _pictures;
};

}  // namespace engine
