// What the store does when its file lets it down: damaged files are set aside, unwritable
// ones keep the game going from memory until saving works again.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/prefs/preference_store.h"
#include "platform/prefs_test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using testing::LogCapture;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// A healthy preference file of several pages, closed so everything is in the main file.
std::string HealthyFileBytes(const TempDir& dir) {
  const auto file = dir / "healthy.db";
  {
    auto store = PreferenceStore::Open(file);
    // 200 values of 100 bytes make 20,000 bytes before keys and page overhead, already above the
    // 16,384 bytes the damage test asks for.
    for (int i = 0; i < 200; ++i)
      store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    store->Commit();
  }
  std::string bytes = ReadFile(file);
  fs::remove(file);
  return bytes;
}

// Runs the SQL on a new database and returns the bytes of the closed file. The file is removed
// because the damage test calls this three times with the same folder: a leftover other.db would
// carry the scores table into the next case.
std::string SqliteFileWith(const TempDir& dir, const char* sql) {
  const auto file = dir / "other.db";
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::string bytes = ReadFile(file);
  fs::remove(file);
  return bytes;
}

std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  // directory_iterator promises no order, so sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(PreferenceFailures, DamagedFileIsSetAsideAndTheGameStartsFromDefaults) {
  TempDir source;
  const std::string healthy = HealthyFileBytes(source);
  ASSERT_GT(healthy.size(), 4u * 4096) << "the truncation cases need several pages";
  std::string garbage(8192, '\0');
  // Multiplying by an odd number and keeping the low byte gives a fixed pattern that starts 7,
  // 138, 13, so it cannot be taken for SQLite's text header and is the same on every run.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 131 + 7);

  struct Case {
    const char* name;
    std::string bytes;
  };
  // The first four cases are not intact databases. The last three open fine in SQLite and must be
  // refused for what they hold: no matching id, user_version 7, or the right id and version 1 with
  // a table of another name.
  const Case cases[] = {
      {"garbage bytes", garbage},
      {"cut inside the header", healthy.substr(0, 50)},
      {"cut at a page boundary", healthy.substr(0, 2 * 4096)},
      {"cut inside a page", healthy.substr(0, healthy.size() - 1000)},
      {"another program's database", SqliteFileWith(source,
                                                    "CREATE TABLE scores (x); "
                                                    "INSERT INTO scores VALUES (1);")},
      {"a newer schema", SqliteFileWith(source,
                                        "PRAGMA application_id = 1146246736; "
                                        "PRAGMA user_version = 7; CREATE TABLE t (x);")},
      {"our id but no table", SqliteFileWith(source,
                                             "PRAGMA application_id = 1146246736; "
                                             "PRAGMA user_version = 1; "
                                             "CREATE TABLE prefs_old (x);")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto file = dir / "prefs.db";
    WriteFile(file, c.bytes);

    LogCapture log;
    auto store = PreferenceStore::Open(file);
    // HealthyFileBytes wrote key0, so a cut copy may still contain it. Its absence shows that the
    // store starts empty instead of keeping what rows it can still read.
    EXPECT_FALSE(store->HasKey("key0"));
    EXPECT_FALSE(store->SaveFailing());

    std::vector<fs::path> setAside;
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test.
    // The fresh prefs.db and its side files are left out.
    for (const fs::path& f : FilesIn(dir.path()))
      if (f.filename().string().rfind("prefs.db.damaged-", 0) == 0) setAside.push_back(f);
    // Must be an ASSERT, since the next line indexes the first element. A failure here ends the
    // whole test, including the cases still to come.
    ASSERT_EQ(setAside.size(), 1u);
    const fs::path aside = setAside[0];
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two binary strings of several
    // pages.
    EXPECT_TRUE(ReadFile(aside) == c.bytes) << "the damaged file is kept as it was";

    auto errors = log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(file.string()), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find(aside.string()), std::string::npos) << errors[0].text;

    // The fresh file works.
    store->SetInt("totalMoney", 250);
    store->Commit();
    store.reset();
    // A second capture, so that the error expected from the first opening is not counted against
    // the reopening.
    LogCapture reopenLog;
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("totalMoney"), 250);
    EXPECT_TRUE(reopenLog.Lines(LogLevel::Error).empty());
  }
}

TEST(PreferenceFailures, EmptyFileIsAFreshStoreNotADamagedOne) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  WriteFile(file, "");
  LogCapture log;
  auto store = PreferenceStore::Open(file);
  EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
  store->SetInt("Sound", 0);
  store->Commit();
  store.reset();
  // The default is 1 and the stored value 0, so reading 0 proves that the value came from the
  // file.
  EXPECT_EQ(PreferenceStore::Open(file)->GetInt("Sound", 1), 0);
  for (const fs::path& f : FilesIn(dir.path()))
    EXPECT_EQ(f.filename().string().find("damaged"), std::string::npos);
}

