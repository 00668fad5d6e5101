#pragma once
// A mesh's tree of boxes for Bullet's triangle mesh shape, the same node for node as the one
// Bullet builds itself (same split axis, split value and order at every node, so rays and
// contacts meet the triangles in the same order), built over a compact copy of the triangles'
// centres rather than through Bullet's 64-byte nodes and accessors: in a fraction of the time.
//
// It also keeps, for a grid over the mesh's own X and Z, the leaves whose boxes reach into
// each cell, so a short ray can be answered from the few leaves under it instead of a walk
// from the root. Bullet's walk hands a leaf on when the ray passes its box and every box above
// it; a box above holds the leaf's, so that is when the ray passes the leaf's own box: the
// same leaves, tested the same way, in the same (tree) order, give the same hits.

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <vector>

namespace engine::physics_detail {

class MeshTree : public btOptimizedBvh {
 public:
  // Each triangle's box, in the order the triangles were added to the mesh.
  void Add(const btVector3& a, const btVector3& b, const btVector3& c);
  // Builds the tree from the boxes added and lets go of them. `mesh` holds the same
  // triangles (what the shape was made from); it must outlive the tree, unchanged.
  void Build(const btStridingMeshInterface& mesh);

  // Hands `hits` each triangle a ray from `from` to `to` (in the mesh's frame) may meet, as
  // Bullet's own walk of this tree would; false, having done nothing, when the grid cannot
  // answer (a ray over many cells, too many triangles under it, no grid): walk the tree then.
  bool RayCast(btTriangleCallback& hits, const btVector3& from, const btVector3& to) const;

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
  void BuildGrid();
  int CellX(btScalar x) const;
  int CellZ(btScalar z) const;
  std::size_t CellIndex(int x, int z) const;
  btVector3 Mean(int start, int end) const;
  int SplitAxis(int start, int end, const btVector3& means) const;
  int Split(int start, int end, int axis, btScalar splitValue);

  std::vector<Leaf> leaves_;
  std::vector<Item> items_;

  // The triangles, as Bullet's walk reads them.
  const unsigned char* vertices_ = nullptr;
  const unsigned char* indices_ = nullptr;
  int vertexStride_ = 0, indexStride_ = 0;
  btVector3 scaling_{1, 1, 1};

  // The grid: cell (x, z) lists the leaf nodes cellNodes_[cellStart_[c]] .. [cellStart_[c+1]),
  // c = z * nx_ + x, in tree order. Empty when it would not pay.
  btScalar x0_ = 0, z0_ = 0, x1_ = 0, z1_ = 0, invCell_ = 1;
  int nx_ = 0, nz_ = 0;
  std::vector<int> cellStart_, cellNodes_;
};

}  // namespace engine::physics_detail
