/*
 * Builds and validates sprite frames. The shorter create and init forms fill in defaults and end
 * in the five-argument init, which checks the geometry against the texture before taking a
 * reference to it. The destructor gives that reference back.
 */
#include "engine/resources/SpriteFrame.h"

#include <cmath>

#include "engine/core/Create.h"
#include "engine/resources/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture) {
  if (!texture) return nullptr;
  return create(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) { return engine::create<SpriteFrame>(texture, rect); }

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
  return engine::create<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect) { return init(texture, rect, false, Vec2::ZERO, rect.size); }

bool SpriteFrame::fitsTexture(const Rect& region, int width, int height) {
  const float values[] = {region.origin.x, region.origin.y, region.size.width, region.size.height};
  for (const float v : values) {
    // Non-finite values need their own test because NaN compares false with everything, so `v <
    // 0.0f` alone would let it through.
    if (!std::isfinite(v) || v < 0.0f) return false;
  }
  return region.getMaxX() <= static_cast<float>(width) && region.getMaxY() <= static_cast<float>(height);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
  if (!texture) return false;
  _rect = rect;
  _rotated = rotated;
  // Reads _rect and _rotated through getTextureRegion, so both must be set first. The region as
  // stored is what has to fit: a rotated frame with a 40 x 20 rect needs 20 x 40 pixels from its
  // origin.
  if (!fitsTexture(getTextureRegion(), texture->getPixelsWide(), texture->getPixelsHigh())) return false;
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(originalSize.width) ||
      !std::isfinite(originalSize.height) || originalSize.width < 0.0f || originalSize.height < 0.0f) {
    return false;
  }
  // Done only after every check has passed, so a refused frame holds no reference.
  assignRetained(_texture, texture);
  _offset = offset;
  _originalSize = originalSize;
  return true;
}

SpriteFrame::~SpriteFrame() {
  if (_texture) _texture->release();
}

SpriteFrame* SpriteFrame::clone() const {
  return engine::create<SpriteFrame>(_texture, _rect, _rotated, _offset, _originalSize);
}

Rect SpriteFrame::getTextureRegion() const {
  if (!_rotated) return _rect;
  return {_rect.origin, Size(_rect.size.height, _rect.size.width)};
}

}  // namespace engine
