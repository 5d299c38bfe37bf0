#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextAlignment.h"

namespace engine {

class Texture2D;
class TrueTypeFont;

// A text node: lines laid out by the engine (glyph advances and kerning from SDL2_ttf), measured at
// once (the content size is right in headless runs, which never draw) and drawn as one quad of a
// texture rendered when first drawn after a change of text, font, size, box or effects.
//
// Defaults: anchor (0.5, 0.5), text colour opaque white, alignment LEFT / TOP, overflow NONE, line
// spacing 0, no effects. Sizes are design units (one pixel of glyph a unit).
//
// Box (dimensions): width and height 0: the label is as big as its text and never wraps. Width > 0:
// lines wrap inside it ("\n" always breaks; see TextLayout for where); height 0 then means as high as
// the text. The content size is the box, with these exceptions: a zero side is the text's extent;
// RESIZE_HEIGHT makes the height the text's.
// Overflow: NONE draws text beyond the box; CLAMP cuts it at the box; SHRINK keeps the box and lowers
// the font size (whole pixels, not below 1) until the wrapped text fits and no word has to break
// inside; RESIZE_HEIGHT as above.
//
// Colour: the text colour (creation colour, setTextColor) is the glyphs' own; the node colour tints
// the whole picture; the displayed opacity fades text, outline and shadow together.
// Fonts: names go through FontRegistry (aliases, then the fallbacks for glyphs the font lacks).
class Label : public Node {
 public:
  enum class Overflow { NONE, CLAMP, SHRINK, RESIZE_HEIGHT };
  // Whole pixels: the default size for labels made without one.
  static constexpr float kDefaultFontSize = 12.0f;
  // Pixels: the largest side of a label's picture; text beyond it (right and below) is not drawn.
  static constexpr int kMaxTextureSide = 4096;

  // A label of a font file (resolved through FontRegistry; an unknown file uses the default font with
  // one log line). `fontSize` pixels (values below 1 count as 1).
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP);
  // A label of a system font name (resolved the same way).
  static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                     const Size& dimensions = Size::ZERO,
                                     TextHAlignment hAlignment = TextHAlignment::LEFT,
                                     TextVAlignment vAlignment = TextVAlignment::TOP);
  static Label* create();

  bool init() override;
  ~Label() override;

  // UTF-8; ill-formed bytes show as U+FFFD. getString gives back exactly what was set.
  void setString(const std::string& text);
  const std::string& getString() const { return _text; }

  // The font name as given (file or system name) and its size in pixels.
  void setFontName(const std::string& name);
  const std::string& getFontName() const { return _fontName; }
  void setFontSize(float size);
  float getFontSize() const { return _fontSize; }
  // The same for labels made with a system font name.
  void setSystemFontName(const std::string& name) { setFontName(name); }
  const std::string& getSystemFontName() const { return _fontName; }
  void setSystemFontSize(float size) { setFontSize(size); }
  float getSystemFontSize() const { return _fontSize; }
  // The size actually used (lower than getFontSize when SHRINK had to shrink).
  float getRenderedFontSize() const { return static_cast<float>(_usedPixelSize); }

  void setDimensions(float width, float height);
  void setDimensions(const Size& dimensions) { setDimensions(dimensions.width, dimensions.height); }
  const Size& getDimensions() const { return _dimensions; }
  void setWidth(float width) { setDimensions(width, _dimensions.height); }
  void setHeight(float height) { setDimensions(_dimensions.width, height); }
  void setHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
  void setVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getVerticalAlignment() const { return _vAlignment; }
  void setAlignment(TextHAlignment h, TextVAlignment v);
  void setOverflow(Overflow overflow);
  Overflow getOverflow() const { return _overflow; }
  // Extra design units between lines; negative pulls lines together.
  void setLineSpacing(float spacing);
  float getLineSpacing() const { return _lineSpacing; }
  // True: lines may wrap between any two characters, not only at spaces and CJK characters.
  void setLineBreakWithoutSpace(bool enabled);

  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return _textColor; }
  // A ring of `width` units around the glyphs; width <= 0 shows nothing (and keeps no outline).
  void enableOutline(const Color4B& color, int width = 1);
  // A copy of the text (with its outline) moved by `offset` (units, y up) and blurred by `blurRadius`
  // units, drawn below it.
  void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2), int blurRadius = 0);
  void enableBold();
  void enableUnderline();
  // Drops outline, shadow, bold and underline.
  void disableEffects();
  void disableEffect() { disableEffects(); }
  bool isBold() const { return _bold; }
  bool isUnderlined() const { return _underline; }
  int getOutlineSize() const { return _outlineWidth; }
  const Color4B& getOutlineColor() const { return _outlineColor; }
  bool isShadowEnabled() const { return _shadow; }
  const Color4B& getShadowColor() const { return _shadowColor; }
  const Size& getShadowOffset() const { return _shadowOffset; }
  int getShadowBlurRadius() const { return _shadowBlur; }

  // Laid-out lines (after wrapping and "\n"), for layout checks.
  std::size_t getStringNumLines() const { return _lineCount; }
  // The label's picture as it will be drawn (rendered now if needed); null for empty text or when no
  // font could be opened. Its pixels span getTextureRect() in the label's own space.
  Texture2D* getRenderedTexture();
  const Rect& getTextureRect() const { return _textureRect; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) override;

 private:
  void relayout();
  std::vector<TrueTypeFont*> facesAt(int pixelSize) const;
  void renderTexture();

  std::string _text;
  std::u32string _codePoints;
  std::string _fontName;
  std::string _fontPath;
  float _fontSize = kDefaultFontSize;
  Size _dimensions;
  TextHAlignment _hAlignment = TextHAlignment::LEFT;
  TextVAlignment _vAlignment = TextVAlignment::TOP;
  Overflow _overflow = Overflow::NONE;
  float _lineSpacing = 0.0f;
  bool _breakWithoutSpace = false;

  Color4B _textColor{255, 255, 255, 255};
  Color4B _outlineColor{0, 0, 0, 255};
  int _outlineWidth = 0;
  bool _shadow = false;
  Color4B _shadowColor{0, 0, 0, 255};
  Size _shadowOffset;
  int _shadowBlur = 0;
  bool _bold = false;
  bool _underline = false;

  // Layout results.
  int _usedPixelSize = 0;
  std::size_t _lineCount = 0;

  Texture2D* _texture = nullptr;
  Rect _textureRect;
  bool _textureDirty = true;
};

}  // namespace engine
