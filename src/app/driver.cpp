/*
 * Answers one line of JSON with another: Answer checks size and nesting, parses the text and
 * passes it to Handle, whose Dispatch picks a member function from a table or else a registered
 * extension. Handlers reject bad arguments by throwing DriverError, which Handle turns into an
 * answer with "ok" false. Step and Frames advance the game through RunFrames, in frames of fixed
 * length, and answer with the clock.
 */
#include "app/driver.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <exception>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/driver_args.h"
#include "app/driver_extensions.h"
#include "engine/core/log.h"
#include "platform/http/http_client.h"
#include "platform/prefs/preference_store.h"

namespace app {

using engine::Value;

namespace {

std::string Dump(const Value& v) {
  // Texts from the game (object names, log lines) may hold broken UTF-8; never fail on them.
  return v.dump(-1, ' ', false, Value::error_handler_t::replace);
}

Value Failure(std::string_view error) {
  return Value{{"ok", false}, {"error", error}};
}

// Whether lists and objects in `json` nest deeper than `limit`, counted on the raw text (brackets
// inside strings do not count), so a hostile line is turned away before it is parsed.
bool NestsDeeperThan(std::string_view json, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      if (c == '\\') {
        // Steps over the escaped character, so in "a\"[" the middle quote does not end the string
        // and the bracket stays uncounted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 2, "[[" passes and the third bracket of "[[[" returns true.
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      // A stray closer can take depth below zero and let more openers through, but the parser
      // gives up at that closer and never reaches them.
      --depth;
    }
  }
  return false;
}

// Commands whose name is one of the driver's own, in the order README.md lists them.
using Command = Value (Driver::*)(const Value&);

}  // namespace

// An fps that is zero, negative or NaN falls back to 60, so no division by zero happens here.
Driver::Driver(engine::Engine& engine, double fps)
    : engine_(engine), frameSeconds_(fps > 0.0 ? 1.0 / fps : 1.0 / 60.0) {}

Driver::~Driver() = default;

std::string Driver::Answer(std::string_view line) {
  if (line.size() > kMaxLineBytes)
    return Dump(Failure(fmt::format("a command line is at most {} bytes", kMaxLineBytes)));
  // Both checks run before the parser, which bounds the size and depth of what it builds.
  if (NestsDeeperThan(line, kMaxNesting))
    return Dump(Failure(fmt::format("lists and objects nest at most {} deep", kMaxNesting)));
  // The final false makes the parser return a discarded value on bad input instead of throwing.
  Value command = Value::parse(line.begin(), line.end(), nullptr, false);
  if (command.is_discarded()) return Dump(Failure("malformed JSON"));
  return Dump(Handle(command));
}

Value Driver::Handle(const Value& command) {
  if (!command.is_object()) return Failure("a command is a JSON object like {\"cmd\":\"step\"}");
  auto cmd = command.find("cmd");
  if (cmd == command.end() || !cmd->is_string()) return Failure("missing \"cmd\"");
  try {
    Value answer = Dispatch(cmd->get<std::string>(), command);
    // A handler may return a bare value: 5 becomes {"ok":true,"result":5}. An object gets "ok"
    // only when it has none, so a handler's own false stands.
    if (!answer.is_object()) answer = Value{{"ok", true}, {"result", answer}};
    if (!answer.contains("ok")) answer["ok"] = true;
    return answer;
  } catch (const DriverError& e) {
    return Failure(e.what());
  } catch (const std::exception& e) {
    return Failure(fmt::format("the command failed: {}", e.what()));
  } catch (...) {
    return Failure("the command failed");
  }
}

