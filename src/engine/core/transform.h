#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World placement is cached: a change marks the transform and everything below it, and a
// read recomputes only what was marked, from the nearest clean ancestor down. Reads fill the
// cache, so only one thread may read a transform whose cache may be stale.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  // Hierarchy. Re-parenting keeps the world placement unless told otherwise.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // A descendant by relative path "A/B/C" (active or not), or null.
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;

  // Local placement.
  const Vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p);
  const Quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  const Vec3& localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);

  // World placement.
  Vec3 position() const;
  void SetPosition(const Vec3& p);
  Quat rotation() const;
  void SetRotation(const Quat& q);
  Vec3 eulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  // Worked out on every call (not cached), so the draw walk's threads may read it at once.
  Vec3 lossyScale() const;
  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  // Counts the changes to the world placement (this transform's or an ancestor's). A count
  // read after the placement stays the same for as long as the placement does, so a consumer
  // can skip a transform whose count it has already seen.
  std::uint64_t worldVersion() const { return worldVersion_; }

  // +Z is forward, +Y up, +X right.
  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const;
  Vec3 InverseTransformDirection(const Vec3& d) const;

  void Translate(const Vec3& delta, bool worldSpace = false);
  void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();
  void MarkWorldChanged();
  // The world position and rotation; the matrix too. The matrix is put off until asked for:
  // most readers want only where a thing is and which way it faces.
  void RefreshWorld() const;
  void RefreshMatrix() const;

  // The cache, kept ahead of the fields below so that those stay next to the object's
  // components: the draw walk reads them for every object and none of these.
  // A stale transform's descendants are all stale too, so marking stops at the first one; and
  // a fresh one's parent has a fresh matrix, which its world position is worked out from.
  mutable bool worldStale_ = true;
  mutable bool matrixStale_ = true;
  mutable bool inverseStale_ = true;
  std::uint64_t worldVersion_ = 0;
  mutable Mat4 world_{1.0f};
  mutable Mat4 inverseWorld_{1.0f};
  mutable Vec3 worldPosition_{0.0f};
  mutable Quat worldRotation_ = QuatIdentity();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = QuatIdentity();
  Vec3 localScale_{1.0f};
};

}  // namespace engine
