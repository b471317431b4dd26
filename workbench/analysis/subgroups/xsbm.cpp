/*
 * Splits the actors of a square matrix into k blocks and logs and saves the best partition found.
 * One cost, lower being better, steers the search in both modes: a count of errors for binary
 * data, 2 minus r for valued data. A first partition seeded from profile distances is improved by
 * swaps; each random start then runs a tabu search followed by the same swaps. The draws depend on
 * globalseed, which is set from the settings before the first of them.
 */
#include "workbench/analysis/subgroups/xsbm.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/ubmatrix.h"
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
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/umatrixprinters.h"
#include "workbench/analysis/subgroups/xblockassign.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

// One object lives for the whole program run, so the dialog reopens with the previous answers; the
// valued command has its own below, and neither overwrites the other.
sbmsettings& sbmboptions() {
  static sbmsettings s;
  return s;
}
sbmsettings& sbmvoptions() {
  static sbmsettings s;
  return s;
}

bool sbmpass(const sbmsettings& s, bool valued) {
  logfile log("Structural Blockmodels", logbanner);
  log.putstr("Diagonal valid?", s.diagonal ? "YES" : "NO");
  log.putstr("Iterations/series:", intstr(s.maxiterations));
  log.putstr("Penalty iterations:", intstr(s.penalty));
  log.putstr("Random # seed:", intstr(s.seed));
  log.dataset(s.inputfn);
  log.lf(1);

  smatrix x;
  if (x.loadhdr(headerfilename(s.inputfn)) != 0) return false;
  if (!x.square()) {
    showerror(notsquaremessage(s.inputfn));
    return false;
  }
  const bool several = x.df.nl > 1;
  if (x.loaddata(datafilename(s.inputfn)) != 0) return false;
  x.closeinfile();
  // The count has to come before the recoding below, which would leave no missing cells to count.
  if (const std::int64_t missing = countmissingties(x); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  // Binary: a missing cell is a cell without a tie throughout, the start
  // distances and the R-square too; valued: it is left out of each.
  if (!valued) recodemissingcells(x);
  if (several) {
    log.writeline("WARNING: This procedure only uses the first matrix in a datafile.");
    log.lf(1);
  }
  const std::int32_t n = x.n(), k = s.k;
  // The start must hold k non-empty blocks.
  if (k < 1 || k > n) {
    showerror("ERROR: Number of blocks must be between 1 and " + intstr(n) + ".");
    return false;
  }
  sivector part, best;
  if (part.allocsize(n) != 0 || best.allocsize(n) != 0) return false;

  // The function returns the R-square and hands back r itself through its last argument: the
  // reports use the first, the valued cost below the second.
  const auto rsquare = [&](const sivector& p) {
    extended r = 0;
    return sbmrsquare(x, p, k, s.diagonal, !valued, r);
  };
  // Binary: errors. Valued: 2 - r, 2 when r is undefined.
  sbmbinaryfit binary(x, k);
  // For valued data r = 1 costs 1, r = 0.75 costs 1.25 and r = -1 costs 3; an undefined r costs 2,
  // the same as no correlation at all.
  const std::function<double(const sivector&)> costof = [&](const sivector& p) -> double {
    if (!valued) return static_cast<double>(binary.cost(p));
    extended r = 0;
    sbmrsquare(x, p, k, s.diagonal, false, r);
    return r >= missingthreshold ? 2.0 : static_cast<double>(2 - r);
  };
  const tabucost cost = [&](const sivector& p, smallint&) { return static_cast<extended>(costof(p)); };
  // The binary errors are priced per move and per swap from block counts.
  tabumovecost move;
  // Both shortcuts stay empty for valued data, where the searches have only the full cost to go
  // by.
  sbmswapcost swap;
  if (!valued) {
    // The lambdas hold binary by reference, so it must stay declared ahead of them and outlive
    // every search in this pass.
    move = [&binary](const sivector& p, std::int32_t item, std::int32_t group, extended, smallint&) {
      return binary.movecost(p, item, group);
    };
    swap = [&binary](const sivector& p, std::int32_t i, std::int32_t j) {
      return static_cast<double>(binary.swapcost(p, i, j));
    };
  }

  globalseed = static_cast<std::uint32_t>(s.seed);
  // Scales a draw in [0, 1) to a block: with k = 3, a draw of 0.5 gives 1.5, floored to 1, hence
  // block 2.
  for (std::int32_t i = 1; i <= n; ++i) part[i] = static_cast<smallint>(1 + std::floor(random() * k));
  {
    // The n x n distances live only in this scope and are freed before the random starts begin.
    smatrix d;
    if (sbmdistances(x, d, s.diagonal) != 0) return false;
    seedpartition(d, part, k, false);
  }
  // Works on part in place and returns the cost reached, which is the mark the binary random
  // starts have to beat.
  double bestcost = sbmswaps(part, n, s.maxiterations, costof, swap);
  for (std::int32_t i = 1; i <= n; ++i) best[i] = part[i];
  extended bestr2 = rsquare(best);
  if (!valued) {
    log.lf(1);
    log.writeline("Initial partition");
    log.lf(1);
    log.writeline("Number of errors: " + realstr(0, 0, bestcost));
  }
  log.writeline("R-square = " + realstr(0, 3, bestr2));

  {
    sys::progressscope waiting("Computing ....", std::max<std::int64_t>(s.randomstarts, 1), s.randomstarts);
    // Counting begins at 2 because the seeded partition is the first start: a setting of 5 gives
    // at most four tabu runs, and 0 or 1 gives none.
    for (std::int32_t r = 2; r <= s.randomstarts; ++r) {
      // A perfect partition ends the starts (valued: an R-square of 1).
      if (!valued && bestcost <= 1E-7) break;
      if (valued && bestr2 >= 1 - 1E-7) break;
      globalseed += 31;
      for (std::int32_t i = 1; i <= n; ++i) part[i] = static_cast<smallint>(1 + std::floor(random() * k));
      float f = 0;
      // The search changes part in place and leaves its cost in f; a failure here abandons the
      // pass before anything is saved.
      if (tabusearch(part, f, n, 1E-7f, k, s.maxiterations, s.penalty, cost, move) != 0) return false;
      if (static_cast<extended>(f) >= missingthreshold) return false;  // the search has said why
      const double c = sbmswaps(part, n, s.maxiterations, costof, swap);
      if (!valued) {
        log.writeline("Iteration " + intstr(r) + " Number of errors: " + realstr(0, 0, c));
        // Strictly less, so among equally good partitions the earliest one found is kept.
        if (c < bestcost) {
          bestcost = c;
          for (std::int32_t i = 1; i <= n; ++i) best[i] = part[i];
        }
      } else {
        const extended r2 = rsquare(part);
        log.writeline("Iteration " + intstr(r) + " R-square = " + realstr(0, 3, r2));
        if (r2 > bestr2) {
          bestr2 = r2;
          for (std::int32_t i = 1; i <= n; ++i) best[i] = part[i];
        }
      }
      waiting.monitor().step(r);
    }
  }
  if (!valued) {
    // The binary loop follows only the error count, so the R-square still belongs to the first
    // partition and has to be taken again for the best one.
    bestr2 = rsquare(best);
    log.lf(1);
    log.writeline("Results");
    log.lf(1);
    log.writeline("Number of errors: " + realstr(0, 0, bestcost));
    log.writeline("R-square = " + realstr(0, 3, bestr2));
    std::vector<std::int64_t> perblock;
    sbmerrors(x, best, k, &perblock);
    simatrix errors;
    if (errors.allocsize(k, k) != 0) return false;
    // The counts lie row by row in a flat vector: with k = 3, block pair (2, 3) is at (2 - 1) * 3
    // + (3 - 1) = 5.
    for (std::int32_t a = 1; a <= k; ++a)
      for (std::int32_t b = 1; b <= k; ++b)
        errors.iput(a, b,
                    static_cast<std::int32_t>(perblock[static_cast<std::size_t>(a - 1) * static_cast<std::size_t>(k) +
                                                       static_cast<std::size_t>(b - 1)]));
    errors.title = "Errors per block";
    errors.display(log, pagesize, -1, 0);
  } else {
    log.writeline("R-square = " + realstr(0, 3, bestr2));
    log.lf(1);
  }

  log.lf(1);
  std::unique_ptr<matrix> sets;
  if (valued) sets = std::make_unique<bmatrix>();
  else sets = std::make_unique<simatrix>();
  if (sets->allocsize(k, n) != 0) return false;
  sets->zerofill();
  writeblockassignments(log, "Block Assignments:", x, best, k, *sets);
  sets->title = "Structurally Equivalent Sets (Approximate)";
  {
    tsavegroup outputs;  // the sets and the partition are one save
    if (sets->save(s.setsfn) != 0 || savepartitionds(s.outputfn, x, best) != 0 || !outputs.commit()) return false;
  }

  x.title = "Blocked Adjacency Matrix";
  // The datasets are already committed, so the rest affects only the log: a matrix beyond the
  // display limit is not printed, and a density table that fails is left out without failing the
  // pass.
  if (n <= displaylimit) writepartitionedmatrix(log, x, best, "0", 1, -1, -1, pagesize, best);
  smatrix density;
  if (densitytable(x, density, best, best, k, k, s.diagonal) == 0) density.display(log, pagesize, -1, 2);
  log.outfile("Partition saved as dataset ", s.outputfn);
  log.outfile("Set-by-actor indicator matrix saved as dataset ", s.setsfn);
  log.browse();
  return true;
}

}  // namespace vt
