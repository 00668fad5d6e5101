#include "engine/physics/bullet/mesh_tree.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/physics/bullet/ray_slabs.h"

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

void MeshTree::Build(const btStridingMeshInterface& mesh) {
  m_useQuantization = false;
  const int count = static_cast<int>(items_.size());
  m_contiguousNodes.resize(2 * count);
  m_curNodeIndex = 0;
  if (count > 0) BuildRange(0, count);
  m_subtreeHeaderCount = m_SubtreeHeaders.size();
  std::vector<Leaf>().swap(leaves_);
  std::vector<Item>().swap(items_);

  // One part of float corners and int indices, as a btTriangleMesh keeps them; the grid
  // answers only for such a mesh.
  if (mesh.getNumSubParts() != 1 || count == 0) return;
  const unsigned char* vertexBase = nullptr;
  const unsigned char* indexBase = nullptr;
  int vertexCount = 0, faceCount = 0;
  PHY_ScalarType vertexType{}, indexType{};
  mesh.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType, vertexStride_,
                                        &indexBase, indexStride_, faceCount, indexType, 0);
  mesh.unLockReadOnlyVertexBase(0);
  if (vertexType != PHY_FLOAT || indexType != PHY_INTEGER || faceCount != count) return;
  vertices_ = vertexBase;
  indices_ = indexBase;
  scaling_ = mesh.getScaling();
  BuildGrid();
}

namespace {

// Which of `count` cells from `origin` holds `at`: never decreasing as `at` grows, so a box and
// a ray that share a point share a cell.
int CellOf(btScalar at, btScalar origin, btScalar invCell, int count) {
  const btScalar cell = std::floor((at - origin) * invCell);
  if (!(cell > 0)) return 0;
  if (cell >= static_cast<btScalar>(count - 1)) return count - 1;
  return static_cast<int>(cell);
}

}  // namespace

std::size_t MeshTree::CellIndex(int x, int z) const {
  return static_cast<std::size_t>(z) * static_cast<std::size_t>(nx_) + static_cast<std::size_t>(x);
}

int MeshTree::CellX(btScalar x) const {
  return CellOf(x, x0_, invCell_, nx_);
}
int MeshTree::CellZ(btScalar z) const {
  return CellOf(z, z0_, invCell_, nz_);
}

void MeshTree::BuildGrid() {
  const btOptimizedBvhNode& root = m_contiguousNodes[0];
  x0_ = root.m_aabbMinOrg.x();
  z0_ = root.m_aabbMinOrg.z();
  x1_ = root.m_aabbMaxOrg.x();
  z1_ = root.m_aabbMaxOrg.z();
  if (!(x1_ - x0_ < 1e7f) || !(z1_ - z0_ < 1e7f)) return;  // not finite, or vast
  // Cells about as wide as a typical triangle, so each lands in a few of them.
  std::vector<btScalar> sizes;
  for (int i = 0; i < m_curNodeIndex; ++i) {
    const btOptimizedBvhNode& n = m_contiguousNodes[i];
    if (n.m_escapeIndex != -1) continue;
    sizes.push_back(
        std::max(n.m_aabbMaxOrg.x() - n.m_aabbMinOrg.x(), n.m_aabbMaxOrg.z() - n.m_aabbMinOrg.z()));
  }
  std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2),
                   sizes.end());
  constexpr int kMostCellsASide = 1024;
  const btScalar extent = std::max(x1_ - x0_, z1_ - z0_);
  const btScalar cell =
      std::max({sizes[sizes.size() / 2], btScalar(1), extent / btScalar(kMostCellsASide)});
  invCell_ = btScalar(1) / cell;
  nx_ = std::clamp(static_cast<int>(std::floor((x1_ - x0_) * invCell_)) + 1, 1, kMostCellsASide);
  nz_ = std::clamp(static_cast<int>(std::floor((z1_ - z0_) * invCell_)) + 1, 1, kMostCellsASide);
  // Counted, then filled: leaves in tree order, so each cell's list is in tree order too.
  cellStart_.assign(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_) + 1, 0);
  auto eachCell = [this](const btOptimizedBvhNode& n, auto&& visit) {
    const int ax = CellX(n.m_aabbMinOrg.x()), bx = CellX(n.m_aabbMaxOrg.x());
    const int az = CellZ(n.m_aabbMinOrg.z()), bz = CellZ(n.m_aabbMaxOrg.z());
    for (int z = az; z <= bz; ++z) {
      for (int x = ax; x <= bx; ++x) visit(CellIndex(x, z));
    }
  };
  std::size_t entries = 0;
  const std::size_t mostEntries = 16 * sizes.size();
  for (int i = 0; i < m_curNodeIndex && entries <= mostEntries; ++i) {
    const btOptimizedBvhNode& n = m_contiguousNodes[i];
    if (n.m_escapeIndex != -1) continue;
    eachCell(n, [&](std::size_t c) {
      ++cellStart_[c + 1];
      ++entries;
    });
  }
  if (entries > mostEntries) {  // triangles far larger than most: a walk does better
    std::vector<int>().swap(cellStart_);
    nx_ = nz_ = 0;
    return;
  }
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  cellNodes_.resize(entries);
  std::vector<int> filled(cellStart_.begin(), cellStart_.end() - 1);
  for (int i = 0; i < m_curNodeIndex; ++i) {
    const btOptimizedBvhNode& n = m_contiguousNodes[i];
    if (n.m_escapeIndex != -1) continue;
    eachCell(n, [&](std::size_t c) { cellNodes_[static_cast<std::size_t>(filled[c]++)] = i; });
  }
}

