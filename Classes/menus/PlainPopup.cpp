/*
 * Helper functions for popups that are simple layers with no state of their own here. A popup
 * calls build first to get its dimmer, adds its labels with untranslatedLabel, tests taps with
 * hitIn and ends with remove.
 */
#include "menus/PlainPopup.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "popups/PopupProtocol.h"
#include "rules/GameGlobals.h"
#include "services/CreateLabel.h"
#include "services/GoogleAnalytics.h"
#include "services/NodeBuilders.h"
#include "services/demoClass.h"

namespace plain_popup {

engine::Sprite* build(engine::Layer* popup, const std::string& screenName) {
  GoogleAnalytics::sendScreen(screenName);
  demoClass::TamoPromotion_ShowHomeScreenPopup(false);
  demoClass::TamoPromotion_HideMoreButton();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Sprite* dimmer =
      addFileSprite(popup, PopupProtocol::kDimmerFile, engine::Vec2(win.width / 2, win.height / 2));
  dimmer->setOpacity(kDimmerOpacity);
  return dimmer;
}

engine::Label* untranslatedLabel(engine::Node* parent, const std::string& text, const char* fontFile, float size,
                                 const engine::Vec2& position, const engine::Size& box, int z) {
  // Language 0 is English, the only one drawn with the font file; the text itself is the same in
  // both branches.
  engine::Label* label =
      LanguageID == 0
          ? engine::Label::createWithTTF(text, fontFile, size, box, engine::TextHAlignment::CENTER,
                                         engine::TextVAlignment::CENTER)
          : engine::Label::createWithSystemFont(text, kSystemFontName, size, box, engine::TextHAlignment::CENTER,
                                                engine::TextVAlignment::CENTER);
  label->setOverflow(engine::Label::Overflow::SHRINK);
  label->setPosition(position);
  parent->addChild(label, z);
  return label;
}

bool hitIn(const engine::Node* space, const engine::Node* node, const engine::Vec2& worldPoint) {
  // A bounding box is expressed in the coordinates of the node's parent, so `space` has to be that
  // parent for the test to match.
  return node->getBoundingBox().containsPoint(space->convertToNodeSpace(worldPoint));
}

// Detaching can drop the last reference while one of the popup's own callbacks is still running.
// The retain comes first to keep it alive, and autorelease gives that reference back later, when
// the pool is drained.
void remove(engine::Layer* popup) {
  popup->retain();
  popup->removeFromParent();
  popup->autorelease();
}

}  // namespace plain_popup
