/*
 * Builds and owns an ordered list of sprite frames with its timing. The ways of adding a frame all
 * end in addSpriteFrame, which takes one reference per entry, and the destructor gives each one
 * back. The same frame may appear several times, each entry holding its own reference.
 */
#include "engine/resources/Animation.h"

#include "engine/core/Create.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"

namespace engine {

Animation* Animation::create() { return engine::create<Animation>(); }

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
  return engine::create<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init() {
  _loops = 1;
  return true;
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
  for (SpriteFrame* frame : frames) addSpriteFrame(frame);
  setDelayPerUnit(delayPerUnit);
  _loops = loops;
  return true;
}

Animation::~Animation() {
  // Needs no null check because addSpriteFrame never stores null.
  for (SpriteFrame* frame : _frames) frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  frame->retain();
  _frames.push_back(frame);
}

bool Animation::addSpriteFrameWithFile(const std::string& filename) {
  Texture2D* texture = TextureCache::getInstance().addImage(filename);
  if (!texture) return false;
  SpriteFrame* frame = SpriteFrame::create(texture);
  if (!frame) return false;
  // The animation's own reference is taken here, so the frame stays alive for as long as the
  // animation does.
  addSpriteFrame(frame);
  return true;
}

bool Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
  SpriteFrame* frame = SpriteFrame::create(texture, rect);
  if (!frame) return false;
  addSpriteFrame(frame);
  return true;
}

// Zero, negative and NaN delays all end up as 0, since none of them is greater than 0.
void Animation::setDelayPerUnit(float seconds) { _delayPerUnit = seconds > 0.0f ? seconds : 0.0f; }

float Animation::getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size()); }

Animation* Animation::clone() const {
  Animation* copy = engine::create<Animation>(_frames, _delayPerUnit, _loops);
  // The restore flag is not a creation argument, so it is carried over separately.
  if (copy) copy->_restoreOriginalFrame = _restoreOriginalFrame;
  return copy;
}

}  // namespace engine
