/*
 * Fits a multiple regression among square matrices and tests each coefficient by permuting the
 * residual of its regressor on the others. The X files fix n and the missing flags, Y and the
 * partition are checked against n, and then the observed fit, the R-square test and the
 * coefficient tests follow. The fits take their cases from the same flags, so they use the same
 * cells. The random steps share one generator, which makes their order part of the result for a
 * given seed.
 */
#include "workbench/analysis/statistics/regression/xmrqapdekkersemipartial.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "core/datasets/usavefiles.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/vectors/utdvec.h"
#include "core/vectors/utsvec.h"
#include "foundation/uglobalrandom.h"
#include "kernels/stats/uolsregression.h"
#include "kernels/stats/ustats.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/utlogfile.h"
#include "workbench/analysis/statistics/regression/umrqapfits.h"
#include "workbench/analysis/statistics/regression/vt_mrqapdlg.h"
#include "workbench/analysis/statistics/regression/xqap2dialog.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/waitingform.h"

namespace vt {

// One object for the whole program run, returned by reference, so the answers are there at the
// next opening.
mrqapdekkersettings& mrqapdekkersettingsofrun() {
  static mrqapdekkersettings s;
  return s;
}

namespace {

bool mrqapdekkermissing(double v) { return v >= 1E37; }

// x := the off-diagonal cells of m, each missing one flagged (row-major,
// 0-based) and counted.
template <class M>
void mrqapdekkercells(const M& m, std::int32_t n, tsmat& x, std::vector<std::uint8_t>& flagged, std::int32_t& missing) {
  x.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      // The diagonal is neither stored nor flagged, so code that walks the cells has to skip it
      // itself.
      if (i == j) continue;
      const float v = m.getvalue(i, j);
      x.setvalue(i, j, v);
      if (mrqapdekkermissing(v)) {
        // The flags are shared by all matrices, so a cell missing in one is dropped for all, while
        // missing counts values: a cell missing in two X matrices adds 2. With n = 4, cell (2, 3)
        // has index 1 * 4 + 2 = 6.
        flagged[static_cast<std::size_t>(i - 1) * n + (j - 1)] = 1;
        ++missing;
      }
    }
}

// The labelled display of a result table in the log, without numbers or dimensions.
void mrqapdekkerdisplay(tlogfile& log, tmat& m, std::int32_t d) {
  m.writerownumbers = false;
  m.writecolnumbers = false;
  m.writedimensions = false;
  std::ostringstream text;
  m.displayasmatrix(text, 12, d);
  log.write(text.str());
}

void mrqapdekkerlabels(tstrvec& v, const std::vector<std::string>& labels) {
  v.allocate(static_cast<std::int32_t>(labels.size()), true);
  v.n = static_cast<std::int32_t>(labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i) v.setvalue(static_cast<std::int32_t>(i) + 1, labels[i]);
}

}  // namespace

std::int32_t tdspqap::getlistofxfilenames(const std::vector<std::string>& xfns) {
  xlist = xfns;
  nx = static_cast<std::int32_t>(xlist.size());
  // nx1 includes the intercept, which takes the last place in the coefficient vectors.
  nx1 = nx + 1;
  return 0;
}

// Has to run before loadyfile and loadpfile: both need n, and loadyfile adds to the flags
// allocated here.
bool tdspqap::loadxfiles() {
  xmats.clear();
  for (std::int32_t l = 0; l < nx; ++l) xmats.emplace_back();
  for (std::int32_t l = 0; l < nx; ++l) {
    tsmatds m;
    if (!m.load(xlist[static_cast<std::size_t>(l)])) return false;
    m.ds.closeall();
    // The first matrix sets n from its rows; its columns and all later matrices are then held to
    // that.
    if (l == 0) {
      n = m.nr;
      ismissing.assign(static_cast<std::size_t>(n) * n, 0);
      // Only the most there can be; runobservedregression puts the number of usable cells here.
      ncells = n * (n - 1);
    }
    if (m.nr != n || m.nc != n) {
      showerror("Not all X matrices are the same size.");
      return false;
    }
    mrqapdekkercells(m, n, xmats[static_cast<std::size_t>(l)], ismissing, nxmissing);
  }
  return true;
}

// Adds Y's missing cells to the flags of the X matrices, after which the list from casecells no
// longer changes.
bool tdspqap::loadyfile(const std::string& yfn) {
  smatrix m;
  if (!mrqaploadsquare(m, yfn, n, "Y matrix not the same size as the X matrices.")) return false;
  mrqapdekkercells(m, n, ymat, ismissing, nymissing);
  return true;
}

