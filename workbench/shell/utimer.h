#pragma once
// The stopwatch: up to eleven named marks with their clock times, the time
// since the previous mark and since the first. Times are date-time serials
// (days), so differences are fractions of a day.
#include <array>
#include <cstdint>
#include <string>

namespace vt {

class timer {
 public:
  timer() { reset(); }
  void reset();                             // no marks, then mark("Begin")
  void mark(const std::string& name = {});  // an empty name: the mark's index

  std::int32_t nmarks = 0;  // the index of the next mark
  std::array<std::string, 11> labels;
  std::array<double, 11> times{};
  std::array<double, 11> interval{};  // index 0 never set
  std::array<double, 11> elapsed{};

 private:
  std::int32_t last_ = -1;  // the index of the latest mark
};

}  // namespace vt
