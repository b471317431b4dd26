/*
 * Turns a square proximity matrix into what the non-metric kernel starts from, and translates the
 * start and data type codes to and from their texts. pairsfrommatrix builds the scaled pair list
 * and leaves the pair means in the lower triangle of the matrix; metricstart then reads that
 * triangle, so it has to run second on the same matrix. The decomposition behind metricstart is
 * classical scaling: distances squared, doubly centred and split into eigenvectors.
 */
#include "workbench/analysis/multivariate/scaling/xnonmetricmds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/vectors/utevec.h"
#include "core/datasets/utsmatds.h"
#include "foundation/uglobalrandom.h"
#include "kernels/scaling/ug2minissa.h"
#include "kernels/scaling/uscaling.h"
#include "kernels/linalg/usymeigen.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewer.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

nonmetricmdssettings nonmetricmdsanswers;

std::string mdsstartname(std::int32_t code) {
  switch (code) {
    case 1:
      return "Metric";
    case 2:
      return "Torsca";
    case 3:
      return "File";
    case 4:
      return "Random";
    default:
      return "Unknown";
  }
}

std::int32_t mdsstartcode(const std::string& text) {
  if (matchesany(text, "@m|met", true)) return 1;
  if (matchesany(text, "@t|tor", true)) return 2;
  if (matchesany(text, "@f|file", true)) return 3;
  if (matchesany(text, "@r|ran", true)) return 4;
  return 0;
}

std::string mdsdatatypename(std::int32_t code) {
  return code == 1 ? "Similarities" : code == 2 ? "Dissimilarities" : "Unknown";
}

// Run it once per loaded matrix: only cell (i, j) is overwritten, so a second call would average
// again. Cells 4 and 2 give 3, but a repeat would give (3 + 2) / 2 = 2.5.
void pairsfrommatrix(tsmat& x, std::int32_t n, std::int32_t datatype, tedgelist& pairs) {
  pairs.clear();
  extended largest = -1e37L;
  sys::progressmonitor& m = sys::progress();
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      sys::stoppoint(m);
      const float a = x.getvalue(i, j), b = x.getvalue(j, i);
      // Written as a negated "both below" so that a NaN, which fails every comparison, is skipped
      // along with the missing values.
      if (!(static_cast<double>(a) < 1E37 && static_cast<double>(b) < 1E37)) continue;
      const extended v = (static_cast<extended>(a) + b) / 2;
      x.setvalue(i, j, static_cast<float>(v));
      largest = std::max(largest, std::fabs(v));
      pairs.addtie(i, j, static_cast<double>(v));
    }
  if (!(largest > 0)) largest = 1;  // all zero only, whatever the unit
  for (std::int32_t k = 1; k <= pairs.n; ++k) {
    // With a largest magnitude of 6, a value of 3 becomes 0.5, and as a similarity 1 - 0.5 = 0.5.
    // Negative input is not cut off: a similarity of -6 becomes 1 - (-1) = 2.
    extended v = pairs.getvalue(k) / largest;
    if (datatype == 1) v = 1 - v;
    pairs.setvalue(k, static_cast<double>(v));
  }
}

bool metricstart(const tsmat& x, std::int32_t n, std::int32_t datatype, tsmat& config, std::int32_t dims) {
  smatrix b;
  if (b.allocsize(static_cast<smallint>(n), static_cast<smallint>(n)) != 0) return false;
  // The pair means the pair list was built from stand in both triangles, so
  // an asymmetric input is decomposed as the symmetric matrix it was scaled on.
  auto cell = [&x](std::int32_t i, std::int32_t j) { return i > j ? x.getvalue(i, j) : x.getvalue(j, i); };
  // The limits start crossed, c below d, so that finding them still crossed after the loop means
  // no valid cell was met.
  extended c = -1e38L, d = 1e38L;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j) continue;
      const float v = cell(i, j);
      if (static_cast<double>(v) >= 1E37) continue;
      c = std::max<extended>(c, v);
      d = std::min<extended>(d, v);
    }
  if (c < d) c = d = 0;  // no valid cell
  extended e = c - d;
  if (!(e > 0)) e = 1;  // equal proximities only, whatever their unit
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j) {
        b.setvalue(i, j, datatype == 1 ? 1.0f : 0.0f);
        continue;
      }
      extended v = cell(i, j);
      // The midpoint lands on 0.5 after rescaling. With c = 8 and d = 2 a missing cell is taken as
      // 5, and (5 - 2) / 6 = 0.5 for either data type.
      if (static_cast<double>(v) >= 1E37) v = (c + d) / 2;
      b.setvalue(i, j, static_cast<float>(datatype == 1 ? 1 - (v - d) / e : (v - d) / e));
    }
  extended constant = 0;
  additiveconstant(b, constant, static_cast<smallint>(n));

  // Principal coordinates: -1/2 of the doubly centred squares, decomposed.
  tsmat p;
  tevec ev;
  if (!p.allocsize(n, n) || !ev.allocsize(n)) return false;
  // One element more than n, because the indexes count from 1 and element 0 stays unused.
  std::vector<extended> rowmean(static_cast<std::size_t>(n) + 1, 0), colmean(static_cast<std::size_t>(n) + 1, 0);
  extended grand = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const extended sq = static_cast<extended>(b.getvalue(i, j)) * b.getvalue(i, j);
      rowmean[static_cast<std::size_t>(i)] += sq / n;
      colmean[static_cast<std::size_t>(j)] += sq / n;
      grand += sq;
    }
  // The cast comes before the product, so n * n is formed in floating point and cannot overflow a
  // 32-bit integer.
  grand /= static_cast<extended>(n) * n;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const extended sq = static_cast<extended>(b.getvalue(i, j)) * b.getvalue(i, j);
      p.setvalue(i, j,
                 static_cast<float>(-0.5L * (sq - rowmean[static_cast<std::size_t>(i)] -
                                             colmean[static_cast<std::size_t>(j)] + grand)));
    }
  std::int32_t count = 0;
  if (!symeigen(p, ev, count, true)) return false;
  for (std::int32_t m = 1; m <= dims; ++m) {
    // Each coordinate is an eigenvector element times the root of its eigenvalue: 0.5 with
    // eigenvalue 4 gives 1. The test guards both the root and the column read, as dims may exceed
    // n.
    const bool have = m <= count && m <= n;
    const extended root = have ? std::sqrt(ev.getvalue(m)) : 0;
    for (std::int32_t i = 1; i <= n; ++i)
      config.setvalue(i, m, have ? static_cast<float>(p.getvalue(i, m) * root) : static_cast<float>(random()));
  }
  return true;
}

}  // namespace vt
