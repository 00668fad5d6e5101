// Pointer events: taps that click, held pointer-down and pointer-up handlers, bindings by name.
#include <stdexcept>

#include "engine/core/description.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using EventsTest = UiFixture;

// The middle of the 1280 by 720 screen, where a widget placed at {0, 0} has its centre.
const Vec2 kCentre{640, 360};

// The press only marks the button; the click comes with the release, and further frames with the
// pointer up must not repeat it.
TEST_F(EventsTest, TapClicksOnceWhenThePointerIsLetGo) {
  Canvas* canvas = MakeCanvas("Canvas");
  int clicks = 0;
  Button* button = ButtonAt(canvas, "Play", {0, 0}, {200, 100}, &clicks);
  Input::SetPointer(kCentre, true);
  Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(button->isPressed());
  Input::SetPointer(kCentre, false);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isPressed());
  Frames(3);
  EXPECT_EQ(clicks, 1);

  // Down and up reported together before one frame: still one click, in the frame after.
  Input::SetPointer(kCentre, true);
  Input::SetPointer(kCentre, false);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  Frames(1);
  EXPECT_EQ(clicks, 2);
  Frames(1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventsTest, NoClickWhenDownAndUpAreOnDifferentButtons) {
  Canvas* canvas = MakeCanvas("Canvas");
  int leftClicks = 0;
  int rightClicks = 0;
  Button* left = ButtonAt(canvas, "Left", {-200, 0}, {100, 100}, &leftClicks);
  ButtonAt(canvas, "Right", {200, 0}, {100, 100}, &rightClicks);
  Input::SetPointer(CentreOf(left), true);
  Frames(1);
  // This is the centre of the right button, which never saw the press and so must not click.
  Input::SetPointer(kCentre + Vec2(200, 0), false);
  Frames(1);
  EXPECT_EQ(leftClicks, 0);
  EXPECT_EQ(rightClicks, 0);
  EXPECT_FALSE(left->isPressed());  // the up still reached the button that went down
  // Pressed on a button, let go over its own label: a click.
  GameObject::Create("Label", left->transform())->AddComponent<Text>()->text = "L";
  // Still on the button, which reaches 50 from its centre each way. There is no list around it to
  // scroll, and the roughly 57 pixels between press and release do not cost the click.
  Input::SetPointer(CentreOf(left) + Vec2(40, 40), true);
  Frames(1);
  Input::SetPointer(CentreOf(left), false);
  Frames(1);
  EXPECT_EQ(leftClicks, 1);
}

// The front button stops the tap even while it is off, so nothing behind it can be clicked by
// mistake.
TEST_F(EventsTest, ButtonThatIsNotInteractableBlocksWithoutClicking) {
  Canvas* canvas = MakeCanvas("Canvas");
  int behindClicks = 0;
  int frontClicks = 0;
  ButtonAt(canvas, "Behind", {0, 0}, {300, 300}, &behindClicks);
  Button* front = ButtonAt(canvas, "Front", {0, 0}, {100, 100}, &frontClicks);
  front->interactable = false;
  Tap(kCentre);
  EXPECT_EQ(behindClicks, 0);
  EXPECT_EQ(frontClicks, 0);
  // Calling Click from code obeys the same switch and reports the refusal by returning false.
  EXPECT_FALSE(front->Click());
  front->interactable = true;
  Tap(kCentre);
  EXPECT_EQ(frontClicks, 1);
  // A group that turns interaction off works the same way.
  canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Tap(kCentre);
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(behindClicks, 0);
}

