// A commit must be in the file before Commit returns, whole: the process may be killed right
// after any frame. The power may be cut too: then at most the last second is lost, and no
// frame waits for the disk to make it so.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/prefs/preference_store.h"
#include "platform/prefs_test_support.h"

namespace platform {
namespace {

using testing::LogCapture;
using testing::TempDir;

constexpr int kKeysPerFrame = 10;

// Runs in the child: frame after frame, writes the frame number into every key, commits and
// then tells the parent the frame is saved. Never returns; the parent kills it.
[[noreturn]] void SaveFramesForever(const std::filesystem::path& file, int reportFd) {
  auto store = PreferenceStore::Open(file);
  for (int frame = 1;; ++frame) {
    for (int k = 0; k < kKeysPerFrame; ++k) store->SetInt("key" + std::to_string(k), frame);
    store->SetString("frame", std::to_string(frame));
    store->Commit();
    if (store->SaveFailing()) _exit(2);
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(3);
  }
}

TEST(PreferenceDurability, KilledProcessKeepsEveryCommittedFrameWhole) {
  // Kill after a different number of saved frames each round, so the kill lands at different
  // points of the child's save.
  for (int framesBeforeKill : {1, 2, 5, 13, 40}) {
    SCOPED_TRACE("killed after frame " + std::to_string(framesBeforeKill));
    TempDir dir;
    const auto file = dir / "prefs.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveFramesForever(file, fds[1]);
    }
    close(fds[1]);

    int acknowledged = 0;
    while (acknowledged < framesBeforeKill) {
      int frame = 0;
      if (read(fds[0], &frame, sizeof frame) != sizeof frame) break;
      acknowledged = frame;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;
    // Frames reported while the kill was on its way were saved too.
    for (int frame = 0; read(fds[0], &frame, sizeof frame) == sizeof frame;) acknowledged = frame;
    close(fds[0]);
    ASSERT_GE(acknowledged, framesBeforeKill);

    LogCapture log;
    auto store = PreferenceStore::Open(file);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
    const int saved = store->GetInt("key0");
    EXPECT_GE(saved, acknowledged) << "a committed frame was lost";
    EXPECT_LE(saved, acknowledged + 1);
    for (int k = 1; k < kKeysPerFrame; ++k)
      EXPECT_EQ(store->GetInt("key" + std::to_string(k)), saved) << "a frame was saved in part";
    EXPECT_EQ(store->GetString("frame"), std::to_string(saved));
  }
}

// A VFS in front of the default one that watches the write-ahead log: every write to it must be
// followed by an fsync before Commit returns, or a power cut after the frame can undo it.
class WalSyncWatch {
 public:
  WalSyncWatch() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "wal-sync-watch";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~WalSyncWatch() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }

  // The store's worker syncs while the test thread commits.
  std::atomic<int> writes = 0;
  std::atomic<int> syncs = 0;
  std::atomic<int> syncsOnTestThread = 0;
  std::atomic<bool> unsynced = false;  // written since the last fsync

