#pragma once
// A mesh's tree of boxes for Bullet's triangle mesh shape, the same node for node as the one
// Bullet builds itself (same split axis, split value and order at every node, so rays and
// contacts meet the triangles in the same order), built over a compact copy of the triangles'
// centres rather than through Bullet's 64-byte nodes and accessors: in a fraction of the time.

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::physics_detail {

class MeshTree : public btOptimizedBvh {
 public:
  // Each triangle's box, in the order the triangles were added to the mesh.
  void Add(const btVector3& a, const btVector3& b, const btVector3& c);
  // Builds the tree from the boxes added and lets go of them.
  void Build();

  int nodeCount() const { return m_curNodeIndex; }
  const btOptimizedBvhNode& node(int i) const { return m_contiguousNodes[i]; }

 private:
  struct Leaf {
    btVector3 min, max;
  };
  // What the split looks at, moved about as Bullet moves its leaves.
  struct Item {
    float centre[3];
    int leaf;
  };
  void BuildRange(int start, int end);
  btVector3 Mean(int start, int end) const;
  int SplitAxis(int start, int end, const btVector3& means) const;
  int Split(int start, int end, int axis, btScalar splitValue);

  std::vector<Leaf> leaves_;
  std::vector<Item> items_;
};

}  // namespace engine::physics_detail
