/*
 * Builds the driver's JSON description of a scene object. The whole set of keys is laid down
 * first, with null for the widget values, and a value is filled in only where the component is
 * found, so a reader can count on the same ten keys for any object.
 */
#include "app/object_report.h"

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app {

using engine::Value;

namespace {

Value Vector(const engine::Vec3& v) {
  return Value::array({v.x, v.y, v.z});
}

}  // namespace

Value ReportObject(const engine::GameObject& object) {
  const engine::Transform& t = object.transform();
  Value report{{"path", object.Path()},
               {"activeSelf", object.activeSelf()},
               {"activeInHierarchy", object.activeInHierarchy()},
               {"text", nullptr},
               {"interactable", nullptr},
               {"fillAmount", nullptr},
               {"position", Vector(t.position())},
               {"localPosition", Vector(t.localPosition())},
               {"localScale", Vector(t.localScale())},
               {"eulerAngles", Vector(t.eulerAngles())}};
  if (const auto* text = object.GetComponent<engine::Text>()) report["text"] = text->text;
  // Null and false differ here: no button leaves null, while a button that cannot be pressed gives
  // false.
  if (const auto* button = object.GetComponent<engine::Button>())
    report["interactable"] = button->IsInteractable();
  if (const auto* image = object.GetComponent<engine::Image>())
    report["fillAmount"] = image->fillAmount();
  return report;
}

}  // namespace app
