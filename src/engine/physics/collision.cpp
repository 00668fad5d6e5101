/*
 * Contact lookup that falls back to slot 0, which exists even with no contacts.
 */
#include "engine/physics/collision.h"

namespace engine {

const ContactPoint& Collision::GetContact(int index) const {
  if (index < 0 || index >= contactCount) index = 0;
  return contacts[static_cast<std::size_t>(index)];
}

}  // namespace engine
