#include "engine/physics/bullet/footprint.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace engine::physics_detail {

namespace {
constexpr int kMostCells = 512;        // along each side: 32 KB of marks at most
constexpr float kSmallestCell = 4.0f;  // units
constexpr int kMostLookedAt = 64;      // cells a query looks at before giving up
// Bullet's ray test lets a hit stray past a triangle's edge by a ten-thousandth of its edges;
// a little more than that, and a unit, widens every box.
constexpr float kRoomShare = 0.001f, kRoom = 1.0f;
}  // namespace

void MeshFootprint::Add(const btVector3& a, const btVector3& b, const btVector3& c) {
  Box box{std::min({a.x(), b.x(), c.x()}), std::min({a.z(), b.z(), c.z()}),
          std::max({a.x(), b.x(), c.x()}), std::max({a.z(), b.z(), c.z()})};
  const float room = kRoom + kRoomShare * std::max(box.maxX - box.minX, box.maxZ - box.minZ);
  box.minX -= room;
  box.minZ -= room;
  box.maxX += room;
  box.maxZ += room;
  boxes_.push_back(box);
}

void MeshFootprint::Build() {
  bits_.clear();
  nx_ = nz_ = 0;
  if (boxes_.empty()) return;
  float minX = std::numeric_limits<float>::max(), minZ = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
  for (const Box& b : boxes_) {
    minX = std::min(minX, b.minX);
    minZ = std::min(minZ, b.minZ);
    maxX = std::max(maxX, b.maxX);
    maxZ = std::max(maxZ, b.maxZ);
  }
  if (!std::isfinite(minX) || !std::isfinite(minZ) || !std::isfinite(maxX) ||
      !std::isfinite(maxZ)) {
    boxes_.clear();
    return;  // no footprint: every query may touch
  }
  cell_ = std::max({kSmallestCell, (maxX - minX) / kMostCells, (maxZ - minZ) / kMostCells});
  x0_ = minX;
  z0_ = minZ;
  nx_ = std::min(kMostCells, static_cast<int>((maxX - minX) / cell_) + 1);
  nz_ = std::min(kMostCells, static_cast<int>((maxZ - minZ) / cell_) + 1);
  invCell_ = 1.0f / cell_;
  // Big triangles over all of it (open ground) would mark nearly every cell: not worth it.
  double covered = 0.0;
  for (const Box& b : boxes_)
    covered += static_cast<double>(b.maxX - b.minX) * static_cast<double>(b.maxZ - b.minZ);
  if (covered > 1.5 * static_cast<double>(maxX - minX) * static_cast<double>(maxZ - minZ)) {
    boxes_.clear();
    boxes_.shrink_to_fit();
    nx_ = nz_ = 0;
    return;
  }
  bits_.assign((static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_) + 63) / 64, 0);
  for (const Box& b : boxes_) Mark(b);
  boxes_.clear();
  boxes_.shrink_to_fit();
  // Ground that covers nearly everything would say yes to nearly every ray: not worth asking.
  std::size_t marked = 0;
  for (const std::uint64_t word : bits_) marked += static_cast<std::size_t>(std::popcount(word));
  if (marked * 4 > static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_) * 3) {
    bits_.clear();
    nx_ = nz_ = 0;
  }
}

bool MeshFootprint::empty() const {
  return nx_ == 0;
}

// Rising with the coordinate, so a box and a rectangle that overlap share a cell.
int MeshFootprint::CellX(float x) const {
  const float at = (x - x0_) * invCell_;
  return at < 1.0f ? 0 : std::min(static_cast<int>(at), nx_ - 1);
}
int MeshFootprint::CellZ(float z) const {
  const float at = (z - z0_) * invCell_;
  return at < 1.0f ? 0 : std::min(static_cast<int>(at), nz_ - 1);
}

void MeshFootprint::Mark(const Box& box) {
  for (int i = CellX(box.minX); i <= CellX(box.maxX); ++i) {
    for (int j = CellZ(box.minZ); j <= CellZ(box.maxZ); ++j) {
      const std::size_t at =
          static_cast<std::size_t>(i) * static_cast<std::size_t>(nz_) + static_cast<std::size_t>(j);
      bits_[at / 64] |= std::uint64_t{1} << (at % 64);
    }
  }
}

bool MeshFootprint::MayTouch(float minX, float minZ, float maxX, float maxZ) const {
  if (nx_ == 0) return true;
  if (!(minX <= maxX) || !(minZ <= maxZ)) return true;  // not a rectangle (NaN): no judgement
  // Wholly beside the grid: every box lies within it.
  if (maxX < x0_ || maxZ < z0_ || minX > x0_ + cell_ * static_cast<float>(nx_) ||
      minZ > z0_ + cell_ * static_cast<float>(nz_)) {
    return false;
  }
  const int i0 = CellX(minX), i1 = CellX(maxX), j0 = CellZ(minZ), j1 = CellZ(maxZ);
  if ((i1 - i0 + 1) * (j1 - j0 + 1) > kMostLookedAt) return true;
  for (int i = i0; i <= i1; ++i) {
    for (int j = j0; j <= j1; ++j) {
      const std::size_t at =
          static_cast<std::size_t>(i) * static_cast<std::size_t>(nz_) + static_cast<std::size_t>(j);
      if (bits_[at / 64] & (std::uint64_t{1} << (at % 64))) return true;
    }
  }
  return false;
}

namespace {
// Into the mesh's own axes, from the world: the transpose of its turn after its offset.
btVector3 IntoFrame(const btTransform& frame, const btVector3& p) {
  const btVector3 v = p - frame.getOrigin();
  return frame.getBasis() == btMatrix3x3::getIdentity() ? v : v * frame.getBasis();
}
}  // namespace

bool MeshFootprint::MayTouchRay(const btTransform& frame, const btVector3& from,
                                const btVector3& to) const {
  const btVector3 a = IntoFrame(frame, from), b = IntoFrame(frame, to);
  return MayTouch(std::min(a.x(), b.x()), std::min(a.z(), b.z()), std::max(a.x(), b.x()),
                  std::max(a.z(), b.z()));
}

bool MeshFootprint::MayTouchBox(const btTransform& frame, const btVector3& lo,
                                const btVector3& hi) const {
  const btVector3 centre = IntoFrame(frame, (lo + hi) * 0.5f);
  const btVector3 half = (hi - lo) * 0.5f;
  // How far the turned box reaches along the mesh's X and Z.
  const btMatrix3x3& r = frame.getBasis();
  const float reachX =
      std::abs(r[0][0]) * half.x() + std::abs(r[1][0]) * half.y() + std::abs(r[2][0]) * half.z();
  const float reachZ =
      std::abs(r[0][2]) * half.x() + std::abs(r[1][2]) * half.y() + std::abs(r[2][2]) * half.z();
  return MayTouch(centre.x() - reachX, centre.z() - reachZ, centre.x() + reachX,
                  centre.z() + reachZ);
}

}  // namespace engine::physics_detail
