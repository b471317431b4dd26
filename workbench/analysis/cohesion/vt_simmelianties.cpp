/*
 * Counts, for each mutually tied pair of nodes, the third parties both point to, and saves the
 * counts as a node-by-node matrix. runsimmelian loads the network, strips self-ties, optionally
 * reduces it to reciprocated ties, and only then builds the graph that embeddedties reads. The
 * order matters, because embeddedties takes the out-lists as they are and corrects nothing itself.
 */
#include "workbench/analysis/cohesion/vt_simmelianties.h"

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utimatds.h"
#include "kernels/cohesion/ucohesiongraph.h"
#include "kernels/graphs/utnodelistds.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/missingcells.h"

namespace vt {

using namespace vt::forms;

// The position in each of these arrays is the number stored in simmeliansettings, so reordering
// the captions changes what a setting means.
const char* const simmelianmethods[2] = {"Triples (mutual \"friends\")", "Cliques (including triples)"};
const char* const simmeliancounts[2] = {"Weighted (counts)", "Unweighted (binary)"};
const char* const simmeliantietypes[2] = {"Reciprocated", "Outgoing"};

std::vector<std::int32_t> embeddedties(const cohesiongraph& g) {
  const auto n = static_cast<std::size_t>(g.n);
  std::vector<std::int32_t> cells(n * n, 0);
  for (std::int32_t a = 1; a <= g.n; ++a)
    for (const std::int32_t* pb = g.outbegin(a); pb != g.outend(a); ++pb) {
      const std::int32_t b = *pb;
      // A one-way tie keeps the 0 its cell was filled with. A mutual pair is visited from both
      // ends and gets the same count in (a, b) and (b, a).
      if (!g.arc(b, a)) continue;
      // Both lists ascending: one merge.
      std::int32_t common = 0;
      const std::int32_t *p = g.outbegin(a), *pe = g.outend(a), *q = g.outbegin(b), *qe = g.outend(b);
      // With out(1) = {2, 3, 4} and out(2) = {1, 3, 4}, the merge skips 1 and 2, matches 3 and 4,
      // and stores 2 in cells (1, 2) and (2, 1).
      while (p != pe && q != qe) {
        if (*p < *q) ++p;
        else if (*q < *p) ++q;
        else {
          ++common;
          ++p;
          ++q;
        }
      }
      cells[static_cast<std::size_t>(a - 1) * n + static_cast<std::size_t>(b - 1)] = common;
    }
  return cells;
}

namespace {

template <std::size_t k>
const char* simmeliancaption(const char* const (&items)[k], std::int32_t i) {
  // An index outside the array logs an empty caption instead of reading past the end.
  return i >= 0 && static_cast<std::size_t>(i) < k ? items[i] : "";
}

}  // namespace

bool runsimmelian(const simmeliansettings& s) {
  logfile log("Simmelian/Embedded Ties", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  log.putstr("Method:", simmeliancaption(simmelianmethods, s.method));
  log.putstr("Counts?:", simmeliancaption(simmeliancounts, s.counts));
  log.putstr("Tie types:", simmeliancaption(simmeliantietypes, s.tietype));
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);

  tnodelistds net;
  if (!net.load(s.inputfn)) return false;  // the log is closed unshown
  if (!squareinput(s.inputfn, net.nr, net.nc)) return false;
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  // Self-ties must go first: with a loop at b, b would stand in both out(a) and out(b) and count
  // as its own third party.
  net.removereflexiveties();
  // This decides which third parties count. If a and b are mutual and both point to c, but c
  // points back to neither, c counts for outgoing ties and not for reciprocated ones.
  if (s.tietype == 0) net.symintersection();
  const cohesiongraph g = cohesiongraphof(net);
  const std::int32_t n = g.n;
  const std::vector<std::int32_t> cells = embeddedties(g);
  timatds result;
  if (!result.allocsize(n, n) || !result.alloclabels(0)) return false;
  for (std::int32_t a = 1; a <= n; ++a)
    for (std::int32_t b = 1; b <= n; ++b) {
      const std::int32_t c =
          cells[static_cast<std::size_t>(a - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(b - 1)];
      result.iput(a, b, s.counts == 1 && c > 0 ? 1 : c);
    }
  for (std::int32_t i = 1; i <= n; ++i) {
    result.rdvn.setvalue(i, net.getrowlabel(i));
    result.cdvn.setvalue(i, net.getcollabel(i));
  }
  result.title = "Simmelian (Embedded) Ties";
  result.mdvn.setvalue(1, "Simmelian");
  const bool saved = result.save(s.outputfn);
  // Above 250 nodes the matrix is saved but not printed.
  if (n <= 250) writematrix(log, result, 32000, 0, decimals, 1, "0", ".");
  log.browse();
  return saved;
}

}  // namespace vt
