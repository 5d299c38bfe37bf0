/*
 * Builds a label by one of two font routes, chosen by the current language, then applies the same
 * placement, box, colour and alignment to either.
 */
#include "services/CreateLabel.h"

#include "rules/GameGlobals.h"
#include "services/MultiLanguage.h"
#include "engine/scene/Node.h"

engine::Label* CreateLabel(engine::Node* parent, const std::string& text, const std::string& fontFile, float fontSize,
                           const engine::Vec2& position, const engine::Size& dimensions, const engine::Color4B& color,
                           int z, int tag, engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment,
                           engine::Label::Overflow overflow) {
  engine::Label* label = LanguageID == kLanguageEnglish
                             ? engine::Label::createWithTTF(text, fontFile, fontSize)
                             : engine::Label::createWithSystemFont(MultiLanguage(text), kSystemFontName, fontSize);
  if (!label) return nullptr;
  label->setPosition(position);
  label->setDimensions(dimensions);
  label->setTextColor(color);
  label->setAlignment(hAlignment, vAlignment);
  label->setOverflow(overflow);
  // Without a parent, z and tag are dropped, so a caller that attaches the label itself must pass
  // them again.
  if (parent) parent->addChild(label, z, tag);
  return label;
}
