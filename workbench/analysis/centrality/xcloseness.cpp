#include "workbench/analysis/centrality/xcloseness.h"
#include "workbench/analysis/centrality/xclosenessform.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "kernels/graphs/uadjlist.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/stats/ustats.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/dispatch.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

using namespace vt::forms;

closenesssettings& closenessoptions() {
  static closenesssettings s;
  return s;
}

namespace {

const char* const methodtexts[] = {"Geodesic paths only (Freeman Closeness)", "Reciprocal Geodesic Distances",
                                   "Reversed Distances (distances subtracted from 1+maxdist)", "All paths",
                                   "All trails"};

const char* const closenesssymlabels[][2] = {{"Farness", "nCloseness"},
                                             {"Closeness", "nCloseness"},
                                             {"Closeness", "nCloseness"},
                                             {"Farness", "nCloseness"},
                                             {"Farness", "nCloseness"}};
const char* const closenessdirlabels[][4] = {{"inFarness", "outFarness", "inCloseness", "outCloseness"},
                                             {"inCloseness", "outCloseness", "NinCloseness", "NoutCloseness"},
                                             {"Integration", "Radiality", "nIntegration", "nRadiality"},
                                             {"inFarness", "outFarness", "inCloseness", "outCloseness"},
                                             {"inFarness", "outFarness", "inCloseness", "outCloseness"}};

bool notgiven(extended x) { return x >= missingthreshold; }

// Sum over the nodes of (max - x_i), skipping missing cells.
extended deviations(const smatrix& result, const smatrix& stats, std::int32_t c) {
  const extended top = stats.fget(stmax, c);
  if (notgiven(top)) return missingvalue;
  extended dev = 0;
  std::int32_t present = 0;
  for (std::int32_t i = 1; i <= result.nr; ++i) {
    const extended x = result.fget(i, c);
    if (notgiven(x)) continue;
    dev += top - x;
    ++present;
  }
  return present > 0 ? dev : missingvalue;
}

extended scaled(extended num, extended factor, extended den) {
  if (notgiven(num)) return missingvalue;
  return ratioormissing(factor * num, den);
}

// Row i of any matrix kind, read cell by cell: row[j - 1] is cell (i, j).
struct closenessmatrixrow {
  const matrix& m;
  std::int32_t i;
  extended operator[](std::int32_t k) const { return m.fget(i, k + 1); }
};

// The raw in (column 1) and out (column 2) sums into result (zero-filled);
// symmetric data use the row sum. Each term is added to its single-precision
// cell as that cell's faddto would, in the order of a walk over the rows:
// a row sum takes its row's cells left to right, a column sum its column's
// top to bottom. Rows, and blocks of columns, run on every core, each sum on
// one thread, so the sums do not depend on the number of threads.
// rowof(i)[j - 1] is dist(i, j). Returns D, the largest finite distance.
template <class Rows>
extended closenessrawsums(std::int32_t method, std::int32_t n, Rows rowof, bool sym, double gradient, smatrix& result) {
  const extended nn = n;
  struct none {};
  auto nostate = [] { return std::make_unique<none>(); };
  extended top = 0;
  eachsourceblock<extended>(
      n, nodesourceblock, nostate, [](extended& t) { t = 0; },
      [&](none&, extended& t, std::int32_t i) {
        const auto row = rowof(i);
        using cell = std::decay_t<decltype(row[0])>;
        if constexpr (std::is_integral_v<cell>) {
          // Whole cells compare exactly as they are.
          std::int32_t top16 = 0;
          for (std::int32_t j = 1; j <= n; ++j) {
            const std::int32_t x = row[j - 1];
            if (i != j && x < n) top16 = std::max(top16, x);
          }
          t = std::max(t, static_cast<extended>(top16));
        } else {
          for (std::int32_t j = 1; j <= n; ++j) {
            const extended x = row[j - 1];
            if (i != j && x < nn) t = std::max(t, x);
          }
        }
      },
      [&top](std::int32_t, std::int32_t, extended t) { top = std::max(top, t); });
  const extended power = static_cast<extended>(gradient);
  auto term = [&](extended x) -> extended {
    if (method == 2) return x < nn ? std::pow(1.0L / x, power) : 0;
    if (method == 3) return x < nn ? top - x + 1 : 0;
    return x;
  };
  // Row sums: column 1 of symmetric data, column 2 (out) otherwise.
  const std::int32_t rowcolumn = sym ? 0 : 1;
  eachsourceblock<none>(
      n, nodesourceblock, nostate, [](none&) {},
      [&](none&, none&, std::int32_t i) {
        const auto row = rowof(i);
        float& sum = result.row(i)[rowcolumn];
        for (std::int32_t j = 1; j <= n; ++j)
          if (i != j) sum = static_cast<float>(sum + term(row[j - 1]));
      },
      [](std::int32_t, std::int32_t, const none&) {});
  if (sym) return top;
  // Column sums (in), a block of columns at a time so each row is read once per block.
  constexpr std::int32_t columnblock = 64;
  sys::blockrunner columns(sys::blockcount(n, columnblock));
  columns.run(
      [&](std::int64_t b, int, int) {
        const std::int32_t first = static_cast<std::int32_t>(b * columnblock + 1);
        const std::int32_t last = std::min(n, first + columnblock - 1);
        float sums[columnblock];
        for (std::int32_t j = first; j <= last; ++j) sums[j - first] = result.row(j)[0];
        for (std::int32_t i = 1; i <= n; ++i) {
          const auto row = rowof(i);
          for (std::int32_t j = first; j <= last; ++j)
            if (i != j) sums[j - first] = static_cast<float>(sums[j - first] + term(row[j - 1]));
        }
        for (std::int32_t j = first; j <= last; ++j) result.row(j)[0] = sums[j - first];
      },
      [](std::int64_t, int) {});
  return top;
}

}  // namespace

