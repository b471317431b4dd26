/*
 * Rescales one matrix in place, leaving missing cells out of the statistics. normalizematrix
 * chooses the path: the whole matrix at once, the correspondence rule, or steps over rows or
 * columns. A step takes each line's statistics and then replaces its cells by the method's rule;
 * for both dimensions, column and row steps alternate until the convergence test passes. The
 * settings object and the keyword lookups for dimensions and methods are here too.
 */
#include "workbench/analysis/datamanagement/xnormalize.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "foundation/utunivariate.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

normalizesettings& normalizecommandsettings() {
  static normalizesettings s;
  return s;
}

namespace {

const std::vector<std::string> normdimpatterns = {"M", "R", "C", "B"};
const char* const normdimnames[4] = {"Matrix", "Rows", "Columns", "Both"};
// The order must follow the normmethod values, since the position of the match is the method: Z
// stands fourth and normzscore is 4.
const std::vector<std::string> normmethodpatterns = {"MAR|SU", "ME", "ST|SD", "Z", "E|N", "MAX", "SQ", "C"};

bool normvalid(const smatrix& x, std::int32_t i, std::int32_t j) { return x.fget(i, j) < missingthreshold; }

// The statistics of row (byrow) or column k over its valid cells.
tunivariate normlinestats(const smatrix& x, bool byrow, std::int32_t k) {
  tunivariate u;
  const std::int32_t n = byrow ? x.nc : x.nr;
  for (std::int32_t m = 1; m <= n; ++m) u.addcase(byrow ? x.fget(k, m) : x.fget(m, k));  // missing cells skipped
  u.calc();
  return u;
}

// The statistic s of the method; for Z-Score the mean (its deviation is u's).
extended normstatistic(std::int32_t method, const tunivariate& u) {
  switch (method) {
    case normmarginal:
      return u.tot;
    case normmean:
    case normzscore:
      return u.mean;
    case normstddev:
      return std::sqrt(u.variance);
    case normeuclidean:
      return u.nrm;
    case normmaximum:
      return u.max;
    default:
      return std::sqrt(u.tot);  // SQRT-Marginal
  }
}

// The row or column rule for x with the line's statistics and target t.
extended normlinevalue(std::int32_t method, extended x, const tunivariate& u, extended t) {
  // A statistic that is zero or negative makes the line's cells missing where the method divides.
  // For the marginal, cells 2, 3 and 5 with target 1 become 0.2, 0.3 and 0.5.
  const extended s = normstatistic(method, u);
  switch (method) {
    case normmarginal:
      return s > 0 ? x * t / s : missingvalue;
    case normmean:
      return x - s;
    case normzscore: {
      const extended d = std::sqrt(u.variance);
      return d > 0 ? (x - s) / d : missingvalue;
    }
    // Dividing by the statistic brings a deviation, norm or maximum to 1 in one step.
    // SQRT-Marginal only moves towards it: a sum of 16 is divided by 4 and leaves a sum of 4. A
    // negative sum has no real root, fails the test and gives missing.
    default:
      return s > 0 ? x / s : missingvalue;
  }
}

// Within tolerance of the target: the statistic, for Z-Score the mean and deviation.
bool normconverged(std::int32_t method, const tunivariate& u, extended target, extended tol) {
  if (u.n == 0) return true;  // a line without values has no statistic
  if (method == normzscore) return std::fabs(u.mean) <= tol && std::fabs(std::sqrt(u.variance) - 1) <= tol;
  return std::fabs(normstatistic(method, u) - target) <= tol;
}

void normstep(smatrix& x, bool byrow, std::int32_t method, extended target) {
  const std::int32_t lines = byrow ? x.nr : x.nc, n = byrow ? x.nc : x.nr;
  for (std::int32_t k = 1; k <= lines; ++k) {
    // Taken before any cell of the line changes, so all its cells are rescaled by the same
    // statistics.
    const tunivariate u = normlinestats(x, byrow, k);
    if (u.n == 0) continue;
    for (std::int32_t m = 1; m <= n; ++m) {
      const std::int32_t i = byrow ? k : m, j = byrow ? m : k;
      if (normvalid(x, i, j)) x.fput(i, j, normlinevalue(method, x.fget(i, j), u, target));
    }
  }
}

bool normalllines(const smatrix& x, bool byrow, std::int32_t method, extended target, extended tol) {
  const std::int32_t lines = byrow ? x.nr : x.nc;
  for (std::int32_t k = 1; k <= lines; ++k)
    if (!normconverged(method, normlinestats(x, byrow, k), target, tol)) return false;
  return true;
}

void normwholematrix(smatrix& x, std::int32_t method) {
  if (method == normsqrtmarginal || method == normcorrespondence) return;  // no whole-matrix form
  tunivariate u;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) u.addcase(x.fget(i, j));
  u.calc();
  if (u.n == 0) return;
  const extended s = normstatistic(method, u);
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      if (!normvalid(x, i, j)) continue;
      const extended v = x.fget(i, j);
      extended out;
      // Here a negative total or maximum still divides, unlike in the line rule: with total -10, a
      // cell of -5 becomes 0.5. The remaining methods ignore the target, so the 1 passed below has
      // no effect.
      if (method == normmarginal || method == normmaximum) out = s != 0 ? v / s : missingvalue;
      else out = normlinevalue(method, v, u, 1);
      x.fput(i, j, out);
    }
}