// An empty name leaves group empty, which stands for one class. Otherwise there must be one value
// per node, since it is nodes that are permuted within the classes.
bool tdspqap::loadpfile(const std::string& vectortext) {
  std::string name;
  char letter = 'c';
  std::int32_t index = 1;
  splitvectorspec(vectortext, name, letter, index);
  group = tsvec();
  if (name.empty()) return true;  // one class
  if (!loadcodesrowcol(group, name, letter, index)) return false;
  if (group.n != n) {
    showerror("ERROR: The partition " + name + " has " + std::to_string(group.n) + " values, but the data have " +
              std::to_string(n) + " nodes.");
    return false;
  }
  return true;
}

// The tests fill places 0 to nx - 1 only, so the intercept's place keeps this 0 in every vector
// but coef.
bool tdspqap::allocateremaining() {
  for (auto* v : {&coef, &beta, &plt, &pgt, &se}) v->assign(static_cast<std::size_t>(nx1), 0);
  return true;
}

// Gives 0-based cells in row-major order, the order mrqapresidualtest expects. With n = 4, entry 6
// is row 1, column 2, which the 1-based matrices call (2, 3).
std::vector<std::int32_t> tdspqap::casecells() const {
  std::vector<std::int32_t> cells;
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = 0; j < n; ++j)
      if (i != j && ismissing[static_cast<std::size_t>(i) * n + j] == 0) cells.push_back(i * n + j);
  return cells;
}

// Looks at exactly the cells the regression will use, so all data files must be loaded first.
bool tdspqap::designsound(const std::string& depname) const {
  mrqapdesigncheck check(static_cast<std::size_t>(nx));
  for (const std::int32_t cell : casecells()) check.add(xmats, ymat, cell / n + 1, cell % n + 1);
  return check.sound(xlist, depname);
}

// Stacks the usable cells as cases with a last column of ones, fits Y on them, and writes each
// fitted value back to its cell in combo, which serves both the R-square test and the predicted
// values dataset.
void tdspqap::runobservedregression() {
  const std::vector<std::int32_t> cells = casecells();
  ncells = static_cast<std::int32_t>(cells.size());
  tsmat cases;
  tdvec y;
  cases.allocsize(std::max(ncells, 1), nx1);
  y.allocsize(ncells);
  mrqapdeviations dev(static_cast<std::size_t>(nx));
  for (std::int32_t c = 0; c < ncells; ++c) {
    const std::int32_t i = cells[static_cast<std::size_t>(c)] / n + 1, j = cells[static_cast<std::size_t>(c)] % n + 1;
    for (std::int32_t l = 0; l < nx; ++l) {
      const float v = xmats[static_cast<std::size_t>(l)].getvalue(i, j);
      cases.setvalue(c + 1, l + 1, v);
      dev.x[static_cast<std::size_t>(l)].addcase(v);
    }
    cases.setvalue(c + 1, nx1, 1);
    y.setvalue(c + 1, ymat.getvalue(i, j));
    dev.y.addcase(ymat.getvalue(i, j));
  }
  tdvec b;
  olsregression(rsqr, b, cases, y);
  for (std::int32_t l = 0; l < nx1; ++l) coef[static_cast<std::size_t>(l)] = b.getvalue(l + 1);
  // With 20 cases, 2 regressors and an R-square of 0.5, den is 17 and the adjusted value 1 - 0.5 *
  // 19 / 17, about 0.441. With as many cases as coefficients den is 0 and the value is missing.
  const std::int64_t den = static_cast<std::int64_t>(ncells) - nx - 1;
  adjrsqr = rsqr >= 1E37 || den == 0 ? static_cast<double>(missingvalue)
                                     : 1 - (1 - rsqr) * (ncells - 1) / static_cast<double>(den);
  for (std::size_t l = 0; l < static_cast<std::size_t>(nx); ++l) beta[l] = static_cast<double>(dev.beta(l, coef[l]));
  combo.allocsize(n, n);
  // Cells that get no fitted value, the diagonal among them, stay missing.
  combo.nafill(true);
  for (std::int32_t c = 0; c < ncells; ++c) {
    const float* row = std::as_const(cases).row(c + 1);
    double fit = 0;
    for (std::int32_t l = 0; l < nx1; ++l) fit += b.getvalue(l + 1) * row[l];
    combo.setvalue(cells[static_cast<std::size_t>(c)] / n + 1, cells[static_cast<std::size_t>(c)] % n + 1,
                   static_cast<float>(fit));
  }
}

