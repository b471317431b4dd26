/*
 * Measures how much of the maximum flow between other nodes depends on each node, by comparing the
 * flows in the full network with those left when the node's arcs are closed. flowbetweennesspass
 * loads and checks the data, lets flowbetweennessscores fill two score tables, and has
 * reportflowscores save and print each. The current table averages the lost share pair by pair,
 * while the older one compares total flows. The symmetry test on the data decides which flow
 * method is used, so it has to come before the scores.
 */
#include "workbench/analysis/centrality/xflowbetweenness.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utdmat.h"
#include "core/names/ufilenames.h"
#include "kernels/flow/umaxflow.h"
#include "kernels/stats/ustats.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

flowbetweennesssettings& flowbetweennessoptions() {
  static flowbetweennesssettings s;
  return s;
}

// Keeps the folder and puts the prefix on the bare name, so work/camp-flow gives
// work/old-camp-flow, and a name without a folder gives old-camp-flow.
std::string oldflowname(const std::string& outputfn) {
  const std::string folder = folderof(outputfn);
  const std::string bare = "old-" + barename(outputfn);
  return folder.empty() ? bare : folder + "/" + bare;
}

// Needs both tables allocated with n rows and 2 columns. False means that a flow computation
// failed or the user stopped; the tables may then be only partly filled.
bool flowbetweennessscores(const matrix& a, bool symmetric, smatrix& current, smatrix& older) {
  const std::int32_t n = a.n();
  sys::progressscope scope("Calculating ...", n + 1, 10);
  sys::progressmonitor& mon = scope.monitor();
  // One residual network for all n + 1 matrices: node i's arcs are closed
  // for F^-i and opened again afterwards, as a zeroed copy would give.
  flownetwork net = flownetwork::frommatrix(a);
  // Splitting by minimum cuts and the max-min closure give maximum flows
  // only for symmetric capacities; directed data take one flow per pair.
  auto flows = [&](tmat& m) { return symmetric ? splitflowmatrix(net, m, true) : allpairsmaxflow(net, m); };
  tdmat f, fi;
  if (!flows(f)) return false;
  // The ordered pairs of other nodes, 4 * 3 = 12 for 5 nodes. The cast applies before the product,
  // so a large n does not overflow. With 1 or 2 nodes it is 0, and the normalized score is stored
  // as missing.
  const extended pairs = static_cast<extended>(n - 1) * (n - 2);
  std::vector<std::pair<std::int64_t, flowvalue>> closed;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (mon.step(i)) return false;
    closed.clear();
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == i) continue;
      // Closes the arcs in both directions and notes what each carried. Arcs already at 0 are
      // passed over, so one that turned up twice could not be noted again with capacity 0.
      for (const std::int64_t arc : {net.findarc(i, j), net.findarc(j, i)})
        if (arc >= 0 && net.capacity(arc) > 0) {
          closed.emplace_back(arc, net.capacity(arc));
          net.setcapacity(arc, 0);
        }
    }
    const bool ok = flows(fi);
    // Reopened before ok is tested and before the next node, since each node must be closed in an
    // otherwise full network.
    for (const auto& [arc, c] : closed) net.setcapacity(arc, c);
    if (!ok) return false;
    extended t = 0, r = 0, share = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == i) continue;
      for (std::int32_t k = 1; k <= n; ++k) {
        if (k == i || k == j) continue;
        const extended fjk = f.fget(j, k), gjk = fi.fget(j, k);
        t += fjk;
        // A pair with no flow has nothing to lose, and the division below would have a divisor of
        // 0.
        if (fjk <= 0) continue;
        r += gjk;
        // The part of this pair's flow that is lost without node i: a drop from 4 to 3 adds 0.25,
        // and a complete loss adds 1. The older measure counts the same drop as 1 unit in t - r.
        if (gjk < fjk) share += 1 - gjk / fjk;
      }
    }
    current.fput(i, 1, share);
    // In a path of 3 nodes with ties of 1, the middle node carries both ordered pairs, so share is
    // 2, pairs is 2 and the score is 100.
    current.fput(i, 2, pairs > 0 ? 100 * share / pairs : missingvalue);
    older.fput(i, 1, t - r);
    older.fput(i, 2, t > 0 ? 100 * (t - r) / t : missingvalue);
  }
  return true;
}

