/*
 * Turns the walk over the UI into draw items, with one callback for each widget that shows.
 * VisitUi takes rectangles, tints and clips from WalkUi, adds what an image or a text needs, and
 * drops the widget at the first sign that nothing of it would be seen. The item is local to its
 * step, so a callback must copy what it wants to keep.
 */
#include "engine/ui/draw_list.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_walk.h"

namespace engine {

namespace {

// The filled part of an image and the part of its picture that shows there.
void Fill(const Image& image, const Rect& rect, Rect* part, Rect* uv) {
  *part = rect;
  *uv = Rect{0.0f, 0.0f, 1.0f, 1.0f};
  if (image.type != Image::Type::Filled) return;
  const float f = image.fillAmount();
  const bool fromEnd = image.fillOrigin == Image::kFillFromEnd;
  if (image.fillMethod == Image::FillMethod::Horizontal) {
    part->width = rect.width * f;
    uv->width = f;
    // A rect 200 wide at x = 100, filled to 0.25 from the end, is drawn 50 wide at x = 250 and
    // shows the picture from 0.75 to 1.
    if (fromEnd) {
      part->x = rect.xMax() - part->width;
      uv->x = 1.0f - f;
    }
  } else {
    part->height = rect.height * f;
    uv->height = f;
    if (fromEnd) {
      part->y = rect.yMax() - part->height;
      uv->y = 1.0f - f;
    }
  }
}

}  // namespace

void VisitUi(const std::function<void(const UiDrawItem&)>& draw) {
  WalkUi([&](const UiVisit& v) {
    UiDrawItem item;
    item.object = v.object;
    item.graphic = v.graphic;
    item.canvasSortOrder = v.canvas->sortOrder;
    item.rect = v.node.screen;
    item.color = v.graphic->color * v.tint;
    item.color.a *= v.groupAlpha;
    // Written as a negation so that a NaN alpha is dropped too.
    if (!(item.color.a > 0.0f)) return;
    if (const auto* image = dynamic_cast<const Image*>(v.graphic)) {
      item.kind = UiDrawItem::Kind::Image;
      item.sprite = &image->sprite;
      Fill(*image, item.rect, &item.drawRect, &item.uv);
    } else if (const auto* text = dynamic_cast<const Text*>(v.graphic)) {
      if (text->text.empty()) return;
      item.kind = UiDrawItem::Kind::Text;
      item.drawRect = item.rect;
      item.text = text->text;
      item.font = text->font;
      // A mirrored widget has a negative scale, but its font size must stay positive.
      item.fontPixels = static_cast<float>(text->fontSize) * std::abs(v.node.space.scale.y);
      item.alignment = text->alignment;
    } else {
      return;  // a graphic of a kind the renderer does not know
    }
    if (item.drawRect.empty()) return;
    if (v.clip) {
      item.clipped = true;
      item.clip = *v.clip;
      if (Rect::Intersect(item.drawRect, item.clip).empty()) return;
    }
    draw(item);
  });
}

}  // namespace engine
