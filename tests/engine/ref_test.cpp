// References to objects and behaviours: null once the target is gone, even when a new one
// takes its memory or its handle; set from scene data and the driver as {"path": ...}.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/description.h"
#include "engine/core/ref.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Checks that a Ref answers its target while that lives and null afterwards, even if a newcomer
// gets the same memory or handle slot. Probe is the plain target, Holder exposes three refs as
// described fields, and RefTest supplies an engine with an empty scene. Most tests take a ref,
// destroy the target, run a frame because destruction is deferred until its end, and then read the
// ref again.
class Probe : public Behaviour {
  DV_BEHAVIOUR(Probe, Behaviour)
 public:
  int value = 7;
};

class Holder : public Behaviour {
  DV_BEHAVIOUR(Holder, Behaviour)
 public:
  static void Describe(Description<Holder>& d) {
    d.Field("target", &Holder::target);
    d.Field("probe", &Holder::probe);
    d.Field("place", &Holder::place);
  }
  Ref<GameObject> target;
  Ref<Probe> probe;
  Ref<Transform> place;
};

struct RefTest : dravolin_test::EngineTest {
  RefTest() {
    BuildScene("Test", [] {});
  }
  void EndFrame() { Frames(1); }
};

TEST_F(RefTest, ABehaviourRefAnswersNullWhenANewBehaviourTakesItsMemory) {
  Probe* first = GameObject::Create("First")->AddComponent<Probe>();
  const Ref<Probe> ref = first;
  // Kept as a plain address, so it can be compared later without reading through first, which
  // dangles by then.
  const void* address = first;
  EXPECT_EQ(ref.get(), first);
  GameObject::Destroy(first->gameObject());
  EXPECT_EQ(ref.get(), first) << "destruction waits for the end of the frame";
  EndFrame();

  Probe* second = GameObject::Create("Second")->AddComponent<Probe>();
  // An ASSERT, because with a different block the null answers below would prove nothing about
  // reused memory.
  ASSERT_EQ(static_cast<const void*>(second), address)
      << "the pool hands the freed block out again";
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Ref<Probe>(second).get(), second);
  // Both refs were made from the same address, so equality cannot rest on the address alone.
  EXPECT_NE(Ref<Probe>(second), ref);
}

TEST_F(RefTest, AnObjectRefAndItsTransformRefAnswerNullWhenANewObjectTakesItsHandle) {
  GameObject* first = GameObject::Create("First");
  const Ref<GameObject> object = first;
  const Ref<Transform> place = &first->transform();
  EXPECT_EQ(place.get(), &first->transform());
  GameObject::Destroy(first);
  EndFrame();

  GameObject* second = GameObject::Create("Second");
  // Only the index matches. The old refs must still answer null, so a ref has to know more than
  // the slot number.
  ASSERT_EQ(second->handle().index, object.handle().index) << "the freed slot is used again";
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_EQ(place.get(), nullptr);
  EXPECT_EQ(Ref<GameObject>(second).get(), second);
}

TEST_F(RefTest, AComponentDestroyedAloneLeavesItsObjectsRefAlive) {
  GameObject* o = GameObject::Create("Keeper");
  Probe* probe = o->AddComponent<Probe>();
  const Ref<GameObject> object = o;
  // The ref is widened from Probe to its base here, and the converted copy must go null with the
  // component too.
  const Ref<Behaviour> asBase = Ref<Probe>(probe);
  GameObject::Destroy(probe);
  EndFrame();
  EXPECT_EQ(asBase.get(), nullptr);
  EXPECT_EQ(object.get(), o);
}

TEST_F(RefTest, RefsOutliveTheirEngine) {
  Ref<GameObject> survivor;
  {
    // This engine ends at the closing brace, so the get() after it must answer null without
    // reaching into an engine that is gone.
    dravolin_test::TestEngine other;
    other.BuildScene("Other", [] {});
    survivor = GameObject::Create("Short-lived");
    EXPECT_NE(survivor, nullptr);
  }
  EXPECT_EQ(survivor.get(), nullptr);
}

TEST_F(RefTest, FieldsAreSetByPathAndReadBackAsNullOnceTheTargetIsGone) {
  GameObject* target = GameObject::Create("Target");
  Probe* probe = GameObject::Create("Child", &target->transform())->AddComponent<Probe>();
  auto* holder = GameObject::Create("Holder")->AddComponent<Holder>();
  const TypeInfo& type = TypeOf<Holder>();
  std::string error;
  ASSERT_TRUE(type.FindField("target")->set(holder, Value{{"path", "Target"}}, &error)) << error;
  ASSERT_TRUE(type.FindField("probe")->set(holder, Value{{"path", "Target/Child"}}, &error))
      << error;
  // A bare string is accepted as well as the path object used for the two fields above.
  ASSERT_TRUE(type.FindField("place")->set(holder, Value("Target/Child"), &error)) << error;
  EXPECT_EQ(holder->target.get(), target);
  EXPECT_EQ(holder->probe.get(), probe);
  EXPECT_EQ(holder->place.get(), probe->transform());
  EXPECT_EQ(type.FindField("probe")->get(holder)["path"], "Target/Child");

  // A component reference to an object without that component is refused and leaves the field.
  EXPECT_FALSE(type.FindField("probe")->set(holder, Value{{"path", "Holder"}}, &error));
  EXPECT_NE(error.find("has no Probe"), std::string::npos) << error;
  EXPECT_EQ(holder->probe.get(), probe);

  // Only Target is named, but Child goes with it, so all three fields lose their targets.
  GameObject::Destroy(target);
  EndFrame();
  for (const char* field : {"target", "probe", "place"}) {
    SCOPED_TRACE(field);
    EXPECT_TRUE(type.FindField(field)->get(holder).is_null());
  }
}

// Under AddressSanitizer a destroyed behaviour's block is poisoned, so a read through a pointer
// kept past the destruction is reported instead of quietly reading a reused block.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRAVOLIN_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DRAVOLIN_TEST_ASAN 1
#endif

#ifdef DRAVOLIN_TEST_ASAN
int ReadAfterDestroy() {
  dravolin_test::TestEngine world;
  world.BuildScene("Test", [] {});
  Probe* probe = GameObject::Create("Doomed")->AddComponent<Probe>();
  GameObject::Destroy(probe->gameObject());
  world.Frames(1);
  // The volatile read has to be carried out. Without it the compiler could drop a load whose
  // result the death test ignores.
  return *static_cast<volatile int*>(&probe->value);
}
#endif

TEST(ComponentPoolDeathTest, ReadingADestroyedBehaviourIsReported) {
#ifdef DRAVOLIN_TEST_ASAN
  // This style starts the test program anew for the child process instead of going on from a plain
  // fork, which matters if threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(ReadAfterDestroy(), "use-after-poison");
#else
  GTEST_SKIP() << "only AddressSanitizer builds poison freed pool blocks";
#endif
}

}  // namespace
