// The main of every test program. The game's log goes only to its ring, where tests read it;
// DRAVOLIN_TEST_LOG=1 sends it to stderr as well, for looking at a failing test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"

int main(int argc, char** argv) {
  const char* show = std::getenv("DRAVOLIN_TEST_LOG");
  engine::SetLogToStderr(show != nullptr && *show != '\0' && *show != '0');
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
