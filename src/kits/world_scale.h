#pragma once
// The scale of the world the vehicle kits are tuned for.
//
// One scene unit is a tenth of a metre. The rival train cruises at 300 units/s (30 m/s,
// 108 km/h); a good bike reaches 350-400 units/s and a little more on boost. With that:
//   gravity            -98.1 units/s^2
//   a bike             about 20 units long, 8 tall, 200 mass units
//   a road             60-100 units wide
//   a level            a few thousand units long
//   a train            cars 120 units long; a whole train weighs 10 rail mass units (the rail
//                      kit's forces are in the same units), so force 300 takes it to 300 in
//                      10 s and force 5000 stops it from 300 in 0.6 s.
// Primitive meshes are 1 unit across, so scene builders scale them up (a bike's box 6×8×20).

namespace kits {

inline constexpr float kUnitsPerMetre = 10.0f;
inline constexpr float kGravity = 98.1f;  // magnitude, pointing down -Y

// Speed readouts show km/h: units/s ÷ 10 → m/s, × 3.6 → km/h.
inline constexpr float kSpeedDisplayFactor = 3.6f / kUnitsPerMetre;

// The layer of the bike's own colliders (body and rider), which its wheel rays skip.
inline constexpr int kVehicleLayer = 9;

}  // namespace kits

namespace kits {
// Sets the physics world's gravity to this scale's. Scene builders call it once per scene.
void ApplyWorldScale();
}  // namespace kits
