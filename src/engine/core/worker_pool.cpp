/*
 * Shares a numbered batch of jobs between waiting threads and the caller. Start publishes the
 * batch under the mutex and wakes the workers; each thread in RunJobs takes the next index,
 * releases the lock for the job, then counts it off. Wait joins that loop and sleeps until the
 * last job is counted. `job_` is read without the lock, so it may change only when no job is
 * unfinished.
 */
#include "engine/core/worker_pool.h"

#include <sched.h>

#include <algorithm>
#include <system_error>

namespace engine {

WorkerPool::WorkerPool(int workers) {
  for (int i = 0; i < workers; ++i) {
    try {
      workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // as many as the system gives
    }
  }
}

WorkerPool::~WorkerPool() {
  {
    std::unique_lock lock(mutex_);
    stopping_ = true;
  }
  started_.notify_all();
  // Workers check `stopping_` only after RunJobs finds no index left, so a batch already started
  // is still finished here.
  for (std::thread& t : workers_) t.join();
}

int WorkerPool::UsableCores() {
  // Under taskset or a container's CPU set the process may use fewer cores than the machine
  // has; more threads than that only take turns on them.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int cores = CPU_COUNT(&allowed);
    if (cores > 0) return cores;
  }
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int WorkerPool::WorkersFor(int most) {
  // One core is left for the caller: 8 cores with `most` 4 give 4 workers, and a single core gives
  // none.
  return std::clamp(UsableCores() - 1, 0, most);
}

void WorkerPool::Start(std::size_t count, std::function<void(std::size_t)> job) {
  // This may rethrow an error of the previous batch, and then the new one is not started.
  Wait();
  {
    std::unique_lock lock(mutex_);
    job_ = std::move(job);
    count_ = count;
    next_ = 0;
    unfinished_ = count;
    error_ = nullptr;
  }
  if (count > 0) started_.notify_all();
}

void WorkerPool::Wait() {
  std::unique_lock lock(mutex_);
  RunJobs(lock);
  // Having no index left to take only means all jobs were handed out; others may still be running.
  finished_.wait(lock, [this] { return unfinished_ == 0; });
  job_ = nullptr;
  if (error_) {
    std::exception_ptr error = error_;
    error_ = nullptr;
    std::rethrow_exception(error);
  }
}

void WorkerPool::Run(std::size_t count, std::function<void(std::size_t)> job) {
  Start(count, std::move(job));
  Wait();
}

void WorkerPool::RunJobs(std::unique_lock<std::mutex>& lock) {
  while (next_ < count_) {
    const std::size_t index = next_++;
    lock.unlock();
    std::exception_ptr error;
    try {
      job_(index);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    // Later errors are dropped, and the remaining jobs still run.
    if (error && !error_) error_ = error;
    if (--unfinished_ == 0) finished_.notify_all();
  }
}

void WorkerPool::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    started_.wait(lock, [this] { return stopping_ || next_ < count_; });
    if (stopping_) return;
    RunJobs(lock);
  }
}

}  // namespace engine
