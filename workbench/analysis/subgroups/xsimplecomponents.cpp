/*
 * Finds the weak or strong components of a network, then reports and saves them.
 * simplecomponentspass gathers the ties row by row into a list of arcs, has simplecomponentlabels
 * number the components, and derives the rest from those labels: size table, partition, indicator
 * matrix, measures and main component. Nodes and components count from 1, so a label vector leaves
 * entry 0 unused, while the vector of sizes is indexed by component minus 1. The datasets are
 * committed together before the log is shown.
 */
#include "workbench/analysis/subgroups/xsimplecomponents.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utimatds.h"
#include "core/matrices/utimat.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ugeneral.h"
#include "kernels/cohesion/ucohesiongraph.h"
#include "kernels/stats/ustats.h"
#include "kernels/stats/utfreq.h"
#include "platform/system/codepage.h"
#include "textio/ufreqtable.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/subgroups/xgroups.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

simplecomponentssettings& simplecomponentsoptions() {
  static simplecomponentssettings s;
  return s;
}

// Sizes 3 and 1 with n = 4 give shares 0.75 and 0.25: ratio 1/3, heterogeneity 1 - 0.625 = 0.375,
// normalized 0.375 / 0.75 = 0.5, entropy about 0.562, normalized about 0.406, and fragmentation 1
// - 6/12 = 0.5.
componentmeasures measurecomponents(const std::vector<std::int32_t>& sizes, std::int32_t n) {
  componentmeasures m;
  const extended nn = n;
  const auto k = static_cast<extended>(sizes.size());
  extended squares = 0, plogp = 0, pairs = 0;
  for (const std::int32_t s : sizes) {
    // An empty component would take the logarithm of 0, so it is passed over in the sums; k above
    // still counts it.
    if (s <= 0) continue;
    const extended p = s / nn;
    squares += p * p;
    plogp += p * std::log(p);
    pairs += static_cast<extended>(s) * (s - 1);
  }
  // With no nodes there are no shares to speak of, so all six measures are missing and the
  // divisions by nn below are not reached.
  if (n <= 0) {
    m.ratio = m.heterogeneity = m.normalizedheterogeneity = m.entropy = m.normalizedentropy = m.fragmentation =
        missingvalue;
    return m;
  }
  m.ratio = ratioormissing(k - 1, nn - 1);
  m.heterogeneity = 1 - squares;
  m.normalizedheterogeneity = ratioormissing(m.heterogeneity, 1 - 1 / nn);
  m.entropy = plogp == 0 ? 0 : -plogp;  // never -0
  // ln(1/n) is 0 for one node: 0/0, which prints as missing.
  m.normalizedentropy = ratioormissing(plogp, std::log(1 / nn));
  const extended f = ratioormissing(pairs, nn * (nn - 1));
  // The missing value must be caught before the subtraction: 1 - 1E38 is a huge negative number
  // that would pass for a result.
  m.fragmentation = f >= missingthreshold ? missingvalue : 1 - f;
  return m;
}

std::vector<std::int32_t> simplecomponentlabels(const smatrix& x, bool strong, std::int32_t& count) {
  // The smaller dimension keeps the reads inside the matrix if it is not square.
  const std::int32_t n = std::min(x.nr, x.nc);
  std::vector<std::pair<std::int32_t, std::int32_t>> arcs;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      if (simplecomponenttie(i, j, x.getvalue(i, j))) arcs.emplace_back(i, j);
    }
  return simplecomponentlabels(n, arcs, strong, count);
}

std::vector<std::int32_t> simplecomponentlabels(std::int32_t n,
                                                const std::vector<std::pair<std::int32_t, std::int32_t>>& arcs,
                                                bool strong, std::int32_t& count) {
  const cohesiongraph g = cohesiongraphof(n, arcs);
  return strong ? strongcomponents(g, count) : weakcomponents(g, count);
}

namespace {

// A measure that divides 0 by 0 (one node) says so rather than printing
// the missing-value text, which is blank unless set.
std::string scmeasure(extended x) { return x >= missingthreshold ? "undefined" : realstr(0, 3, x); }

}  // namespace

