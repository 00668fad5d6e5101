#pragma once
// Feeding a driver its commands line by line and writing the answers, for --drive (stdin) and
// --script FILE.

#include <istream>
#include <ostream>

#include "app/driver.h"

namespace app {

enum class CommandSource {
  Pipe,    // every line is a command and gets exactly one answer
  Script,  // a file a person wrote: blank lines and lines starting with '#' are skipped
};

// Answers lines until the input ends or the driver is finished (a quit command, the game quit,
// told to stop). Each answer is flushed at once, so a driving process can wait for it. A line
// longer than Driver::kMaxLineBytes gets an error answer and ends the session: false then,
// true when it ended as asked.
bool AnswerCommands(Driver& driver, std::istream& in, std::ostream& out, CommandSource source);

}  // namespace app
