#pragma once
// One ego's 2 x 2 table of (tie, no tie) x (same attribute value, different
// value) over the other nodes, and the measures of it. A measure whose
// denominator is 0 keeps the missing value 1E38.
#include <cstdint>

namespace vt {

class tIndividualHomophily {
 public:
  std::int32_t a = 0;  // tied, same value
  std::int32_t b = 0;  // tied, different value
  std::int32_t c = 0;  // not tied, same value
  std::int32_t d = 0;  // not tied, different value
  std::int32_t n = 0;
  double corr, match, jac, ht, ei, coverage, yules, odds, logodds, cohen;

  tIndividualHomophily() { clear(); }
  void clear();
  void addcase(bool istie, bool samegroup);
  void calc();
  void calckappa();
};

}  // namespace vt
