#pragma once
// Transform > Transitivize: one pass that closes every two-step path i -> j
// -> k with a tie i -> k of value 1, on the cells read as integers; no log.
#include <string>

namespace vt {

class tmat;

struct transitivizesettings {
  std::string inputfn, outputfn;
};

// barename(input) + "-transit".
std::string transitivizeoutputname(const std::string& input);

// y := x, then y(i,k) = 1 for every triple of distinct nodes (up to the
// smaller size) with x(i,j) > 0 and x(j,k) > 0, every test made on x, so
// longer paths are not closed. A missing cell (isvalid false) is no tie.
// Cost O(n^3) tests, no memory beyond y.
bool transitivestep(const tmat& x, tmat& y);

// Load as integers, one pass per level, save; true when the output was saved.
bool runtransitivize(const transitivizesettings& s);

}  // namespace vt
