#pragma once
// A few threads kept for the whole run, for splitting one frame's work between them and the
// thread that asks. Starting threads every frame would cost more than some of the work.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  // `workers` threads besides the caller's (fewer when the system gives fewer); with none,
  // every job runs on the caller.
  explicit WorkerPool(int workers);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The workers and the calling thread together.
  int threads() const { return static_cast<int>(workers_.size()) + 1; }

  // Hands job(0) … job(count - 1) to the workers and returns at once; `job` must stay valid
  // until Wait. A batch still running is waited for first.
  void Start(std::size_t count, std::function<void(std::size_t)> job);
  // Runs what is left of the batch on this thread too, and returns once all of it has run.
  // Rethrows the first exception a job threw.
  void Wait();
  // Start and Wait.
  void Run(std::size_t count, std::function<void(std::size_t)> job);

  // Workers for a pool here: one fewer than the cores this thread may run on, at most `most`.
  static int WorkersFor(int most);
  static int UsableCores();

 private:
  void Work();
  // Runs jobs of the batch until none is left; called with `lock` held, returns with it held.
  void RunJobs(std::unique_lock<std::mutex>& lock);

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable started_, finished_;
  std::function<void(std::size_t)> job_;
  std::size_t count_ = 0, next_ = 0, unfinished_ = 0;
  std::exception_ptr error_;
  bool stopping_ = false;
};

}  // namespace engine
