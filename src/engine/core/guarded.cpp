/*
 * Turns an escaped exception into one error line; the site text is built from the behaviour's type
 * and its object's path, with "?" when it has no object.
 */
#include "engine/core/guarded.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void LogEscapedException(std::string_view where, const char* what) {
  if (what) {
    LogError("Exception in {}: {}", where, what);
  } else {
    LogError("Exception in {}", where);
  }
}

std::string CallbackSite(const Behaviour& b, std::string_view callback) {
  const GameObject* o = b.gameObject();
  return fmt::format("{}.{} on {}", b.GetType().name, callback, o ? o->Path() : "?");
}

}  // namespace engine
