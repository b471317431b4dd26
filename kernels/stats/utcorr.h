#pragma once
// Pearson correlation accumulated one pair at a time in double precision:
// running means, sums of squared deviations and the co-moment (Welford's
// update, weighted by West's form). calc gives the population covariance,
// standard deviations and r = cov / (sx sy); r is 1E38 when a variance is
// below 1E-7 or no weight was added.
#include <cstdint>

namespace vt {

struct tcorrrec {
  double n = 0;  // cases, or the sum of weights
  double dx = 0, dy = 0;
  double vx = 0, vy = 0;  // sums of squared deviations; variances after calc
  double mx = 0, my = 0;
  double cov = 0;  // co-moment; covariance after calc
  double sx = 0, sy = 0;
  double corr = 0;
};

class tcorr {
 public:
  tcorrrec d;

  tcorr() { clear(); }
  void clear() { d = tcorrrec{}; }
  void addcase(double x, double y);
  // Only when both values are below 1E37.
  void addcasena(double x, double y);
  // A weight adds to n; a weight that leaves n at 0 (a first case of weight
  // 0) changes nothing, so the means never divide by zero.
  void wtdaddcase(double x, double y, double wt);
  // addcase wt times; none when wt <= 0.
  void freqaddcase(double x, double y, std::int64_t wt);
  void calc(tcorrrec& r);
  void astcorrrec(tcorrrec& r) const { r = d; }
};

}  // namespace vt
