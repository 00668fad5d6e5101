#include "engine/physics/bullet/mesh_tree.h"

#include <utility>

namespace engine::physics_detail {

// Every sum, product and comparison below is the one Bullet's own builder makes, in the same
// order and with the same float types: anything else could move a split and change the tree.

void MeshTree::Add(const btVector3& a, const btVector3& b, const btVector3& c) {
  Leaf leaf;
  leaf.min.setValue(btScalar(1e30), btScalar(1e30), btScalar(1e30));
  leaf.max.setValue(btScalar(-1e30), btScalar(-1e30), btScalar(-1e30));
  for (const btVector3* corner : {&a, &b, &c}) {
    leaf.min.setMin(*corner);
    leaf.max.setMax(*corner);
  }
  const btVector3 centre = btScalar(0.5) * (leaf.max + leaf.min);
  items_.push_back({{centre.x(), centre.y(), centre.z()}, static_cast<int>(leaves_.size())});
  leaves_.push_back(leaf);
}

void MeshTree::Build() {
  m_useQuantization = false;
  const int count = static_cast<int>(items_.size());
  m_contiguousNodes.resize(2 * count);
  m_curNodeIndex = 0;
  if (count > 0) BuildRange(0, count);
  m_subtreeHeaderCount = m_SubtreeHeaders.size();
  std::vector<Leaf>().swap(leaves_);
  std::vector<Item>().swap(items_);
}

btVector3 MeshTree::Mean(int start, int end) const {
  btVector3 means(btScalar(0.), btScalar(0.), btScalar(0.));
  for (int i = start; i < end; ++i) {
    const float* c = items_[static_cast<std::size_t>(i)].centre;
    means += btVector3(c[0], c[1], c[2]);
  }
  means *= (btScalar(1.) / static_cast<btScalar>(end - start));
  return means;
}

// The axis along which the centres spread most.
int MeshTree::SplitAxis(int start, int end, const btVector3& means) const {
  btVector3 variance(btScalar(0.), btScalar(0.), btScalar(0.));
  for (int i = start; i < end; ++i) {
    const float* c = items_[static_cast<std::size_t>(i)].centre;
    btVector3 diff2 = btVector3(c[0], c[1], c[2]) - means;
    diff2 = diff2 * diff2;
    variance += diff2;
  }
  variance *= (btScalar(1.) / (static_cast<btScalar>(end - start) - 1));
  return variance.maxAxis();
}

// Those whose centre lies beyond the mean on the axis go first (swapped forward in turn, as
// Bullet does); a split too near either end is moved to the middle.
int MeshTree::Split(int start, int end, int axis, btScalar splitValue) {
  int split = start;
  for (int i = start; i < end; ++i) {
    if (items_[static_cast<std::size_t>(i)].centre[axis] > splitValue) {
      std::swap(items_[static_cast<std::size_t>(i)], items_[static_cast<std::size_t>(split)]);
      ++split;
    }
  }
  const int count = end - start;
  const int balanced = count / 3;
  if (split <= start + balanced || split >= end - 1 - balanced) split = start + (count >> 1);
  return split;
}

void MeshTree::BuildRange(int start, int end) {
  const int first = m_curNodeIndex;
  btOptimizedBvhNode& node = m_contiguousNodes[first];
  if (end - start == 1) {
    const int leaf = items_[static_cast<std::size_t>(start)].leaf;
    node.m_aabbMinOrg = leaves_[static_cast<std::size_t>(leaf)].min;
    node.m_aabbMaxOrg = leaves_[static_cast<std::size_t>(leaf)].max;
    node.m_escapeIndex = -1;
    node.m_subPart = 0;
    node.m_triangleIndex = leaf;
    ++m_curNodeIndex;
    return;
  }
  // Bullet works the mean out twice, the same way both times; once gives the same value.
  const btVector3 means = Mean(start, end);
  const int axis = SplitAxis(start, end, means);
  const int split = Split(start, end, axis, means[axis]);
  // Bullet starts the box from its tree's own bounds (still infinite here) turned inside out.
  node.m_aabbMinOrg = m_bvhAabbMax;
  node.m_aabbMaxOrg = m_bvhAabbMin;
  for (int i = start; i < end; ++i) {
    const Leaf& leaf = leaves_[static_cast<std::size_t>(items_[static_cast<std::size_t>(i)].leaf)];
    node.m_aabbMinOrg.setMin(leaf.min);
    node.m_aabbMaxOrg.setMax(leaf.max);
  }
  ++m_curNodeIndex;
  BuildRange(start, split);
  BuildRange(split, end);
  m_contiguousNodes[first].m_escapeIndex = m_curNodeIndex - first;
}

}  // namespace engine::physics_detail
