// Other programs on the preference file: a backup tool or the sqlite3 shell holding its locks,
// or a file someone is still creating. None of them may cost the player stored progress, and
// none may stall a frame.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/preference_store.h"
#include "platform/prefs_test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using testing::LogCapture;
using testing::TempDir;

// A second connection to the file, as another program would hold it.
class OtherConnection {
 public:
  explicit OtherConnection(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
  }
  ~OtherConnection() { Close(); }
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;

  int Exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  }
  void Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }
  sqlite3* db() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// Holds the file so that nobody else may even read it, as `sqlite3 prefs.db` does after
// ".dbconfig" tricks or a backup tool in exclusive mode: the first read takes the lock for good.
void LockAgainstReaders(OtherConnection& other) {
  ASSERT_EQ(other.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                       "SELECT count(*) FROM prefs;"),
            SQLITE_OK)
      << sqlite3_errmsg(other.db());
}

void WriteProgress(const fs::path& file, int money, int score) {
  auto store = PreferenceStore::Open(file);
  store->SetInt("totalMoney", money);
  store->SetInt("totalScore", score);
}

TEST(PreferenceLocks, AFileLockedAtStartIsNeverOverwrittenByTheSessionThatCouldNotReadIt) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  WriteProgress(file, 5000, 90000);

  OtherConnection other(file);
  LockAgainstReaders(other);
  {
    LogCapture log;
    auto store = PreferenceStore::Open(file);
    EXPECT_TRUE(store->SessionOnly());
    EXPECT_EQ(store->GetInt("totalMoney"), 0) << "nothing could be read";
    auto errors = log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(file.string()), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find("memory only"), std::string::npos) << errors[0].text;

    // A won level, saved at the end of frames, with the lock going away in between.
    store->SetInt("totalMoney", 200);
    store->SetInt("totalScore", 200);
    store->Commit();
    other.Close();
    store->SetString("level2", "unlocked");
    store->Commit();
    EXPECT_EQ(store->GetInt("totalMoney"), 200) << "the session plays on in memory";
    EXPECT_FALSE(store->SaveFailing());
  }  // quitting saves what is left

  auto reopened = PreferenceStore::Open(file);
  EXPECT_FALSE(reopened->SessionOnly());
  EXPECT_EQ(reopened->GetInt("totalMoney"), 5000);
  EXPECT_EQ(reopened->GetInt("totalScore"), 90000);
  EXPECT_FALSE(reopened->HasKey("level2"));
}

TEST(PreferenceLocks, ALockReleasedSoonAfterTheStartIsWaitedFor) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  WriteProgress(file, 5000, 90000);

  OtherConnection other(file);
  LockAgainstReaders(other);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.Close();
  });
  auto store = PreferenceStore::Open(file);
  release.join();
  EXPECT_FALSE(store->SessionOnly());
  EXPECT_EQ(store->GetInt("totalMoney"), 5000);
  store->SetInt("totalMoney", 5200);
  store->Commit();
  EXPECT_EQ(store->PendingChanges(), 0u);
  store.reset();
  EXPECT_EQ(PreferenceStore::Open(file)->GetInt("totalMoney"), 5200);
}

TEST(PreferenceLocks, ASaveThatFindsTheFileLockedDoesNotWaitAndLandsAtALaterFrame) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  WriteProgress(file, 1000, 0);
  auto store = PreferenceStore::Open(file);
  ASSERT_EQ(store->GetInt("totalMoney"), 1000);

  OtherConnection other(file);
  ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK) << sqlite3_errmsg(other.db());
  // The lock goes a moment after the save starts, sooner than the quarter second saves used
  // to wait: a save that waited for it would land.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    other.Exec("COMMIT");
  });
  LogCapture log;
  store->SetInt("totalMoney", 1200);
  store->Commit();
  const std::size_t pendingAfterBusySave = store->PendingChanges();
  const bool failingAfterBusySave = store->SaveFailing();
  release.join();
  EXPECT_EQ(pendingAfterBusySave, 1u) << "the frame waited for the lock";
  EXPECT_TRUE(failingAfterBusySave);
  EXPECT_EQ(store->GetInt("totalMoney"), 1200);
  EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u);

  store->SetInt("totalMoney", 1400);
  store->Commit();
  EXPECT_EQ(store->PendingChanges(), 0u);
  EXPECT_FALSE(store->SaveFailing());
  EXPECT_FALSE(store->SessionOnly()) << "a busy save is not an unreadable file";
  other.Close();
  store.reset();
  EXPECT_EQ(PreferenceStore::Open(file)->GetInt("totalMoney"), 1400);
}

