/*
 * Resolves a picture source (an image file, a cached frame name, a texture or a part of one) to a
 * sprite frame and draws that frame as one textured quad. The sources meet in
 * setSpriteFrame(SpriteFrame*), which keeps the reference and sets the content size. Each draw has
 * buildQuad read the frame, the flips and the displayed colour afresh, so setters have no stored
 * vertices to refresh. Without a frame there is no texture, and draw submits nothing.
 */
#include "engine/scene/Sprite.h"

#include <mutex>
#include <set>
#include <utility>

#include "engine/core/Create.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace engine {

namespace {

// An empty or unknown frame name is reported once: the same bad name tends to be set every frame.
void reportMissingFrame(const std::string& name) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> lock(mutex);
  // The set is shared by all sprites for the life of the process, hence the lock. insert().second
  // is true just for a name not yet in it, so repeats stay silent.
  if (reported.insert(name).second)
    logTagged(LogPriority::Warn, "sprite", "no sprite frame named \"%s\"; the sprite draws nothing", name.c_str());
}

SpriteFrame* wholeTextureFrame(Texture2D* texture) {
  // Null passes through: initWithTexture then fails, while setTexture empties the sprite.
  if (!texture) return nullptr;
  return SpriteFrame::create(texture, Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                                           static_cast<float>(texture->getPixelsHigh())));
}

}  // namespace

Sprite* Sprite::create() { return engine::create<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
  Sprite* sprite = engine::create<Sprite>();
  if (sprite && !sprite->initWithFile(filename)) return nullptr;  // autoreleased: the pool frees it
  return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  Sprite* sprite = engine::create<Sprite>();
  if (sprite && !sprite->initWithSpriteFrameName(name)) return nullptr;
  return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  Sprite* sprite = engine::create<Sprite>();
  if (sprite && !sprite->initWithSpriteFrame(frame)) return nullptr;
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  Sprite* sprite = engine::create<Sprite>();
  if (sprite && !sprite->initWithTexture(texture)) return nullptr;
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  Sprite* sprite = engine::create<Sprite>();
  if (sprite && !sprite->initWithTexture(texture, rect, rotated)) return nullptr;
  return sprite;
}

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return true;
}

bool Sprite::initWithFile(const std::string& filename) {
  Texture2D* texture = TextureCache::getInstance().addImage(filename);
  return texture && initWithTexture(texture);
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = name.empty() ? nullptr : SpriteFrameCache::getInstance().findSpriteFrame(name);
  if (!frame) {
    reportMissingFrame(name);
    return false;
  }
  return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return false;
  setSpriteFrame(frame);
  return true;
}

bool Sprite::initWithTexture(Texture2D* texture) { return initWithSpriteFrame(wholeTextureFrame(texture)); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!texture) return false;
  // A zero offset and an original size equal to the rect's make the frame untrimmed, so the
  // picture fills the content size exactly.
  return initWithSpriteFrame(SpriteFrame::create(texture, rect, rotated, Vec2::ZERO, rect.size));
}

Sprite::~Sprite() {
  if (_frame) _frame->release();
}

void Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* frame = name.empty() ? nullptr : SpriteFrameCache::getInstance().findSpriteFrame(name);
  if (!frame) reportMissingFrame(name);
  setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  assignRetained(_frame, frame);
  // With a null frame the content size keeps its last value, since there is no frame to take one
  // from.
  if (_frame) setContentSize(_frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
  if (!frame || !_frame) return false;
  // Frames made separately over the same pixels count as equal. Offset and original size are not
  // compared, so differing trims of one rect match too.
  return frame == _frame || (frame->getTexture() == _frame->getTexture() && frame->getRect() == _frame->getRect() &&
                             frame->isRotated() == _frame->isRotated());
}

void Sprite::setTexture(const std::string& filename) { setTexture(TextureCache::getInstance().addImage(filename)); }

void Sprite::setTexture(Texture2D* texture) { setSpriteFrame(wholeTextureFrame(texture)); }

Texture2D* Sprite::getTexture() const { return _frame ? _frame->getTexture() : nullptr; }

