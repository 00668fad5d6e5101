/*
 * Gives a UI test an engine holding one loaded scene with nothing in it, so the test builds its
 * whole widget tree by hand. A test makes a canvas, hangs widgets on it, runs frames with or
 * without a pointer press, and then reads the widgets or the log. The image and button helpers
 * both build on the plain widget helper, which puts a new object under its parent. Log checks
 * start at a position taken when the fixture is constructed.
 */
#pragma once
// A fresh engine with an empty scene, and short ways to put widgets on a canvas.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/engine_test.h"

namespace ui_test {

using namespace engine;

inline constexpr double kFrame = 1.0 / 60.0;

struct UiFixture : dravolin_test::EngineTest {
  UiFixture() {
    engine.scenes().AddScene("Ui", [] {});
    engine.LoadSceneNow(0);
    // Only the end position is wanted here, so the returned lines are dropped. It is taken after
    // the scene has loaded, which keeps lines logged during setup out of Logged().
    LogLinesSince(0, &logStart);
  }

  Canvas* MakeCanvas(const std::string& name, int sortOrder = 0) {
    auto* o = GameObject::Create(name);
    o->AddComponent<RectTransform>();
    auto* c = o->AddComponent<Canvas>();
    c->referenceResolution = {1280.0f, 720.0f};
    c->matchWidthOrHeight = 0.5f;
    c->sortOrder = sortOrder;
    return c;
  }

  // A widget of fixed size at one anchor point.
  static RectTransform* Widget(GameObject* parent, const std::string& name, Vec2 position,
                               Vec2 size, Vec2 anchor = Vec2(0.5f), Vec2 pivot = Vec2(0.5f)) {
    auto* o = GameObject::Create(name, &parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->pivot = pivot;
    rt->SetAnchor(anchor, size);
    rt->SetAnchoredPosition(position);
    return rt;
  }
  static RectTransform* Widget(Behaviour* parent, const std::string& name, Vec2 position, Vec2 size,
                               Vec2 anchor = Vec2(0.5f), Vec2 pivot = Vec2(0.5f)) {
    return Widget(parent->gameObject(), name, position, size, anchor, pivot);
  }

  static Image* ImageAt(Behaviour* parent, const std::string& name, Vec2 position, Vec2 size) {
    return Widget(parent, name, position, size)->gameObject()->AddComponent<Image>();
  }

  // An image with a button that counts its clicks in `clicks`.
  static Button* ButtonAt(Behaviour* parent, const std::string& name, Vec2 position, Vec2 size,
                          int* clicks) {
    GameObject* o = Widget(parent, name, position, size)->gameObject();
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    // The listener keeps the pointer itself, so the counter must live as long as the button can be
    // clicked. With null the button has no listener.
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  // Press and release each get a frame of their own; without the frame between them the release
  // would overwrite the press before the engine saw it.
  void Tap(Vec2 at) {
    Input::SetPointer(at, true);
    Frames(1);
    Input::SetPointer(at, false);
    Frames(1);
  }

  // The widget's object must have a RectTransform, as the result of the lookup is used unchecked.
  static Vec2 CentreOf(Behaviour* widget) {
    return widget->gameObject()->GetComponent<RectTransform>()->ScreenCentre();
  }

  // Whether a line of `level` containing `part` was logged since the fixture began.
  bool Logged(LogLevel level, const std::string& part) const {
    for (const LogLine& l : LogLinesSince(logStart, nullptr)) {
      // The level must match exactly: an error containing the text does not count as a warning.
      if (l.level == level && l.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::uint64_t logStart = 0;
};

}  // namespace ui_test
