// Values of every kind a description hands out, through the driver: enumerations by number or
// name, whole numbers only within their type, lists and fixed-size arrays as JSON arrays, and a
// static reference to an instance. A value that does not fit is refused and changes nothing.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "engine/core/description.h"
#include "engine/core/game_object.h"

namespace {

using app_test::DriverTest;
using engine::Value;

// Checks how the driver turns JSON into typed fields and back, with a Gauge that has members of
// many kinds. Describe publishes the members by name, DescribeEnum gives the names of the
// enumeration, and the get, set and call commands reach them through those names. The fixture puts
// one Gauge on an object called Dial. Refusals go through ExpectRefused, which reads the field
// before and after the write. Gauge::instance is static and outlives a single Gauge, so OnDestroy
// has to clear it.
class Gauge : public engine::Behaviour {
  DV_BEHAVIOUR(Gauge, engine::Behaviour)
 public:
  // The numbers have a gap: Menu 0, LvlSelection 1, LC 4, LF 5. A value such as 2 lies between the
  // ends and still names no page, so a plain range check would let it through.
  enum class Page { Menu, LvlSelection, LC = 4, LF };
  // As a friend defined inside the class, this is found by argument-dependent lookup from a Page
  // value. The parameter has no name because just its type matters.
  friend constexpr auto DescribeEnum(Page) {
    return std::to_array<engine::EnumName<Page>>({{"Menu", Page::Menu},
                                                  {"LvlSelection", Page::LvlSelection},
                                                  {"LC", Page::LC},
                                                  {"LF", Page::LF}});
  }

  static inline Gauge* instance = nullptr;
  Page page = Page::Menu;
  int count = 0;
  std::uint8_t small = 0;
  float ratio = 0.0f;
  std::vector<int> rotation{1, 2, 3};
  std::array<int, 7> inPages{};
  std::vector<std::string> names;
  std::vector<Page> pages;

