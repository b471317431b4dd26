#include "workbench/analysis/cohesion/xconnectivity.h"
#include "workbench/analysis/cohesion/xconnectivityform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utdmatds.h"
#include "core/datasets/utimatds.h"
#include "kernels/cluster/uhiercluster.h"
#include "kernels/cluster/uhierclusterdataset.h"
#include "kernels/flow/umaxflow.h"
#include "textio/uclusterdiagram.h"
#include "textio/ulogfile.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

maxflowsettings& maxflowoptions() {
  static maxflowsettings s;
  return s;
}
pointconnectivitysettings& pointconnectivityoptions() {
  static pointconnectivitysettings s;
  return s;
}

namespace {

constexpr std::int32_t connectivityprintlimit = 250;
const char* const connectivityfirstonly = "NOTE: This procedure only operates on the first matrix in a dataset.";

// The first level of a square dataset into a, the cells as stored (a tie
// of 0.4 is a tie, a capacity of 3.5 stays 3.5); false after the load's own
// message, or after the non-square box.
bool connectivityload(const std::string& name, tdmatds& a, logfile& log) {
  if (!a.loadhdr(name)) return false;
  if (a.nr != a.nc) {
    showerror(notsquaremessage(name));
    return false;
  }
  const std::int32_t levels = a.nm;
  const bool ok = a.loaddat();
  a.ds.closeall();
  if (!ok) return false;
  if (levels > 1) {
    log.writeline(connectivityfirstonly);
    log.lf(1);
  }
  return true;
}

// Every pair of cells within tolerance of each other (0 for equal cells).
bool connectivitysymmetric(const tdmat& a, std::int32_t n, double within) {
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      const double x = a.getdouble(i, j), y = a.getdouble(j, i);
      if (x != y && !(std::fabs(x - y) < within)) return false;
    }
  return true;
}

}  // namespace

bool wholeflows(const tdmat& f, std::int32_t n) {
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const double x = f.getdouble(i, j);
      if (x != std::floor(x) || std::fabs(x) > 2147483646.0) return false;
    }
  return true;
}

std::string unusedcapacitiesnote(const unusedcapacities& u) {
  const auto cells = [](std::int64_t k, const char* kind) {
    return intstr(k) + " " + kind + (k == 1 ? " cell" : " cells");
  };
  std::string t;
  if (u.negative > 0) t = cells(u.negative, "negative");
  if (u.missing > 0) t += (t.empty() ? "" : " and ") + cells(u.missing, "missing");
  if (t.empty()) return t;
  return "NOTE: " + t + " left out as no arc: a capacity is a cell above 0.";
}

// ---- line connectivity --------------------------------------------------

Tmaximumflowdlg::Tmaximumflowdlg() : Taskparameters2dlg("Tmaximumflowdlg", " Maximum Flow (Edge Connectivity)") {
  helpcontext = 4020;
}

void runmaxflow() {
  maxflowsettings& s = maxflowoptions();
  {
    Tmaximumflowdlg d;
    std::string t;
    showdefaultfn(t, s.inputfn, "no filename given");
    d.Inputfn->settext(t);
    showoutputfn(t, s.outputfn, "");
    d.Outputfn->settext(t);
    if (d.showmodal() != mrok) return;
    s.inputfn = d.Inputfn->text();
    s.outputfn = datafolderfn(d.Outputfn->text());
  }
  logfile log("Maximum flow", logbanner);
  log.dataset(s.inputfn);
  log.lf(1);
  tdmatds a;
  if (!connectivityload(s.inputfn, a, log)) return;
  const std::int32_t n = a.nr;
  const std::string leftout = unusedcapacitiesnote(countunusedcapacities(a));
  if (!leftout.empty()) {
    log.writeline(leftout);
    log.lf(1);
  }
  tdmatds f;
  if (!f.copydef(a)) return;
  f.title = "Maximum Flow";
  const bool ok = connectivitysymmetric(a, n, 0) ? imaxflowmatrix(a, f, true) : allpairsmaxflow(a, f);
  if (!ok) return;
  if (!f.save(s.outputfn, wholeflows(f, n) ? integerdt : singledt)) return;
  if (n < connectivityprintlimit) writematrix(log, f, pagesize, -1, -1, 1, "0", ".");
  else log.writeline("Display suppressed due to large size. Use Display to view flows.");
  log.outfile("Output actor-by-actor maximum flow matrix saved as dataset ", s.outputfn);
  lastoutput = s.outputfn;
  log.browse();
}

