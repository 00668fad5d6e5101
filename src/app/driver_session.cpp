#include "app/driver_session.h"

#include <string>

namespace app {

void AnswerCommands(Driver& driver, std::istream& in, std::ostream& out, CommandSource source,
                    bool (*stop)()) {
  std::string line;
  while (!driver.finished() && !(stop && stop()) && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (source == CommandSource::Script) {
      const auto first = line.find_first_not_of(" \t");
      if (first == std::string::npos || line[first] == '#') continue;
    }
    out << driver.Answer(line) << '\n';
    out.flush();
  }
}

}  // namespace app
