#pragma once
// The game without a window: a virtual clock whose frames of 1/fps s run as fast as the
// machine allows. It plays on its own, answers the automation driver (--drive, --script) or
// plays the demo.

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>

#include "app/front_end.h"

namespace app {

enum class HeadlessMode {
  Run,     // frames until the game quits or Ctrl-C
  Drive,   // driver commands on `in`, answers on `out`
  Script,  // driver commands from a file, answers on `out`
  Demo,    // a played session described on `out`
};

class HeadlessFrontEnd : public FrontEnd {
 public:
  // `demo` names the session the Demo mode plays (empty: the race).
  HeadlessFrontEnd(HeadlessMode mode, double fps, std::filesystem::path script, std::istream& in,
                   std::ostream& out, std::string demo = {});
  int Run(Game& game) override;

 private:
  HeadlessMode mode_;
  double fps_;
  std::filesystem::path script_;
  std::istream& in_;
  std::ostream& out_;
  std::string demo_;
};

}  // namespace app