TEST_F(EventsTest, ButtonScaledToZeroCannotBeTapped) {
  Canvas* canvas = MakeCanvas("Canvas");
  int clicks = 0;
  Button* close = ButtonAt(canvas, "Close", {0, 0}, {100, 100}, &clicks);
  close->transform()->SetLocalScale({0, 0, 1});  // a scale-from tween that has not begun
  Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  close->transform()->SetLocalScale({1, 1, 1});
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

// Shows whether the rest of a frame still runs after a listener has thrown during input handling.
struct UpdateCounter : Behaviour {
  DV_BEHAVIOUR(UpdateCounter, Behaviour)
  int updates = 0;
  void Update() override { ++updates; }
};

// The throwing listener is added first, so the count of the second proves that the exception did
// not end the round of calls.
TEST_F(EventsTest, ThrowingListenerIsLoggedAndTheRestGoOn) {
  Canvas* canvas = MakeCanvas("Canvas");
  int clicks = 0;
  Button* button = ButtonAt(canvas, "Faulty", {0, 0}, {100, 100}, nullptr);
  button->onClick.AddListener([] { throw std::runtime_error("broken page"); });
  button->onClick.AddListener([&] { ++clicks; });
  auto* counter = GameObject::Create("Counter")->AddComponent<UpdateCounter>();
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  // A tap takes two frames, one for the press and one for the release. The exception comes in the
  // second, and that frame's Update must still run.
  EXPECT_EQ(counter->updates, 2);
  EXPECT_TRUE(Logged(LogLevel::Error, "Canvas/Faulty: broken page"));
}

// A target with one operation that takes nothing and one that takes a number, both listed in
// Describe so that buttons can bind to them by name.
struct Menu : Behaviour {
  DV_BEHAVIOUR(Menu, Behaviour)
  int shown = 0;
  int level = 0;
  static void Describe(Description<Menu>& d) {
    d.Op("ShowGarage", &Menu::ShowGarage);
    d.Op("ChooseLevel", &Menu::ChooseLevel);
  }
  void ShowGarage() { ++shown; }
  void ChooseLevel(int n) { level = n; }
};

TEST_F(EventsTest, ButtonsBindToDescribedOperationsByName) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* menu = GameObject::Create("MenuManager")->AddComponent<Menu>();
  Button* garage = ButtonAt(canvas, "Garage", {-200, 0}, {100, 100}, nullptr);
  Button* level = ButtonAt(canvas, "Level7", {200, 0}, {100, 100}, nullptr);
  EXPECT_TRUE(garage->BindOnClick(menu, "ShowGarage"));
  // The 7 is kept with the binding and handed over on each click.
  EXPECT_TRUE(level->BindOnClick(menu, "ChooseLevel", {7}));
  Tap(CentreOf(garage));
  Tap(CentreOf(level));
  EXPECT_EQ(menu->shown, 1);
  EXPECT_EQ(menu->level, 7);

  // Bad bindings are refused with a log line and bind nothing.
  EXPECT_FALSE(garage->BindOnClick(menu, "ShowGarag"));
  EXPECT_TRUE(Logged(LogLevel::Error, "has no operation ShowGarag"));
  // Refused when binding, not at the first click: ChooseLevel needs a number and none is given.
  EXPECT_FALSE(garage->BindOnClick(menu, "ChooseLevel"));
  EXPECT_FALSE(garage->BindOnClick(nullptr, "ShowGarage"));
  // Just the first good binding is left after the three refused ones.
  EXPECT_EQ(garage->onClick.listenerCount(), 1u);

  // A target destroyed after binding is skipped with a warning.
  GameObject::Destroy(menu->gameObject());
  // Lets the destruction take effect before the tap. The button outlives its target, so the
  // binding has to notice that the menu is gone.
  Frames(1);
  Tap(CentreOf(garage));
  EXPECT_TRUE(Logged(LogLevel::Warning, "the target of ShowGarage is gone"));
}

// Like a held arrow button of a scrolling list: starts on pointer down, watches for the
// release in its own Update.
struct HoldButton : Behaviour, PointerDownHandler, PointerUpHandler {
  DV_BEHAVIOUR(HoldButton, Behaviour)
  bool held = false;
  int downs = 0;
  int ups = 0;
  // Frames in which the button was held. The frame that sees the release is not counted, as Update
  // returns before reaching the increment.
  int heldUpdates = 0;
  bool releaseSeenInUpdate = false;
  void OnPointerDown(const PointerEventData&) override {
    held = true;
    ++downs;
  }
  void OnPointerUp(const PointerEventData&) override { ++ups; }
  void Update() override {
    if (!held) return;
    // Asks the input directly and does not wait for OnPointerUp, so the release is noticed
    // wherever the pointer is by then.
    if (Input::GetMouseButtonUp(0)) {
      held = false;
      releaseSeenInUpdate = true;
      return;
    }
    ++heldUpdates;
  }
};

