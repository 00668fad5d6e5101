// The mesh tree must be Bullet's own tree node for node: rays and contacts meet triangles in
// the tree's order, so any other tree could change which of two equal hits is kept.
#include "engine/physics/bullet/mesh_tree.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::physics_detail::MeshTree;
using Triangle = std::array<btVector3, 3>;

// Bullet's own builder, with its nodes in view.
struct BulletsTree : btOptimizedBvh {
  int count() const { return m_curNodeIndex; }
  const btOptimizedBvhNode& node(int i) const { return m_contiguousNodes[i]; }
};

bool SameBits(const btVector3& a, const btVector3& b) {
  for (int i = 0; i < 3; ++i) {
    if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
  }
  return true;
}

void ExpectBulletsTree(const std::vector<Triangle>& triangles) {
  btTriangleMesh mesh;
  MeshTree ours;
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (const Triangle& t : triangles) {
    mesh.addTriangle(t[0], t[1], t[2]);
    ours.Add(t[0], t[1], t[2]);
    for (const btVector3& p : t) {
      lo.setMin(p);
      hi.setMax(p);
    }
  }
  BulletsTree theirs;
  theirs.build(&mesh, false, lo, hi);
  ours.Build(mesh);
  ASSERT_EQ(ours.nodeCount(), theirs.count());
  for (int i = 0; i < theirs.count(); ++i) {
    const btOptimizedBvhNode& a = ours.node(i);
    const btOptimizedBvhNode& b = theirs.node(i);
    ASSERT_TRUE(SameBits(a.m_aabbMinOrg, b.m_aabbMinOrg)) << "node " << i;
    ASSERT_TRUE(SameBits(a.m_aabbMaxOrg, b.m_aabbMaxOrg)) << "node " << i;
    ASSERT_EQ(a.m_escapeIndex, b.m_escapeIndex) << "node " << i;
    if (b.m_escapeIndex == -1) {
      ASSERT_EQ(a.m_triangleIndex, b.m_triangleIndex) << "node " << i;
      ASSERT_EQ(a.m_subPart, b.m_subPart) << "node " << i;
    }
  }
}

// A flat grid of squares: many centres tie on every axis, and the ground's zeros come in both
// signs.
std::vector<Triangle> Ground(int cells, float size) {
  std::vector<Triangle> out;
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      const float x0 = x * size - cells * size / 2, z0 = z * size - cells * size / 2;
      const float y = (x + z) % 3 == 0 ? -0.0f : 0.0f;
      const btVector3 a(x0, y, z0), b(x0 + size, 0.0f, z0), c(x0, -0.0f, z0 + size),
          d(x0 + size, y, z0 + size);
      out.push_back({a, b, c});
      out.push_back({b, d, c});
    }
  }
  return out;
}

std::vector<Triangle> Scattered(int count, unsigned seed, float spread = 500.0f) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> at(-spread, spread), near(-3.0f, 3.0f);
  std::vector<Triangle> out;
  for (int i = 0; i < count; ++i) {
    const btVector3 centre(at(random), at(random) * 0.05f, at(random));
    out.push_back({centre + btVector3(near(random), near(random), near(random)),
                   centre + btVector3(near(random), near(random), near(random)),
                   centre + btVector3(near(random), near(random), near(random))});
  }
  return out;
}

TEST(MeshTree, IsBulletsOwnTreeNodeForNode) {
  struct Case {
    std::string name;
    std::vector<Triangle> triangles;
  };
  std::vector<Triangle> strip;  // all along one line: splits fall to one side and are evened
  for (int i = 0; i < 300; ++i) {
    const float x = i < 290 ? static_cast<float>(i) : 1e4f + static_cast<float>(i);
    strip.push_back({btVector3(x, 0, 0), btVector3(x + 1, 0, 0), btVector3(x, 1, 0)});
  }
  std::vector<Triangle> repeated(
      64, Triangle{btVector3(1, 2, 3), btVector3(2, 2, 3), btVector3(1, 3, 3)});
  const Case cases[] = {
      {"one triangle", {{btVector3(0, 0, 0), btVector3(1, 0, 0), btVector3(0, 0, 1)}}},
      {"two triangles", Ground(1, 4.0f)},
      {"three triangles", Scattered(3, 1)},
      {"ground", Ground(40, 2.5f)},
      {"scattered", Scattered(5000, 7)},
      {"strip with outliers", strip},
      {"the same triangle again and again", repeated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBulletsTree(c.triangles);
  }
}

// Every triangle a ray is handed, in order, with its corners' bits.
struct Handed final : btTriangleCallback {
  std::vector<std::uint32_t> seen;
  void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
    seen.push_back(static_cast<std::uint32_t>(partId));
    seen.push_back(static_cast<std::uint32_t>(triangleIndex));
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) seen.push_back(std::bit_cast<std::uint32_t>(triangle[j][i]));
    }
  }
};

TEST(MeshTree, AnswersARayWithTheTrianglesBulletsWalkHandsOnInTheSameOrder) {
  struct Case {
    std::string name;
    std::vector<Triangle> triangles;
  };
  const Case cases[] = {{"ground", Ground(40, 4.0f)}, {"scattered", Scattered(3000, 3, 80.0f)}};
  std::mt19937 random(11);
  std::uniform_real_distribution<float> at(-80.0f, 80.0f), reach(-3.0f, 3.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    btTriangleMesh mesh;
    MeshTree tree;
    for (const Triangle& t : c.triangles) {
      mesh.addTriangle(t[0], t[1], t[2]);
      tree.Add(t[0], t[1], t[2]);
    }
    tree.Build(mesh);
    btBvhTriangleMeshShape shape(&mesh, false, false);
    shape.setOptimizedBvh(&tree);
    int answered = 0, hit = 0;
    for (int i = 0; i < 3000; ++i) {
      // Mostly short rays down through the mesh, as wheels cast them; some across it, some
      // straight down onto grid lines (x and z whole numbers), some starting outside it.
      btVector3 from(at(random), 2.0f + reach(random), at(random));
      if (i % 5 == 0) from = btVector3(std::round(from.x()), from.y(), std::round(from.z()));
      if (i % 17 == 0) from += btVector3(600.0f, 0.0f, 0.0f);
      btVector3 to = from + btVector3(0.0f, -4.0f, 0.0f);
      if (i % 3 == 1) to = from + btVector3(reach(random), -4.0f, reach(random));
      if (i % 7 == 2) to = from + btVector3(reach(random) * 10.0f, -1.0f, reach(random) * 10.0f);
      Handed byGrid, byWalk;
      if (!tree.RayCast(byGrid, from, to)) continue;
      ++answered;
      shape.performRaycast(&byWalk, from, to);
      ASSERT_EQ(byGrid.seen, byWalk.seen) << "ray " << i;
      if (!byWalk.seen.empty()) ++hit;
    }
    // The grid did the work, and the rays met triangles.
    EXPECT_GT(answered, 2000);
    EXPECT_GT(hit, 500);
  }
}

}  // namespace
