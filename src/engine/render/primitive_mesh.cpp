#include "engine/render/primitive_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Sides around the Y axis and rings from pole to pole, by detail: round enough where a shape
// is drawn that large, and few triangles, since a software renderer pays for each. Sides come
// in fours so that every detail spans its full width along X and Z.
// (The three smallest are drawn as outlines; their solids are the coarsest there is.)
constexpr int kRoundSegments[kMeshDetailCount] = {16, 12, 8, 4, 4, 4};
constexpr int kSphereRings[kMeshDetailCount] = {12, 6, 4, 2, 2, 2};

constexpr std::array<std::string_view, kPrimitiveShapeCount> kNames = {"Box", "Cylinder", "Sphere",
                                                                       "Capsule", "Plane"};

void AddQuad(MeshData& m, Vec3 origin, Vec3 u, Vec3 v, Vec3 normal) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({origin, normal, {0, 0}});
  m.vertices.push_back({origin + u, normal, {1, 0}});
  m.vertices.push_back({origin + u + v, normal, {1, 1}});
  m.vertices.push_back({origin + v, normal, {0, 1}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData MakeBox() {
  MeshData m;
  const float h = 0.5f;
  // Each face: origin corner, two edges whose cross product points outwards.
  AddQuad(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});    // +X
  AddQuad(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});  // -X
  AddQuad(m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});    // +Y
  AddQuad(m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});  // -Y
  AddQuad(m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});    // +Z
  AddQuad(m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});  // -Z
  return m;
}

MeshData MakePlane() {
  MeshData m;
  AddQuad(m, {-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0});
  return m;
}

// A surface of revolution around Y: `profile` gives (radius, y, normal radial part, normal y)
// for each ring from bottom to top; v runs with the ring index.
struct Ring {
  float radius, y, nr, ny, v;
};

void AddLathe(MeshData& m, const std::vector<Ring>& rings, int segments) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (const Ring& r : rings) {
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(a), sn = std::sin(a);
      m.vertices.push_back({{r.radius * c, r.y, r.radius * sn},
                            glm::normalize(Vec3(r.nr * c, r.ny, r.nr * sn)),
                            {static_cast<float>(s) / static_cast<float>(segments), r.v}});
    }
  }
  const auto count = static_cast<std::uint32_t>(segments);
  const std::uint32_t stride = count + 1;
  for (std::uint32_t i = 0; i + 1 < rings.size(); ++i) {
    for (std::uint32_t s = 0; s < count; ++s) {
      const std::uint32_t a = base + i * stride + s, b = a + 1, c = a + stride, d = c + 1;
      // Angle grows from +X towards +Z, so (a, c, b) faces outwards. Next to a pole (a ring
      // of no radius) one of the two triangles has no area: leave it out.
      if (rings[i].radius > 1e-6f) m.indices.insert(m.indices.end(), {a, c, b});
      if (rings[i + 1].radius > 1e-6f) m.indices.insert(m.indices.end(), {b, c, d});
    }
  }
}

void AddDisc(MeshData& m, float y, float ny, int segments) {
  const auto centre = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    m.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)},
                          {0, ny, 0},
                          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    const std::uint32_t a = centre + 1 + s, b = a + 1;
    if (ny > 0) {
      m.indices.insert(m.indices.end(), {centre, b, a});
    } else {
      m.indices.insert(m.indices.end(), {centre, a, b});
    }
  }
}

MeshData MakeCylinder(int segments) {
  MeshData m;
  AddLathe(m, {{0.5f, -1.0f, 1, 0, 0}, {0.5f, 1.0f, 1, 0, 1}}, segments);
  AddDisc(m, 1.0f, 1.0f, segments);
  AddDisc(m, -1.0f, -1.0f, segments);
  return m;
}

// Hemispheres of radius 0.5 around y = ±offset, joined by a straight wall when offset > 0.
MeshData MakeRounded(float offset, int segments, int ringCount) {
  std::vector<Ring> rings;
  const float total = 2.0f * (offset + 0.5f);
  auto add = [&](float phi, float centreY) {  // phi from -pi/2 (bottom) to pi/2 (top)
    const float y = centreY + 0.5f * std::sin(phi);
    rings.push_back(
        {0.5f * std::cos(phi), y, std::cos(phi), std::sin(phi), (y + total / 2) / total});
  };
  const int half = ringCount / 2;
  const float step = kPi / 2 / static_cast<float>(half);
  for (int i = 0; i <= half; ++i) add(-kPi / 2 + step * static_cast<float>(i), -offset);
  // A sphere's two halves share the equator; a capsule's are joined by a straight wall.
  for (int i = offset > 0.0f ? 0 : 1; i <= half; ++i) add(step * static_cast<float>(i), offset);
  MeshData m;
  AddLathe(m, rings, segments);
  return m;
}