  static void Describe(engine::Description<Gauge>& d) {
    d.Static("instance", &Gauge::instance);
    d.Field("page", &Gauge::page);
    d.Field("count", &Gauge::count);
    d.Field("small", &Gauge::small);
    d.Field("ratio", &Gauge::ratio);
    d.Field("rotation", &Gauge::rotation);
    d.Field("inPages", &Gauge::inPages);
    d.Field("names", &Gauge::names);
    d.Field("pages", &Gauge::pages);
    d.Op("Report", &Gauge::Report);
  }
  // Which page was reported, as a number, with the level.
  std::string Report(Page reported, int level) {
    // Kept in the field so that a test can tell from `page` whether the body ran.
    page = reported;
    return std::to_string(static_cast<int>(reported)) + "@" + std::to_string(level);
  }
  // Clears the shared pointer just when it points at this Gauge, so the end of another one leaves
  // it alone. Without this it would go on pointing at a destroyed object.
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

struct ValuesTest : DriverTest {
  ValuesTest() {
    engine::TypeOf<Gauge>();
    engine::GameObject::Create("Dial")->AddComponent<Gauge>();
  }
  Value Get(const std::string& field) {
    return Ok({{"cmd", "get"}, {"type", "Gauge"}, {"field", field}})["value"];
  }
  // Returns the whole answer and not just the value, as Get does, because callers also look at ok
  // and error.
  Value Set(const std::string& field, const Value& v) {
    return Send({{"cmd", "set"}, {"type", "Gauge"}, {"field", field}, {"value", v}});
  }
  Value Call(const Value& args) {
    return Send({{"cmd", "call"}, {"type", "Gauge"}, {"op", "Report"}, {"args", args}});
  }
  // A refused value: ok:false, an error naming the field and saying `says`, and the field as
  // it was.
  void ExpectRefused(const std::string& field, const Value& v, const std::string& says) {
    SCOPED_TRACE(field + " = " + v.dump());
    // Read afresh, since earlier writes in a test may have moved the field away from its default.
    const Value before = Get(field);
    const Value answer = Set(field, v);
    EXPECT_EQ(answer["ok"], false);
    // The fallback "" lets an answer without an error text fail the checks below instead of
    // throwing.
    const std::string error = answer.value("error", "");
    EXPECT_NE(error.find("Gauge." + field + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(says), std::string::npos) << error;
    EXPECT_EQ(Get(field), before);
  }
};

TEST_F(ValuesTest, AnEnumerationIsWrittenByNumberOrNameAndReadsAsItsNumber) {
  const struct {
    Value written;
    int read;
  } accepted[] = {{4, 4}, {"LF", 5}, {"Menu", 0}, {1, 1}, {"LC", 4}};
  for (const auto& c : accepted) {
    SCOPED_TRACE(c.written.dump());
    const Value answer = Set("page", c.written);
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer["value"], c.read);
    EXPECT_EQ(Get("page"), c.read);
  }
  const std::string listed = "expected one of Menu (0), LvlSelection (1), LC (4), LF (5)";
  // 4.0 equals LC as a number but is not a whole number in JSON, "lc" differs from LC in case, and
  // 2 falls into the gap. The last value is 2^64 - 1, which would turn into -1 if forced into a
  // signed type.
  for (const Value& v : {Value(99999), Value(2), Value(-1), Value("lc"), Value(""), Value(4.0),
                         Value(true), Value(nullptr), Value(18446744073709551615ull)}) {
    ExpectRefused("page", v, listed);
  }
}

TEST_F(ValuesTest, CallTakesAnEnumerationArgumentByNumberOrName) {
  struct Case {
    Value args;
    const char* result;
  };
  for (const Case& c : {Case{{"LC", 3}, "4@3"}, Case{{4, 3}, "4@3"},
                        Case{{"LvlSelection", 1}, "1@1"}, Case{{0, 20}, "0@20"}}) {
    SCOPED_TRACE(c.args.dump());
    const Value answer = Call(c.args);
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(answer["result"], c.result);
  }
  // The message counts arguments from 1, while the entries of a list are counted from 0 in the
  // list tests below.
  for (const Value& args : {Value{99999, 1}, Value{"Rating", 1}, Value{6, 1}}) {
    SCOPED_TRACE(args.dump());
    const Value answer = Call(args);
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer.value("error", "").find("argument 1: expected one of Menu (0)"),
              std::string::npos)
        << answer.dump();
  }
  // The last accepted call left page at 0, and Report stores its argument first, so a refused call
  // that got through would show here.
  EXPECT_EQ(Get("page"), 0) << "a refused call runs nothing";
}

TEST_F(ValuesTest, WholeNumbersOutsideTheirTypeAndNumbersBeyondAFloatAreRefused) {
  EXPECT_EQ(Set("count", 2147483647)["value"], 2147483647);
  EXPECT_EQ(Set("count", -2147483648)["value"], -2147483648);
  EXPECT_EQ(Set("small", 255)["value"], 255);
  // 0.5 is exact in binary and survives the trip through a float; 0.1 would come back slightly
  // changed.
  EXPECT_EQ(Set("ratio", 0.5)["value"], 0.5);
  ExpectRefused("count", 2147483648LL, "expected a whole number from -2147483648 to 2147483647");
  ExpectRefused("count", -2147483649LL, "from -2147483648 to 2147483647, got -2147483649");
  // The text must show the number as it was sent. Read as signed it would be -1, which count could
  // hold.
  ExpectRefused("count", 18446744073709551615ull, "got 18446744073709551615");
  ExpectRefused("count", 1.5, "expected a whole number");
  ExpectRefused("small", 256, "from 0 to 255");
  ExpectRefused("small", -1, "from 0 to 255");
  // A float ends near 3.4e38, so 1e300 has no finite value there.
  ExpectRefused("ratio", 1e300, "out of range");
}

TEST_F(ValuesTest, ListsAndArraysReadAndWriteAsJsonArrays) {
  EXPECT_EQ(Get("rotation"), Value::array({1, 2, 3}));
  EXPECT_EQ(Get("inPages"), Value::array({0, 0, 0, 0, 0, 0, 0}));
  // Value::array() is spelled out because empty braces would make a null and not an empty list. In
  // pages, names and numbers may be mixed, and LC, 5, Menu reads back as 4, 5, 0.
  const struct {
    const char* field;
    Value written;
    Value read;
  } accepted[] = {
      {"rotation", Value::array({0, 0, 0, 0, 2}), Value::array({0, 0, 0, 0, 2})},
      {"rotation", Value::array(), Value::array()},
      {"inPages", Value::array({1, 0, 1, 1, 0, 0, 1}), Value::array({1, 0, 1, 1, 0, 0, 1})},
      {"names", Value::array({"Rate", "Share"}), Value::array({"Rate", "Share"})},
      {"pages", Value::array({"LC", 5, "Menu"}), Value::array({4, 5, 0})},
  };
  for (const auto& c : accepted) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.written.dump());
    const Value answer = Set(c.field, c.written);
    EXPECT_EQ(answer["ok"], true) << answer.dump();
    EXPECT_EQ(Get(c.field), c.read);
  }
  ExpectRefused("inPages", Value::array({1, 1, 1, 1, 1, 1}), "expected a list of 7, got one of 6");
  ExpectRefused("inPages", Value::array({1, 1, 1, 1, 1, 1, 1, 1}), "got one of 8");
  ExpectRefused("inPages", 7, "expected a list of 7, got 7");
  // The field holds 1, 0, 1, 1, 0, 0, 1 at this point. Had the entries before the bad one been
  // stored, entry 1 would now read 1 instead of 0, so this also shows that a list is taken whole
  // or not at all.
  ExpectRefused("inPages", Value::array({1, 1, 1, "x", 1, 1, 1}), "entry 3: expected a number");
  ExpectRefused("rotation", Value::array({1, 2.5}), "entry 1: expected a whole number");
  // The double braces make the object {"0": 1}, which is no list even though its key looks like an
  // index.
  ExpectRefused("rotation", Value{{"0", 1}}, "expected a list");
  ExpectRefused("names", Value::array({"a", 1}), "entry 1: expected a text");
  ExpectRefused("pages", Value::array({"LC", 99999}), "entry 1: expected one of");
}

