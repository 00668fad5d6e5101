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
  go = true;
  pool.Wait();
  EXPECT_EQ(done.load(), 3);
}

TEST_P(WorkerPoolTest, AJobsExceptionReachesWaitAndThePoolGoesOn) {
  WorkerPool pool(GetParam());
  std::atomic<int> ran{0};
  EXPECT_THROW(pool.Run(20,
                        [&](std::size_t i) {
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

}  // namespace
