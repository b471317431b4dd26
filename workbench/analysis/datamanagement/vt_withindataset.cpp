/*
 * Summarizes or transforms the cells of one dataset and saves the result as another. For a
 * summary, aggregationpass loads the input, aggregatecells drops each valid cell into the running
 * group of its output position, and the finished table is saved before it is logged. For a
 * transformation, runcellwise parses the constants, loads the input and lets transformcells
 * overwrite the loaded copy, with cellwisevalue working out each new cell. Both paths treat values
 * of 1E37 and above as missing, and both leave out the diagonal of square matrices unless the
 * settings include it.
 */
#include "workbench/analysis/datamanagement/vt_withindataset.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "core/names/ufilenames.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/missingcells.h"

namespace vt {

// The position in this list is the break-out code that aggregatecells switches on, so entries
// can't be reordered without changing the switches there. Codes 0 to 2 mean the same in both
// lists.
const std::vector<std::string> withinbreakouts2way = {
    "nothing - aggregate across rows and columns to yield single value for whole matrix",
    "rows - aggregate across columns to yield a number for each row in data matrix",
    "cols - aggregate across rows to yield a number for each column in data matrix"};
const std::vector<std::string> withinbreakouts3way = {
    "nothing - aggregate across rows, cols and matrices to yield one value for entire dataset",
    "rows - aggregate across cols and matrices yielding one value for each row in dataset",
    "cols - aggregate across rows and matrices, yielding one value for each column in dataset",
    "levels - aggregate across rows and colums, yieling one value for each matrix in dataset",
    "rows & cols - aggregate across matrices, yielding one row-by-column matrix summarizing all matrices",
    "rows & levels - aggregate across columns, yielding summary of rows for each matrix",
    "cols & levels - aggregate across rows, yielding summary of columns for each matrix in dataset"};
// The index is the operation code read by cellgroup::value.
const std::vector<std::string> withinoperations = {"Sum", "Average", "Minimum", "Maximum", "Std Deviation"};

namespace {

// Short forms used as labels in the output dataset, in the same order as withinoperations, which
// the log prints.
const char* const withinopnames[] = {"Sum", "Average", "Minimum", "Maximum", "StdDev"};

// One group's running figures (Welford's mean and squared deviations).
struct cellgroup {
  std::int64_t n = 0;
  double sum = 0, mean = 0, m2 = 0;
  // Starting from opposite infinities lets the first value added replace both bounds without a
  // special case.
  double lo = std::numeric_limits<double>::infinity(), hi = -std::numeric_limits<double>::infinity();
  void add(double x) {
    ++n;
    sum += x;
    // The deviation is taken before the mean moves and multiplied by the deviation after it, which
    // keeps m2 the exact sum of squares about the current mean. Adding 2 and then 4 gives mean 2
    // and m2 0, then d = 2, mean 3 and m2 = 2 * (4 - 3) = 2, so the standard deviation is sqrt(2 /
    // 2) = 1.
    const double d = x - mean;
    mean += d / static_cast<double>(n);
    m2 += d * (x - mean);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  double value(std::int32_t op) const {
    // Tested before the empty check on purpose of order: a group without valid cells sums to 0,
    // while every other operation returns the missing marker 1E38 for it.
    if (op == 0) return sum;
    if (n == 0) return 1E38;
    switch (op) {
      case 1:
        return sum / static_cast<double>(n);
      case 2:
        return lo;
      case 3:
        return hi;
      default:
        // Divides by n, not n - 1, so a single value gives 0.
        return std::sqrt(std::max(m2 / static_cast<double>(n), 0.0));
    }
  }
};

void setlabels(tstrvec& to, const tstrvec& from, std::int32_t n) { copystoredlabels(to, from, n); }

}  // namespace

// The break-out fixes the output's shape first; one pass over the cells then feeds the groups, and
// a second pass reads one figure from each. The three switches on breakout must agree on which
// input dimension becomes rows and which becomes columns.
void aggregatecells(const tsmat3& x, std::int32_t breakout, std::int32_t operation, bool diagonal,
                    const std::string& name, tsmat& out) {
  // A matrix count of 0 is taken as a single matrix.
  const std::int32_t nr = x.nr, nc = x.nc, nm = std::max<std::int32_t>(x.nm, 1);
  std::int32_t orows = 1, ocols = 1;
  switch (breakout) {
    case 1:
      orows = nr;
      break;
    case 2:
      ocols = nc;
      break;
    case 3:
      orows = nm;
      break;
    case 4:
      orows = nr, ocols = nc;
      break;
    case 5:
      orows = nr, ocols = nm;
      break;
    case 6:
      orows = nc, ocols = nm;
      break;
    default:
      break;
  }
  // One group for each output cell, stored row by row; with nothing broken out there is just one.
  std::vector<cellgroup> g(static_cast<std::size_t>(orows) * static_cast<std::size_t>(ocols));
  // The diagonal matters only when rows and columns are equal in number: cell (2, 2) of a 3 by 5
  // matrix always counts.
  const bool diagok = diagonal || nr != nc;
  for (std::int32_t k = 1; k <= nm; ++k)
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j) {
        if (i == j && !diagok) continue;
        const double v = x.getvalue(k, i, j);
        if (v >= 1E37) continue;
        std::int32_t r = 1, c = 1;
        switch (breakout) {
          case 1:
            r = i;
            break;
          case 2:
            c = j;
            break;
          case 3:
            r = k;
            break;
          case 4:
            r = i, c = j;
            break;
          case 5:
            r = i, c = k;
            break;
          case 6:
            r = j, c = k;
            break;
          default:
            break;
        }
        // Turns the 1-based position into a 0-based offset. For rows & levels with 4 matrices, row
        // 2 of matrix 3 lands at (2 - 1) * 4 + (3 - 1) = 6.
        g[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(ocols) + static_cast<std::size_t>(c - 1)].add(v);
      }
  out.allocsize(orows, ocols);
  for (std::int32_t r = 1; r <= orows; ++r)
    for (std::int32_t c = 1; c <= ocols; ++c) {
      // In the rows & cols break-out an excluded diagonal leaves its groups empty, and average,
      // minimum, maximum and deviation would then show 1E38; a 0 is stored there instead.
      const double v =
          g[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(ocols) + static_cast<std::size_t>(c - 1)].value(
              operation);
      // A position that never counts is no result of its own.
      out.fput(r, c, breakout == 4 && r == c && !diagok ? 0 : v);
    }
  // An operation above 4 is computed as a standard deviation by cellgroup::value, and the clamp
  // gives it the matching label.
  const std::string op = withinopnames[std::clamp(operation, 0, 4)];
  switch (breakout) {
    case 0:
      out.rdvn.safesetvalue(1, name), out.cdvn.safesetvalue(1, op);
      break;
    case 1:
      setlabels(out.rdvn, x.rdvn, nr), out.cdvn.safesetvalue(1, op);
      break;
    case 2:
      out.rdvn.safesetvalue(1, op), setlabels(out.cdvn, x.cdvn, nc);
      break;
    case 3:
      setlabels(out.rdvn, x.mdvn, nm), out.cdvn.safesetvalue(1, op);
      break;
    case 4:
      setlabels(out.rdvn, x.rdvn, nr), setlabels(out.cdvn, x.cdvn, nc);
      break;
    case 5:
      setlabels(out.rdvn, x.rdvn, nr), setlabels(out.cdvn, x.mdvn, nm);
      break;
    case 6:
      // The input's columns have become the output's rows here, so its column labels go to the row
      // labels and the matrix labels to the columns.
      setlabels(out.rdvn, x.cdvn, nc), setlabels(out.cdvn, x.mdvn, nm);
      break;
    default:
      break;
  }
}

namespace {

std::string fixed6(double x) {
  std::ostringstream o;
  o << std::fixed << std::setprecision(6) << x;
  return o.str();
}

// The pass of either routine; threeway: the dataset has several matrices.
bool aggregationpass(const aggregationsettings& s, bool threeway) {
  logfile log("Within-Dataset Aggregation", logbanner);
  log.writeline((threeway ? "Break-out by: " : "Dimension: ") + s.breakouttext);
  log.writeline("Operation: " + withinoperations[static_cast<std::size_t>(std::clamp(s.operation, 0, 4))]);
  log.dataset(s.inputfn);
  if (threeway) log.writeline("Output dataset: " + s.outputfn);
  log.lf(1);
  tsmat3ds x;
  // The header is looked for first, and a missing header or a failed load gives the same message
  // and ends the run with nothing saved.
  if (!headerexists(s.inputfn) || !x.load(s.inputfn)) {
    showerror("Unable to open " + s.inputfn);
    return false;
  }
  // The second argument repeats the diagonal rule of aggregatecells; the two must stay alike for
  // the note on missing cells to fit the figures.
  writemissingleftout(log, missingcellsconsidered(s.inputfn, s.diagonal || x.nr != x.nc));
  tsmatds y;
  aggregatecells(x, s.breakout, s.operation, s.diagonal, s.inputfn, y);
  y.title = x.title;
  if (!y.save(s.outputfn)) return false;
  // A single figure is logged as a line of text instead of a table, with the word missing in place
  // of a marker value.
  if (y.nr == 1 && y.nc == 1) {
    const std::string v = y.fget(1, 1) >= 1E37L ? std::string("missing") : fixed6(static_cast<double>(y.fget(1, 1)));
    log.writeline(threeway ? withinoperations[static_cast<std::size_t>(std::clamp(s.operation, 0, 4))] + " = " + v
                           : "Aggregate value is: " + v);
  } else if (std::max(y.nr, y.nc) < displaylimit) {
    logtable(log, y, threeway && y.nc == 1 ? 10 : -1);
  }
  log.lf(1);
  log.writeline("Results saved as dataset " + s.outputfn);
  log.browse();
  return true;
}

}  // namespace

// The flag changes only the log's wording and table layout; the figures depend on the break-out
// code alone.
bool runwda2(const aggregationsettings& s) { return aggregationpass(s, false); }
bool runwda3(const aggregationsettings& s) { return aggregationpass(s, true); }

// ---- cellwise transformations ---------------------------------------------

const std::vector<std::string> cellwiseitems = {"Raise to power (Constant 3)",
                                                "Square",
                                                "Square root",
                                                "Log E",
                                                "Log 10",
                                                "Absolute value",
                                                "Negative",
                                                "Reciprocal",
                                                "Multiply by Constant 1",
                                                "Add Constant 2",
                                                "Reverse (Y = max - X + min)"};

double cellwisevalue(double x, const std::vector<bool>& checked, double c1, double c2, double c3, double lo,
                     double hi) {
  // A list shorter than the number of functions reads as unchecked beyond its end.
  auto on = [&checked](std::size_t k) { return k < checked.size() && checked[k]; };
  // A missing value (a log of 0, a root of a negative number to a fractional
  // power, an overflow past the stored singles) stays missing through the
  // functions after it: -1E38 or 1 / 1E38 would pass for real numbers.
  const auto missing = [](double v) {
    // A NaN compares false with everything, so only the isfinite test catches it.
    return !std::isfinite(v) || v >= 1E37 || v < static_cast<double>(std::numeric_limits<float>::lowest());
  };
  const auto step = [&](std::size_t k, double v) {
    switch (k) {
      case 0:
        return std::pow(v, c3);
      case 1:
        return v * v;
      case 2:
        // A negative value passes through unchanged, as 0 does under Reciprocal, whereas the two
        // logs turn values they can't take into missing.
        return v >= 0 ? std::sqrt(v) : v;
      case 3:
        return v > 0 ? std::log(v) : 1E38;
      case 4:
        return v > 0 ? std::log10(v) : 1E38;
      case 5:
        return std::fabs(v);
      case 6:
        return -v;
      case 7:
        return v != 0 ? 1 / v : v;
      case 8:
        return v * c1;
      case 9:
        return v + c2;
      default:
        // Mirrors the value within the range: with lo 1 and hi 5, a 2 becomes 5 + 1 - 2 = 4. The
        // range is the caller's and is not updated by earlier steps.
        return (hi + lo) - v;
    }
  };
  if (missing(x)) return 1E38;
  // Each step overwrites x, so the next one works on its result: with Square and Negative checked,
  // 3 becomes 9 and then -9. The bound 11 must match the length of cellwiseitems and the cases
  // above.
  for (std::size_t k = 0; k < 11; ++k)
    if (on(k) && missing(x = step(k, x))) return 1E38;
  return x;
}

void transformcells(tsmat3& x, const std::vector<bool>& checked, bool diagonal, double c1, double c2, double c3) {
  const std::int32_t nm = std::max<std::int32_t>(x.nm, 1);
  const bool diagok = diagonal || x.nr != x.nc;
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  // The range is collected over all matrices before any cell is changed, because the pass below
  // overwrites the cells it would be read from. Reverse therefore uses one scale for the whole
  // dataset.
  for (std::int32_t k = 1; k <= nm; ++k)
    for (std::int32_t i = 1; i <= x.nr; ++i)
      for (std::int32_t j = 1; j <= x.nc; ++j)
        if (const double v = x.getvalue(k, i, j); v < 1E37) lo = std::min(lo, v), hi = std::max(hi, v);
  for (std::int32_t k = 1; k <= nm; ++k)
    for (std::int32_t i = 1; i <= x.nr; ++i)
      for (std::int32_t j = 1; j <= x.nc; ++j) {
        // Skipped diagonal cells keep their original values; they are not blanked.
        if (i == j && !diagok) continue;
        const double v = x.getvalue(k, i, j);
        // Missing cells are left as they are. The narrowing to float is why cellwisevalue also
        // rejects results below the lowest float.
        if (v < 1E37) x.setvalue(k, i, j, static_cast<float>(cellwisevalue(v, checked, c1, c2, c3, lo, hi)));
      }
}

namespace {

// On text that doesn't parse, the user gets a message and v keeps its earlier value.
bool cellwiseconstant(const std::string& text, double& v) {
  extended x = 0;
  if (strtoextended(text, x, false, 0) != 0) {
    showerror("'" + text + "' is not a valid floating point value");
    return false;
  }
  v = static_cast<double>(x);
  return true;
}

}  // namespace

bool runcellwise(const cellwisesettings& s) {
  logfile log("Within-Dataset Cellwise Transformations", logbanner);
  log.dataset(s.inputfn);
  log.writeline("Transformations: ");
  std::string line = "   ";
  for (std::size_t k = 0; k < cellwiseitems.size(); ++k)
    if (k < s.checked.size() && s.checked[k]) line += cellwiseitems[k] + ", ";
  log.writeline(line);
  auto on = [&s](std::size_t k) { return k < s.checked.size() && s.checked[k]; };
  // A constant is logged only when the function using it is checked.
  if (on(0)) log.writeline("Power exponent: " + s.constant3);
  if (on(8)) log.writeline("Multiplicative constant: " + s.constant1);
  if (on(9)) log.writeline("Additive constant: " + s.constant2);
  log.lf(2);
  double c1 = 1, c2 = 0, c3 = 1;
  // All three constants must parse, even those no checked function uses, and this happens before
  // the dataset is loaded. The first bad one ends the run.
  if (!cellwiseconstant(s.constant1, c1) || !cellwiseconstant(s.constant2, c2) || !cellwiseconstant(s.constant3, c3))
    return false;
  tsmat3ds x;
  if (!x.load(s.inputfn)) return false;
  transformcells(x, s.checked, s.diagonal, c1, c2, c3);
  const std::string out = datafolderfn(s.outputfn);
  if (!x.save(out)) return false;
  // Larger datasets are saved without being listed in the log.
  if (std::max(x.nr, x.nc) < displaylimit) {
    const std::int32_t nm = std::max<std::int32_t>(x.nm, 1);
    for (std::int32_t k = 1; k <= nm; ++k) {
      // Each level is copied into a matrix of its own, with the shared row and column labels, so
      // it can be logged as a separate table under its matrix label.
      tsmat m;
      m.allocsize(x.nr, x.nc);
      for (std::int32_t i = 1; i <= x.nr; ++i)
        for (std::int32_t j = 1; j <= x.nc; ++j) m.fput(i, j, x.getvalue(k, i, j));
      copystoredlabels(m.rdvn, x.rdvn, x.nr);
      copystoredlabels(m.cdvn, x.cdvn, x.nc);
      m.title = x.getmatlabel(k);
      logtable(log, m);
    }
  }
  log.lf(1);
  log.writeline("Results saved as dataset " + out);
  log.browse();
  return true;
}

}  // namespace vt
