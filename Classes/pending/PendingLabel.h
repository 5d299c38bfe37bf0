#pragma once
// TEMPORARY SEAM: the engine's text label and the game's `CreateLabel` are being written elsewhere.
// Until they land, popups make their texts through this small stand-in that keeps the string, colour
// and box a label would have (drawing nothing). It mirrors the label's calls the popups use, so the
// swap is `using TextLabel = engine::Label;` and `CreateLabel` calling the real one.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"

namespace pending {

class TextLabel : public engine::Node {
 public:
  static TextLabel* create();
  bool init() override;

  void setString(const std::string& text) { _text = text; }
  const std::string& getString() const { return _text; }
  void setTextColor(const engine::Color4B& color) { _textColor = color; }
  const engine::Color4B& getTextColor() const { return _textColor; }
  // The label's box: its content size.
  void setDimensions(float width, float height) { setContentSize(engine::Size(width, height)); }
  void setLineSpacing(float spacing) { _lineSpacing = spacing; }
  float getLineSpacing() const { return _lineSpacing; }
  void enableBold() { _bold = true; }
  bool isBold() const { return _bold; }
  const std::string& getFontName() const { return _font; }
  float getFontSize() const { return _fontSize; }
  void setFont(const std::string& font, float size) {
    _font = font;
    _fontSize = size;
  }

 private:
  std::string _text;
  std::string _font;
  float _fontSize = 0.0f;
  float _lineSpacing = 0.0f;
  bool _bold = false;
  engine::Color4B _textColor = engine::Color4B(255, 255, 255, 255);
};

// Builds a centred, shrink-to-fit label (translated through MultiLanguage), places it and adds it to
// `parent` at z 0, no tag. Returns the label (null only when it could not be made).
TextLabel* CreateLabel(engine::Node* parent, const std::string& text, const std::string& font, float fontSize,
                       const engine::Vec2& position, const engine::Size& dimensions, const engine::Color4B& color);

}  // namespace pending
