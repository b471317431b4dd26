#include "workbench/analysis/centrality/vt_fragmentation.h"

#include <cstdint>
#include <memory>
#include <string>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "kernels/centrality/ufragmentation.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/graphs/utnodelistds.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/missingcells.h"

namespace vt {

const char* const fragmentationmethods[2] = {"Removal", "Isolation"};
const char* const fragmentationmeasures[2] = {"Fragmentation (proportion of mutually unreachable nodes)",
                                              "DW-Fragmentation (distance-weighted fragmentation)"};

namespace {

constexpr const char* fragmentationnote = "NOTE: This procedure binarizes but does NOT symmetrize data.";
constexpr double fragna = static_cast<double>(missingvalue);

const char* const nodefragcolumns[6] = {"Frag", "DwFrag", "FragDiff", "DwFragDiff", "PctFragChg", "PctDwFragChg"};

// The change as a share of what could still be lost; 0 when the value did
// not grow, missing when the node-level value is (nothing left to lose).
double fragchange(double diff, double network, double nodevalue) {
  if (nodevalue >= 1E37 || network >= 1E37) return fragna;
  if (!(diff > 0)) return 0;
  return 1 - network > 0 ? diff / (1 - network) : fragna;
}

double fragdiff(double nodevalue, double network) {
  return nodevalue >= 1E37 || network >= 1E37 ? fragna : nodevalue - network;
}

}  // namespace

bool runfragmentation(const fragmentationsettings& s) {
  logfile log("Fragmentation Centrality", logbanner);
  const std::int32_t method = s.method == 1 ? 1 : 0;
  log.putfn("Input network:", s.inputfn);
  log.putfn("Output measures:", s.outputfn);
  log.putstr("Method:", fragmentationmethods[method]);
  log.lf(1);
  log.writeline(fragmentationnote);
  log.lf(1);
  bool saved = false;
  [&] {
    tnodelistds g;
    if (!g.load(s.inputfn)) {
      log.writeline("ERROR: Dataset " + s.inputfn + " cannot be read.");
      return;
    }
    if (g.nr != g.nc) {
      showerror(notsquaremessage(s.inputfn));
      log.writeline(notsquaremessage(s.inputfn));
      return;
    }
    if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    const std::int32_t n = g.nr;
    tsmatds out;
    if (!out.allocsize(n, 6) || !out.alloclabels(0)) return;
    const fragmentationvalues whole = networkfragmentation(g);
    log.writeline("Network Fragmentation Prior to Removing Any Nodes");
    log.lf(1);
    log.writeline("    Fragmentation: " + realstr(0, 3, whole.frag));
    log.writeline("    Distance-Weighted Fragmentation: " + realstr(0, 3, whole.dwfrag));
    log.lf(1);

    sys::progressscope bar("Fragmentation centrality", n, n);
    // A worker's copy of the network with one node isolated.
    struct isolated {
      tnodelist copy;
    };
    const bool complete = eachnodeblock<fragmentationvalues>(
        n, [] { return std::make_unique<isolated>(); },
        [&](isolated& x, fragmentationvalues& nv, std::int32_t v) {
          if (!x.copy.allocsize(n, n)) throw eallocerror();
          x.copy.Copyvalues(g);
          x.copy.isolatenode(v);
          nv = networkfragmentationwithout(x.copy, method == 0 ? v : 0);
        },
        [&](std::int32_t v, const fragmentationvalues& nv) {
          const double fd = fragdiff(nv.frag, whole.frag), dd = fragdiff(nv.dwfrag, whole.dwfrag);
          out.fput(v, 1, nv.frag);
          out.fput(v, 2, nv.dwfrag);
          out.fput(v, 3, fd);
          out.fput(v, 4, dd);
          out.fput(v, 5, fragchange(fd, whole.frag, nv.frag));
          out.fput(v, 6, fragchange(dd, whole.dwfrag, nv.dwfrag));
        },
        &bar.monitor());
    if (!complete) {
      log.writeline(stoppedlogline);
      return;
    }
    out.title = "Node-Level Fragmentation Measures";
    out.rdvn.copy(g.rdvn);
    for (std::int32_t j = 1; j <= 6; ++j) out.cdvn.setvalue(j, nodefragcolumns[j - 1]);
    saved = out.save(s.outputfn);
    if (!saved) log.writeline("ERROR: Dataset " + s.outputfn + " could not be saved.");
    writematrix(log, out, pagesize, 8, 3, 1, "0", out.title);
    log.writeline("Fragmentation refers to the proportion of pairs of nodes that cannot reach each other.");
    log.writeline(
        "Distance-weighted fragmentation is 1 minus the average reciprocal geodesic distance between pairs of nodes");
    log.lf(1);
    log.writeline("Frag = Network fragmentation when node is removed.");
    log.writeline("DwFrag = Geodesic distance-weighted network fragmentation when node is removed.");
    log.writeline("FragDiff = Change in network fragmentation when node is removed.");
    log.writeline("DwFragDiff = Change in distance-weighted network fragmentation when node is removed.");
    log.writeline("PctFragChg = FragDiff divided by (1 - fragmentation).");
    log.writeline("PctDwFragChg = DwFragDiff divided by (1 - dwfragmentation)");
  }();
  log.browse();
  return saved;
}

bool runfragmentationcentrality(const std::string& inputfn, const std::string& outputfn, const std::string& caption,
                                std::int32_t index) {
  logfile log("Fragmentation Centrality", logbanner);
  log.putfn("Input network:", inputfn);
  log.putfn("Output network:", outputfn);
  log.putstr("Method:", caption);
  log.lf(1);
  log.writeline(fragmentationnote);
  log.lf(1);
  tsmatds x;
  if (!x.load(inputfn) || x.nr != x.nc) return false;  // the log is closed unshown
  const std::int32_t n = x.nr;
  tsmatds out;
  if (!out.allocsize(n, 3) || !out.alloclabels(0)) return false;
  out.rdvn.copy(x.rdvn);
  double f = 0;
  if (index == 1) {
    out.title = "Distance Weighted Fragmentation Scores (DWF measure)";
    out.nc = 2;
    out.cdvn.setvalue(1, "DW-Fragmentation");
    out.cdvn.setvalue(2, "DW-PIF");
    f = nodedwfragmentation(x, out);
  } else {
    out.title = "Fragmentation Scores (F measure)";
    out.cdvn.setvalue(1, "NumComp");
    out.cdvn.setvalue(2, "Fragmentation");
    out.cdvn.setvalue(3, "PIF");
    f = nodefragmentation(x, out);
  }
  log.lf(1);
  log.writeline("Overall fragmentation: " + realstr(0, 3, f));
  log.lf(1);
  if (!(f > 0)) out.nc = 2;
  if (!out.save(outputfn)) return false;
  writematrix(log, out, pagesize, 7, 3, 1, "0", out.title);
  log.browse();
  return true;
}

}  // namespace vt