// The correlation of Y with its fitted values is the multiple R, so its permutation test gives the
// P-value of R-square without refitting. This call also hands the partition to rq, whose
// permutation the coefficient tests go on using.
bool tdspqap::runrsquaredpermutations() {
  trqapcorrrec r;
  if (!rq.run(ymat, combo, group, nperm, r)) return false;
  prsqr = r.pgreat;
  return true;
}

// Overwrites X matrix k (1-based) with its residual on the other X matrices and an intercept.
// storedx holds a single original, so restoresavedx must run before the next call, or that
// original is lost.
void tdspqap::getpartialresidual(std::int32_t k) {
  tsmat& xk = xmats[static_cast<std::size_t>(k - 1)];
  storedx.copy(xk);
  const std::vector<std::int32_t> cells = casecells();
  const auto m = static_cast<std::int32_t>(cells.size());
  tsmat cases;
  tdvec y;
  // nx columns: the nx - 1 other regressors and the ones. With nx = 1 only the ones remain, and
  // the residual is the deviation from the mean.
  cases.allocsize(std::max(m, 1), nx);
  y.allocsize(m);
  for (std::int32_t c = 0; c < m; ++c) {
    const std::int32_t i = cells[static_cast<std::size_t>(c)] / n + 1, j = cells[static_cast<std::size_t>(c)] % n + 1;
    std::int32_t col = 0;
    for (std::int32_t l = 1; l <= nx; ++l)
      if (l != k) cases.setvalue(c + 1, ++col, xmats[static_cast<std::size_t>(l - 1)].getvalue(i, j));
    cases.setvalue(c + 1, nx, 1);
    y.setvalue(c + 1, xk.getvalue(i, j));
  }
  double rsq = 0;
  tdvec b;
  olsregression(rsq, b, cases, y);
  for (std::int32_t c = 0; c < m; ++c) {
    const std::int32_t i = cells[static_cast<std::size_t>(c)] / n + 1, j = cells[static_cast<std::size_t>(c)] % n + 1;
    const float* row = std::as_const(cases).row(c + 1);
    double fit = 0;
    for (std::int32_t l = 0; l < nx; ++l) fit += b.getvalue(l + 1) * row[l];
    // Only the cases are replaced; flagged cells keep their old value, which the test never uses.
    xk.setvalue(i, j, static_cast<float>(xk.getvalue(i, j) - fit));
  }
}

void tdspqap::restoresavedx(std::int32_t k) { xmats[static_cast<std::size_t>(k - 1)].copy(storedx); }

// Expects X matrix k to hold the residual from getpartialresidual. Exchanging a regressor for its
// residual on the others leaves its coefficient and t-statistic unchanged, so the identity
// permutation gives the statistic of the original model.
bool tdspqap::regressresidual(std::int32_t k) {
  const std::vector<std::int32_t> cases = casecells();
  std::vector<float> rows(cases.size() * static_cast<std::size_t>(nx1));
  std::vector<double> y(cases.size());
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const std::int32_t i = cases[c] / n + 1, j = cases[c] % n + 1;
    for (std::int32_t l = 0; l < nx; ++l) rows[c * nx1 + l] = xmats[static_cast<std::size_t>(l)].getvalue(i, j);
    rows[c * nx1 + nx] = 1;
    y[c] = ymat.getvalue(i, j);
  }
  std::vector<float> residual(static_cast<std::size_t>(n) * n, 0);
  const tsmat& xk = xmats[static_cast<std::size_t>(k - 1)];
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) residual[static_cast<std::size_t>(i - 1) * n + (j - 1)] = xk.getvalue(i, j);
  mrqapresidualtest test;
  test.prepare(n, nx1, k - 1, cases, rows, y, residual, ismissing);

  // The observed statistic through the same sums as the permuted ones, so
  // that a permutation that moves nothing ties with it exactly.
  std::vector<std::int32_t> identity(static_cast<std::size_t>(n) + 1);
  // Place 0 only pads the vector, as sums reads p from 1.
  for (std::int32_t i = 0; i <= n; ++i) identity[static_cast<std::size_t>(i)] = i;
  std::vector<float> scratch(static_cast<std::size_t>(nx1));
  olsnormalsums obs;
  test.sums(identity.data(), obs, scratch.data());
  double b = 0, observedscale = 0;
  const double observed = mrqapresidualstatistic(obs, k - 1, tstat, true, b, &observedscale);

  mrqapresidualtally t;
  sys::progressscope scope("Calculating coefficient " + std::to_string(k) + " of " + std::to_string(nx), nperm);
  // The callback ignores its argument because rq.id itself is the permutation passed in; the
  // shuffle has to work on that same vector.
  const bool done = mrqapresidualpermutations(
      test, k - 1, tstat, observed, observedscale, rq.id, [this](tivec&) { rq.permutewithincategories(); }, nperm, t,
      &scope.monitor());
  if (!done) return false;
  t.coef.calc();
  const auto kk = static_cast<std::size_t>(k - 1);
  // The observed arrangement counts as one more permutation: 24 draws at least as large out of 999
  // give 25 / 1000 = 0.025, and the proportion cannot be 0.
  pgt[kk] = static_cast<double>(t.ge + 1) / static_cast<double>(nperm + 1);
  plt[kk] = static_cast<double>(t.le + 1) / static_cast<double>(nperm + 1);
  // The standard error reported is the spread of the permuted coefficients, not the one from the
  // regression formula.
  se[kk] = static_cast<double>(t.coef.stddev);
  return true;
}

