#pragma once
// The clock, injectable so that tests get byte-identical headers and logs.
#include <cstdint>
#include <optional>

namespace vt::sys {

struct datetime {
  int year = 2000, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayofweek() const;  // 1 Sunday .. 7 Saturday
};

datetime now();                         // local time, or the fixed time when set
std::uint64_t tickcount();              // milliseconds since an arbitrary start
std::uint64_t perfcounter();            // high-resolution counter
void setfixedclock(const datetime& t);  // now() returns t; the counters return fixed values too
void clearfixedclock();
std::optional<datetime> fixedclock();

}  // namespace vt::sys