// The folder cannot be reached at start, and by the time it can, someone else has made the
// file: it holds progress this session never read.
TEST(PreferenceLocks, AFileThatAppearsAfterAFailedStartIsNotOverwritten) {
  TempDir dir;
  const fs::path folder = dir / "data";
  testing::WriteFile(folder, "not a folder");
  const fs::path file = folder / "prefs.db";
  auto store = PreferenceStore::Open(file);
  ASSERT_TRUE(store->SaveFailing());
  store->SetInt("totalMoney", 200);
  store->Commit();

  fs::remove(folder);
  fs::create_directory(folder);
  WriteProgress(file, 5000, 90000);
  LogCapture log;
  store->Commit();
  EXPECT_TRUE(store->SessionOnly());
  EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
  store->SetInt("totalMoney", 400);
  store.reset();
  EXPECT_EQ(PreferenceStore::Open(file)->GetInt("totalMoney"), 5000);
}

// Another program creates the preference file while the store opens it. The other program's
// creation is run at every statement the store sends in turn, so each way the two can
// interleave is tried once.
struct Interleaving {
  sqlite3* creator = nullptr;
  std::vector<std::string> creation;  // statements that make a filled preference file
  sqlite3* watched = nullptr;         // the store's connection
  int statementsBefore = 0;           // the creation runs before this statement of the store
  int statementsSeen = 0;
  bool ran = false;
  bool committed = false;

  void Run() {
    ran = true;
    sqlite3_busy_timeout(creator, 0);  // never wait inside the store's statement
    bool ok = true;
    for (const std::string& sql : creation)
      ok = ok && sqlite3_exec(creator, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) sqlite3_exec(creator, "ROLLBACK", nullptr, nullptr, nullptr);
    committed = ok;
  }
};
Interleaving* gInterleaving = nullptr;

int OnStatement(unsigned, void* context, void*, void*) {
  auto* db = static_cast<sqlite3*>(context);
  if (!gInterleaving) return 0;  // the store's connection outlives the trial
  Interleaving& at = *gInterleaving;
  if (db == at.watched && !at.ran && ++at.statementsSeen == at.statementsBefore) at.Run();
  return 0;
}

int WatchNewConnections(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
  if (gInterleaving && !gInterleaving->watched) {
    gInterleaving->watched = db;
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, OnStatement, db);
  }
  return SQLITE_OK;
}

// The statements that give an empty file the store's own schema, taken from a file the store
// made, plus one row of progress.
std::vector<std::string> CreationOfAFilledPreferenceFile(const TempDir& scratch) {
  const auto model = scratch / "model.db";
  PreferenceStore::Open(model)->SetInt("x", 1);
  std::vector<std::string> sql = {"PRAGMA journal_mode = WAL", "BEGIN IMMEDIATE"};
  OtherConnection reader(model);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(reader.db(), "SELECT sql FROM sqlite_schema WHERE sql NOT NULL", -1,
                     &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW)
    sql.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  sqlite3_finalize(statement);
  for (const char* pragma : {"application_id", "user_version"}) {
    sqlite3_prepare_v2(reader.db(), (std::string("PRAGMA ") + pragma).c_str(), -1, &statement,
                       nullptr);
    sqlite3_step(statement);
    sql.push_back(std::string("PRAGMA ") + pragma + " = " +
                  std::to_string(sqlite3_column_int(statement, 0)));
    sqlite3_finalize(statement);
  }
  sql.emplace_back("INSERT INTO prefs (key, value) VALUES ('totalMoney', 1000)");
  sql.emplace_back("COMMIT");
  return sql;
}

TEST(PreferenceLocks, AFileAnotherProgramIsStillCreatingIsNeverSetAside) {
  TempDir scratch;
  const std::vector<std::string> creation = CreationOfAFilledPreferenceFile(scratch);
  ASSERT_GE(creation.size(), 7u);

  for (int before = 1;; ++before) {
    SCOPED_TRACE("the other program creates the file before the store's statement " +
                 std::to_string(before));
    ASSERT_LT(before, 100) << "the store never finished opening";
    TempDir dir;
    const auto file = dir / "prefs.db";
    Interleaving at;
    at.creation = creation;
    at.statementsBefore = before;
    ASSERT_EQ(sqlite3_open(file.c_str(), &at.creator), SQLITE_OK);

    gInterleaving = &at;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(WatchNewConnections));
    LogCapture log;
    auto store = PreferenceStore::Open(file);
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(WatchNewConnections));
    gInterleaving = nullptr;

    for (const auto& entry : fs::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
          << entry.path();
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty()) << log.Lines(LogLevel::Error)[0].text;
    EXPECT_FALSE(store->SessionOnly());
    EXPECT_FALSE(store->SaveFailing());
    if (at.committed) {
      EXPECT_EQ(store->GetInt("totalMoney"), 1000) << "the creator's row";
    }

    store->SetInt("Sound", 0);
    store->Commit();
    EXPECT_EQ(store->PendingChanges(), 0u);
    store.reset();
    sqlite3_close(at.creator);
    auto reopened = PreferenceStore::Open(file);
    EXPECT_EQ(reopened->GetInt("Sound", 1), 0);
    if (at.committed) {
      EXPECT_EQ(reopened->GetInt("totalMoney"), 1000);
    }
    if (!at.ran) break;  // the store finished opening before this statement
  }
}

}  // namespace
}  // namespace platform
