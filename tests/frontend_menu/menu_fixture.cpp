#include "menu_fixture.h"

#include <fmt/format.h>

#include "engine/core/value.h"
#include "frontend/loading/go_through_loading.h"
#include "progress/game_data.h"

namespace menu_test {

using engine::GameObject;

// Winning level 1 with no coins stored adds 200, unlocks level 2 and stores 1 as the unlocked
// total. The entry is recorded before the store changes, so tests see what the menu had handed
// over.
void RaceStandIn::Start() {
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  const int level = store.GetInt(progress::GameData::selectedLevel, 0);
  entries.push_back({level, store.GetInt(progress::GameData::selectedCar, 0)});
  store.SetInt(progress::GameData::totalMoney,
               store.GetInt(progress::GameData::totalMoney, 0) + level * 200);
  store.SetString(progress::GameData::LevelKey(level + 1), progress::GameData::kUnlocked);
  store.SetInt(progress::GameData::totalUnlockedLevels, level);
  frontend::MenuManager::fromLevelComplete = true;
  frontend::GoThroughLoading("Menu");
}

MenuTest::MenuTest() {
  // Marks the current end of the log, so Warnings() leaves out lines from before this test.
  engine::LogLinesSince(0, &logStart_);
  platform::PreferenceStore::SetCurrent(platform::PreferenceStore::InMemory());
  frontend::MenuManager::fromLevelComplete = false;
  frontend::Loading::nextlevel.clear();
  RaceStandIn::entries.clear();
  auto owned = std::make_unique<platform::ScriptedAdSdk>();
  // The raw pointer is taken before the move, because ownership then passes to the platform while
  // tests still need to query the object.
  sdk = owned.get();
  previousSdk = platform::AdSdk::SetCurrent(std::move(owned));
  auto launcher = std::make_unique<platform::android::RecordingUrlLauncher>();
  urls = launcher.get();
  previousLauncher = platform::android::SetUrlLauncher(std::move(launcher));
  previousClipboard = platform::android::SetClipboard(nullptr);

  engine.scenes().AddScene("StartUp", [] {
    GameObject::Create("Framework")->AddComponent<services::DovEdozizEvedazo>();
  });
  engine.scenes().AddScene("Menu", &frontend::BuildMenuScene);
  engine.scenes().AddScene("Loading", &frontend::BuildLoadingScene);
  engine.scenes().AddScene("InGameNew",
                           [] { GameObject::Create("Race")->AddComponent<RaceStandIn>(); });
  engine.LoadSceneNow(0);
  Frames(3);  // the bridge starts the scripted SDK
}

MenuTest::~MenuTest() {
  frontend::MenuManager::fromLevelComplete = false;
  frontend::Loading::nextlevel.clear();
}

// MenuRestore is the first base of MenuTest, so it is destroyed after the engine base. Objects
// torn down with the engine therefore still find the scripted services.
MenuRestore::~MenuRestore() {
  platform::AdSdk::SetCurrent(std::move(previousSdk));
  platform::android::SetUrlLauncher(std::move(previousLauncher));
  platform::android::SetClipboard(std::move(previousClipboard));
  platform::PreferenceStore::SetCurrent(nullptr);
}

void MenuTest::OpenMenu() {
  engine.LoadSceneNow("Menu");
  Frames(1);
}

GameObject* MenuTest::Object(const std::string& path) const {
  GameObject* o = engine::FindByPathIncludingInactive(path);
  EXPECT_NE(o, nullptr) << "no object " << path;
  return o;
}

void MenuTest::Tap(const std::string& path) {
  GameObject* o = Object(path);
  ASSERT_NE(o, nullptr);
  ASSERT_TRUE(o->activeInHierarchy()) << path << " is not showing";
  engine::UiNode node;
  ASSERT_TRUE(engine::LayoutOf(*o, &node)) << path << " is not on a canvas";
  const engine::Vec2 centre = node.screen.centre();
  // The topmost target must be the object itself, so a covered button fails here before any press
  // is sent.
  GameObject* target = engine::UiTargetAt(centre);
  ASSERT_EQ(target, o) << "a tap on " << path << " reaches "
                       << (target ? target->Path() : std::string("nothing"));
  // Press and release each get a frame of their own, so the UI sees both changes.
  engine::Input::SetPointer(centre, true);
  Frames(1);
  engine::Input::SetPointer(centre, false);
  Frames(1);
}

void MenuTest::PressBack() {
  engine::Input::SetKeyState(engine::Key::Escape, true);
  Frames(1);
  engine::Input::SetKeyState(engine::Key::Escape, false);
  Frames(1);
}

std::string MenuTest::ActiveScene() const {
  return engine::SceneManager::GetActiveScene().name;
}

void MenuTest::FramesUntil(const std::string& scene) {
  // The limit of 200 frames is about 3.3 s of game time, so a scene that never arrives fails the
  // test instead of hanging it.
  for (int i = 0; i < 200 && ActiveScene() != scene; ++i) Frames(1);
  ASSERT_EQ(ActiveScene(), scene);
}

frontend::GarageSelection* MenuTest::garage() const {
  GameObject* page = engine::FindByPathIncludingInactive("MenuCanvas/GaragePage");
  return page ? page->GetComponent<frontend::GarageSelection>() : nullptr;
}

int MenuTest::Clicks() const {
  int n = 0;
  for (const auto& play : engine::AudioSystem::Current().playLog())
    n += play.object == "Menu/Audio/ButtonClick";
  return n;
}

std::vector<std::string> MenuTest::Warnings() const {
  std::vector<std::string> out;
  for (const auto& line : engine::LogLinesSince(logStart_, nullptr)) {
    if (line.level != engine::LogLevel::Info) out.push_back(line.text);
  }
  return out;
}

}  // namespace menu_test
