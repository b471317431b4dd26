// The per-node loop of the commands that recompute a measure once per node:
// results taken up in node order on the calling thread whatever the number
// of threads, the gauge at the nodes done, a stop and a refused allocation
// in the middle, and a worker's status code its own.
#include "kernels/graphs/usourceblocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "core/general/ucommon.h"
#include "core/vectors/utvec.h"  // eallocerror
#include "platform/system/parallel.h"
#include "platform/system/progress.h"

namespace vt {
namespace {

struct scratch {
  std::int32_t uses = 0;
};

// v's result, worked on a worker's scratch; the stored results in order.
std::vector<std::int64_t> squares(std::int32_t n, int threads, std::int32_t failat = 0) {
  sys::setthreadcount(threads);
  std::vector<std::int64_t> stored;
  const auto caller = std::this_thread::get_id();
  const bool complete = eachnodeblock<std::int64_t>(
      n, [] { return std::make_unique<scratch>(); },
      [failat](scratch& s, std::int64_t& r, std::int32_t v) {
        ++s.uses;
        if (v == failat) throw eallocerror();
        r = static_cast<std::int64_t>(v) * v;
      },
      [&](std::int32_t v, const std::int64_t& r) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_EQ(v, static_cast<std::int32_t>(stored.size()) + 1);
        stored.push_back(r);
      },
      &sys::progress());
  sys::setthreadcount(0);
  if (!complete) stored.push_back(-1);
  return stored;
}

TEST(EachNodeBlock, StoresInNodeOrderAndMovesTheGaugeByNodesDone) {
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    sys::testprogress gauge;
    gauge.start("nodes", 50, 5);  // a report every 10 nodes
    const std::vector<std::int64_t> got = squares(50, threads);
    ASSERT_EQ(got.size(), 50u);
    for (std::int32_t v = 1; v <= 50; ++v) EXPECT_EQ(got[static_cast<std::size_t>(v - 1)], std::int64_t{v} * v);
    EXPECT_EQ(gauge.positions, (std::vector<std::int64_t>{10, 20, 30, 40, 50}));
    EXPECT_EQ(gauge.checks, 5);
  }
  EXPECT_TRUE(squares(0, 4).empty());
}

TEST(EachNodeBlock, AStopOrARefusedAllocationEndsTheLoop) {
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    {
      sys::testprogress stop(3);
      stop.start("nodes", 100, 100);
      const std::vector<std::int64_t> got = squares(100, threads);
      // Nodes 1..3 stored, then the stop; nothing after.
      EXPECT_EQ(got, (std::vector<std::int64_t>{1, 4, 9, -1}));
    }
    std::vector<std::int64_t> got;
    EXPECT_THROW(got = squares(100, threads, 37), eallocerror);
  }
}

}  // namespace
}  // namespace vt