bool closenesscolumns(std::int32_t method, const matrix& d, bool sym, double gradient, smatrix& result, smatrix& stats,
                      extended& cin, extended& cout) {
  const std::int32_t n = d.nr;
  const extended nn = n;
  const std::int32_t cols = sym ? 2 : 4;
  if (result.allocsize(n, cols) != 0) return false;
  result.alloclabels(0);
  for (std::int32_t j = 1; j <= cols; ++j)
    result.cdvn.sput(j, sym ? closenesssymlabels[method - 1][j - 1] : closenessdirlabels[method - 1][j - 1]);
  result.title = "Closeness Centrality Measures";
  // The 16-bit distances of the geodesic methods are read straight from
  // their rows: a virtual call per cell would cost more than the searches.
  extended top = 0;  // D: the largest finite distance
  if (const auto* si = dynamic_cast<const simatrix*>(&d))
    top = closenessrawsums(
        method, n, [si](std::int32_t i) { return si->row(i); }, sym, gradient, result);
  else
    top = closenessrawsums(
        method, n,
        [&d](std::int32_t i) {
          return closenessmatrixrow{d, i};
        },
        sym, gradient, result);
  const std::int32_t raw = sym ? 1 : 2;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t c = 1; c <= raw; ++c) {
      const std::int32_t nc = c + raw;  // its normalised column
      extended x = result.fget(i, c);
      extended y = missingvalue;
      switch (method) {
        case 2:
          y = ratioormissing(100 * x, nn - 1);
          break;
        case 3:
          x = ratioormissing(x, nn - 1);
          y = top > 0 ? (notgiven(x) ? missingvalue : 100 * x / top) : 0;
          break;
        default:
          y = ratioormissing(100 * (nn - 1), x);
          if (method == 1 && sym && x == nn * (nn - 1)) x = y = missingvalue;
      }
      result.fput(i, c, x);
      result.fput(i, nc, y);
    }
  const bool stated = colstats(result, stats, true) == 0;
  stats.title = "Statistics";

  cout = missingvalue;
  const extended den = nn * nn - 3 * nn + 2;
  if (method == 3 && sym) {
    cin = scaled(deviations(result, stats, 1), 100, nn - 2);
  } else if (method == 3) {
    cin = scaled(deviations(result, stats, 3), 1, nn - 1);
    cout = scaled(deviations(result, stats, 4), 1, nn - 1);
  } else if (sym) {
    cin = scaled(deviations(result, stats, 2), 2 * nn - 3, den);
  } else {
    cin = scaled(deviations(result, stats, 3), 2 * nn - 3, den);
    cout = scaled(deviations(result, stats, 4), 2 * nn - 3, den);
  }
  return stated;
}

namespace {

// Off the diagonal: a positive value becomes 1, anything else 0. A missing
// cell is no tie (the kernels would read its code as one). bin := every
// present cell was 0 or 1 already.
void dichotomize(matrix& m, bool& bin) {
  bin = true;
  // The 16-bit kind has no missing cells, and its 0s and 1s stay as they are.
  if (auto* si = dynamic_cast<simatrix*>(&m)) {
    for (std::int32_t i = 1; i <= m.nr; ++i) {
      std::int16_t* row = si->row(i);
      for (std::int32_t j = 1; j <= m.nc; ++j) {
        if (i == j) continue;
        const std::int16_t v = row[j - 1];
        if (v != 0 && v != 1) bin = false;
        row[j - 1] = v > 0 ? 1 : 0;
      }
    }
    return;
  }
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) {
      if (i == j) continue;
      if (m.isna(i, j)) {
        m.fput(i, j, 0);
        continue;
      }
      const extended v = m.fget(i, j);
      if (v != 0 && v != 1) bin = false;
      m.fput(i, j, v > 0 ? 1 : 0);
    }
}

std::string centraltext(extended c) {
  // The value is a percentage already; percenttext scales by 100.
  return percenttext(notgiven(c) ? c : c / 100, 2);
}

