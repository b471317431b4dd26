/*
 * Extracts the network around chosen nodes and saves it as a dataset. egonetwork loads the first
 * matrix, turns missing cells into zeros, reads the focal nodes from text and checks them, then
 * has egonetnodes pick the nodes to keep. That list selects both rows and columns for the save,
 * and the saved dataset is read back for the log.
 */
#include "workbench/analysis/datamanagement/vt_egonetwork.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "textio/unumlist.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

// Hands out one static object, so answers written through the reference are there the next time
// the dialog opens.
egonetworksettings& egonetworkcommandsettings() {
  static egonetworksettings s;
  return s;
}

// Focal nodes must lie in 1..n, because they index the marks and the matrix directly; egonetwork
// checks this before calling.
std::vector<std::int32_t> egonetnodes(const tmat& x, const std::vector<std::int32_t>& focal, bool includefocal) {
  const std::int32_t n = std::min(x.nr, x.nc);
  std::vector<char> in(static_cast<std::size_t>(n) + 1, 0);
  std::vector<std::int32_t> kept;
  auto keep = [&](std::int32_t j) {
    if (in[static_cast<std::size_t>(j)]) return;
    in[static_cast<std::size_t>(j)] = 1;
    kept.push_back(j);
  };
  auto tie = [&](std::int32_t i, std::int32_t j) {
    const extended v = x.fget(i, j);
    return v > 0 && v < missingthreshold;
  };
  if (includefocal)
    for (std::int32_t f : focal) keep(f);
  // Leaving out the focal nodes only stops f from entering through its own row. With focal nodes 1
  // and 2 tied to each other, each still enters as a neighbour of the other.
  for (std::int32_t f : focal)
    for (std::int32_t j = 1; j <= n; ++j)
      if ((j != f || includefocal) && (tie(f, j) || tie(j, f))) keep(j);
  return kept;
}

bool egonetwork(const egonetworksettings& s) {
  logfile log("Construct 1st-Order Neighborhood", logbanner);
  log.dataset(s.inputfn);
  log.writeline("focal nodes: " + s.focalnodes);
  log.writeline(std::string("Include focal nodes? ") + (s.includefocal ? "YES" : "NO"));
  log.writeline("Output dataset: " + s.outputfn);
  tsmatds x;
  if (!x.loadhdr(s.inputfn) || !x.loaddat()) {
    x.ds.closeall();
    log.browse();
    return false;
  }
  x.ds.closeall();
  x.nm = 1;
  if (x.nr != x.nc) {
    showerror("Number of rows does not equal number of columns. This is not a network.");
    return false;
  }
  const std::int32_t n = x.nr;
  std::int64_t missing = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (!(x.fget(i, j) < missingthreshold)) {
        x.fput(i, j, 0);
        ++missing;
      }
  // The output holds 0 where the input did not know: the log says so.
  if (missing > 0)
    log.writeline("NOTE: " + std::to_string(missing) +
                  (missing == 1 ? " missing cell is taken as no tie." : " missing cells are taken as no ties."));
  // Numbered labels are stored before the selection, so that an extracted node can still be traced
  // to its place in the full network.
  if (!x.rdvn.hasval(n)) x.rdvn.storenumbered(n);
  if (!x.cdvn.hasval(n)) x.cdvn.storenumbered(n);
  if (!x.mdvn.hasval(1)) x.mdvn.storenumbered(1);
  // A dataset reference ("camp COL 1") gives the focal nodes as its values.
  tdsl list;
  if (!parseselectiondsl(list, s.focalnodes, n)) {
    showerror("ERROR: Unable to read the focal nodes: " + s.focalnodes);
    log.browse();
    return false;
  }
  std::vector<std::int32_t> focal;
  for (std::int32_t k = 1; k <= list.n; ++k) {
    const std::int32_t f = list.iget(k);
    if (f < 1 || f > n) {
      showerror("ERROR: Focal node " + intstr(f) + " is not in the network.");
      log.browse();
      return false;
    }
    focal.push_back(f);
  }
  const std::vector<std::int32_t> kept = egonetnodes(x, focal, s.includefocal);
  const auto k = static_cast<std::int32_t>(kept.size());
  char pct[32];
  // For 5 kept nodes out of 20 this gives 25.0; the test on n avoids a division by zero.
  std::snprintf(pct, sizeof pct, "%.1f", n > 0 ? 100.0 * k / n : 0.0);
  log.lf(1);
  log.writeline("This egonet has " + intstr(k) + " nodes. It comprises " + pct + "% of all nodes in the network.");
  // Happens when the focal nodes are left out and have no ties.
  if (k == 0) {
    log.writeline("No output dataset is created.");
    log.browse();
    return false;
  }
  // Rows and columns take the same list in the same order, which keeps the extract square and its
  // diagonal aligned.
  setselectionlist(x.rdsl, kept);
  x.cdsl.copy(x.rdsl);
  if (!x.savedsl(s.outputfn)) {
    log.browse();
    return false;
  }
  x.ds.closeall();
  tsmatds y;
  if (y.load(s.outputfn)) writematrix(log, y, 32000, -1, -1, 1, "0", y.title);
  y.ds.closeall();
  log.writeline("Output egonet saved as dataset " + s.outputfn);
  log.browse();
  // Set only after a successful save, so a failed run leaves the earlier output name in place.
  lastoutput = s.outputfn;
  return true;
}

}  // namespace vt
