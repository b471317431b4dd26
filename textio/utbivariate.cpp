/*
 * Gathers agreement statistics for paired values in one pass: an accepted pair updates weighted
 * running means and co-moments, then unweighted distance sums and weighted counts. calc turns
 * these sums into results in the same fields, so the cases must be added before it runs. asRec
 * runs calc only while needsreset is set, which clear does and calc undoes.
 */
#include "textio/utbivariate.h"

#include <algorithm>
#include <cmath>

namespace vt {

void tbivariate::clear() {
  dx = dy = sx = sy = sxy = vx = vy = mx = my = n = cov = corr = gsq = chisq = euc = jaccard = minmax = identity =
      ssqx = ssqy = absdiff = sumx = sumy = wtsum = precision = recall = intersection = union_ = maxsum = minsum =
          nperceived = ntrue = wtdprecision = wtdrecall = 0;
  nummiss = 0;
  needsreset = true;
}

void tbivariate::adddistances(extended x, extended y) {
  const extended d = x - y;
  euc += d * d;
  sxy += x * y;
  absdiff += std::fabs(d);
  sumx += x;
  sumy += y;
  // The division and the logarithm need y above 0, so other pairs add nothing here; x = 0 still
  // counts in chisq.
  if (y > 0) {
    chisq += d * d / y;
    if (x > 0) gsq += x * std::log(x / y);
  }
}

void tbivariate::addcounts(extended x, extended y, extended wt) {
  minsum += wt * std::min(x, y);
  maxsum += wt * std::max(x, y);
  if (x > 0 && y > 0) intersection += wt;
  if (x > 0 || y > 0) {
    union_ += wt;
    if (x > 0) nperceived += wt;
    if (y > 0) ntrue += wt;
  }
}

void tbivariate::addcase(extended x, extended y) { addcasewt(x, y, 1); }

void tbivariate::addcasewt(extended x, extended y, extended wt) {
  if (ismissing(x) || ismissing(y) || wt < 0) {
    ++nummiss;
    return;
  }
  n += 1;
  wtsum += wt;
  ssqx += x * x;
  ssqy += y * y;
  // Running means and co-moments (new means on the right).
  dx = wt * (x - mx);
  // Leading zero weights leave wtsum at 0, where dividing must be skipped.
  if (wtsum > 0) mx += dx / wtsum;
  vx += (x - mx) * dx;
  dy = wt * (y - my);
  if (wtsum > 0) my += dy / wtsum;
  vy += (y - my) * dy;
  // dx uses the mean of x before this pair, my is already the mean after it: (1, 2) then (3, 4)
  // add 0 and 2, so calc gives a cov of 1.
  cov += (y - my) * dx;
  adddistances(x, y);
  addcounts(x, y, wt);
}

void tbivariate::calc() {
  needsreset = false;
  gsq = 2 * gsq;
  euc = std::sqrt(euc);
  auto ratio = [](extended a, extended b, bool defined) { return defined ? a / b : missingvalue; };
  if (n >= 1 && wtsum > 0) {
    cov /= wtsum;
    vx /= wtsum;
    vy /= wtsum;
    if (vx > 0) sx = std::sqrt(vx);
    if (vy > 0) sy = std::sqrt(vy);
    jaccard = ratio(intersection, union_, std::fabs(union_) > tolerance);
    minmax = ratio(minsum, maxsum, std::fabs(maxsum) > tolerance);
    precision = ratio(intersection, nperceived, nperceived > 0);
    recall = ratio(intersection, ntrue, ntrue > 0);
    wtdprecision = ratio(minsum, sumx, sumx > 0);
    wtdrecall = ratio(minsum, sumy, sumy > 0);
    absdiff /= wtsum;
    identity = ratio(2 * sxy, ssqx + ssqy, ssqx + ssqy >= 1E-7L);
  }
  // The bounds on the variances also keep sx * sy above 0.
  corr = n >= 1 && wtsum > 0 && vx >= 1E-7L && vy >= 1E-7L ? cov / (sx * sy) : missingvalue;
}

bistatsrec tbivariate::asRec() {
  if (needsreset) calc();
  return bistatsrec{cov, corr};
}

}  // namespace vt
