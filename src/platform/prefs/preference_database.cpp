#include "platform/prefs/preference_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include <fmt/format.h>

namespace platform {

namespace {

constexpr int kApplicationId = 0x44525650;  // "DRVP": a Dravolin preference file
constexpr int kSchemaVersion = 1;

// STRICT with an ANY column keeps each value's storage class exactly as written, so the text
// "123" comes back as a text and 7 as an integer; the checks keep foreign rows out.
// Runs inside the write transaction that found the file empty.
constexpr const char* kCreateSchema = R"sql(
CREATE TABLE prefs (
  key TEXT PRIMARY KEY NOT NULL,
  value ANY NOT NULL
    CHECK (typeof(value) = 'text' OR
           (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))
) STRICT, WITHOUT ROWID;
PRAGMA application_id = 1146246736;
PRAGMA user_version = 1;
COMMIT;
)sql";
static_assert(kApplicationId == 1146246736);

bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Steps a statement to its end and makes it ready for the next use.
int Run(sqlite3_stmt* statement) {
  int rc;
  do {
    rc = sqlite3_step(statement);
  } while (rc == SQLITE_ROW);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  int size = sqlite3_column_bytes(statement, column);
  return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

// The first column of the first row of `sql`, as text or number.
int QueryFirst(sqlite3* db, const char* sql, std::string* text, int* number) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      if (text) *text = ColumnText(statement, 0);
      if (number) *number = sqlite3_column_int(statement, 0);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_CORRUPT;  // these queries always answer a row
    }
  }
  sqlite3_finalize(statement);
  return rc;
}

}  // namespace

void PreferenceDatabase::StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

PreferenceDatabase::~PreferenceDatabase() {
  for (Statement* s : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_, &selectAll_})
    s->reset();
  sqlite3_close(db_);  // the last connection folds the WAL back into the file
}

DatabaseResult PreferenceDatabase::Fail(int code, std::string_view doing) const {
  std::string message =
      fmt::format("{}: {}", doing, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
  int systemError = db_ ? sqlite3_system_errno(db_) : 0;
  if (systemError != 0 && !IsDamage(code))
    message += fmt::format(" ({})", std::strerror(systemError));
  return {IsDamage(code) ? DatabaseStatus::Damaged : DatabaseStatus::Unavailable,
          std::move(message)};
}

DatabaseResult PreferenceDatabase::Exec(const char* sql, std::string_view doing) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return {};
  DatabaseResult result = Fail(rc, doing);
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return result;
}

DatabaseResult PreferenceDatabase::Open(const std::filesystem::path& file, int lockWaitMs,
                                        std::unique_ptr<PreferenceDatabase>* out) {
  out->reset();
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(file.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::unique_ptr<PreferenceDatabase> db(new PreferenceDatabase(raw));  // closes even on failure
  if (rc != SQLITE_OK) return db->Fail(rc, "opening");
  sqlite3_extended_result_codes(raw, 1);
  db->SetLockWait(lockWaitMs);

  bool fresh = false;
  if (DatabaseResult r = db->Inspect(&fresh); !r.ok()) return r;
  if (!fresh) {
    if (DatabaseResult r = db->Prepare(); !r.ok()) return r;
  }

  // A WAL commit with synchronous=NORMAL is one append and no fsync: once it returns, the frame
  // survives the process being killed, and SyncToDisk, off the main thread, makes it survive a
  // power cut. Where WAL is impossible the rollback journal needs EXTRA, which syncs every
  // commit and the folder after the journal is deleted.
  std::string mode;
  if ((rc = QueryFirst(raw, "PRAGMA journal_mode = WAL", &mode, nullptr)) != SQLITE_OK)
    return db->Fail(rc, "switching to the write-ahead log");
  db->writeAheadLog_ = mode == "wal";
  if (DatabaseResult r = db->Exec(
          db->writeAheadLog_ ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = EXTRA",
          "setting durable writes");
      !r.ok())
    return r;
  if (fresh) {
    bool raced = false;
    if (DatabaseResult r = db->CreateSchema(&raced); !r.ok()) return r;
    // Another program created the file while we looked: judge what it made, once.
    if (raced) {
      if (DatabaseResult r = db->Inspect(&fresh); !r.ok()) return r;
      if (fresh) return {DatabaseStatus::Unavailable, "another program is creating the file"};
    }
    if (DatabaseResult r = db->Prepare(); !r.ok()) return r;
  }
  *out = std::move(db);
  return {};
}

DatabaseResult PreferenceDatabase::SyncToDisk(const std::filesystem::path& file, bool* complete) {
  *complete = false;
  sqlite3* raw = nullptr;
  // Its own connection, so that it may run on another thread than the one that writes.
  int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  PreferenceDatabase db(raw);  // closes even on failure
  if (rc != SQLITE_OK) return db.Fail(rc, "syncing");
  sqlite3_extended_result_codes(raw, 1);
  // A connection finds the write-ahead log on its first read; before that it has none to sync.
  int version = 0;
  if ((rc = QueryFirst(raw, "PRAGMA user_version", nullptr, &version)) != SQLITE_OK)
    return db.Fail(rc, "syncing");
  // A checkpoint syncs the log, copies it into the file and syncs that. Passive: it never holds
  // up the game's next commit; frames it could not copy wait for the next sync.
  int logFrames = 0, copiedFrames = 0;
  rc =
      sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
  if (rc != SQLITE_OK) return db.Fail(rc, "syncing");
  *complete = copiedFrames >= logFrames;
  return {};
}

void PreferenceDatabase::SetLockWait(int milliseconds) {
  sqlite3_busy_timeout(db_, milliseconds);
}

DatabaseResult PreferenceDatabase::Inspect(bool* fresh) {
  // Look before writing anything: the first read of the header shows garbage and cut files,
  // and a file that is not ours must be set aside exactly as it was found. All of it is read
  // in one snapshot: separate reads could straddle another program's commit and take a file
  // caught half-created for someone else's.
  if (DatabaseResult r = Exec("BEGIN", "reading the file"); !r.ok()) return r;
  auto finish = [this](DatabaseResult result) {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    return result;
  };
  int applicationId = 0, version = 0, objects = 0, rc;
  if ((rc = QueryFirst(db_, "PRAGMA application_id", nullptr, &applicationId)) != SQLITE_OK ||
      (rc = QueryFirst(db_, "PRAGMA user_version", nullptr, &version)) != SQLITE_OK ||
      (rc = QueryFirst(db_, "SELECT count(*) FROM sqlite_schema", nullptr, &objects)) != SQLITE_OK)
    return finish(Fail(rc, "reading the file"));
  *fresh = objects == 0 && applicationId == 0 && version == 0;
  if (!*fresh && applicationId != kApplicationId)
    return finish({DatabaseStatus::Damaged,
                   fmt::format("not a preference file (application id {:#x})", applicationId)});
  if (!*fresh && version != kSchemaVersion)
    return finish({DatabaseStatus::Damaged, fmt::format("unknown schema version {}", version)});
  std::string verdict;
  if ((rc = QueryFirst(db_, "PRAGMA quick_check", &verdict, nullptr)) != SQLITE_OK)
    return finish(Fail(rc, "checking the file"));
  if (verdict != "ok") {
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    return finish({DatabaseStatus::Damaged, fmt::format("integrity check: {}", verdict)});
  }
  return finish({});
}

DatabaseResult PreferenceDatabase::CreateSchema(bool* raced) {
  *raced = false;
  if (DatabaseResult r = Exec("BEGIN IMMEDIATE", "creating the schema"); !r.ok()) return r;
  int objects = 0;
  if (int rc = QueryFirst(db_, "SELECT count(*) FROM sqlite_schema", nullptr, &objects);
      rc != SQLITE_OK) {
    DatabaseResult result = Fail(rc, "creating the schema");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return result;
  }
  if (objects != 0) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    *raced = true;
    return {};
  }
  if (DatabaseResult r = Exec(kCreateSchema, "creating the schema"); !r.ok()) return r;
  createdHere_ = true;
  return {};
}

