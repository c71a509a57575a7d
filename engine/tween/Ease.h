#pragma once

namespace engine {

/// The shape of a tween's progress over its duration. "In" curves start slowly, "Out" curves end
/// slowly, "InOut" curves do both. Back curves overshoot, Elastic curves wobble, Bounce curves
/// rebound off the end.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,  ///< the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The easing every tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress for a linear progress t. t is held in [0, 1]; the result is exactly 0 at 0
/// and exactly 1 at 1, and may leave [0, 1] in between for Back and Elastic curves.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