TEST_F(EventsTest, HeldPointerDownAndUpHandlers) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* arrow = ImageAt(canvas, "DownArrow", {0, 0}, {100, 100})->gameObject();
  auto* hold = arrow->AddComponent<HoldButton>();
  // The hit is on the arrow's picture child; the event goes up to the handler.
  ImageAt(arrow->GetComponent<Image>(), "Picture", {0, 0}, {80, 80});
  Input::SetPointer(kCentre, true);
  Frames(1);
  EXPECT_EQ(hold->downs, 1);
  EXPECT_EQ(hold->heldUpdates, 1);  // the down arrives before Update of the same frame
  // With the first frame that makes 20 held updates, yet there must be just one pointer-down.
  Frames(19);
  EXPECT_EQ(hold->heldUpdates, 20);
  EXPECT_EQ(hold->ups, 0);
  Input::SetPointer(kCentre + Vec2(400, 0), false);  // let go somewhere else
  Frames(1);
  // The up goes to the object that took the down, not to whatever is under the pointer 400 pixels
  // away.
  EXPECT_EQ(hold->ups, 1);
  EXPECT_TRUE(hold->releaseSeenInUpdate);
  EXPECT_EQ(hold->heldUpdates, 20);
  EXPECT_EQ(hold->downs, 1);
}

// Counts calls that arrive through named bindings, with no pointer handler of its own.
struct Scroller : Behaviour {
  DV_BEHAVIOUR(Scroller, Behaviour)
  int starts = 0;
  int stops = 0;
  static void Describe(Description<Scroller>& d) {
    d.Op("StartScroll", &Scroller::StartScroll);
    d.Op("StopScroll", &Scroller::StopScroll);
  }
  void StartScroll() { ++starts; }
  void StopScroll() { ++stops; }
};

// The trigger turns pointer events on its image into calls on another object. Holding for five
// frames must start the scroll once, not once a frame.
TEST_F(EventsTest, EventTriggerBindsPointerDownAndUpByName) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* scroller = GameObject::Create("Scroller")->AddComponent<Scroller>();
  auto* trigger =
      ImageAt(canvas, "UpArrow", {0, 0}, {100, 100})->gameObject()->AddComponent<EventTrigger>();
  EXPECT_TRUE(trigger->BindPointerDown(scroller, "StartScroll"));
  EXPECT_TRUE(trigger->BindPointerUp(scroller, "StopScroll"));
  Input::SetPointer(kCentre, true);
  Frames(5);
  EXPECT_EQ(scroller->starts, 1);
  EXPECT_EQ(scroller->stops, 0);
  Input::SetPointer(kCentre, false);
  Frames(1);
  EXPECT_EQ(scroller->stops, 1);
  // A tap that misses it does nothing.
  Tap(kCentre + Vec2(300, 0));
  EXPECT_EQ(scroller->starts, 1);
}

// The held scrolling of the level list: each frame the arrow is held both positions drop by
// 0.01; the frame in which the release is seen moves nothing.
struct ListArrow : Behaviour, PointerDownHandler {
  DV_BEHAVIOUR(ListArrow, Behaviour)
  ScrollRect* list = nullptr;
  bool mouseDown = false;
  void OnPointerDown(const PointerEventData&) override { mouseDown = true; }
  void Update() override {
    if (!mouseDown) return;
    if (Input::GetMouseButtonUp(0)) {
      mouseDown = false;
      return;
    }
    // Reads the position back each time, so the steps add up from wherever the list is.
    list->SetHorizontalNormalizedPosition(list->horizontalNormalizedPosition() - 0.01f);
  }
};

// Joins the pointer-down event, the arrow's Update and the list: each held frame moves the list by
// one step, beginning with the frame of the press.
TEST_F(EventsTest, HoldingAnArrowScrollsTheListEveryFrame) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* view = Widget(canvas, "Levels", {0, 200}, {1000, 200});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->vertical = false;
  RectTransform* content = Widget(view, "Content", {0, 0}, {3000, 200}, {0, 0.5f}, {0, 0.5f});
  scroll->content = content;
  // The content is assigned first, because the position is measured against it.
  scroll->SetHorizontalNormalizedPosition(0.5f);
  auto* arrow =
      ImageAt(canvas, "Arrow", {0, -200}, {100, 100})->gameObject()->AddComponent<ListArrow>();
  arrow->list = scroll;
  Input::SetPointer(CentreOf(arrow), true);
  Frames(20);
  // Twenty frames of 0.01 take the position from 0.5 to 0.3. It must still be 0.3 after the
  // release frame and the two after it.
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.3f, 1e-4f);
  Input::SetPointer(CentreOf(arrow), false);
  Frames(3);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.3f, 1e-4f);
  EXPECT_FALSE(arrow->mouseDown);
}

