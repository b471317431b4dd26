#include "workbench/analysis/multivariate/scaling/xmetricmds.h"

#include <algorithm>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "kernels/scaling/uscaling.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewer.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewerform.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/missingcells.h"

namespace vt {

metricmdssettings& metricmdsanswers() {
  static metricmdssettings s;
  return s;
}

std::int32_t metricstartcode(const std::string& text) {
  if (matchesany(text, "@c|cl", true)) return 1;
  if (matchesany(text, "@f|file", true)) return 2;
  if (matchesany(text, "@r|ran", true)) return 3;
  return 0;
}

std::string metricstartname(std::int32_t code) { return code == 1 ? "Classic" : code == 3 ? "Random" : "File"; }

bool scaleproximities(smatrix& d, std::int32_t n, bool similarities, bool euclidean) {
  sys::progressmonitor& m = sys::progress();
  extended c = -1e38L, lo = 1e38L;
  for (std::int32_t i = 1; i <= n; ++i) {
    sys::stoppoint(m);
    for (std::int32_t j = 1; j <= n; ++j) {
      const extended x = d.getvalue(i, j);
      if (x >= 1e37L) continue;
      c = std::max(c, x);
      lo = std::min(lo, x);
    }
  }
  extended e = c - lo;
  // Only equal proximities have no range: a fixed cut left distances in
  // small units unscaled, and the start then dropped every dimension.
  if (!(e > 0)) e = 1;
  for (std::int32_t i = 1; i <= n; ++i) {
    sys::stoppoint(m);
    for (std::int32_t j = 1; j <= n; ++j) {
      const extended x = d.getvalue(i, j);
      extended y;
      if (x >= 1e37L) {
        y = i == j ? 0 : 0.5L;
      } else {
        y = similarities ? 1 - (x - lo) / e : (x - lo) / e;
      }
      d.setvalue(i, j, static_cast<float>(y));
    }
  }
  if (!euclidean) return true;
  // The kernel adds the constant to every cell; the diagonal keeps its
  // value, so distances of a point to itself stay what the data said.
  std::vector<float> diagonal(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 1; i <= n; ++i) diagonal[static_cast<std::size_t>(i)] = d.getvalue(i, i);
  extended constant = 0;
  if (additiveconstant(d, constant, static_cast<smallint>(n))) return false;
  for (std::int32_t i = 1; i <= n; ++i) d.setvalue(i, i, diagonal[static_cast<std::size_t>(i)]);
  return true;
}

namespace {

// The start configuration of n points in dims dimensions into x; false when
// it failed (after its box) or was stopped.
bool makemetricstart(const metricmdssettings& s, const smatrix& d, std::int32_t n, std::int32_t dims, smatrix& x) {
  if (s.starttype == 1) {
    smatrix b;
    if (b.copy(d) != 0) return false;
    evector values;
    std::int32_t p = 0;
    if (!classicalmds(b, values, p)) return false;
    // Only the dimensions of positive eigenvalues are coordinates; the
    // others start at random values.
    for (std::int32_t m = 1; m <= dims; ++m) {
      const bool positive = m <= p;
      for (std::int32_t i = 1; i <= n; ++i)
        x.setvalue(i, m, positive ? b.getvalue(i, m) : static_cast<float>(random()));
    }
    return true;
  }
  if (s.starttype == 2) {
    smatrix f;
    if (f.load(s.startfn) != 0) return false;
    if (f.nr != n || f.nc < dims) {
      showerror("Error: Coordinate matrix has " + intstr(f.nr) + " rows and " + intstr(f.nc) + " columns.");
      return false;
    }
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t m = 1; m <= dims; ++m) x.setvalue(i, m, f.getvalue(i, m));
    return true;
  }
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t m = 1; m <= dims; ++m) x.setvalue(i, m, static_cast<float>(random()));
  return true;
}

}  // namespace

