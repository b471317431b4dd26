// The algebra's statistical and fitting functions: column correlations, the
// QAP and restricted QAP tests (log only), the Procrustes fit with its
// transformation matrix, the concentration of coreness scores and the
// factor rotations. All read the first matrix of an argument except the
// Procrustes fit, which fits every matrix.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utsvec.h"
#include "kernels/centrality/uconcentration.h"
#include "kernels/linalg/umatroutines.h"
#include "kernels/qap/urestrictedqap.h"
#include "kernels/qap/utqapcorr.h"
#include "kernels/stats/utcorr.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "textio/umatrixprinters.h"
#include "textio/unumlist.h"
#include "workbench/analysis/statistics/algebra/algebrablock.h"
#include "workbench/analysis/statistics/algebra/algebrafamilies.h"

namespace vt {

namespace {

constexpr std::int64_t algsqappermutations = 10000;
constexpr std::int64_t algsrqappermutations = 20000;

bool algsloadfirst(algebracall& c, const std::string& token, tsmatds& x) {
  return c.check(x.load(algebradataset(token)));
}

// This load returns 0 for success, unlike the tsmatds load above, which returns a truth value;
// hence the comparison.
bool algsloadsmatrix(algebracall& c, const std::string& token, smatrix& a) {
  return c.check(a.load(algebradataset(token)) == 0);
}

bool algssavesmatrix(algebracall& c, smatrix& m) {
  m.df.setnl(1);
  return c.check(m.save(algebradestination(c.dest)) == 0);
}

// The QAP report table at width 10 with 3 decimals.
void algsprinttable(logfile& log, const tsmatds& table) { writematrix(log, table, -1, 10, 3, 1, "0", "."); }

// Copies level m of a block into a matrix of its own. Running out of memory leaves by exception
// and not by the command's status, so a caller gets no return value to test.
void algslevel(const algebrablock& b, std::int32_t m, tsmat& t) {
  if (!t.allocsize(b.nr, b.nc))
    throw efailure("Not enough memory for a matrix of " + std::to_string(b.nr) + " x " + std::to_string(b.nc) + ".");
  for (std::int32_t i = 1; i <= b.nr; ++i)
    for (std::int32_t j = 1; j <= b.nc; ++j) t.setvalue(i, j, b.at(m, i, j));
}

}  // namespace

// Correlates each column of x with each column of y, giving an x.nc x y.nc matrix. With a single
// dataset name the columns of x are correlated among themselves.
void algebracorr(algebracall& c) {
  const std::string xn = c.args.nexttoken();
  std::string yn = c.args.nexttoken();
  if (yn.empty()) yn = xn;
  algebrablock x, y;
  if (!c.check(algebraread(xn, x, 1) && algebraread(yn, y, 1))) return;
  // Rows are paired by position, so the surplus rows of the longer matrix have no partner and are
  // ignored.
  const std::int32_t m = std::min(x.nr, y.nr);
  algebrablock r;
  r.resize(x.nc, y.nc, 1);
  for (std::int32_t i = 1; i <= x.nc; ++i)
    for (std::int32_t j = 1; j <= y.nc; ++j) {
      // The accumulator is created anew for each pair of columns, so no cases carry over from one
      // correlation to the next.
      tcorr acc;
      for (std::int32_t k = 1; k <= m; ++k) acc.addcasena(x.at(1, k, i), y.at(1, k, j));
      tcorrrec rec;
      acc.calc(rec);
      // A correlation that cannot be given is stored as the algebra's own missing marker, not as a
      // converted number.
      r.at(1, i, j) = algebraisna(rec.corr) ? algebrana : static_cast<float>(rec.corr);
    }
  // Both sides of the result stand for columns, so the row labels come from the columns of x.
  r.rows = x.cols;
  r.cols = y.cols;
  c.check(algebrawrite(r, c.dest));
}

// Tests each named matrix against all those named before it: three names give the pairs (2, 1),
// (3, 1) and (3, 2). A single name leaves no pair, and nothing is loaded or printed. The tables go
// to the log and no dataset is written.
void algebraqap(algebracall& c) {
  std::vector<std::string> names;
  for (std::string t = c.args.nexttoken(); !t.empty(); t = c.args.nexttoken()) names.push_back(t);
  for (std::size_t later = 1; later < names.size(); ++later) {
    // The later matrix stays loaded for the whole inner loop while the earlier ones are loaded one
    // at a time, so two input matrices at most are held at once.
    tsmatds b;
    if (!algsloadfirst(c, names[later], b)) return;
    // Only the later matrix is tested for squareness. The first one is covered by the size
    // comparison below, since it must match a square matrix.
    if (b.nr != b.nc) {
      sys::messagebox(sys::msgkind::error, "Matrix should be square");
      c.fail();
      return;
    }
    for (std::size_t earlier = 0; earlier < later; ++earlier) {
      tsmatds a;
      if (!algsloadfirst(c, names[earlier], a)) return;
      if (a.nr != b.nr || a.nc != b.nc) {
        sys::messagebox(sys::msgkind::error,
                        "Matrices " + names[later] + " and " + names[earlier] + " are not the same size.");
        c.fail();
        return;
      }
      // A new object per pair keeps the permutation results of one pair out of the next. The
      // observed values come first, then the permutations, and the table is drawn from both.
      tqapcorr q;
      q.runobserved(b, a);
      q.runcorrpermutations(b, a, algsqappermutations, true);
      tsmatds table;
      if (!q.table(table, names[later], names[earlier])) {
        c.fail();
        return;
      }
      algsprinttable(c.log, table);
    }
  }
}

// Takes the two matrices, the dataset with the group codes, a word for rows or columns and the
// number of the row or column holding the codes. The result is a table in the log.
void algebrarqap(algebracall& c) {
  const std::string xn = c.args.nexttoken();
  const std::string yn = c.args.nexttoken();
  const std::string gn = c.args.nexttoken();
  const std::string dim = c.args.nexttoken();
  const std::string which = c.args.nexttoken();
  tsmatds x, y;
  if (!algsloadfirst(c, xn, x) || !algsloadfirst(c, yn, y)) return;
  // Only the first letter of the dimension word is used. Without one, the codes are taken from a
  // column, and an index that is absent or below 1 means the first.
  const char letter = dim.empty() ? 'c' : dim[0];
  std::int32_t index = intsetting(which, 1);
  if (index < 1) index = 1;
  tsvec group;
  if (!c.check(loadcodesrowcol(group, algebradataset(gn), letter, index))) return;
  trqapcorrrec result;
  tsmatds table;
  if (!rqapglue(x, y, group, algsrqappermutations, result, table)) {
    c.log.writeline("ERROR: The group vector " + gn + " has fewer entries than the matrices have nodes.");
    c.fail();
    return;
  }
  algsprinttable(c.log, table);
}

// Fits x to y level by level and saves two datasets: the fitted matrices under the requested name
// and the transformations as TMAT. Both are collected in full before either is written, so a fit
// that fails halfway leaves no partial output.
void algebracong(algebracall& c) {
  const std::string yn = c.args.nexttoken();
  const std::string xn = c.args.nexttoken();
  if (yn.empty() || xn.empty()) {
    c.log.writeline("ERROR: syntax is <yhat> = CONGRU(<y-matrix> <x-matrix>)");
    c.fail();
    return;
  }
  algebrablock y, x;
  if (!c.check(algebraread(yn, y) && algebraread(xn, x))) return;
  // The rotation brings X's columns onto Y's: Y may not have more of them.
  if (y.nr != x.nr || y.nm != x.nm || y.nc > x.nc) {
    c.log.writeline("ERROR: matrices must be the same size.");
    c.fail();
    return;
  }
  algebrablock fitted, tmat;
  // The fitted matrix has the shape of y, and the transformation leads from the columns of x to
  // those of y. For a 10 x 3 x and a 10 x 2 y, the transformation is 3 x 2 and the fit 10 x 2.
  fitted.resize(y.nr, y.nc, y.nm);
  tmat.resize(x.nc, y.nc, y.nm);
  for (std::int32_t m = 1; m <= y.nm; ++m) {
    c.log.writeline("Matrix: " + std::to_string(m));
    tsmat b, a, f, t;
    algslevel(y, m, b);
    algslevel(x, m, a);
    // X equal to Y leaves no error to reduce: the proportion is missing.
    double fit = missingvalue;
    // The target y goes in as b and the matrix to be turned as a; swapping them would fit y to x.
    if (!procrustes(f, t, b, a, fit)) throw efailure("The Procrustes fit of matrix " + std::to_string(m) + " failed.");
    c.log.writeline("Proportion reduction in error = " + realstr(0, 3, fit));
    for (std::int32_t i = 1; i <= y.nr; ++i)
      for (std::int32_t j = 1; j <= y.nc; ++j) fitted.at(m, i, j) = f.getvalue(i, j);
    for (std::int32_t i = 1; i <= x.nc; ++i)
      for (std::int32_t j = 1; j <= y.nc; ++j) tmat.at(m, i, j) = t.getvalue(i, j);
  }
  // The rows of the fit are still the cases of x, but its columns now stand for those of y, so the
  // labels come from both.
  fitted.rows = x.rows;
  fitted.cols = y.cols;
  fitted.mats = y.mats;
  tmat.rows = x.cols;
  tmat.cols = y.cols;
  tmat.mats = y.mats;
  // TMAT is written second, so a failure on the main output leaves any existing TMAT as it was.
  if (!c.check(algebrawrite(fitted, c.dest))) {
    c.log.writeline("Unable to create output matrix.");
    return;
  }
  if (!c.check(algebrawrite(tmat, "TMAT"))) return;
  c.log.writeline("Transformation matrix saved as dataset TMAT");
}

// Reads one column of scores, by default the first, and reports how concentrated they are: the
// Gini coefficient and the heterogeneity in the log, and a matrix of measures in the log and the
// output dataset.
void algebraconc(algebracall& c) {
  const std::string xn = c.args.nexttoken();
  if (xn.empty()) {
    c.log.writeline("ERROR: syntax is <outputmat> = CONCENT(<coreness> <column number>)");
    c.fail();
    return;
  }
  const std::string ct = c.args.nexttoken();
  const std::int32_t col = intsetting(ct, 1);
  smatrix x;
  if (!algsloadsmatrix(c, xn, x)) return;
  if (col < 1 || col > x.nc || x.nr < 1) {
    c.log.writeline("ERROR: " + xn + " has no column " + std::to_string(col) + ".");
    c.fail();
    return;
  }
  // A missing score is left out of the scores, so it is in no core and in
  // no sum or count of the measures.
  std::int32_t present = 0;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    if (!ismissing(x.getvalue(i, col))) ++present;
  if (present == 0) {
    c.log.writeline("ERROR: Column " + std::to_string(col) + " of " + xn + " holds no score.");
    c.fail();
    return;
  }
  evector s;
  // The vector must have exactly as many places as there are scores, which is why they are counted
  // in a loop of their own first.
  if (s.allocsize(present) != 0) {
    c.fail();
    return;
  }
  // k advances only on a score that is present, so s is packed and its positions are not row
  // numbers: 0.9, missing, 0.4 becomes 0.9, 0.4.
  for (std::int32_t i = 1, k = 0; i <= x.nr; ++i) {
    const extended v = x.getvalue(i, col);
    if (ismissing(v)) continue;
    s.at(++k) = v;
    c.log.writeline(realstr(0, 3, v));
  }
  if (present < x.nr) {
    const std::int32_t left = x.nr - present;
    c.log.writeline(std::to_string(left) + (left == 1 ? " missing score" : " missing scores") + " left out.");
  }
  extended gini = 0, het = 0;
  smatrix r;
  if (concentrationscores(gini, het, r, s, nullptr) != 0) {
    c.fail();
    return;
  }
  c.log.writeline("");
  c.log.writeline("Gini coefficient: " + realstr(0, 3, gini));
  c.log.writeline("Heterogeneity: " + realstr(0, 3, het));
  c.log.writeline("");
  c.log.writeline(r.title);
  writelabelledmatrix(c.log, r, pagesize, "0", 1, decimals, columnwidth);
  algssavesmatrix(c, r);
}

// Rotates all columns of a loading matrix. A second word starting with Q selects quartimax; any
// other word, or none, means varimax.
void algebrarot(algebracall& c) {
  const std::string xn = c.args.nexttoken();
  const std::string w = ucase(c.args.nexttoken());
  const bool quartimax = !w.empty() && w[0] == 'Q';
  smatrix x;
  if (!algsloadsmatrix(c, xn, x)) return;
  // The rotation replaces the values in x itself, which is then retitled and saved as the result.
  if (varimax(x, x.nc, quartimax ? 2 : 1) != 0) {
    c.log.writeline("ERROR: The rotation of " + xn + " failed.");
    c.fail();
    return;
  }
  x.title = quartimax ? "QUARTIMAX rotation" : "VARIMAX rotation";
  algssavesmatrix(c, x);
}

}  // namespace vt
