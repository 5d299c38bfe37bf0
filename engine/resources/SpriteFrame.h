#pragma once
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

class Texture2D;

// A picture within a texture: the part of an atlas (or a whole image) a sprite shows.
//
// Geometry, all in texture pixels:
// - rect: where the (trimmed) picture lies in the texture, origin at the texture's top-left corner, y
//   down. Its width and height are the picture's own, upright; when `rotated` the picture is stored
//   turned 90 degrees clockwise, so it covers rect.size.height x rect.size.width pixels of the texture
//   starting at rect.origin (see getTextureRegion).
// - originalSize: the untrimmed picture's size; a sprite showing the frame takes this size.
// - offset: how far the trimmed rect's centre lies from the untrimmed picture's centre, y up.
// The frame holds a reference to its texture.
class SpriteFrame : public Ref {
 public:
  // The whole texture, untrimmed (a sprite made from an image file). Null for a null texture.
  static SpriteFrame* create(Texture2D* texture);
  // The whole rect, untrimmed. Null (no log) for a null texture or a rect outside the texture.
  static SpriteFrame* create(Texture2D* texture, const Rect& rect);
  static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                             const Size& originalSize);

  [[nodiscard]] bool init(Texture2D* texture, const Rect& rect);
  [[nodiscard]] bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                          const Size& originalSize);
  ~SpriteFrame() override;

  // An autoreleased copy sharing the texture.
  SpriteFrame* clone() const;

  Texture2D* getTexture() const { return _texture; }
  const Rect& getRect() const { return _rect; }
  bool isRotated() const { return _rotated; }
  const Vec2& getOffset() const { return _offset; }
  const Size& getOriginalSize() const { return _originalSize; }
  // The pixels the frame covers in the texture (origin top-left, y down): rect, with width and height
  // swapped when rotated.
  Rect getTextureRegion() const;

  // True when `region` (origin top-left, y down) lies within a texture of `width` x `height` pixels
  // and has no negative or non-finite part.
  static bool fitsTexture(const Rect& region, int width, int height);

 private:
  Texture2D* _texture = nullptr;
  Rect _rect;
  bool _rotated = false;
  Vec2 _offset;
  Size _originalSize;
};

}  // namespace engine
