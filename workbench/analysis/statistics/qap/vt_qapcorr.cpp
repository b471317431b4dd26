#include "workbench/analysis/statistics/qap/vt_qapcorr.h"

#include <algorithm>
#include <filesystem>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "foundation/uglobalrandom.h"
#include "kernels/random/urangen.h"
#include "kernels/qap/utsim.h"
#include "platform/system/files.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// Blank lines (after trimming blanks) left out, the others as typed.
std::vector<std::string> qapcorrlistlines(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& l : lines)
    if (l.find_first_not_of(" \t\r") != std::string::npos) kept.push_back(l);
  return kept;
}

namespace {

// The results of one pair, titled "QAP results for <aname> * <bname>
// (<nperm> permutations)", 4 decimals, width 10; the two notes after a
// detailed test.
void printqapsim(logfile& f, tqapsim& q, const std::string& aname, const std::string& bname) {
  q.results.title = "QAP results for " + aname + " * " + bname + " (" + std::to_string(q.nperm) + " permutations)";
  writematrix(f, q.results, pagesize, 10, 4, 1, "0", ".");
  if (q.results.nr > 1) {
    f.writeline(
        "NOTE: When you have missing data, the significance of Hubert's Gamma and Euclidean Distance will "
        "differ from that");
    f.writeline(
        "      of Pearson Correlation. Otherwise, they should be the same (unless the correlation is "
        "negative).");
  }
}

// The lower triangle against the upper one: sym off at the first pair that
// differs, hasna on at a missing cell of either triangle (the upper one is
// looked at only where the pair differs, where the lower would not show it).
// The pairs are compared as stored: a fixed nearness (0.0003) made data in
// small units symmetric and halved their cells.
void qapcorrscan(const tsmat& m, tqapsim& q) {
  const std::int32_t n = m.nr;
  for (std::int32_t j = 2; j <= n; ++j)
    for (std::int32_t k = 1; k < j; ++k) {
      if (m.isna(j, k)) q.hasna = true;
      if (m.getvalue(j, k) != m.getvalue(k, j)) {
        q.sym = false;
        if (m.isna(k, j)) q.hasna = true;
      }
    }
}

}  // namespace

bool examinedata(const std::vector<std::string>& datasets, bool& square, bool& equalsize, tqapsim& q) {
  square = true;
  equalsize = true;
  q.sym = true;
  q.hasna = false;
  std::int32_t nr = -1, nc = -1;
  for (const std::string& name : datasets) {
    tsmatds m;
    if (!m.load(name)) return false;
    m.ds.closeall();
    if (m.nr != m.nc) {
      square = false;
      break;
    }
    if (nr < 0) {
      nr = m.nr;
      nc = m.nc;
    } else if (m.nr != nr || m.nc != nc) {
      equalsize = false;
      break;
    }
    if (q.sym || !q.hasna) qapcorrscan(m, q);
  }
  return true;
}

bool runqapcorr(const qapcorrsettings& s) {
  const std::vector<std::string> names = qapcorrlistlines(s.datasets);
  // Nothing to correlate: say so, and leave no log or dataset behind.
  if (names.empty()) {
    showerror("No datasets listed.");
    return false;
  }
  tqapsim q;
  logfile log("QAP Correlation", logbanner);
  log.putstr("Data Matrices:", names[0]);
  for (std::size_t t = 1; t < names.size(); ++t) log.putstr("", names[t]);
  log.putstr("# of Permutations:", s.numperm);
  log.putstr("Random seed: ", s.seed);
  log.putstr("Method:", s.method);
  log.lf(1);

  bool square = true, equalsize = true;
  if (!examinedata(names, square, equalsize, q)) return false;  // the load said why; the log stays unseen
  if (q.hasna && !s.detailed) {
    showerror("Error: Data contain missing values. You must choose \"Detailed\" analysis type, not \"Fast\"");
    return false;
  }
  if (!square) {
    showerror("Some of your matrices are not square. The QAP technique demands square matrices.");
    return false;
  }
  if (!equalsize) {
    showerror(
        "Some of your matrices are not the same size as the others. You can only QAP matrices with the same "
        "dimensions");
    return false;
  }

  const auto k = static_cast<std::int32_t>(names.size());
  tsmat3ds result;
  if (!result.allocsize(k, k, 2) || !result.alloclabels(0)) return false;
  q.seed = intsetting(s.seed, 0);
  q.nperm = intsetting(s.numperm, 0);

  for (std::int32_t t = 2; t <= k; ++t)
    for (std::int32_t u = 1; u < t; ++u) {
      tsmatds fixed, permuted;
      if (!fixed.load(names[static_cast<std::size_t>(t - 1)])) return false;
      fixed.ds.closeall();
      if (!permuted.load(names[static_cast<std::size_t>(u - 1)])) return false;
      permuted.ds.closeall();
      const bool done = s.detailed ? q.runpermutations(fixed, permuted) : q.runfastpermutations(fixed, permuted);
      if (!done) return false;  // stopped: nothing is saved
      printqapsim(log, q, names[static_cast<std::size_t>(t - 1)], names[static_cast<std::size_t>(u - 1)]);
      for (std::int32_t level = 1; level <= 2; ++level) {
        const float v = q.results.getvalue(1, level == 1 ? tqapsim::obsvalue : tqapsim::significance);
        result.setvalue(level, t, u, v);
        result.setvalue(level, u, t, v);
      }
    }

  for (std::int32_t t = 1; t <= k; ++t) {
    result.setvalue(1, t, t, 1);
    const std::string label = barename(names[static_cast<std::size_t>(t - 1)]);
    result.rdvn.setvalue(t, label);
    result.cdvn.setvalue(t, label);
  }
  result.mdvn.setvalue(1, "QAP Correlations");
  result.mdvn.setvalue(2, "QAP P-Values");
  writematrixlevels(log, result, 32000, 0, -1, 1, "0");

  const bool saved = result.save(s.resultsfn);
  if (saved) log.writeline("QAP statistics saved as datafile " + s.resultsfn);
  log.browse();
  return saved;
}

}  // namespace vt
