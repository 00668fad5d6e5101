/*
 * Turns the mouse pointer into events on UI objects and answers what lies under a point. Each
 * frame UiEventSystem reads the input and runs Down, Move or Up, with press_ carrying what the
 * down found until the up. Handlers are searched from the hit object towards the root, so a tap on
 * a label inside a button reaches the button. A press becomes a click only if it did not turn into
 * a drag and its release leads to the same click target.
 */
#include "engine/ui/event_system.h"

#include <exception>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_walk.h"

namespace engine {

namespace {

// The first object from `from` upwards with an active and enabled H.
template <class H>
GameObject* HandlerAbove(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return t->gameObject();
    }
  }
  return nullptr;
}

template <class H>
void Send(GameObject* target, const char* name, void (H::*event)(const PointerEventData&),
          const PointerEventData& data) {
  if (!target) return;
  std::vector<Behaviour*> now;  // handlers may add components while this runs
  for (const auto& c : target->components()) now.push_back(c.get());
  for (Behaviour* b : now) {
    auto* handler = dynamic_cast<H*>(b);
    if (!handler || !b->isActiveAndEnabled()) continue;
    GuardedCallback(*b, name, [&] { (handler->*event)(data); });
  }
}

bool Responds(const GameObject& o) {
  for (const auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (const auto* button = dynamic_cast<const Button*>(c.get())) {
      if (button->IsInteractable()) return true;
      // A Button is itself a pointer handler, so without this a disabled one would count as
      // responding through the test below.
      continue;
    }
    if (dynamic_cast<const PointerDownHandler*>(c.get()) ||
        dynamic_cast<const PointerUpHandler*>(c.get()) ||
        dynamic_cast<const PointerClickHandler*>(c.get())) {
      return true;
    }
  }
  return false;
}

// One pointer's press, from its down to its up.
struct Press {
  bool active = false;
  Vec2 position{0.0f};
  Vec2 last{0.0f};
  Ref<GameObject> hit;
  Ref<GameObject> pressObject;  // gets the up
  Ref<GameObject> clickTarget;
  Ref<ScrollRect> scroll;
  bool dragging = false;
};

class UiEventSystem : public EngineSystem {
 public:
  static constexpr SystemSlot kSlot = SystemSlot::UiEvents;
  explicit UiEventSystem(Engine&) {}

  void OnFrame() override {
    const Vec2 at = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
      Down(at);
    } else if (press_.active && Input::GetMouseButton(0)) {
      Move(at);
    }
    // Not an else branch: a quick tap can go down and up within one frame, and both must be
    // handled, the down first.
    if (Input::GetMouseButtonUp(0)) Up(at);
  }

 private:
  void Down(Vec2 at) {
    press_ = Press{};
    press_.active = true;
    press_.position = press_.last = at;
    press_.hit = UiRaycast(at);
    if (!press_.hit) return;
    GameObject* downTarget = HandlerAbove<PointerDownHandler>(press_.hit);
    press_.clickTarget = HandlerAbove<PointerClickHandler>(press_.hit);
    // Where nothing above the hit takes the down, the click target still gets the up.
    press_.pressObject = downTarget ? downTarget : press_.clickTarget.get();
    // Looked up apart from the click target, so a drag that begins on a button in a list can
    // scroll the list.
    if (GameObject* scrollObject = HandlerAbove<ScrollRect>(press_.hit)) {
      press_.scroll = scrollObject->GetComponent<ScrollRect>();
    }
    Send<PointerDownHandler>(downTarget, "OnPointerDown", &PointerDownHandler::OnPointerDown,
                             Data(at));
  }

  void Move(Vec2 at) {
    if (!press_.scroll || !press_.scroll->isActiveAndEnabled()) return;
    // Below the threshold last stays at the press point, so the first DragBy covers the whole way
    // moved and the content does not lag behind the pointer.
    if (!press_.dragging && glm::length(at - press_.position) < kUiDragThreshold) return;
    press_.dragging = true;
    press_.scroll->DragBy(at - press_.last);
    press_.last = at;
  }

  void Up(Vec2 at) {
    if (!press_.active) return;
    // The press is copied and cleared before any handler runs, so press_ is already empty if one
    // of them leads back here. Data must be given the copy for the same reason.
    const Press press = press_;
    press_ = Press{};
    const PointerEventData data = Data(at, press);
    Send<PointerUpHandler>(press.pressObject, "OnPointerUp", &PointerUpHandler::OnPointerUp, data);
    if (press.dragging || !press.clickTarget) return;
    GameObject* over = UiRaycast(at);
    // Compares handlers, not hit objects: pressing on a button's label and releasing on its
    // background is still a click.
    if (!over || HandlerAbove<PointerClickHandler>(over) != press.clickTarget) return;
    Send<PointerClickHandler>(press.clickTarget, "OnPointerClick",
                              &PointerClickHandler::OnPointerClick, data);
  }

  PointerEventData Data(Vec2 at) const { return Data(at, press_); }
  PointerEventData Data(Vec2 at, const Press& press) const {
    PointerEventData d;
    d.position = at;
    d.pressPosition = press.position;
    d.button = 0;
    d.hit = press.hit;
    return d;
  }

  Press press_;
};

}  // namespace

UiHit UiRaycastHit(Vec2 p) {
  UiHit top;
  WalkUi([&](const UiVisit& v) {
    if (!v.graphic->raycastTarget || !v.blocksRaycasts) return;
    if (!v.node.screen.Contains(p)) return;
    if (v.clip && !v.clip->Contains(p)) return;
    // The walk goes back to front, so each match replaces the one before and the last is the
    // topmost.
    top = UiHit{v.object, v.graphic};
  });
  return top;
}

GameObject* UiRaycast(Vec2 p) {
  return UiRaycastHit(p).object;
}

GameObject* UiTargetAt(Vec2 p) {
  GameObject* hit = UiRaycast(p);
  if (!hit) return nullptr;
  for (GameObject* candidate :
       {HandlerAbove<PointerClickHandler>(hit), HandlerAbove<PointerDownHandler>(hit)}) {
    // Only the nearest handler of each sort is considered: a disabled button alone on its object
    // gives null, not a handler further up.
    if (candidate && Responds(*candidate)) return candidate;
  }
  return nullptr;
}

std::optional<Rect> UiScreenRectOf(const GameObject& object) {
  UiNode node;
  if (!LayoutOf(object, &node)) return std::nullopt;
  return node.screen;
}

void EnsureUiEvents() {
  if (!Engine::HasCurrent()) return;
  // The UI reads the input's edges: both are there from the first frame on.
  Engine& engine = Engine::Current();
  engine.System<InputState>();
  engine.System<UiEventSystem>();
}

}  // namespace engine