// Winds every triangle so that (b - a) × (c - a) points the way its vertices' normals do:
// one rule for all shapes, whatever order the builders above produced.
void OrientOutwards(MeshData& m) {
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f)
      std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

MeshData Build(PrimitiveShape shape, MeshDetail detail) {
  const int segments = kRoundSegments[static_cast<int>(detail)];
  const int rings = kSphereRings[static_cast<int>(detail)];
  MeshData m;
  switch (shape) {
    case PrimitiveShape::Box:
      m = MakeBox();
      break;
    case PrimitiveShape::Cylinder:
      m = MakeCylinder(segments);
      break;
    case PrimitiveShape::Sphere:
      m = MakeRounded(0.0f, segments, rings);
      break;
    case PrimitiveShape::Capsule:
      m = MakeRounded(0.5f, segments, rings);
      break;
    case PrimitiveShape::Plane:
      m = MakePlane();
      break;
  }
  OrientOutwards(m);
  for (const MeshVertex& v : m.vertices) {
    m.boundingRadius = std::max(m.boundingRadius, glm::length(v.position));
  }
  // Every shape is convex around the origin, so it holds what lies behind all its face
  // planes: a ball as large as the nearest plane allows, then stretched along Y until the
  // ellipsoid's reach towards some face, sqrt(r²(nx² + nz²) + (k r)² ny²), meets that face.
  struct Face {
    Vec3 normal;
    float distance;
  };
  std::vector<Face> faces;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]].position;
    const Vec3 face = glm::cross(m.vertices[m.indices[i + 1]].position - a,
                                 m.vertices[m.indices[i + 2]].position - a);
    const float area = glm::length(face);
    if (area > 1e-9f) faces.push_back({face / area, std::abs(glm::dot(face, a)) / area});
  }
  float r = m.boundingRadius;
  for (const Face& f : faces) r = std::min(r, f.distance);
  if (faces.empty() || r <= 0.0f) return m;  // a plane holds nothing
  float stretch = m.boundingRadius / r;
  for (const Face& f : faces) {
    const float ny2 = f.normal.y * f.normal.y;
    if (ny2 < 1e-12f) continue;
    const float q = f.distance / r;
    const float room = q * q - f.normal.x * f.normal.x - f.normal.z * f.normal.z;
    stretch = std::min(stretch, std::sqrt(std::max(room, 0.0f) / ny2));
  }
  m.innerEllipsoid = Vec3(r, r * stretch, r);
  return m;
}

}  // namespace

std::string_view ShapeName(PrimitiveShape shape) {
  return kNames[static_cast<std::size_t>(shape)];
}

bool ShapeFromName(std::string_view name, PrimitiveShape* out) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) {
      *out = static_cast<PrimitiveShape>(i);
      return true;
    }
  }
  return false;
}

bool IsRound(PrimitiveShape shape) {
  return shape == PrimitiveShape::Cylinder || shape == PrimitiveShape::Sphere ||
         shape == PrimitiveShape::Capsule;
}

const MeshData& PrimitiveMesh(PrimitiveShape shape, MeshDetail detail) {
  static const auto meshes = [] {
    std::array<std::array<MeshData, kMeshDetailCount>, kPrimitiveShapeCount> all;
    for (int i = 0; i < kPrimitiveShapeCount; ++i) {
      for (int d = 0; d < kMeshDetailCount; ++d) {
        const auto s = static_cast<PrimitiveShape>(i);
        all[static_cast<std::size_t>(i)][static_cast<std::size_t>(d)] =
            Build(s, IsRound(s) ? static_cast<MeshDetail>(d) : MeshDetail::High);
      }
    }
    return all;
  }();
  return meshes[static_cast<std::size_t>(shape)][static_cast<std::size_t>(detail)];
}

bool DrawnFacingCamera(PrimitiveShape shape, MeshDetail detail) {
  return IsRound(shape) && detail >= MeshDetail::Distant;  // the smallest details
}

