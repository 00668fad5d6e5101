// The built program, run as a process: its flags, its stdout protocol and where progress goes.

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "app/program.h"
#include "dravolin_process.h"
#include "engine/core/value.h"
#include "platform/prefs/preference_store.h"

namespace {

using app_test::DravolinProcess;
using app_test::RunDravolin;
using app_test::TempDir;
using engine::Value;

// Starts the built program as a child process and checks what shows from outside: exit codes,
// stdout, stderr and the files left behind. RunDravolin feeds it the given input and returns when
// it has ended, while DravolinProcess keeps it running so that a test can exchange lines with it
// and send it signals. Tests of saving put the data folder in a TempDir and open prefs.db through
// ReopenPrefs once the process has gone. They wait for that exit first, because until then
// progress may not be on disk.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Used both to look at progress after a run and to put some there before one. Called as a
// temporary, the store is destroyed at the end of the statement, so it is out of the way before a
// game starts.
std::unique_ptr<platform::PreferenceStore> ReopenPrefs(const TempDir& data) {
  return platform::PreferenceStore::Open(data.path() / "prefs.db");
}

TEST(Program, ScriptAnswersEveryCommandLineWithOneJsonLine) {
  TempDir data;
  const std::string script = std::string(DRAVOLIN_FIXTURES) + "/app/session.jsonl";
  const auto run = RunDravolin(
      {"--headless", "--test-scenes", "--data-dir", data.path().string(), "--script", script});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  // Each command line of the script with its answer, in order.
  std::vector<std::string> commands;
  std::ifstream file(script);
  for (std::string line; std::getline(file, line);) {
    // The same rule the program applies to a script: blank lines and lines whose first visible
    // character is # get no answer. Keeping to it makes commands[i] and answers[i] belong
    // together.
    const std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line[first] != '#') commands.push_back(line);
  }
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), commands.size()) << run.out;
  std::vector<Value> answers;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    // With exceptions turned off, a bad line parses to a discarded value. That is no object, so
    // the next check fails and the trace shows the line.
    const Value answer = Value::parse(line, nullptr, false);
    ASSERT_TRUE(answer.is_object());
    ASSERT_TRUE(answer.contains("ok") && answer["ok"].is_boolean());
    if (answer["ok"] == false) {
      EXPECT_TRUE(answer["error"].is_string());
    }
    answers.push_back(answer);
  }
  // The answer to the `nth` line of the script that reads `command`.
  auto answerTo = [&](const std::string& command, int nth = 0) -> Value {
    for (std::size_t i = 0; i < commands.size(); ++i) {
      // nth goes down just on a matching line, because && stops before it otherwise. With nth = 1
      // the first match lowers it to 0 and the second one is returned. Lines are compared as text,
      // so spacing and key order must be those of the script.
      if (commands[i] == command && nth-- == 0) return answers[i];
    }
    ADD_FAILURE() << "the script has no line " << command;
    return Value();
  };
  EXPECT_EQ(answerTo(R"({"cmd":"scene"})")["name"], "TestStartup");
  EXPECT_EQ(answerTo(R"({"cmd":"scene"})", 1)["name"], "TestRoom");
  EXPECT_EQ(answerTo(R"({"cmd":"tap","path":"Canvas/PlayButton"})")["clicked"], true);
  EXPECT_EQ(answerTo(R"({"cmd":"tap","name":"LockedButton"})")["clicked"], false);
  const std::string clicks = R"({"cmd":"get","type":"TestCounter","field":"clicks"})";
  EXPECT_EQ(answerTo(clicks)["value"], 1);
  EXPECT_EQ(answerTo(R"({"cmd":"pref","key":"totalMoney"})")["int"], 400);
  // The four mistakes, then the session carried on.
  for (const std::string& mistake :
       {std::string("this line is not JSON"), std::string(R"({"cmd":"warp"})"),
        std::string(R"({"cmd":"get","type":"TestCounter","field":"nothing"})"),
        std::string(R"({"cmd":"call","type":"TestCounter","op":"NoSuchOperation"})")}) {
    EXPECT_EQ(answerTo(mistake)["ok"], false) << mistake;
  }
  EXPECT_EQ(answerTo(clicks, 1)["value"], 5);
  // Logs went to stderr, not into the answers.
  EXPECT_NE(run.err.find("------TestStartup: opening the test room"), std::string::npos) << run.err;
}

