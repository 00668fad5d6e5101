/*
 * Defines a null pointer for each function in the list, then fills them by looking up each name
 * with a "gl" prefix through SDL, gathering the names that come back null.
 */
#include "engine/gl/gl_functions.h"

#include "engine/gl/sdl_library.h"

namespace engine::gl {

#define DRAVOLIN_GL_DEFINE(type, name) type name = nullptr;
DRAVOLIN_GL_FUNCTIONS(DRAVOLIN_GL_DEFINE)
#undef DRAVOLIN_GL_DEFINE

bool LoadFunctions(std::string* missing) {
  missing->clear();
#define DRAVOLIN_GL_LOAD(type, name)                                  \
  name = reinterpret_cast<type>(Sdl().GL_GetProcAddress("gl" #name)); \
  if (!(name)) missing->append(missing->empty() ? "gl" #name : ", gl" #name);
  DRAVOLIN_GL_FUNCTIONS(DRAVOLIN_GL_LOAD)
#undef DRAVOLIN_GL_LOAD
  return missing->empty();
}

}  // namespace engine::gl