void tdspqap::writesimpleresults(tlogfile& log) const { log.lf(2); }

// Logs and saves the two tables. A failed save gives false, which keeps the caller from committing
// any of the outputs.
bool tdspqap::writesignificances(tlogfile& log, const mrqapdekkersettings& s) const {
  log.lf(1);
  tsmatds fit;
  fit.allocsize(1, 5);
  fit.title = "MODEL FIT";
  mrqapdekkerlabels(fit.rdvn, {"Model"});
  mrqapdekkerlabels(fit.cdvn, {"R-Square", "Adj R-Sqr", "P-Value", "Obs", "Perms"});
  const double values[5] = {rsqr, adjrsqr, prsqr, static_cast<double>(ncells), static_cast<double>(nperm)};
  for (std::int32_t j = 1; j <= 5; ++j)
    fit.setvalue(
        1, j, mrqapdekkermissing(values[j - 1]) ? static_cast<float>(missingvalue) : static_cast<float>(values[j - 1]));
  if (!fit.save(s.fitfn)) return false;
  mrqapdekkerdisplay(log, fit, -1);
  log.lf(2);

  tsmatds c;
  c.allocsize(nx1, 6);
  c.title = "REGRESSION COEFFICIENTS";
  std::vector<std::string> rows;
  for (const std::string& x : xlist) rows.push_back(barename(x));
  rows.push_back("Intercept");
  mrqapdekkerlabels(c.rdvn, rows);
  mrqapdekkerlabels(c.cdvn, {"Un-Stdized", "Stdized Coef", "P-value", "As Large", "As Small", "Std Err"});
  mrqapdekkerlabels(c.mdvn, {"Independent Var"});
  for (std::int32_t i = 1; i <= nx1; ++i) {
    const auto l = static_cast<std::size_t>(i - 1);
    c.setvalue(i, 1, static_cast<float>(coef[l]));
    c.setvalue(i, 2, static_cast<float>(beta[l]));
    // The sign picks the tail: a beta of -0.3 with 0.98 as large and 0.03 as small reports 0.03.
    c.setvalue(i, 3, static_cast<float>(beta[l] >= 0 ? pgt[l] : plt[l]));
    c.setvalue(i, 4, static_cast<float>(pgt[l]));
    c.setvalue(i, 5, static_cast<float>(plt[l]));
    c.setvalue(i, 6, static_cast<float>(se[l]));
  }
  c.writesignificant = true;  // the un-standardised coefficients follow the units
  mrqapdekkerdisplay(log, c, 5);
  if (!c.save(s.coeffn)) return false;
  log.lf(1);
  return true;
}

// On Cancel only the seed has changed in the settings; the rest is stored after OK, once both
// numbers have read.
bool askmrqapdekker() {
  mrqapdekkersettings& s = mrqapdekkersettingsofrun();
  Tmrqapdlg d;
  d.setcaption("MRQAP Matrix Multiple Regression via Double-Dekker Semi-Partialling");
  std::string t;
  showdefaultfn(t, s.depname, "");
  d.inputdep->settext(t);
  d.InputInd->setlines(s.indnames);
  d.noperms->settext(std::to_string(s.nperm));
  randomize();
  s.seed = 1 + static_cast<std::int32_t>(randombelow(1000));
  d.randomseed->settext(std::to_string(s.seed));
  // The output names are set after the dependent, whose change handler rewrites them, so that the
  // remembered ones stand.
  d.dlg_efn->settext(s.efn);
  d.PartitionFn->settext(s.partition);
  d.CoefficientsFn->settext(s.coeffn);
  d.ModelFitFn->settext(s.fitfn);
  std::int32_t nperm = s.nperm, seed = s.seed;
  do
    if (!askmodal(d)) return false;
  while (strtoint(*d.noperms, nperm, true, nperm, 1, INT32_MAX) != 0 || strtoint(*d.randomseed, seed, true, seed) != 0);
  s.nperm = nperm;
  s.seed = seed;
  s.depname = stripext(d.inputdep->text());
  s.indnames = d.InputInd->lines();
  s.statistic = d.pMethod->itemindex();
  s.efn = datafolderfn(d.dlg_efn->text());
  s.partition = d.PartitionFn->text();
  s.coeffn = d.CoefficientsFn->text();
  s.fitfn = d.ModelFitFn->text();
  return true;
}

