// The progress monitor's two ways of reporting: by units (tests, scripted
// runs: the k-th check is the k-th reporting unit) and by the clock (a
// window on screen: poll and step report once the pace has passed, and
// nothing while no computation runs).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/system/progress.h"

namespace vt::sys {
namespace {

class countingmonitor : public progressmonitor {
 public:
  explicit countingmonitor(std::int64_t pace = 0) { setpace(pace); }
  int checks = 0, positions = 0;
  std::int64_t last = -1;
  bool stopat = false;

 protected:
  void onposition(std::int64_t v) override {
    ++positions;
    last = v;
  }
  bool onstop() override {
    ++checks;
    return stopat;
  }
};

TEST(Progress, ByUnitsPollIsFreeAndTickChecksEveryUnit) {
  countingmonitor m;
  m.start("x", 100, 10);
  for (int i = 0; i < 1000; ++i) EXPECT_FALSE(m.poll());
  EXPECT_EQ(m.checks, 0);
  for (int i = 1; i <= 100; ++i) m.step(i);
  EXPECT_EQ(m.checks, 10);  // every tenth unit
  EXPECT_EQ(m.last, 100);
  for (int i = 0; i < 5; ++i) m.tick();
  EXPECT_EQ(m.checks, 15);
  m.stopat = true;
  EXPECT_TRUE(m.tick());
  EXPECT_TRUE(m.stopped());
  m.done();
  m.start("again", 10);
  EXPECT_FALSE(m.stopped());  // a new computation starts unstopped
}

TEST(Progress, ByTheClockReportsOncePerPace) {
  countingmonitor m(5);
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(m.poll());  // nothing runs yet
  EXPECT_EQ(m.checks, 0);
  m.start("x", 1000, 10);
  // Units far apart: a report at the first call after the pace.
  std::this_thread::sleep_for(std::chrono::milliseconds(8));
  EXPECT_FALSE(m.step(7));
  EXPECT_EQ(m.checks, 1);
  EXPECT_EQ(m.last, 7);
  // Calls in quick succession: at most one report per pace, whatever their number.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 200000; ++i) m.poll();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LE(m.checks, 2 + static_cast<int>(ms / 5));
  m.stopat = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(8));
  bool stopped = false;
  for (int i = 0; i < 1 << 22 && !stopped; ++i) stopped = m.poll();
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(m.stopped());
  m.done();
  const int checks = m.checks;
  for (int i = 0; i < 1000; ++i) m.poll();
  EXPECT_EQ(m.checks, checks);  // done: nothing more is asked
}

TEST(Progress, QuickPollsDoNotHoldBackTheReportsOfSlowerOnes) {
  countingmonitor m(5);
  m.start("x", 0);
  // A stretch of quick polls (labels read one by one) teaches the countdown
  // to read the clock only every few hundred thousand calls...
  for (int i = 0; i < 1 << 22; ++i) m.poll();
  const int checks = m.checks;
  // ...then polls milliseconds apart (blocks read from a cold disk): the
  // next report still comes after a few of them, not after the countdown.
  int polls = 0;
  for (; polls < 200 && m.checks == checks; ++polls) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    m.poll();
  }
  EXPECT_LT(polls, 200);
  m.done();
}

}  // namespace
}  // namespace vt::sys
