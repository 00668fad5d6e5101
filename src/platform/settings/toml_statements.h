#pragma once
// Which keys each statement of a TOML text assigns and on which lines it stands, read without
// the parser. When the parser stops on a broken value it gives only a place; this names the
// setting the place belongs to, so an error about a secret can leave the value out.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TomlStatement {
  // Dotted from the top: the statement's own key first, then any keys of inline tables in it.
  std::vector<std::string> keys;
  int firstLine = 0;  // counting from 1
  int lastLine = 0;
};

// Every "key = value" statement, in order. Text the scanner cannot make sense of is skipped
// over, never refused: the parser is the judge of what is valid.
std::vector<TomlStatement> ScanTomlStatements(std::string_view text);

}  // namespace platform
