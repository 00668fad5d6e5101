#pragma once
// A fresh in-memory preference store per test (a fresh install) and the log lines a test
// caused.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/prefs/preference_store.h"

namespace progress_test {

class FreshInstall {
 public:
  FreshInstall() { platform::PreferenceStore::SetCurrent(platform::PreferenceStore::InMemory()); }
  ~FreshInstall() { platform::PreferenceStore::SetCurrent(nullptr); }
  platform::PreferenceStore& store() { return platform::PreferenceStore::Current(); }
};

class LogCapture {
 public:
  LogCapture() { engine::LogLinesSince(0, &start_); }
  std::vector<std::string> Lines(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : engine::LogLinesSince(start_, nullptr)) {
      if (line.level == level) out.push_back(line.text);
    }
    return out;
  }
  // How many lines of any level read exactly `text`.
  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& line : engine::LogLinesSince(start_, nullptr)) n += line.text == text ? 1 : 0;
    return n;
  }

 private:
  std::uint64_t start_ = 0;
};

}  // namespace progress_test
