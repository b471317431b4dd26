/*
 * Fits one level per node to a square matrix and writes the levels and a matrix of expected
 * values. The dialog edits one shared settings object, which the pass then reads. The pass builds
 * a random start from the row sums, lets the simplex minimiser lower trophicdistancefit in two
 * rounds, then rescales the levels before it scores and saves them. Levels sit in a 0-based vector
 * while matrices count from 1, hence the i - 1 throughout.
 */
#include "workbench/analysis/subgroups/xtrophiclevel.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "kernels/scaling/uscaling.h"
#include "kernels/stats/ustats.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/subgroups/xtrophiclevelform.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

// The static lives as long as the program, so the dialog reopens with the values last accepted.
trophiclevelsettings& trophicleveloptions() {
  static trophiclevelsettings s;
  return s;
}

TAskTrophicLevel::TAskTrophicLevel() : tform("TAskTrophicLevel", "ContinuousTrophic Level") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, browsekind::datasetin);
  DataType = comborow(*g, "Positive or Negative Data:", "DataType", tcombostyle::dropdown, {"Positive", "Negative"});
  Algorithm = comborow(*g, "Use Corr OR Distance:", "Algorithm", tcombostyle::dropdown, {"Corr", "Distance", "Exp."});
  MaxIteration = plainrow(*g, "Max # of iterations:", "MaxIteration");
  MaxIteration->sethint("The larger the value, the longer it takes.");
  Diagonal = comborow(*g, "Diagonal values valid:", "Diagonal", tcombostyle::dropdown, {"Yes", "No"});
  Negf = comborow(*g, "Prevent Negatives:", "Negf", tcombostyle::dropdown, {"Yes", "No"});
  OutputFn = datasetrow(*g, "Output dataset:", "OutputFn", "OutputFnBrowse", OutputFnBrowse, browsekind::datasetout);
  addokcancelhelp(*this);
  // Resetting modalresult to mrnone keeps the dialog open when the input dataset fails its check,
  // so the caller's loop sees mrok only with a dataset that passed.
  OKBtn->onclick = [this] {
    if (!checkdataset(InputFn->text())) modalresult = mrnone;
  };
  activecontrol = InputFn;
}

namespace {

// A refused iteration count shows the dialog again; a Yes/No box that is no
// word shows its message and takes No.
bool asktrophiclevel(trophiclevelsettings& s) {
  TAskTrophicLevel d;
  d.InputFn->settext(fullpathnames ? s.inputfn : nameonly(s.inputfn));
  if (fullpathnames) d.InputFn->setselstart(static_cast<int>(s.inputfn.size()));
  d.DataType->settext(s.datatype);
  d.Algorithm->settext(s.algorithm);
  d.MaxIteration->settext(intstr(s.maxiterations));
  d.Diagonal->settext(s.diagonal ? "YES" : "NO");
  d.Negf->settext(s.preventnegatives ? "YES" : "NO");
  d.OutputFn->settext(s.outputfn);
  // The number goes to a local first and s is written only after the loop, so Cancel leaves the
  // stored settings as they were.
  std::int32_t it = s.maxiterations;
  do
    if (d.showmodal() != mrok) return false;
  while (strtoint(*d.MaxIteration, it, true, it, 1, INT32_MAX) != 0);
  s.inputfn = d.InputFn->text();
  s.datatype = d.DataType->text().substr(0, 15);
  s.algorithm = d.Algorithm->text().substr(0, 15);
  s.maxiterations = it;
  bool b = false;
  strtobool(d.Diagonal->text(), b, true, false);
  s.diagonal = b;
  strtobool(d.Negf->text(), b, true, false);
  s.preventnegatives = b;
  s.outputfn = d.OutputFn->text();
  return true;
}

// Skips leading blanks and compares one letter in either case, so " positive" matches 'P'. c must
// be a capital ASCII letter; an empty or blank text gives false.
bool trophicfirstletter(const std::string& text, char c) {
  for (char ch : text)
    if (ch != ' ') return ch == c || ch == c + ('a' - 'A');
  return false;
}

}  // namespace