TEST_F(ValuesTest, AStaticInstanceReadsAndWritesAsAReference) {
  EXPECT_TRUE(Get("instance").is_null());
  Value answer = Set("instance", Value{{"path", "Dial"}});
  EXPECT_EQ(answer["ok"], true) << answer.dump();
  const Value dial{{"path", "Dial"}, {"activeSelf", true}};
  EXPECT_EQ(Get("instance"), dial);
  ASSERT_NE(Gauge::instance, nullptr);
  EXPECT_EQ(Gauge::instance->gameObject()->name(), "Dial");

  // Canvas exists but carries no Gauge, while Nowhere does not exist at all; the two mistakes get
  // different messages.
  ExpectRefused("instance", Value{{"path", "Canvas"}}, "object Canvas has no Gauge");
  ExpectRefused("instance", Value{{"path", "Nowhere"}}, "no object at Nowhere");
  ExpectRefused("instance", 3, "expected an object reference");

  EXPECT_TRUE(Set("instance", nullptr)["value"].is_null());
  EXPECT_EQ(Gauge::instance, nullptr);

  // Gone with its object: the reference reads null, and no instance is needed to read it.
  Set("instance", "Dial");
  engine::GameObject::Destroy(engine::FindByPathIncludingInactive("Dial"));
  Ok({{"cmd", "frames"}, {"count", 1}});
  EXPECT_TRUE(Get("instance").is_null());
}

}  // namespace
