// Scenes: loads after the frame, async progress, survivors, the scene-loaded event.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

// Drives scene loads through SceneManager and engine frames, then checks which objects remain and
// in what order things happened. The shared events list is the record: Marker writes to it when
// destroyed, Loader when it asks for a scene, and the scene-loaded callback when a new scene is in
// place. SceneTest registers three scenes, enters Boot and clears the list, so a test sees only
// what it caused itself. The last two tests leave loading aside and build extra objects in Boot to
// try the finds.
std::vector<std::string> events;

class Marker : public Behaviour {
  DV_BEHAVIOUR(Marker, Behaviour)
 public:
  void OnDestroy() override { events.push_back(gameObject()->name() + " destroyed"); }
};

// Held only by the objects the find tests build.
class Beacon : public Behaviour {
  DV_BEHAVIOUR(Beacon, Behaviour)
};

class Loader : public Behaviour {
  DV_BEHAVIOUR(Loader, Behaviour)
 public:
  std::string target;
  // The active scene is recorded right after the request, which shows that LoadScene only notes
  // the wish and does not switch in the middle of an update.
  void Update() override {
    if (target.empty()) return;
    SceneManager::LoadScene(target);
    events.push_back("requested, still in " + SceneManager::GetActiveScene().name);
    // Emptied so that one assignment to target gives one request, not one per frame.
    target.clear();
  }
};

struct SceneTest : ::testing::Test {
  SceneTest() {
    // The list is a global that outlasts each fixture, so lines from an earlier test would
    // otherwise still be in it.
    events.clear();
    // The order of the AddScene calls fixes the build indices: Boot 0, Menu 1, Race 2. The tests
    // that load by number depend on it.
    engine.scenes().AddScene("Boot", [] {
      auto* keeper = GameObject::Create("Keeper");
      keeper->AddComponent<Marker>();
      GameObject::DontDestroyOnLoad(keeper);
      GameObject::Create("BootOnly")->AddComponent<Marker>();
      GameObject::Create("Loader")->AddComponent<Loader>();
    });
    engine.scenes().AddScene("Menu",
                             [] { GameObject::Create("MenuRoot")->AddComponent<Marker>(); });
    engine.scenes().AddScene("Race",
                             [] { GameObject::Create("RaceRoot")->AddComponent<Marker>(); });
    SceneManager::AddSceneLoaded([](const Scene& s) { events.push_back("loaded " + s.name); });
    engine.LoadSceneNow(0);
    // Drops whatever entering Boot recorded, since the callback was registered before that load.
    events.clear();
  }
  Engine engine;
};

