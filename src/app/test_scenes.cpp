/*
 * Builds two small scenes in code and adds them to the scene manager. The start-up scene's only
 * object keeps itself alive on Awake and asks for build position 1, so the order of registration
 * at the end matters. The room wires its buttons and its hold pad to one counter behaviour. Each
 * binding gives its operation as a string, which has to be one of the names the counter registers
 * in Describe.
 */
#include "app/test_scenes.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/description.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {

namespace {

using engine::GameObject;
using engine::Vec2;

// Kept alive through scene changes, as the game's framework objects are; opens the test room.
class TestStartupLoader : public engine::Behaviour {
  DV_BEHAVIOUR(TestStartupLoader, engine::Behaviour)
 public:
  int roomsOpened = 0;

  static void Describe(engine::Description<TestStartupLoader>& d) {
    d.Field("roomsOpened", &TestStartupLoader::roomsOpened);
  }

  // Asks for the room by build position rather than by name, so it depends on the order in
  // RegisterTestScenes.
  void Awake() override {
    GameObject::DontDestroyOnLoad(gameObject());
    engine::LogInfo("------TestStartup: opening the test room");
    engine::SceneManager::LoadScene(1);
    ++roomsOpened;
  }
};

// The test room's described behaviour: fields of every kind, a static one, and operations.
class TestCounter : public engine::Behaviour {
  DV_BEHAVIOUR(TestCounter, engine::Behaviour)
 public:
  static int totalClicks;  // across every counter

  int clicks = 0;
  float speed = 1.5f;
  std::string label = "counter";
  bool armed = false;
  bool held = false;
  std::vector<int> marks{1, 2, 3};
  // Plain pointer that this class never frees; BuildRoom points it at the spare counter's object.
  GameObject* target = nullptr;
  float elapsed = 0.0f;  // game time seen by Update
  int backPresses = 0;   // Escape (the back key) presses

  // The buttons and the pad below bind by these strings, so renaming "Click", "Add" or "SetHeld"
  // here means changing the bindings too.
  static void Describe(engine::Description<TestCounter>& d) {
    d.Static("totalClicks", &TestCounter::totalClicks);
    d.Field("clicks", &TestCounter::clicks);
    d.Field("speed", &TestCounter::speed);
    d.Field("label", &TestCounter::label);
    d.Field("armed", &TestCounter::armed);
    d.Field("held", &TestCounter::held);
    d.Field("marks", &TestCounter::marks);
    d.Field("target", &TestCounter::target);
    d.Field("elapsed", &TestCounter::elapsed);
    d.Field("backPresses", &TestCounter::backPresses);
    d.Op("Click", &TestCounter::Click);
    d.Op("Add", &TestCounter::Add);
    d.Op("SetHeld", &TestCounter::SetHeld);
    d.Op("Explode", &TestCounter::Explode);
    d.StaticOp("Twice", &TestCounter::Twice);
  }

  void Start() override { engine::LogInfo("------TestRoom: {} ready", label); }

  void Update() override {
    elapsed += engine::Time::deltaTime();
    if (engine::Input::GetBackKeyDown()) {
      ++backPresses;
      engine::LogInfo("------TestRoom: back key");
    }
  }

