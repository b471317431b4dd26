/*
 * Divides the actors of a square network into k groups by searching for the partition with the
 * lowest cost under the chosen measure of fit. A partition seeded from geodesic distances sets the
 * cost to beat, then a tabu search runs from each of several random partitions and the best result
 * is kept. One factionfit object supplies the costs to the search and to the final comparison, so
 * all partitions are judged alike. The winner is then written to the log and saved both as a
 * partition and as a faction-by-actor matrix.
 */
#include "workbench/analysis/subgroups/xfactions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "kernels/cluster/ublockimage.h"
#include "kernels/cluster/upartitionsearch.h"
#include "kernels/groups/ufactioncosts.h"
#include "kernels/paths/upathalgebra.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/umatrixprinters.h"
#include "workbench/analysis/subgroups/xblockassign.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

// One record serves the whole program, so settings changed through the reference last until the
// next run.
factionssettings& factionsoptions() {
  static factionssettings s;
  return s;
}

// Returns false at the first step that fails; the log is shown only at the very end, after the
// datasets are saved.
bool factionspass(const factionssettings& s) {
  logfile log("Factions", logbanner);
  log.putstr("Number of factions:", intstr(s.k));
  log.putstr("Measure of fit:", s.measuretext);
  log.dataset(s.inputfn);
  log.lf(1);

  smatrix x;
  // The header is read on its own first, so a matrix that is not square is refused before its
  // cells are loaded.
  if (x.loadhdr(headerfilename(s.inputfn)) != 0) return false;
  if (!x.square()) {
    showerror(notsquaremessage(s.inputfn));
    return false;
  }
  if (x.loaddata(datafilename(s.inputfn)) != 0) return false;
  x.closeinfile();
  if (const std::int64_t missing = countmissingties(x); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  const std::int32_t n = x.n(), k = s.k;
  // The start must hold k non-empty groups.
  if (k < 1 || k > n) {
    showerror("ERROR: Number of blocks must be between 1 and " + intstr(n) + ".");
    return false;
  }
  sivector part, best;
  simatrix sets;
  if (part.allocsize(n) != 0 || best.allocsize(n) != 0 || sets.allocsize(k, n) != 0) return false;
  sets.zerofill();

  globalseed = static_cast<std::uint32_t>(s.seed);
  // Maps a draw from 0 up to but not including 1 onto groups 1 to k: with k = 3, a draw of 0.7
  // gives 1 + floor(2.1) = 3.
  for (std::int32_t i = 1; i <= n; ++i) part[i] = static_cast<smallint>(1 + std::floor(random() * k));
  {
    // Recoding and distances overwrite their matrix, so they work on a copy and x keeps the
    // original ties for the fit and the tables.
    smatrix geo;
    if (geo.copy(x) != 0) return false;
    // The distances read any cell above 0 as a tie: a missing one is none.
    recodemissingcells(geo);
    std::int32_t empty = 0;
    if (sgeodistances(geo, empty) != 0) return false;
    seedpartition(geo, part, k, false);
  }
  // A negative measure has to be caught here, before the cast to factionmeasure below.
  if (s.measure < 0) {
    showerror("ERROR: Measure of fit must be Hamming, Phi or Modularity: " + s.measuretext);
    return false;
  }
  const auto measure = static_cast<factionmeasure>(s.measure);
  factionfit fit(x, k, measure);
  // Modularity is measured relative to the number of ties, so it has no meaning in a network
  // without any.
  if (measure == factionmeasure::modularity && fit.ties() == 0) {
    log.writeline("No ties in network");
    showerror("No ties in network");
    return false;
  }
  // Both callbacks hold fit by reference, so it must outlive the searches that call them.
  const tabucost cost = [&fit](const sivector& p, smallint&) { return fit.cost(p); };
  const tabumovecost move = [&fit](const sivector& p, std::int32_t item, std::int32_t group, extended, smallint&) {
    return fit.movecost(p, item, group);
  };
  // The cast comes before the product, which would overflow 32 bits for large n. With 5 actors
  // there are 20 ordered pairs, and a Hamming cost of 4 prints as 1 - 4/20 = 0.800. A single actor
  // has no pairs and prints as 1.
  const extended pairs = static_cast<extended>(n) * (n - 1);
  const auto fitline = [&](bool initial, extended c) {
    switch (measure) {
      case factionmeasure::hamming:
        return std::string(initial ? "Initial" : "Final") +
               " proportion correct: " + realstr(0, 3, pairs > 0 ? 1 - c / pairs : 1);
      case factionmeasure::phi:
        return std::string(initial ? "Initial correlation: " : "Final correlation (phi): ") + realstr(0, 3, 1 - c);
      default:
        return std::string(initial ? "Initial" : "Final") + " modularity: " + realstr(0, 3, 1 - c);
    }
  };

  // The seeded partition is only a baseline: the loop overwrites part with random groups. With no
  // random starts it is also the final answer.
  extended bestcost = fit.cost(part);
  for (std::int32_t i = 1; i <= n; ++i) best[i] = part[i];
  log.writeline(fitline(true, bestcost));
  log.lf(1);
  {
    sys::progressscope waiting("Computing ....", std::max<std::int64_t>(s.randomstarts, 1), s.randomstarts);
    for (std::int32_t r = 1; r <= s.randomstarts; ++r) {
      globalseed += 31;
      for (std::int32_t i = 1; i <= n; ++i) part[i] = static_cast<smallint>(1 + std::floor(random() * k));
      float f = 0;
      if (tabusearch(part, f, n, -1E37f, k, s.maxiterations, s.penalty, cost, move) != 0) return false;
      if (static_cast<extended>(f) >= missingthreshold) return false;  // the search has said why
      // The cost is computed afresh from the partition, because f is only a float while bestcost
      // is held in extended precision.
      const extended c = fit.cost(part);
      log.writeline("...Badness of fit: " + realstr(0, 3, c));
      // Lower is better for every measure, and on equal costs the earlier partition stays.
      if (c < bestcost) {
        bestcost = c;
        for (std::int32_t i = 1; i <= n; ++i) best[i] = part[i];
      }
      waiting.monitor().step(r);
    }
  }
  log.lf(1);
  log.writeline(fitline(false, bestcost));
  log.lf(1);
  // sets is all zeros up to this call, so the call must stay ahead of the save below.
  writeblockassignments(log, "Group Assignments:", x, best, k, sets);
  sets.title = "Factions";
  {
    tsavegroup outputs;  // the sets and the partition are one save
    if (sets.save(s.setsfn) != 0 || savepartitionds(s.outputfn, x, best) != 0 || !outputs.commit()) return false;
  }

  x.title = "Grouped Adjacency Matrix";
  if (n <= displaylimit) writepartitionedmatrix(log, x, best, "0", 1, -1, -1, pagesize, best);
  smatrix density;
  // The results are already saved here, so a density table that fails is left out without failing
  // the run.
  if (densitytable(x, density, best, best, k, k, false) == 0) density.display(log, pagesize, -1, 2);
  log.outfile("Partition saved as dataset ", s.outputfn);
  log.outfile("Faction-by-actor indicator matrix saved as dataset ", s.setsfn);
  log.browse();
  return true;
}

}  // namespace vt