TEST_F(SceneTest, LoadTakesEffectAfterTheFrameAndSurvivorsStay) {
  GameObject::FindObjectOfType<Loader>()->target = "Menu";
  engine.Frame(1.0 / 60);
  // Keeper carries a Marker too, so the lack of a "Keeper destroyed" line in this exact list shows
  // that it was never torn down. The old scene's objects go before the callback runs.
  EXPECT_EQ(events, (std::vector<std::string>{"requested, still in Boot", "BootOnly destroyed",
                                              "loaded Menu"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
  EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("BootOnly"), nullptr);
  EXPECT_EQ(GameObject::Find("Loader"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndNothingChanges) {
  SceneManager::LoadScene("Nowhere");
  // Only indices 0 to 2 exist, so this is the numeric counterpart of the unknown name above.
  SceneManager::LoadScene(17);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneTest, AsyncLoadStandsReadyAfterItsFirstFrameAndActivatesAtTheNext) {
  auto op = SceneManager::LoadSceneAsync("Race");
  ASSERT_NE(op, nullptr);
  // Progress goes 0 on request, 0.9 after the first frame and 1 after the second, when the scene
  // is switched.
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  engine.Frame(1.0 / 60);
  // Nothing to wait for: ready, with only the activation left, and the old scene still there.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
  engine.Frame(1.0 / 60);
  ASSERT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Race");
  EXPECT_EQ(events.back(), "loaded Race");
}

TEST_F(SceneTest, AsyncLoadHeldBackUntilActivationIsAllowed) {
  auto op = SceneManager::LoadSceneAsync(2);
  // Has to be cleared before the second frame, in which the load would otherwise activate.
  op->allowSceneActivation = false;
  // Thirty frames are far more than the two a free load needs, so only the flag can be holding it
  // back.
  for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
  op->allowSceneActivation = true;
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Race");
}

TEST_F(SceneTest, ReloadingTheSameSceneBuildsItAfresh) {
  SceneManager::LoadScene(1);
  engine.Frame(1.0 / 60);
  // The build index is 1 for both loads of Menu, so the handle is what tells one load from the
  // other.
  const int handle = SceneManager::GetActiveScene().handle;
  SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
  engine.Frame(1.0 / 60);
  EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
  EXPECT_NE(SceneManager::GetActiveScene().handle, handle);
  // Only the first MenuRoot has gone. The second still stands, while the callback ran once for
  // each load.
  EXPECT_EQ(std::count(events.begin(), events.end(), "MenuRoot destroyed"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "loaded Menu"), 2);
}

TEST_F(SceneTest, FindHonoursActivityTagsAndPaths) {
  auto* parent = GameObject::Create("Parent");
  auto* child = GameObject::Create("Child", &parent->transform());
  child->SetTag("PlayerArrow");
  EXPECT_EQ(GameObject::Find("Parent/Child"), child);
  EXPECT_EQ(GameObject::FindWithTag("PlayerArrow"), child);
  // The child keeps its own flag, but its effective state follows the parent, and the finds below
  // go by the effective state.
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("PlayerArrow"), nullptr);
  EXPECT_EQ(FindByPathIncludingInactive("Parent/Child"), child);
}

// The finds answer in hierarchy order (roots in scene order, each followed by its descendants),
// which differs here from the order of creation: "Moved" is made first and then placed last.
TEST_F(SceneTest, FindsAnswerInHierarchyOrderWithTheirRulesForInactiveAndDestroyedObjects) {
  auto* moved = GameObject::Create("Moved");
  moved->AddComponent<Beacon>();
  moved->SetTag("Arrow");
  auto* off = GameObject::Create("Off");
  off->AddComponent<Beacon>();
  auto* offChild = GameObject::Create("OffChild", &off->transform());
  offChild->AddComponent<Beacon>();
  off->SetActive(false);
  auto* mid = GameObject::Create("Mid");
  // Two siblings share a name and the first is hidden, so a find by name must pass over it and go
  // on to the second.
  auto* midHidden = GameObject::Create("Twin", &mid->transform());
  midHidden->AddComponent<Beacon>();
  midHidden->SetActive(false);
  auto* midShown = GameObject::Create("Twin", &mid->transform());
  midShown->SetTag("Arrow");
  auto* last = GameObject::Create("Last");
  auto* lastOwn = GameObject::Create("LastOwn", &last->transform());
  lastOwn->AddComponent<Beacon>();
  // Now behind LastOwn, so the beacons in hierarchy order are off, offChild, midHidden, lastOwn,
  // moved, although moved was created first.
  moved->transform().SetParent(&last->transform());

  auto beaconOf = [](GameObject* o) { return o->GetComponent<Beacon>(); };
  // The three beacons before lastOwn are inactive, by themselves or through Off. With true they
  // count, and off comes first.
  EXPECT_EQ(GameObject::FindObjectOfType<Beacon>(), beaconOf(lastOwn));
  EXPECT_EQ(GameObject::FindObjectOfType<Beacon>(true), beaconOf(off));
  EXPECT_EQ(GameObject::FindObjectsOfType<Beacon>(),
            (std::vector<Beacon*>{beaconOf(lastOwn), beaconOf(moved)}));
  EXPECT_EQ(GameObject::FindObjectsOfType<Beacon>(true),
            (std::vector<Beacon*>{beaconOf(off), beaconOf(offChild), beaconOf(midHidden),
                                  beaconOf(lastOwn), beaconOf(moved)}));
  EXPECT_EQ(GameObject::Find("Twin"), midShown);
  EXPECT_EQ(GameObject::FindWithTag("Arrow"), midShown);
  EXPECT_EQ(GameObject::Find("OffChild"), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<Loader>(),
            GameObject::Find("Loader")->GetComponent<Loader>());

  // An object waiting for the end of the frame to go is no longer found by name or tag.
  GameObject::Destroy(midShown);
  EXPECT_EQ(GameObject::Find("Twin"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Arrow"), moved);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(GameObject::FindWithTag("Arrow"), moved);
  // The destroyed Twin had a tag but no Beacon, so all five beacons are left.
  EXPECT_EQ(GameObject::FindObjectsOfType<Beacon>(true).size(), 5u);
}

}  // namespace
