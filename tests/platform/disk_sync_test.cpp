/*
 * Checks when DiskSync calls the sync function it is given: spaced by an interval while commits
 * keep coming, at once on a pause or at destruction, and again after an incomplete sync. Recorder
 * supplies that function and notes the time of each call, while WaitFor polls until the expected
 * calls have come. Each DiskSync lives in an inner scope, so leaving the scope plays the part of
 * the quit.
 */
#include "platform/prefs/disk_sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Records when each sync ran; `complete` says what the sync answers.
struct Recorder {
  std::mutex mutex;
  std::vector<Clock::time_point> at;
  std::atomic<bool> complete = true;
  // The returned function holds a pointer to this Recorder, so the Recorder must be declared
  // before the DiskSync that calls it.
  std::function<bool()> Sync() {
    return [this] {
      std::lock_guard lock(mutex);
      at.push_back(Clock::now());
      return complete.load();
    };
  }
  std::size_t count() {
    std::lock_guard lock(mutex);
    return at.size();
  }
};

bool WaitFor(const std::function<bool()>& done) {
  const auto giveUp = Clock::now() + 20s;
  while (!done()) {
    if (Clock::now() > giveUp) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

TEST(DiskSync, SyncsAtMostOnceAnIntervalHoweverOftenCommitsCome) {
  Recorder r;
  constexpr auto kInterval = 100ms;
  {
    DiskSync sync(r.Sync(), kInterval);
    const auto until = Clock::now() + 450ms;
    while (Clock::now() < until) {
      sync.Committed();
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(WaitFor([&] { return sync.syncs() >= 3; }));
    // Declared after `sync`, the lock is released before the DiskSync is destroyed, whose last
    // sync needs the same mutex.
    std::lock_guard lock(r.mutex);  // the quit's own sync, at the end of the scope, may come sooner
    for (std::size_t i = 1; i < r.at.size(); ++i)
      EXPECT_GE(r.at[i] - r.at[i - 1], kInterval - 1ms) << "sync " << i << " came too soon";
  }
}

TEST(DiskSync, NothingCommittedNothingSynced) {
  Recorder r;
  {
    DiskSync sync(r.Sync(), 1ms);
    sync.SyncSoon();  // a pause with nothing new
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_EQ(r.count(), 0u);
}

TEST(DiskSync, APauseOrTheQuitSyncsWithoutWaitingForTheInterval) {
  for (bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "pause");
    Recorder r;
    {
      // With an interval of an hour, a second sync within the test can come just from SyncSoon or
      // the destructor.
      DiskSync sync(r.Sync(), std::chrono::hours(1));
      sync.Committed();
      ASSERT_TRUE(WaitFor([&] { return r.count() == 1; }));  // the first sync is not held back
      sync.Committed();
      if (!quit) {
        sync.SyncSoon();
        EXPECT_TRUE(WaitFor([&] { return r.count() == 2; }));
      }
    }
    EXPECT_EQ(r.count(), 2u);
  }
}

TEST(DiskSync, AnIncompleteSyncIsTriedAgainAndTheQuitTriesOnceMore) {
  Recorder r;
  r.complete = false;
  {
    DiskSync sync(r.Sync(), 20ms);
    sync.Committed();
    EXPECT_TRUE(WaitFor([&] { return r.count() >= 3; }));  // without another commit
  }
  const std::size_t atQuit = r.count();
  // 50 ms spans two retry intervals, so a worker still retrying would show up in the count.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(r.count(), atQuit);  // and then it stopped
}

}  // namespace
}  // namespace platform
