/*
 * Builds the button from up to three sprites held outside the child list and draws one of them
 * each time. Loading fills a slot, the touch and enabled state inherited from the widget selects a
 * slot at draw time, and the selected sprite is placed and tinted just before it draws.
 */
#include "engine/scene/Button.h"

#include "engine/core/Create.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

Button* Button::create() { return engine::create<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
  Button* button = engine::create<Button>();
  if (button) button->loadTextures(normal, pressed, disabled, type);
  return button;
}

bool Button::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setTouchEnabled(true);
  return true;
}

Button::~Button() {
  // The pictures are not children, so the button gives back its own references here.
  for (Sprite* picture : {_normal, _pressed, _disabled})
    if (picture) picture->release();
}

void Button::loadPicture(Sprite*& slot, const std::string& name, TextureResType type) {
  // An empty name leaves this null, so loading "" clears a picture set earlier.
  Sprite* picture = nullptr;
  if (!name.empty()) picture = type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
  assignRetained(slot, picture);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
  loadTextureNormal(normal, type);
  loadTexturePressed(pressed, type);
  loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
  loadPicture(_normal, name, type);
  // Only the normal picture sets the button's size; loading the other two leaves it alone.
  setContentSize(_normal ? _normal->getContentSize() : Size::ZERO);
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) { loadPicture(_pressed, name, type); }

void Button::loadTextureDisabled(const std::string& name, TextureResType type) { loadPicture(_disabled, name, type); }

Sprite* Button::getShownPicture() const {
  if ((!isEnabled() || !isBright()) && _disabled) return _disabled;
  // isEnabled() is asked again so that a disabled button without a disabled picture falls through
  // to the normal one.
  if (isHighlighted() && isEnabled() && _pressed) return _pressed;
  return _normal;
}

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) {
  Sprite* picture = getShownPicture();
  if (!picture) return;
  // Centred in the button (pictures of another size than the normal one stay centred).
  const Size& size = getContentSize();
  // Must come before getNodeToParentTransform() below, which depends on the position.
  picture->setPosition(size.width * 0.5f, size.height * 0.5f);
  picture->setColor(getDisplayedColor());
  picture->setOpacity(getDisplayedOpacity());
  picture->draw(renderer, picture->getNodeToParentTransform().then(nodeToWorld), flags);
}

}  // namespace engine
