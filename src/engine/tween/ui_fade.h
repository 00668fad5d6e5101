#pragma once
// The UI's graphics (Image, Text) fade by the alpha of their colour. Registered on the first
// fade, so nothing has to remember to do it. A CanvasGroup is left alone: its alpha multiplies
// its graphics', and fading both would fade twice.

namespace engine::detail {

void EnsureUiFadeables();

}  // namespace engine::detail
