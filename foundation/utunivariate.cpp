#include "foundation/utunivariate.h"

#include <cmath>

namespace vt {

namespace {
constexpr long double missing = 1E38L;
constexpr long double threshold = 1E37L;

void track(tunivariate& u, long double x) {
  if (!(x <= u.max)) u.max = x;
  if (x < u.min) u.min = x;
  if (x != 0 && x != 1) u.binary = false;
  if (x < 0) u.numnegs += 1;
  if (x != std::trunc(x)) u.whole = false;
}
}  // namespace

void tunivariate::clear() {
  min = missing;
  max = -threshold;
  ssq = mcssq = tot = nrm = stddev = variance = mean = n = estsd = estvar = sumwt = 0;
  numnegs = nmiss = 0;
  whole = binary = needsreset = true;
}

void tunivariate::addcase(long double x) {
  if (x >= threshold) {
    nmiss += 1;
    return;
  }
  n += 1;
  ssq += x * x;
  tot += x;
  sumwt += 1;
  dx = x - mean;
  mean += dx / n;
  mcssq += (x - mean) * dx;
  track(*this, x);
}

void tunivariate::addcasewt(long double x, long double wt) {
  if (x >= threshold || wt < 0) {
    nmiss += 1;
    return;
  }
  n += 1;
  sumwt += wt;
  if (sumwt > 0) {
    dx = wt * (x - mean);
    mean += dx / sumwt;
    mcssq += (x - mean) * dx;
  }
  ssq += x * x;
  tot += x;
  track(*this, x);
}

void tunivariate::calc() {
  needsreset = false;
  nrm = std::sqrt(ssq);
  if (n == 0) {
    stddev = variance = mean = nrm = tot = ssq = mcssq = max = min = estsd = estvar = missing;
  }
  if (sumwt > 0) {
    variance = mcssq / sumwt;
    if (variance > 0) stddev = std::sqrt(variance);
    if (n > 1) {
      estvar = mcssq / ((n - 1) * sumwt / n);
      estsd = std::sqrt(estvar);
    }
  }
}

void tunivariate::asTstatsRec(tstatsrec& r) {
  if (needsreset) calc();
  r.min = min;
  r.max = max;
  r.ssq = ssq;
  r.mcssq = mcssq;
  r.tot = tot;
  r.nrm = nrm;
  r.stddev = stddev;
  r.variance = variance;
  r.mean = mean;
  r.n = n;
  r.estsd = estsd;
  r.estvar = estvar;
  r.sumwt = sumwt;
  r.numnegs = numnegs;
  r.nmiss = nmiss;
  r.whole = whole;
  r.binary = binary;
}

}  // namespace vt
