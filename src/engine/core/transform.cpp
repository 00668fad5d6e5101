/*
 * Keeps the hierarchy and turns local placement into world placement on demand. The local values
 * are the stored truth: world setters convert through the parent and end in the local setters,
 * which mark the cached world values of this transform and its descendants stale. World reads go
 * through RefreshWorld or RefreshMatrix, which bring the parent up to date first.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// The index counts places after this one is taken out. Among A, B, C, moving A to 2 gives B, C, A,
// and any larger index is clamped to the same place. A root has no sibling list here and is left
// alone.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

// An empty path gives this transform, and a trailing slash is ignored. The first child of a
// matching name is followed with no turning back: if two are called A and only the second has B,
// "A/B" gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : at->children_) {
      if (child->owner_->name() == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* at = this;
  while (at->parent_) at = at->parent_;
  return at;
}

// A transform counts as its own child here, which is how SetParent also refuses to parent one to
// itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* at = this; at; at = at->parent_) {
    if (at == ancestor) return true;
  }
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::MarkWorldChanged() {
  if (worldStale_) return;  // and so is everything below
  worldStale_ = true;
  matrixStale_ = true;
  inverseStale_ = true;
  // Counts once per fresh-to-stale change: several sets with no read between them raise it by one.
  ++worldVersion_;
  for (Transform* child : children_) child->MarkWorldChanged();
}

void Transform::RefreshWorld() const {
  if (!worldStale_) return;
  if (parent_) {
    // Climbs until it meets a fresh ancestor. The parent's worldRotation_ can then be read
    // directly, since refreshing its matrix refreshes that too.
    parent_->RefreshMatrix();
    worldPosition_ = Vec3(parent_->world_ * Vec4(localPosition_, 1.0f));
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
  }
  worldStale_ = false;
}

void Transform::RefreshMatrix() const {
  RefreshWorld();  // and so the parent's matrix
  if (!matrixStale_) return;
  // Scale applies first, then rotation, then translation.
  const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
  world_ = parent_ ? parent_->world_ * local : local;
  matrixStale_ = false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // Read before detaching, while the old parent still defines the world placement.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  DetachFromParent();
  // Called between the two parents, when parent_ is already null.
  owner_->OnReparented(parent);
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
  }
  if (worldPositionStays) {
    // These run after attaching, as they convert into the new parent's space.
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    // Divides out the new parent's scale per axis: world scale 2 under a parent of scale 4 becomes
    // 0.5. An axis where the parent's scale is 0 keeps the world value. The field is written
    // directly, so the marking below has to follow.
    localScale_ = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
  }
  MarkWorldChanged();  // under a new parent even where the local values came out the same
  owner_->RefreshActiveInHierarchy();
}

void Transform::SetLocalPosition(const Vec3& p) {
  const bool same = p == localPosition_;  // still stored: -0 and 0 compare equal
  localPosition_ = p;
  if (!same) MarkWorldChanged();
}

void Transform::SetLocalRotation(const Quat& q) {
  const bool same = q == localRotation_;  // still stored: -0 and 0 compare equal
  localRotation_ = q;
  if (!same) MarkWorldChanged();
}

void Transform::SetLocalScale(const Vec3& s) {
  const bool same = s == localScale_;  // still stored: -0 and 0 compare equal
  localScale_ = s;
  if (!same) MarkWorldChanged();
}

Vec3 Transform::localEulerAngles() const {
  return EulerDegreesFromQuat(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vec3& degrees) {
  SetLocalRotation(QuatFromEulerDegrees(degrees));
}

Mat4 Transform::localToWorldMatrix() const {
  RefreshMatrix();
  return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
  RefreshMatrix();
  // Inverted only when asked for and kept until the next change, so setting many children's
  // positions under one unmoved parent inverts once.
  if (inverseStale_) {
    inverseWorld_ = glm::inverse(world_);
    inverseStale_ = false;
  }
  return inverseWorld_;
}

Vec3 Transform::position() const {
  RefreshWorld();
  return worldPosition_;
}

void Transform::SetPosition(const Vec3& p) {
  // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
  SetLocalPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.0f)) : p);
}

Quat Transform::rotation() const {
  RefreshWorld();
  return worldRotation_;
}

void Transform::SetRotation(const Quat& q) {
  // Solves parent rotation * local = q for the local part.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::eulerAngles() const {
  return EulerDegreesFromQuat(rotation());
}
void Transform::SetEulerAngles(const Vec3& degrees) {
  SetRotation(QuatFromEulerDegrees(degrees));
}

Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::forward() const {
  return rotation() * Vec3(0, 0, 1);
}
Vec3 Transform::right() const {
  return rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::up() const {
  return rotation() * Vec3(0, 1, 0);
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
  return Vec3(localToWorldMatrix() * Vec4(p, 1.0f));
}
Vec3 Transform::TransformDirection(const Vec3& d) const {
  // Rotation only, so unlike TransformPoint neither position nor scale has a say and the length is
  // kept.
  return rotation() * d;
}
Vec3 Transform::InverseTransformDirection(const Vec3& d) const {
  return glm::inverse(rotation()) * d;
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
  // By default delta follows this transform's own axes: after a 90 degree turn about Y, (0, 0, 1)
  // moves along world +X.
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
  const Quat q = QuatFromEulerDegrees(eulerDegrees);
  if (worldSpace) {
    // Multiplying on the left turns about the world axes; on the right, below, about the
    // transform's own.
    SetRotation(q * rotation());
  } else {
    SetLocalRotation(localRotation_ * q);
  }
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 dir = target - position();
  // With the target at its own position there is no direction to face, so the rotation stays.
  if (glm::length(dir) < 1e-6f) return;
  const Vec3 f = glm::normalize(dir);
  Vec3 r = glm::cross(worldUp, f);
  // The cross product vanishes when f runs along worldUp. Looking straight up with the default
  // worldUp, right becomes +X and up becomes -Z.
  if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
  r = glm::normalize(r);
  // Already of unit length, since f and r are perpendicular unit vectors.
  const Vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);  // columns: right, up, forward
  SetRotation(glm::quat_cast(basis));
}

}  // namespace engine
