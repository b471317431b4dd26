#include "textio/utstatstable.h"

#include <new>

#include "core/matrices/utmat.h"
#include "core/matrices/utsmat.h"

namespace vt {

namespace {

const char* const statisticslabels[nstatistics] = {"Minimum", "Mean",  "Maximum",  "Sum",      "Std Dev", "Variance",
                                                   "SSQ",     "MCSSQ", "Euc Norm", "N of Obs", "Missing"};

// The cells (i, j) for i in rows, j in cols of data, the diagonal of a square
// matrix only when diag.
template <class cells>
tstatsrec statsover(const tmat& data, bool diag, cells each) {
  const bool skipdiag = data.IsSquare() && !diag;
  tunivariate u;
  each([&](std::int32_t i, std::int32_t j) {
    if (!(skipdiag && i == j)) u.addcase(data.fget(i, j));
  });
  u.calc();
  tstatsrec r;
  u.asTstatsRec(r);
  return r;
}

tstatsrec rowstatsof(const tmat& data, std::int32_t i, bool diag) {
  return statsover(data, diag, [&](auto add) {
    for (std::int32_t j = 1; j <= data.nc; ++j) add(i, j);
  });
}

}  // namespace

bool statlabels(tstrvec& labels) {
  try {
    if (!labels.allocsize(nstatistics, true)) return false;
  } catch (const eallocerror&) {
    return false;
  }
  for (std::int32_t k = 0; k < nstatistics; ++k) labels.setvalue(k + 1, statisticslabels[k]);
  return true;
}

void statisticsof(const tstatsrec& r, double out[nstatistics]) {
  const long double v[nstatistics] = {
      r.min, r.mean, r.max, r.tot, r.stddev, r.variance, r.ssq, r.mcssq, r.nrm, r.n, static_cast<long double>(r.nmiss)};
  for (std::int32_t k = 0; k < nstatistics; ++k) out[k] = static_cast<double>(v[k]);
}

bool descriptivestatstable(tsmat& table, const tmat& data, bool diag) {
  try {
    if (!table.allocsize(data.nr, nstatistics)) return false;
    table.rdvn.cell = data.rdvn.cell;
    table.rdvn.n = data.rdvn.n;
    if (!statlabels(table.cdvn)) return false;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const eallocerror&) {
    return false;
  }
  if (table.title.empty()) table.title = "Descriptive Statistics";
  for (std::int32_t i = 1; i <= data.nr; ++i) {
    double s[nstatistics];
    statisticsof(rowstatsof(data, i, diag), s);
    for (std::int32_t k = 0; k < nstatistics; ++k) table.fput(i, k + 1, s[k]);
  }
  return true;
}

void matrixstats(const tmat& data, bool diag, tstatsrec& r) {
  r = statsover(data, diag, [&](auto add) {
    for (std::int32_t i = 1; i <= data.nr; ++i)
      for (std::int32_t j = 1; j <= data.nc; ++j) add(i, j);
  });
}

void columnstats(const tmat& data, std::int32_t j, bool diag, tstatsrec& r) {
  r = statsover(data, diag, [&](auto add) {
    for (std::int32_t i = 1; i <= data.nr; ++i) add(i, j);
  });
}

bool matrixstatsvec(tdvec& v, const tmat& data, bool diag) {
  try {
    if (!v.allocsize(nstatistics, true)) return false;
  } catch (const eallocerror&) {
    return false;
  }
  tstatsrec r;
  matrixstats(data, diag, r);
  double s[nstatistics];
  statisticsof(r, s);
  for (std::int32_t k = 0; k < nstatistics; ++k) v.setvalue(k + 1, s[k]);
  return true;
}

}  // namespace vt