// Divides each cell by the root of its row sum times its column sum: 3 with sums 9 and 4 becomes 3
// / 6 = 0.5. All sums are complete before the first cell changes, and a cell whose row or column
// sum is not positive keeps its value.
void normcorrespond(smatrix& x) {
  std::vector<extended> r(static_cast<std::size_t>(x.nr) + 1, 0), c(static_cast<std::size_t>(x.nc) + 1, 0);
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j)
      if (normvalid(x, i, j)) {
        r[static_cast<std::size_t>(i)] += x.fget(i, j);
        c[static_cast<std::size_t>(j)] += x.fget(i, j);
      }
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      const extended ri = r[static_cast<std::size_t>(i)], cj = c[static_cast<std::size_t>(j)];
      if (normvalid(x, i, j) && ri > 0 && cj > 0) x.fput(i, j, x.fget(i, j) / std::sqrt(ri * cj));
    }
}

}  // namespace

std::int32_t normalizedimension(const std::string& text) { return matchkeyword(text, normdimpatterns, 4); }
std::int32_t normalizemethod(const std::string& text) { return matchkeyword(text, normmethodpatterns, 8); }
std::string normalizedimensionname(std::int32_t d) { return d >= 1 && d <= 4 ? normdimnames[d - 1] : ""; }
std::string normalizemethodname(std::int32_t m) { return m >= 1 && m <= 8 ? normmethodnames[m - 1] : ""; }

bool normalizematrix(smatrix& x, std::int32_t dimension, std::int32_t method, extended tolerance,
                     std::int32_t maxiterations) {
  if (dimension == normmatrix) {
    normwholematrix(x, method);
    return true;
  }
  // Tested before the dimension, so rows, columns and both give the same result for this method.
  if (method == normcorrespondence) {
    normcorrespond(x);
    return true;
  }
  const extended rowtarget = method == normmean ? 0 : 1;
  extended coltarget = rowtarget;
  // Rows that each total 1 make a grand total of nr, which the columns must share. A 3 x 6 matrix
  // needs column totals of 0.5, as 6 * 0.5 = 3; a target of 1 for both could never be met.
  if (method == normmarginal && dimension == normboth && x.nc > 0) coltarget = static_cast<extended>(x.nr) / x.nc;
  if (dimension == normrows) {
    normstep(x, true, method, rowtarget);
    return true;
  }
  normstep(x, false, method, coltarget);
  if (dimension == normcolumns) return true;
  // Each test looks at the lines that the latest step did not scale, and the loop ends without
  // another step once they are within tolerance.
  for (std::int32_t it = 1; it <= maxiterations; ++it) {
    if (normalllines(x, true, method, rowtarget, tolerance)) return true;
    normstep(x, true, method, rowtarget);
    if (normalllines(x, false, method, coltarget, tolerance)) return true;
    normstep(x, false, method, coltarget);
  }
  // The matrix keeps the values of the last column step.
  return false;
}

}  // namespace vt
