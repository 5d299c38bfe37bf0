#pragma once
#include <string>

#include "engine/core/Rect.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A node that shows a picture: a sprite frame (a part of a texture, possibly trimmed or stored rotated
// in an atlas) drawn as one textured quad.
//
// Defaults: anchor (0.5, 0.5); content size = the frame's untrimmed (original) size; normal blending.
// Every sprite that shows something has a frame, from an image file too (the whole image), so a copy can
// be made with createWithSpriteFrame(other->getSpriteFrame()). An empty sprite (create(), or after an
// empty or unknown frame name) has no frame and draws nothing.
//
// Drawing: the trimmed picture sits at the frame's offset within the untrimmed size; rotated frames
// are turned back upright; flips mirror the picture within the content size. The displayed colour
// tints the picture and the displayed opacity fades it (both in the vertex colours). A sprite at
// opacity 0 still submits its quad, so as a clipping stencil it still cuts.
class Sprite : public Node {
 public:
  // An empty sprite: no frame, size 0.
  static Sprite* create();
  // The whole image of `filename` (through the texture cache). Null when the image cannot be loaded
  // (the cache logs it).
  static Sprite* create(const std::string& filename);
  // The frame of that name from the sprite-frame cache; null, with one log line per name, when absent.
  static Sprite* createWithSpriteFrameName(const std::string& name);
  // Null for a null frame.
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  // The whole texture, or `rect` of it (texture pixels, origin top-left, y down). Null for a null texture.
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

  bool init() override;
  [[nodiscard]] bool initWithFile(const std::string& filename);
  [[nodiscard]] bool initWithSpriteFrameName(const std::string& name);
  [[nodiscard]] bool initWithSpriteFrame(SpriteFrame* frame);
  [[nodiscard]] bool initWithTexture(Texture2D* texture);
  [[nodiscard]] bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  ~Sprite() override;

  // Shows the cached frame of that name and takes its untrimmed size. An empty or unknown name logs one
  // line (once per name) and leaves the sprite empty: it draws nothing until given a frame again.
  void setSpriteFrame(const std::string& name);
  // Shows `frame` (retained) and takes its untrimmed size; null leaves the sprite empty.
  void setSpriteFrame(SpriteFrame* frame);
  // The frame shown; null for an empty sprite.
  SpriteFrame* getSpriteFrame() const { return _frame; }
  // Whether the frame is `frame` or shows the same part of the same texture.
  bool isFrameDisplayed(const SpriteFrame* frame) const;

  // Shows the whole image of `filename`: its rect and content size become the image's. When the image
  // cannot be loaded the sprite is left empty (the cache logs it).
  void setTexture(const std::string& filename);
  // The whole texture, as above; null leaves the sprite empty.
  void setTexture(Texture2D* texture);
  // Null for an empty sprite.
  Texture2D* getTexture() const;

  // Shows `rect` (texture pixels, origin top-left, y down) of the current texture, untrimmed and
  // upright; the content size becomes the rect's size. Does nothing on an empty sprite.
  void setTextureRect(const Rect& rect);
  // The frame's rect (texture pixels); zero for an empty sprite.
  Rect getTextureRect() const;
  bool isTextureRectRotated() const;

  void setFlippedX(bool flipped) { _flippedX = flipped; }
  void setFlippedY(bool flipped) { _flippedY = flipped; }
  bool isFlippedX() const { return _flippedX; }
  bool isFlippedY() const { return _flippedY; }

  // Maps onto the renderer's blend modes (an unsupported pair falls back to normal, with one log line).
  void setBlendFunc(const BlendFunc& func);
  const BlendFunc& getBlendFunc() const { return _blendFunc; }
  BlendMode getBlendMode() const { return _blendMode; }

  // The quad as drawn, in the sprite's own space: corners bottom-left, bottom-right, top-left,
  // top-right, with texture coordinates and the displayed colour. False (corners untouched) for an
  // empty sprite. Progress timers and other nodes that reshape a sprite's picture start from this.
  bool buildQuad(Vertex (&corners)[4]) const;
  // The vertex colour the sprite draws with: displayed colour and opacity (premultiplied when the
  // blend mode is).
  Color4B vertexColor() const;

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) override;

 private:
  SpriteFrame* _frame = nullptr;
  bool _flippedX = false;
  bool _flippedY = false;
  BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  BlendMode _blendMode = BlendMode::Normal;
};

}  // namespace engine
