#include "platform/prefs/disk_sync.h"

namespace platform {

DiskSync::DiskSync(std::function<bool()> sync, std::chrono::milliseconds interval)
    : sync_(std::move(sync)),
      interval_(interval),
      thread_([this](std::stop_token stop) { Run(stop); }) {}

DiskSync::~DiskSync() {
  thread_.request_stop();  // wakes the worker, which syncs what is pending before it returns
  thread_.join();
}

void DiskSync::Committed() {
  {
    std::lock_guard lock(mutex_);
    pending_ = true;
  }
  wake_.notify_one();
}

void DiskSync::SyncSoon() {
  {
    std::lock_guard lock(mutex_);
    if (!pending_) return;  // everything committed is on disk already
    soon_ = true;
  }
  wake_.notify_one();
}

std::uint64_t DiskSync::syncs() const {
  std::lock_guard lock(mutex_);
  return syncs_;
}

void DiskSync::Run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, stop, [&] { return pending_; });
    if (!pending_) return;  // stopping with nothing left to sync
    // At most one sync an interval, unless a pause or the quit wants it now.
    if (!soon_ && !stop.stop_requested())
      wake_.wait_until(lock, stop, lastSync_ + interval_, [&] { return soon_; });
    const bool last = stop.stop_requested();  // the quit: one more try whatever comes of it
    pending_ = false;
    soon_ = false;
    lock.unlock();
    const bool complete = sync_();
    lock.lock();
    lastSync_ = std::chrono::steady_clock::now();
    ++syncs_;
    if (!complete) pending_ = true;
    if (last) return;
  }
}

}  // namespace platform
