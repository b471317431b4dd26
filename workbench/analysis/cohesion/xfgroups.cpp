#include "workbench/analysis/cohesion/xfgroups.h"
#include "workbench/analysis/cohesion/xfgroupsform.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "core/datasets/usavefiles.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/groups/ucomponents.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

fgroupssettings& fgroupssettingsofrun() {
  static fgroupssettings s;
  return s;
}

namespace {

bool fgroupspresent(extended x) { return x < missingthreshold; }

// Some j with X(i,j) >= c and X(j,l) >= c while X(i,l) is a known absent
// tie, i, j, l distinct. Per j only the strong in- and out-neighbours are
// paired, so sparse strong ties cost far less than n^3.
bool fgroupsviolated(const smatrix& x, float c, float cutoff) {
  const std::int32_t n = x.nr;
  std::vector<std::int32_t> in, out;
  auto strong = [&](std::int32_t a, std::int32_t b) {
    const extended v = x.fget(a, b);
    return fgroupspresent(v) && v >= c;
  };
  for (std::int32_t j = 1; j <= n; ++j) {
    in.clear();
    out.clear();
    for (std::int32_t k = 1; k <= n; ++k) {
      if (k == j) continue;
      if (strong(k, j)) in.push_back(k);
      if (strong(j, k)) out.push_back(k);
    }
    for (const std::int32_t i : in)
      for (const std::int32_t l : out) {
        if (i == l) continue;
        const extended v = x.fget(i, l);
        if (fgroupspresent(v) && v <= cutoff) return true;
      }
  }
  return false;
}

bool fgroupsjoined(extended value, extended cutoff) { return value > cutoff; }

}  // namespace

fgroupslevel fgroupsstronglevel(const smatrix& x, bool symmetric, float cutoff) {
  fgroupslevel r;
  const std::int32_t n = x.nr;
  std::vector<float> seen;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= (symmetric ? i - 1 : n); ++j) {
      if (i == j) continue;
      const extended v = x.fget(i, j);
      if (fgroupspresent(v) && v > cutoff) seen.push_back(static_cast<float>(v));
    }
  std::sort(seen.begin(), seen.end(), std::greater<float>());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  r.values = seen;
  // A violation at a value stays at every lower one (the strong ties only
  // grow), so the first violating candidate is found by bisection.
  std::int32_t lo = 0, hi = static_cast<std::int32_t>(seen.size());  // candidates [0, lo) pass
  while (lo < hi) {
    const std::int32_t mid = lo + (hi - lo) / 2;
    if (fgroupsviolated(x, seen[static_cast<std::size_t>(mid)], cutoff)) hi = mid;
    else lo = mid + 1;
  }
  r.level = lo;
  if (lo > 0) r.strong = seen[static_cast<std::size_t>(lo - 1)];
  return r;
}

