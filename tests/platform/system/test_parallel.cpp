#include "platform/system/parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/progress.h"

namespace vt::sys {
namespace {

// Blocks are combined in block order on the calling thread, each from the
// buffer its work used, and the pool bounds the buffers in flight.
TEST(BlockRunner, CombinesInBlockOrderOnTheCallingThread) {
  for (int threads : {1, 2, 3, 8}) {
    blockrunner r(100, threads);
    EXPECT_EQ(r.workers(), threads);
    std::vector<std::int64_t> value(static_cast<std::size_t>(r.buffers()), -1);
    std::vector<std::int64_t> order;
    std::atomic<int> otherthreads{0};
    const auto caller = std::this_thread::get_id();
    ASSERT_TRUE(r.run(
        [&](std::int64_t b, int w, int buf) {
          ASSERT_LT(w, r.workers());
          if (std::this_thread::get_id() != caller) ++otherthreads;
          value[static_cast<std::size_t>(buf)] = b * b;
        },
        [&](std::int64_t b, int buf) {
          EXPECT_EQ(std::this_thread::get_id(), caller);
          EXPECT_EQ(value[static_cast<std::size_t>(buf)], b * b);
          order.push_back(b);
        }));
    ASSERT_EQ(order.size(), 100u) << threads;
    for (std::int64_t b = 0; b < 100; ++b) EXPECT_EQ(order[static_cast<std::size_t>(b)], b);
  }
  EXPECT_EQ(blockrunner(3, 8).workers(), 3);  // never more threads than blocks
  EXPECT_EQ(blockrunner(0, 8).workers(), 1);
}

TEST(BlockRunner, StopsWhenTheMonitorAsksAndPassesErrorsOn) {
  for (int threads : {1, 4}) {
    testprogress stop(5);  // the fifth checkstop asks to stop
    blockrunner r(1000, threads);
    std::int64_t combined = 0;
    EXPECT_FALSE(r.run([](std::int64_t, int, int) {}, [&](std::int64_t, int) { ++combined; }, &progress()));
    EXPECT_EQ(combined, 5);

    blockrunner e(1000, threads);
    EXPECT_THROW(e.run(
                     [](std::int64_t b, int, int) {
                       if (b == 17) throw std::runtime_error("block 17");
                     },
                     [](std::int64_t, int) {}),
                 std::runtime_error);
  }
}

TEST(BlockRunner, ThreadCountFollowsTheSetting) {
  setthreadcount(3);
  EXPECT_EQ(threadcount(), 3);
  setthreadcount(0);
  EXPECT_GE(threadcount(), 1);
  EXPECT_EQ(blockcount(0, 32), 0);
  EXPECT_EQ(blockcount(64, 32), 2);
  EXPECT_EQ(blockcount(65, 32), 3);
}

// A run started inside a block's work asks no monitor, and keeps to its
// thread while the outer run shares the cores; outside any work, neither.
TEST(BlockRunner, ANestedRunKeepsToItsThreadAndAsksNoMonitor) {
  EXPECT_FALSE(inblockwork());
  EXPECT_EQ(blockrunner(8, 4).workers(), 4);
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    testprogress stop(1);  // would stop any run that asked
    blockrunner outer(16, threads);
    std::atomic<int> nestedworkers{0}, incomplete{0}, outside{0};
    ASSERT_TRUE(outer.run(
        [&](std::int64_t, int, int) {
          if (!inblockwork()) ++outside;
          blockrunner inner(8, 4);
          nestedworkers += inner.workers();
          if (!inner.run([](std::int64_t, int, int) {}, [](std::int64_t, int) {}, &progress())) ++incomplete;
        },
        [](std::int64_t, int) {}));
    EXPECT_EQ(outside.load(), 0);
    EXPECT_EQ(incomplete.load(), 0);
    EXPECT_EQ(stop.checks, 0);
    // One outer thread leaves the cores to the nested run.
    EXPECT_EQ(nestedworkers.load(), 16 * (threads == 1 ? 4 : 1));
  }
  EXPECT_FALSE(inblockwork());
}

// A run whose calling thread only combines leaves the work to the other
// threads and combines in block order; on one thread the caller works.
TEST(BlockRunner, CallerThatOnlyCombinesDoesNoWork) {
  for (int threads : {1, 4}) {
    setthreadcount(threads);
    const std::thread::id caller = std::this_thread::get_id();
    blockrunner runner(50);
    runner.combinesonly();
    std::vector<std::int64_t> result(static_cast<std::size_t>(runner.buffers()));
    std::vector<std::int64_t> order;
    std::atomic<int> bycaller{0};
    ASSERT_TRUE(runner.run(
        [&](std::int64_t b, int worker, int buf) {
          EXPECT_LT(worker, runner.workers());
          if (std::this_thread::get_id() == caller) ++bycaller;
          result[static_cast<std::size_t>(buf)] = b * b;
        },
        [&](std::int64_t b, int buf) {
          EXPECT_EQ(result[static_cast<std::size_t>(buf)], b * b);
          order.push_back(b);
        }));
    ASSERT_EQ(order.size(), 50u);
    for (std::int64_t b = 0; b < 50; ++b) EXPECT_EQ(order[static_cast<std::size_t>(b)], b);
    EXPECT_EQ(bycaller.load(), threads == 1 ? 50 : 0) << threads;
  }
  setthreadcount(0);
}

// Lines made on every core come out in line order, each whole, including a
// last block that is short and lines that are empty.
// Memory zeroed on every core when it is taken, and a vector's own zeroing
// still holds where a shrunk vector grows again over written cells.
TEST(WorkVector, FreshAndRegrownCellsAreZero) {
  for (int threads : {1, 4}) {
    setthreadcount(threads);
    workvector<double> v(5'000'000);
    EXPECT_EQ(std::count(v.begin(), v.end(), 0.0), 5'000'000);
    std::fill(v.begin(), v.end(), 7.0);
    v.resize(10);
    v.resize(4'000'000);
    EXPECT_EQ(v[9], 7.0);
    EXPECT_EQ(std::count(v.begin() + 10, v.end(), 0.0), 4'000'000 - 10);
    workvector<float> w;
    w.assign(3'000'001, 2.5F);
    EXPECT_EQ(std::count(w.begin(), w.end(), 2.5F), 3'000'001);
  }
  setthreadcount(0);
}

TEST(ParallelLines, HandsTheLinesOutInOrder) {
  for (int threads : {1, 4}) {
    setthreadcount(threads);
    std::string all;
    linesrun job;
    job.count = 103;
    job.perblock = 10;
    job.line = [](std::string& t, std::int64_t, std::int64_t k) { t += k % 7 == 0 ? "" : std::to_string(k * k); };
    job.out = [&all](std::string_view l) { all.append(l).push_back('\n'); };
    parallellines(job);
    std::string expected;
    for (std::int64_t k = 0; k < 103; ++k) expected += (k % 7 == 0 ? "" : std::to_string(k * k)) + "\n";
    EXPECT_EQ(all, expected) << threads;
  }
  setthreadcount(0);
  std::int64_t calls = 0;
  linesrun none;
  none.perblock = 10;
  none.line = [](std::string&, std::int64_t, std::int64_t) {};
  none.out = [&calls](std::string_view) { ++calls; };
  parallellines(none);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace vt::sys
