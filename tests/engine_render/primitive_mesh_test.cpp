/*
 * Checks the geometry of the built-in shapes: their size, winding, normals, texture coordinates
 * and inner ellipsoid, the flat outlines that stand in for round shapes far away, and the names of
 * the shapes. The parameterised tests run once for each shape in the table near the end and loop
 * over the levels of detail themselves. The plain tests pin known values, triangle counts and
 * failure cases that do not fit that table. Nothing is shared between tests but constants, so they
 * can run in any order.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/primitive_mesh.h"

using namespace engine;

namespace {

struct ShapeCase {
  PrimitiveShape shape;
  Vec3 halfExtent;  // of the axis-aligned box the shape fills
};

// The fixture holds no state; it only carries the parameter. Since one test walks all details of a
// shape, a failed ASSERT also skips the details after it, while a failed EXPECT lets them run.
class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

// Runs from finest to coarsest. The triangle count test compares each entry with the one before
// it, so the order matters.
constexpr MeshDetail kDetails[] = {MeshDetail::High,    MeshDetail::Medium,  MeshDetail::Low,
                                   MeshDetail::Distant, MeshDetail::Minimal, MeshDetail::Speck};

TEST_P(PrimitiveMeshTest, FillsItsDocumentedBoxExactlyAtEveryDetail) {
  for (MeshDetail detail : kDetails) {
    SCOPED_TRACE(static_cast<int>(detail));
    const MeshData& m = PrimitiveMesh(GetParam().shape, detail);
    ASSERT_FALSE(m.vertices.empty());
    // The bounds start inside out, so the first vertex replaces both of them.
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
    // The radius must fit the vertices, not the corners of the box. A cylinder's rim lies
    // sqrt(0.25 + 1) = 1.118 from the middle, while the corner of its box is at 1.225.
    EXPECT_NEAR(m.boundingRadius, furthest, 1e-5f);
  }
}

TEST_P(PrimitiveMeshTest, TrianglesFaceOutwardsWithUnitNormalsAtEveryDetail) {
  for (MeshDetail detail : kDetails) {
    SCOPED_TRACE(static_cast<int>(detail));
    const MeshData& m = PrimitiveMesh(GetParam().shape, detail);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    int faces = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      // An ASSERT, because the lines below read the vertices through these indices.
      for (int k = 0; k < 3; ++k) ASSERT_LT(m.indices[i + k], m.vertices.size());
      const MeshVertex& a = m.vertices[m.indices[i]];
      const MeshVertex& b = m.vertices[m.indices[i + 1]];
      const MeshVertex& c = m.vertices[m.indices[i + 2]];
      // Points to the side from which the corners run counter-clockwise, and is twice the
      // triangle's area in length. It is left unnormalised, as only its sign against another
      // vector and its being above zero matter here.
      const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      // Every triangle is drawn, so none may be without area (as at a pole they would be).
      ASSERT_GT(glm::length(face), 1e-7f) << ShapeName(GetParam().shape) << " triangle " << i / 3;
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
}

// What is hidden behind a shape is judged by this ellipsoid, so it must never stick out.
TEST_P(PrimitiveMeshTest, InnerEllipsoidLiesBehindEveryFace) {
  for (MeshDetail detail : kDetails) {
    SCOPED_TRACE(static_cast<int>(detail));
    const MeshData& m = PrimitiveMesh(GetParam().shape, detail);
    const Vec3 e = m.innerEllipsoid;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      const Vec3 a = m.vertices[m.indices[i]].position;
      const Vec3 n = glm::normalize(glm::cross(m.vertices[m.indices[i + 1]].position - a,
                                               m.vertices[m.indices[i + 2]].position - a));
      // How far the ellipsoid reaches towards the face's plane.
      const float reach = glm::length(e * n);
      // An ellipsoid with half axes e reaches length(e * n) along a unit normal n, and the face's
      // plane lies dot(n, a) from the origin. For a box with half axes of 0.5 and n = (1, 0, 0)
      // both are 0.5: touching is allowed, hence the small tolerance.
      EXPECT_LE(reach, glm::dot(n, a) + 1e-5f)
          << ShapeName(GetParam().shape) << " triangle " << i / 3;
    }
    // A plane has no thickness, so it holds nothing inside and must report a zero ellipsoid.
    if (GetParam().shape == PrimitiveShape::Plane) {
      EXPECT_EQ(m.innerEllipsoid, Vec3(0.0f));
    }
  }
}

TEST(PrimitiveMeshInnerEllipsoid, KnownSolids) {
  EXPECT_NEAR(glm::length(PrimitiveMesh(PrimitiveShape::Box).innerEllipsoid - Vec3(0.5f)), 0.0f,
              1e-5f);
  // The coarsest sphere is an octahedron, whose ball cannot stretch.
  const Vec3 octahedron = PrimitiveMesh(PrimitiveShape::Sphere, MeshDetail::Minimal).innerEllipsoid;
  // With its corners 0.5 out on the axes, a face lies in the plane x + y + z = 0.5, which is 0.5 /
  // sqrt(3) = 0.289 from the centre.
  EXPECT_NEAR(octahedron.x, 0.5f / std::sqrt(3.0f), 1e-5f);
  EXPECT_NEAR(octahedron.y, octahedron.x, 1e-5f);
  const Vec3 ball = PrimitiveMesh(PrimitiveShape::Sphere, MeshDetail::High).innerEllipsoid;
  // Flat facets cut inside the true sphere, so the ball stays below 0.5, but at high detail it may
  // lose less than 4 percent.
  EXPECT_GT(ball.x, 0.48f);
  EXPECT_LT(ball.x, 0.5f);
  // A capsule is twice as tall as it is wide, and so, nearly, is what it holds.
  const Vec3 capsule = PrimitiveMesh(PrimitiveShape::Capsule, MeshDetail::High).innerEllipsoid;
  EXPECT_GT(capsule.y, 1.8f * capsule.x);
  EXPECT_LT(capsule.y, 1.0f);
}

TEST(PrimitiveMeshDetail, RoundShapesLoseTrianglesWithDetailAndTheRestStayTheSame) {
  for (int i = 0; i < kPrimitiveShapeCount; ++i) {
    const auto shape = static_cast<PrimitiveShape>(i);
    std::size_t previous = DrawnMesh(shape, MeshDetail::High).indices.size();
    for (MeshDetail detail : kDetails) {
      // High is already the starting count; compared with itself it would fail the strict test for
      // fewer triangles.
      if (detail == MeshDetail::High) continue;
      const std::size_t count = DrawnMesh(shape, detail).indices.size();
      // Relies on the enum's values growing as the detail gets coarser.
      EXPECT_EQ(DrawnFacingCamera(shape, detail), IsRound(shape) && detail >= MeshDetail::Distant);
      if (IsRound(shape)) {
        EXPECT_LT(count, previous) << ShapeName(shape) << " detail " << static_cast<int>(detail);
      } else {
        EXPECT_EQ(count, previous) << ShapeName(shape);
      }
      previous = count;
    }
  }
  // The far tree of a forest is a handful of triangles.
  EXPECT_EQ(DrawnMesh(PrimitiveShape::Capsule, MeshDetail::Speck).indices.size() / 3, 2u);
  EXPECT_EQ(DrawnMesh(PrimitiveShape::Capsule, MeshDetail::Minimal).indices.size() / 3, 4u);
  EXPECT_EQ(DrawnMesh(PrimitiveShape::Capsule, MeshDetail::Distant).indices.size() / 3, 10u);
}

// An outline is a convex polygon wound towards the camera, which its normals lean to.
TEST(FacingOutline, ConvexCounterClockwiseAndLitFromTheFront) {
  for (PrimitiveShape shape :
       {PrimitiveShape::Cylinder, PrimitiveShape::Sphere, PrimitiveShape::Capsule}) {
    for (MeshDetail detail : {MeshDetail::Distant, MeshDetail::Minimal, MeshDetail::Speck}) {
      SCOPED_TRACE(std::string(ShapeName(shape)) + " detail " +
                   std::to_string(static_cast<int>(detail)));
      const MeshData& m = FacingOutline(shape, detail);
      ASSERT_FALSE(m.indices.empty());
      // Seen from the side: the wall stretches the ends apart.
      const auto at = [&](std::uint32_t i) {
        const Vec3 p = m.vertices[i].position;
        // Adding half of z to y separates points that differ only in depth; without it, triangles
        // between them would have no area in this view.
        return Vec2(p.x, p.y + 0.5f * p.z);
      };
      for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec2 a = at(m.indices[i]), b = at(m.indices[i + 1]), c = at(m.indices[i + 2]);
        // Twice the signed area, positive for counter-clockwise corners: (0,0), (1,0), (0,1) gives
        // 1.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(area, 1e-4f) << "triangle " << i / 3;
      }
      for (const MeshVertex& v : m.vertices) EXPECT_GT(v.normal.z, 0.0f);
    }
  }
  // No outline exists for a shape that is not round, nor for a round one at a detail finer than
  // Distant; both give an empty mesh.
  EXPECT_TRUE(FacingOutline(PrimitiveShape::Box, MeshDetail::Minimal).indices.empty());
  EXPECT_TRUE(FacingOutline(PrimitiveShape::Sphere, MeshDetail::Low).indices.empty());
}

INSTANTIATE_TEST_SUITE_P(AllShapes, PrimitiveMeshTest,
                         ::testing::Values(ShapeCase{PrimitiveShape::Box, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Cylinder, {0.5f, 1.0f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Capsule, {0.5f, 1.0f, 0.5f}},
                                           ShapeCase{PrimitiveShape::Plane, {5.0f, 0.0f, 5.0f}}),
                         [](const ::testing::TestParamInfo<ShapeCase>& shape) {
                           // GoogleTest makes this part of the test's name, so each shape's name
                           // must be unique and hold only letters, digits and underscores.
                           return std::string(ShapeName(shape.param.shape));
                         });

TEST(PrimitiveShapeNames, RoundTripAndRejectUnknown) {
  for (int i = 0; i < kPrimitiveShapeCount; ++i) {
    const auto shape = static_cast<PrimitiveShape>(i);
    PrimitiveShape parsed = PrimitiveShape::Plane;
    ASSERT_TRUE(ShapeFromName(ShapeName(shape), &parsed));
    EXPECT_EQ(parsed, shape);
  }
  // A failed lookup must leave the caller's value as it was.
  PrimitiveShape untouched = PrimitiveShape::Sphere;
  EXPECT_FALSE(ShapeFromName("Cube", &untouched));
  EXPECT_FALSE(ShapeFromName("", &untouched));
  EXPECT_EQ(untouched, PrimitiveShape::Sphere);
}

}  // namespace
