/*
 * Makes text nodes that hold their string, font, colour and box. CreateLabel picks the language,
 * fills in the node and hands it to the parent.
 */
#include "pending/PendingLabel.h"

#include "GameGlobals.h"
#include "MultiLanguage.h"

namespace pending {

TextLabel* TextLabel::create() { return engine::create<TextLabel>(); }

bool TextLabel::init() {
  if (!Node::init()) return false;
  // With the anchor in the middle, the position given to CreateLabel is the centre of the box.
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return true;
}

TextLabel* CreateLabel(engine::Node* parent, const std::string& text, const std::string& font, float fontSize,
                       const engine::Vec2& position, const engine::Size& dimensions, const engine::Color4B& color) {
  TextLabel* label = TextLabel::create();
  if (!label) return nullptr;
  // English shows the text as passed and never consults the dictionary.
  label->setString(LanguageID == kLanguageEnglish ? text : MultiLanguage(text));
  label->setFont(font, fontSize);
  label->setDimensions(dimensions.width, dimensions.height);
  label->setTextColor(color);
  label->setPosition(position);
  // Without a parent the label comes back unattached, and the caller has to add it somewhere.
  if (parent) parent->addChild(label, 0);
  return label;
}

}  // namespace pending
