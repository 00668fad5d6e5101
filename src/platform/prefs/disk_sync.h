#pragma once
// Makes committed progress safe from a power cut without a frame waiting for the disk.
//
// A commit lands in the write-ahead log without an fsync: it survives the process being
// killed at once, and a power cut once this worker has synced it. The worker syncs at most
// once an interval after a commit, at once when asked (application pause), and a last time
// when it goes (quit), so a power cut loses at most the last interval of progress.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class DiskSync {
 public:
  static constexpr std::chrono::milliseconds kInterval{1000};

  // `sync` runs on the worker's thread; it answers false when some committed work is still
  // not on disk, which is then tried again an interval later.
  explicit DiskSync(std::function<bool()> sync, std::chrono::milliseconds interval = kInterval);
  ~DiskSync();  // syncs what is still pending, then stops
  DiskSync(const DiskSync&) = delete;
  DiskSync& operator=(const DiskSync&) = delete;

  // A commit landed: it is synced within the interval.
  void Committed();
  // Syncs what is committed now, without waiting for the interval; returns at once.
  void SyncSoon();
  // Syncs done so far.
  std::uint64_t syncs() const;

 private:
  void Run(std::stop_token stop);

  std::function<bool()> sync_;
  std::chrono::milliseconds interval_;
  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  bool pending_ = false;  // committed since the last sync
  bool soon_ = false;
  std::uint64_t syncs_ = 0;
  std::chrono::steady_clock::time_point lastSync_{};
  std::jthread thread_;  // last: it starts after, and stops before, everything above
};

}  // namespace platform