  void Click() {
    ++clicks;
    ++totalClicks;
    engine::LogInfo("------TestRoom: {} clicked ({})", label, clicks);
  }
  // Leaves totalClicks alone, so only Click moves the shared count. A negative amount lowers
  // clicks.
  int Add(int amount) {
    clicks += amount;
    return clicks;
  }
  void SetHeld(bool down) { held = down; }
  // Throws on every call and changes no field first, so the counter's state is the same after the
  // failure.
  void Explode() { throw std::runtime_error("the test counter exploded on purpose"); }
  static int Twice(int n) { return 2 * n; }
};

// Nothing here resets this, so it carries on when the room is built again, while a new counter's
// clicks start from 0.
int TestCounter::totalClicks = 0;

// The parent is dereferenced at once and must not be null.
GameObject* Widget(const char* name, GameObject* parent, Vec2 anchor, Vec2 size) {
  GameObject* o = GameObject::Create(name, &parent->transform());
  o->AddComponent<engine::RectTransform>()->SetAnchor(anchor, size);
  return o;
}

// Returns the button rather than its object, so callers can chain BindOnClick.
engine::Button* MakeButton(const char* name, GameObject* canvas, Vec2 anchor, Vec2 size) {
  GameObject* o = Widget(name, canvas, anchor, size);
  o->AddComponent<engine::Image>();
  return o->AddComponent<engine::Button>();
}

void BuildStartup() {
  GameObject::Create("TestServices")->AddComponent<TestStartupLoader>();
}

void BuildRoom() {
  // A spare counter first in the hierarchy but inactive: lookups by type prefer active ones.
  GameObject* spare = GameObject::Create("Spare");
  spare->AddComponent<TestCounter>()->label = "spare";
  spare->SetActive(false);

  GameObject* counterObject = GameObject::Create("Counter");
  TestCounter* counter = counterObject->AddComponent<TestCounter>();
  counter->target = spare;

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();

  GameObject* title = Widget("Title", canvas, Vec2(0.5f, 0.9f), Vec2(400.0f, 60.0f));
  auto* text = title->AddComponent<engine::Text>();
  text->text = "Test room";
  // Keeps the title out of pointer hits.
  text->raycastTarget = false;

  MakeButton("PlayButton", canvas, Vec2(0.2f, 0.5f), Vec2(200.0f, 80.0f))
      ->BindOnClick(counter, "Click");

  engine::Button* locked =
      MakeButton("LockedButton", canvas, Vec2(0.4f, 0.5f), Vec2(200.0f, 80.0f));
  // The click is bound all the same, so a tap that got past this flag would show up in the
  // counter.
  locked->interactable = false;
  locked->BindOnClick(counter, "Click");

  // Two buttons in the same place: the later sibling is drawn on top and takes the tap.
  MakeButton("BehindButton", canvas, Vec2(0.6f, 0.5f), Vec2(200.0f, 80.0f))
      ->BindOnClick(counter, "Click");
  // Adds 10 where the button behind adds 1, so the change in clicks tells which of the two took
  // the tap.
  MakeButton("FrontButton", canvas, Vec2(0.6f, 0.5f), Vec2(200.0f, 80.0f))
      ->BindOnClick(counter, "Add", {engine::Value(10)});

  // Active and bound, but with no area for a pointer to hit.
  MakeButton("FlatButton", canvas, Vec2(0.8f, 0.5f), Vec2(0.0f, 0.0f))
      ->BindOnClick(counter, "Click");

  engine::Button* hidden =
      MakeButton("HiddenButton", canvas, Vec2(0.8f, 0.3f), Vec2(200.0f, 80.0f));
  hidden->BindOnClick(counter, "Click");
  hidden->gameObject()->SetActive(false);

  // Held while the pointer is down on it, as a steering pad is.
  GameObject* pad = Widget("HoldPad", canvas, Vec2(0.2f, 0.2f), Vec2(160.0f, 160.0f));
  pad->AddComponent<engine::Image>();
  auto* trigger = pad->AddComponent<engine::EventTrigger>();
  // Both events call the same operation with opposite fixed arguments, so held follows the
  // pointer.
  trigger->BindPointerDown(counter, "SetHeld", {engine::Value(true)});
  trigger->BindPointerUp(counter, "SetHeld", {engine::Value(false)});

  GameObject* bar = Widget("Bar", canvas, Vec2(0.5f, 0.1f), Vec2(600.0f, 20.0f));
  auto* fill = bar->AddComponent<engine::Image>();
  fill->SetFillAmount(0.5f);
  fill->raycastTarget = false;
}

}  // namespace

// The order gives the build positions: with an empty list before the call, start-up gets 0 and the
// room gets 1, the position the loader opens.
void RegisterTestScenes(engine::SceneManager& scenes) {
  scenes.AddScene(std::string(kTestStartupScene), BuildStartup);
  scenes.AddScene(std::string(kTestRoomScene), BuildRoom);
}

}  // namespace app