TEST(Program, KilledRightAfterAStepKeepsWhatThatStepSaved) {
  TempDir data;
  {
    DravolinProcess game(
        {"--headless", "--drive", "--test-scenes", "--data-dir", data.path().string()});
    game.Send(R"({"cmd":"setpref","key":"totalMoney","int":2600})");
    game.Send(R"({"cmd":"setpref","key":"Level2","text":"unlocked"})");
    game.Send(R"({"cmd":"step","seconds":0.02})");
    // The third answer means that the step is over. Killing the game before it came would say
    // nothing about what a step saves.
    for (int i = 0; i < 3; ++i) ASSERT_NE(game.ReadLine().find("\"ok\":true"), std::string::npos);
    // SIGKILL cannot be caught, so no save on quitting can help: what is found afterwards was
    // written by the step.
    game.Kill(SIGKILL);
    EXPECT_EQ(game.Wait(), -SIGKILL);
  }
  auto prefs = ReopenPrefs(data);
  EXPECT_EQ(prefs->GetInt("totalMoney"), 2600);
  EXPECT_EQ(prefs->GetString("Level2"), "unlocked");
}

TEST(Program, EndOfInputQuitsCleanlyWithProgressSaved) {
  TempDir data;
  // No frame runs after the write: the save on quitting has to keep it.
  const auto run =
      RunDravolin({"--headless", "--drive", "--test-scenes", "--data-dir", data.path().string()},
                  "{\"cmd\":\"setpref\",\"key\":\"selectedLevel\",\"int\":4}\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{R"({"ok":true})"}));
  EXPECT_EQ(ReopenPrefs(data)->GetInt("selectedLevel"), 4);
}

TEST(Program, TerminatedWhileWaitingForCommandsSavesProgress) {
  TempDir data;
  {
    DravolinProcess game(
        {"--headless", "--drive", "--test-scenes", "--data-dir", data.path().string()});
    game.Send(R"({"cmd":"setpref","key":"coins","int":77})");
    // Once this answer is in, the game has no further command and is waiting for input when the
    // signal comes.
    ASSERT_EQ(game.ReadLine(), R"({"ok":true})");
    game.Kill(SIGTERM);
    // Unlike a kill, SIGTERM counts as an ordinary quit, hence 0 and not -SIGTERM.
    EXPECT_EQ(game.Wait(), 0);
  }
  EXPECT_EQ(ReopenPrefs(data)->GetInt("coins"), 77);
}

TEST(Program, ProgressGoesUnderTheXdgDataHomeByDefault) {
  TempDir home;
  // Without --data-dir the folder is derived from XDG_DATA_HOME. Pointing that at a temporary
  // folder keeps the test away from the progress of whoever runs it.
  const auto run = RunDravolin({"--headless", "--drive", "--test-scenes"},
                               "{\"cmd\":\"setpref\",\"key\":\"Sound\",\"int\":1}\n",
                               {{"XDG_DATA_HOME", home.path().string()}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(home.path() / "dravolin" / "prefs.db"));
  EXPECT_NE(run.err.find((home.path() / "dravolin" / "prefs.db").string()), std::string::npos)
      << run.err;
}

TEST(Program, AMalformedSettingsFileStopsTheProgramBeforeItStarts) {
  TempDir data;
  const auto settings = data.path() / "broken.toml";
  // The doubled equals sign stands on the third line, which is the 3 in the message expected
  // below. The stream is a temporary and closes with the statement, so the file is complete before
  // the program reads it.
  std::ofstream(settings) << "[ads]\nsdk_key = \"abc\"\nbanner_unit = = 3\n";
  const auto run = RunDravolin({"--headless", "--demo", "--test-scenes", "--data-dir",
                                (data.path() / "d").string(), "--settings", settings.string()});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("broken.toml:3"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  // The folder d did not exist before the run, so finding it would mean that the program had got
  // as far as creating it.
  EXPECT_FALSE(std::filesystem::exists(data.path() / "d")) << "nothing may start";
}

TEST(Program, SettingsThatAreNoSmallPlainFileStopTheProgramAtOnce) {
  TempDir data;
  const auto fifo = data.path() / "settings.fifo";
  // Nobody opens this pipe for writing, so a plain open for reading would wait without end.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto big = data.path() / "big.toml";
  // 2 << 20 is 2 MiB of #, which TOML reads as one long comment. The content is valid, so the size
  // is what has to be refused.
  std::ofstream(big) << std::string(2 << 20, '#');
  for (const std::filesystem::path& settings :
       {data.path(), fifo, std::filesystem::path("/dev/zero"), big}) {
    SCOPED_TRACE(settings.string());
    const auto dataDir = data.path() / "d";
    DravolinProcess game({"--headless", "--demo", "--test-scenes", "--data-dir", dataDir.string(),
                          "--settings", settings.string()});
    EXPECT_EQ(game.ReadLine(), "");
    EXPECT_EQ(game.WaitFor(60.0), std::optional<int>(app::kExitUsage));
    EXPECT_FALSE(std::filesystem::exists(dataDir)) << "nothing may start";
  }
}

TEST(Program, ANewlineInTheDataFolderNameCannotForgeALogLine) {
  TempDir data;
  const std::string dir = data.path().string() + "/a\nerror: forged";
  const auto run = RunDravolin({"--headless", "--drive", "--test-scenes", "--data-dir", dir});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The folder itself keeps the newline in its name; just the text written to the log is changed.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "prefs.db"));
  // The newline appears as the four characters \x0a, which keeps the path on one log line.
  EXPECT_NE(run.err.find("a\\x0aerror: forged/prefs.db"), std::string::npos) << run.err;
  // rfind with position 0 can match just at the start, so this asks whether a line begins with the
  // forged text.
  for (const std::string& line : Lines(run.err)) EXPECT_NE(line.rfind("error: forged", 0), 0u);
}

TEST(Program, DriveInputWithNoLineEndsEndsWithAnErrorAtOnce) {
  TempDir data;
  // The command is followed by 3 << 20 zero bytes, 3 MiB without a newline, which is three times
  // the longest line the driver takes. The two answers expected are the one for setpref and the
  // error that ends the session.
  const auto run = RunDravolin(
      {"--headless", "--drive", "--test-scenes", "--data-dir", data.path().string()},
      "{\"cmd\":\"setpref\",\"key\":\"coins\",\"int\":5}\n" + std::string(3 << 20, '\0'));
  EXPECT_EQ(run.exitCode, 1);
  const std::vector<std::string> answers = Lines(run.out);
  ASSERT_EQ(answers.size(), 2u) << run.out;
  EXPECT_EQ(Value::parse(answers[1])["ok"], false);
  EXPECT_EQ(ReopenPrefs(data)->GetInt("coins"), 5) << "what came before is kept";
}

TEST(Program, ASignalDuringALongFramesCommandEndsItWithinAFrame) {
  TempDir data;
  DravolinProcess game(
      {"--headless", "--drive", "--test-scenes", "--data-dir", data.path().string()});
  // One write, so both lines are read at once: once the first is answered the second is
  // already in hand, and the signal cannot come while it is still being read.
  game.Send(R"({"cmd":"setpref","key":"coins","int":31})"
            "\n"
            R"({"cmd":"frames","count":1000000})");
  ASSERT_EQ(game.ReadLine(), R"({"ok":true})");
  // Some of the frames run: a release build runs an empty scene at millions of frames a
  // second, so the wait is short enough that they cannot all.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  game.Kill(SIGTERM);
  // The interrupted command still gets its answer, so that line is read before waiting for the
  // exit.
  const std::string answer = game.ReadLine();
  EXPECT_EQ(game.WaitFor(60.0), std::optional<int>(0));
  const Value frames = Value::parse(answer, nullptr, false);
  ASSERT_TRUE(frames.is_object()) << answer;
  EXPECT_EQ(frames["ok"], true);
  // The answer gives the frame reached. Fewer than the million asked for means that the signal was
  // noticed between frames and not after the last one.
  EXPECT_LT(frames["frame"].get<std::int64_t>(), 1'000'000) << "all the frames ran";
  EXPECT_EQ(ReopenPrefs(data)->GetInt("coins"), 31);
}

TEST(Program, ASignalDuringTheDemoEndsItWithProgressSaved) {
  TempDir data;
  // At 10,000 frames a second the race takes hundreds of thousands of frames: far longer than
  // the wait below, were the signal to wait for the end.
  DravolinProcess game(
      {"--headless", "--demo", "--fps", "10000", "--data-dir", data.path().string()});
  std::vector<std::string> lines;
  // An empty string from ReadLine is taken as the end of the output, so the loop also stops if the
  // demo ends before the race scene loads.
  for (std::string line = game.ReadLine(); !line.empty(); line = game.ReadLine()) {
    lines.push_back(line);
    if (line.find("scene \"InGameNew\" loaded") != std::string::npos) break;
  }
  // back() on an empty vector is undefined, so this check has to come first.
  ASSERT_FALSE(lines.empty());
  ASSERT_NE(lines.back().find("InGameNew"), std::string::npos) << "the race never started";
  game.Kill(SIGTERM);
  // Reads on until the output ends, since the lines of interest are the last two: the reason for
  // stopping and then the closing "demo over".
  for (std::string line = game.ReadLine(); !line.empty(); line = game.ReadLine())
    lines.push_back(line);
  ASSERT_EQ(game.WaitFor(60.0), std::optional<int>(0)) << "the demo did not stop";
  // The index lines.size() - 2 is unsigned and would wrap around with fewer than two lines.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[lines.size() - 2].find("stopped by a quit signal"), std::string::npos)
      << lines[lines.size() - 2];
  EXPECT_NE(lines.back().find("demo over"), std::string::npos) << lines.back();
  // The demo's own choice of level and bike, made before the race, is on disk.
  auto prefs = ReopenPrefs(data);
  EXPECT_EQ(prefs->GetInt("selectedLevel"), 1);
  EXPECT_EQ(prefs->GetInt("selectedCar"), 1);
}

TEST(Program, SecretsFromTheSettingsFileAreNeverLogged) {
  TempDir data;
  const auto settings = data.path() / "deploy.toml";
  std::ofstream(settings) << "[ads]\nsdk_key = \"very-secret-sdk-key-1234\"\ninterstitial_unit = "
                             "\"feedfacefeedface\"\n";
  // After one second of game time the log is fetched as a command, so stdout carries log lines as
  // well and both streams are worth searching.
  const auto run = RunDravolin({"--headless", "--drive", "--test-scenes", "--data-dir",
                                data.path().string(), "--settings", settings.string()},
                               "{\"cmd\":\"step\",\"seconds\":1}\n{\"cmd\":\"log\",\"since\":0}\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* secret : {"very-secret-sdk-key-1234", "feedfacefeedface"}) {
    EXPECT_EQ(run.out.find(secret), std::string::npos);
    EXPECT_EQ(run.err.find(secret), std::string::npos);
  }
}

TEST(Program, DemoTellsTheSessionOnStdoutAndLeavesThePlayersProgressAlone) {
  TempDir home;
  // No --data-dir is given, so a game started with --drive would create its folder under this
  // home, as an earlier test shows. That the folder is missing afterwards shows that the demo
  // stored nothing there.
  const auto run = RunDravolin({"--headless", "--demo", "--test-scenes"}, "",
                               {{"XDG_DATA_HOME", home.path().string()}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("scene \"TestRoom\" loaded"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("demo over"), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists(home.path() / "dravolin"));
}

TEST(Program, FlagsThatCannotWorkAreRefusedWithAClearLine) {
  TempDir data;
  const std::string dir = data.path().string();
  struct Case {
    std::vector<std::string> args;
    std::string errorPart;
  };
  // nan and inf are accepted by the usual number parsers, so a check that --fps parses is not
  // enough, and 0 parses as well. An empty --data-dir is refused too, although the flag does have
  // a value.
  const std::vector<Case> cases = {
      {{"--drive", "--data-dir", dir}, "need --headless"},
      {{"--headless", "--drive", "--demo", "--data-dir", dir}, "excludes"},
      {{"--headless", "--script", dir + "/missing.jsonl", "--data-dir", dir}, "missing.jsonl"},
      {{"--headless", "--fps", "0", "--data-dir", dir}, "--fps"},
      {{"--headless", "--fps", "nan", "--data-dir", dir}, "--fps"},
      {{"--headless", "--fps", "inf", "--data-dir", dir}, "--fps"},
      {{"--headless", "--demo", "--data-dir", ""}, "--data-dir"},
      {{"--headless", "--demo", "tour", "--data-dir", dir},
       "there is no demo \"tour\"; the demos are: race samples"},
      {{"--headless", "--wings"}, "--wings"},
  };
  for (const Case& c : cases) {
    // Relies on at least two arguments in each case: with a single one the unsigned size() - 2
    // would wrap around.
    SCOPED_TRACE(c.args[c.args.size() - 2] + " " + c.args.back());
    const auto run = RunDravolin(c.args);
    EXPECT_EQ(run.exitCode, app::kExitUsage);
    EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    // The complaint belongs on stderr; a reader of stdout, who expects answers there, must see
    // nothing.
    EXPECT_EQ(run.out, "");
  }
}

TEST(Program, VersionAndHelp) {
  const auto version = RunDravolin({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("dravolin ", 0), 0u) << version.out;
  const auto help = RunDravolin({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* flag :
       {"--headless", "--drive", "--script", "--demo", "--fps", "--data-dir", "--settings"}) {
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  }
}

#ifndef DRAVOLIN_HAS_WINDOW
// Compiled just for builds without a window; elsewhere a start without --headless is a normal one
// and would not end with this exit code.
TEST(Program, WithoutAWindowInThisBuildItSaysSoAndFails) {
  TempDir data;
  const auto run = RunDravolin({"--data-dir", (data.path() / "d").string()});
  EXPECT_EQ(run.exitCode, app::kExitNoWindow);
  EXPECT_FALSE(std::filesystem::exists(data.path() / "d")) << "nothing may start";
  EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}
#endif

std::vector<std::string> DriveArgs(const TempDir& data) {
  return {"--headless", "--drive", "--test-scenes", "--data-dir", data.path().string()};
}

// Every file of a folder with its bytes, to show that nothing was touched.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
  // Two snapshots compare equal when the file names and the bytes of each file agree, so a file
  // added, removed or changed shows up. Subfolders are not descended into, and a file rewritten
  // with the same bytes looks untouched.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    // Inserting an empty file puts the stream into a failed state, but str() still gives "". The
    // stream is made anew for each file, so this does not carry over.
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

// Whether the process is stopped (by SIGSTOP), looked for until `seconds` have passed: a signal
// is delivered some time after kill() returns.
bool StoppedWithin(pid_t pid, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The loop looks once before it checks the time, so even a limit of 0 gets one try.
  do {
    // Opened again on each pass, because the state is the one at the time of reading. If the
    // process is gone, the text stays empty and the pass counts as not stopped.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The state follows the command name, which stands in parentheses.
    const std::size_t close = text.rfind(')');
    if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'T')
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

TEST(Program, ASecondGameOnTheSameDataFolderRefusesAndTouchesNothing) {
  // The flag decides both how the folder starts out and, further down, how the first game ends:
  // killed over old progress, quitting over a fresh folder.
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "a folder with progress" : "a fresh folder");
    TempDir data;
    // The three amounts differ so that the last read can tell them apart: 1000 from before, 1200
    // from the first game, 1400 from the second.
    if (existing) ReopenPrefs(data)->SetInt("totalMoney", 1000);

    DravolinProcess first(DriveArgs(data));
    first.Send(R"({"cmd":"setpref","key":"totalMoney","int":1200})");
    first.Send(R"({"cmd":"step","seconds":0.02})");
    // Both answers have to be in before the game is stopped: they show that it is up, holds the
    // folder and has finished its step.
    for (int i = 0; i < 2; ++i) ASSERT_NE(first.ReadLine().find("\"ok\":true"), std::string::npos);
    // The first game syncs its saves to disk on a thread of its own: hold it still while the
    // second one runs, so that whatever changes can only be the second game's doing.
    first.Kill(SIGSTOP);
    ASSERT_TRUE(StoppedWithin(first.pid(), 10.0)) << "the first game did not stop";
    // Taken after the stop is confirmed; earlier, the first game's own saving could still change a
    // file between the two snapshots.
    const auto before = Snapshot(data.path());
    const auto second = RunDravolin(DriveArgs(data),
                                    "{\"cmd\":\"setpref\",\"key\":\"totalMoney\",\"int\":1400}\n"
                                    "{\"cmd\":\"step\",\"seconds\":0.02}\n");
    EXPECT_EQ(second.exitCode, app::kExitDataDirInUse) << second.err;
    EXPECT_NE(second.err.find("in use by another running game"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("process id " + std::to_string(first.pid())), std::string::npos)
        << second.err;
    EXPECT_EQ(Lines(second.err).size(), 1u) << second.err;
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(Snapshot(data.path()), before) << "the second start changed the folder";
    // A stopped process does not notice that its input has closed, so it must run again before it
    // can quit.
    first.Kill(SIGCONT);

    // However the first one ends, quitting or killed, the folder is free again after it.
    if (existing) {
      first.Kill(SIGKILL);
      EXPECT_EQ(first.Wait(), -SIGKILL);
    } else {
      first.CloseInput();
      EXPECT_EQ(first.Wait(), 0);
    }
    const auto later = RunDravolin(DriveArgs(data), "{\"cmd\":\"pref\",\"key\":\"totalMoney\"}\n");
    EXPECT_EQ(later.exitCode, 0) << later.err;
    // 1000 here would mean that the first game's save was lost, and 1400 that the second game's
    // write had got through.
    EXPECT_NE(later.out.find("\"int\":1200"), std::string::npos) << later.out;
  }
}

TEST(Program, AProgressFileLockedAtStartIsLeftAsItWasAndThePlayerIsTold) {
  TempDir data;
  {
    auto prefs = ReopenPrefs(data);
    prefs->SetInt("totalMoney", 5000);
    prefs->SetInt("totalScore", 90000);
  }
  // Another program (a backup tool, the sqlite3 shell) holds the file against every reader.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((data.path() / "prefs.db").c_str(), &other), SQLITE_OK);
  // BEGIN EXCLUSIVE alone still lets others read a database in WAL mode; the exclusive locking
  // mode shuts them out there too. The transaction is left open, so the lock lasts until this
  // connection closes.
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "SELECT count(*) FROM prefs;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    DravolinProcess game(DriveArgs(data));
    game.Send(R"({"cmd":"find","path":"Toast/Panel/Message"})");
    const Value toast = Value::parse(game.ReadLine());
    EXPECT_EQ(toast["found"], true) << toast.dump();
    EXPECT_NE(toast.value("text", "").find("will not be kept"), std::string::npos) << toast.dump();

    // The command is still accepted: with the file out of reach, the game plays on with progress
    // held in memory.
    game.Send(R"({"cmd":"setpref","key":"totalMoney","int":200})");
    game.Send(R"({"cmd":"step","seconds":0.05})");
    for (int i = 0; i < 2; ++i) ASSERT_NE(game.ReadLine().find("\"ok\":true"), std::string::npos);
    // Closing the connection releases the lock in the middle of the session. The game must not
    // turn to the file now, or the 200 above would replace the 5000 it could not read.
    sqlite3_close(other);
    other = nullptr;
    game.Send(R"({"cmd":"setpref","key":"level2","text":"unlocked"})");
    game.Send(R"({"cmd":"step","seconds":0.05})");
    game.Send(R"({"cmd":"log","since":0})");
    // Takes the answers to setpref and step, so that the next line read is the answer to log.
    for (int i = 0; i < 2; ++i) ASSERT_NE(game.ReadLine().find("\"ok\":true"), std::string::npos);
    EXPECT_NE(game.ReadLine().find("memory only"), std::string::npos);
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0);
  }
  if (other) sqlite3_close(other);
  auto prefs = ReopenPrefs(data);
  // The old amounts are intact and level2, set after the lock was gone, is missing: neither the
  // later steps nor the save on quitting wrote to the file.
  EXPECT_EQ(prefs->GetInt("totalMoney"), 5000);
  EXPECT_EQ(prefs->GetInt("totalScore"), 90000);
  EXPECT_FALSE(prefs->HasKey("level2"));
}

}  // namespace