bool simplecomponentspass(const simplecomponentssettings& s) {
  // Only the first letter is compared, in either case, so "strong" and "S" are the same; an empty
  // text becomes a space and is refused below. The cast to unsigned char is needed because toupper
  // is undefined for negative values.
  const char kind = s.kind.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(s.kind[0])));
  if (kind != 'S' && kind != 'W') {
    showerror("ERROR: Kind of components must be Strong or Weak, not \"" + s.kind + "\".");
    return false;
  }
  // The three datasets go into place together or not at all.
  tsavegroup outputs;
  logfile log("Components", logbanner);
  log.dataset(s.inputfn);
  log.lf(1);

  // Only the ties are kept from the rows, never the whole matrix.
  smatrix x;
  std::vector<std::pair<std::int32_t, std::int32_t>> arcs;
  std::int64_t missing = 0;  // off the diagonal: no arcs, said once
  const bool loaded = x.loadnonzerorows(s.inputfn, [&x, &arcs, &missing](std::int32_t i, const std::int32_t* cols,
                                                                         const float* cells, std::int32_t count) {
    // A matrix that is not square collects no arcs here and is refused once the load is over.
    if (x.nr != x.nc) return;
    for (std::int32_t k = 0; k < count; ++k) {
      if (cells[k] >= missingthreshold && cols[k] != i) ++missing;
      if (simplecomponenttie(i, cols[k], cells[k])) arcs.emplace_back(i, cols[k]);
    }
  }) == 0;
  if (!loaded) return false;  // the load has said why
  if (!x.square()) {
    showerror(notsquaremessage(s.inputfn));
    return false;
  }
  if (missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  const std::int32_t n = x.n();

  std::int32_t k = 0;
  const std::vector<std::int32_t> comp = simplecomponentlabels(n, arcs, kind == 'S', k);
  const auto compof = [&comp](std::int32_t v) { return comp[static_cast<std::size_t>(v)]; };

  log.writeline("Kind of Components: " + s.kind);
  log.lf(1);
  log.writeline(intstr(k) + " components found.");
  log.lf(1);

  // Components are numbered by their first node, so the table, in order of
  // first appearance, lists them ascending.
  tfreq fq;
  // A dataset without nodes has k = 0, and the table is still given room for one entry.
  if (!fq.alloc(std::max(k, 1))) return false;
  for (std::int32_t v = 1; v <= n; ++v)
    if (fq.addcasehashed(intstr(compof(v)), false) < 0) return false;
  writefrequencytable(log, fq.dvn, fq.f, fq.tot, "Component Sizes", "Component", "Nodes", "Proportion", 12);

  // Width is counted in characters, not bytes, so labels with accented letters do not widen the
  // column.
  std::int32_t w = 0;
  for (std::int32_t v = 1; v <= n; ++v) w = std::max(w, static_cast<std::int32_t>(sys::utf8length(x.cdvn.lget(v))));
  log.lf(1);
  log.writeline(padleft("NODE", w) + " " + padleft("COMPONENT", 12));
  for (std::int32_t v = 1; v <= n; ++v) log.writeline(padleft(x.cdvn.lget(v), w) + " " + intstr(compof(v), 6));

  // 16-bit numbers while they fit; past 32767 components, 32-bit ones
  // (a 16-bit cell would give component 32768 as -32768).
  sivector part;
  intcellvector<std::int32_t> widepart;
  const bool wide = k > 32767;
  // The code below works through the base class and need not know which width was chosen; only the
  // chosen vector is allocated.
  vector& p = wide ? static_cast<vector&>(widepart) : part;
  // At least one cell is allocated even when there are no nodes; p.n then states the true length.
  if (p.allocsize(std::max(n, 1)) != 0) return false;
  p.n = n;
  for (std::int32_t v = 1; v <= n; ++v) p.iput(v, compof(v));
  if (savevectords(s.partfn, p, wide ? integerdt : smallintdt, "C", x.cdvn, "Component", "Component Partition") != 0)
    return false;

  // The indicator is written a row at a time: one 1 in each row.
  timat sets;
  // Only the shape and the labels are set here; the cells come from the callback given to
  // saverowbyrow.
  sets.nr = n;
  sets.nc = k;
  if (!sets.alloclabels(0)) return false;
  std::vector<std::int32_t> sizes(static_cast<std::size_t>(k), 0);
  for (std::int32_t v = 1; v <= n; ++v) {
    ++sizes[static_cast<std::size_t>(compof(v) - 1)];
    sets.rdvn.setvalue(v, x.rdvn.lget(v));
  }
  for (std::int32_t c = 1; c <= k; ++c) sets.cdvn.setvalue(c, "C" + intstr(c));
  sets.title = "Actor by Component Indicator Matrix";
  if (!saverowbyrow(s.setsfn, sets, integerdt, [&compof](std::int32_t v, float* cells) {
        // The same buffer serves every row, so the 1 of the previous row is cleared before this
        // one is set. If node 4 is in component 2 and node 5 in component 1, row 5 clears cells[1]
        // and sets cells[0]. The clearing must come first, as both nodes may share a component,
        // and the rows must arrive in node order.
        if (v > 1) cells[compof(v - 1) - 1] = 0;
        cells[compof(v) - 1] = 1;
      }))
    return false;

  log.lf(1);
  log.writeline("Components with " + intstr(s.minsize) + " or more members:");
  // Each component's members in node order, the lines in component order.
  std::vector<std::string> lines(static_cast<std::size_t>(k));
  for (std::int32_t v = 1; v <= n; ++v)
    if (sizes[static_cast<std::size_t>(compof(v) - 1)] >= s.minsize)
      lines[static_cast<std::size_t>(compof(v) - 1)] += " " + x.cdvn.lget(v);
  for (std::int32_t c = 1; c <= k; ++c)
    if (sizes[static_cast<std::size_t>(c - 1)] >= s.minsize)
      log.writeline(intstr(c, 4) + ": " + lines[static_cast<std::size_t>(c - 1)]);

  const componentmeasures m = measurecomponents(sizes, n);
  log.lf(1);
  // One node makes the ratio 0 / 0, and its line is left out; the other measures are printed as
  // "undefined" in such a case.
  if (n > 1) log.writeline("Component ratio: " + scmeasure(m.ratio));
  log.writeline("Component size heterogeneity: " + scmeasure(m.heterogeneity));
  log.writeline("Normalized heterogeneity: " + scmeasure(m.normalizedheterogeneity));
  log.writeline("Entropy: " + scmeasure(m.entropy));
  log.writeline("Normalized entropy: " + scmeasure(m.normalizedentropy));
  log.writeline("Fragmentation: " + scmeasure(m.fragmentation) + " (prop. of nodes that cannot reach each other)");

  // The largest component, the lowest-numbered among equals.
  std::int32_t main = 0;
  // The test for main == 0 admits the first component, and the strict comparison keeps the earlier
  // of equals: sizes 3, 5, 5 give component 2.
  for (std::int32_t c = 1; c <= k; ++c)
    if (main == 0 || sizes[static_cast<std::size_t>(c - 1)] > sizes[static_cast<std::size_t>(main - 1)]) main = c;
  log.lf(1);
  timatds inmain;
  if (!inmain.allocsize(n, 1) || !inmain.alloclabels(0)) return false;
  for (std::int32_t v = 1; v <= n; ++v) {
    inmain.iput(v, 1, compof(v) == main ? 1 : 0);
    inmain.rdvn.setvalue(v, sets.rdvn.getvalue(v));
  }
  inmain.cdvn.setvalue(1, "MainComp");
  inmain.title = "In Main Component of " + s.inputfn;
  if (!inmain.save(s.mainfn, integerdt)) return false;
  if (!outputs.commit()) return false;

  // The names are logged only after the commit, so the log does not announce datasets that were
  // not put in place.
  log.writeline("Actor-by-Component indicator matrix saved as dataset " + s.setsfn);
  log.writeline("Partition vector saved as dataset " + s.partfn);
  log.writeline("Main component indicator vector saved as dataset " + s.mainfn);
  log.browse();
  return true;
}

}  // namespace vt
