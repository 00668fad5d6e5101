/*
 * Builds a small UI tree for one message, counts its time down and destroys it at zero. Show,
 * Update and OnDestroy share the static showing_ pointer: Show points it at the newest toast, and
 * OnDestroy clears it only when that same toast is going. Destruction is asked of the root object,
 * the one that carries the Toast component.
 */
#include "platform/android/toast.h"

#include "engine/core/description.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/outside/outside_calls.h"

namespace platform::android {

using engine::GameObject;
using engine::Vec2;

void Toast::Describe(engine::Description<Toast>& d) {
  // The setter drops the value it is given, so the message can be read but not changed here, while
  // secondsLeft can be set to lengthen or cut short a toast.
  d.Property(
      "message", [](Toast* t) { return t->message_; }, [](Toast*, std::string) {});
  d.Property(
      "secondsLeft", [](Toast* t) { return t->secondsLeft_; },
      [](Toast* t, float seconds) { t->secondsLeft_ = seconds; });
}

Toast* Toast::Show(std::string_view message, float seconds) {
  // The log line and the outside-call record come before the engine check, so a run without an
  // engine still leaves both.
  engine::LogInfo("Toast: {}", message);
  platform::RecordOutsideCall("toast", "show", engine::Value::array({std::string(message)}));
  if (!engine::Engine::HasCurrent()) return nullptr;
  if (showing_) GameObject::Destroy(showing_->gameObject());

  GameObject* root = GameObject::Create("Toast");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>()->sortOrder = kSortOrder;
  root->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;

  GameObject* panel = GameObject::Create("Panel", &root->transform());
  auto* place = panel->AddComponent<engine::RectTransform>();
  place->SetAnchor(Vec2(0.5f, 0.14f), Vec2(1000.0f, 72.0f));
  auto* back = panel->AddComponent<engine::Image>();
  back->color = engine::Color{0.05f, 0.05f, 0.07f, 0.88f};
  back->raycastTarget = false;

  GameObject* line = GameObject::Create("Message", &panel->transform());
  line->AddComponent<engine::RectTransform>()->SetStretch(Vec2(0.0f), Vec2(1.0f), Vec2(16.0f, 0.0f),
                                                          Vec2(16.0f, 0.0f));
  auto* text = line->AddComponent<engine::Text>();
  text->text = std::string(message);
  text->fontSize = 24;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;

  Toast* toast = root->AddComponent<Toast>();
  toast->message_ = std::string(message);
  toast->secondsLeft_ = seconds;
  showing_ = toast;
  return toast;
}

void Toast::Update() {
  // A toast given zero or negative seconds goes at its first Update.
  secondsLeft_ -= engine::Time::unscaledDeltaTime();
  if (secondsLeft_ <= 0.0f) GameObject::Destroy(gameObject());
}

void Toast::OnDestroy() {
  // Show may already have pointed showing_ at a newer toast when the old one gets here; without
  // the comparison the old one would wipe out the new pointer.
  if (showing_ == this) showing_ = nullptr;
}

}  // namespace platform::android