void Sprite::setTextureRect(const Rect& rect) {
  if (!_frame) return;
  // The new frame is made before the old one is let go: the texture comes from the old one, and a
  // failed create must leave the picture as it was.
  SpriteFrame* frame = SpriteFrame::create(_frame->getTexture(), rect, false, Vec2::ZERO, rect.size);
  if (!frame) {
    logTagged(LogPriority::Warn, "sprite", "texture rect (%g, %g, %g, %g) lies outside the texture; unchanged",
              rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    return;
  }
  setSpriteFrame(frame);
}

Rect Sprite::getTextureRect() const { return _frame ? _frame->getRect() : Rect::ZERO; }

bool Sprite::isTextureRectRotated() const { return _frame && _frame->isRotated(); }

void Sprite::setBlendFunc(const BlendFunc& func) {
  _blendFunc = func;
  // Kept beside the pair so that draw and vertexColor use the same mode without converting again.
  _blendMode = toBlendMode(func);
}

Color4B Sprite::vertexColor() const {
  const Color3B& c = getDisplayedColor();
  const std::uint8_t a = getDisplayedOpacity();
  if (_blendMode != BlendMode::Premultiplied) return {c, a};
  // Adding 127 rounds to nearest instead of down: v = 201 at a = 128 gives 25728, plus 127 is
  // 25855, and / 255 yields 101, where plain division would yield 100.
  auto scale = [a](std::uint8_t v) { return static_cast<std::uint8_t>((v * a + 127) / 255); };
  return {scale(c.r), scale(c.g), scale(c.b), a};
}

bool Sprite::buildQuad(Vertex (&corners)[4]) const {
  const Texture2D* texture = getTexture();
  // Getting past this also proves _frame is set, as getTexture is null without one; the size test
  // keeps zero out of the divisions by w and h below.
  if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return false;
  const Rect& rect = _frame->getRect();
  const Size& original = _frame->getOriginalSize();
  const Vec2& offset = _frame->getOffset();

  // The trimmed picture's place within the untrimmed size: centred, then moved by the offset.
  float x0 = (original.width - rect.size.width) * 0.5f + offset.x;
  float y0 = (original.height - rect.size.height) * 0.5f + offset.y;
  float x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;
  // Mirrors each edge about the middle of the content size, so an off-centre picture changes sides
  // as well. With original width 100, rect width 60 and offset 10, the edges 30 and 90 become 70
  // and 10. x0 is then right of x1 while the texture coordinates stay with their corners, which is
  // what mirrors the image.
  if (_flippedX) {
    x0 = original.width - x0;
    x1 = original.width - x1;
  }
  if (_flippedY) {
    y0 = original.height - y0;
    y1 = original.height - y1;
  }

  const Rect region = _frame->getTextureRegion();
  const float w = static_cast<float>(texture->getPixelsWide()), h = static_cast<float>(texture->getPixelsHigh());
  const float left = region.getMinX() / w, right = region.getMaxX() / w;
  // Texture rows count downwards and node y upwards, so the region's largest y belongs to the
  // upright picture's bottom edge.
  const float top = region.getMinY() / h, bottom = region.getMaxY() / h;
  Vec2 bl, br, tl, tr;
  if (_frame->isRotated()) {
    // Stored turned a quarter clockwise: the picture's bottom edge runs down the region's left column.
    bl = {left, top};
    br = {left, bottom};
    tl = {right, top};
    tr = {right, bottom};
  } else {
    bl = {left, bottom};
    br = {right, bottom};
    tl = {left, top};
    tr = {right, top};
  }
  const Color4B color = vertexColor();
  corners[0] = {{x0, y0}, bl, color};
  corners[1] = {{x1, y0}, br, color};
  corners[2] = {{x0, y1}, tl, color};
  corners[3] = {{x1, y1}, tr, color};
  return true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t) {
  Vertex corners[4];
  if (!buildQuad(corners)) return;
  renderer.addQuad(getTexture(), _blendMode, getGlobalZOrder(), corners, nodeToWorld);
}

}  // namespace engine
