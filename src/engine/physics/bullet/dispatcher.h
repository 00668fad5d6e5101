#pragma once
// Which pairs of Bullet objects are tested for contact, and the surface material of each
// contact. Bullet filters whole objects; the compound-child hooks extend the layer matrix to
// the single colliders inside a body.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

struct ColliderState;

class Dispatcher final : public btCollisionDispatcher {
 public:
  explicit Dispatcher(btCollisionConfiguration* config);
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info);
};

// Installs the process-wide Bullet hooks (compound children, contact materials).
void InstallGlobalHooks();

// The collider a shape or an object wrapper stands for, or null.
ColliderState* ColliderOfShape(const btCollisionShape* shape);

}  // namespace engine::physics_detail