namespace {

// Gouraud shading reads only the corners, so without a middle vertex their normals lean
// towards the camera about as far as the average of a lit ball's; with one, the middle
// faces the camera and the rim leans out further.
constexpr float kCornerOut = 0.74f, kCornerTowards = 0.67f;
constexpr float kRimOut = 0.866f, kRimTowards = 0.5f;

// Corners around a sphere's outline, or around the two rounded ends of a capsule or cylinder
// with the straight wall between their left and right corners.
MeshData MakeOutline(PrimitiveShape shape, int cornersPerHalf, bool withMiddle) {
  MeshData m;
  const float out = withMiddle ? kRimOut : kCornerOut;
  const float towards = withMiddle ? kRimTowards : kCornerTowards;
  const auto add = [&](float x, float y, float end, float nx, float ny, float nz) {
    m.vertices.push_back({{x, y, end}, {nx, ny, nz}, {0.5f + 0.5f * x, 0.5f + 0.5f * y}});
  };
  if (withMiddle) add(0, 0, 0, 0, 0, 1);
  const auto rim = [&](float a, float end) {
    add(std::cos(a), std::sin(a), end, out * std::cos(a), out * std::sin(a), towards);
  };
  const float step = kPi / static_cast<float>(cornersPerHalf);
  if (shape == PrimitiveShape::Sphere) {
    // A corner at each pole.
    for (int k = 0; k < 2 * cornersPerHalf; ++k) rim(kPi / 2 + step * static_cast<float>(k), 0.0f);
  } else {
    for (int k = 0; k <= cornersPerHalf; ++k) rim(step * static_cast<float>(k), 1.0f);
    for (int k = 0; k <= cornersPerHalf; ++k) rim(kPi + step * static_cast<float>(k), -1.0f);
  }
  const auto first = static_cast<std::uint32_t>(withMiddle ? 1 : 0);
  const auto count = static_cast<std::uint32_t>(m.vertices.size()) - first;
  if (withMiddle) {
    for (std::uint32_t k = 0; k < count; ++k)
      m.indices.insert(m.indices.end(), {0, first + k, first + (k + 1) % count});
  } else {
    for (std::uint32_t k = 1; k + 1 < count; ++k) m.indices.insert(m.indices.end(), {0, k, k + 1});
  }
  m.boundingRadius = std::sqrt(2.0f);
  return m;
}

// A square as large as a round end's disc, of two triangles, its two halves drawn apart by
// the straight wall between the ends: the whole outline from above, the disc of a sphere, and
// from the side a capsule's or cylinder's outline with 0.89 of its width (the ends' corners
// stray by a quarter of the radius, under a pixel below three).
MeshData MakeSquareOutline(PrimitiveShape shape) {
  MeshData m;
  const float half = std::sqrt(kPi) / 2;
  const float end = shape == PrimitiveShape::Sphere ? 0.0f : 1.0f;
  const auto corner = [&](float x, float y, float e) {
    const float length = std::sqrt(x * x + y * y);
    m.vertices.push_back({{x, y, e},
                          {kCornerOut * x / length, kCornerOut * y / length, kCornerTowards},
                          {0.5f + 0.5f * x, 0.5f + 0.5f * y}});
  };
  corner(half, -half, -end);
  corner(half, half, end);
  corner(-half, half, end);
  corner(-half, -half, -end);
  m.indices = {0, 1, 2, 0, 2, 3};
  m.boundingRadius = std::sqrt(2.0f);
  return m;
}

}  // namespace

const MeshData& FacingOutline(PrimitiveShape shape, MeshDetail detail) {
  static const auto outlines = [] {
    // By detail from Distant on: eight corners around (ten with the wall) and a middle; a
    // hexagon (Minimal); a square (Speck).
    std::array<std::array<MeshData, 3>, kPrimitiveShapeCount> all;
    for (int i = 0; i < kPrimitiveShapeCount; ++i) {
      const auto s = static_cast<PrimitiveShape>(i);
      if (!IsRound(s)) continue;
      all[static_cast<std::size_t>(i)][0] = MakeOutline(s, 4, true);
      all[static_cast<std::size_t>(i)][1] =
          MakeOutline(s, s == PrimitiveShape::Sphere ? 3 : 2, false);
      all[static_cast<std::size_t>(i)][2] = MakeSquareOutline(s);
    }
    return all;
  }();
  static const MeshData none;
  if (!DrawnFacingCamera(shape, detail)) return none;
  return outlines[static_cast<std::size_t>(shape)]
                 [static_cast<std::size_t>(detail) - static_cast<std::size_t>(MeshDetail::Distant)];
}

const MeshData& DrawnMesh(PrimitiveShape shape, MeshDetail detail) {
  return DrawnFacingCamera(shape, detail) ? FacingOutline(shape, detail)
                                          : PrimitiveMesh(shape, detail);
}

Vec2 FacingReach(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Capsule:
      return {0.5f, 0.5f};
    case PrimitiveShape::Cylinder:
      return {1.0f, 0.0f};
    case PrimitiveShape::Sphere:
      return {0.0f, 0.5f};
    default:
      return {0.0f, 0.0f};
  }
}

}  // namespace engine
