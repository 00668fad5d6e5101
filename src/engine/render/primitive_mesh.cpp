#include "engine/render/primitive_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Round enough at game distances, and few triangles: a software renderer pays for each.
constexpr int kRoundSegments = 16;  // around the Y axis
constexpr int kSphereRings = 12;    // pole to pole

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

void AddLathe(MeshData& m, const std::vector<Ring>& rings) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (const Ring& r : rings) {
    for (int s = 0; s <= kRoundSegments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / kRoundSegments;
      const float c = std::cos(a), sn = std::sin(a);
      m.vertices.push_back({{r.radius * c, r.y, r.radius * sn},
                            glm::normalize(Vec3(r.nr * c, r.ny, r.nr * sn)),
                            {static_cast<float>(s) / kRoundSegments, r.v}});
    }
  }
  const std::uint32_t stride = kRoundSegments + 1;
  for (std::uint32_t i = 0; i + 1 < rings.size(); ++i) {
    for (std::uint32_t s = 0; s < kRoundSegments; ++s) {
      const std::uint32_t a = base + i * stride + s, b = a + 1, c = a + stride, d = c + 1;
      // Angle grows from +X towards +Z, so (a, c, b) faces outwards.
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  }
}

void AddDisc(MeshData& m, float y, float ny) {
  const auto centre = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
  for (int s = 0; s <= kRoundSegments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / kRoundSegments;
    m.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)},
                          {0, ny, 0},
                          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
  }
  for (std::uint32_t s = 0; s < kRoundSegments; ++s) {
    const std::uint32_t a = centre + 1 + s, b = a + 1;
    if (ny > 0) {
      m.indices.insert(m.indices.end(), {centre, b, a});
    } else {
      m.indices.insert(m.indices.end(), {centre, a, b});
    }
  }
}

MeshData MakeCylinder() {
  MeshData m;
  AddLathe(m, {{0.5f, -1.0f, 1, 0, 0}, {0.5f, 1.0f, 1, 0, 1}});
  AddDisc(m, 1.0f, 1.0f);
  AddDisc(m, -1.0f, -1.0f);
  return m;
}

// Hemispheres of radius 0.5 around y = ±offset, joined by a straight wall when offset > 0.
MeshData MakeRounded(float offset) {
  std::vector<Ring> rings;
  const float total = 2.0f * (offset + 0.5f);
  auto add = [&](float phi, float centreY) {  // phi from -pi/2 (bottom) to pi/2 (top)
    const float y = centreY + 0.5f * std::sin(phi);
    rings.push_back(
        {0.5f * std::cos(phi), y, std::cos(phi), std::sin(phi), (y + total / 2) / total});
  };
  const int half = kSphereRings / 2;
  for (int i = 0; i <= half; ++i) add(-kPi / 2 + kPi / 2 * static_cast<float>(i) / half, -offset);
  for (int i = 0; i <= half; ++i) add(kPi / 2 * static_cast<float>(i) / half, offset);
  MeshData m;
  AddLathe(m, rings);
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

MeshData Build(PrimitiveShape shape) {
  MeshData m;
  switch (shape) {
    case PrimitiveShape::Box:
      m = MakeBox();
      break;
    case PrimitiveShape::Cylinder:
      m = MakeCylinder();
      break;
    case PrimitiveShape::Sphere:
      m = MakeRounded(0.0f);
      break;
    case PrimitiveShape::Capsule:
      m = MakeRounded(0.5f);
      break;
    case PrimitiveShape::Plane:
      m = MakePlane();
      break;
  }
  OrientOutwards(m);
  for (const MeshVertex& v : m.vertices) {
    m.boundingRadius = std::max(m.boundingRadius, glm::length(v.position));
  }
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

const MeshData& PrimitiveMesh(PrimitiveShape shape) {
  static const std::array<MeshData, kPrimitiveShapeCount> meshes = [] {
    std::array<MeshData, kPrimitiveShapeCount> all;
    for (int i = 0; i < kPrimitiveShapeCount; ++i) all[i] = Build(static_cast<PrimitiveShape>(i));
    return all;
  }();
  return meshes[static_cast<std::size_t>(shape)];
}

}  // namespace engine
