#pragma once
// The shapes scenes are built from, as triangle meshes. Sizes follow the usual engine
// primitives so scene data reads the same: a box is a 1 m cube, a sphere 1 m across, a
// cylinder and a capsule 1 m across and 2 m tall along Y, a plane 10 m × 10 m in XZ facing +Y.
// All are centred on the object's origin.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class PrimitiveShape : std::uint8_t { Box, Cylinder, Sphere, Capsule, Plane };
inline constexpr int kPrimitiveShapeCount = 5;

// How finely round shapes are cut: High near the camera, fewer triangles as they shrink on
// screen; the three smallest are drawn as flat outlines (see DrawnFacingCamera). Boxes and
// planes are the same at every detail.
enum class MeshDetail : std::uint8_t { High, Medium, Low, Distant, Minimal, Speck };
inline constexpr int kMeshDetailCount = 6;
bool IsRound(PrimitiveShape shape);

std::string_view ShapeName(PrimitiveShape shape);  // "Box", "Cylinder", ...
// False for a name that is no shape.
bool ShapeFromName(std::string_view name, PrimitiveShape* out);

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  // Triangles whose (b - a) × (c - a) points outwards.
  std::vector<std::uint32_t> indices;
  float boundingRadius = 0.0f;  // of a sphere around the origin holding every vertex
  // Semi-axes of an ellipsoid around the origin the (convex) mesh is sure to fill: its largest
  // ball, stretched along Y as far as the mesh allows (a capsule twice). 0 for a plane.
  Vec3 innerEllipsoid{0.0f};
};

// Built once, on first use.
const MeshData& PrimitiveMesh(PrimitiveShape shape, MeshDetail detail = MeshDetail::High);

// Round shapes at their smallest on screen are drawn as a flat outline turned towards the
// camera: a fan of eight or ten triangles (Distant), a hexagon of four (Minimal) or a square of
// two as large, stretched by the wall (Speck), where a solid needs dozens, and so few pixels
// across nobody can tell them apart.
bool DrawnFacingCamera(PrimitiveShape shape, MeshDetail detail);

// That outline, a convex polygon around the origin wound counter-clockwise in x and y: x runs
// across the shape's axis as seen (in radii), y along it (in reaches of a rounded end), and z
// says which end a vertex belongs to (-1, 1; 0 for a sphere and the middle), for the straight
// wall between them. A normal's x and y lean out from the middle, its z towards the camera.
// Empty for shapes and details that are not drawn so.
const MeshData& FacingOutline(PrimitiveShape shape, MeshDetail detail);

// What the window draws for a shape at a detail: the solid, or the outline standing for it.
const MeshData& DrawnMesh(PrimitiveShape shape, MeshDetail detail);

// How far the straight wall and each rounded end reach along the shape's axis when seen from
// the side, in lengths of its Y axis: a capsule (0.5, 0.5), a cylinder (1, 0), a sphere (0, 0.5).
Vec2 FacingReach(PrimitiveShape shape);

}  // namespace engine
