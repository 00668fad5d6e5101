// get, set and call on the described fields and operations of the test room's behaviours.

#include <string>

#include "app_test_support.h"

namespace {

using app_test::DriverTest;
using engine::Value;

struct FieldsTest : DriverTest {
  Value Get(const std::string& field, const char* path = nullptr,
            const char* type = "TestCounter") {
    Value c{{"cmd", "get"}, {"type", type}, {"field", field}};
    if (path) c["path"] = path;
    return Ok(c)["value"];
  }
  Value Set(const std::string& field, const Value& v, const char* path = nullptr) {
    Value c{{"cmd", "set"}, {"type", "TestCounter"}, {"field", field}, {"value", v}};
    if (path) c["path"] = path;
    return Ok(c);
  }
  Value Call(const std::string& op, const Value& args, const char* path = nullptr) {
    Value c{{"cmd", "call"}, {"type", "TestCounter"}, {"op", op}, {"args", args}};
    if (path) c["path"] = path;
    return Ok(c)["result"];
  }
};

TEST_F(FieldsTest, SetValuesOfEveryKindReadBack) {
  struct Case {
    const char* field;
    Value value;
  };
  const Case cases[] = {
      {"clicks", 5},
      {"speed", 2.25},
      {"label", "renamed"},
      {"armed", true},
      {"marks", Value::array({4, 5})},
      {"marks", Value::array()},
      {"target", Value{{"path", "Canvas/Title"}, {"activeSelf", true}}},
      {"target", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(Set(c.field, c.value)["value"], c.value);
    EXPECT_EQ(Get(c.field), c.value);
  }
  // A reference may also be given as a plain path; it reads back as a reference.
  Set("target", "Canvas");
  EXPECT_EQ(Get("target"), (Value{{"path", "Canvas"}, {"activeSelf", true}}));
}

TEST_F(FieldsTest, WithoutAPathTheActiveBehaviourIsChosenOverAnEarlierInactiveOne) {
  EXPECT_EQ(Get("label"), "counter");
  EXPECT_EQ(Get("label", "Spare"), "spare");
  EXPECT_EQ(Get("target"), (Value{{"path", "Spare"}, {"activeSelf", false}}));

  Set("label", "changed", "Spare");
  EXPECT_EQ(Get("label", "Spare"), "changed");
  EXPECT_EQ(Get("label"), "counter");

  // With the active one gone inactive, the first in hierarchy order is used.
  engine::FindByPathIncludingInactive("Counter")->SetActive(false);
  EXPECT_EQ(Get("label"), "changed");
}

TEST_F(FieldsTest, StaticFieldsNeedNoInstanceAndAreSharedByAll) {
  Set("totalClicks", 40);
  EXPECT_EQ(Get("totalClicks"), 40);
  EXPECT_EQ(Get("totalClicks", "Spare"), 40);
  Call("Click", Value::array());
  EXPECT_EQ(Get("totalClicks"), 41);

  // Both counters gone: instance fields fail, static ones still answer.
  engine::GameObject::Destroy(engine::FindByPathIncludingInactive("Counter"));
  engine::GameObject::Destroy(engine::FindByPathIncludingInactive("Spare"));
  Ok({{"cmd", "frames"}, {"count", 1}});
  EXPECT_EQ(Get("totalClicks"), 41);
  EXPECT_EQ(Call("Twice", {21}), 42);
  const Value answer = Send({{"cmd", "get"}, {"type", "TestCounter"}, {"field", "clicks"}});
  EXPECT_EQ(answer["ok"], false);
  EXPECT_EQ(answer["error"], "no TestCounter in the loaded scenes");
}

TEST_F(FieldsTest, CallRunsOperationsAndAnswersTheirResult) {
  EXPECT_EQ(Call("Add", {3}), 3);
  EXPECT_EQ(Call("Add", {4}), 7);
  EXPECT_TRUE(Call("Click", Value::array()).is_null());
  EXPECT_EQ(Get("clicks"), 8);
  EXPECT_EQ(Call("Add", {1}, "Spare"), 1);  // on the inactive one, by path
  EXPECT_EQ(Get("clicks"), 8);
  EXPECT_EQ(Call("Twice", {-5}), -10);

  // "args" may be left out for an operation without arguments.
  Ok({{"cmd", "call"}, {"type", "TestCounter"}, {"op", "Click"}});
  EXPECT_EQ(Get("clicks"), 9);
}

TEST_F(FieldsTest, FieldsOfBaseClassesAndEngineWidgetsAreReachable) {
  // raycastTarget is declared by Graphic, a base of Image; enabled by Behaviour.
  EXPECT_EQ(Get("raycastTarget", "Canvas/Bar", "Image"), false);
  EXPECT_EQ(Get("enabled", "Canvas/Bar", "Image"), true);
  EXPECT_EQ(Get("interactable", "Canvas/LockedButton", "Button"), false);

  Ok({{"cmd", "set"},
      {"type", "Button"},
      {"field", "interactable"},
      {"path", "Canvas/LockedButton"},
      {"value", true}});
  EXPECT_EQ(Ok({{"cmd", "find"}, {"path", "Canvas/LockedButton"}})["interactable"], true);

  // The button's own Click operation runs its onClick, which counts in the counter.
  EXPECT_EQ(Ok({{"cmd", "call"},
                {"type", "Button"},
                {"op", "Click"},
                {"path", "Canvas/PlayButton"}})["result"],
            true);
  EXPECT_EQ(Get("clicks"), 1);
}

}  // namespace
