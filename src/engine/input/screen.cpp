/*
 * Reads and writes the screen fields of the current InputState and keeps nothing itself. Getters
 * fall back to the defaults when no state is current; setters check their arguments first and then
 * need a current state to write to.
 */
#include "engine/input/screen.h"

#include "engine/core/log.h"
#include "engine/input/input_state.h"

namespace engine {

int Screen::width() {
  const InputState* s = InputState::Current();
  return s ? s->screenWidth : kDefaultWidth;
}

int Screen::height() {
  const InputState* s = InputState::Current();
  return s ? s->screenHeight : kDefaultHeight;
}

float Screen::dpi() {
  const InputState* s = InputState::Current();
  return s ? s->dpi : kDefaultDpi;
}

void Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    LogWarning("Screen::SetSize({}, {}) refused: a screen needs at least one pixel", width, height);
    return;
  }
  InputState* s = InputState::Current();
  if (!s) {
    LogWarning("Screen::SetSize without an engine; ignored");
    return;
  }
  s->screenWidth = width;
  s->screenHeight = height;
}

void Screen::SetDpi(float dpi) {
  // The negated test also refuses NaN, which fails every comparison.
  if (!(dpi > 0.0f)) {
    LogWarning("Screen::SetDpi({}) refused", dpi);
    return;
  }
  if (InputState* s = InputState::Current()) s->dpi = dpi;
}

}  // namespace engine
