#pragma once

namespace engine {

/// The shape of a tween's progress over its duration (Penner's easing curves).
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// The eased progress for a linear progress t in [0, 1]; 0 maps to 0 and 1 to 1 for every ease
/// (Back and Elastic overshoot in between).
float Evaluate(Ease ease, float t);

}  // namespace engine
