/*
 * Maps linear progress to eased progress. Curve families are mostly written once as an "In" curve,
 * and Out and InOut derive the other shapes from it by mirroring and halving; Bounce starts from
 * its "Out" form instead. EvaluateEase settles both ends first and then picks the curve, so the
 * switch sees t strictly between 0 and 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the Back curves: about 10% past the end.
constexpr float kBackOvershoot = 1.70158f;
// InOut halves the In curve, so the constant is larger to keep the dip near 10%: the raw curve
// falls to about -0.2, halved to -0.1.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;

// Four parabolas that meet at 1: the first reaches n / (d * d) = 1 at t = 1 / d, and the later
// ones are shifted to lowest points of 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Plays the curve at double speed and half height, then its mirror image: InQuad gives 0.125 at t
// = 0.25 and 0.875 at 0.75.
float InOut(float t, float (*in)(float)) {
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InSine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
// Gives about 0.001 rather than 0 at t = 0, so the exact start depends on EvaluateEase.
float InExpo(float t) { return std::exp2(10.0f * (t - 1.0f)); }
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float InBack(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }
float InBackInOut(float t) { return t * t * ((kBackOvershootInOut + 1.0f) * t - kBackOvershootInOut); }
float InElastic(float t) {
  // One period of 0.3 of the duration, amplitude 1.
  return -std::exp2(10.0f * (t - 1.0f)) * std::sin((t - 1.075f) * (2.0f * kPi) / 0.3f);
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

float Out(float t, float (*in)(float)) { return 1.0f - in(1.0f - t); }

}  // namespace

// A NaN t fails the first comparison and gives 0.
float EvaluateEase(Ease ease, float t) {
  // Exact ends, whatever the curve's arithmetic gives there, so finished tweens land on target.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return InSine(t);
    case Ease::OutSine:
      return Out(t, InSine);
    case Ease::InOutSine:
      return InOut(t, InSine);
    case Ease::InQuad:
      return InQuad(t);
    case Ease::OutQuad:
      return Out(t, InQuad);
    case Ease::InOutQuad:
      return InOut(t, InQuad);
    case Ease::InCubic:
      return InCubic(t);
    case Ease::OutCubic:
      return Out(t, InCubic);
    case Ease::InOutCubic:
      return InOut(t, InCubic);
    case Ease::InQuart:
      return InQuart(t);
    case Ease::OutQuart:
      return Out(t, InQuart);
    case Ease::InOutQuart:
      return InOut(t, InQuart);
    case Ease::InQuint:
      return InQuint(t);
    case Ease::OutQuint:
      return Out(t, InQuint);
    case Ease::InOutQuint:
      return InOut(t, InQuint);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return Out(t, InExpo);
    case Ease::InOutExpo:
      return InOut(t, InExpo);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return Out(t, InCirc);
    case Ease::InOutCirc:
      return InOut(t, InCirc);
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return Out(t, InBack);
    case Ease::InOutBack:
      return InOut(t, InBackInOut);
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return Out(t, InElastic);
    case Ease::InOutElastic:
      return InOut(t, InElastic);
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, InBounce);
  }
  // Reached only by a value outside the enumerators, which then runs linear.
  return t;
}

}  // namespace engine