Value Driver::Dispatch(const std::string& name, const Value& command) {
  static const std::pair<std::string_view, Command> kCommands[] = {
      {"step", &Driver::Step},       {"frames", &Driver::Frames},   {"scene", &Driver::SceneInfo},
      {"load", &Driver::Load},       {"tree", &Driver::Tree},       {"find", &Driver::Find},
      {"tap", &Driver::Tap},         {"pointer", &Driver::Pointer}, {"key", &Driver::Key},
      {"get", &Driver::Get},         {"set", &Driver::Set},         {"call", &Driver::Call},
      {"pref", &Driver::Pref},       {"setpref", &Driver::SetPref}, {"log", &Driver::LogLines},
      {"outside", &Driver::Outside}, {"ads", &Driver::Ads},         {"quit", &Driver::Quit},
      {"settle", &Driver::Settle},
  };
  for (const auto& [commandName, handler] : kCommands) {
    if (commandName == name) return (this->*handler)(command);
  }
  // Looked up after the table, so an extension registered under a name such as "step" is never
  // reached.
  if (const DriverExtensions::Handler* extension = DriverExtensions::Instance().Find(name)) {
    return (*extension)(*this, command);
  }
  if (name == "bot") throw DriverError("no riding bot in this build");
  throw DriverError(fmt::format("unknown command \"{}\"", name));
}

// Tests for a quit or stop before each frame, so fewer than count may run; the "frame" field of
// Clock shows the caller how far the game got.
void Driver::RunFrames(std::uint64_t count) {
  for (std::uint64_t i = 0; i < count && !engine_.quitRequested() && !Stopped(); ++i)
    engine_.Frame(frameSeconds_);
}

Value Driver::Clock() const {
  const engine::TimeState& t = engine_.time();
  return Value{{"ok", true},
               {"frame", t.frameCount},
               {"time", t.time},
               {"unscaledTime", t.unscaledTime},
               {"timeScale", t.timeScale}};
}

Value Driver::Step(const Value& command) {
  const double seconds = NumberArg(command, "seconds");
  if (!std::isfinite(seconds) || seconds < 0.0) throw DriverError("\"seconds\" must be 0 or more");
  // Whole frames; a tiny tolerance so 1 s at 60 fps is 60 frames, not 61.
  const double frames = std::ceil(seconds / frameSeconds_ - 1e-6);
  // Compared as a double before the cast, since converting a value too large for 64 bits is
  // undefined. Part frames round up: 0.02 s at 60 fps is 1.2 frames and runs 2.
  if (frames > static_cast<double>(kMaxFramesPerCommand)) {
    throw DriverError(fmt::format("at most {} frames per command", kMaxFramesPerCommand));
  }
  // For 0 seconds the ceil gives negative zero, so no frame runs and the answer is just the
  // current clock.
  RunFrames(frames > 0.0 ? static_cast<std::uint64_t>(frames) : 0);
  return Clock();
}

Value Driver::Frames(const Value& command) {
  const std::int64_t count = IntegerArg(command, "count");
  // Must come before the cast to unsigned below, where -1 would turn into a huge count.
  if (count < 0) throw DriverError("\"count\" must be 0 or more");
  if (static_cast<std::uint64_t>(count) > kMaxFramesPerCommand) {
    throw DriverError(fmt::format("at most {} frames per command", kMaxFramesPerCommand));
  }
  RunFrames(static_cast<std::uint64_t>(count));
  return Clock();
}

Value Driver::SceneInfo(const Value&) {
  const engine::Scene active = engine::SceneManager::GetActiveScene();
  Value loaded = Value::array();
  if (active.IsValid()) loaded.push_back(active.name);
  // One surviving root is enough, so the name is listed once however many such objects there are.
  for (const engine::GameObject* root : engine_.roots()) {
    if (root->sceneHandle() == engine::GameObject::kDontDestroyOnLoadScene) {
      loaded.push_back("DontDestroyOnLoad");
      break;
    }
  }
  return Value{{"ok", true},
               {"name", active.IsValid() ? Value(active.name) : Value(nullptr)},
               {"buildIndex", active.buildIndex},
               {"loaded", loaded}};
}

