// Bad commands get ok:false with a clear error, and the game goes on as if they never came.

#include <string>
#include <vector>

#include "app_test_support.h"

namespace {

using app_test::DriverTest;
using engine::Value;

// Feeds the driver raw command lines, many of them not valid JSON, and checks both the refusal and
// that the game is untouched. Each table entry pairs a line with a piece of the error it must
// cause, and two helpers build the lines that are too deep or too long to write out. The first
// test sends the whole table to one game and then reads its state back. The second approaches the
// same nesting and length limits from the allowed side.
struct BadCommand {
  std::string line;
  std::string errorPart;  // a piece of the error text that says what was wrong
};

// A call whose single argument is `depth` lists deep (the command object adds one level).
std::string CallWithArgsNested(int depth) {
  // Depth 2 gives "args":[[2]]. The outermost list is the argument list itself, so the operation
  // receives one list level fewer than depth.
  return R"({"cmd":"call","type":"TestCounter","op":"Add","args":)" +
         std::string(static_cast<std::size_t>(depth), '[') + "2" +
         std::string(static_cast<std::size_t>(depth), ']') + "}";
}

// The name is pasted into the JSON text as it is, so the caller must escape quotes and backslashes
// beforehand.
std::string FindByNameOf(const std::string& name) {
  return R"({"cmd":"find","name":")" + name + "\"}";
}

