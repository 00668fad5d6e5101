#include "platform/settings/toml_statements.h"

namespace platform {

namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  std::vector<TomlStatement> Run() {
    while (!AtEnd()) {
      const char c = text_[i_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        Advance();
      } else if (c == '#') {
        SkipComment();
      } else if (c == '[') {
        Header();
      } else {
        Statement();
      }
    }
    return std::move(statements_);
  }

 private:
  bool AtEnd() const { return i_ >= text_.size(); }
  bool At(std::string_view s) const { return text_.substr(i_, s.size()) == s; }
  void Advance() {
    if (text_[i_] == '\n') ++line_;
    ++i_;
  }
  void SkipComment() {
    while (!AtEnd() && text_[i_] != '\n') ++i_;
  }

  // A dotted key up to one of `stops` or the end of the line, quotes taken off, blanks around
  // the dots dropped.
  std::string Key(std::string_view stops) {
    std::string key;
    while (!AtEnd() && text_[i_] != '\n' && stops.find(text_[i_]) == std::string_view::npos) {
      const char c = text_[i_];
      if (c == '"' || c == '\'') {
        ++i_;
        while (!AtEnd() && text_[i_] != c && text_[i_] != '\n') {
          if (c == '"' && text_[i_] == '\\' && i_ + 1 < text_.size() && text_[i_ + 1] != '\n') ++i_;
          key += text_[i_++];
        }
        if (!AtEnd() && text_[i_] == c) ++i_;
      } else if (c == ' ' || c == '\t') {
        ++i_;
      } else {
        key += text_[i_++];
      }
    }
    return key;
  }

  // From its opening quote to past its closing one (or the end of the line for a one-line
  // string that is never closed, the end of the text for a long one).
  void SkipString() {
    const char quote = text_[i_];
    const std::string triple(3, quote);
    if (At(triple)) {
      i_ += 3;
      while (!AtEnd() && !At(triple)) {
        if (quote == '"' && text_[i_] == '\\' && i_ + 1 < text_.size()) Advance();
        Advance();
      }
      // Up to two quotes may stand right before the closing three and belong to the text.
      for (int n = 0; n < 5 && !AtEnd() && text_[i_] == quote; ++n) ++i_;
      return;
    }
    ++i_;
    while (!AtEnd() && text_[i_] != quote && text_[i_] != '\n') {
      if (quote == '"' && text_[i_] == '\\' && i_ + 1 < text_.size() && text_[i_ + 1] != '\n') ++i_;
      ++i_;
    }
    if (!AtEnd() && text_[i_] == quote) ++i_;
  }

  void Header() {
    const bool arrayOfTables = At("[[");
    i_ += arrayOfTables ? 2 : 1;
    table_ = Key("]");
    SkipComment();  // the closing brackets and whatever follows them on the line
  }

  void Statement() {
    TomlStatement statement;
    statement.firstLine = line_;
    const std::string key = Key("=");
    statement.keys.push_back(table_.empty() ? key : table_ + "." + key);
    if (!AtEnd() && text_[i_] == '=') ++i_;
    Value(statement);
    statement.lastLine = line_;
    statements_.push_back(std::move(statement));
  }

  // The value after "=", to the end of its line once every bracket it opened is closed.
  void Value(TomlStatement& statement) {
    struct Open {
      char close;
      std::string key;  // the key its contents belong to
    };
    std::vector<Open> open;
    std::string current = statement.keys.front();
    bool keyNext = false;  // just inside "{" or after a "," between its members
    while (!AtEnd()) {
      const char c = text_[i_];
      if (c == '\n' && open.empty()) break;
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        Advance();
      } else if (c == '#') {
        SkipComment();
      } else if (keyNext && c != '}') {
        const std::string inner = Key("=}");
        current = open.back().key + "." + inner;
        statement.keys.push_back(current);
        if (!AtEnd() && text_[i_] == '=') ++i_;
        keyNext = false;
      } else if (c == '"' || c == '\'') {
        SkipString();
      } else if (c == '[' || c == '{') {
        open.push_back({c == '[' ? ']' : '}', current});
        keyNext = c == '{';
        ++i_;
      } else if (c == ']' || c == '}') {
        if (!open.empty()) open.pop_back();
        current = open.empty() ? statement.keys.front() : open.back().key;
        keyNext = false;
        ++i_;
      } else if (c == ',' && !open.empty() && open.back().close == '}') {
        current = open.back().key;
        keyNext = true;
        ++i_;
      } else {
        ++i_;
      }
    }
  }

  std::string_view text_;
  std::size_t i_ = 0;
  int line_ = 1;
  std::string table_;
  std::vector<TomlStatement> statements_;
};

}  // namespace

std::vector<TomlStatement> ScanTomlStatements(std::string_view text) {
  return Scanner(text).Run();
}

}  // namespace platform
