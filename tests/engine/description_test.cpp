// Described fields and operations: what the driver, button bindings and Invoke rely on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/description.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

// Has a described field of each kind the tests convert: statics, numbers, text, an enum, an object
// reference, a list and a vector, plus a changing, a const and a static operation.
class Panel : public Behaviour {
  DV_BEHAVIOUR(Panel, Behaviour)
 public:
  enum class Mode { Closed, Open };
  // The enum is nested in Panel, so argument-dependent lookup finds this friend from the enum type
  // alone. The parameter carries only the type; its value is not used.
  friend constexpr auto DescribeEnum(Mode) {
    return std::to_array<EnumName<Mode>>({{"Closed", Mode::Closed}, {"Open", Mode::Open}});
  }
  static inline std::string nextlevel;
  static inline Panel* instance = nullptr;
  int coins = 0;
  float scale = 1.0f;
  std::string title = "Menu";
  Mode mode = Mode::Closed;
  GameObject* page = nullptr;
  std::vector<GameObject*> pages;
  Vec3 where{0.0f};

  static void Describe(Description<Panel>& d) {
    d.Static("nextlevel", &Panel::nextlevel);
    d.Static("instance", &Panel::instance);
    d.Field("coins", &Panel::coins);
    d.Field("scale", &Panel::scale);
    d.Field("title", &Panel::title);
    d.Field("mode", &Panel::mode);
    d.Field("page", &Panel::page);
    d.Field("pages", &Panel::pages);
    d.Field("where", &Panel::where);
    d.Op("Add", &Panel::Add);
    d.Op("Greeting", &Panel::Greeting);
    d.StaticOp("Twice", &Panel::Twice);
  }
  // Returns the running total, not the sum of the arguments: from 0, adding 2 and 3 gives 5, and a
  // further call would build on that.
  int Add(int a, int b) { return coins += a + b; }
  std::string Greeting() const { return "hello " + title; }
  static int Twice(int v) { return 2 * v; }
};

struct DescriptionTest : ::testing::Test {
  DescriptionTest() {
    engine.scenes().AddScene("S", [] {});
    engine.LoadSceneNow(0);
    root = GameObject::Create("Root");
    auto* p = GameObject::Create("Page", &root->transform());
    panel = root->AddComponent<Panel>();
    panel->page = p;
    panel->pages = {p, root};
  }
  // FindField also reports which type declares the field. The object must be passed through that
  // type's match before reading, because an inherited field such as enabled belongs to a base
  // class. An unknown name fails the test and yields an empty value.
  Value Get(const char* field) {
    const TypeInfo* owner = nullptr;
    const FieldInfo* f = panel->GetType().FindField(field, &owner);
    EXPECT_NE(f, nullptr) << field;
    return f ? f->get(owner->match(panel)) : Value();
  }
  bool Set(const char* field, const Value& v, std::string* error) {
    const TypeInfo* owner = nullptr;
    const FieldInfo* f = panel->GetType().FindField(field, &owner);
    return f && f->set(owner->match(panel), v, error);
  }
  Engine engine;
  GameObject* root;
  Panel* panel;
};

TEST_F(DescriptionTest, FieldsReadAsValues) {
  panel->coins = 7;
  Panel::nextlevel = "InGameNew";
  EXPECT_EQ(Get("coins"), 7);
  EXPECT_EQ(Get("title"), "Menu");
  EXPECT_EQ(Get("nextlevel"), "InGameNew");
  // Enums read as their number, not their described name; objects read as a path from the root
  // plus their active flag.
  EXPECT_EQ(Get("mode"), 0);
  EXPECT_EQ(Get("page"), (Value{{"path", "Root/Page"}, {"activeSelf", true}}));
  EXPECT_EQ(Get("pages")[1]["path"], "Root");
  EXPECT_EQ(Get("where"), Value::array({0.0, 0.0, 0.0}));
  EXPECT_EQ(Get("instance"), nullptr);
  EXPECT_EQ(Get("enabled"), true);  // from the base class
}

// The cases share one panel without a reset, so the values checked at the end are those of the
// last accepted case for each field. A refused value must leave no trace: mode stays at 1 after 2
// and 99999 are refused, and page stays on Root after the unknown path.
TEST_F(DescriptionTest, FieldsAcceptFittingValuesAndRefuseOthers) {
  struct Case {
    const char* field;
    Value value;
    bool accepted;
  };
  const Case cases[] = {
      {"coins", 12, true},
      {"coins", 1.5, false},
      {"coins", "12", false},
      {"scale", 0.25, true},
      {"scale", true, false},
      {"title", "Garage", true},
      {"title", 3, false},
      {"mode", 1, true},
      {"mode", 2, false},
      {"mode", 99999, false},
      {"page", nullptr, true},
      {"page", Value{{"path", "Root"}}, true},
      {"page", Value{{"path", "Nope"}}, false},
      {"pages", Value::array({"Root/Page"}), true},
      {"where", Value::array({1, 2, 3}), true},
      {"where", Value::array({1, 2}), false},
      {"enabled", false, true},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Set(c.field, c.value, &error), c.accepted) << c.field << " = " << c.value.dump();
    if (!c.accepted) {
      EXPECT_FALSE(error.empty()) << c.field;
    }
  }
  EXPECT_EQ(panel->coins, 12);
  EXPECT_EQ(panel->title, "Garage");
  EXPECT_EQ(panel->mode, Panel::Mode::Open);
  EXPECT_EQ(panel->page, root);
  EXPECT_EQ(panel->where, Vec3(1, 2, 3));
  EXPECT_FALSE(panel->enabled());
}

TEST_F(DescriptionTest, OperationsAreCalledByNameWithCheckedArguments) {
  Value result;
  std::string error;
  const Value args[] = {2, 3};
  ASSERT_TRUE(CallOp(panel, "Add", args, &result, &error)) << error;
  EXPECT_EQ(result, 5);
  EXPECT_TRUE(CallOp(panel, "Greeting", {}, &result, &error));
  EXPECT_EQ(result, "hello Menu");
  const Value one[] = {21};
  EXPECT_TRUE(CallOp(panel, "Twice", one, &result, &error));
  EXPECT_EQ(result, 42);

  // Refusals name their reason: a wrong number of arguments, or the position of the unfitting one,
  // counted from 1.
  EXPECT_FALSE(CallOp(panel, "Add", one, &result, &error));
  EXPECT_NE(error.find("expects 2"), std::string::npos);
  const Value wrong[] = {2, "x"};
  EXPECT_FALSE(CallOp(panel, "Add", wrong, &result, &error));
  EXPECT_NE(error.find("argument 2"), std::string::npos);
  EXPECT_FALSE(CallOp(panel, "Missing", {}, &result, &error));
  // Still the 5 from the first call, so the refused calls never reached Add, not even the one
  // whose first argument was fine.
  EXPECT_EQ(panel->coins, 5);
}

TEST_F(DescriptionTest, TypesAreFoundByName) {
  const TypeInfo* t = TypeRegistry::Instance().Find("Panel");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->IsA(TypeOf<Behaviour>()));
  // For an object of the type, match returns the pointer to that same object.
  EXPECT_EQ(t->match(panel), panel);
  EXPECT_EQ(TypeRegistry::Instance().Find("Nobody"), nullptr);
}

}  // namespace
