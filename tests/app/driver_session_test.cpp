// Lines in, answers out: a pipe gets one answer per line, a script file may have comments.

#include <sstream>
#include <string>
#include <vector>

#include "app/driver_session.h"
#include "app_test_support.h"

namespace {

using app_test::DriverTest;
using engine::Value;

// Feeds whole command streams to app::AnswerCommands and reads back what it wrote, one JSON answer
// to a line. Answers splits that output and parses each line, so output that is not JSON throws
// and fails the test. The command source sets the rules: a Pipe answers blank and # lines with an
// error, while a Script skips them. The return value tells an orderly end from a session broken
// off by a line longer than Driver::kMaxLineBytes.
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
  // The blank line and the # line are answered too, so whoever writes to the pipe can match the
  // nth answer to the nth line.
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
  // 2 and not 7: the Add of 5 after quit was not merely left unanswered, it did not run.
  EXPECT_EQ(Ok({{"cmd", "get"}, {"type", "TestCounter"}, {"field", "clicks"}})["value"], 2);
}

TEST_F(DriverTest, ALineWithNoEndInSightEndsTheSessionWithoutReadingOn) {
  // What `--drive < /dev/zero` gives: bytes and never a newline.
  std::istringstream in("{\"cmd\":\"scene\"}\n" +
                        std::string(3 * app::Driver::kMaxLineBytes, '\0') +
                        "\n{\"cmd\":\"scene\"}\n");
  std::ostringstream out;
  EXPECT_FALSE(app::AnswerCommands(driver, in, out, app::CommandSource::Pipe));
  const std::vector<Value> answers = Answers(out.str());
  ASSERT_EQ(answers.size(), 2u) << out.str();
  EXPECT_EQ(answers[0]["name"], "TestRoom");
  EXPECT_EQ(answers[1]["ok"], false);
  EXPECT_NE(answers[1]["error"].get<std::string>().find("at most 1048576 bytes"), std::string::npos)
      << answers[1];
  // tellg() answers -1 once the stream has failed; the buffer still knows where reading stopped.
  const auto readUpTo = in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
  // The input is a little over three limits long. Stopping within two leaves room for reading in
  // blocks, but not for running on to the newline at the far end.
  EXPECT_LE(static_cast<std::size_t>(readUpTo), 2 * app::Driver::kMaxLineBytes)
      << "read on past the limit";
}

TEST_F(DriverTest, ALineOfTheLongestSizeIsStillACommandAndOneByteMoreEndsTheSession) {
  const auto findOfSize = [](std::size_t bytes) {
    const std::string head = "{\"cmd\":\"find\",\"name\":\"";
    // The 2 stands for the closing quote and brace, so head, filler and ending add up to exactly
    // `bytes`. A size below head.size() + 2 would wrap around, as the subtraction is unsigned.
    return head + std::string(bytes - head.size() - 2, 'x') + "\"}";
  };
  const std::string longest = findOfSize(app::Driver::kMaxLineBytes);
  const std::string scene = "{\"cmd\":\"scene\"}";
  {
    // The newline does not count towards the limit: this line has kMaxLineBytes bytes before it
    // and is still accepted.
    std::istringstream in(longest + "\n" + scene + "\n" + scene);
    std::ostringstream out;
    EXPECT_TRUE(app::AnswerCommands(driver, in, out, app::CommandSource::Pipe));
    const std::vector<Value> answers = Answers(out.str());
    ASSERT_EQ(answers.size(), 3u) << out.str();
    EXPECT_EQ(answers[0]["found"], false);
    EXPECT_EQ(answers[1]["name"], "TestRoom");
    EXPECT_EQ(answers[2]["name"], "TestRoom") << "a last line without its newline is a command";
  }
  std::istringstream in(findOfSize(app::Driver::kMaxLineBytes + 1) + "\n" + scene + "\n");
  std::ostringstream out;
  EXPECT_FALSE(app::AnswerCommands(driver, in, out, app::CommandSource::Pipe));
  const std::vector<Value> answers = Answers(out.str());
  // The scene command after the long line gets no answer, although it is well formed: the session
  // does not look for the next newline to start afresh.
  ASSERT_EQ(answers.size(), 1u) << out.str();
  EXPECT_EQ(answers[0]["ok"], false);
}

}  // namespace
