#pragma once
// Accumulator of paired values measuring the agreement of two variables, as
// the comparison of a perceived (x) and a true (y) network needs: Pearson
// correlation and covariance (population), Euclidean distance, mean absolute
// difference, identity 2 sum xy / (sum x^2 + sum y^2), chi-square
// sum (x - y)^2 / y and G-squared 2 sum x ln(x / y) with y as the expected
// value, Jaccard intersection / union of the positive pairs, min-max sum of
// minima / sum of maxima, and precision and recall of x's positives against
// y's (weighted: sum of minima over sum of x, of y).
//
// Pairs with a value of 1E37 or more (or a negative weight) are counted in
// nummiss only. Undefined results are 1E38. calc transforms the sums in
// place: run it once per accumulation (clear before the next).
#include <cstdint>

#include "core/general/ucommon.h"

namespace vt {

struct bistatsrec {
  extended cov = 0, corr = 0;
};

class tbivariate {
 public:
  extended dx, dy, sx, sy, sxy, vx, vy, mx, my, n, cov, corr, gsq, chisq, euc, jaccard, minmax, identity, ssqx, ssqy,
      absdiff, sumx, sumy, wtsum, precision, recall, intersection, union_, maxsum, minsum, nperceived, ntrue,
      wtdprecision, wtdrecall;
  std::int32_t nummiss;
  bool needsreset;

  tbivariate() { clear(); }
  void clear();
  void addcase(extended x, extended y);
  void addcasewt(extended x, extended y, extended wt);
  void calc();
  bistatsrec asRec();
  void done() {}

 private:
  // The unweighted sums that both forms add.
  void adddistances(extended x, extended y);
  // The counts, wt times their increment.
  void addcounts(extended x, extended y, extended wt);
};

}  // namespace vt
