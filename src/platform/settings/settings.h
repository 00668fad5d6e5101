#pragma once
// Deployment settings: configuration hosts, the ad SDK key and units, the social and store
// links. The bundled defaults (config/settings.default.toml, built in) are overridden key by
// key with a TOML file given as `--settings FILE`.
//
// Keys are dotted paths into the TOML tables: "ads.sdk_key", "config.common_host".
// Secret values never leave this class in readable form through Describe; callers must not
// log what GetString returns for a secret key either.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class Settings {
 public:
  using Value = std::variant<std::string, std::int64_t, double, bool, std::vector<std::string>>;
  using Values = std::map<std::string, Value, std::less<>>;

  // Largest settings file read; anything bigger is a mistake, not a deployment.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  static Settings Defaults();
  // Merges `file` over the defaults. On a missing, unreadable or malformed file, or one that is
  // not a regular file of at most kMaxFileBytes, returns nullopt and puts "FILE: what is wrong"
  // or "FILE:LINE:COLUMN: what is wrong" into `*error`.
  static std::optional<Settings> Load(const std::filesystem::path& file, std::string* error);
  // The same for text already in memory; `sourceName` stands for the file in messages.
  static std::optional<Settings> Parse(std::string_view text, std::string_view sourceName,
                                       std::string* error);

  // The settings the program runs with, for code far from main(): the bundled defaults until
  // the program puts the loaded ones in place at start. Read it where it is needed: SetCurrent
  // replaces what earlier reads referred to.
  static const Settings& Current();
  static void SetCurrent(Settings settings);

  // A missing key or one of another kind gives `def`. An integer reads as a double.
  bool Has(std::string_view dottedKey) const;
  std::string GetString(std::string_view dottedKey, std::string_view def = "") const;
  std::int64_t GetInt(std::string_view dottedKey, std::int64_t def = 0) const;
  double GetDouble(std::string_view dottedKey, double def = 0.0) const;
  bool GetBool(std::string_view dottedKey, bool def = false) const;
  std::vector<std::string> GetStringList(std::string_view dottedKey) const;

  // Keys that start with `prefix` followed by a dot (all keys for an empty prefix), sorted.
  std::vector<std::string> KeysUnder(std::string_view prefix) const;

  // Anything under a "secrets" table, and keys whose last part contains "key", "unit",
  // "secret", "token" or "password" (in any case).
  static bool IsSecret(std::string_view dottedKey);

  // One "key = value" line per setting, sorted, secret values shown as "****".
  std::string Describe() const;

  bool operator==(const Settings& other) const = default;

 private:
  explicit Settings(Values values) : values_(std::move(values)) {}
  const Value* Find(std::string_view dottedKey) const;

  Values values_;
};

}  // namespace platform