TEST_F(DriverTest, BadCommandsAnswerNotOkAndChangeNothing) {
  // Some values sit just past a boundary. 18446744073709551615 is the largest unsigned 64-bit
  // number, beyond any signed one, and 3000000000 is above the signed 32-bit maximum of
  // 2147483647. Nesting 64 lists makes 65 levels with the command object, one too many, while
  // 150,000 checks that extreme depth is answered with an error too. The last name alone fills
  // kMaxLineBytes, so the JSON around it pushes the line over.
  const std::vector<BadCommand> cases = {
      {"this is not json", "malformed JSON"},
      {"", "malformed JSON"},
      {"{\"cmd\":\"step\"", "malformed JSON"},
      {"{\"cmd\":\"find\",\"name\":\"\xff\xfe\"}", "malformed JSON"},  // broken UTF-8
      {"[1,2,3]", "JSON object"},
      {"{}", "missing \"cmd\""},
      {R"({"cmd":5})", "missing \"cmd\""},
      {R"({"cmd":"fly"})", "unknown command \"fly\""},
      {R"({"cmd":"bot","enabled":true})", "no riding bot in this build"},
      {R"({"cmd":"step"})", "missing \"seconds\""},
      {R"({"cmd":"step","seconds":"1"})", "\"seconds\" must be a number"},
      {R"({"cmd":"step","seconds":-1})", "0 or more"},
      {R"({"cmd":"step","seconds":1e12})", "frames per command"},
      {R"({"cmd":"frames","count":1.5})", "whole number"},
      {R"({"cmd":"frames","count":-2})", "0 or more"},
      {R"({"cmd":"frames","count":18446744073709551615})", "too large"},
      {R"({"cmd":"load","scene":"Nowhere"})", "not in the build list"},
      {R"({"cmd":"load","scene":7})", "no scene at build position 7"},
      {R"({"cmd":"load"})", "missing \"scene\""},
      {R"({"cmd":"find"})", "missing \"path\" or \"name\""},
      {R"({"cmd":"find","path":3})", "must be a text"},
      {R"({"cmd":"tap","path":"No/Such"})", "no object with path No/Such"},
      {R"({"cmd":"tap","name":"Counter"})", "Counter is not on a canvas"},
      {R"({"cmd":"pointer","action":"wiggle","path":"Canvas/HoldPad"})", "\"down\" or \"up\""},
      {R"({"cmd":"pointer","action":"down"})", "missing \"path\" or \"name\""},
      {R"({"cmd":"key","key":"hyperspace"})", "unknown key \"hyperspace\""},
      {R"({"cmd":"key"})", "missing \"key\""},
      {R"({"cmd":"get","type":"NoSuchType","field":"x"})", "unknown type \"NoSuchType\""},
      {R"({"cmd":"get","type":"TestCounter","field":"nope"})", "TestCounter has no field \"nope\""},
      {R"({"cmd":"get","type":"TestCounter"})", "missing \"field\""},
      {R"({"cmd":"get","type":"TestCounter","field":"clicks","path":"Canvas"})",
       "Canvas has no TestCounter"},
      {R"({"cmd":"get","type":"TestCounter","field":"clicks","path":"Missing"})",
       "no object with path Missing"},
      {R"({"cmd":"get","type":"Canvas","field":"sortOrder","path":"Counter"})",
       "Counter has no Canvas"},
      {R"({"cmd":"set","type":"TestCounter","field":"clicks"})", "missing \"value\""},
      {R"({"cmd":"set","type":"TestCounter","field":"clicks","value":"many"})",
       "expected a number"},
      {R"({"cmd":"set","type":"TestCounter","field":"clicks","value":1.5})",
       "expected a whole number"},
      {R"({"cmd":"set","type":"TestCounter","field":"label","value":3})", "expected a text"},
      {R"({"cmd":"set","type":"TestCounter","field":"armed","value":1})", "expected a boolean"},
      {R"({"cmd":"set","type":"TestCounter","field":"marks","value":[1,"x"]})",
       "expected a number"},
      {R"({"cmd":"set","type":"TestCounter","field":"marks","value":7})", "expected a list"},
      {R"({"cmd":"set","type":"TestCounter","field":"target","value":{"path":"Nowhere"}})",
       "no object at Nowhere"},
      {R"({"cmd":"set","type":"TestCounter","field":"target","value":42})", "object reference"},
      {R"({"cmd":"set","type":"TestCounter","field":"totalClicks","value":"x"})",
       "expected a number"},
      {R"({"cmd":"call","type":"TestCounter","op":"Nope"})",
       "TestCounter has no operation \"Nope\""},
      {R"({"cmd":"call","type":"TestCounter","op":"Add"})", "expects 1 argument"},
      {R"({"cmd":"call","type":"TestCounter","op":"Add","args":["x"]})",
       "argument 1: expected a number"},
      {R"({"cmd":"call","type":"TestCounter","op":"Add","args":5})", "\"args\" must be a list"},
      {R"({"cmd":"call","type":"TestCounter","op":"Explode"})", "exploded on purpose"},
      {R"({"cmd":"call","type":"TestCounter"})", "missing \"op\""},
      {R"({"cmd":"pref"})", "missing \"key\""},
      {R"({"cmd":"setpref","key":"coins"})", "exactly one of"},
      {R"({"cmd":"setpref","key":"coins","int":1,"text":"a"})", "exactly one of"},
      {R"({"cmd":"setpref","key":"coins","int":3000000000})", "32 bits"},
      {R"({"cmd":"setpref","key":"coins","int":"3"})", "whole number"},
      {R"({"cmd":"setpref","key":"","int":3})", "must not be empty"},
      {R"({"cmd":"log","since":"x"})", "whole number"},
      {CallWithArgsNested(150'000), "nest at most 64 deep"},
      {CallWithArgsNested(64), "nest at most 64 deep"},
      {FindByNameOf(std::string(app::Driver::kMaxLineBytes, 'x')), "at most 1048576 bytes"},
  };

  const Value before = Ok({{"cmd", "frames"}, {"count", 0}});
  for (const BadCommand& c : cases) {
    SCOPED_TRACE(c.line);
    // The line goes in as raw text, because a broken one could not be built as a Value.
    const Value answer = SendLine(c.line);
    // The ASSERT checks end the test early, since the lookups below need an object that has an
    // error entry.
    ASSERT_TRUE(answer.is_object());
    EXPECT_EQ(answer["ok"], false);
    ASSERT_TRUE(answer.contains("error"));
    EXPECT_NE(answer["error"].get<std::string>().find(c.errorPart), std::string::npos)
        << "error was: " << answer["error"];
  }

  // Nothing moved and nothing changed.
  const Value after = Ok({{"cmd", "frames"}, {"count", 0}});
  // An accepted tap or key runs two frames, so an equal count shows that the refused ones stopped
  // before running any.
  EXPECT_EQ(after["frame"], before["frame"]);
  EXPECT_EQ(Ok({{"cmd", "scene"}})["name"], "TestRoom");
  // No path is given, so this reads the active counter, the same one the refused set and call
  // commands were aimed at.
  auto field = [&](const char* name) {
    return Ok({{"cmd", "get"}, {"type", "TestCounter"}, {"field", name}})["value"];
  };
  EXPECT_EQ(field("clicks"), 0);
  EXPECT_EQ(field("label"), "counter");
  // One refused list was [1,"x"], whose first element is valid. The old three marks must survive
  // whole, with no partial assignment.
  EXPECT_EQ(field("marks"), Value::array({1, 2, 3}));
  EXPECT_EQ(field("target")["path"], "Spare");
  // The setpref line that gave both an int and a text must have stored neither.
  EXPECT_FALSE(Ok({{"cmd", "pref"}, {"key", "coins"}})["exists"]);

  // And the game still runs.
  const Value stepped = Ok({{"cmd", "frames"}, {"count", 3}});
  EXPECT_EQ(stepped["frame"].get<int>(), before["frame"].get<int>() + 3);
}

TEST_F(DriverTest, NestingUpToTheLimitAndBracketsInTextsAreNoTrouble) {
  // 64 levels in all: past the nesting check, so the operation itself judges the argument.
  const Value deepest = SendLine(CallWithArgsNested(63));
  EXPECT_EQ(deepest["ok"], false);
  // An error about argument 1 proves that the line got past the nesting check, which has a
  // different message.
  EXPECT_NE(deepest["error"].get<std::string>().find("argument 1"), std::string::npos)
      << deepest["error"];
  // Brackets inside a text must not count as nesting. The second name begins with an escaped
  // quote, which would expose a scan that took it for the end of the text and counted the 200
  // braces after it. The third closes before it opens, so a careless count would drop below zero.
  for (const std::string& name :
       {std::string(200, '['), "\\\"" + std::string(200, '{'), std::string(100, ']') + "[[["}) {
    SCOPED_TRACE(name);
    const Value answer = SendLine(FindByNameOf(name));
    EXPECT_EQ(answer["ok"], true) << answer;
    EXPECT_EQ(answer["found"], false);
  }
  // With an empty name the command is 24 bytes, so this name makes the line exactly kMaxLineBytes
  // long, the longest one accepted.
  const std::size_t longestName = app::Driver::kMaxLineBytes - FindByNameOf("").size();
  EXPECT_EQ(SendLine(FindByNameOf(std::string(longestName, 'x')))["ok"], true);
}

}  // namespace
