#pragma once
// The game's persistent preferences: 32-bit integers and texts by key.
//
// Reads are answered from memory. Writes change memory at once and are saved by Commit, which
// the game calls at the end of every frame, on application pause and on quit: all writes of
// one frame land in the file together or not at all, and once Commit has returned they survive
// the process being killed. No frame waits for the disk: a worker thread syncs the file at most
// once a second after a commit, at once on SyncToDisk (application pause) and when the store
// goes (quit), so a power cut loses at most the last second of progress.
//
// Nothing here throws or crashes, and nothing the file holds is ever replaced by values the
// game never read. A damaged file is moved aside and the game starts from the defaults. A file
// that exists but cannot be read at start (another program holds a lock on it, no permission)
// is waited for a few seconds; after that this run keeps its progress in memory only and never
// writes the file. A file that cannot be written later (full disk, another program's lock)
// keeps the changes in memory, is reported once per run of failures, and is retried at every
// later Commit, which never waits for a lock.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/prefs/disk_sync.h"
#include "platform/prefs/preference_database.h"
#include "platform/prefs/preference_value.h"

namespace platform {

class PreferenceStore {
 public:
  static constexpr std::string_view kFileName = "prefs.db";  // inside the data folder
  // How long opening waits for another program's lock before giving up on the file.
  static constexpr int kOpenLockWaitMs = 3000;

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
  // What `key` holds, worded for a warning about it: "-50", "the text \"abc\"" (escaped as
  // every log line escapes outside text) or "nothing".
  std::string DescribeStored(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Saves every change since the last commit in one transaction; nothing when nothing changed.
  void Commit();
  // At application pause: puts what is committed on disk now, on the worker; returns at once.
  void SyncToDisk();

  // Save state, for the debug overlay.
  const std::filesystem::path& File() const { return file_; }  // empty when in memory
  std::size_t PendingChanges() const { return pending_.size() + (deleteAllPending_ ? 1 : 0); }
  std::uint64_t CommittedTransactions() const { return transactions_; }
  bool SaveFailing() const { return failing_; }
  // True once the file turned out unreadable: this run's progress lives in memory only.
  bool SessionOnly() const { return sessionOnly_; }
  std::uint64_t DiskSyncs() const;  // done by the worker so far

 private:
  explicit PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

  const PreferenceValue* Find(std::string_view key) const;
  void Write(std::string_view key, PreferenceValue value);
  // Opens the file, setting a damaged one aside. Loads its rows into memory when `load`.
  DatabaseResult Connect(bool load, int lockWaitMs);
  void ReportSaveFailure(const DatabaseResult& result);
  // A commit landed in the file: the worker syncs it within the second.
  void AfterCommit();
  // Gives up on the file for this run, saying why.
  void KeepSessionOnly(std::string_view why);

  using Values = std::unordered_map<std::string, PreferenceValue, StringHash, std::equal_to<>>;

  std::filesystem::path file_;
  std::unique_ptr<PreferenceDatabase> database_;
  std::unique_ptr<DiskSync> diskSync_;  // after the database: it goes first
  Values values_;
  PreferenceChanges pending_;
  bool deleteAllPending_ = false;
  bool loaded_ = false;  // memory started from the file's rows
  bool failing_ = false;
  bool sessionOnly_ = false;
  std::uint64_t transactions_ = 0;
};

}  // namespace platform
