#pragma once
// What the loading screen shows for a load progress p (0 to 1, as the engine reports it: it
// stops at 0.9 until the scene activates). The bar runs ahead of p and is full from about
// 0.87; the label is scaled so that 0.9 reads 100%, and is not clamped.

#include <string>

namespace frontend {

// p × 1.15 kept within 0 to 1.
float LoadingBarFill(float p);
// p × 100 × 1.115, worked in double precision from the single-precision p and constant, then
// narrowed to single precision.
float LoadingPercentValue(float p);
// To the nearest whole number; exactly halfway goes to the even one (22.5 → 22, 23.5 → 24),
// whatever the floating-point rounding mode.
long long RoundHalfToEven(float v);
// "56%" for p = 0.5: the rounded percentage in plain digits and a percent sign.
std::string LoadingLabel(float p);

}  // namespace frontend
