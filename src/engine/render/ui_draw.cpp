/*
 * Turns UI items into quads, one item at a time. BuildUiGeometry empties the output and walks the
 * UI; AddUiItem sends an image straight to UiGeometry and a text through AddText with its font.
 * Quads are appended in visiting order, so later items draw over earlier ones.
 */
#include "engine/render/ui_draw.h"

#include <cmath>
#include <optional>

namespace engine {

namespace {

ScreenBox ToBox(const Rect& r) {
  return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

// The UI counts picture fractions from the lower-left, textures from the top row.
ScreenBox ToTextureUv(const Rect& uv) {
  // The v edges trade places as they flip: y from 0.25 to 1 becomes v from 0 to 0.75, keeping min
  // below max.
  return {{uv.x, 1.0f - uv.yMax()}, {uv.xMax(), 1.0f - uv.y}};
}

void Align(TextAnchor anchor, TextAlignX* x, TextAlignY* y) {
  // Anchors count row by row, three to a row: 5 gives column 2, row 1.
  const int i = static_cast<int>(anchor);
  *x = static_cast<TextAlignX>(i % 3);
  *y = static_cast<TextAlignY>(i / 3);
}

}  // namespace

void AddUiItem(const UiDrawItem& item, UiResources& resources, UiGeometry* out) {
  const Vec4 color(item.color.r, item.color.g, item.color.b, item.color.a);
  const std::optional<ScreenBox> clip =
      item.clipped ? std::optional<ScreenBox>(ToBox(item.clip)) : std::nullopt;
  if (item.kind == UiDrawItem::Kind::Image) {
    static const Sprite kNone;
    const std::uint32_t texture = resources.Texture(item.sprite ? *item.sprite : kNone);
    out->AddImage(ToBox(item.drawRect), color, texture, clip, ToTextureUv(item.uv));
    return;
  }
  GlyphSource* font = resources.Font(item.font);
  if (!font) return;
  TextBlock block;
  block.text = item.text;
  block.rect = ToBox(item.drawRect);
  block.pixelSize = static_cast<int>(std::lround(item.fontPixels));
  Align(item.alignment, &block.alignX, &block.alignY);
  block.color = color;
  AddText(block, *font, out, clip);
}

void BuildUiGeometry(UiResources& resources, UiGeometry* out) {
  out->Clear();
  VisitUi([&](const UiDrawItem& item) { AddUiItem(item, resources, out); });
}

}  // namespace engine
