#pragma once
// SDL, opened when the window or the sound device is first wanted. Linked into the program it
// would be loaded before main with the fifty libraries it brings (X, Wayland, sound servers,
// codecs): some 10 ms of every start, headless ones too, which never use it.

#include <string>

#include <SDL.h>

namespace engine::gl {

#define DRAVOLIN_SDL_FUNCTIONS(X) \
  X(InitSubSystem)                \
  X(QuitSubSystem)                \
  X(GetError)                     \
  X(SetHint)                      \
  X(CreateWindow)                 \
  X(DestroyWindow)                \
  X(GetWindowSize)                \
  X(GetWindowDisplayMode)         \
  X(SetWindowFullscreen)          \
  X(GL_SetAttribute)              \
  X(GL_CreateContext)             \
  X(GL_DeleteContext)             \
  X(GL_GetProcAddress)            \
  X(GL_SwapWindow)                \
  X(GL_SetSwapInterval)           \
  X(GL_GetDrawableSize)           \
  X(PollEvent)                    \
  X(SetClipboardText)             \
  X(EnableScreenSaver)            \
  X(DisableScreenSaver)           \
  X(GetNumAudioDrivers)           \
  X(GetAudioDriver)               \
  X(OpenAudioDevice)              \
  X(PauseAudioDevice)             \
  X(CloseAudioDevice)

struct SdlLibrary {
// The member's name is the function's own without its prefix; a declared name takes no
// parentheses.
#define DRAVOLIN_SDL_MEMBER(name) \
  decltype(&::SDL_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  DRAVOLIN_SDL_FUNCTIONS(DRAVOLIN_SDL_MEMBER)
#undef DRAVOLIN_SDL_MEMBER
};

// Opens the library once per process; false with the reason in `*error` when it cannot be had.
bool OpenSdl(std::string* error);
// The opened library; only after OpenSdl succeeded.
const SdlLibrary& Sdl();

}  // namespace engine::gl
