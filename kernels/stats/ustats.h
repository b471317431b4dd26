#pragma once
// Light one-pass accumulators and the descriptive tables of first-generation
// matrices.
//
// uestimator: univariate, the running mean/centred-sum update of tunivariate
// in extended precision, without weights. Population variance mcssq / n; the
// sample form mcssq / (n - 1) from two cases on.
//
// bestimator: bivariate. addcase/calc give the full set (Pearson correlation,
// covariance, Euclidean distance, mean absolute difference, identity
// coefficient 2 sum xy / (sum x^2 + sum y^2), chi-square sum (x - y)^2 / y and
// G-squared 2 sum x ln(x / y), y playing the expected value); addrcase/rcalc
// are the lighter pair for the correlation only. The two pairs are not mixed.
//
// Both skip values of 1E37 and above; undefined results are 1E38 (1E37 for
// bestimator.corr when calc sees no pair). calc divides in place: clear
// before each new series.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class matrix;
class smatrix;
class lvector;
class evector;
class svector;
class dslvector;
class vector;

// One pair (x, y) into the running means mx, my, the sums of squared
// deviations vx, vy and the co-moment cov, n counting the pairs (Welford's
// update); dx and dy keep the deviations from the previous means.
inline void welfordpair(extended x, extended y, extended& n, extended& dx, extended& dy, extended& mx, extended& my,
                        extended& vx, extended& vy, extended& cov) {
  n += 1;
  dx = x - mx;
  mx += dx / n;
  vx += (x - mx) * dx;
  dy = y - my;
  my += dy / n;
  vy += (y - my) * dy;
  cov += (y - my) * dx;
}

// True when v, a variance about the mean m (or a sum of squared deviations
// over count cases), shows no spread: 0, or below what rounding leaves of
// equal values. Centred sums of equal values are 0 and values that differ
// at a float's precision give far more than the cut, which is relative to
// the data's own size, so data in units of 1e-8 or 1e8 answer alike.
inline bool nospread(extended v, extended m, extended count = 1) { return !(v > 1E-24L * count * m * m); }

class uestimator {
 public:
  extended min, max, ssq, mcssq, tot, nrm;
  extended dx = 0;  // scratch deviation
  extended stddev, variance, mean, n, estsd, estvar;
  std::int32_t nmiss;
  bool binary;

  uestimator() { clear(); }
  void clear();
  void addcase(extended x);
  void calc();
  void done() {}
};

class bestimator {
 public:
  extended dx = 0, dy = 0;
  extended sx, sy, sxy, vx, vy, mx, my, n, cov, corr, gsq, chisq, euc, identity, ssqx, ssqy, absdiff, sumx, sumy;
  std::int32_t nmiss;

  bestimator() { clear(); }
  void clear();
  void addcase(extended x, extended y);
  void calc();
  void addrcase(extended x, extended y);
  void rcalc();
  void done() {}
};

// The eleven statistic names of the tables: "Mean", "Std Dev", "Sum",
// "Variance", "SSQ", "MCSSQ", "Euc Norm", "Minimum", "Maximum", "N of Obs",
// "N Missing".
smallint statlabels(lvector& labels);
// Entry k (1..11) of those eleven from a calculated estimator.
extended statentry(const uestimator& u, std::int32_t k);

// Statistics per column (11 x nc), per row (nr x 11) or over all cells
// (11 x 1), in statlabels order, as singles. With a square matrix and
// diagvalid false the diagonal is left out. An empty title becomes
// "Descriptive Statistics". The status of the first failed allocation.
smallint colstats(const matrix& data, smatrix& out, bool diagvalid);
smallint rowstats(const matrix& data, smatrix& out, bool diagvalid);
smallint cellstats(const matrix& data, smatrix& out, bool diagvalid);

// Population standard deviation of every column (diagonal rule as above).
smallint colstddevs(evector& v, const smatrix& data, bool diagvalid);
// Population standard deviation of the vector's values.
void vectorstddev(double& sd, const svector& v);

// Pearson correlations (addrcase/rcalc) among the listed columns, indexed by
// list position. An empty list becomes 1..nc; an output without values is
// sized nc x nc with the column labels on both sides; the diagonal of the
// listed block is 1. A listed column outside 1..nc, or an output smaller
// than the list, changes nothing and gives status 1.
smallint columncorrelations(const matrix& data, smatrix& out, dslvector& cols);

// The vector as a one-column dataset (orientation "C" in either case; any
// other text gives one row) stored as dt: labels on the long side, label the
// one label across. Written to temporary files and renamed into place.
smallint savevectords(const std::string& name, const vector& v, datatype dt, const std::string& orientation,
                      const lvector& labels, const std::string& label, const std::string& title);

}  // namespace vt
