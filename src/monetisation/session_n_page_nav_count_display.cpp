/*
 * Writes the stored start count into the Text component of its own object. Start schedules the
 * read by name through Invoke, and SetNavigationCountDisplay does it; later changes to the store
 * are not followed.
 */
#include "engine/core/description.h"
#include "monetisation/session_n_page_nav_count_display.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "monetisation/session_count.h"
#include "platform/prefs/preference_store.h"

namespace monetisation {

void Session_N_PageNav_CountDisplay::Describe(
    engine::Description<Session_N_PageNav_CountDisplay>& d) {
  d.Op("SetNavigationCountDisplay", &Session_N_PageNav_CountDisplay::SetNavigationCountDisplay);
}

void Session_N_PageNav_CountDisplay::Start() {
  // A start counted within this delay is included, since the store is read only when the call
  // fires.
  Invoke("SetNavigationCountDisplay", 0.5f);
}

void Session_N_PageNav_CountDisplay::SetNavigationCountDisplay() {
  auto* label = gameObject()->GetComponent<engine::Text>();
  if (!label) {
    engine::LogWarning("Session_N_PageNav_CountDisplay on {}: no text label", gameObject()->Path());
    return;
  }
  // Before any start is counted the display still says 1: this is the first.
  const int count = platform::PreferenceStore::Current().GetInt(kSessionCountKey, 1);
  label->text = "SessionCount=" + std::to_string(count);
}

}  // namespace monetisation
