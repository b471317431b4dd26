#include "workbench/analysis/datamanagement/xgraphtransforms.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/missingcells.h"

namespace vt {

namespace {

std::string tielabel(std::int32_t a, std::int32_t b) { return std::to_string(a) + "-" + std::to_string(b); }

bool mirrorsnearlyequal(const tmat& x) {
  for (std::int32_t i = 2; i <= x.nr; ++i)
    for (std::int32_t j = 1; j < i; ++j)
      if (!nearlyequal(x.fget(i, j), x.fget(j, i))) return false;
  return true;
}

// The input's first matrix after the square check; false when it cannot be
// read or is not square (the check or the reader said so).
bool loadfirstsquare(const std::string& input, tsmatds& x, std::int32_t& levels) {
  std::int32_t n = 0;
  levels = 0;
  if (checksquareheader(input, n, levels) != 0) return false;
  return x.loadhdr(input) && x.loaddat();
}

}  // namespace

// ---- line graph --------------------------------------------------------------

linegraphsettings& linegraphcommandsettings() {
  static linegraphsettings s;
  return s;
}

bool linegraphtie(extended x) { return x > 0.5 && x < missingthreshold; }

std::vector<std::pair<std::int32_t, std::int32_t>> linegraphties(const tmat& x, bool symmetric, bool selfloops) {
  std::vector<std::pair<std::int32_t, std::int32_t>> ties;
  const std::int32_t n = std::min(x.nr, x.nc);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= (symmetric ? i : n); ++j) {
      if (j == i && !selfloops) continue;
      if (linegraphtie(x.fget(i, j)) || (symmetric && linegraphtie(x.fget(j, i)))) ties.emplace_back(i, j);
    }
  return ties;
}

bool linegraph(const tmat& x, bool symmetric, bool selfloops, tsmat& l) {
  const auto ties = linegraphties(x, symmetric, selfloops);
  const auto t = static_cast<std::int32_t>(ties.size());
  if (t == 0) return false;
  if (!l.allocsize(t, t) || !l.alloclabels(0)) return false;
  l.zerofill(true);
  for (std::int32_t k = 1; k <= t; ++k) {
    const auto [a, b] = ties[static_cast<std::size_t>(k - 1)];
    l.rdvn.setvalue(k, tielabel(a, b));
    l.cdvn.setvalue(k, tielabel(a, b));
    for (std::int32_t m = 1; m <= t; ++m) {
      const auto [c, d] = ties[static_cast<std::size_t>(m - 1)];
      const bool tied = symmetric ? m != k && (a == c || a == d || b == c || b == d) : b == c;
      if (tied) l.fput(k, m, 1);
    }
  }
  return true;
}