// Permission bits do not stop root, so the folder is made unusable in a way that does: its
// path runs through a regular file, and every open fails with ENOTDIR.
TEST(PreferenceFailures, UnreachableFolderKeepsValuesInMemoryAndRetries) {
  TempDir dir;
  const fs::path blocker = dir / "data";
  WriteFile(blocker, "not a folder");
  const fs::path file = blocker / "prefs.db";

  LogCapture log;
  auto store = PreferenceStore::Open(file);
  EXPECT_TRUE(store->SaveFailing());
  store->SetInt("totalMoney", 500);
  store->Commit();
  store->SetString("level2", "unlocked");
  store->Commit();
  // Nothing was set since the last commit, yet the two unsaved changes are still there to retry.
  // This third failure must not add a warning either.
  store->Commit();
  EXPECT_EQ(store->GetInt("totalMoney"), 500);
  EXPECT_EQ(store->GetString("level2"), "unlocked");
  // Counts the two changed keys, not the failed commits.
  EXPECT_EQ(store->PendingChanges(), 2u);
  auto warnings = log.Lines(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u) << "one warning for the whole run of failures";
  EXPECT_NE(warnings[0].text.find(file.string()), std::string::npos);
  EXPECT_TRUE(log.Lines(LogLevel::Error).empty()) << "an unreachable file is not a damaged one";

  fs::remove(blocker);
  fs::create_directory(blocker);
  // No value is set after the folder appears: this commit alone has to open the file and write
  // both values held in memory.
  store->Commit();
  EXPECT_FALSE(store->SaveFailing());
  EXPECT_EQ(store->PendingChanges(), 0u);
  EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
  store.reset();

  auto reopened = PreferenceStore::Open(file);
  EXPECT_EQ(reopened->GetInt("totalMoney"), 500);
  EXPECT_EQ(reopened->GetString("level2"), "unlocked");
}

// Caps the size of files this process may write, which fails writes even for root, the way a
// full disk does. SIGXFSZ is ignored meanwhile so the write fails instead of killing us.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit drops, so no write can meet the low limit while SIGXFSZ
  // still kills the process.
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    // Starting from the old limits keeps rlim_max as it was. Only the soft limit is lowered, which
    // is why the destructor may raise it again without special rights.
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undoes the constructor in reverse: the limit goes up first, and only then does the signal get
  // its old handler back.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  sighandler_t previousHandler_;
};

TEST(PreferenceFailures, FailedSavesWarnOncePerRunAndCatchUpLater) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  // The += operator appends to the name itself and gives prefs.db-wal, where / would give a path
  // below prefs.db.
  fs::path wal = file;
  wal += "-wal";
  auto store = PreferenceStore::Open(file);
  store->SetInt("totalMoney", 1);
  store->Commit();
  ASSERT_TRUE(fs::exists(wal));

  LogCapture log;
  for (int streak = 0; streak < 2; ++streak) {
    SCOPED_TRACE("run of failures " + std::to_string(streak + 1));
    {
      // The cap equals the current size of the log, so a commit that has to append to it fails. It
      // is measured anew in each run because the successful commit ending the first run makes the
      // log longer. The enclosing block lifts the cap before the commit that must succeed.
      FileSizeLimit limit(fs::file_size(wal));
      for (int frame = 0; frame < 3; ++frame) {
        store->SetString("big" + std::to_string(streak) + "_" + std::to_string(frame),
                         std::string(8000, 'x'));
        store->Commit();
        EXPECT_TRUE(store->SaveFailing());
      }
    }
    // Three in both runs, not six in the second, because the first run's changes were saved in
    // between.
    EXPECT_EQ(store->PendingChanges(), 3u);
    EXPECT_EQ(store->GetString("big" + std::to_string(streak) + "_2").size(), 8000u);
    // One warning after the first run and two after the second: six failed commits give two
    // warnings, and the success between the runs is what allows the second.
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), static_cast<std::size_t>(streak + 1));

    store->Commit();
    EXPECT_FALSE(store->SaveFailing());
    EXPECT_EQ(store->PendingChanges(), 0u);
  }
  EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
  store.reset();

  auto reopened = PreferenceStore::Open(file);
  EXPECT_EQ(reopened->GetInt("totalMoney"), 1);
  for (int streak = 0; streak < 2; ++streak)
    for (int frame = 0; frame < 3; ++frame)
      EXPECT_EQ(reopened->GetString("big" + std::to_string(streak) + "_" + std::to_string(frame)),
                std::string(8000, 'x'));
}

}  // namespace
}  // namespace platform
