#pragma once
// What the driver tells about one scene object: where it is, whether it is active, and the
// state of its UI widgets (null for a widget it does not have).

#include "engine/core/game_object.h"
#include "engine/core/value.h"

namespace app {

// {"path", "activeSelf", "activeInHierarchy", "text", "interactable", "fillAmount",
//  "position", "localPosition", "localScale", "eulerAngles"}
engine::Value ReportObject(const engine::GameObject& object);

}  // namespace app
