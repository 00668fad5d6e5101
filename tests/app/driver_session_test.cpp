// Lines in, answers out: a pipe gets one answer per line, a script file may have comments.

#include <sstream>
#include <string>
#include <vector>

#include "app/driver_session.h"
#include "app_test_support.h"

namespace {

using app_test::DriverTest;
using engine::Value;

std::vector<Value> Answers(const std::string& out) {
  std::vector<Value> answers;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) answers.push_back(Value::parse(line));
  return answers;
}

TEST_F(DriverTest, APipeGetsExactlyOneAnswerPerLineInOrder) {
  std::istringstream in(
      "{\"cmd\":\"frames\",\"count\":2}\n"
      "\n"
      "# not a command here\n"
      "{\"cmd\":\"scene\"}\r\n");
  std::ostringstream out;
  app::AnswerCommands(driver, in, out, app::CommandSource::Pipe);
  const std::vector<Value> answers = Answers(out.str());
  ASSERT_EQ(answers.size(), 4u) << out.str();
  EXPECT_EQ(answers[0]["ok"], true);
  EXPECT_EQ(answers[1]["ok"], false);
  EXPECT_EQ(answers[2]["ok"], false);
  EXPECT_EQ(answers[3]["name"], "TestRoom");  // a Windows line end is no trouble
}

TEST_F(DriverTest, AScriptSkipsBlankAndCommentLinesAndStopsAtQuit) {
  std::istringstream in(
      "# set up\n"
      "   \n"
      "{\"cmd\":\"call\",\"type\":\"TestCounter\",\"op\":\"Add\",\"args\":[2]}\n"
      "  # indented comment\n"
      "{\"cmd\":\"quit\"}\n"
      "{\"cmd\":\"call\",\"type\":\"TestCounter\",\"op\":\"Add\",\"args\":[5]}\n");
  std::ostringstream out;
  app::AnswerCommands(driver, in, out, app::CommandSource::Script);
  const std::vector<Value> answers = Answers(out.str());
  ASSERT_EQ(answers.size(), 2u) << out.str();
  EXPECT_EQ(answers[0]["result"], 2);
  EXPECT_EQ(answers[1], (Value{{"ok", true}}));
  EXPECT_EQ(Ok({{"cmd", "get"}, {"type", "TestCounter"}, {"field", "clicks"}})["value"], 2);
}

}  // namespace
