// The easing curves of transitions, under stable names ("outBounce", "inOutQuad"...).
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  linear,
  inQuad, outQuad, inOutQuad, outInQuad,
  inCubic, outCubic, inOutCubic, outInCubic,
  inQuart, outQuart, inOutQuart, outInQuart,
  inQuint, outQuint, inOutQuint, outInQuint,
  inSine, outSine, inOutSine, outInSine,
  inExpo, outExpo, inOutExpo, outInExpo,
  inCirc, outCirc, inOutCirc, outInCirc,
  inBack, outBack, inOutBack, outInBack,
  inElastic, outElastic, inOutElastic, outInElastic,
  inBounce, outBounce, inOutBounce, outInBounce,
};

// The eased progress for linear progress t in 0..1; ease(0) is 0 and ease(1) is 1 exactly.
double ease(Ease e, double t);
// The curve of a name such as "outBounce"; nothing for an unknown name.
std::optional<Ease> easeByName(std::string_view name);
std::string_view easeName(Ease e);

}  // namespace engine
