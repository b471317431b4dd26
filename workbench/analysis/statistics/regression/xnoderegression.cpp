/*
 * Fits one dependent column on k independent columns by way of their correlation matrix and tests
 * the fit by permutation. Both column lists are resolved against the dataset headers before data
 * are read, and all chosen columns then go into one case matrix, independents first and the
 * dependent in column k + 1. That order carries through the means, the correlations, the labels
 * and the saved coefficients. The independents' block is checked for dependence, inverted in
 * place, and the inverse then serves both the observed fit and the permutations. Outputs are saved
 * into a group that takes effect at its commit, so an earlier return leaves them uncommitted.
 */
#include "workbench/analysis/statistics/regression/xnoderegression.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/uematrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/linalg/ulu.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/unoderegression.h"
#include "kernels/stats/ustats.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/statistics/regression/xqap2dialog.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

// The object is a function-local static, so callers share one set of answers, and what the dialog
// writes through the reference is there at the next opening.
noderegressionsettings& noderegressionsettingsofrun() {
  static noderegressionsettings s;
  return s;
}

namespace {

// Falls back to the column number when the dataset has no labels, has fewer labels than columns,
// or has a blank one, so column 3 without a label is called "3" in the log and in the saved
// datasets.
std::string noderegcolumnlabel(const lvector& labels, std::int32_t c) {
  const std::string l = labels.hasval() && c <= labels.n ? labels.sget(c) : std::string();
  return l.empty() ? intstr(c) : l;
}

// The columns of a list over 1..nc; false, after the box, when one lies
// outside or the list does not read. box: the caption the refusal names.
bool noderegcolumns(const std::string& text, std::int32_t nc, const std::string& name, const std::string& box,
                    std::vector<std::int32_t>& out) {
  // Column numbers by the rule of every typed list: "?" or "abc" would read
  // as a missing column or as every column.
  if (std::string why = typedcodesrefusal(text); !why.empty()) {
    // A refusal that opens with these words is reworded to name the box it concerns: "ERROR: The
    // list ..." becomes "ERROR: Dependent column #: the list ...". A refusal with another opening
    // is shown as it stands.
    const std::string lead = "ERROR: The list";
    if (why.rfind(lead, 0) == 0) why = "ERROR: " + box + " the list" + why.substr(lead.size());
    showerror(why);
    return false;
  }
  evector list;
  if (parsenumlist(text, list, 1, nc, 1) != 0) {
    showerror("ERROR: Cannot read the column list \"" + text + "\" of dataset " + name + ".");
    return false;
  }
  out.clear();
  for (std::int32_t i = 1; i <= list.readable(); ++i) {
    // The values are floating point, so a fraction such as 2.5 has to be refused here before the
    // cast would cut it to 2. Repeated columns are not filtered out; among the independents a
    // repeat is left for dependentcolumn to find.
    const extended v = list.fget(i);
    if (v < 1 || v > nc || v != std::floor(v)) {
      showerror("ERROR: Column " + realstr(0, -3, v) + " is not in dataset " + name + ", which has " + intstr(nc) +
                " columns.");
      return false;
    }
    out.push_back(static_cast<std::int32_t>(v));
  }
  if (out.empty()) {
    showerror("ERROR: No column of dataset " + name + " was selected.");
    return false;
  }
  return true;
}

// The first column (1-based) of the k x k correlation block that lies in
// the span of the earlier ones (a squared sine at most 1e-12, a Cholesky
// pivot in column order), 0 when there is none.
std::int32_t dependentcolumn(const ematrix& block, std::int32_t k) {
  // Row-major k x k storage for the Cholesky factor, reached through 1-based indices. Two columns
  // correlating 0.6 give at(2,1) = 0.6, a pivot of 1 - 0.36 = 0.64 and at(2,2) = 0.8; two
  // identical columns give a pivot of 0, and 2 is returned.
  std::vector<extended> l(static_cast<std::size_t>(k) * k, 0);
  auto at = [&](std::int32_t i, std::int32_t j) -> extended& {
    return l[static_cast<std::size_t>(i - 1) * k + (j - 1)];
  };
  std::vector<std::int32_t> kept;
  for (std::int32_t j = 1; j <= k; ++j) {
    extended pivot = block.fget(j, j);
    for (const std::int32_t c : kept) {
      extended a = block.fget(j, c);
      // Takes off what the columns before c already explain. kept is in ascending order, so the
      // loop can stop at c, and the entries at(j, e) it reads were filled by earlier turns of the
      // outer loop.
      for (const std::int32_t e : kept) {
        if (e == c) break;
        a -= at(j, e) * at(c, e);
      }
      at(j, c) = a / at(c, c);
      pivot -= at(j, c) * at(j, c);
    }
    // Written as a negated comparison so that a NaN pivot is also reported as dependent instead of
    // going into the square root.
    if (!(pivot > 1E-12L)) return j;
    at(j, j) = std::sqrt(pivot);
    kept.push_back(j);
  }
  return 0;
}

// x in width w with d decimals; the missing-value text too fills its field.
std::string noderegfield(std::int32_t w, std::int32_t d, extended x) { return padleft(realstr(w, d, x), w); }

}  // namespace

