/*
 * Builds settings from the bundled defaults and an optional override file, and answers typed
 * lookups on the result. Load takes the file in through a size-limited reader and passes the text
 * to Parse, which lays it over a copy of the defaults and also hands those defaults to the TOML
 * reader as the reference for known keys and their kinds. Load and Parse report failure as nullopt
 * with a message, while a lookup that finds no value of the right kind falls back to a default.
 */
#include "platform/settings/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "platform/settings/default_settings_text.h"
#include "platform/settings/settings_toml.h"

namespace platform {

namespace {

// The width is fixed, so the length of a secret does not show either; an empty secret looks the
// same.
constexpr std::string_view kMask = "****";

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Show(const Settings::Value& value) {
  struct {
    // {:?} quotes and escapes the text, so a value with a line break in it still takes one line in
    // Describe.
    std::string operator()(const std::string& text) const { return fmt::format("{:?}", text); }
    std::string operator()(std::int64_t number) const { return fmt::format("{}", number); }
    std::string operator()(double number) const { return fmt::format("{}", number); }
    std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    std::string operator()(const std::vector<std::string>& list) const {
      std::string out = "[";
      for (std::size_t i = 0; i < list.size(); ++i)
        out += fmt::format("{}{:?}", i ? ", " : "", list[i]);
      return out + "]";
    }
  } show;
  return std::visit(show, value);
}

}  // namespace

Settings Settings::Defaults() {
  // Built from the committed file; a broken one fails the settings tests, never a player.
  static const Values defaults = [] {
    Values values;
    std::string error;
    // With nullptr for the known keys nothing is compared with a default or logged as unknown,
    // since this text is what defines them. After a failure `values` is still empty, because the
    // reader assigns it only on success.
    if (!ReadSettingsToml(kDefaultSettingsText, "settings.default.toml", nullptr, &values, &error))
      engine::LogError("settings: the bundled defaults do not parse: {}", error);
    return values;
  }();
  // Returns a copy; the text is parsed on the first call only.
  return Settings(defaults);
}

std::optional<Settings> Settings::Parse(std::string_view text, std::string_view sourceName,
                                        std::string* error) {
  Values defaults = Defaults().values_;
  // Starts equal to the defaults, so a key the text does not set keeps its default.
  Values values = defaults;
  if (!ReadSettingsToml(text, sourceName, &defaults, &values, error)) return std::nullopt;
  return Settings(std::move(values));
}

namespace {

// Closes the descriptor whichever way the read ends.
struct FileDescriptor {
  explicit FileDescriptor(int fd) : fd(fd) {}
  ~FileDescriptor() {
    if (fd >= 0) close(fd);
  }
  // A copy would close the same descriptor a second time.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int fd;
};

// The whole of a regular file of at most `limit` bytes. A folder, a FIFO, a device or a larger
// file is refused with the reason in `*why`; O_NONBLOCK keeps a FIFO from holding up the open.
std::optional<std::string> ReadSmallRegularFile(const std::filesystem::path& file,
                                                std::size_t limit, std::string* why) {
  const FileDescriptor in(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (in.fd < 0) {
    *why = fmt::format("cannot read the settings file: {}", std::strerror(errno));
    return std::nullopt;
  }
  struct stat info {};
  // Asks about the open descriptor, not the path, so the answer holds for the file that is read
  // below even if the path is replaced meanwhile.
  if (fstat(in.fd, &info) != 0) {
    *why = fmt::format("cannot read the settings file: {}", std::strerror(errno));
    return std::nullopt;
  }
  // Opening a folder read-only succeeds, so it has to be caught here.
  if (S_ISDIR(info.st_mode)) {
    *why = "a folder, not a settings file";
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    *why = "not a regular file (a pipe or a device?); a settings file must be a plain file";
    return std::nullopt;
  }
  const std::string tooLarge =
      fmt::format("larger than the {} bytes a settings file may hold", limit);
  if (static_cast<std::uintmax_t>(info.st_size) > limit) {
    *why = tooLarge;
    return std::nullopt;
  }
  // The file may grow while it is read: never take in more than the limit allows.
  std::string text(limit + 1, '\0');
  std::size_t size = 0;
  while (size < text.size()) {
    const ssize_t n = read(in.fd, text.data() + size, text.size() - size);
    // A signal interrupted the read before it took any bytes; try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *why = fmt::format("cannot read the settings file: {}", std::strerror(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  // The buffer has one byte more than the limit. With a limit of 1048576 a file that grew fills
  // 1048577 bytes and is refused, while one of exactly 1048576 passes.
  if (size > limit) {
    *why = tooLarge;
    return std::nullopt;
  }
  text.resize(size);
  return text;
}

}  // namespace

std::optional<Settings> Settings::Load(const std::filesystem::path& file, std::string* error) {
  // Used for read failures here and as the source name in Parse, so both kinds of message name the
  // file alike.
  const std::string shownName = engine::EscapeForLog(file.string());
  std::string why;
  const std::optional<std::string> text = ReadSmallRegularFile(file, kMaxFileBytes, &why);
  if (!text) {
    *error = fmt::format("{}: {}", shownName, why);
    return std::nullopt;
  }
  return Parse(*text, shownName, error);
}

const Settings::Value* Settings::Find(std::string_view dottedKey) const {
  // The map's std::less<> lets find take the string_view without building a std::string.
  auto it = values_.find(dottedKey);
  return it == values_.end() ? nullptr : &it->second;
}

bool Settings::Has(std::string_view dottedKey) const {
  return Find(dottedKey) != nullptr;
}

namespace {

// Reading a key as the wrong kind is a mistake in the caller or the settings file.
template <class T>
const T* Typed(const Settings::Value* value, std::string_view key, std::size_t index) {
  // A missing key is normal and stays silent; only a value of another kind is logged.
  if (!value) return nullptr;
  if (const T* typed = std::get_if<T>(value)) return typed;
  engine::LogWarning("settings: {} is not {}; using the default", key, SettingKindName(index));
  return nullptr;
}

}  // namespace

std::string Settings::GetString(std::string_view dottedKey, std::string_view def) const {
  // The last argument is the position of the type in Settings::Value and only picks the words of
  // the warning. It must follow the variant's order here and in the getters below.
  const std::string* text = Typed<std::string>(Find(dottedKey), dottedKey, 0);
  return text ? *text : std::string(def);
}

std::int64_t Settings::GetInt(std::string_view dottedKey, std::int64_t def) const {
  const std::int64_t* number = Typed<std::int64_t>(Find(dottedKey), dottedKey, 1);
  return number ? *number : def;
}

double Settings::GetDouble(std::string_view dottedKey, double def) const {
  const Value* value = Find(dottedKey);
  if (value) {
    // A setting written as 3 is held as an integer, so it is converted before Typed could warn
    // about its kind.
    if (const auto* integer = std::get_if<std::int64_t>(value))
      return static_cast<double>(*integer);
  }
  const double* number = Typed<double>(value, dottedKey, 2);
  return number ? *number : def;
}

bool Settings::GetBool(std::string_view dottedKey, bool def) const {
  const bool* flag = Typed<bool>(Find(dottedKey), dottedKey, 3);
  return flag ? *flag : def;
}

std::vector<std::string> Settings::GetStringList(std::string_view dottedKey) const {
  const auto* list = Typed<std::vector<std::string>>(Find(dottedKey), dottedKey, 4);
  return list ? *list : std::vector<std::string>();
}

std::vector<std::string> Settings::KeysUnder(std::string_view prefix) const {
  // The dot keeps neighbours out: "ads" becomes "ads.", which matches "ads.sdk_key" but not
  // "adserver.id". An empty prefix stays empty and matches from the first key on.
  std::string withDot = prefix.empty() ? std::string() : std::string(prefix) + ".";
  std::vector<std::string> keys;
  for (auto it = values_.lower_bound(withDot);
       it != values_.end() && it->first.compare(0, withDot.size(), withDot) == 0; ++it)
    keys.push_back(it->first);
  return keys;
}

bool Settings::IsSecret(std::string_view dottedKey) {
  std::string key = Lower(dottedKey);
  std::string_view rest = key;
  // Goes through the parts from the left. A part equal to "secrets" counts at any depth, the words
  // below only in the last part: "ads.sdk_key" is secret through "sdk_key", while "keys.size" is
  // not.
  while (!rest.empty()) {
    std::size_t dot = rest.find('.');
    std::string_view part = rest.substr(0, dot);
    if (part == "secrets") return true;
    if (dot == std::string_view::npos) {
      for (std::string_view word : {"key", "unit", "secret", "token", "password"})
        if (part.find(word) != std::string_view::npos) return true;
      break;
    }
    rest.remove_prefix(dot + 1);
  }
  return false;
}

std::string Settings::Describe() const {
  std::string out;
  for (const auto& [key, value] : values_)
    out += fmt::format("{} = {}\n", key, IsSecret(key) ? std::string(kMask) : Show(value));
  return out;
}

}  // namespace platform