// The same press can end as a click or as a drag, depending on how far the pointer moves before it
// is let go. The level button sits inside the list, so both are possible here.
TEST_F(EventsTest, DraggingAListScrollsItAndCancelsTheClick) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* view = Widget(canvas, "Levels", {0, 0}, {1000, 200});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->vertical = false;
  view->gameObject()->AddComponent<Image>();
  RectTransform* content = Widget(view, "Content", {0, 0}, {3000, 200}, {0, 0.5f}, {0, 0.5f});
  scroll->content = content;
  GameObject* levelObject =
      Widget(content, "Level1", {100, 0}, {200, 200}, {0, 0.5f})->gameObject();
  levelObject->AddComponent<Image>();
  auto* level = levelObject->AddComponent<Button>();
  int clicks = 0;
  level->onClick.AddListener([&] { ++clicks; });
  const Vec2 start = CentreOf(level);
  // The view is 1000 wide and starts at x 140; the button's centre is 100 into the content, which
  // gives 240.
  ASSERT_EQ(start, Vec2(240, 360));

  // A jitter below the threshold is still a tap.
  Input::SetPointer(start, true);
  Frames(1);
  // A move of (4, 3) is 5 pixels long, and it must neither scroll the content nor cost the click.
  Input::SetPointer(start + Vec2(4, 3), true);
  Frames(1);
  Input::SetPointer(start + Vec2(4, 3), false);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);

  // Dragged 300 pixels to the left: the content follows and the button does not click.
  Input::SetPointer(start, true);
  Frames(1);
  Input::SetPointer(start - Vec2(100, 0), true);
  Frames(1);
  Input::SetPointer(start - Vec2(300, 0), true);
  Frames(1);
  Input::SetPointer(start - Vec2(300, 0), false);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  // The full 300 pixels count, including the part that was needed to recognise the drag. The
  // content is 2000 wider than the view, so the position is 300 / 2000 = 0.15.
  EXPECT_NEAR(content->anchoredPosition().x, -300.0f, 1e-3f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.15f, 1e-4f);

  // Dragged far to the right, it stops at its start.
  Input::SetPointer(start, true);
  Frames(1);
  Input::SetPointer(start + Vec2(900, 0), true);
  Frames(1);
  Input::SetPointer(start + Vec2(900, 0), false);
  Frames(1);
  // The content was at -300, so 900 to the right would put it at 600; it is held at 0 instead.
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
}

// Fails on each press, to stand in front of a handler that works.
struct ThrowingHandler : Behaviour, PointerDownHandler {
  DV_BEHAVIOUR(ThrowingHandler, Behaviour)
  void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("bad handler"); }
};

TEST_F(EventsTest, ThrowingHandlerIsLoggedWithItsObject) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* o = ImageAt(canvas, "Arrow", {0, 0}, {100, 100})->gameObject();
  o->AddComponent<ThrowingHandler>();
  // Added to the same object after the throwing one, so it gets the press only if the exception is
  // caught for each handler by itself.
  auto* hold = o->AddComponent<HoldButton>();
  Tap(kCentre);
  EXPECT_EQ(hold->downs, 1);
  EXPECT_TRUE(
      Logged(LogLevel::Error, "ThrowingHandler.OnPointerDown on Canvas/Arrow: bad handler"));
}

// The object is remembered from the press to the release, and may be switched off or destroyed in
// between.
TEST_F(EventsTest, ObjectDeactivatedWhileHeldGetsNoUp) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* o = ImageAt(canvas, "Arrow", {0, 0}, {100, 100})->gameObject();
  auto* hold = o->AddComponent<HoldButton>();
  Input::SetPointer(kCentre, true);
  Frames(1);
  o->SetActive(false);
  Input::SetPointer(kCentre, false);
  Frames(1);
  // The release is dropped rather than delivered late or to an inactive object.
  EXPECT_EQ(hold->ups, 0);
  // Destroyed while held: the release is harmless.
  o->SetActive(true);
  Input::SetPointer(kCentre, true);
  Frames(1);
  // Destroyed with the pointer still down. The frame that follows completes the destruction, and
  // the release after it must cope with a holder that no longer exists.
  GameObject::Destroy(o);
  Frames(1);
  Input::SetPointer(kCentre, false);
  Frames(1);
  EXPECT_EQ(GameObject::Find("Arrow"), nullptr);
}

}  // namespace
}  // namespace ui_test
