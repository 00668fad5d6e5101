/*
 * Computes eased progress for tweens and translates curve names to and from EaseType. Ease settles
 * both ends itself and hands Curve only values strictly between 0 and 1, so the formulas there may
 * miss the ends slightly and may use square roots and fractional powers without leaving their
 * domain. The name table is indexed by the enum's value, and both name lookups depend on that
 * order.
 */
#include "engine/tween/easing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // about a tenth of overshoot

float OutBounce(float t) {
  // Four parabolas of equal steepness. k is 2.75 squared, so the first reaches k / (2.75 * 2.75) =
  // 1 at t = 1 / 2.75, and the later ones start and end at 1 too. Their lowest points are 0.75,
  // 0.9375 and 0.984375, each dip a quarter as deep as the one before.
  constexpr float k = 7.5625f;
  if (t < 1.0f / 2.75f) return k * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}

float Curve(EaseType type, float t) {
  switch (type) {
    case EaseType::EaseInQuad:
      return t * t;
    case EaseType::EaseOutQuad:
      return t * (2.0f - t);
    case EaseType::EaseInOutQuad:
      // The two halves must meet: at t = 0.5 the left one gives 2 * 0.25 = 0.5 and the right one 1
      // - 2 * 0.25 = 0.5.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case EaseType::EaseInCubic:
      return t * t * t;
    case EaseType::EaseOutCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case EaseType::EaseInOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * std::pow(1.0f - t, 3.0f);
    case EaseType::EaseInQuart:
      return std::pow(t, 4.0f);
    case EaseType::EaseOutQuart:
      return 1.0f - std::pow(1.0f - t, 4.0f);
    case EaseType::EaseInOutQuart:
      return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - 8.0f * std::pow(1.0f - t, 4.0f);
    case EaseType::EaseInQuint:
      return std::pow(t, 5.0f);
    case EaseType::EaseOutQuint:
      return 1.0f - std::pow(1.0f - t, 5.0f);
    case EaseType::EaseInOutQuint:
      return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - 16.0f * std::pow(1.0f - t, 5.0f);
    case EaseType::EaseInSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case EaseType::EaseOutSine:
      return std::sin(t * kPi / 2.0f);
    case EaseType::EaseInOutSine:
      return 0.5f * (1.0f - std::cos(kPi * t));
    case EaseType::EaseInExpo:
      // Begins near 2^-10, about 0.001, rather than at 0; the exact 0 comes from Ease.
      return std::pow(2.0f, 10.0f * (t - 1.0f));
    case EaseType::EaseOutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case EaseType::EaseInOutExpo:
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                      : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case EaseType::EaseInCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case EaseType::EaseOutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case EaseType::EaseInOutCirc:
      return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                      : 0.5f * (1.0f + std::sqrt(1.0f - 4.0f * (1.0f - t) * (1.0f - t)));
    case EaseType::Linear:
      return t;
    // At t = 0.5 the sine term adds about 0.16 to t and the last factor is 1.6, giving about 1.05,
    // already past the end.
    case EaseType::Spring:
      // Rushes past the end, swings back and settles: a wobble that dies out as t nears 1.
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
             (1.0f + 1.2f * (1.0f - t));
    case EaseType::EaseInBounce:
      // The out curve turned about its centre: time and value both run backwards.
      return 1.0f - OutBounce(1.0f - t);
    case EaseType::EaseOutBounce:
      return OutBounce(t);
    case EaseType::EaseInOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                      : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    case EaseType::EaseInBack:
      return t * t * ((kBack + 1.0f) * t - kBack);
    case EaseType::EaseOutBack: {
      const float u = t - 1.0f;
      return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
    }
    case EaseType::EaseInOutBack: {
      // Both halves need the same s to meet at 0.5: u = 1 gives 0.5 * 1, and v = -1 gives 0.5 *
      // (-1 + 2).
      constexpr float s = kBack * 1.525f;
      const float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * u * u * ((s + 1.0f) * u - s);
      const float v = u - 2.0f;
      return 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f);
    }
    case EaseType::EaseInElastic: {
      constexpr float p = 0.3f;
      const float u = t - 1.0f;
      // The shift by a quarter period puts the sine at -1 when u reaches 0, so the curve arrives
      // at 1.
      return -std::pow(2.0f, 10.0f * u) * std::sin((u - p / 4.0f) * 2.0f * kPi / p);
    }
    case EaseType::EaseOutElastic: {
      constexpr float p = 0.3f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t - p / 4.0f) * 2.0f * kPi / p) + 1.0f;
    }
    case EaseType::EaseInOutElastic: {
      constexpr float p = 0.45f;
      const float u = 2.0f * t - 1.0f;
      // At u = 0 the wave is -1, so both branches give 0.5 there.
      const float wave = std::sin((u - p / 4.0f) * 2.0f * kPi / p);
      if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * wave;
      return 0.5f * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
    }
    case EaseType::Count:
      break;
  }
  // Count and numbers outside the enum end up here and behave as linear.
  return t;
}

// Entry i names enum value i, so a curve added to the enum needs its name at the same position. A
// name left out would still compile, shifting later names and leaving an empty one at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(EaseType::Count)> kNames{
    "easeInQuad",      "easeOutQuad",     "easeInOutQuad", "easeInCubic",    "easeOutCubic",
    "easeInOutCubic",  "easeInQuart",     "easeOutQuart",  "easeInOutQuart", "easeInQuint",
    "easeOutQuint",    "easeInOutQuint",  "easeInSine",    "easeOutSine",    "easeInOutSine",
    "easeInExpo",      "easeOutExpo",     "easeInOutExpo", "easeInCirc",     "easeOutCirc",
    "easeInOutCirc",   "linear",          "spring",        "easeInBounce",   "easeOutBounce",
    "easeInOutBounce", "easeInBack",      "easeOutBack",   "easeInOutBack",  "easeInElastic",
    "easeOutElastic",  "easeInOutElastic"};

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast is needed because tolower is undefined for negative char values.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

float Ease(EaseType type, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  return Curve(type, t);
}

std::string_view EaseTypeName(EaseType type) {
  const auto i = static_cast<std::size_t>(type);
  return i < kNames.size() ? kNames[i] : std::string_view("linear");
}

std::optional<EaseType> EaseTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (SameLetters(kNames[i], name)) return static_cast<EaseType>(i);
  }
  return std::nullopt;
}

}  // namespace engine
