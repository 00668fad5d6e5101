#pragma once
// The SQLite file behind the preference store. Only the store uses it; game code never sees
// SQLite. Every call reports how it went instead of throwing, and tells a damaged file (to be
// set aside) from a file that merely cannot be reached right now (to be retried).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/prefs/preference_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

enum class DatabaseStatus {
  Ok,
  Damaged,      // not a preference database, or its contents are corrupt
  Unavailable,  // cannot be opened or written now: permissions, full disk, locks
};

struct DatabaseResult {
  DatabaseStatus status = DatabaseStatus::Ok;
  std::string message;  // why, for the log; empty when Ok

  bool ok() const { return status == DatabaseStatus::Ok; }
};

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Keys changed since the last save: a value to store, or nullopt for a deleted key.
using PreferenceChanges =
    std::unordered_map<std::string, std::optional<PreferenceValue>, StringHash, std::equal_to<>>;

struct PreferenceRow {
  std::string key;
  PreferenceValue value;
};

class PreferenceDatabase {
 public:
  // Opens or creates the file, checks that it is a healthy preference database and readies
  // it for durable writes, waiting up to `lockWaitMs` for another program's locks. On failure
  // `*out` stays empty.
  static DatabaseResult Open(const std::filesystem::path& file, int lockWaitMs,
                             std::unique_ptr<PreferenceDatabase>* out);

  ~PreferenceDatabase();
  PreferenceDatabase(const PreferenceDatabase&) = delete;
  PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

  DatabaseResult LoadAll(std::vector<PreferenceRow>* rows);

  // How long later calls wait for another program's locks before giving up as Unavailable.
  void SetLockWait(int milliseconds);
  // True when this connection gave the file its schema: the file held nothing before.
  bool createdHere() const { return createdHere_; }

  // Writes the changes in one transaction; on failure nothing of them is written. In the
  // write-ahead log the commit survives the process being killed at once, and a power cut once
  // SyncToDisk has run; otherwise it is on disk when Write returns.
  DatabaseResult Write(const PreferenceChanges& changes, bool deleteAllFirst);
  bool writeAheadLog() const { return writeAheadLog_; }

  // Puts everything committed to `file`'s write-ahead log on disk, through a connection of its
  // own, from any thread. `*complete` is false when some of it must wait for a later call.
  static DatabaseResult SyncToDisk(const std::filesystem::path& file, bool* complete);

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  explicit PreferenceDatabase(sqlite3* db) : db_(db) {}
  DatabaseResult Prepare();
  DatabaseResult Fail(int code, std::string_view doing) const;
  DatabaseResult Exec(const char* sql, std::string_view doing);
  // Reads what the file is in one snapshot; `*fresh` when it holds nothing yet.
  DatabaseResult Inspect(bool* fresh);
  // Gives a fresh file the schema, unless someone else did so meanwhile (`*raced`).
  DatabaseResult CreateSchema(bool* raced);

  sqlite3* db_ = nullptr;
  bool createdHere_ = false;
  bool writeAheadLog_ = false;
  Statement begin_, commit_, rollback_, upsert_, erase_, eraseAll_, selectAll_;
};

}  // namespace platform