bool metricmdsrun(const metricmdssettings& s) {
  logfile log("METRIC MULTIDIMENSIONAL SCALING", logbanner);
  if (s.starttype == 3) log.putstr("Starting configuration:", "RANDOM");
  else log.putstr("Starting config:", s.starttype == 1 ? std::string("GOWER'S PRINCIPAL COORDINATES") : s.startfn);
  log.lf(1);
  log.putstr("Type of Data:", s.similarities ? "Similarities" : "Dissimilarities");
  log.dataset(s.inputfn);
  log.lf(1);

  smatrix d;
  if (d.loadhdr(headerfilename(s.inputfn)) != 0) {
    log.done();
    return false;
  }
  if (d.nr != d.nc) {
    showerror(notsquaremessage(s.inputfn));
    log.done();
    return false;
  }
  const std::int32_t n = d.nr, levels = d.df.nl;
  const std::int32_t dims = std::clamp<std::int32_t>(s.dimensions, 1, 9);
  log.writeline(intstr(n) + " items");
  if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0)
    log.writeline(std::to_string(missing) +
                  (missing == 1 ? " missing cell was taken as the middle of the known values' range."
                                : " missing cells were taken as the middle of the known values' range."));
  d.df.ldvn.returnblank = false;
  std::vector<std::string> levellabels;
  for (std::int32_t l = 1; l <= levels; ++l) levellabels.push_back(d.df.ldvn.sget(l));
  smatrix x;
  if (x.allocsize(n, dims) != 0) {
    log.done();
    return false;
  }
  if (d.rdvn.hasval())
    for (std::int32_t i = 1; i <= n; ++i) x.rdvn.lput(i, d.rdvn.lget(i));
  x.df.setnl(levels);
  if (d.df.ldvn.hasval())
    for (std::int32_t l = 1; l <= levels; ++l) x.df.ldvn.lput(l, levellabels[static_cast<std::size_t>(l - 1)]);
  x.title = "Metric MDS coordinates";
  randomize();

  TScatterPlotViewerDlg& viewer = scatterplotviewer();
  tsavegroup outputs;
  sys::progressscope wait("Calculating ...", 0);
  bool stopped = false;
  const auto levelsrun = [&] {
    for (std::int32_t l = 1; l <= levels; ++l) {
      d.setsize(n, n);
      if (d.loaddata(datafilename(s.inputfn)) != 0) return false;
      if (!scaleproximities(d, n, s.similarities, s.euclidean)) {
        stopped = true;
        return false;
      }
      if (!makemetricstart(s, d, n, dims, x)) return false;
      smallint nd = static_cast<smallint>(dims);
      extended st = stress(d, x, nd, static_cast<smallint>(n));
      log.writeline("Initial Stress = " + realstr(0, 9, st));
      smallint passes = 0;
      if (st > 1e-15L && metricmds(d, x, st, passes, nd) != 0) {
        stopped = true;
        return false;
      }
      const std::string shown = realstr(0, 3, st);
      log.writeline("Final Stress = " + shown + " after " + intstr(passes) + " iterations.");
      x.title = "Metric MDS coordinates (stress = " + shown + ")";
      if (x.title.size() > 255) x.title.resize(255);
      if (x.savedata(s.outputfn) != 0) return false;
      log.lf(1);
      if (levels > 1) {
        log.writeline(std::string(55, '*'));
        log.writeline("Matrix " + levellabels[static_cast<std::size_t>(l - 1)] + " in dataset " + s.inputfn);
        log.writeline(std::string(55, '*'));
      }
      if (n < displaylimit) x.display(log, pagesize, columnwidth, decimals);
      if (!viewer.setcoord(x, l == 1, l)) return false;
    }
    return true;
  };
  bool ok = false;
  try {
    ok = levelsrun();
  } catch (const sys::stoprequested&) {
    stopped = true;  // in the load or the set-up: said in the log below
  }
  d.closeinfile();
  if (!ok || x.savehdr(s.outputfn) != 0 || !outputs.commit()) {
    if (stopped || wait.monitor().stopped()) {
      log.writeline(stoppedlogline);
      log.browse();
    } else {
      log.done();
    }
    return false;
  }
  lastoutput = s.outputfn;
  showmdsplot();
  log.writeline("Coordinates saved as dataset " + s.outputfn);
  log.browse();
  return true;
}

}  // namespace vt
