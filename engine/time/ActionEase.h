/*
 * Wraps an interval action so that its progress goes through a curve before the inner action gets
 * it. The base class holds the inner action and takes over start, stop and update, while a
 * concrete class supplies the curve through ease, along with create, clone and reverse. Three
 * macros declare the concrete classes, one macro for each set of create arguments: an action
 * alone, an action with a rate, or an action with a period. They are undefined at the end so that
 * they don't leak into including files.
 */
#pragma once
#include "engine/time/ActionInterval.h"
#include "engine/time/EaseFunctions.h"

namespace engine {

// Runs an inner action with its progress remapped by an easing curve (EaseFunctions.h). Any
// ActionInterval may be eased, sequences too; the inner action sees every eased progress value,
// including those outside 0..1 (back and elastic eases).
class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;
  bool initWithAction(ActionInterval* action);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return _inner; }

 protected:
  ActionEase() = default;
  // The one hook a curve must fill. It is const and sees only the progress, so a curve depends on
  // t and its settings, not on earlier frames.
  virtual float ease(float t) const = 0;

  // Null until initWithAction has set it, so getInnerAction can return null before then.
  ActionInterval* _inner = nullptr;  // retained
};

// Eases with a rate (a power).
class EaseRateAction : public ActionEase {
 public:
  // Hides the one-argument initWithAction of the base, so the rate can't be left out by mistake
  // when initialising through this type.
  bool initWithAction(ActionInterval* action, float rate);
  float getRate() const { return _rate; }
  void setRate(float rate) { _rate = rate; }

 protected:
  // As a power, 2 takes a progress of 0.5 to 0.25.
  float _rate = 2.0f;
};

// Each line but the last needs its trailing backslash, and a // comment inside would swallow the
// lines joined after it. Here reverse returns ActionEase rather than NAME, which lets a curve
// reverse to a different class.
#define ENGINE_DECLARE_RATE_EASE(NAME)                                 \
  class NAME : public EaseRateAction {                                 \
   public:                                                             \
    static NAME* create(ActionInterval* action, float rate);           \
    NAME* clone() const override;                                      \
    ActionEase* reverse() const override;                              \
                                                                       \
   protected:                                                          \
    float ease(float t) const override;                                \
  };

#define ENGINE_DECLARE_EASE(NAME)                                      \
  class NAME : public ActionEase {                                     \
   public:                                                             \
    static NAME* create(ActionInterval* action);                       \
    NAME* clone() const override;                                      \
    ActionEase* reverse() const override;                              \
                                                                       \
   protected:                                                          \
    float ease(float t) const override;                                \
  };

// These lines only declare. A new curve also needs its own create, clone, reverse and ease defined
// in a source file.
ENGINE_DECLARE_RATE_EASE(EaseIn)
ENGINE_DECLARE_RATE_EASE(EaseOut)
ENGINE_DECLARE_RATE_EASE(EaseInOut)
ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
ENGINE_DECLARE_EASE(EaseExponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut)
ENGINE_DECLARE_EASE(EaseExponentialInOut)
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBackInOut)
ENGINE_DECLARE_EASE(EaseBounceIn)
ENGINE_DECLARE_EASE(EaseBounceOut)
ENGINE_DECLARE_EASE(EaseBounceInOut)

// Elastic eases take a period (0.3 by default).
class EaseElastic : public ActionEase {
 public:
  // There is no setter for the period, unlike the rate, so callers choose it here.
  bool initWithAction(ActionInterval* action, float period);
  float getPeriod() const { return _period; }

 protected:
  float _period = ease::kElasticDefaultPeriod;
};

#define ENGINE_DECLARE_ELASTIC_EASE(NAME)                                                   \
  class NAME : public EaseElastic {                                                         \
   public:                                                                                  \
    static NAME* create(ActionInterval* action, float period = ease::kElasticDefaultPeriod); \
    NAME* clone() const override;                                                           \
    ActionEase* reverse() const override;                                                   \
                                                                                            \
   protected:                                                                               \
    float ease(float t) const override;                                                     \
  };

ENGINE_DECLARE_ELASTIC_EASE(EaseElasticIn)
ENGINE_DECLARE_ELASTIC_EASE(EaseElasticOut)
ENGINE_DECLARE_ELASTIC_EASE(EaseElasticInOut)

#undef ENGINE_DECLARE_RATE_EASE
#undef ENGINE_DECLARE_EASE
#undef ENGINE_DECLARE_ELASTIC_EASE

}  // namespace engine
