/*
 * Animates a node's opacity and colour by computing each 8-bit channel afresh from the value read
 * at the start. Starting an action stores that value, and every update derives the result from it
 * and the progress, so rounding errors don't build up from frame to frame. It also means that a
 * colour or opacity set by other code during a run is overwritten at the next update. The absolute
 * actions have no reverse of their own, except the two fades with fixed ends, which reverse to
 * each other.
 */
#include "engine/time/ActionIntervalColors.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/core/Create.h"

namespace engine {

namespace {

std::uint8_t lerpChannel(std::uint8_t from, std::uint8_t to, float t) {
  const float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
  // Overshooting eases pass t outside 0..1. From 0 to 255 at t = 1.2 gives 306, which would wrap
  // to 50 in the cast without the clamp.
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

std::uint8_t addChannel(std::uint8_t from, std::int16_t delta, float t) {
  const float v = static_cast<float>(from) + static_cast<float>(delta) * t;
  // The clamp matters here even at t = 1: 200 with a delta of 100 gives 300 and is held at 255.
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

// --- FadeTo / FadeIn / FadeOut ---

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
  return createInitialised<FadeTo>(&FadeTo::initWithDuration, duration, opacity);
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
  ActionInterval::initWithDuration(duration);
  _to = opacity;
  return true;
}

FadeTo* FadeTo::clone() const { return FadeTo::create(getDuration(), _to); }
FadeTo* FadeTo::reverse() const {
  // The opacity to go back to is known only once a run has started, so there is nothing to build a
  // reverse from.
  Action::reverse();
  return nullptr;
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Reads the target without a check, so an action must be started on a real node. A restart picks
  // up the opacity of that moment.
  _from = target->getOpacity();
}

void FadeTo::update(float t) {
  if (Node* target = getTarget()) target->setOpacity(lerpChannel(_from, _to, t));
}

FadeIn* FadeIn::create(float duration) {
  // The braces give the constant the exact type that the inherited init function takes.
  return createInitialised<FadeIn>(&FadeIn::initWithDuration, duration, std::uint8_t{255});
}
FadeIn* FadeIn::clone() const { return FadeIn::create(getDuration()); }
// Ends at 0, not at the opacity the node had before it faded in.
FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration) {
  return createInitialised<FadeOut>(&FadeOut::initWithDuration, duration, std::uint8_t{0});
}
FadeOut* FadeOut::clone() const { return FadeOut::create(getDuration()); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

// --- TintTo / TintBy ---

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
  return createInitialised<TintTo>(&TintTo::initWithDuration, duration, color);
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
  ActionInterval::initWithDuration(duration);
  _to = color;
  return true;
}

TintTo* TintTo::clone() const { return TintTo::create(getDuration(), _to); }
TintTo* TintTo::reverse() const {
  Action::reverse();
  return nullptr;
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _from = target->getColor();
}

void TintTo::update(float t) {
  if (Node* target = getTarget())
    target->setColor({lerpChannel(_from.r, _to.r, t), lerpChannel(_from.g, _to.g, t), lerpChannel(_from.b, _to.b, t)});
}

TintBy* TintBy::create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue) {
  return createInitialised<TintBy>(&TintBy::initWithDuration, duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::initWithDuration(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue) {
  ActionInterval::initWithDuration(duration);
  _deltaR = deltaRed;
  _deltaG = deltaGreen;
  _deltaB = deltaBlue;
  return true;
}

TintBy* TintBy::clone() const { return TintBy::create(getDuration(), _deltaR, _deltaG, _deltaB); }
TintBy* TintBy::reverse() const {
  // Negating an int16_t yields an int, hence the casts. A clamped channel doesn't come back to its
  // start: 200 plus 100 stops at 255, and the reverse then leads to 155.
  return TintBy::create(getDuration(), static_cast<std::int16_t>(-_deltaR), static_cast<std::int16_t>(-_deltaG),
                        static_cast<std::int16_t>(-_deltaB));
}

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _from = target->getColor();
}

// The deltas are scaled from the stored start colour, so two of these running on one node don't
// add up: the later update wins.
void TintBy::update(float t) {
  if (Node* target = getTarget())
    target->setColor({addChannel(_from.r, _deltaR, t), addChannel(_from.g, _deltaG, t), addChannel(_from.b, _deltaB, t)});
}

}  // namespace engine