// Each return of false comes after the reason was shown or logged here, or after a load, save or
// allocation call reported failure. Steps share the column order of cases, so a change to that
// order must be made throughout.
bool noderegressionrun(const noderegressionsettings& s) {
  logfile log("Regression", logbanner);
  log.putstr("Dependent variable:    ", s.depname + "  (column " + s.depcol + ")");
  log.putstr("Independent variables: ", s.indname + "  (columns " + s.indcols + ")");
  log.putstr("# of permutations:", intstr(s.permutations));
  log.putstr("Random seed:", intstr(s.seed));
  log.putstr("(OUTPUT) Reg. coefficients: ", s.coefsfn);
  log.putstr("(OUTPUT) Correlation matrix: ", s.corrfn);
  log.putstr("(OUTPUT) Inverse of corr. matrix: ", s.inversefn);
  log.lf(1);
  // The log is shown however the run ends.
  struct showatend {
    // shown is declared after log and is therefore destroyed before it, which means the log still
    // exists when it is browsed. While an exception unwinds the stack, no window is opened.
    logfile& log;
    ~showatend() {
      if (std::uncaught_exceptions() == 0) log.browse();
    }
  } shown{log};

  smatrix ind, dep;
  // The header alone gives the column count, which is enough to check the typed list before the
  // data are read.
  if (ind.loadhdr(headerfilename(s.indname)) != 0) return false;
  std::vector<std::int32_t> cols;
  if (!noderegcolumns(s.indcols, ind.nc, s.indname, "Independent column #s:", cols)) return false;
  if (dep.loadhdr(headerfilename(s.depname)) != 0) return false;
  // Cases are matched by row position, so the two datasets need the same number of rows; their row
  // labels are not compared.
  if (dep.nr != ind.nr) {
    showerror("ERROR: Independent and dependent variables are not the same size.");
    return false;
  }
  std::vector<std::int32_t> depcols;
  if (!noderegcolumns(s.depcol, dep.nc, s.depname, "Dependent column #:", depcols)) return false;
  // The dependent box takes a list too, but only its first column is used: "3 5" regresses column
  // 3.
  const std::int32_t ycol = depcols.front();
  if (ind.loaddata(datafilename(s.indname)) != 0 || dep.loaddata(datafilename(s.depname)) != 0) return false;
  ind.closeinfile();
  dep.closeinfile();

  const std::int32_t n = ind.nr;
  const auto k = static_cast<std::int32_t>(cols.size());
  // The case matrix: the independents in list order, then the dependent.
  smatrix cases;
  if (cases.allocsize(n, k + 1) != 0 || cases.alloclabels(1) != 0) return false;
  for (std::int32_t c = 1; c <= k; ++c) cases.cdvn.lput(c, noderegcolumnlabel(ind.cdvn, cols[c - 1]));
  cases.cdvn.lput(k + 1, noderegcolumnlabel(dep.cdvn, ycol));
  std::int32_t complete = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    bool whole = true;
    for (std::int32_t c = 1; c <= k; ++c) {
      // Values are narrowed to float before the missing test, so the test sees the same number
      // that is stored in the case matrix.
      const float v = static_cast<float>(ind.fget(i, cols[c - 1]));
      cases.setvalue(i, c, v);
      whole = whole && v < missingthreshold;
    }
    const float yv = static_cast<float>(dep.fget(i, ycol));
    cases.setvalue(i, k + 1, yv);
    if (whole && yv < missingthreshold) ++complete;
  }
  log.writeline("Number of observations: " + intstr(complete));
  // One incomplete row is enough to end the run. From here on complete equals n, and the loops
  // below can go over the rows without testing for missing values.
  if (complete < n) {
    showerror("This routine does not yet handle missing values.");
    return false;
  }

  smatrix stats;
  if (colstats(cases, stats, true) != 0) return false;
  // Stored by column, 0-based on both indices, since the correlations and the permutations work on
  // whole columns. x[c - 1][i - 1] is row i of the c-th listed independent.
  std::vector<std::vector<double>> x(static_cast<std::size_t>(k), std::vector<double>(static_cast<std::size_t>(n)));
  std::vector<double> y(static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i) {
    for (std::int32_t c = 1; c <= k; ++c)
      x[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(i - 1)] = cases.fget(i, c);
    y[static_cast<std::size_t>(i - 1)] = cases.fget(i, k + 1);
  }
  auto column = [&](std::int32_t c) -> const std::vector<double>& {
    return c <= k ? x[static_cast<std::size_t>(c - 1)] : y;
  };

  // Everything waits under temporary names; a refusal saves nothing.
  tsavegroup outputs;
  smatrix r;
  if (r.allocsize(k + 1, k + 1) != 0 || r.cdvn.copy(cases.cdvn) != 0 || r.rdvn.copy(cases.cdvn) != 0) return false;
  r.title = "CORRELATION MATRIX";
  std::vector<extended> rxy(static_cast<std::size_t>(k));
  ematrix block;
  if (block.allocsize(k, k) != 0) return false;
  for (std::int32_t a = 1; a <= k + 1; ++a) {
    r.fput(a, a, 1);
    for (std::int32_t b = a + 1; b <= k + 1; ++b) {
      const extended c = nodecorrelation(column(a), column(b));
      r.fput(a, b, c);
      r.fput(b, a, c);
      // Pairs of independents fill the block to be inverted, and pairs with the dependent fill the
      // right-hand side. With k = 2, pair (1,2) goes to block, while (1,3) and (2,3) become rxy[0]
      // and rxy[1]; r receives all three.
      if (b <= k) {
        block.fput(a, b, c);
        block.fput(b, a, c);
      } else {
        rxy[static_cast<std::size_t>(a - 1)] = c;
      }
    }
    if (a <= k) block.fput(a, a, 1);
  }
  r.display(log, pagesize, 7, 3);
  // A column the earlier ones reproduce leaves the block singular; its
  // inverse would be rounding blown up.
  if (const std::int32_t c = dependentcolumn(block, k); c > 0) {
    showerror("ERROR: Regression: the correlation matrix of the independents of " + s.indname +
              " is singular: " + cases.cdvn.sget(c) + " is a linear combination of the other independents.");
    return false;
  }
  if (r.save(s.corrfn) != 0) return false;
  extended det = 0;
  // The inversion overwrites block, so from here on it holds the inverse. The correlations
  // themselves remain in r.
  if (const smallint rc = gaussjordaninverse(block, det, static_cast<smallint>(k)); rc != 0) {
    showerror("ERROR: Regression: the correlation matrix of the independents of " + s.indname + " is singular.");
    return false;
  }
  smatrix inverse;
  // Copying r brings its size and labels along. Only the first k rows and columns are then
  // replaced by the inverse; the last row and column keep the correlations with the dependent.
  if (inverse.copy(r) != 0) return false;
  for (std::int32_t a = 1; a <= k; ++a)
    for (std::int32_t b = 1; b <= k; ++b) inverse.fput(a, b, block.fget(a, b));
  inverse.title = "INVERSE OF CORRELATION MATRIX";
  if (inverse.save(s.inversefn) != 0) return false;
  log.writeline("Determinant = " + realstr(0, 8, det));
  log.lf(1);

  std::vector<extended> beta;
  extended r2 = 0;
  // Works from the inverse, so it has to follow the inversion. The coefficients it hands back are
  // in standard deviation units and are turned into data units below.
  standardizedfit(block, rxy, beta, r2);
  if (complete == k) {
    showerror("ERROR: Division by zero in Regression routine.");
    return false;
  }
  const extended sdy = stats.fget(ststddev, k + 1), meany = stats.fget(stmean, k + 1);
  std::vector<extended> b(static_cast<std::size_t>(k));
  extended intercept = meany;
  for (std::int32_t c = 1; c <= k; ++c) {
    const extended sd = stats.fget(ststddev, c);
    // A constant independent is collinear with the intercept: no coefficient.
    if (!(sd > 0)) {
      showerror("ERROR: Division by zero in Regression routine.");
      return false;
    }
    // Rescales to the units of the data and lets the intercept take up the means. With beta 0.5,
    // standard deviations 4 for the dependent and 2 for the independent, b is 0.5 * 4 / 2 = 1;
    // with means 10 and 3 the intercept is 10 - 1 * 3 = 7.
    b[static_cast<std::size_t>(c - 1)] = beta[static_cast<std::size_t>(c - 1)] * sdy / sd;
    intercept -= b[static_cast<std::size_t>(c - 1)] * stats.fget(stmean, c);
  }
  const extended nn = complete;
  // The usual adjustment for k regressors and an intercept; undefined (as
  // F is) without error degrees of freedom, and F also when the fit is exact.
  const bool errordf = nn - k - 1 > 0;
  const bool exact = std::fabs(1 - r2) <= 1e-12L;
  // With 10 cases, k = 2 and r2 = 0.5 there are 7 error degrees of freedom: the adjusted value is
  // 1 - 0.5 * 9 / 7 = 0.357 and F is 0.5 * 7 / (0.5 * 2) = 3.5.
  const extended adjusted = errordf ? 1 - (1 - r2) * (nn - 1) / (nn - k - 1) : missingvalue;
  const extended f = errordf && !exact ? r2 * (nn - k - 1) / ((1 - r2) * k) : missingvalue;

  evector coef;
  lvector coeflabels;
  if (coef.allocsize(k + 1) != 0 || coeflabels.allocsize(k + 1) != 0) return false;
  for (std::int32_t c = 1; c <= k; ++c) {
    coef[c] = b[static_cast<std::size_t>(c - 1)];
    coeflabels.lput(c, cases.cdvn.sget(c));
  }
  // The intercept goes last, after the k coefficients, under its own label.
  coef[k + 1] = intercept;
  coeflabels.lput(k + 1, "Intercept");
  if (savevectords(s.coefsfn, coef, singledt, "C", coeflabels, "COEF", "Unstandardized regression coefficients") != 0)
    return false;

  // The generator is made from the stored seed just before its use, so the numbers it yields do
  // not depend on earlier runs.
  runtimerng rng(s.seed);
  const noderegressioncounts counts =
      noderegressionpermutations(x, y, block, beta, r2, s.permutations, rng, "Calculating ...");
  // A stopped run returns before the commit, although the correlation, inverse and coefficient
  // saves have already been called.
  if (counts.stopped) {
    log.writeline(stoppedlogline);
    return false;
  }

  log.writeline("NOTE: All probabilities based on randomization tests.");
  log.lf(2);
  log.writeline("MODEL FIT");
  log.lf(1);
  log.writeline(std::string(8, ' ') + padleft("Adjusted ", 9) + std::string(11, ' ') + padleft("One-Tailed", 14));
  log.writeline(padleft("R-square", 8) + padleft("R-square", 9) + padleft("F Value", 11) + padleft("Probability", 14));
  log.writeline(padleft(dashes(8), 8) + padleft(dashes(9), 9) + padleft(dashes(7), 11) + padleft(dashes(11), 14));
  log.writeline(noderegfield(8, 3, r2) + noderegfield(9, 3, adjusted) + noderegfield(11, 3, f) +
                noderegfield(14, 3, counts.p(counts.rsquare)));
  log.lf(2);
  log.writeline("REGRESSION COEFFICIENTS");
  log.lf(1);
  log.writeline(std::string(12, ' ') + padleft("Un-stdized", 15) + padleft("St'dized", 12) + padleft("Proportion", 12) +
                padleft("Proportion", 12) + padleft("Proportion", 12));
  log.writeline(padleft("Independent", 12) + padleft("Coefficient", 15) + padleft("Coefficient", 12) +
                padleft("As Large", 12) + padleft("As Small", 12) + padleft("As Extreme", 12));
  log.writeline(padleft(dashes(11), 12) + padleft(dashes(14), 15) + padleft(dashes(11), 12) + padleft(dashes(11), 12) +
                padleft(dashes(11), 12) + padleft(dashes(11), 12));
  // The un-standardised coefficients follow the data's units: their digits
  // are kept in any (and a long one keeps a blank before it).
  log.writeline(padleft("Intercept", 12) + mrqapsignificant(intercept, 15, 6) + realstr(12, 6, 0) + realstr(12, 3, 0) +
                realstr(12, 3, 0) + realstr(12, 3, 0));
  // The fitted values and the permutation counts are 0-based vectors in list order, so one index
  // serves them all, while the labels are 1-based.
  for (std::int32_t c = 1; c <= k; ++c) {
    const auto at = static_cast<std::size_t>(c - 1);
    log.writeline(padleft(cases.cdvn.sget(c), 12) + mrqapsignificant(b[at], 15, 6) + realstr(12, 6, beta[at]) +
                  realstr(12, 3, counts.p(counts.large[at])) + realstr(12, 3, counts.p(counts.small[at])) +
                  realstr(12, 3, counts.p(counts.extreme[at])));
  }
  log.lf(1);

  // The predicted values are optional: an empty name or "NONE" skips this dataset and leaves the
  // other outputs as they are.
  if (!s.predfn.empty() && s.predfn != "NONE") {
    smatrix pred;
    if (pred.allocsize(n, 3) != 0 || pred.alloclabels(1) != 0) return false;
    pred.nafill();
    pred.cdvn.lput(1, "Dependent");
    pred.cdvn.lput(2, "Predicted");
    pred.cdvn.lput(3, "Residual");
    pred.title = "Actual, Predicted and Residual Values";
    for (std::int32_t i = 1; i <= n; ++i) {
      // Predictions use the unstandardized coefficients, which apply to the raw case values
      // without centring them first.
      extended p = intercept;
      for (std::int32_t c = 1; c <= k; ++c) p += b[static_cast<std::size_t>(c - 1)] * cases.fget(i, c);
      const extended yv = cases.fget(i, k + 1);
      pred.fput(i, 1, yv);
      pred.fput(i, 2, p);
      pred.fput(i, 3, yv - p);
    }
    if (pred.save(s.predfn) != 0) return false;
  }
  // This has to stay after the last save, since a failure in any step above must leave the group
  // uncommitted. The closing log line is written only once the commit has succeeded.
  if (!outputs.commit()) return false;
  log.outfile("Regression coefficients saved as dataset ", s.coefsfn);
  return true;
}

}  // namespace vt
