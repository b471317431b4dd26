/*
 * Builds two tables with one row per ego that describe the ego's alters on a node attribute, one
 * for numeric values and one for categories, and runs both as logged commands. A run logs its
 * settings, has compload fetch the network and the attribute, calls the table function, saves the
 * result and then prints it. Both tables pick their alters through compalter, so they agree on who
 * counts. Matrix cells and labels are numbered from 1 but the attribute vector from 0, hence the j
 * - 1 in the lookups.
 */
#include "workbench/analysis/ego/vt_egonetcomposition.h"

#include <sstream>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "foundation/utunivariate.h"
#include "kernels/stats/utfreq.h"
#include "textio/ufreqtable.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

namespace {

// Same order as row[] in egonetstrengthtable. "WtdNum" stands last so that a table without weights
// can use just the first six.
const char* const strengthcolumns[7] = {"Avg", "Sum", "Min", "Max", "StdDev", "Num", "WtdNum"};

// Values from 1E37 up are missing. A missing tie has to be ruled out by the upper bound, since it
// would pass t > 0. The ego's own attribute value is not looked at, so an ego of unknown value
// still gets a row about its alters.
bool compalter(const tsmat& m, const std::vector<double>& attr, std::int32_t i, std::int32_t j) {
  if (j == i) return false;
  const double t = m.fget(i, j);
  return t > 0 && t < 1E37 && attr[static_cast<std::size_t>(j - 1)] < 1E37;
}

// x is the alter's attribute value and w its tie strength, which plays a part only with weights.
void compadd(tunivariate& u, bool weighted, double x, double w) {
  if (weighted) u.addcasewt(x, w);
  else u.addcase(x);
}

// The text as a number; false when it is none.
bool compnumber(const std::string& text, double& x) {
  // The number must use up the whole text apart from blanks: "1.5 " passes, while "1.5x" leaves
  // the x unread and is refused.
  std::istringstream s(text);
  if (!(s >> x)) return false;
  s >> std::ws;
  return s.eof();
}

// Called before anything is loaded, so the log names the inputs even when loading them fails.
void comphead(logfile& log, const egoattributesettings& s) {
  log.putfn("Input Network:", s.inputfn);
  log.putstr("Input Attribute:", s.attrdescription);
  log.putstr("Ego Network Type:", s.egotypecaption);
}

// The common start: network, attribute, direction step, length. False when the run ends.
bool compload(logfile& log, const egoattributesettings& s, tsmatds& m, std::vector<double>& attr,
              egovalues want = egovalues::any) {
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  // The steps run left to right and the first failure ends the run. The network comes first
  // because prepareegonetmatrix works on the loaded m.
  if (!m.load(s.inputfn) || !getegoattribute(s.attrfn, s.dimension, s.value, attr, want) ||
      !prepareegonetmatrix(m, s.egotype, s.inputfn))
    return false;
  // The table functions index attr by node number without a check of their own, so a vector of
  // another length must not get past this point.
  if (static_cast<std::int32_t>(attr.size()) != m.nr) {
    showerror("Attribute vector must be same size as matrix rows.");
    return false;
  }
  // Only a note in the log. The run goes on, because compalter leaves missing ties out.
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  return true;
}

}  // namespace

// For each ego a first pass gathers all alters. With filtering, a second pass tests each alter
// against the mean and deviation of the first, and the row is then taken from the kept alters
// alone.
bool egonetstrengthtable(const tsmat& m, const std::vector<double>& attr, bool weighted, bool filter, double k,
                         bool above, tsmat& out) {
  const std::int32_t n = m.nr, cols = weighted ? 7 : 6;
  if (!out.allocsize(n, cols) || !out.alloclabels(0)) return false;
  if (m.rdvn.hasval(0)) out.rdvn.copy(m.rdvn);
  for (std::int32_t c = 1; c <= cols; ++c) out.cdvn.setvalue(c, strengthcolumns[c - 1]);
  for (std::int32_t i = 1; i <= n; ++i) {
    tunivariate all, kept;
    // j stops at n as well as at m.nc because attr holds one value per row; a matrix with more
    // columns than rows would otherwise read past its end.
    for (std::int32_t j = 1; j <= m.nc && j <= n; ++j)
      if (compalter(m, attr, i, j)) compadd(all, weighted, attr[static_cast<std::size_t>(j - 1)], m.fget(i, j));
    all.calc();
    tunivariate* u = &all;
    if (filter) {
      const double mu = static_cast<double>(all.mean), sigma = static_cast<double>(all.stddev);
      for (std::int32_t j = 1; j <= m.nc && j <= n; ++j) {
        if (!compalter(m, attr, i, j)) continue;
        const double x = attr[static_cast<std::size_t>(j - 1)];
        bool pass;
        // With k = 0 the value is compared with the mean itself, which needs no deviation: alters
        // of 10, 20 and 30 without weights have mean 20, so "above" keeps 20 and 30 and the row
        // shows Avg 25, Sum 50, Num 2. Another k divides by sigma, so with no spread no alter
        // passes.
        if (k == 0) pass = above ? x >= mu : x <= mu;
        else if (sigma > 0) pass = above ? (x - mu) / sigma >= k : (x - mu) / sigma <= k;
        else pass = false;
        if (pass) compadd(kept, weighted, x, m.fget(i, j));
      }
      kept.calc();
      u = &kept;
    }
    const long double row[7] = {u->mean, u->tot, u->min, u->max, u->stddev, u->n, u->sumwt};
    // row holds seven values in either case; cols decides whether the sum of weights is copied.
    for (std::int32_t c = 1; c <= cols; ++c) out.fput(i, c, row[c - 1]);
  }
  return true;
}