Value Driver::Load(const Value& command) {
  engine::SceneManager& scenes = engine_.scenes();
  // The conditional yields a temporary, which the const reference keeps alive until the function
  // returns. A missing key gives null and so ends up in StringArg; contains is asked first because
  // indexing a const object with an absent key is undefined.
  const Value& scene = command.contains("scene") ? command["scene"] : Value();
  if (scene.is_number_integer()) {
    const auto index = scene.get<std::int64_t>();
    // Checked at 64 bits before narrowing to int, where 4294967296 could otherwise wrap to 0 and
    // load the first scene.
    if (index < 0 || index >= scenes.sceneCountInBuildSettings())
      throw DriverError(fmt::format("no scene at build position {}", index));
    engine::SceneManager::LoadScene(static_cast<int>(index));
    return Value{{"ok", true}, {"scene", scenes.NameOf(static_cast<int>(index))}};
  }
  const std::string name = StringArg(command, "scene");
  if (scenes.BuildIndexOf(name) < 0)
    throw DriverError(fmt::format("scene \"{}\" is not in the build list", name));
  engine::SceneManager::LoadScene(name);
  return Value{{"ok", true}, {"scene", name}};
}

Value Driver::Quit(const Value&) {
  // Raises the driver's own flag, not the engine's quitRequested(), and returns normally, so this
  // command still gets its answer.
  quit_ = true;
  return Value{{"ok", true}};
}

Value Driver::Settle(const Value& command) {
  const double seconds = HasArg(command, "timeout") ? NumberArg(command, "timeout") : 30.0;
  // The range is settled before the cast to whole milliseconds, which drops the remainder: 1.5 s
  // becomes 1500 ms and 0.0005 s becomes 0.
  if (!std::isfinite(seconds) || seconds < 0.0 || seconds > kMaxSettleSeconds)
    throw DriverError(fmt::format("\"timeout\" must be from 0 to {} seconds", kMaxSettleSeconds));
  const int pending = platform::HttpClient::Current().Settle(
      std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000.0)));
  return Value{{"ok", true}, {"pending", pending}};
}

Value Driver::LogLines(const Value& command) {
  std::int64_t since = HasArg(command, "since") ? IntegerArg(command, "since") : 0;
  // Without this, -1 would become the largest unsigned number in the cast below and ask for lines
  // past the end of the log.
  if (since < 0) since = 0;
  std::uint64_t next = 0;
  Value lines = Value::array();
  for (const engine::LogLine& line :
       engine::LogLinesSince(static_cast<std::uint64_t>(since), &next)) {
    lines.push_back(
        Value{{"n", line.n}, {"level", engine::LogLevelName(line.level)}, {"text", line.text}});
  }
  // A caller passes "next" back as "since" to get only the lines added after this answer.
  return Value{{"ok", true}, {"lines", lines}, {"next", next}};
}

Value Driver::Pref(const Value& command) {
  const std::string key = StringArg(command, "key");
  const platform::PreferenceStore& store = platform::PreferenceStore::Current();
  Value answer{{"ok", true}, {"exists", store.HasKey(key)}, {"int", nullptr}, {"text", nullptr}};
  if (store.HasKey(key)) {
    // A key holds the kind of its last write; reading it as the other kind gives the default,
    // so two different defaults tell which kind it is.
    const int low = store.GetInt(key, INT_MIN);
    // A stored 7 reads as 7 both times, while a text reads as INT_MIN and then INT_MAX. A stored
    // INT_MIN is recognised too, since both reads return it.
    if (low == store.GetInt(key, INT_MAX)) {
      answer["int"] = low;
    } else {
      answer["text"] = store.GetString(key);
    }
  }
  return answer;
}

Value Driver::SetPref(const Value& command) {
  const std::string key = StringArg(command, "key");
  if (key.empty()) throw DriverError("\"key\" must not be empty");
  const bool hasInt = HasArg(command, "int");
  const bool hasText = HasArg(command, "text");
  // The two are equal when both are given and also when neither is, so one test turns away both
  // cases.
  if (hasInt == hasText) throw DriverError("give exactly one of \"int\" and \"text\"");
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  if (hasInt) {
    const std::int64_t value = IntegerArg(command, "int");
    // Checked while still 64 bits wide, so the cast below cannot change the number.
    if (value < INT_MIN || value > INT_MAX) throw DriverError("\"int\" does not fit in 32 bits");
    store.SetInt(key, static_cast<int>(value));
  } else {
    store.SetString(key, StringArg(command, "text"));
  }
  return Value{{"ok", true}};
}

}  // namespace app
