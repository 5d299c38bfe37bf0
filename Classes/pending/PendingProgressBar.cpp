/*
 * Shows a percentage by stretching a sprite, and animates it over time. ProgressBar holds the
 * value and scales its fill child; ProgressTo reads that value when it starts and writes an
 * interpolated one back on each update. Targets of another type are left untouched.
 */
#include "pending/PendingProgressBar.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/time/ActionCreate.h"

namespace pending {
namespace {
constexpr float kFull = 100.0f;
}

ProgressBar* ProgressBar::createWithFrame(const std::string& frame) {
  return engine::createInitialised<ProgressBar>(&ProgressBar::initWithFrame, frame);
}

bool ProgressBar::initWithFrame(const std::string& frame) {
  if (!Node::init()) return false;
  _fill = engine::Sprite::createWithSpriteFrameName(frame);
  if (!_fill) return false;
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The bar's own box keeps the picture's full size, however narrow the fill is scaled.
  setContentSize(_fill->getContentSize());
  // Anchored at its left edge, the fill grows to the right only.
  _fill->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  _fill->setPosition(engine::Vec2(0.0f, getContentSize().height / 2.0f));
  addChild(_fill);
  setPercentage(0.0f);
  return true;
}

void ProgressBar::setPercentage(float percentage) {
  // 130 is stored as 100 and gives scale 1; 25 gives 0.25. The fill must already exist, so
  // initWithFrame has to succeed first.
  _percentage = std::clamp(percentage, 0.0f, kFull);
  _fill->setScaleX(_percentage / kFull);
}

ProgressTo* ProgressTo::create(float duration, float to) {
  return engine::createInitialised<ProgressTo>(&ProgressTo::initWithDuration, duration, to);
}

bool ProgressTo::initWithDuration(float duration, float to) {
  if (!ActionInterval::initWithDuration(duration)) return false;
  _to = to;
  return true;
}

ProgressTo* ProgressTo::clone() const { return create(getDuration(), _to); }

void ProgressTo::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at the start rather than at creation, so changes made to the bar in between count.
  if (auto* bar = dynamic_cast<ProgressBar*>(target)) _from = bar->getPercentage();
}

void ProgressTo::update(float t) {
  // From 20 to 80, t = 0.5 sets 50.
  if (auto* bar = dynamic_cast<ProgressBar*>(getTarget())) bar->setPercentage(_from + (_to - _from) * t);
}

}  // namespace pending