 private:
  struct File {
    sqlite3_file base;
    WalSyncWatch* watch;
    bool isWal;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* watch = static_cast<WalSyncWatch*>(vfs->pAppData);
    File* file = Of(f);
    file->watch = watch;
    file->isWal = (flags & SQLITE_OPEN_WAL) != 0;
    int rc = watch->real_->xOpen(watch->real_, name, file->Real(), flags, outFlags);
    if (rc != SQLITE_OK || !file->Real()->pMethods) {
      f->pMethods = nullptr;
      return rc;
    }
    // Filled on the first open, on the test's thread, before the store's worker opens files
    // of its own: rewriting it then would hand the other thread's calls to the real methods.
    if (watch->methods_.iVersion == 0) {
      watch->methods_ = *file->Real()->pMethods;
      watch->methods_.xClose = [](sqlite3_file* p) {
        return Of(p)->Real()->pMethods->xClose(Of(p)->Real());
      };
      watch->methods_.xRead = [](sqlite3_file* p, void* data, int amount, sqlite3_int64 offset) {
        return Of(p)->Real()->pMethods->xRead(Of(p)->Real(), data, amount, offset);
      };
      watch->methods_.xWrite = [](sqlite3_file* p, const void* data, int amount,
                                  sqlite3_int64 offset) {
        if (Of(p)->isWal) {
          ++Of(p)->watch->writes;
          Of(p)->watch->unsynced = true;
        }
        return Of(p)->Real()->pMethods->xWrite(Of(p)->Real(), data, amount, offset);
      };
      watch->methods_.xTruncate = [](sqlite3_file* p, sqlite3_int64 size) {
        return Of(p)->Real()->pMethods->xTruncate(Of(p)->Real(), size);
      };
      watch->methods_.xSync = [](sqlite3_file* p, int syncFlags) {
        int result = Of(p)->Real()->pMethods->xSync(Of(p)->Real(), syncFlags);
        if (Of(p)->isWal && result == SQLITE_OK) {
          ++Of(p)->watch->syncs;
          if (std::this_thread::get_id() == Of(p)->watch->testThread_)
            ++Of(p)->watch->syncsOnTestThread;
          Of(p)->watch->unsynced = false;
        }
        return result;
      };
      watch->methods_.xFileSize = [](sqlite3_file* p, sqlite3_int64* size) {
        return Of(p)->Real()->pMethods->xFileSize(Of(p)->Real(), size);
      };
      watch->methods_.xLock = [](sqlite3_file* p, int level) {
        return Of(p)->Real()->pMethods->xLock(Of(p)->Real(), level);
      };
      watch->methods_.xUnlock = [](sqlite3_file* p, int level) {
        return Of(p)->Real()->pMethods->xUnlock(Of(p)->Real(), level);
      };
      watch->methods_.xCheckReservedLock = [](sqlite3_file* p, int* out) {
        return Of(p)->Real()->pMethods->xCheckReservedLock(Of(p)->Real(), out);
      };
      watch->methods_.xFileControl = [](sqlite3_file* p, int op, void* arg) {
        return Of(p)->Real()->pMethods->xFileControl(Of(p)->Real(), op, arg);
      };
      watch->methods_.xSectorSize = [](sqlite3_file* p) {
        return Of(p)->Real()->pMethods->xSectorSize(Of(p)->Real());
      };
      watch->methods_.xDeviceCharacteristics = [](sqlite3_file* p) {
        return Of(p)->Real()->pMethods->xDeviceCharacteristics(Of(p)->Real());
      };
      watch->methods_.xShmMap = [](sqlite3_file* p, int region, int size, int extend,
                                   void volatile** out) {
        return Of(p)->Real()->pMethods->xShmMap(Of(p)->Real(), region, size, extend, out);
      };
      watch->methods_.xShmLock = [](sqlite3_file* p, int offset, int n, int lockFlags) {
        return Of(p)->Real()->pMethods->xShmLock(Of(p)->Real(), offset, n, lockFlags);
      };
      watch->methods_.xShmBarrier = [](sqlite3_file* p) {
        Of(p)->Real()->pMethods->xShmBarrier(Of(p)->Real());
      };
      watch->methods_.xShmUnmap = [](sqlite3_file* p, int deleteFlag) {
        return Of(p)->Real()->pMethods->xShmUnmap(Of(p)->Real(), deleteFlag);
      };
      watch->methods_.xFetch = [](sqlite3_file* p, sqlite3_int64 offset, int amount, void** out) {
        return Of(p)->Real()->pMethods->xFetch(Of(p)->Real(), offset, amount, out);
      };
      watch->methods_.xUnfetch = [](sqlite3_file* p, sqlite3_int64 offset, void* data) {
        return Of(p)->Real()->pMethods->xUnfetch(Of(p)->Real(), offset, data);
      };
    }
    f->pMethods = &watch->methods_;
    return SQLITE_OK;
  }

  std::thread::id testThread_ = std::this_thread::get_id();
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};  // the default VFS uses one method table for all its files
};

// Waits (generously: the machine may be busy) for `done`; false if it never came.
template <typename Done>
bool WaitFor(Done done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(PreferenceDurability, FramesNeverSyncTheLogThemselvesAndTheWorkerPutsItOnDisk) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  WalSyncWatch watch;
  auto store = PreferenceStore::Open(file);
  store->SetInt("warm", 1);
  store->Commit();
  watch.syncsOnTestThread = 0;  // opening may sync; frames must not
  for (int frame = 0; frame < 20; ++frame) {
    watch.writes = 0;
    for (int k = 0; k < kKeysPerFrame; ++k) store->SetInt("key" + std::to_string(k), frame);
    store->Commit();
    EXPECT_GT(watch.writes, 0) << "the commit did not go through the write-ahead log";
  }
  EXPECT_EQ(watch.syncsOnTestThread, 0) << "a frame waited for an fsync";
  // Commits stop: within about a second the worker has synced all of them.
  EXPECT_TRUE(WaitFor([&] { return store->DiskSyncs() >= 1 && !watch.unsynced; }));
  EXPECT_GE(watch.syncs, 1);
  EXPECT_EQ(watch.syncsOnTestThread, 0);
}

// What the file alone holds, without its write-ahead log: what a power cut would leave if the
// log had not been synced.
int KeyInFileAlone(const std::filesystem::path& file, const TempDir& scratch) {
  const auto copy = scratch / "alone.db";
  std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
  auto store = PreferenceStore::Open(copy);
  return store->GetInt("key", -1);
}

TEST(PreferenceDurability, PauseAndQuitPutEverythingCommittedIntoTheFileAtOnce) {
  struct Case {
    const char* what;
    bool quit;
  };
  for (const Case c : {Case{"pause", false}, Case{"quit", true}}) {
    SCOPED_TRACE(c.what);
    TempDir dir, scratch;
    const auto file = dir / "prefs.db";
    auto store = PreferenceStore::Open(file);
    store->SetInt("key", 1);
    store->Commit();
    ASSERT_TRUE(WaitFor([&] { return store->DiskSyncs() >= 1; }));
    // Within a second of the last sync, only a pause or the quit syncs again.
    store->SetInt("key", 2);
    store->Commit();
    if (c.quit) {
      store.reset();
    } else {
      store->SyncToDisk();
      ASSERT_TRUE(WaitFor([&] { return store->DiskSyncs() >= 2; }));
    }
    EXPECT_EQ(KeyInFileAlone(file, scratch), 2);
  }
}
}  // namespace
}  // namespace platform
