#pragma once
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour. The colour's alpha becomes the node's opacity; the fill is drawn
// with the displayed colour and opacity.
class LayerColor : public Layer {
 public:
  // The window's size.
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);

  bool init() override;
  virtual bool initWithColor(const Color4B& color);
  virtual bool initWithColor(const Color4B& color, float width, float height);

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) override;
};

}  // namespace engine
