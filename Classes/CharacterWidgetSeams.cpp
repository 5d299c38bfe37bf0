/*
 * Keeps a percentage on a plain sprite, moves it over time, and stands an empty named node in for
 * text. Callers hold plain node pointers, so the getter and setters recover the bar with a checked
 * cast: another kind of node, or null, reads as 0 and ignores writes. The timed action uses the
 * same getter and setter, so it shares their limits.
 */
#include "CharacterWidgetSeams.h"

#include <algorithm>

#include "engine/core/Create.h"
#include "engine/scene/Sprite.h"
#include "engine/time/ActionInterval.h"

namespace {

// TODO(widgets): the engine's ProgressTimer. Until then a sprite of the whole frame that keeps its
// percentage (drawn full whatever the percentage).
class BarStandIn : public engine::Sprite {
 public:
  float percentage = 100.0f;
};

class BarProgressTo : public engine::ActionInterval {
 public:
  static BarProgressTo* create(float seconds, float percent) {
    auto* action = new (std::nothrow) BarProgressTo();
    if (!action) return nullptr;
    action->initWithDuration(seconds);
    action->_to = percent;
    action->autorelease();
    return action;
  }
  void startWithTarget(engine::Node* target) override {
    ActionInterval::startWithTarget(target);
    // Read at the start rather than at creation, so an action that waits its turn begins from the
    // bar's percentage at that moment.
    _from = getBarPercentage(target);
  }
  // Linear in t: from 80 to 20, t = 0.25 sets 80 - 60 * 0.25 = 65.
  void update(float t) override { setBarPercentage(getTarget(), _from + (_to - _from) * t); }
  // `_from` is not copied, because startWithTarget reads it afresh for the clone's own target.
  BarProgressTo* clone() const override { return create(getDuration(), _to); }

 private:
  float _from = 0.0f;
  float _to = 0.0f;
};

}  // namespace

engine::Node* createBarTimer(const std::string& frame) {
  auto* bar = engine::create<BarStandIn>();
  if (bar) bar->setSpriteFrame(frame);
  return bar;
}

float getBarPercentage(const engine::Node* bar) {
  const auto* standIn = dynamic_cast<const BarStandIn*>(bar);
  return standIn ? standIn->percentage : 0.0f;
}

void setBarPercentage(engine::Node* bar, float percent) {
  // Out-of-range values are pulled to the nearest end: 130 is stored as 100 and -5 as 0.
  if (auto* standIn = dynamic_cast<BarStandIn*>(bar)) standIn->percentage = std::clamp(percent, 0.0f, 100.0f);
}

void setBarFrame(engine::Node* bar, const std::string& frame) {
  if (auto* standIn = dynamic_cast<BarStandIn*>(bar)) standIn->setSpriteFrame(frame);
}

engine::ActionInterval* barProgressTo(float seconds, float percent) { return BarProgressTo::create(seconds, percent); }

engine::Node* addCentredLabel(engine::Node* parent, const std::string& text, float /*fontSize*/,
                              const engine::Vec2& position) {
  // TODO(widgets): CreateLabel with the engine's Label. Until then an empty node named after its text.
  engine::Node* label = engine::Node::create();
  if (!label) return nullptr;
  label->setName(text);
  label->setPosition(position);
  if (parent) parent->addChild(label, 0);
  return label;
}
