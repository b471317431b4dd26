/*
 * Tests whether two groups of matrices, averaged cell by cell, agree more or less than random
 * groupings of the same matrices do. compareproxpass flattens each matrix into one row of a
 * levels-by-cells table and turns a partition or a two-column indicator into an assignment array,
 * which proxgroups reads for both kinds. The observed and the permuted statistics come from the
 * same function, aggregatestats, given different assignments. The observed aggregates are written
 * before the permutations start, because the permutations are handed that same assignment to
 * redraw.
 */
#include "workbench/analysis/statistics/qap/xcompareprox.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/firstgen/ubmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "core/vectors/utivec.h"
#include "foundation/uglobalrandom.h"
#include "kernels/qap/uqapcells.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/permutationties.h"
#include "kernels/stats/ustats.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/upartitionrecode.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"

namespace vt {

// Callers share one record by reference, so a change made during a pass, such as symmetric being
// cleared for rectangular data, is still there for the next run.
compareproxsettings& compareproxsettingsnow() {
  static compareproxsettings s;
  return s;
}

namespace {

// Row and column of a matrix cell, both from 1. The entry at index c - 1 of the cell list
// describes column c of the reshaped table.
struct proxcell {
  std::int32_t i, j;
};

// The group memberships of the matrix in position l under the current
// assignment q (1-based): Partition, q holds class codes; Overlapping, q is
// the indicator's row order.
struct proxgroups {
  bool overlap = false;
  std::vector<std::uint8_t> flags;  // Overlapping: row r, column c at 2 (r - 1) + c - 1
  // Under a partition each matrix is in exactly one group, since group 2 is every code but 1. With
  // flags, a position holding indicator row 3 looks up group 2 at 2 * (3 - 1) + 2 - 1 = 5, and the
  // two groups are independent of each other.
  bool in(const std::int32_t* q, std::int32_t l, std::int32_t g) const {
    if (!overlap) return g == 1 ? q[l] == 1 : q[l] != 1;
    return flags[static_cast<std::size_t>(2 * (q[l] - 1) + g - 1)] != 0;
  }
};

// The average of the valid values of group g in cell c; 1E38 when none.
double proxmean(const tsmat& reshaped, const proxgroups& gr, const std::int32_t* q, std::int32_t g, std::int32_t c) {
  double sum = 0;
  std::int64_t n = 0;
  for (std::int32_t l = 1; l <= reshaped.nr; ++l) {
    if (!gr.in(q, l, g)) continue;
    const float v = reshaped.getvalue(l, c);
    // Anything from 1E37 up is taken as missing and enters neither the sum nor the count: 4,
    // missing and 8 give 12 / 2 = 6.
    if (static_cast<double>(v) >= 1E37) continue;
    sum += v;
    ++n;
  }
  return n > 0 ? sum / static_cast<double>(n) : static_cast<double>(missingvalue);
}

struct proxstats {
  double r = 0, d = 0;
};

// Each cell is one case, pairing the mean of group 2 with that of group 1, and one pass over the
// cells yields both statistics. This runs once for the observed groups and again for each
// permutation, at a cost of matrices times cells, so added work here is multiplied by the
// permutation count.
proxstats aggregatestats(const tsmat& reshaped, const proxgroups& gr, const std::int32_t* q) {
  bestimator b;
  for (std::int32_t c = 1; c <= reshaped.nc; ++c)
    b.addcase(proxmean(reshaped, gr, q, 2, c), proxmean(reshaped, gr, q, 1, c));
  b.calc();
  return {static_cast<double>(b.corr), static_cast<double>(b.euc)};
}

// readlevelpartition: the class codes 1..K of the L matrices and the log
// table; 1 for a partition text that does not read, 2 for one of the wrong
// length (count holds its length). The reader's own reasons (a missing or
// fractional code, a dataset that cannot be read) go to why.
smallint readlevelpartition(const std::string& spec, sivector& codes, std::int32_t levels, logfile& log,
                            const tstrvec& labels, std::int32_t& count, std::vector<std::string>& why) {
  if (codes.allocsize(std::max(levels, 1)) != 0) return 1;
  codes.n = levels;
  // A blank partition puts all matrices in class 1. That reads without error here, but leaves
  // group 2 empty, and compareproxpass then refuses it.
  if (spec.find_first_not_of(" \t") == std::string::npos) {
    for (std::int32_t l = 1; l <= levels; ++l) codes.iput(l, 1);
    count = levels;
    return 0;
  }
  smallint st = 0;
  {
    // Holds back the reader's messages so the caller can show them in a single box. The texts must
    // be copied out inside this block, as held ends with it.
    sys::helderrors held;
    st = parsevectorspec(codes, spec, levels);
    why = held.texts;
  }
  if (st != 0) return 1;
  count = codes.n;
  if (count != levels) return 2;
  sivector translation;
  // Group 1 is tested as code 1, so the codes have to run from 1 before anyone asks for
  // membership. translation keeps the old code of each new one for the log table.
  if (recodeascending(codes, translation) != 0) return 1;
  log.writeline("Level");
  log.writeline(padleft("Block", 5) + padleft("Old Code", 9) + padleft("  Members:", 15));
  log.writeline(padleft(std::string(5, '-'), 5) + padleft(std::string(8, '-'), 9) + "   " + std::string(15, '-'));
  for (std::int32_t k = 1; k <= translation.n; ++k) {
    std::string line = intstr(k, 5) + intstr(translation.iget(k), 8) + "   ";
    for (std::int32_t l = 1; l <= levels; ++l)
      if (codes.iget(l) == k) line += " " + labels.getvalue(l);
    log.writeline(line);
  }
  log.lf(1);
  return 0;
}

// In the data's own digits at any unit: a distance follows it.
std::string proxtext(double x) { return significantstr(0, 3, x); }

}  // namespace

bool compareproxpass(compareproxsettings& s, bool overlap) {
  logfile log(overlap ? "Compare Overlapping Aggregate Proximity Matrices" : "Compare Aggregate Proximity Matrices",
              logbanner);
  if (overlap) {
    log.putstr("Group indicator matrix:", s.indicator);
  } else {
    log.putstr("Partition:", s.partition);
  }
  log.dataset(s.input);
  log.putfn("Output dataset: ", s.output);
  log.lf(1);

  tsmat3ds data;
  if (!data.load(s.input)) return false;
  data.ds.closeall();
  const std::int32_t levels = data.nm, n = data.nr, m = data.nc;
  tstrvec labels;
  labels.allocate(std::max(levels, 1), true);
  labels.n = levels;
  // Falls back on the matrix number where the dataset has fewer labels than matrices.
  for (std::int32_t l = 1; l <= levels; ++l) labels.setvalue(l, l <= data.mdvn.n ? data.mdvn.getvalue(l) : intstr(l));

  tivec q;  // the assignment the permutations move
  q.allocate(std::max(levels, 1), false);
  q.n = levels;
  proxgroups groups;
  groups.overlap = overlap;
  sivector classes;
  if (overlap) {
    bmatrix ind;
    if (ind.load(s.indicator) != 0) return false;
    if (ind.nr != levels) {
      showerror("ERROR: Group indicator matrix to " + intstr(ind.nr) + " matrices but the data have " + intstr(levels) +
                ".");
      return false;
    }
    // Starts as all zeros, so an indicator with a single column leaves group 2 empty, which the
    // size check further down refuses. Columns past the second are ignored.
    groups.flags.assign(static_cast<std::size_t>(2 * levels), 0);
    for (std::int32_t l = 1; l <= levels; ++l)
      for (std::int32_t c = 1; c <= 2 && c <= ind.nc; ++c)
        groups.flags[static_cast<std::size_t>(2 * (l - 1) + c - 1)] = ind.fget(l, c) != 0;
    // Starting from the order 1, 2, 3 and so on, each matrix reads its own row of flags, which is
    // the observed grouping.
    q.one2n(-1);
  } else {
    std::int32_t count = 0;
    std::vector<std::string> why;
    const smallint st = readlevelpartition(s.partition, classes, levels, log, labels, count, why);
    if (st == 1) {
      // The reader's own words when it gave any; the hint only guesses.
      std::string text;
      for (const std::string& w : why) text += (text.empty() ? "" : "\n") + w;
      showerror(text.empty() ? "Something wrong with the partition file -- is it in the form of DATASET COLUMN 1 ?"
                             : text);
      return false;
    }
    if (st == 2) {
      showerror("ERROR: Level partition refers to " + intstr(count) + " matrices but the data have " + intstr(levels) +
                ".");
      return false;
    }
    for (std::int32_t l = 1; l <= levels; ++l) q[l] = classes.iget(l);
  }

  const bool square = n == m;
  // In rectangular data a cell with i = j is a cell like the others, so it is kept whatever the
  // setting says.
  const bool diagonal = s.diagonal || !square;
  if (!square) s.symmetric = false;  // remembered for later runs
  const bool sym = s.symmetric;
  std::vector<proxcell> cells;
  for (std::int32_t i = 1; i <= n; ++i) {
    // For 4 by 4 matrices without the diagonal, symmetric data give 1 + 2 + 3 = 6 cells and other
    // data 12; with the diagonal it is 10 and 16.
    const std::int32_t last = sym ? i : m;
    for (std::int32_t j = 1; j <= last; ++j)
      if (i != j || diagonal) cells.push_back({i, j});
  }
  const auto ncells = static_cast<std::int32_t>(cells.size());

  std::int32_t size[2] = {0, 0};
  for (std::int32_t l = 1; l <= levels; ++l)
    for (std::int32_t g = 1; g <= 2; ++g)
      if (groups.in(q.cell.data(), l, g)) ++size[g - 1];
  if (overlap) {
    log.writeline("n1 " + intstr(size[0]));
    log.writeline("n2 " + intstr(size[1]));
  }
  // Without this check an empty group would have the missing value as its mean in every cell. It
  // also catches a dataset with no matrices.
  for (std::int32_t g = 1; g <= 2; ++g)
    if (size[g - 1] == 0) {
      showerror("ERROR: Group " + intstr(g) + " has no matrices: there is nothing to aggregate.");
      return false;
    }

  // Declared ahead of the first save: the files written below are dropped by discard after a stop
  // and kept by commit at the end.
  tsavegroup outputs;
  tsmatds reshaped;
  // At least one row and column are allocated, then the true size is set, so the loops still run
  // over the real counts when there are no cells.
  if (!reshaped.allocsize(std::max(levels, 1), std::max(ncells, 1))) return false;
  reshaped.setsize(levels, ncells);
  std::int64_t missing = 0;
  for (std::int32_t l = 1; l <= levels; ++l)
    for (std::int32_t c = 1; c <= ncells; ++c) {
      const proxcell& x = cells[static_cast<std::size_t>(c - 1)];
      reshaped.setvalue(l, c, data.getvalue(l, x.i, x.j));
      if (static_cast<double>(data.getvalue(l, x.i, x.j)) >= 1E37) ++missing;
    }
  // A missing cell is left out of its group's mean.
  if (missing > 0)
    log.writeline(intstr(missing) + (missing == 1 ? " missing cell was" : " missing cells were") +
                  " left out of the group means.");
  if (!reshaped.save(datafolderfn("reshaped"))) return false;

  const std::string title = "Aggregate matrix based on " + (overlap ? s.indicator : s.partition);
  for (std::int32_t g = 1; g <= 2; ++g) {
    log.writeline("Num = " + intstr(size[g - 1]));
    tsmatds agg;
    if (!agg.allocsize(n, m) || !agg.alloclabels(0)) return false;
    for (std::int32_t i = 1; i <= n; ++i) agg.rdvn.setvalue(i, i <= data.rdvn.n ? data.rdvn.getvalue(i) : intstr(i));
    for (std::int32_t j = 1; j <= m; ++j) agg.cdvn.setvalue(j, j <= data.cdvn.n ? data.cdvn.getvalue(j) : intstr(j));
    for (std::int32_t c = 1; c <= ncells; ++c) {
      const proxcell& x = cells[static_cast<std::size_t>(c - 1)];
      const auto v = static_cast<float>(proxmean(reshaped, groups, q.cell.data(), g, c));
      agg.setvalue(x.i, x.j, v);
      // Only the lower triangle was averaged for symmetric data, so each value is mirrored to give
      // a full matrix.
      if (sym) agg.setvalue(x.j, x.i, v);
    }
    // These cells were never averaged and need a definite value before the save. The diagonal is
    // only left out for square data.
    if (!diagonal)
      for (std::int32_t i = 1; i <= std::min(n, m); ++i) agg.setvalue(i, i, 0);
    agg.title = title;
    if (!agg.save(s.output + intstr(g))) return false;
  }

  // The permutation test.
  const std::int32_t perms = std::max(s.permutations, 1);
  const proxstats obs = aggregatestats(reshaped, groups, q.cell.data());
  double sumr = 0, sumd = 0;
  std::int64_t rge = 0, rle = 0, dge = 0, dle = 0;
  sys::progressscope progress("Permutations", perms);
  const bool finished = qapdrawnpermutations<proxstats>(
      q, perms,
      [&](tivec& p) {
        // Both ways of drawing keep the group sizes. Overlapping reorders whole indicator rows, so
        // a matrix receives both flags of some row together; a partition shuffles the class codes,
        // each shuffle starting from the one before, and copies them into p.
        if (overlap) {
          randompermutetivec(p);
        } else {
          shufflesivector(classes);
          for (std::int32_t l = 1; l <= levels; ++l) p[l] = classes.iget(l);
        }
      },
      [&](const std::int32_t* p, int) { return aggregatestats(reshaped, groups, p); },
      [&](const proxstats& v) {
        sumr += v.r;
        sumd += v.d;
        // A correlation and a Euclidean distance (its own size).
        const double rscale = permutationunitscale(v.r, obs.r), dscale = permutationsizescale(v.d, obs.d);
        // A value tied with the observed one counts on both sides, so the two proportions of a
        // statistic can add up to more than 1.
        if (permutationatleast(v.r, obs.r, rscale)) ++rge;
        if (permutationatmost(v.r, obs.r, rscale)) ++rle;
        if (permutationatleast(v.d, obs.d, dscale)) ++dge;
        if (permutationatmost(v.d, obs.d, dscale)) ++dle;
      },
      &progress.monitor());
  // The aggregates were already written before the test began, so a stop has to withdraw them. The
  // log is still shown, ending with the stop line.
  if (!finished) {
    outputs.discard();
    log.writeline(stoppedlogline);
    log.browse();
    return false;
  }
  // The observed grouping counts as one more draw. With 4 permutations, 2 above the observed
  // value, 1 tied and 1 below, rge is 3 and rle is 2, giving 4 / 5 = 0.8 and 3 / 5 = 0.6.
  const double den = perms + 1.0;
  log.writeline("N1 = " + intstr(size[0]));
  log.writeline("N2 = " + intstr(size[1]));
  log.writeline("Number of observations = " + intstr(ncells));
  log.writeline("Number of random permutations: " + intstr(perms));
  log.lf(1);
  log.writeline("Observed correlation: " + proxtext(obs.r));
  log.writeline("Observed euclidean distance: " + proxtext(obs.d));
  log.lf(1);
  // The averages cover the random draws alone; unlike the proportions, they leave the observed
  // value out.
  log.writeline("Permutation avg corr: " + proxtext(sumr / perms));
  log.writeline("Permutation avg distance: " + proxtext(sumd / perms));
  log.lf(1);
  log.writeline("p(corr >= obs): " + proxtext((rge + 1) / den));
  log.writeline("p(corr <= obs): " + proxtext((rle + 1) / den));
  if (!overlap) log.lf(1);
  log.writeline("p(dist >= obs): " + proxtext((dge + 1) / den));
  log.writeline("p(dist <= obs): " + proxtext((dle + 1) / den));
  // Comes before the log is shown, so a failed commit returns false without presenting results
  // whose files were not kept.
  if (!outputs.commit()) return false;
  log.browse();
  return true;
}

}  // namespace vt
