#include "monetisation/session_count.h"

#include <cstdint>

#include "engine/core/log.h"
#include "platform/prefs/preference_store.h"
#include "progress/stored_number.h"

namespace monetisation {

void CountApplicationStart() {
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  int count = store.GetInt(kSessionCountKey, 0);
  // A text under the key reads as whichever default is asked for.
  const bool notANumber =
      store.HasKey(kSessionCountKey) && store.GetInt(kSessionCountKey, 1) != count;
  if (notANumber || count < 0) {
    engine::LogWarning("AdManager: stored \"{}\" is {}; counting from 0", kSessionCountKey,
                       notANumber ? "not a number" : std::to_string(count));
    count = 0;
  }
  store.SetInt(kSessionCountKey,
               progress::SaturatedStoredNumber(std::int64_t{count} + 1, "AdManager"));
}

}  // namespace monetisation
