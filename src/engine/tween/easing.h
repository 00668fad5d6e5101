#pragma once
// Easing curves for tweens: each maps progress 0..1 to 0..1 (some overshoot on the way, such
// as spring, back and elastic). They are listed in the tween library's usual order, so the
// numbers scene data uses (spring is 22) mean the same curves.

#include <optional>
#include <string_view>

namespace engine {

enum class EaseType {
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseInQuart,
  EaseOutQuart,
  EaseInOutQuart,
  EaseInQuint,
  EaseOutQuint,
  EaseInOutQuint,
  EaseInSine,
  EaseOutSine,
  EaseInOutSine,
  EaseInExpo,
  EaseOutExpo,
  EaseInOutExpo,
  EaseInCirc,
  EaseOutCirc,
  EaseInOutCirc,
  Linear,
  Spring,
  EaseInBounce,
  EaseOutBounce,
  EaseInOutBounce,
  EaseInBack,
  EaseOutBack,
  EaseInOutBack,
  EaseInElastic,
  EaseOutElastic,
  EaseInOutElastic,
  Count
};

// Progress is clamped to 0..1; every curve gives exactly 0 at 0 and 1 at 1.
float Ease(EaseType type, float t);

// "easeOutExpo", "linear", "spring", ...
std::string_view EaseTypeName(EaseType type);
// Case-insensitive; empty for an unknown name.
std::optional<EaseType> EaseTypeFromName(std::string_view name);

}  // namespace engine
