/*
 * Parses TOML text and flattens its tables into dotted keys, merged over the values the caller
 * passes in. A recursive reader walks the parsed document, converts each leaf to one of the
 * setting kinds and checks it; the first failure stops the walk. It fills a copy, which replaces
 * the caller's map only when the whole document has passed. When the text does not parse, its raw
 * statements are scanned instead, to learn whether the failing line belongs to a secret setting.
 */
#include "platform/settings/settings_toml.h"

#include <toml++/toml.h>

#include <optional>

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <initializer_list>

#include "engine/core/log.h"
#include "platform/settings/toml_statements.h"

namespace platform {

// The cases follow the order of the types in Settings::Value, so the two must change together.
const char* SettingKindName(std::size_t kindIndex) {
  switch (kindIndex) {
    case 0:
      return "a text";
    case 1:
      return "an integer";
    case 2:
      return "a number";
    case 3:
      return "a boolean";
    default:
      return "a list of texts";
  }
}

namespace {

const char* KindName(const Settings::Value& value) {
  return SettingKindName(value.index());
}

// The exception goes one way: 3.5 where the default is the integer 3 is refused. An accepted
// integer stays an integer in the map, which is why GetDouble converts it.
bool SameKind(const Settings::Value& known, const Settings::Value& given) {
  if (known.index() == given.index()) return true;
  // 3 where the default says 3.0 is still a number.
  return std::holds_alternative<double>(known) && std::holds_alternative<std::int64_t>(given);
}

// Hosts are "scheme://host[:port]": nothing else may be glued to the paths the game adds.
bool IsHostKey(std::string_view key) {
  return key == "config.common_host" || key == "config.category_host";
}

// Empty when `text` is a host the game may fetch from; otherwise what is wrong with it.
std::string HostProblem(std::string_view text) {
  std::string_view rest;
  if (text.rfind("https://", 0) == 0) {
    rest = text.substr(8);
  } else if (text.rfind("http://", 0) == 0) {
    rest = text.substr(7);
  } else {
    return "must start with http:// or https://";
  }
  // "localhost:8080" splits into "localhost" and "8080"; without a colon the host is all of
  // `rest`. A path or a trailing slash ends up in the host or the port and is refused there.
  const std::size_t colon = rest.find(':');
  const std::string_view host = rest.substr(0, colon);
  if (host.empty()) return "has no host name";
  for (char c : host) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.')
      return "may hold only a host name and a port, as scheme://host[:port]";
  }
  if (colon != std::string_view::npos) {
    const std::string_view port = rest.substr(colon + 1);
    int value = 0;
    // from_chars stops at the first character that is not part of the number without failing:
    // "80/x" gives 80 with `end` at the slash, hence the comparison with the end of the port. A
    // number too large for an int sets `ec`.
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value < 1 ||
        value > 65535) {
      return "has a port that is not a number from 1 to 65535";
    }
  }
  return {};
}

// Text settings that name one of a few modes.
struct Choices {
  std::string_view key;
  std::initializer_list<std::string_view> allowed;
};
const Choices kChoices[] = {
    {"network.reachability", {"auto", "online", "offline"}},
};

// Empty when `value` may stand at `key`; otherwise what is wrong.
std::string CheckChoice(const std::string& key, const Settings::Value& value) {
  const auto* text = std::get_if<std::string>(&value);
  // Only texts are judged here; other kinds are left to the kind check in ReadTable.
  if (!text) return {};
  for (const Choices& c : kChoices) {
    if (c.key != key) continue;
    std::string names;
    for (std::string_view allowed : c.allowed) {
      // A match returns at once, so `names` is complete only when it is needed for the message.
      if (allowed == *text) return {};
      names += names.empty() ? "" : ", ";
      names += fmt::format("\"{}\"", allowed);
    }
    return fmt::format("{} must be one of {}, not \"{}\"", key, names, *text);
  }
  return {};
}

bool HasKeysUnder(const Settings::Values& values, const std::string& prefix) {
  std::string withDot = prefix + ".";
  // This is the first key not less than "prefix."; if any key starts with that, this one does, so
  // one comparison is enough.
  auto it = values.lower_bound(withDot);
  return it != values.end() && it->first.compare(0, withDot.size(), withDot) == 0;
}

// Serves a single document. The source name and both maps are borrowed and must outlive it. After
// a failed ReadTable `error` holds the reason and `*values_` may be partly filled.
class Reader {
 public:
  Reader(std::string_view sourceName, const Settings::Values* known, Settings::Values* values)
      : sourceName_(sourceName), known_(known), values_(values) {}

