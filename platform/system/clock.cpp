/*
 * Supplies local time and two counters, all governed by one optional fixed time. While it is set,
 * now returns it and both counters stand still; clearing it brings the system clocks back.
 */
#include "platform/system/clock.h"

#include <chrono>
#include <ctime>

namespace vt::sys {

namespace {
std::optional<datetime>& fixed() {
  static std::optional<datetime> f;
  return f;
}
}  // namespace

int datetime::dayofweek() const {
  // Sakamoto's method: 0 Sunday .. 6 Saturday.
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // An out-of-range month or a year before 1 must not index outside t or give a day outside 1..7.
  int m = ((month - 1) % 12 + 12) % 12;
  // January and February count with the previous year, which puts the leap day last. For 1 January
  // 2000, y is 1999 and the sum 1999 + 499 - 19 + 4 + 0 + 1 = 2484 leaves 6, returned as 7,
  // Saturday.
  int y = m < 2 ? year - 1 : year;
  int d = (y + y / 4 - y / 100 + y / 400 + t[m] + day) % 7;
  return (d + 7) % 7 + 1;
}

datetime now() {
  if (fixed()) return *fixed();
  auto tp = std::chrono::system_clock::now();
  std::time_t tt = std::chrono::system_clock::to_time_t(tp);
  std::tm lt{};
  localtime_r(&tt, &lt);
  datetime d;
  d.year = lt.tm_year + 1900;
  d.month = lt.tm_mon + 1;
  d.day = lt.tm_mday;
  d.hour = lt.tm_hour;
  d.minute = lt.tm_min;
  d.second = lt.tm_sec;
  // Taken from the same reading as the seconds, so the two belong to one instant.
  d.millisecond =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(tp.time_since_epoch()).count() % 1000);
  return d;
}

std::uint64_t tickcount() {
  if (fixed()) return 1000;
  // The steady clock never runs backwards, even when the system time is changed.
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

std::uint64_t perfcounter() {
  if (fixed()) return 1000000;
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

void setfixedclock(const datetime& t) { fixed() = t; }
void clearfixedclock() { fixed().reset(); }
std::optional<datetime> fixedclock() { return fixed(); }

}  // namespace vt::sys