// Both indices reach into l, so it needs an entry for each row and column. With levels 0 and 2 and
// ties X(1,2) = 1 and X(2,1) = 2, the errors are 1 and 0 and the result is 0.5.
double trophicdistancefit(const smatrix& x, const std::vector<double>& l, bool diagonal) {
  double sum = 0;
  std::int64_t count = 0;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      if (i == j && !diagonal) continue;
      const extended v = x.fget(i, j);
      if (v >= missingthreshold) continue;
      const double e = std::fabs(l[static_cast<std::size_t>(i - 1)] - l[static_cast<std::size_t>(j - 1)]) - v;
      sum += e * e;
      ++count;
    }
  return count == 0 ? 999 : sum / static_cast<double>(count);
}

// The skipping rules must stay the same as in trophicdistancefit, or r would describe other cells
// than those fitted. Adding a constant to all levels, or scaling them by a positive factor, leaves
// r unchanged.
extended trophiccorrelation(const smatrix& x, const std::vector<double>& l, bool diagonal) {
  bestimator b;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      if (i == j && !diagonal) continue;
      const extended v = x.fget(i, j);
      if (v >= missingthreshold) continue;
      b.addcase(v, std::fabs(l[static_cast<std::size_t>(i - 1)] - l[static_cast<std::size_t>(j - 1)]));
    }
  b.calc();
  return b.corr;
}

