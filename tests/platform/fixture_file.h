#pragma once
// The bytes of a file under tests/fixtures.

#include <fstream>
#include <sstream>
#include <string>

namespace dravolin_test {

inline std::string FixtureBytes(const std::string& relativePath) {
  std::ifstream in(std::string(DRAVOLIN_FIXTURES) + "/" + relativePath, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace dravolin_test
