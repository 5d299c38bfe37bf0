/*
 * Wraps an action and bends its progress: t passes through the class's ease(t) curve before it
 * reaches the inner action's update. The wrapper takes its duration from the inner action and does
 * the timing itself, so the inner action's step is not called here. Start and stop are passed on,
 * which gives both the same target. Three macros write create, clone, reverse and ease for the
 * concrete classes, one for curves with a rate, one for curves without a setting and one for
 * curves with a period.
 */
#include "engine/time/ActionEase.h"

#include "engine/platform/Log.h"
#include "engine/core/Create.h"

namespace engine {

ActionEase::~ActionEase() {
  // Still null when initWithAction refused a null action, as the failed object is destroyed too.
  if (_inner) _inner->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
  // The rate and period versions of init end up here as well, so this one check covers every ease;
  // returning false makes create give null.
  if (!action) {
    logTagged(LogPriority::Error, "action", "ease: null inner action");
    return false;
  }
  assignRetained(_inner, action);
  ActionInterval::initWithDuration(action->getDuration());
  return true;
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _inner->startWithTarget(target);
}

void ActionEase::stop() {
  if (_inner->getTarget()) _inner->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  // The end is sent as exactly 1, whatever the curve would return, because composites inside
  // complete on t >= 1. Before the end, the curve's value is passed on unclamped.
  if (getTarget()) _inner->update(t >= 1.0f ? 1.0f : ease(t));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
  _rate = rate;
  return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
  _period = period;
  return ActionEase::initWithAction(action);
}

namespace {

// Reversing an eased action reverses the inner action and mirrors the curve.
template <class T, class... Args>
ActionEase* reversedEase(const ActionInterval* inner, Args... args) {
  ActionInterval* back = inner->reverse();
  // Stops here because T::create would log a second line for the null action.
  if (!back) return nullptr;
  return T::create(back, args...);
}

}  // namespace

// The cast names the one signature wanted, so the init type can be deduced even if initWithAction
// is overloaded. CURVE is pasted into the body of ease, which is why it can use t and _rate.
#define ENGINE_DEFINE_RATE_EASE(NAME, REVERSE, CURVE)                                               \
  NAME* NAME::create(ActionInterval* action, float rate) {                                          \
    return createInitialised<NAME>(static_cast<bool (EaseRateAction::*)(ActionInterval*, float)>( \
                                       &NAME::initWithAction),                                       \
                                   action, rate);                                                    \
  }                                                                                                  \
  NAME* NAME::clone() const { return NAME::create(_inner->clone(), _rate); }                        \
  ActionEase* NAME::reverse() const { return reversedEase<REVERSE>(_inner, _rate); }                \
  float NAME::ease(float t) const { return CURVE; }

// There is no setting to carry over, so reversedEase is called with the inner action alone.
#define ENGINE_DEFINE_EASE(NAME, REVERSE, CURVE)                                                   \
  NAME* NAME::create(ActionInterval* action) {                                                    \
    return createInitialised<NAME>(static_cast<bool (ActionEase::*)(ActionInterval*)>(          \
                                       &NAME::initWithAction),                                     \
                                   action);                                                        \
  }                                                                                                \
  NAME* NAME::clone() const { return NAME::create(_inner->clone()); }                             \
  ActionEase* NAME::reverse() const { return reversedEase<REVERSE>(_inner); }                     \
  float NAME::ease(float t) const { return CURVE; }

// The period goes unchanged into both the clone and the reverse.
#define ENGINE_DEFINE_ELASTIC_EASE(NAME, REVERSE, CURVE)                                           \
  NAME* NAME::create(ActionInterval* action, float period) {                                      \
    return createInitialised<NAME>(static_cast<bool (EaseElastic::*)(ActionInterval*, float)>( \
                                       &NAME::initWithAction),                                     \
                                   action, period);                                                \
  }                                                                                                \
  NAME* NAME::clone() const { return NAME::create(_inner->clone(), _period); }                    \
  ActionEase* NAME::reverse() const { return reversedEase<REVERSE>(_inner, _period); }            \
  float NAME::ease(float t) const { return CURVE; }

// The second name is the class that reverse() creates: In and Out name each other and InOut names
// itself, so reversing twice leads back to the first class. The setting is kept: EaseIn at rate 2
// reverses to EaseOut at rate 2 around the reversed inner action. A new In or Out curve therefore
// needs its partner too.
ENGINE_DEFINE_RATE_EASE(EaseIn, EaseOut, ease::rateIn(t, _rate))
ENGINE_DEFINE_RATE_EASE(EaseOut, EaseIn, ease::rateOut(t, _rate))
ENGINE_DEFINE_RATE_EASE(EaseInOut, EaseInOut, ease::rateInOut(t, _rate))
ENGINE_DEFINE_EASE(EaseSineIn, EaseSineOut, ease::sineIn(t))
ENGINE_DEFINE_EASE(EaseSineOut, EaseSineIn, ease::sineOut(t))
ENGINE_DEFINE_EASE(EaseSineInOut, EaseSineInOut, ease::sineInOut(t))
ENGINE_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut, ease::exponentialIn(t))
ENGINE_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn, ease::exponentialOut(t))
ENGINE_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut, ease::exponentialInOut(t))
ENGINE_DEFINE_EASE(EaseBackIn, EaseBackOut, ease::backIn(t))
ENGINE_DEFINE_EASE(EaseBackOut, EaseBackIn, ease::backOut(t))
ENGINE_DEFINE_EASE(EaseBackInOut, EaseBackInOut, ease::backInOut(t))
ENGINE_DEFINE_EASE(EaseBounceIn, EaseBounceOut, ease::bounceIn(t))
ENGINE_DEFINE_EASE(EaseBounceOut, EaseBounceIn, ease::bounceOut(t))
ENGINE_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut, ease::bounceInOut(t))
ENGINE_DEFINE_ELASTIC_EASE(EaseElasticIn, EaseElasticOut, ease::elasticIn(t, _period))
ENGINE_DEFINE_ELASTIC_EASE(EaseElasticOut, EaseElasticIn, ease::elasticOut(t, _period))
ENGINE_DEFINE_ELASTIC_EASE(EaseElasticInOut, EaseElasticInOut, ease::elasticInOut(t, _period))

}  // namespace engine
