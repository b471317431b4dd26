#pragma once
// One-pass univariate statistics in extended precision, optionally weighted.
// Mean and centred sum of squares use the running (Welford/West) update, so no
// values are stored; values at or above 1E37 are missing and only counted.
#include <cstdint>

namespace vt {

struct tstatsrec {
  long double min = 0, max = 0, ssq = 0, mcssq = 0, tot = 0, nrm = 0, stddev = 0, variance = 0, mean = 0, n = 0,
              estsd = 0, estvar = 0, sumwt = 0;
  std::int32_t numnegs = 0, nmiss = 0;
  bool whole = true, binary = true;
};

class tunivariate {
 public:
  long double dx = 0;
  long double min, max, ssq, mcssq, tot, nrm, stddev, variance, mean, n, estsd, estvar, sumwt;
  std::int32_t numnegs, nmiss;
  bool whole, binary, needsreset;

  tunivariate() { clear(); }
  void clear();
  void addcase(long double x);
  // A first case of weight 0 leaves the sum of weights at 0: the running mean
  // is not updated until some weight has accumulated.
  void addcasewt(long double x, long double wt);
  void calc();
  void asTstatsRec(tstatsrec& r);
};

}  // namespace vt