namespace {

// Saved, printed, the centralization over the non-missing nFlowBet and the
// statistics. False when the save failed.
bool reportflowscores(logfile& log, smatrix& scores, const std::string& name) {
  if (scores.save(name) != 0) return false;
  displaytable(log, scores);
  smatrix stats;
  if (colstats(scores, stats, true) != 0) return false;
  stats.title = "DESCRIPTIVE STATISTICS FOR EACH MEASURE";
  extended top = 0;
  std::int32_t m = 0;
  // The first score present sets top and later ones can only raise it; m counts the scores
  // present.
  for (std::int32_t i = 1; i <= scores.nr; ++i)
    if (!scores.isna(i, 2)) top = m++ == 0 ? scores.fget(i, 2) : std::max(top, scores.fget(i, 2));
  log.lf(1);
  // The mean distance from the top score over the other m - 1 nodes: scores 100, 0, 0, 0 give 300
  // / 3 = 100. With fewer than two scores present there is nothing to divide by, and the line is
  // left out.
  if (m > 1) {
    extended dev = 0;
    for (std::int32_t i = 1; i <= scores.nr; ++i)
      if (!scores.isna(i, 2)) dev += top - scores.fget(i, 2);
    log.writeline("Network Centralization Index = " + realstr(0, 3, dev / (m - 1)) + "%");
  }
  log.lf(1);
  displaystats(log, stats);
  return true;
}

}  // namespace

bool flowbetweennesspass(const std::string& name, const flowbetweennesssettings& s) {
  logfile log("Flow BETWEENNESS CENTRALITY MEASURES", logbanner);
  log.dataset(name);
  log.lf(1);
  const bool ok = [&] {
    // The capacities as stored: 0.4 carries 0.4, 3.5 carries 3.5.
    smatrix a;
    if (a.load(name) != 0) return false;
    if (!a.square()) {
      showerror(notsquaremessage(name));
      return false;
    }
    if (a.df.nl > 1) {
      log.lf(1);
      log.writeline("WARNING: This procedure only operates on the first relation in a datafile");
    }
    if (const std::int64_t missing = countmissingties(a); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    bool sym = false;
    // sym has a second use below: it picks the quicker flow method, which is exact only for
    // symmetric capacities.
    a.checksymmetry(sym);
    log.writeline(sym ? "Dataset is symmetric." : "Dataset is not symmetric.");
    const std::int32_t n = a.n();
    smatrix current, older;
    // Both tables get the same shape, column names and node labels, so they can be compared row by
    // row.
    for (smatrix* t : {&current, &older}) {
      if (t->allocsize(n, 2) != 0) return false;
      t->alloclabels(0);
      t->cdvn.sput(1, "FlowBet");
      t->cdvn.sput(2, "nFlowBet");
      if (a.rdvn.hasval()) t->rdvn.copy(a.rdvn);
    }
    if (!flowbetweennessscores(a, sym, current, older)) return false;
    // Opened only after the long computation; commit follows once both tables are saved and
    // printed, so a failure in the second keeps the first from being committed.
    tsavegroup outputs;
    const std::string oldname = oldflowname(s.outputfn);
    if (!reportflowscores(log, current, s.outputfn)) return false;
    log.writeline("Important note:");
    log.writeline("  This version incorporates a new approach to implementing the");
    log.writeline("  Freeman et al concept of flow betweenness that can yield values");
    log.writeline("  that are different from those computed by versions of VANTOR prior to 5.2.0.0");
    log.lf(1);
    log.writeline("The following output is provided for backward compatibility only.");
    log.lf(1);
    if (!reportflowscores(log, older, oldname)) return false;
    if (!outputs.commit()) return false;
    log.outfile("Output actor-by-centrality measure matrix saved as dataset ", s.outputfn);
    log.outfile("Scores computed by older method saved as dataset ", oldname);
    return true;
  }();
  if (!ok) {
    log.closelogfile();
    return false;
  }
  log.browse();
  lastoutput = name;
  return true;
}

}  // namespace vt
