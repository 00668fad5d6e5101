/*
 * Holds the garage's catalogue in one constant table and hands out a read-only view of it. The
 * table lives as long as the program, so the span stays valid and callers need not copy it.
 */
#include "frontend/menu/garage_bikes.h"

#include <array>

namespace frontend {

namespace {

using engine::Vec4;

// Rows follow the field order of GarageBike. The count is written out: a sixteenth row does not
// compile until it is raised, while removing a row without lowering it leaves a nameless bike of
// price 0 at the end. Price, top speed and acceleration rise down the list; handling does not, as
// 62 followed by 58 shows.
constexpr std::array<GarageBike, 15> kBikes = {{
    {"Sparrow", 0, Vec4(0.85f, 0.12f, 0.10f, 1), Vec4(0.95f, 0.95f, 0.95f, 1), 150, 35, 60},
    {"Kestrel", 200, Vec4(0.10f, 0.35f, 0.85f, 1), Vec4(0.95f, 0.80f, 0.10f, 1), 165, 42, 62},
    {"Viper", 1000, Vec4(0.10f, 0.65f, 0.25f, 1), Vec4(0.10f, 0.10f, 0.10f, 1), 175, 48, 58},
    {"Comet", 1800, Vec4(0.95f, 0.55f, 0.05f, 1), Vec4(0.15f, 0.15f, 0.18f, 1), 185, 52, 64},
    {"Raven", 2600, Vec4(0.12f, 0.12f, 0.14f, 1), Vec4(0.85f, 0.10f, 0.10f, 1), 195, 55, 66},
    {"Typhoon", 3500, Vec4(0.20f, 0.75f, 0.85f, 1), Vec4(0.95f, 0.95f, 0.95f, 1), 205, 58, 63},
    {"Nomad", 4500, Vec4(0.60f, 0.45f, 0.25f, 1), Vec4(0.20f, 0.15f, 0.10f, 1), 210, 62, 72},
    {"Blaze", 5500, Vec4(0.90f, 0.20f, 0.45f, 1), Vec4(0.98f, 0.85f, 0.30f, 1), 220, 66, 68},
    {"Glacier", 6500, Vec4(0.85f, 0.90f, 0.95f, 1), Vec4(0.20f, 0.45f, 0.85f, 1), 228, 68, 74},
    {"Thunder", 8000, Vec4(0.95f, 0.85f, 0.10f, 1), Vec4(0.10f, 0.10f, 0.10f, 1), 236, 72, 70},
    {"Phantom", 9500, Vec4(0.35f, 0.20f, 0.55f, 1), Vec4(0.80f, 0.80f, 0.85f, 1), 245, 75, 76},
    {"Mamba", 11000, Vec4(0.05f, 0.45f, 0.30f, 1), Vec4(0.95f, 0.60f, 0.05f, 1), 255, 79, 74},
    {"Inferno", 13000, Vec4(0.75f, 0.05f, 0.05f, 1), Vec4(1.00f, 0.55f, 0.00f, 1), 265, 84, 78},
    {"Eclipse", 15000, Vec4(0.08f, 0.08f, 0.25f, 1), Vec4(0.85f, 0.75f, 0.30f, 1), 278, 88, 82},
    {"Dravolin GT", 18000, Vec4(0.80f, 0.65f, 0.20f, 1), Vec4(0.10f, 0.10f, 0.12f, 1), 300, 95, 88},
}};

}  // namespace

std::span<const GarageBike> GarageBikes() {
  return kBikes;
}

}  // namespace frontend