DatabaseResult PreferenceDatabase::Prepare() {
  struct {
    Statement* statement;
    const char* sql;
  } const statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_,
       "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
       "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&eraseAll_, "DELETE FROM prefs"},
      {&selectAll_, "SELECT key, value FROM prefs"},
  };
  for (const auto& [statement, sql] : statements) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement->reset(raw);
    if (rc == SQLITE_OK) continue;
    // Our own id and version but no usable prefs table: someone else's idea of the schema.
    if ((rc & 0xff) == SQLITE_ERROR)
      return {DatabaseStatus::Damaged, fmt::format("wrong schema: {}", sqlite3_errmsg(db_))};
    return Fail(rc, "preparing statements");
  }
  return {};
}

DatabaseResult PreferenceDatabase::LoadAll(std::vector<PreferenceRow>* rows) {
  rows->clear();
  sqlite3_stmt* select = selectAll_.get();
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    PreferenceRow row;
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
      sqlite3_reset(select);
      return {DatabaseStatus::Damaged, "a key that is not a text"};
    }
    row.key = ColumnText(select, 0);
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 number = sqlite3_column_int64(select, 1);
        if (number < INT_MIN || number > INT_MAX) {
          sqlite3_reset(select);
          return {DatabaseStatus::Damaged, fmt::format("{} is out of range", row.key)};
        }
        row.value = PreferenceValue::Int(static_cast<int>(number));
        break;
      }
      case SQLITE_TEXT:
        row.value = PreferenceValue::Text(std::string(ColumnText(select, 1)));
        break;
      default:
        sqlite3_reset(select);
        return {DatabaseStatus::Damaged, fmt::format("{} is neither integer nor text", row.key)};
    }
    rows->push_back(std::move(row));
  }
  DatabaseResult result = rc == SQLITE_DONE ? DatabaseResult{} : Fail(rc, "reading preferences");
  sqlite3_reset(select);
  if (!result.ok()) rows->clear();
  return result;
}

DatabaseResult PreferenceDatabase::Write(const PreferenceChanges& changes, bool deleteAllFirst) {
  auto failed = [&](int rc) {
    DatabaseResult result = Fail(rc, "saving");
    if (!sqlite3_get_autocommit(db_)) Run(rollback_.get());
    return result;
  };
  if (int rc = Run(begin_.get()); rc != SQLITE_OK) return failed(rc);
  if (deleteAllFirst) {
    if (int rc = Run(eraseAll_.get()); rc != SQLITE_OK) return failed(rc);
  }
  for (const auto& [key, value] : changes) {
    sqlite3_stmt* statement = value ? upsert_.get() : erase_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value && value->isText)
      sqlite3_bind_text(statement, 2, value->text.data(), static_cast<int>(value->text.size()),
                        SQLITE_STATIC);
    else if (value)
      sqlite3_bind_int(statement, 2, value->number);
    int rc = Run(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_OK) return failed(rc);
  }
  if (int rc = Run(commit_.get()); rc != SQLITE_OK) return failed(rc);
  return {};
}

}  // namespace platform
