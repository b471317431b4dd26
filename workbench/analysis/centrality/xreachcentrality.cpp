#include "workbench/analysis/centrality/xreachcentrality.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/ulmatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/general/ucommon.h"
#include "core/matrices/utimat.h"
#include "core/names/ufilenames.h"
#include "kernels/graphs/uadjlist.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/stats/ustats.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

reachcentralitysettings& reachcentralityoptions() {
  static reachcentralitysettings the;
  return the;
}

void reachcentrality(const tadjlist& g, smatrix& out, smatrix* in, std::vector<double>& dwout,
                     std::vector<double>* dwin) {
  const std::int32_t n = g.nr;
  timat d;
  std::int32_t count = 0;
  distancematrix(g, d, count, n);
  for (std::int32_t i = 1; i <= n; ++i) d.fput(i, i, 1);
  const std::size_t cols = static_cast<std::size_t>(n) + 1;
  std::vector<double> co(cols * cols, 0), ci(in ? cols * cols : 0, 0);
  dwout.assign(cols, 0);
  if (dwin) dwin->assign(cols, 0);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const std::int32_t x = d.iget(i, j);
      if (x < n) {
        dwout[static_cast<std::size_t>(i)] += 1.0 / x;
        if (dwin) (*dwin)[static_cast<std::size_t>(j)] += 1.0 / x;
      }
      if (i == j) continue;
      co[static_cast<std::size_t>(i) * cols + static_cast<std::size_t>(x)] += 1;
      if (in) ci[static_cast<std::size_t>(j) * cols + static_cast<std::size_t>(x)] += 1;
    }
  // Cumulative rows; keep the steps up to one past the last in which some
  // node is still short of all the others.
  auto table = [n, cols](std::vector<double>& c, smatrix& m) {
    std::int32_t last = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t s = 2; s <= n - 1; ++s) {
        double& cell = c[static_cast<std::size_t>(i) * cols + static_cast<std::size_t>(s)];
        cell += c[static_cast<std::size_t>(i) * cols + static_cast<std::size_t>(s) - 1];
        if (cell < n - 1) last = std::max(last, s);
      }
    const std::int32_t keep = std::max(1, std::min(last + 1, n - 1));
    m.allocsize(n, keep);
    m.alloclabels(0);
    for (std::int32_t s = 1; s <= keep; ++s) m.cdvn.sput(s, "d" + std::to_string(s));
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t s = 1; s <= keep; ++s)
        m.fput(i, s, n > 1 ? c[static_cast<std::size_t>(i) * cols + static_cast<std::size_t>(s)] / (n - 1) : 0);
  };
  table(co, out);
  if (in) table(ci, *in);
}

void reachcentralityrun(const reachcentralitysettings& s) {
  logfile log("Reach Centrality", "vantor");
  log.dataset(s.inputfn);
  log.putfn("Output dataset:", s.nbdfn);
  // 32-bit cells: the symmetry test compares values, and 16 bits would make
  // 100000 and 40000 one value.
  lmatrix x;
  if (x.load(s.inputfn) != 0) {
    log.closelogfile();
    return;
  }
  if (!x.square()) {
    showerror("ERROR: File " + s.inputfn + " does not contain a square matrix.");
    log.closelogfile();
    return;
  }
  if (x.df.nl > 1) log.writeline("WARNING: This procedure only utilizes the first matrix in a dataset.");
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  bool sym = true, bin = true;
  x.checksymmetry(sym);
  x.checkbinary(bin, true);
  const std::int32_t n = x.n();
  tadjlist g;
  g.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (iscelltie(x.fget(i, j))) g.addarc(i, j);  // a missing cell is no tie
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
  smatrix out, in, reach, stats;
  std::vector<double> dwout, dwin;
  reachcentrality(g, out, sym ? nullptr : &in, dwout, sym ? nullptr : &dwin);
  out.rdvn.copy(x.rdvn);
  in.rdvn.copy(x.rdvn);
  const std::string folder = folderof(s.nbdfn);
  const std::string lead = folder.empty() ? std::string() : folder + "/";
  const std::string outfn = sym ? s.nbdfn : lead + "Out-" + barename(s.nbdfn);
  const std::string infn = lead + "In-" + barename(s.nbdfn);
  out.title =
      sym ? "Node-by-Distance Proportion of Nodes Reached Matrix" : "Prop. of nodes reachable by node in m steps";
  in.title = "Prop. of nodes that can reach node in m steps";
  tsavegroup outputs;  // every output or none
  if (out.save(outfn) != 0 || (!sym && in.save(infn) != 0)) {
    log.closelogfile();
    return;
  }
  reach.allocsize(n, sym ? 2 : 4);
  reach.alloclabels(0);
  reach.rdvn.copy(x.rdvn);
  const std::vector<std::string> labels =
      sym ? std::vector<std::string>{"dwReach", "NormdwReach"}
          : std::vector<std::string>{"OutdwReach", "IndwReach", "nOutdwReach", "nIndwReach"};
  for (std::size_t c = 0; c < labels.size(); ++c) reach.cdvn.sput(static_cast<std::int32_t>(c) + 1, labels[c]);
  for (std::int32_t i = 1; i <= n; ++i) {
    const double o = dwout[static_cast<std::size_t>(i)];
    if (sym) {
      reach.fput(i, 1, o);
      reach.fput(i, 2, o / n);
    } else {
      const double v = dwin[static_cast<std::size_t>(i)];
      reach.fput(i, 1, o);
      reach.fput(i, 2, v);
      reach.fput(i, 3, o / n);
      reach.fput(i, 4, v / n);
    }
  }
  reach.title = sym ? "Reach-Based Centrality Measures" : "Reach Centrality";
  if (reach.save(s.reachfn) != 0 || !outputs.commit()) {
    log.closelogfile();
    return;
  }
  reach.sortrows(1, 'd');
  reach.display(log, pagesize, 10, 3);
  if (colstats(reach, stats, true) == 0) {
    stats.title = sym ? "Statistics" : "Summary Statistics";
    const std::int32_t shown = stats.nr > 1 ? stats.nr - 1 : stats.nr;
    stats.rdsl.alloc(shown);
    stats.rdsl.n = shown;
    stats.display(log, pagesize, 0, 2);
  }
  out.display(log, pagesize, 0, 2);
  if (!sym) in.display(log, pagesize, 0, 2);
  if (sym) {
    log.writeline("Output reachcentrality measure matrix saved as dataset " + s.reachfn);
    log.writeline("Output actor-by-distance proportion-of-nodes-reached matrix saved as dataset " + s.nbdfn);
  } else {
    log.writeline("Output Reach Centrality measures saved as dataset " + s.reachfn);
    log.writeline("Output actor-by-OutReachCentrality measure matrix saved as dataset " + outfn);
    log.writeline("Output actor-by-InReachCentrality measure matrix saved as dataset " + infn);
  }
  log.browse();
}

}  // namespace vt
