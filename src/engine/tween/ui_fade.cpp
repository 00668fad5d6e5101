/*
 * Registers Graphic as fadeable once: the static's initialiser runs on the first call only.
 */
#include "engine/tween/ui_fade.h"

#include "engine/tween/fade.h"
#include "engine/ui/graphic.h"

namespace engine::detail {

void EnsureUiFadeables() {
  static const bool registered = [] {
    RegisterFadeable<Graphic>();
    return true;
  }();
  (void)registered;
}

}  // namespace engine::detail
