/*
 * Measures how close a directed network is to an outtree and saves the four results as a 4 x 1
 * dataset. krackhardtgtd finds by one search per node who reaches whom, splits the network into
 * weak components, counts pairs inside them and turns the counts into ratios. runkrackgtd
 * surrounds it with the log, the loading, the square check and the saving, and must remove
 * self-ties before the graph is built.
 */
#include "workbench/analysis/cohesion/vt_krackhardtgtd.h"

#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utsmatds.h"
#include "kernels/cohesion/ucohesiongraph.h"
#include "kernels/graphs/utnodelistds.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// Both tables and the value and measure arrays share one order, so an entry moved in one has to
// move in all.
const char* const gtdmeasurenames[4] = {"Connectedness", "Hierarchy", "Efficiency", "LUB"};
const char* const gtdmeasureitems[4] = {"Connectedness", "Hierarchy", "Efficiency", "LUBedness"};

gtdmeasures krackhardtgtd(const cohesiongraph& g) {
  gtdmeasures r;
  const std::int32_t n = g.n;
  // Nodes count from 1, so a row needs bits 0 to n, one more than n. For n = 63 this gives 1 word,
  // for n = 64 it gives 2, because bit 64 opens the second word.
  const auto words = static_cast<std::size_t>(n + 64) / 64;
  // reach: bit b of row a when b is reached from a (a itself included);
  // above: the transpose, bit v of row a when v reaches a.
  std::vector<std::uint64_t> reach(static_cast<std::size_t>(n + 1) * words, 0), above(reach.size(), 0);
  auto bit = [words](std::vector<std::uint64_t>& m, std::int32_t row, std::int32_t col) -> std::uint64_t& {
    return m[static_cast<std::size_t>(row) * words + static_cast<std::size_t>(col) / 64];
  };
  auto has = [words](const std::vector<std::uint64_t>& m, std::int32_t row, std::int32_t col) {
    return (m[static_cast<std::size_t>(row) * words + static_cast<std::size_t>(col) / 64] >> (col % 64)) & 1u;
  };
  std::vector<std::int32_t> queue;
  // Breadth-first search from s. The queue is never shortened, so at the end it lists exactly the
  // nodes s reaches, s included, and these are the rows of above that get bit s. Setting the bit
  // of s first keeps a cycle from queueing it again.
  for (std::int32_t s = 1; s <= n; ++s) {
    queue.assign(1, s);
    bit(reach, s, s) |= std::uint64_t{1} << (s % 64);
    for (std::size_t h = 0; h < queue.size(); ++h)
      for (const std::int32_t* p = g.outbegin(queue[h]); p != g.outend(queue[h]); ++p)
        if (!has(reach, s, *p)) {
          bit(reach, s, *p) |= std::uint64_t{1} << (*p % 64);
          queue.push_back(*p);
        }
    for (const std::int32_t v : queue) bit(above, v, s) |= std::uint64_t{1} << (s % 64);
  }
  std::int32_t k = 0;
  const std::vector<std::int32_t> comp = weakcomponents(g, k);
  // Components are numbered from 1, so slot 0 stays empty and the sums below start at 1.
  std::vector<std::int64_t> size(static_cast<std::size_t>(k) + 1, 0), degrees(size.size(), 0);
  for (std::int32_t v = 1; v <= n; ++v) {
    ++size[static_cast<std::size_t>(comp[static_cast<std::size_t>(v)])];
    degrees[static_cast<std::size_t>(comp[static_cast<std::size_t>(v)])] += g.neighbourcount(v);
  }

  // Pairs within a component: the only ones with a path or a common ancestor.
  std::int64_t either = 0, both = 0, violations = 0, samecomponent = 0;
  for (std::int32_t a = 1; a <= n; ++a)
    for (std::int32_t b = a + 1; b <= n; ++b) {
      if (comp[static_cast<std::size_t>(a)] != comp[static_cast<std::size_t>(b)]) continue;
      ++samecomponent;
      const bool ab = has(reach, a, b), ba = has(reach, b, a);
      if (ab || ba) ++either;
      if (ab && ba) ++both;
      bool common = false;
      // Row a of above holds the nodes that reach a, with a itself, so one shared bit proves a
      // common ancestor. If a reaches b, a is in both rows and the pair is no violation.
      const std::uint64_t* x = above.data() + static_cast<std::size_t>(a) * words;
      const std::uint64_t* y = above.data() + static_cast<std::size_t>(b) * words;
      for (std::size_t w = 0; w < words && !common; ++w) common = (x[w] & y[w]) != 0;
      if (!common) ++violations;
    }
  double maximum = 0, excess = 0, lubpairs = 0;
  for (std::size_t c = 1; c < size.size(); ++c) {
    // For a component of 4 nodes and 4 edges, maximum grows by 6 - 3 = 3, excess by 4 - 3 = 1 and
    // lubpairs by 3 * 2 / 2 = 3. Alone it would have efficiency 1 - 1/3. Components of one or two
    // nodes add nothing to maximum or lubpairs.
    const auto kc = static_cast<double>(size[c]);
    maximum += kc * (kc - 1) / 2 - (kc - 1);
    // Each edge is counted at both its ends, hence the halving.
    excess += static_cast<double>(degrees[c] / 2) - (kc - 1);
    lubpairs += (kc - 1) * (kc - 2) / 2;
  }
  const auto miss = static_cast<double>(missingvalue);
  // Components of 3 and 2 nodes give 3 + 1 = 4 pairs, so 2 * 4 / (5 * 4) = 0.4. The cast to double
  // comes before the product, which could overflow 32 bits.
  r.value[0] = n > 1 ? 2.0 * static_cast<double>(samecomponent) / (static_cast<double>(n) * (n - 1)) : miss;
  r.value[1] = either > 0 ? 1 - static_cast<double>(both) / static_cast<double>(either) : miss;
  r.value[2] = maximum > 0 ? 1 - excess / maximum : miss;
  r.value[3] = lubpairs > 0 ? 1 - static_cast<double>(violations) / lubpairs : miss;
  return r;
}

bool runkrackgtd(const gtdsettings& s) {
  logfile log("Krackhardt GTD Measures", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);

  tnodelistds net;
  if (!net.load(s.inputfn)) return false;  // the log is closed unshown
  net.removereflexiveties();
  if (net.nr != net.nc) {
    sys::messagebox(sys::msgkind::error, "Network dataset must be square. " + s.inputfn + " has " + intstr(net.nr) +
                                             " rows and " + intstr(net.nc) + " columns.");
    return false;
  }
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  const gtdmeasures m = krackhardtgtd(cohesiongraphof(net));
  tsmatds result;
  if (!result.allocsize(4, 1) || !result.alloclabels(0)) return false;
  result.title = "Krackhardt GTD Measures";
  for (std::int32_t i = 1; i <= 4; ++i) {
    result.rdvn.setvalue(i, gtdmeasurenames[i - 1]);
    // An unticked measure keeps its row and label but holds the missing value, so the result has
    // four rows whatever was chosen.
    result.fput(i, 1, s.measure[i - 1] ? m.value[i - 1] : missingvalue);
  }
  writematrix(log, result, pagesize, -1, 4, 1, "0", ".");
  log.lf(1);
  const bool saved = result.save(s.outputfn);
  if (saved) log.writeline("GTD measures saved as dataset: " + s.outputfn);
  // The log is shown even when saving failed; only the line naming the dataset is left out.
  log.browse();
  return saved;
}

}  // namespace vt
