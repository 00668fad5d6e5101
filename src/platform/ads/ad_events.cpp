/*
 * Applies owner removal and counting to all eight handler lists of one ad format.
 */
#include "platform/ads/ad_events.h"

namespace platform {

void AdFormatEvents::RemoveOwner(const void* owner) {
  // A list left out here would go on calling handlers of an owner that is gone.
  loaded.RemoveOwner(owner);
  loadFailed.RemoveOwner(owner);
  displayFailed.RemoveOwner(owner);
  displayed.RemoveOwner(owner);
  clicked.RemoveOwner(owner);
  hidden.RemoveOwner(owner);
  receivedReward.RemoveOwner(owner);
  revenuePaid.RemoveOwner(owner);
}

std::size_t AdFormatEvents::size() const {
  return loaded.size() + loadFailed.size() + displayFailed.size() + displayed.size() +
         clicked.size() + hidden.size() + receivedReward.size() + revenuePaid.size();
}

}  // namespace platform
