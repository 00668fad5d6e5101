/*
 * Loads SDL at run time and keeps its functions in a table of pointers, filled from the header's
 * macro list. The table and the error text share one process-wide object: OpenSdl fills it once
 * and repeats the same outcome to later callers, and Sdl hands out the table.
 */
#include "engine/gl/sdl_library.h"

#include <dlfcn.h>

#include <cassert>
#include <mutex>

namespace engine::gl {

namespace {

struct Opened {
  SdlLibrary library;
  std::string error;  // empty when it opened
};

Opened& TheLibrary() {
  static Opened opened;
  return opened;
}

void Open(Opened& opened) {
  // Never closed: SDL's threads (sound, events) live until the process ends.
  void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    opened.error = std::string("SDL cannot be loaded: ") + (why ? why : "unknown reason");
    return;
  }
  SdlLibrary& l = opened.library;
// The first missing name stays as the error, while the remaining ones are still looked up.
#define DRAVOLIN_SDL_LOAD(name)                                             \
  l.name = reinterpret_cast<decltype(l.name)>(dlsym(handle, "SDL_" #name)); \
  if (!l.name && opened.error.empty()) opened.error = "SDL lacks SDL_" #name;
  DRAVOLIN_SDL_FUNCTIONS(DRAVOLIN_SDL_LOAD)
#undef DRAVOLIN_SDL_LOAD
}

}  // namespace

bool OpenSdl(std::string* error) {
  static std::once_flag once;
  Opened& opened = TheLibrary();
  // Threads arriving during the first call wait for it to finish, so `error` is complete when read
  // below.
  std::call_once(once, [&opened] { Open(opened); });
  if (!opened.error.empty()) {
    *error = opened.error;
    return false;
  }
  return true;
}

const SdlLibrary& Sdl() {
  const Opened& opened = TheLibrary();
  assert(opened.library.InitSubSystem && "SDL is opened first (OpenSdl)");
  return opened.library;
}

}  // namespace engine::gl