// progress may be null, and then no window is updated. False comes from a failed load, check or
// save, or from a stop by the user.
bool mrqapdekkerrun(const mrqapdekkersettings& s0, TProgressDlg* progress) {
  // A copy, so that raising nperm to 1 leaves the remembered settings alone.
  mrqapdekkersettings s = s0;
  tlogfile log = tlogfile::stdcreate("Multiple Regression QAP via Double Dekker Semi-Partialling");
  // Its three datasets are renamed into place together at the end; a run that
  // stops or fails leaves every earlier one whole.
  tsavegroup outputs;
  if (s.nperm < 1) s.nperm = 1;
  auto line = [&log](const std::string& label, const std::string& value) { log.put(padright(label, 40) + value); };
  line("# of permutations:", std::to_string(s.nperm));
  line("Diagonal valid?", "NO");
  line("Random seed:", std::to_string(s.seed));
  line("Dependent variable:", s.depname);
  line("Partition variable (if any):", s.partition);
  log.putfn("Predicted values:", s.efn);
  log.putfn("Model fit stats:", s.fitfn);
  log.putfn("Model coefficients:", s.coeffn);

  tdspqap q;
  q.nperm = s.nperm;
  q.tstat = s.statistic != 0;
  q.getlistofxfilenames(s.indnames);
  for (std::size_t i = 0; i < q.xlist.size(); ++i) line(i == 0 ? "Independent variables:" : "", q.xlist[i]);
  log.lf(2);
  if (!q.loadxfiles() || !q.loadyfile(s.depname) || !q.loadpfile(s.partition)) return false;
  if (q.nxmissing > 0 || q.nymissing > 0) {
    log.put(std::to_string(q.nxmissing) + " values missing among the independent data values.");
    log.put(std::to_string(q.nymissing) + " values missing among the dependent data values.");
  }
  if (!q.allocateremaining()) return false;
  if (!q.designsound(s.depname)) return false;
  // One seed for the whole run, so the logged seed repeats it.
  globalseed = static_cast<std::uint32_t>(s.seed);
  // The order is fixed: the R-square test needs combo from this fit, and the coefficient tests
  // need rq as that test leaves it.
  q.runobservedregression();
  if (!q.runrsquaredpermutations()) return false;
  q.combo.title = "Expected values based on multiple regression QAP";
  if (!q.combo.save(s.efn)) return false;

  if (progress != nullptr) {
    progress->Memo1->clear();
    progress->show();
    progress->Memo1->addline("R-square = " + realstr(0, 3, q.rsqr));
    progress->ProgressBar1->setrange(0, q.nx);
    progress->ProgressBar1->setposition(0);
  }
  for (std::int32_t k = 1; k <= q.nx; ++k) {
    if (progress != nullptr) {
      progress->stepit();
      progress->Memo1->addline("Calculating coefficient " + std::to_string(k) + " of " + std::to_string(q.nx));
    }
    q.getpartialresidual(k);
    const bool done = q.regressresidual(k);
    // Restored before done is looked at, since the next k needs the original among its regressors.
    q.restoresavedx(k);
    if (!done) return false;  // stopped: the coefficients are not saved
  }
  // With a single permutation no tables are written, but the commit still puts the predicted
  // values in place.
  if (s.nperm < 2) q.writesimpleresults(log);
  else if (!q.writesignificances(log, s)) return false;
  if (!outputs.commit()) return false;
  // Comes after the commit, so the log opens only for a run whose datasets are in place.
  log.browse("vantorlog");
  return true;
}

void runmrqapdekker() {
  if (!askmrqapdekker()) return;
  TProgressDlg progress;
  // The result is not used: the progress window closes whether or not the run completed.
  mrqapdekkerrun(mrqapdekkersettingsofrun(), &progress);
  progress.close();
}

}  // namespace vt
