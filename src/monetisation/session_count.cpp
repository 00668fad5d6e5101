/*
 * Reads the stored count twice with different defaults to tell a number from a text, then writes
 * it back one higher without overflowing.
 */
#include "monetisation/session_count.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/saturating.h"
#include "platform/prefs/preference_store.h"

namespace monetisation {

void CountApplicationStart() {
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  // A stored 7 reads as 7 both here and below; a text reads as 0 here and 1 there, which gives it
  // away. HasKey keeps a missing key from looking the same.
  int count = store.GetInt(kSessionCountKey, 0);
  // A text under the key reads as whichever default is asked for.
  const bool notANumber =
      store.HasKey(kSessionCountKey) && store.GetInt(kSessionCountKey, 1) != count;
  if (notANumber || count < 0) {
    engine::LogWarning("AdManager: stored \"{}\" is {}; counting from 0", kSessionCountKey,
                       notANumber ? "not a number" : std::to_string(count));
    count = 0;
  }
  store.SetInt(kSessionCountKey, engine::SaturatingAdd(count, 1));
}

}  // namespace monetisation
