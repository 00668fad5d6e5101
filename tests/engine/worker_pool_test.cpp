/*
 * Checks a worker pool that runs numbered jobs on its workers and on the calling thread. The
 * parameterised tests repeat with 0, 1 and 3 workers and count job runs in atomics, because jobs
 * may overlap. The last test narrows this thread's CPU mask and checks the worker counts derived
 * from it.
 */
#include <sched.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/worker_pool.h"

using engine::WorkerPool;

namespace {

class WorkerPoolTest : public ::testing::TestWithParam<int> {};

TEST_P(WorkerPoolTest, EveryJobRunsOnceInEveryBatch) {
  WorkerPool pool(GetParam());
  // The caller counts as a thread too, so a pool of 0 workers still reports 1.
  EXPECT_EQ(pool.threads(), GetParam() + 1);
  for (std::size_t count : {0u, 1u, 7u, 500u}) {
    std::vector<std::atomic<int>> runs(count);
    pool.Run(count, [&](std::size_t i) { runs[i].fetch_add(1); });
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << i << " of " << count;
  }
}

TEST_P(WorkerPoolTest, StartReturnsBeforeTheJobsAndWaitSeesThemDone) {
  WorkerPool pool(GetParam());
  std::atomic<bool> go{false};
  std::atomic<int> done{0};
  // The jobs cannot finish before the caller lets them, so Start must not wait for them.
  pool.Start(3, [&](std::size_t) {
    while (!go.load()) std::this_thread::yield();
    done.fetch_add(1);
  });
  // With 0 workers the jobs can run only inside Wait, so the flag must be set before it.
  go = true;
  pool.Wait();
  EXPECT_EQ(done.load(), 3);
}

TEST_P(WorkerPoolTest, AJobsExceptionReachesWaitAndThePoolGoesOn) {
  WorkerPool pool(GetParam());
  std::atomic<int> ran{0};
  EXPECT_THROW(pool.Run(20,
                        [&](std::size_t i) {
                          // Counted before the throw, so job 5 is among the 20.
                          ran.fetch_add(1);
                          if (i == 5) throw std::runtime_error("job 5");
                        }),
               std::runtime_error);
  EXPECT_EQ(ran.load(), 20);  // the others still ran
  ran = 0;
  pool.Run(4, [&](std::size_t) { ran.fetch_add(1); });
  EXPECT_EQ(ran.load(), 4);
}

INSTANTIATE_TEST_SUITE_P(Workers, WorkerPoolTest, ::testing::Values(0, 1, 3),
                         [](const ::testing::TestParamInfo<int>& workers) {
                           return std::to_string(workers.param) + "Workers";
                         });

TEST(WorkerPoolCoresTest, WorkersFollowTheCoresThisThreadMayUseNotTheMachines) {
  cpu_set_t original;
  ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &original)) allowed.push_back(cpu);
  EXPECT_EQ(WorkerPool::UsableCores(), static_cast<int>(allowed.size()));
  if (allowed.size() < 3) GTEST_SKIP() << "needs three cores to restrict to two";
  cpu_set_t two;  // as under taskset -c with two of them
  CPU_ZERO(&two);
  CPU_SET(allowed[0], &two);
  CPU_SET(allowed[1], &two);
  ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
  const int cores = WorkerPool::UsableCores();
  const int workers = WorkerPool::WorkersFor(6);
  const int capped = WorkerPool::WorkersFor(0);
  // Restored before the expectations, so a failing one cannot leave later tests on two cores.
  ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
  EXPECT_EQ(cores, 2);
  // Two cores less one for the caller leave 1, although 6 was allowed.
  EXPECT_EQ(workers, 1);
  EXPECT_EQ(capped, 0);
}

}  // namespace