void closenessrun(std::int32_t method) {
  const closenesssettings& s = closenessoptions();
  logfile log("CLOSENESS CENTRALITY", logbanner);
  log.dataset(s.inputfn);
  log.putstr("Method: ", methodtexts[method - 1]);
  if (method != 4) log.putfn("Output dataset:", s.outputfn);

  const bool geodesic = method <= 3;
  simatrix im;
  smatrix sm;
  matrix& m = geodesic ? static_cast<matrix&>(im) : static_cast<matrix&>(sm);
  if (m.load(s.inputfn) != 0) {
    log.closelogfile();
    return;
  }
  if (!m.square()) {
    showerror(notsquaremessage(s.inputfn));
    log.closelogfile();
    return;
  }
  if (m.df.nl > 1) log.writeline("WARNING: At present, this procedure only utilizes the first matrix in a dataset.");
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  bool sym = true, bin = true;
  m.checksymmetry(sym);
  dichotomize(m, bin);
  if (!sym) {
    log.lf(1);
    log.writeline("Note: Data not symmetric, therefore separate in-closeness & out-closeness computed.");
    log.lf(1);
  }
  if (!bin) {
    log.lf(1);
    log.writeline("WARNING: Data matrix dichotomized such that Xij > 0 was recoded to 1");
    log.lf(1);
  }

  std::int32_t unreached = 0;
  if (geodesic) {
    allgeodistances(im, unreached);
  } else {
    int2way lists;
    buildneighborlists(sm, lists, 0);
    simatrix counts;
    if (method == 4) avgpathlengths(lists, sm, counts, unreached);
    else avgtraillengths(lists, sm, counts, unreached);
  }
  if (unreached > 0 && method != 2 && method != 3) {
    log.lf(1);
    log.writeline("The network is not connected. Technically, closeness centrality ");
    log.writeline("cannot be computed, as there are infinite distances.");
    log.lf(1);
  }

  smatrix result, stats;
  extended cin = 0, cout = 0;
  if (!closenesscolumns(method, m, sym, s.gradient, result, stats, cin, cout)) {
    log.closelogfile();
    return;
  }
  result.rdvn.copy(m.rdvn);
  if (result.save(s.outputfn) != 0) {
    log.closelogfile();
    return;
  }
  result.sortrows(1, method == 2 || method == 3 ? 'd' : 'a');
  displaytable(log, result);
  displaystats(log, stats);
  if (method == 1 && unreached > 0) {
    log.writeline("Network centralization not computed for unconnected graphs");
  } else if (sym) {
    log.writeline("Network Centralization = " + centraltext(cin));
  } else {
    log.writeline("Network in-Centralization = " + centraltext(cin));
    if (method >= 4) log.lf(1);
    log.writeline("Network out-Centralization = " + centraltext(cout));
  }
  log.lf(1);
  log.outfile("Output actor-by-centrality measure matrix saved as dataset ", s.outputfn);
  log.browse();
}

std::string floattext(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", x);
  return buf;
}

}  // namespace

void runfreemancloseness() { closenessrun(1); }
void runreciprocalcloseness() { closenessrun(2); }
void runreversedcloseness() { closenessrun(3); }
void runallpathscloseness() { closenessrun(4); }
void runalltrailscloseness() { closenessrun(5); }

Taskcloseness::Taskcloseness() : Taskparamvtform("Taskcloseness", "Closeness Centrality") {
  MethodFrm = comborow(
      *GroupBox1, "Type:", "MethodFrm", tcombostyle::dropdownlist,
      {"Sum of geodesic distances (Freeman)", "Sum of reciprocal distances",
       "Avg of reversed distances (Valente-Foreman)", "Sum of lengths of all paths", "Sum of lengths of all trails"});
  MethodFrm->sethint("Method: What kind of paths to count");
  gradient = plainrow(*GroupBox1, "Gradient:", "gradient");
}

void Taskcloseness::OkBtnClick() {
  // The gradient is read by the reciprocal method only, but checked with
  // every method, so no text that is no number is kept; empty means 1.
  if (!realboxok(*this, *gradient, -DBL_MAX, DBL_MAX, true)) return;
  Taskparamvtform::OkBtnClick();
}

bool getclosenessparams(closenesssettings& s) {
  Taskcloseness d;
  std::string t;
  showdefaultfn(t, s.inputfn, "no filename given");
  d.Inputfn->settext(t);
  d.MethodFrm->setitemindex(std::clamp(s.method, 1, 5) - 1);
  d.gradient->settext(floattext(s.gradient));
  showoutputfn(t, s.outputfn, "");
  d.Outputfn->settext(t);
  if (d.showmodal() != mrok) return false;
  s.inputfn = d.Inputfn->text();
  s.method = std::clamp(d.MethodFrm->itemindex() + 1, 1, 5);
  const double g = strtoreal(d.gradient->text());
  s.gradient = g >= missingthreshold || !std::isfinite(g) ? 1.0 : g;
  s.outputfn = datafolderfn(d.Outputfn->text());
  return true;
}

void runcloseness() {
  if (!getclosenessparams(closenessoptions())) return;
  closenessrun(closenessoptions().method);
}

void registerclosenesshandlers() {
  publishcommand("Closeness1Click", nodataset([](TMainForm&) { runcloseness(); }));
  publishcommand("Freeman1Click", nodataset([](TMainForm&) { runfreemancloseness(); }));
  publishcommand("Allpaths1Click", nodataset([](TMainForm&) { runallpathscloseness(); }));
}

}  // namespace vt
