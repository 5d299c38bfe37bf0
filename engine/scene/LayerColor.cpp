/*
 * Fills a rectangle with one colour by storing the colour in the node's own colour and opacity, so
 * fades and tints inherited from parents reach the fill. Both initWithColor forms end in the sized
 * one, and draw reads the displayed values each frame.
 */
#include "engine/scene/LayerColor.h"

#include "engine/core/Create.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() { return engine::create<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
  auto* layer = new (std::nothrow) LayerColor();
  if (!layer) return nullptr;
  if (!layer->initWithColor(color)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  auto* layer = new (std::nothrow) LayerColor();
  if (!layer) return nullptr;
  if (!layer->initWithColor(color, width, height)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
  const Size win = Director::getInstance()->getWinSize();
  return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // The qualified call matters: an unqualified init() would reach the override above and recurse
  // through initWithColor without end.
  if (!Layer::init()) return false;
  // Replaces the window size that Layer::init has just set.
  setContentSize(Size(width, height));
  setColor(Color3B(color));
  setOpacity(color.a);
  return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) {
  const Color3B& c = getDisplayedColor();
  renderer.addSolidRect(Rect(Vec2::ZERO, getContentSize()), Color4B(c, getDisplayedOpacity()), BlendMode::Normal,
                        getGlobalZOrder(), nodeToWorld);
}

}  // namespace engine