bool fgroupsrun(const std::string& input, const fgroupssettings& s) {
  logfile log("Freeman-Granovetter Groups", logbanner);
  log.dataset(input);
  log.lf(1);
  // Its datasets are renamed into place together at the end; a run that
  // fails leaves every earlier one whole.
  tsavegroup outputs;
  smatrix x;
  if (x.loadhdr(headerfilename(input)) != 0) return false;
  if (!x.square()) {
    showerror(notsquaremessage(input));
    return false;
  }
  if (x.loaddata(datafilename(input)) != 0) return false;
  x.closeinfile();
  const std::int32_t n = x.nr;
  bool symmetric = false;
  x.checksymmetry(symmetric);
  const float cutoff = s.cutoff;
  const fgroupslevel lv = fgroupsstronglevel(x, symmetric, cutoff);
  const float t = lv.strong;
  if (lv.level > 0) {
    const std::int32_t d = t > 100 ? 1 : t > 1 ? 2 : 5;
    log.writeline("Strong ties have value  " + realstr(0, d, t) + " (level " + std::to_string(lv.level) + ").");
  } else {
    log.writeline("Matrix does not exhibit g-transitivity. No strong ties.");
  }
  smatrix out;
  if (out.allocsize(n, n) != 0) return false;
  out.rdvn.copy(x.rdvn);
  out.cdvn.copy(x.cdvn);
  double count[3] = {0, 0, 0};
  auto classify = [&](std::int32_t i, std::int32_t j) {
    const extended v = x.fget(i, j);
    if (!fgroupspresent(v)) {
      out.fput(i, j, missingvalue);
      return -1;
    }
    const int level = lv.level > 0 && v >= t ? 2 : v > cutoff ? 1 : 0;
    out.fput(i, j, level);
    count[level] += 1;
    return level;
  };
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (i == j) continue;
      if (!symmetric) classify(i, j);
      else if (i > j) {
        classify(i, j);
        out.fput(j, i, out.fget(i, j));
      }
    }
  for (std::int32_t i = 1; i <= n; ++i) out.fput(i, i, 2);
  smatrix freq;
  if (freq.allocsize(3, 2) != 0) return false;
  const char* rows[3] = {"Absent", "Weak", "Strong"};
  const double total = count[0] + count[1] + count[2];
  for (std::int32_t k = 0; k < 3; ++k) {
    freq.rdvn.sput(k + 1, rows[k]);
    freq.fput(k + 1, 1, count[k]);
    freq.fput(k + 1, 2, total > 0 ? 100.0 * count[k] / total : static_cast<double>(missingvalue));
  }
  freq.cdvn.sput(1, "Freq");
  freq.cdvn.sput(2, "Pct (%)");
  freq.title = "Distribution of Ties";
  out.title = "Levels of Ties Among Actors";
  if (out.save(s.outputfn) != 0) return false;
  log.lf(1);
  // A missing cell stays missing and, being above 1, joins its two nodes.
  if (const std::int64_t missing = countmissingties(out); missing > 0) log.writeline(missingtiesline(missing));
  sivector group;
  smallint groups = 0;
  componentsbytest(out, group, fgroupsjoined, groups, 1);
  if (groups < n) log.writeline("GROUPS WITH 2 OR MORE MEMBERS:");
  for (std::int32_t g = 1; g <= groups; ++g) {
    std::string members;
    std::int32_t size = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      if (group.at(i) == g) {
        members += " " + out.cdvn.sget(i);
        ++size;
      }
    if (size < 2) continue;
    log.lf(1);
    log.writeline("Group " + std::to_string(g) + ":");
    log.writeline(members);
  }
  log.lf(1);
  out.display(log, pagesize, 2, 0);
  freq.display(log, pagesize, -1, -1);
  if (freq.save(s.freqfn) != 0) return false;
  if (!outputs.commit()) return false;
  log.outfile("Matrix of strong, weak and absent ties saved as dataset ", s.outputfn);
  log.outfile("Frequency distribution table saved as dataset ", s.freqfn);
  log.browse();
  return true;
}

TFGroupsDlg::TFGroupsDlg() : tform("TFGroupsDlg", "F-Groups") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, {"LabelInputFn", "Input dataset:"}, "InputFn", "InputFnBrowse", InputFnBrowse,
                       browsekind::datasetin);
  CutOff = plainrow(*g, {"LabelCutOff", "Cut-off values for absent ties:", "Spacer1"}, "CutOff");
  CutOff->sethint("A tie between i and j is considered present if Xij > cutoff.");
  OutputFn = plainrow(*g, {"LabelOutputFn", "Output dataset (Granovetter):", "Spacer2"}, "OutputFn");
  widennamebox(*OutputFn);
  OutputFreq = datasetrow(*g, {"LabelOutputFreq", "Output frequencies dataset:"}, "OutputFreq", "OutputFreqBrowse",
                          OutputFreqBrowse, browsekind::datasetout);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  OutputFn->ondblclick = [this] { browsedatasetout(*OutputFn); };
  outputnamebox(*OutputFn);
  HelpBtn->onclick = [] { showhelpcontext(4115); };
}

void runfgroups(std::string& name) {
  fgroupssettings& s = fgroupssettingsofrun();
  TFGroupsDlg d;
  d.InputFn->settext(name);
  d.CutOff->settext(realstr(0, 3, s.cutoff));
  d.OutputFn->settext(s.outputfn);
  d.OutputFreq->settext(s.freqfn);
  float cutoff = s.cutoff;
  do
    if (!askmodal(d)) return;
  while (strtosingleormissing(*d.CutOff, cutoff, true, cutoff) != 0);
  name = d.InputFn->text();
  s.outputfn = datafolderfn(d.OutputFn->text());
  s.freqfn = datafolderfn(d.OutputFreq->text());
  s.cutoff = cutoff;
  fgroupsrun(name, s);
}

}  // namespace vt
