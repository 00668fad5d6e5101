#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/primitive_mesh.h"

using namespace engine;

namespace {

struct ShapeCase {
  PrimitiveShape shape;
  Vec3 halfExtent;  // of the axis-aligned box the shape fills
};

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshTest, FillsItsDocumentedBoxExactly) {
  const MeshData& m = PrimitiveMesh(GetParam().shape);
  ASSERT_FALSE(m.vertices.empty());
  Vec3 lo(1e9f), hi(-1e9f);
  float furthest = 0.0f;
  for (const MeshVertex& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    furthest = std::max(furthest, glm::length(v.position));
  }
  const Vec3 e = GetParam().halfExtent;
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(hi[axis], e[axis], 1e-4f) << ShapeName(GetParam().shape) << " axis " << axis;
    EXPECT_NEAR(lo[axis], -e[axis], 1e-4f) << ShapeName(GetParam().shape) << " axis " << axis;
  }
  EXPECT_NEAR(m.boundingRadius, furthest, 1e-5f);
}

TEST_P(PrimitiveMeshTest, TrianglesFaceOutwardsWithUnitNormals) {
  const MeshData& m = PrimitiveMesh(GetParam().shape);
  ASSERT_EQ(m.indices.size() % 3, 0u);
  int faces = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    for (int k = 0; k < 3; ++k) ASSERT_LT(m.indices[i + k], m.vertices.size());
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-7f) continue;  // the collapsed ring at a pole
    ++faces;
    // Every solid is convex and centred on the origin, so outwards is away from it; the
    // plane faces up...
    const Vec3 outwards = GetParam().shape == PrimitiveShape::Plane
                              ? Vec3(0, 1, 0)
                              : (a.position + b.position + c.position) / 3.0f;
    EXPECT_GT(glm::dot(face, outwards), 0.0f)
        << ShapeName(GetParam().shape) << " triangle " << i / 3;
    // ...and the shading normal agrees with the face.
    EXPECT_GT(glm::dot(face, a.normal), 0.0f)
        << ShapeName(GetParam().shape) << " triangle " << i / 3;
  }
  EXPECT_GT(faces, 0);
  for (const MeshVertex& v : m.vertices) {
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    EXPECT_GE(v.uv.x, 0.0f);
    EXPECT_LE(v.uv.x, 1.0f);
    EXPECT_GE(v.uv.y, 0.0f);
    EXPECT_LE(v.uv.y, 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(AllShapes, PrimitiveMeshTest,
                         ::testing::Values(ShapeCase{PrimitiveShape::Box, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Cylinder, {0.5f, 1.0f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Capsule, {0.5f, 1.0f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Plane, {5.0f, 0.0f, 5.0f}}));

TEST(PrimitiveShapeNames, RoundTripAndRejectUnknown) {
  for (int i = 0; i < kPrimitiveShapeCount; ++i) {
    const auto shape = static_cast<PrimitiveShape>(i);
    PrimitiveShape parsed = PrimitiveShape::Plane;
    ASSERT_TRUE(ShapeFromName(ShapeName(shape), &parsed));
    EXPECT_EQ(parsed, shape);
  }
  PrimitiveShape untouched = PrimitiveShape::Sphere;
  EXPECT_FALSE(ShapeFromName("Cube", &untouched));
  EXPECT_FALSE(ShapeFromName("", &untouched));
  EXPECT_EQ(untouched, PrimitiveShape::Sphere);
}

}  // namespace
