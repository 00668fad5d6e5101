#pragma once
// The game's persistent preferences: 32-bit integers and texts by key.
//
// Reads are answered from memory. Writes change memory at once and are saved by Commit, which
// the game calls at the end of every frame, on application pause and on quit: all writes of
// one frame land in the file together or not at all, and once Commit has returned they survive
// the process being killed and the machine losing power.
//
// Nothing here throws or crashes. A damaged file is moved aside and the game starts from the
// defaults; a file that cannot be written (full disk, unwritable folder) keeps the values in
// memory, is reported once per run of failures, and is retried at every later Commit.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/prefs/preference_database.h"
#include "platform/prefs/preference_value.h"

namespace platform {

class PreferenceStore {
 public:
  static constexpr std::string_view kFileName = "prefs.db";  // inside the data folder

  // Loads `file` (creating it and missing folders as needed). Always returns a store.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
  // A store without a file; Commit only forgets what changed.
  static std::unique_ptr<PreferenceStore> InMemory();

  // The store game code reads and writes. An in-memory store until one is set.
  static PreferenceStore& Current();
  // Replaces the current store and hands back the previous one (nullptr restores a fresh
  // in-memory store). Destroying the previous one saves what it has left.
  static std::unique_ptr<PreferenceStore> SetCurrent(std::unique_ptr<PreferenceStore> store);

  ~PreferenceStore();  // commits what is left
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A key holds the kind of its last write; reading it as the other kind gives the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;
  bool HoldsText(std::string_view key) const;
  // What `key` holds, worded for a warning about it: "-50", "the text \"abc\"" (escaped) or
  // "nothing".
  std::string DescribeStored(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Saves every change since the last commit in one transaction; nothing when nothing changed.
  void Commit();

  // Save state, for the debug overlay.
  const std::filesystem::path& File() const { return file_; }  // empty when in memory
  std::size_t PendingChanges() const { return pending_.size() + (deleteAllPending_ ? 1 : 0); }
  std::uint64_t CommittedTransactions() const { return transactions_; }
  bool SaveFailing() const { return failing_; }

 private:
  explicit PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

  const PreferenceValue* Find(std::string_view key) const;
  void Write(std::string_view key, PreferenceValue value);
  // Opens the file, setting a damaged one aside. Loads its rows into memory when `load`.
  DatabaseResult Connect(bool load);
  void ReportSaveFailure(const DatabaseResult& result);

  using Values = std::unordered_map<std::string, PreferenceValue, StringHash, std::equal_to<>>;

  std::filesystem::path file_;
  std::unique_ptr<PreferenceDatabase> database_;
  Values values_;
  PreferenceChanges pending_;
  bool deleteAllPending_ = false;
  bool loaded_ = false;  // memory started from the file's rows
  bool failing_ = false;
  std::uint64_t transactions_ = 0;
};

}  // namespace platform