bool linegraphdataset(const std::string& input, const linegraphsettings& s) {
  logfile log("Linegraph", "");
  log.dataset(input);
  log.lf(1);
  tsmatds x;
  std::int32_t levels = 0;
  if (!loadfirstsquare(input, x, levels)) return false;
  if (levels > 1) {
    log.writeline("NOTE: The LINEGRAPH procedure will process only the first matrix in a file.");
    log.lf(1);
  }
  if (const std::int64_t missing = countmissingtiesin(input, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  tsmatds l;
  if (!linegraph(x, mirrorsnearlyequal(x), s.selfloops, l)) {
    showerror("ERROR: File " + input + " has no ties, so its line graph has no nodes.");
    return false;
  }
  if (!l.save(s.outputfn)) return false;
  writematrix(log, l, pagesize, 5, 0, 1, "0", ".");
  log.writeline("Linegraph saved as dataset " + s.outputfn);
  log.browse();
  return true;
}

// ---- multigraph ---------------------------------------------------------------

multigraphsettings& multigraphcommandsettings() {
  static multigraphsettings s;
  return s;
}

const char* const multigraphkeywords[5] = {"GT", "GE", "EQ", "LE", "LT"};
const char* const multigraphitems[5] = {"GT - Greater than", "GE - Greater than or equal", "EQ - Equal",
                                        "LE - Less than or equal", "LT - Less than"};

std::int32_t multigraphoperator(const std::string& text) {
  std::string t;
  for (char c : text)
    if (c != ' ' || !t.empty()) t += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (std::int32_t k = 0; k < 5; ++k)
    if (t.rfind(multigraphkeywords[k], 0) == 0) return k + 1;
  return 0;
}

namespace {

const char* const multigraphmethods[5] = {
    "Mijk = 1 if Xij > kth smallest value of X", "Mijk = 1 if Xij >= kth smallest value of X",
    "Mijk = 1 if Xij = kth smallest value of X", "Mijk = 1 if Xij <= kth smallest value of X",
    "Mijk = 1 if Xij < kth smallest value of X"};

bool multigraphholds(std::int32_t op, extended x, extended v) {
  switch (op) {
    case 1:
      return x > v;
    case 2:
      return x >= v;
    case 3:
      return nearlyequal(x, v);
    case 4:
      return x <= v;
    case 5:
      return x < v;
    default:
      return false;
  }
}

std::string threedecimals(extended v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.3f", static_cast<double>(v));
  return b;
}

}  // namespace

std::vector<extended> multigraphvalues(const tmat& x, bool selfloops, bool countzeros) {
  std::vector<extended> v;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      if (i == j && !selfloops) continue;
      const extended c = x.fget(i, j);
      if (c >= missingthreshold || (c == 0 && !countzeros)) continue;
      if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    }
  std::sort(v.begin(), v.end());
  return v;
}

bool multigraph(const tmat& x, std::int32_t op, bool selfloops, bool countzeros, tsmat3& out) {
  const auto values = multigraphvalues(x, selfloops, countzeros);
  const auto k = static_cast<std::int32_t>(values.size());
  if (k == 0) return false;
  if (!out.allocsize(x.nr, x.nc, k) || !out.alloclabels(3)) return false;
  copystoredlabels(out.rdvn, x.rdvn, x.nr);
  copystoredlabels(out.cdvn, x.cdvn, x.nc);
  for (std::int32_t level = 1; level <= k; ++level) {
    const extended v = values[static_cast<std::size_t>(level - 1)];
    out.mdvn.setvalue(level, threedecimals(v));
    for (std::int32_t i = 1; i <= x.nr; ++i)
      for (std::int32_t j = 1; j <= x.nc; ++j) {
        const extended c = x.fget(i, j);
        const bool allowed = i != j || selfloops;
        if (allowed && c >= missingthreshold) out.setvalue(level, i, j, static_cast<float>(missingvalue));
        else out.setvalue(level, i, j, allowed && multigraphholds(op, c, v) ? 1.0f : 0.0f);
      }
  }
  return true;
}

bool multigraphdataset(const std::string& input, const multigraphsettings& s) {
  logfile log("Change valued graph to multigraph", "");
  log.writeline(std::string("Method: ") + (s.op >= 1 && s.op <= 5 ? multigraphmethods[s.op - 1] : ""));
  log.dataset(input);
  log.outfile("Output dataset: ", s.outputfn);
  log.lf(1);
  tsmatds x;
  std::int32_t levels = 0;
  if (!loadfirstsquare(input, x, levels)) return false;
  if (levels > 1) log.writeline("WARNING: This procedure can only process the first matrix in a dataset.");
  tsmat3ds out;
  if (!multigraph(x, s.op, s.selfloops, s.countzeros, out)) {
    showerror("ERROR: File " + input + " holds no value to split on.");
    return false;
  }
  // Bytes, as 0/1 levels need; a missing cell, which no byte holds, keeps
  // the levels in singles so that it stays missing.
  bool missing = false;
  for (std::int32_t i = 1; i <= x.nr && !missing; ++i)
    for (std::int32_t j = 1; j <= x.nc && !missing; ++j)
      missing = (i != j || s.selfloops) && x.fget(i, j) >= missingthreshold;
  if (!out.save(s.outputfn, missing ? singledt : bytedt)) return false;
  for (std::int32_t k = 1; k <= out.nm; ++k) {
    out.currentmat = k;
    writematrix(log, out, pagesize, columnwidth, decimals, 1, "0", "Value: " + out.getmatlabel(k));
  }
  log.writeline("Multigraph saved as dataset " + s.outputfn);
  log.browse();
  return true;
}

// ---- incidence -----------------------------------------------------------------

incidencesettings& incidencecommandsettings() {
  static incidencesettings s;
  return s;
}

incidenceresult incidence(const tmat& x, bool directed, bool selfloops, std::int32_t sourcevalue,
                          std::int32_t targetvalue, tsmat& out) {
  const std::int32_t n = std::min(x.nr, x.nc);
  auto tie = [&x](std::int32_t i, std::int32_t j) {
    const extended v = x.fget(i, j);
    return v > 0 && v < missingthreshold;
  };
  std::vector<std::pair<std::int32_t, std::int32_t>> ties;
  sys::progressscope progress("Calculating ...", n);
  for (std::int32_t j = 1; j <= n; ++j) {
    if (progress.monitor().step(j)) return incidenceresult::failed;
    for (std::int32_t k = 1; k <= (directed ? n : j); ++k) {
      if (k == j && !selfloops) continue;
      if (tie(j, k) || (!directed && tie(k, j))) ties.emplace_back(j, k);
    }
  }
  const auto t = static_cast<std::int32_t>(ties.size());
  if (t == 0) return incidenceresult::noties;
  if (!out.allocsize(x.nr, t) || !out.alloclabels(1)) return incidenceresult::failed;
  out.zerofill(true);
  copystoredlabels(out.rdvn, x.rdvn, x.nr);
  for (std::int32_t c = 1; c <= t; ++c) {
    const auto [a, b] = ties[static_cast<std::size_t>(c - 1)];
    out.cdvn.setvalue(c, tielabel(a, b));
    out.fput(a, c, sourcevalue);
    out.fput(b, c, targetvalue);
  }
  return incidenceresult::made;
}

bool incidencedataset(const std::string& input, const incidencesettings& s) {
  logfile log("Incidence", "");
  log.dataset(input);
  log.lf(1);
  tsmatds x;
  std::int32_t levels = 0;
  if (!loadfirstsquare(input, x, levels)) return false;
  if (levels > 1) log.writeline("NOTE: The procedure only operates on the first matrix in a dataset.");
  tsmatds out;
  const incidenceresult made = incidence(x, s.directed, s.selfloops, s.sourcevalue, s.targetvalue, out);
  if (made == incidenceresult::noties)
    showerror("ERROR: File " + input + " has no ties, so its incidence matrix has no columns.");
  if (made != incidenceresult::made) return false;
  if (!out.save(s.outputfn)) return false;
  // One blank beside the longest label, so no label is cut.
  writematrix(log, out, pagesize, out.cdvn.getmaxlength(0) + 1, 0, 1, "0", ".");
  log.outfile("Incidence matrix saved as dataset", s.outputfn);
  log.browse();
  return true;
}

}  // namespace vt