bool MeshTree::RayCast(btTriangleCallback& hits, const btVector3& from, const btVector3& to) const {
  if (cellStart_.empty() || !std::isfinite(from.x()) || !std::isfinite(from.z()) ||
      !std::isfinite(to.x()) || !std::isfinite(to.z())) {
    return false;
  }
  // The ray's box and direction exactly as Bullet's walk works them out.
  btVector3 rayAabbMin = from;
  btVector3 rayAabbMax = from;
  rayAabbMin.setMin(to);
  rayAabbMax.setMax(to);
  const btVector3 noExtent(0, 0, 0);
  rayAabbMin += noExtent;
  rayAabbMax += noExtent;
  if ((to - from).length2() < SIMD_EPSILON * SIMD_EPSILON) return false;  // Bullet's own care
  const RaySlabs slabs = SlabsOf(from, to);

  // No leaf reaches beyond the root's box.
  if (rayAabbMax.x() < x0_ || rayAabbMin.x() > x1_ || rayAabbMax.z() < z0_ ||
      rayAabbMin.z() > z1_) {
    return true;
  }
  const int ax = CellX(rayAabbMin.x()), bx = CellX(rayAabbMax.x());
  const int az = CellZ(rayAabbMin.z()), bz = CellZ(rayAabbMax.z());
  if ((bx - ax + 1) * (bz - az + 1) > 4) return false;
  constexpr std::size_t kMostLeaves = 64;
  std::array<int, kMostLeaves> leaves{};
  std::size_t count = 0;
  for (int z = az; z <= bz; ++z) {
    for (int x = ax; x <= bx; ++x) {
      const std::size_t c = CellIndex(x, z);
      const auto begin = static_cast<std::size_t>(cellStart_[c]);
      const auto end = static_cast<std::size_t>(cellStart_[c + 1]);
      if (count + (end - begin) > kMostLeaves) return false;
      for (std::size_t k = begin; k < end; ++k) leaves[count++] = cellNodes_[k];
    }
  }
  if (ax != bx || az != bz) {
    std::sort(leaves.begin(), leaves.begin() + static_cast<std::ptrdiff_t>(count));
    count = static_cast<std::size_t>(
        std::unique(leaves.begin(), leaves.begin() + static_cast<std::ptrdiff_t>(count)) -
        leaves.begin());
  }

  for (std::size_t k = 0; k < count; ++k) {
    const btOptimizedBvhNode& node = m_contiguousNodes[leaves[k]];
    btScalar param = 1.0;
    btVector3 bounds[2] = {node.m_aabbMinOrg, node.m_aabbMaxOrg};
    bounds[0] -= noExtent;
    bounds[1] -= noExtent;
    if (!TestAabbAgainstAabb2(rayAabbMin, rayAabbMax, node.m_aabbMinOrg, node.m_aabbMaxOrg) ||
        !btRayAabb2(from, slabs.inverse, slabs.signs, bounds, param, 0.0f, slabs.lambdaMax)) {
      continue;
    }
    // The corners as Bullet's walk reads them from the mesh.
    const auto* index = reinterpret_cast<const unsigned int*>(
        indices_ + static_cast<std::ptrdiff_t>(node.m_triangleIndex) * indexStride_);
    btVector3 triangle[3];
    for (int j = 2; j >= 0; --j) {
      const auto* v = reinterpret_cast<const float*>(
          vertices_ + static_cast<std::ptrdiff_t>(index[j]) * vertexStride_);
      triangle[j] =
          btVector3(v[0] * scaling_.getX(), v[1] * scaling_.getY(), v[2] * scaling_.getZ());
    }
    hits.processTriangle(triangle, node.m_subPart, node.m_triangleIndex);
  }
  return true;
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