// f is first built from the whole attribute to fix the categories and their column order, then
// emptied and refilled for each ego. A category that none of an ego's alters has therefore still
// gets its columns, with 0 in them.
bool egonetcompositiontable(const tsmat& m, const std::vector<double>& attr, tsmat& out,
                            std::vector<std::string>& categories) {
  const std::int32_t n = m.nr;
  tfreq f;
  for (double x : attr)
    if (x < 1E37) f.build(realstr(0, 3, x));
  const std::int32_t k = f.readn();
  categories.clear();
  for (std::int32_t c = 1; c <= k; ++c) categories.push_back(f.dvn.getvalue(c));
  // With k = 3 the counts are in columns 1 to 3, the shares in 4 to 6, heterogeneity in 7 and IQV
  // in 8.
  if (!out.allocsize(n, 2 * k + 2) || !out.alloclabels(0)) return false;
  if (m.rdvn.hasval(0)) out.rdvn.copy(m.rdvn);
  for (std::int32_t c = 1; c <= k; ++c) {
    out.cdvn.setvalue(c, "f" + categories[static_cast<std::size_t>(c - 1)]);
    out.cdvn.setvalue(k + c, "p" + categories[static_cast<std::size_t>(c - 1)]);
  }
  out.cdvn.setvalue(2 * k + 1, "Heterogeneity");
  out.cdvn.setvalue(2 * k + 2, "IQV");
  for (std::int32_t i = 1; i <= n; ++i) {
    // Clears the counts of the previous ego. The categories must stay in place, since f.f[c] is
    // read below by the column order set above.
    f.clearvals();
    for (std::int32_t j = 1; j <= m.nc && j <= n; ++j)
      if (compalter(m, attr, i, j)) f.addcase(realstr(0, 3, attr[static_cast<std::size_t>(j - 1)]), true);
    for (std::int32_t c = 1; c <= k; ++c) {
      out.fput(i, c, f.f[c]);
      // Alters of values 1, 1 and 2 among the categories 1, 2 and 3 give counts 2, 1, 0 and shares
      // 0.667, 0.333, 0. An ego without alters gets shares of 0 instead of a division by zero.
      out.fput(i, k + c, f.tot > 0 ? static_cast<double>(f.f[c]) / f.tot : 0.0);
    }
    double het = 0, iqv = 0;
    f.getheterogeneity(het, iqv);
    // One category leaves IQV's 1 - 1/k at 0: undefined, not 0.
    if (k == 1) iqv = 1E38;
    out.fput(i, 2 * k + 1, het);
    out.fput(i, 2 * k + 2, iqv);
  }
  return true;
}

void runegonetstrength(const egonetstrengthsettings& s) {
  logfile log("Egonet Strength and Heterogeneity", logbanner);
  comphead(log, s);
  log.putstr("Weighted Ties:", s.weightedcaption);
  log.putstr("Filter alters?", s.filter ? "YES" : "NO");
  if (s.filter) log.putstr("Use only alters ...", s.stddevs + " SDs " + s.filtercaption);
  tsmatds m;
  std::vector<double> attr;
  if (!compload(log, s, m, attr, egovalues::known)) {
    log.browse();
    return;
  }
  double k = 0;
  const bool filter = s.filter && compnumber(s.stddevs, k);
  tsmatds out;
  // The save is tried only when the table was built; both failures end in the same message.
  if (!egonetstrengthtable(m, attr, s.weighted, filter, k, s.above, out) || !out.save(s.outputfn)) {
    log.writeline("ERROR: Dataset " + s.outputfn + " could not be saved.");
    log.browse();
    return;
  }
  out.title = "Ego Net Composition - Continuous Attribute measures";
  writematrix(log, out, pagesize, 8, decimals, 1, "0", out.title);
  log.putfn("Output dataset:", s.outputfn);
  log.browse();
}

void runegonetcomposition(const egoattributesettings& s) {
  logfile log("Egonet Composition", logbanner);
  comphead(log, s);
  tsmatds m;
  std::vector<double> attr;
  if (!compload(log, s, m, attr)) {
    log.browse();
    return;
  }
  tfreq all;
  // Counts the attribute over all nodes, as background to the table by ego. The values are turned
  // into text just as in egonetcompositiontable, so both show the same categories.
  for (double x : attr)
    if (x < 1E37) all.build(realstr(0, 3, x));
  writefrequencytable(log, all.dvn, all.f, all.tot, "Frequencies", "Value", "Freq", "Prop", 12);
  tsmatds out;
  std::vector<std::string> categories;
  if (!egonetcompositiontable(m, attr, out, categories) || !out.save(s.outputfn)) {
    log.writeline("ERROR: Dataset " + s.outputfn + " could not be saved.");
    log.browse();
    return;
  }
  out.title = "Ego Net Composition";
  writematrix(log, out, 32000, -1, decimals, 1, "0", out.title);
  log.putfn("Output dataset:", s.outputfn);
  log.browse();
}

}  // namespace vt