  // For sdk_key under [ads] the outer call passes "" and meets the table, and the inner one runs
  // with the prefix "ads" and stores "ads.sdk_key". toml++ walks a table in key order, so with
  // several mistakes the one reported need not be the first in the file.
  bool ReadTable(const toml::table& table, const std::string& prefix) {
    for (auto&& [name, node] : table) {
      std::string key =
          prefix.empty() ? std::string(name.str()) : prefix + "." + std::string(name.str());
      if (const toml::table* inner = node.as_table()) {
        // With a default value at "a.b", a table [a.b] would otherwise add keys below a name that
        // is itself a value.
        if (known_ && known_->count(key))
          return Fail(node, fmt::format("{} must be a value, not a table", key));
        if (!ReadTable(*inner, key)) return false;
        continue;
      }
      Settings::Value value;
      if (!ToValue(node, key, &value)) return false;
      if (std::string wrong = CheckChoice(key, value); !wrong.empty()) return Fail(node, wrong);
      if (known_) {
        // There are three cases: a key with a default must match its kind, a name that is a table
        // in the defaults may not become a value, and any other key is at most warned about and
        // still stored.
        auto knownValue = known_->find(key);
        if (knownValue != known_->end()) {
          if (!SameKind(knownValue->second, value))
            return Fail(node, fmt::format("{} must be {}, not {}", key,
                                          KindName(knownValue->second), KindName(value)));
        } else if (HasKeysUnder(*known_, key)) {
          return Fail(node, fmt::format("{} must be a table", key));
        } else if (key.rfind("secrets.", 0) != 0) {  // secrets are the deployment's own
          WarnUnknown(node, key);
        }
      }
      // Stands outside the `known_` block, so hosts in the bundled defaults are checked too.
      if (IsHostKey(key)) {
        if (const auto* text = std::get_if<std::string>(&value)) {
          if (std::string problem = HostProblem(*text); !problem.empty())
            return Fail(node, fmt::format("{} = \"{}\" {}", key, *text, problem));
        }
      }
      (*values_)[key] = std::move(value);
    }
    return true;
  }

  std::string Where(const toml::node& node) const {
    return fmt::format("{}:{}:{}", sourceName_, node.source().begin.line,
                       node.source().begin.column);
  }

  // A file of thousands of stray keys gets ten lines and a count, not a flood.
  void SummariseWarnings() const {
    // With 13 unknown settings, ten have their own line and this one reports 3 more.
    if (unknown_ > kListedWarnings)
      engine::LogWarning("settings: {}: {} more unknown settings not listed", sourceName_,
                         unknown_ - kListedWarnings);
  }

  std::string error;

 private:
  static constexpr int kListedWarnings = 10;

  void WarnUnknown(const toml::node& node, const std::string& key) {
    // Counts past the limit as well, because SummariseWarnings needs the full number.
    if (++unknown_ <= kListedWarnings)
      engine::LogWarning("settings: {}: unknown setting {} (a typo?)", Where(node),
                         engine::EscapeForLog(key));
  }

  bool Fail(const toml::node& node, std::string_view what) {
    error = fmt::format("{}: {}", Where(node), what);
    // The constant false lets callers write `return Fail(...)`.
    return false;
  }

  bool ToValue(const toml::node& node, const std::string& key, Settings::Value* out) {
    if (const auto* text = node.as_string()) {
      *out = text->get();
    } else if (const auto* integer = node.as_integer()) {
      *out = integer->get();
    } else if (const auto* number = node.as_floating_point()) {
      *out = number->get();
    } else if (const auto* boolean = node.as_boolean()) {
      *out = boolean->get();
    } else if (const toml::array* array = node.as_array()) {
      std::vector<std::string> list;
      for (const toml::node& element : *array) {
        const auto* item = element.as_string();
        // Passes the element, not the array, so the message points at the wrong item. An empty
        // array gives an empty list.
        if (!item) return Fail(element, fmt::format("{} may hold only texts", key));
        list.push_back(item->get());
      }
      *out = std::move(list);
    } else {
      // ReadTable handles tables before calling this, so dates and times are what is left.
      return Fail(node, fmt::format("{}: dates and times are not supported; write a text", key));
    }
    return true;
  }

  std::string_view sourceName_;
  const Settings::Values* known_;
  Settings::Values* values_;
  int unknown_ = 0;
};

// The first secret setting whose statement covers `line`, if any.
std::optional<std::string> SecretSettingOnLine(std::string_view text, int line) {
  // The parser left no document to ask, so the raw text is scanned. One statement can cover
  // several lines and keys, as an inline table does, and one secret key among them is enough.
  for (const TomlStatement& statement : ScanTomlStatements(text)) {
    if (line < statement.firstLine || line > statement.lastLine) continue;
    for (const std::string& key : statement.keys)
      if (Settings::IsSecret(key)) return key;
  }
  return std::nullopt;
}

}  // namespace

bool ReadSettingsToml(std::string_view text, std::string_view sourceName,
                      const Settings::Values* known, Settings::Values* values, std::string* error) {
  toml::table document;
  try {
    document = toml::parse(text, sourceName);
  } catch (const toml::parse_error& e) {
    const auto& where = e.source().begin;
    // The parser's words quote the text it stopped at, which for a secret is the secret itself.
    if (auto secret = SecretSettingOnLine(text, static_cast<int>(where.line))) {
      *error = fmt::format("{}:{}:{}: the value of {} is not valid (not shown: it is secret)",
                           sourceName, where.line, where.column, engine::EscapeForLog(*secret));
    } else {
      *error = fmt::format("{}:{}:{}: {}", sourceName, where.line, where.column, e.description());
    }
    return false;
  }
  Settings::Values read = *values;  // all or nothing: a bad key leaves `*values` untouched
  Reader reader(sourceName, known, &read);
  const bool readAll = reader.ReadTable(document, "");
  // Runs before the result is checked, so the count is logged even when the walk stopped early.
  reader.SummariseWarnings();
  if (!readAll) {
    *error = reader.error;
    return false;
  }
  *values = std::move(read);
  return true;
}

}  // namespace platform