// Returns false at the first step that fails; the log is browsed only after both outputs are
// committed.
bool trophiclevelpass(const trophiclevelsettings& s) {
  logfile log("Continuous Trophic Level", "vantor");
  log.dataset(s.inputfn);
  log.lf(1);
  smatrix x;
  if (x.load(s.inputfn) != 0) return false;
  if (!x.square()) {
    showerror(notsquaremessage(s.inputfn));
    return false;
  }
  const std::int32_t n = x.nr;
  randomize();
  std::vector<double> l(static_cast<std::size_t>(n), 0.0);
  double total = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j && !s.diagonal) continue;
      const extended v = x.fget(i, j);
      if (v < missingthreshold) {
        total += std::fabs(static_cast<double>(v));
        // The random part is drawn once for each counted cell, so nodes with equal row sums still
        // start apart.
        l[static_cast<std::size_t>(i - 1)] += static_cast<double>(v) + random();
      } else if (x.fget(j, i) < missingthreshold) {
        // A missing tie takes the value of its mirror cell, in x itself, so the display, the fit
        // and the correlation all see it. It is not added to the row sum or the total. A pair
        // missing both ways stays missing and is skipped later.
        x.fput(i, j, x.fget(j, i));
      }
    }
  x.display(log, pagesize, -1, 0);
  for (double v : l) log.writeline(realstr(0, 3, v));
  log.lf(1);
  // With no nonzero tie the total is 0, and the start values are left undivided.
  const double root = std::sqrt(total);
  for (double& v : l)
    if (root > 0) v /= root;

  {
    sys::progressscope waiting("Calculating ...", 0);
    evector p;
    if (p.allocsize(n) != 0) return false;
    for (std::int32_t i = 1; i <= n; ++i) p.fput(i, l[static_cast<std::size_t>(i - 1)]);
    auto fit = [&](const evector& q) {
      std::vector<double> lv(static_cast<std::size_t>(n));
      for (std::int32_t i = 1; i <= n; ++i) lv[static_cast<std::size_t>(i - 1)] = static_cast<double>(q.fget(i));
      return static_cast<extended>(trophicdistancefit(x, lv, s.diagonal));
    };
    // The first step grows with the tie total: a total of 16 over 4 nodes gives a root of 4 and a
    // step of 1, then 2 in the second round.
    const double step = n > 0 ? root / n : 0;
    std::int32_t evaluations = 0;
    simplexminimizefn(fit, p, static_cast<smallint>(std::min<std::int32_t>(s.maxiterations, 32767)), evaluations,
                      0.0003, step);
    // The second round starts from the point the first left in p, with a finer tolerance and twice
    // the step and iterations. The cap keeps the count within smallint.
    simplexminimizefn(fit, p, static_cast<smallint>(std::min<std::int32_t>(2 * s.maxiterations, 32767)), evaluations,
                      1e-7, 2 * step);
    for (std::int32_t i = 1; i <= n; ++i) l[static_cast<std::size_t>(i - 1)] = static_cast<double>(p.fget(i));
  }
  // The sum of squares can be taken before the signs are dropped, since fabs does not change it.
  // Levels 3 and 4 give 25 and become 0.6 and 0.8; all-zero levels are not divided.
  double q = 0;
  for (double v : l) q += v * v;
  if (s.preventnegatives)
    for (double& v : l) v = std::fabs(v);
  if (q > 0)
    for (double& v : l) v /= std::sqrt(q);
  const bool positive = trophicfirstletter(s.datatype, 'P');
  // Any data type not starting with P is centred on zero. This follows the scaling, so 0.6 and 0.8
  // become -0.1 and 0.1 and no longer have unit length.
  if (!positive && n > 0) {
    double mean = 0;
    for (double v : l) mean += v;
    mean /= n;
    for (double& v : l) v -= mean;
  }

  // The levels and the expected values are one save.
  tsavegroup outputs;
  smatrix level;
  if (level.allocsize(n, 1) != 0 || level.alloclabels(1) != 0) return false;
  if (x.rdvn.hasval()) level.rdvn.copy(x.rdvn);
  level.cdvn.sput(1, "Level");
  for (std::int32_t i = 1; i <= n; ++i) level.fput(i, 1, l[static_cast<std::size_t>(i - 1)]);
  smatrix stats;
  if (colstats(level, stats, true) != 0) return false;
  const extended r = trophiccorrelation(x, l, s.diagonal);
  log.writeline("Correlation: " + realstr(0, 3, r >= missingthreshold ? 0 : r));
  // The ratio is the mean level over its standard deviation, left out when the deviation is zero
  // or missing, as with identical levels.
  const extended sd = stats.fget(ststddev, 1);
  if (sd > 0 && sd < missingthreshold) log.writeline("Johnson's Ratio: " + realstr(0, 3, stats.fget(stmean, 1) / sd));
  level.display(log, pagesize, 7, 3);
  if (level.save(s.outputfn) != 0) return false;
  stats.display(log, pagesize, 7, 3);

  smatrix e;
  if (e.allocsize(n, n) != 0) return false;
  if (x.rdvn.hasval()) e.rdvn.copy(x.rdvn);
  if (x.cdvn.hasval()) e.cdvn.copy(x.cdvn);
  const bool squared = trophicfirstletter(s.algorithm, 'E');
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const double li = l[static_cast<std::size_t>(i - 1)], lj = l[static_cast<std::size_t>(j - 1)];
      // Levels 0.6 and 0.8 give 0.48 as a product; centred to -0.1 and 0.1 they give -0.2 as a
      // difference, or 0.04 when squared. Diagonal cells are filled whatever the diagonal setting.
      double v = positive ? li * lj : li - lj;
      if (squared) v *= v;
      e.fput(i, j, v);
    }
  e.title = "Expected Values";
  e.display(log, pagesize, -1, 3);
  // The commit comes after both saves have succeeded, so an earlier return leaves the group
  // uncommitted.
  if (e.save("expected") != 0 || !outputs.commit()) return false;
  log.outfile("Coreness scores saved as dataset ", s.outputfn);
  log.browse();
  return true;
}

void runtrophiclevel() {
  trophiclevelsettings& s = trophicleveloptions();
  if (!asktrophiclevel(s)) return;
  trophiclevelpass(s);
}

}  // namespace vt