// ---- point connectivity -------------------------------------------------

TMaxFlowDlg::TMaxFlowDlg() : tform("TMaxFlowDlg", "Maximum Flow") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = filerow(*g, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, "Browse files");
  OutputFn = filerow(*g, "Output dataset:", "OutputFn", "OutputFnBrowse", OutputFnBrowse, "Browse files");
  OutputFn->sethint("Point connectivity among all pairs of nodes");
  addokcancelhelp(*this);
  wirebrowse(*InputFn, InputFnBrowse, browsekind::datasetin);
  wirebrowse(*OutputFn, OutputFnBrowse, browsekind::datasetout);
  HelpBtn->onclick = [] { showhelpcontext(4025); };
}

void runpointconnectivity() {
  pointconnectivitysettings& s = pointconnectivityoptions();
  {
    TMaxFlowDlg d;
    d.setcaption("Point Connectivity");
    std::string t;
    if (fullpathnames) t = s.inputfn;
    else t = nameonly(s.inputfn);
    d.InputFn->settext(t);
    d.OutputFn->settext(s.outputfn);
    if (d.showmodal() != mrok) return;
    s.inputfn = d.InputFn->text();
    s.outputfn = datafolderfn(d.OutputFn->text());
  }
  logfile log("Point Connectivity", logbanner);
  log.dataset(s.inputfn);
  log.outfile("Output connectivity:", s.outputfn);
  log.lf(1);
  tdmatds a;
  if (!connectivityload(s.inputfn, a, log)) return;
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  const std::int32_t n = a.nr;
  const bool sym = connectivitysymmetric(a, n, tolerance);
  std::vector<std::vector<std::int32_t>> ties(static_cast<std::size_t>(n) + 1);
  std::vector<std::uint8_t> diagonal(static_cast<std::size_t>(n) + 1, 0);
  for (std::int32_t i = 1; i <= n; ++i) {
    for (std::int32_t j = 1; j <= (sym ? i - 1 : n); ++j)
      if (i != j && iscelltie(a.getdouble(i, j))) ties[static_cast<std::size_t>(i)].push_back(j);
    diagonal[static_cast<std::size_t>(i)] = iscelltie(a.getdouble(i, i));
  }
  timatds r;
  if (!r.copydef(a) || !r.allocsize(n, n)) return;
  r.title = "Point Connectivity";
  if (!pointconnectivity(n, ties, sym, diagonal, r)) return;
  if (!r.save(s.outputfn, integerdt)) return;
  if (n <= connectivityprintlimit) writematrix(log, r, pagesize, -1, -1, 1, "0", ".");
  log.outfile("Output actor-by-actor point connectivity matrix saved as dataset ", s.outputfn);
  log.browse();
}

// ---- co-membership ------------------------------------------------------

smallint clusteroverlap(smatrix& m, logfile& log, const std::string& name, std::int32_t mode,
                        const std::string& partname, const std::string& source) {
  if ((mode == 1 || mode == 2) && !clusterablesize(source, m.nr)) return 1;
  log.lf(1);
  if (m.nr <= connectivityprintlimit) m.display(log, pagesize, -1, 0);
  m.df.nl = 1;
  tsavegroup outputs;  // the overlaps and their partition are one save
  smallint r = m.save(name);
  if (r != 0) return r;
  const char* const title = "Hierarchical Clustering of Overlap Matrix";
  if (mode == 1) {
    smatrix saved;
    if ((r = saved.load(name)) != 0) return r;
    r = hierclusterdataset(saved, clusterdiagramprinter(log.f, title, 'X', pagesize), true, weightedaverage, partname);
  } else if (mode == 2) {
    smatrix work;
    if ((r = work.copy(m)) != 0) return r;
    r = hierclusterdatasetmem(work, clusterdiagramprinter(log.f, title, 'X', pagesize), true, weightedaverage,
                              partname);
  }
  if (r == 0 && !outputs.commit()) r = 1;
  log.lf(1);
  return r;
}

}  // namespace vt
