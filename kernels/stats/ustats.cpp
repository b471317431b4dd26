/*
 * Running one-pass statistics for a single variable and for a pair, with the tables built on them.
 * An accumulator is cleared, fed case by case and finished by its calc step, after which its
 * fields are read; the table builders repeat that cycle per column, row or pair, while
 * whole-matrix and vector figures take a single pass. The descriptive tables share one order of
 * eleven statistics, so labels and values line up by index. Functions returning smallint give 0 on
 * success and hand a nonzero code from a failing step straight back.
 */
#include "kernels/stats/ustats.h"

#include <cmath>

#include "core/firstgen/umatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"

namespace vt {

// ---- uestimator ---------------------------------------------------------------

void uestimator::clear() {
  // The extremes start at opposite ends of the range, so an ordinary first case replaces both.
  min = missingvalue;
  max = -missingthreshold;
  ssq = mcssq = tot = nrm = stddev = variance = mean = n = estsd = estvar = 0;
  binary = true;
  nmiss = 0;
}

// Updates mean and centred sum of squares without keeping the cases. The deviation is taken from
// the old mean and multiplied by the deviation from the new one, so the order of these lines
// matters. For 2 then 4: the mean goes 2, 3 and mcssq goes 0, then (4 - 3) * 2 = 2.
void uestimator::addcase(extended x) {
  if (x >= missingthreshold) {
    nmiss += 1;
    return;
  }
  n += 1;
  ssq += x * x;
  tot += x;
  dx = x - mean;
  mean += dx / n;
  mcssq += (x - mean) * dx;
  if (!(x <= max)) max = x;
  if (x < min) min = x;
  if (x != 0 && x != 1) binary = false;
}

// Leaves the running sums alone when there are cases. A constant variable keeps the stddev of 0
// set by clear, and a single case keeps estsd and estvar at 0.
void uestimator::calc() {
  nrm = std::sqrt(ssq);
  if (n == 0) {
    // Without a valid case the zeros from clear would read as real results, so they become
    // missing; n and nmiss stay as counts.
    stddev = variance = mean = nrm = tot = ssq = mcssq = max = min = estsd = estvar = missingvalue;
    return;
  }
  variance = mcssq / n;
  if (variance > 0) stddev = std::sqrt(variance);
  // The sample form exists from two cases on, as in tunivariate.
  if (n > 1) {
    estvar = mcssq / (n - 1);
    estsd = std::sqrt(estvar);
  }
}

// ---- bestimator ---------------------------------------------------------------

void bestimator::clear() {
  sx = sy = sxy = vx = vy = mx = my = n = cov = corr = gsq = chisq = euc = identity = ssqx = ssqy = absdiff = sumx =
      sumy = 0;
  nmiss = 0;
}

// A pair counts only when both values are valid; otherwise the whole pair goes to nmiss and leaves
// n and the sums untouched.
void bestimator::addcase(extended x, extended y) {
  if (x >= missingthreshold || y >= missingthreshold) {
    nmiss += 1;
    return;
  }
  ssqx += x * x;
  ssqy += y * y;
  welfordpair(x, y, n, dx, dy, mx, my, vx, vy, cov);
  euc += (x - y) * (x - y);
  sxy += x * y;
  absdiff += std::fabs(x - y);
  sumx += x;
  sumy += y;
  // y acts as the expected value, so pairs with y of 0 or less add nothing to either statistic.
  // With x = 3, y = 2, chisq gains 1 / 2 = 0.5 and gsq gains 3 ln 1.5, doubled later in calc.
  if (y > 0) {
    chisq += (x - y) * (x - y) / y;
    if (x > 0) gsq += x * std::log(x / y);
  }
}

// Overwrites the sums with the final figures, so it must run once per clear; a second call would
// divide by n and double gsq again.
void bestimator::calc() {
  gsq = 2 * gsq;
  euc = std::sqrt(euc);
  if (n < 1) {
    corr = missingthreshold;
    return;
  }
  cov /= n;
  vx /= n;
  vy /= n;
  sx = std::sqrt(vx);
  sy = std::sqrt(vy);
  absdiff /= n;
  identity = ssqx + ssqy > 0 ? 2 * sxy / (ssqx + ssqy) : missingvalue;
  // A variable without spread would put a zero or near-zero product under the division, so the
  // correlation is missing instead.
  corr = nospread(vx, mx) || nospread(vy, my) ? missingvalue : cov / (sx * sy);
}

// Lighter path for the correlation alone. Here sx and sy hold the running sums that addcase keeps
// in vx and vy, so cases added this way must be finished by rcalc, not calc. Skipped pairs are not
// counted in nmiss.
void bestimator::addrcase(extended x, extended y) {
  if (x >= missingthreshold || y >= missingthreshold) return;
  welfordpair(x, y, n, dx, dy, mx, my, sx, sy, cov);
}

void bestimator::rcalc() {
  if (n >= 1) {
    cov /= n;
    sx = std::sqrt(sx / n);
    sy = std::sqrt(sy / n);
    // sx and sy are already roots at this point; squaring them gives nospread the variances it
    // also gets in calc.
    if (!nospread(sx * sx, mx) && !nospread(sy * sy, my)) {
      corr = cov / (sx * sy);
      return;
    }
  }
  corr = missingvalue;
}

// ---- tables -------------------------------------------------------------------

smallint statlabels(lvector& labels) {
  // The order must match the codes in statentry, since the tables pair label k with entry k.
  static const char* const names[11] = {"Mean",     "Std Dev", "Sum",     "Variance", "SSQ",      "MCSSQ",
                                        "Euc Norm", "Minimum", "Maximum", "N of Obs", "N Missing"};
  if (const smallint rc = labels.allocsize(11); rc != 0) return rc;
  for (std::int32_t k = 1; k <= 11; ++k) labels.lput(k, names[k - 1]);
  return 0;
}

namespace {

// The diagonal is dropped only in a square matrix; elsewhere cell (i, i) is an ordinary cell and
// diagvalid has no effect.
bool skipcell(const matrix& m, std::int32_t i, std::int32_t j, bool diagvalid) {
  return i == j && !diagvalid && m.nr == m.nc;
}

}  // namespace

extended statentry(const uestimator& u, std::int32_t k) {
  switch (k) {
    case 1:
      return u.mean;
    case 2:
      return u.stddev;
    case 3:
      return u.tot;
    case 4:
      return u.variance;
    case 5:
      return u.ssq;
    case 6:
      return u.mcssq;
    case 7:
      return u.nrm;
    case 8:
      return u.min;
    case 9:
      return u.max;
    case 10:
      return u.n;
    default:
      return u.nmiss;
  }
}

namespace {

void titleifempty(smatrix& out) {
  if (out.title.empty()) out.title = "Descriptive Statistics";
}

}  // namespace

smallint colstats(const matrix& data, smatrix& out, bool diagvalid) {
  titleifempty(out);
  if (const smallint rc = out.allocsize(11, data.nc); rc != 0) return rc;
  if (const smallint rc = out.cdvn.copy(data.cdvn); rc != 0) return rc;
  if (const smallint rc = statlabels(out.rdvn); rc != 0) return rc;
  uestimator u;
  for (std::int32_t j = 1; j <= data.nc; ++j) {
    u.clear();
    for (std::int32_t i = 1; i <= data.nr; ++i)
      if (!skipcell(data, i, j, diagvalid)) u.addcase(data.fget(i, j));
    u.calc();
    for (std::int32_t k = 1; k <= 11; ++k) out.setvalue(k, j, static_cast<float>(statentry(u, k)));
  }
  return 0;
}

smallint rowstats(const matrix& data, smatrix& out, bool diagvalid) {
  titleifempty(out);
  if (const smallint rc = out.allocsize(data.nr, 11); rc != 0) return rc;
  if (const smallint rc = out.rdvn.copy(data.rdvn); rc != 0) return rc;
  if (const smallint rc = statlabels(out.cdvn); rc != 0) return rc;
  uestimator u;
  for (std::int32_t i = 1; i <= data.nr; ++i) {
    u.clear();
    for (std::int32_t j = 1; j <= data.nc; ++j)
      if (!skipcell(data, i, j, diagvalid)) u.addcase(data.fget(i, j));
    u.calc();
    for (std::int32_t k = 1; k <= 11; ++k) out.setvalue(i, k, static_cast<float>(statentry(u, k)));
  }
  return 0;
}

// One accumulator runs over all cells, giving a single column of eleven figures for the matrix as
// a whole.
smallint cellstats(const matrix& data, smatrix& out, bool diagvalid) {
  titleifempty(out);
  if (const smallint rc = out.allocsize(11, 1); rc != 0) return rc;
  if (const smallint rc = statlabels(out.rdvn); rc != 0) return rc;
  uestimator u;
  for (std::int32_t i = 1; i <= data.nr; ++i)
    for (std::int32_t j = 1; j <= data.nc; ++j)
      if (!skipcell(data, i, j, diagvalid)) u.addcase(data.fget(i, j));
  u.calc();
  for (std::int32_t k = 1; k <= 11; ++k) out.setvalue(k, 1, static_cast<float>(statentry(u, k)));
  return 0;
}

smallint colstddevs(evector& v, const smatrix& data, bool diagvalid) {
  // A matrix without columns yields an emptied vector and counts as success.
  if (data.nc < 1) {
    v.dealloc();
    v.n = 0;
    return 0;
  }
  if (const smallint rc = v.allocsize(data.nc); rc != 0) return rc;
  uestimator u;
  for (std::int32_t j = 1; j <= data.nc; ++j) {
    u.clear();
    for (std::int32_t i = 1; i <= data.nr; ++i)
      if (!skipcell(data, i, j, diagvalid)) u.addcase(data.getvalue(i, j));
    u.calc();
    // Population form (divisor n); a column with no valid cell gets the missing value.
    v[j] = u.stddev;
  }
  return 0;
}

void vectorstddev(double& sd, const svector& v) {
  uestimator u;
  const std::int32_t count = v.readable();
  for (std::int32_t i = 1; i <= count; ++i) u.addcase(v.fget(i));
  u.calc();
  sd = static_cast<double>(u.stddev);
}

// Correlates the columns listed in cols, pairwise over the rows where both are valid, so n can
// differ between cells. Results go to list positions, not column numbers: with cols = 5, 2 the
// single correlation lands in cells (2, 1) and (1, 2). An empty cols is sized here, which changes
// the caller's list.
smallint columncorrelations(const matrix& data, smatrix& out, dslvector& cols) {
  if (!cols.hasval() && data.nc > 0)
    if (const smallint rc = cols.allocsize(data.nc); rc != 0) return rc;
  const std::int32_t m = cols.hasval() ? cols.n : 0;
  for (std::int32_t k = 1; k <= m; ++k) {
    const std::int32_t c = cols.iget(k);
    // Column numbers are checked before out is touched, so a bad list leaves it as it was.
    if (c < 1 || c > data.nc) return 1;
  }
  if (!out.hasval()) {
    if (const smallint rc = out.allocsize(data.nc, data.nc); rc != 0) return rc;
    if (const smallint rc = out.rdvn.copy(data.cdvn); rc != 0) return rc;
    if (const smallint rc = out.cdvn.copy(data.cdvn); rc != 0) return rc;
  }
  // A supplied out keeps its size, and a list with repeats can be longer than the column count, so
  // the room is checked before writing.
  if (m > out.allocnr || m > out.allocnc) return 1;
  bestimator b;
  for (std::int32_t i = 2; i <= m; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      b.clear();
      const std::int32_t ci = cols.iget(i), cj = cols.iget(j);
      for (std::int32_t k = 1; k <= data.nr; ++k) b.addrcase(data.fget(k, ci), data.fget(k, cj));
      b.rcalc();
      out.setvalue(i, j, static_cast<float>(b.corr));
      out.setvalue(j, i, static_cast<float>(b.corr));
    }
  // The diagonal is set rather than computed, so it is 1 even for a constant column whose other
  // correlations are missing.
  for (std::int32_t i = 1; i <= m; ++i) out.setvalue(i, i, 1);
  return 0;
}

// Wraps the vector in a matrix with one column or one row and saves that. labels name the cells
// along the vector, and label names the single column or row.
smallint savevectords(const std::string& name, const vector& v, datatype dt, const std::string& orientation,
                      const lvector& labels, const std::string& label, const std::string& title) {
  smatrix m;
  m.title = title.size() > 255 ? title.substr(0, 255) : title;
  m.df.outdf.dt = dt;
  const std::int32_t count = v.readable();
  // Any text other than a lone C in either case gives a row.
  const bool column = orientation == "C" || orientation == "c";
  lvector one;
  if (const smallint rc = one.allocsize(1); rc != 0) return rc;
  one.lput(1, label);
  if (column) {
    if (const smallint rc = m.allocsize(count, 1); rc != 0) return rc;
    if (const smallint rc = m.rdvn.copy(labels); rc != 0) return rc;
    if (const smallint rc = m.cdvn.copy(one); rc != 0) return rc;
  } else {
    if (const smallint rc = m.allocsize(1, count); rc != 0) return rc;
    if (const smallint rc = m.cdvn.copy(labels); rc != 0) return rc;
    if (const smallint rc = m.rdvn.copy(one); rc != 0) return rc;
  }
  for (std::int32_t c = 1; c <= count; ++c) {
    const auto x = static_cast<float>(v.fget(c));
    if (column) m.setvalue(c, 1, x);
    else m.setvalue(1, c, x);
  }
  return m.save(name);
}

}  // namespace vt
