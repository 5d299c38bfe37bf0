#pragma once

namespace engine::ease {

// Penner's easing curves over t in 0..1 (every curve gives 0 at 0 and 1 at 1 exactly).
inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kBounceFactor = 7.5625f;
inline constexpr float kBounceDivisor = 2.75f;
inline constexpr float kElasticDefaultPeriod = 0.3f;

// Powers: t^rate, 1 - (1 - t)^rate ... as the usual rate eases (rate 2 in-out: 2t^2 then mirrored).
float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
// 2^(10 (t - 1)), exactly 0 at 0 and 1 at 1.
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
// t^2 ((s + 1) t - s) with s = 1.70158: dips below 0 before rising.
float backIn(float t);
float backOut(float t);
float backInOut(float t);
// Touches 1 at t = 1/2.75, 2/2.75 and 2.5/2.75 on the way out.
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

}  // namespace engine::ease
