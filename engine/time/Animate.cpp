/*
 * Shows the frames of an Animation on a Sprite as the interval advances. startWithTarget remembers
 * the sprite and the frame it showed, update maps progress to an index through frameIndexAt and
 * sets the frame only when the index changes, and stop puts the old frame back if the animation
 * asks for it. The animation is retained from init until destruction.
 */
#include "engine/time/Animate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/resources/Animation.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "engine/core/Create.h"

namespace engine {

namespace {

unsigned effectiveLoops(const Animation& animation) { return std::max(1u, animation.getLoops()); }

}  // namespace

Animate* Animate::create(Animation* animation) {
  return createInitialised<Animate>(&Animate::initWithAnimation, animation);
}

bool Animate::initWithAnimation(Animation* animation) {
  if (!animation) {
    logTagged(LogPriority::Warn, "animate", "Animate::create with a null animation");
    return false;
  }
  ActionInterval::initWithDuration(animation->getDuration() * static_cast<float>(effectiveLoops(*animation)));
  animation->retain();
  _animation = animation;
  return true;
}

Animate::~Animate() {
  if (_originalFrame) _originalFrame->release();
  if (_animation) _animation->release();
}

int Animate::frameIndexAt(float t) const {
  const auto& frames = _animation->getFrames();
  if (frames.empty()) return -1;
  const int count = static_cast<int>(frames.size());
  const int units = count * static_cast<int>(effectiveLoops(*_animation));
  const double delay = _animation->getDelayPerUnit();
  int unit = units - 1;
  if (delay > 0.0 && t < 1.0f) {
    // Seconds into the run, with the same slack the interval uses so a frame change lands on the frame
    // step where elapsed time reaches it.
    const double seconds = static_cast<double>(std::max(0.0f, t)) * getDuration() + kTimeEpsilon;
    unit = std::min(units - 1, static_cast<int>(std::floor(seconds / delay)));
  }
  return unit % count;
}

Animate* Animate::clone() const {
  return Animate::create(_animation->clone());
}

Animate* Animate::reverse() const {
  std::vector<SpriteFrame*> frames(_animation->getFrames().rbegin(), _animation->getFrames().rend());
  Animation* reversed = Animation::create(frames, _animation->getDelayPerUnit(), _animation->getLoops());
  if (!reversed) return nullptr;
  // Not a parameter of the create call above, so it is carried over separately.
  reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
  return Animate::create(reversed);
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Forces the first update of a new run to set its frame, even if the last run ended on the same
  // index.
  _shownIndex = -1;
  _sprite = dynamic_cast<Sprite*>(target);
  if (!_sprite) logTagged(LogPriority::Warn, "animate", "Animate runs on a node that is not a sprite; it shows nothing");
  else if (_animation->getFrames().empty()) logTagged(LogPriority::Warn, "animate", "Animate of an animation without frames");
  assignRetained(_originalFrame, _sprite ? _sprite->getSpriteFrame() : nullptr);
}

void Animate::update(float t) {
  if (!_sprite || !getTarget()) return;
  const int index = frameIndexAt(t);
  if (index < 0 || index == _shownIndex) return;
  _shownIndex = index;
  _sprite->setSpriteFrame(_animation->getFrames()[static_cast<std::size_t>(index)]);
}

void Animate::stop() {
  // Must come before the lines that drop the sprite and the stored frame.
  if (_sprite && _animation->getRestoreOriginalFrame() && _originalFrame) _sprite->setSpriteFrame(_originalFrame);
  _sprite = nullptr;
  assignRetained(_originalFrame, static_cast<SpriteFrame*>(nullptr));
  ActionInterval::stop();
}

}  // namespace engine
