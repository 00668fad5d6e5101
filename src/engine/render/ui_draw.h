#pragma once
// The UI's widgets, in the order the UI walks them (the order taps hit them), as geometry:
// images with their colour, picture and fill, texts set by the font. What a picture or a
// font is on the GPU is the window's business, asked through UiResources.

#include <cstdint>
#include <string_view>

#include "engine/render/text_layout.h"
#include "engine/render/ui_geometry.h"
#include "engine/ui/draw_list.h"

namespace engine {

class UiResources {
 public:
  virtual ~UiResources() = default;
  // The texture for a picture; an empty sprite asks for plain white.
  virtual std::uint32_t Texture(const Sprite& sprite) = 0;
  // The font of a label (empty: the default); null when there is none, and the label is skipped.
  virtual GlyphSource* Font(std::string_view name) = 0;
};

void AddUiItem(const UiDrawItem& item, UiResources& resources, UiGeometry* out);
// Every visible widget of the loaded scenes, back to front.
void BuildUiGeometry(UiResources& resources, UiGeometry* out);

}  // namespace engine
