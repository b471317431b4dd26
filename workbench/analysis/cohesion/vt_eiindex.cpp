/*
 * Computes the share of ties that cross group borders less the share that stay inside, and tests
 * it by shuffling group membership. eiindexpass drives the run: it loads and symmetrizes the
 * network, recodes the attribute to groups 1..k, and flattens the ties into an arc list. eicount
 * works on that list and a vector of codes, so the observed count and each permutation use the
 * same routine. Tables for the network, groups and nodes go to the log, and the node table is
 * saved as a dataset. Node and group numbers start at 1, so the vectors indexed by them carry an
 * unused entry 0.
 */
#include "workbench/analysis/cohesion/vt_eiindex.h"

#include <algorithm>
#include <cmath>

#include "core/firstgen/ubmatrix.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/permutationties.h"
#include "kernels/stats/ustats.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/upartitionrecode.h"
#include "workbench/analysis/cohesion/vt_cohesionlog.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

eicounts eicount(const eiarcs& a, const std::vector<std::int32_t>& code) {
  eicounts c;
  const std::size_t m = a.tail.size();
  const std::int32_t* t = a.tail.data();
  const std::int32_t* h = a.head.data();
  const std::int32_t* k = code.data();
  std::int64_t same = 0;
  // The comparison adds 0 or 1 without a branch, and external ties follow as the remainder. Every
  // node number in the arcs must be a valid index into code; nothing is checked here.
  for (std::size_t e = 0; e < m; ++e) same += k[t[e]] == k[h[e]];
  c.internal = same;
  c.external = static_cast<std::int64_t>(m) - same;
  return c;
}

// Places as many ties as fit on the favoured side and forces the rest to the other. With t = 8,
// maxint = 4 and maxext = 6, the largest is (6 - 2) / 8 = 0.5 and the smallest (8 - 8) / 8 = 0.
// The caller must rule out t = 0 first.
void eirange(double t, double maxint, double maxext, double& largest, double& smallest) {
  largest = t <= maxext ? 1 : (maxext - (t - maxext)) / t;
  smallest = t <= maxint ? -1 : (t - 2 * maxint) / t;
}

// The ties stay fixed while the codes move between nodes, so group sizes are the same in every
// draw. code is taken by value because it is overwritten in each round; the caller's codes stay as
// they were.
eipermstats eipermutationtest(const eiarcs& a, std::vector<std::int32_t> code, const eicounts& observed,
                              std::int32_t perms) {
  eipermstats r;
  const auto n = static_cast<std::int32_t>(code.size()) - 1;
  dslvector order;
  // The result keeps done = 0 here, which the caller must test before using the other fields.
  if (n < 1 || order.allocsize(n) != 0) return r;
  for (std::int32_t i = 1; i <= n; ++i) order[i] = code[static_cast<std::size_t>(i)];
  uestimator est[3];
  const std::int64_t obs[3] = {observed.internal, observed.external, observed.diff()};
  sys::progressscope gauge("Calculating ..." + std::to_string(perms), perms, 10);
  for (std::int32_t p = 1; p <= perms; ++p) {
    randompermute(order);
    for (std::int32_t i = 1; i <= n; ++i) code[static_cast<std::size_t>(i)] = order[i];
    const eicounts c = eicount(a, code);
    const std::int64_t x[3] = {c.internal, c.external, c.diff()};
    for (int k = 0; k < 3; ++k) {
      est[k].addcase(static_cast<extended>(x[k]));
      // Counts of arcs, one term each: exact, compared the shared way all the same.
      const auto v = static_cast<double>(x[k]), o = static_cast<double>(obs[k]);
      r.atleast[k] += permutationatleast(v, o, 2 * static_cast<double>(a.tail.size()));
      r.atmost[k] += permutationatmost(v, o, 2 * static_cast<double>(a.tail.size()));
    }
    // Set before the stop test, so a run that is stopped early still counts the draw just tallied,
    // and averages and p-values rest on the draws really made.
    r.done = p;
    if (gauge.monitor().step(p)) break;
  }
  for (int k = 0; k < 3; ++k) {
    if (r.done == 0) break;
    est[k].calc();
    r.min[k] = static_cast<double>(est[k].min);
    r.max[k] = static_cast<double>(est[k].max);
    r.mean[k] = static_cast<double>(est[k].mean);
    // Population spread (divisor q); a constant series has none.
    r.sd[k] =
        est[k].variance > 0 && est[k].variance < missingthreshold ? std::sqrt(static_cast<double>(est[k].variance)) : 0;
  }
  return r;
}

eiindexsettings& eiindexoptions() {
  static eiindexsettings s;
  return s;
}

namespace {

std::string eifixed(double x) { return cohesionnumber(x, 3); }

// Old Code => New Code, one line per group.
void eirecodetable(logfile& log, const dslvector& translation, const std::string& name) {
  log.writeline("Warning: " + name + " vector has been recoded.");
  log.writeline("Here is a translation table:");
  log.writeline("");
  log.writeline(padleft("Old Code", 10) + "  " + padleft("New Code", 10));
  log.writeline(padleft("========", 10) + "  " + padleft("========", 10));
  // translation is indexed by the new code and holds the old one. If the attribute has the values
  // 10 and 30, the lines read 10 => 1 and 30 => 2.
  for (std::int32_t c = 1; c <= translation.n; ++c)
    log.writeline(padleft(std::to_string(translation.iget(c)), 7) + "    " + " =>" + padleft(std::to_string(c), 6));
  log.writeline("");
}

// Group density: cell sums over ordered pairs off the diagonal, over the
// possible pairs of each block (missing where there are none).
void eidensities(const bmatrix& x, const std::vector<std::int32_t>& code, const dslvector& size,
                 const dslvector& translation, smatrix& d) {
  const std::int32_t k = translation.n, n = x.nr;
  d.allocsize(k, k);
  d.alloclabels(0);
  // A k by k table stored row after row. Codes start at 1, hence the - 1 in each index: with k =
  // 3, a sender in group 2 begins at offset 3.
  std::vector<double> sum(static_cast<std::size_t>(k) * static_cast<std::size_t>(k), 0);
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::uint8_t* row = x.row(i);
    const std::size_t base =
        static_cast<std::size_t>(code[static_cast<std::size_t>(i)] - 1) * static_cast<std::size_t>(k);
    for (std::int32_t j = 1; j <= n; ++j)
      if (i != j && row[j - 1] != 0)
        sum[base + static_cast<std::size_t>(code[static_cast<std::size_t>(j)] - 1)] += row[j - 1];
  }
  for (std::int32_t g = 1; g <= k; ++g) {
    const std::string label = std::to_string(translation.iget(g));
    d.rdvn.sput(g, label);
    d.cdvn.sput(g, label);
    for (std::int32_t h = 1; h <= k; ++h) {
      const double ng = size.iget(g), nh = size.iget(h);
      // A node cannot pair with itself, so a group of 3 has 6 possible pairs inside it and 3 * 2 =
      // 6 towards a group of 2. A group of one has 0 inside, and its diagonal cell becomes
      // missing.
      const double possible = g == h ? ng * (ng - 1) : ng * nh;
      const double s =
          sum[static_cast<std::size_t>(g - 1) * static_cast<std::size_t>(k) + static_cast<std::size_t>(h - 1)];
      d.fput(g, h, possible > 0 ? s / possible : static_cast<double>(missingvalue));
    }
  }
}

// The lists count from 0 and the matrix labels from 1. The matrix must already have its size, with
// at least as many rows and columns as there are labels.
void eilabels(smatrix& m, const std::vector<const char*>& rows, const std::vector<const char*>& cols) {
  m.alloclabels(0);
  for (std::size_t i = 0; i < rows.size(); ++i) m.rdvn.sput(static_cast<std::int32_t>(i + 1), rows[i]);
  for (std::size_t j = 0; j < cols.size(); ++j) m.cdvn.sput(static_cast<std::int32_t>(j + 1), cols[j]);
}

// A zero divisor gives a missing value, for instance the internal density when every group has a
// single node.
double eiratio(double a, double b) { return b != 0 ? a / b : static_cast<double>(missingvalue); }

}  // namespace

// The false returns skip log.browse(), so the log is shown only after a run that saved its node
// table.
bool eiindexpass(const eiindexsettings& s) {
  logfile log("E-I Index", logbanner);
  log.putfn("Adjacency dataset: ", s.inputfn);
  log.putstr("Attribute: ", s.attribute);
  log.putstr("# of Permutations:", std::to_string(s.perms));
  log.putstr("Random seed: ", std::to_string(s.seed));
  log.putstr("Individual E-I scores: ", s.outputfn);
  log.lf(1);

  bmatrix x;
  if (x.load(s.inputfn) != 0) return false;  // the log is closed unshown
  if (!x.square()) {
    showerror("ERROR: Proximity matrix must be square.");
    return false;
  }
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  const std::int32_t n = x.nr;
  float agree = 1;
  // Must come before the densities and the arc list. Afterwards a tie between two nodes stands in
  // both of their rows and is counted once from each end, which matches the ordered pairs used for
  // the possible counts.
  x.symmetrize(agree, 1);
  if (agree < 1) log.writeline("Warning: This procedure ignores direction of ties.");

  sivector attr;
  if (parselistspec(attr, s.attribute) != 0) return false;
  // Node i takes the attribute's entry i, so both must have the same length before the codes are
  // copied.
  if (attr.n != n) {
    showerror("Categorical attribute vector must be of length " + std::to_string(n) + ".");
    return false;
  }
  dslvector translation, size;
  // attr itself now holds the new codes 1..k, which serve as indexes from here on. translation
  // keeps the old codes for the labels, and size the number of nodes in each group.
  if (recodeascendingfreq(attr, translation, size) != 0) return false;
  eirecodetable(log, translation, "Row Attribute");
  std::vector<std::int32_t> code(static_cast<std::size_t>(n) + 1, 0);
  for (std::int32_t i = 1; i <= n; ++i) code[static_cast<std::size_t>(i)] = attr.iget(i);
  const std::int32_t k = translation.n;

  smatrix density;
  eidensities(x, code, size, translation, density);
  density.title = "Density matrix";
  log.lf(1);
  density.display(log, 1024, -1, -1);

  eiarcs arcs;
  // Any nonzero cell gives exactly one arc whatever its value, whereas the density matrix above
  // sums the values themselves. A loop always counts as internal, since both of its ends are the
  // same node.
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::uint8_t* row = x.row(i);
    for (std::int32_t j = 1; j <= n; ++j)
      if (row[j - 1] != 0 && (i != j || s.diagonal)) {
        arcs.tail.push_back(i);
        arcs.head.push_back(j);
      }
  }
  const eicounts obs = eicount(arcs, code);
  const double internal = static_cast<double>(obs.internal), external = static_cast<double>(obs.external);
  const double t = internal + external;
  log.writeline(cohesionnumber(t, 0) + " ties.");
  double maxint = 0;
  // Groups of 3 and 2 nodes give 6 + 2 = 8 ordered pairs inside, and 5 * 4 - 8 = 12 across.
  for (std::int32_t g = 1; g <= k; ++g) maxint += static_cast<double>(size.iget(g)) * (size.iget(g) - 1);
  const double maxext = static_cast<double>(n) * (n - 1) - maxint;
  // Has to stand ahead of the tables, since their shares and the index divide by t.
  if (t == 0) {  // nothing to index: said, the log closed unshown
    showerror("ERROR: File " + s.inputfn + " has no ties, so it has no E-I index.");
    return false;
  }

  smatrix whole;
  whole.allocsize(3, 4);
  eilabels(whole, {"Internal", "External", "E-I"}, {"Freq", "Pct", "Possible", "Density"});
  // The last cell of the E-I row is the index of a network with every pair tied, the same figure
  // logged below as the expected value. For 12 possible external and 8 internal ties it is 4 / 20
  // = 0.2.
  const double rows[3][4] = {
      {internal, internal / t, maxint, eiratio(internal, maxint)},
      {external, external / t, maxext, eiratio(external, maxext)},
      {external - internal, (external - internal) / t, maxext - maxint, eiratio(maxext - maxint, maxext + maxint)}};
  for (std::int32_t r = 1; r <= 3; ++r)
    for (std::int32_t c = 1; c <= 4; ++c) whole.fput(r, c, rows[r - 1][c - 1]);
  log.lf(1);
  log.writeline("Whole Network Results");
  whole.display(log, 1024, -1, 3);

  // Sender's counts, per node and per group.
  std::vector<double> nodein(static_cast<std::size_t>(n) + 1, 0), nodeex(static_cast<std::size_t>(n) + 1, 0);
  std::vector<double> groupin(static_cast<std::size_t>(k) + 1, 0), groupex(static_cast<std::size_t>(k) + 1, 0);
  // Each arc is credited to its tail alone; the head gets its share from the arc running the other
  // way.
  for (std::size_t e = 0; e < arcs.tail.size(); ++e) {
    const std::int32_t a = arcs.tail[e];
    const std::int32_t ga = code[static_cast<std::size_t>(a)];
    if (ga == code[static_cast<std::size_t>(arcs.head[e])]) {
      nodein[static_cast<std::size_t>(a)] += 1;
      groupin[static_cast<std::size_t>(ga)] += 1;
    } else {
      nodeex[static_cast<std::size_t>(a)] += 1;
      groupex[static_cast<std::size_t>(ga)] += 1;
    }
  }

  double largest = 0, smallest = 0;
  eirange(t, maxint, maxext, largest, smallest);
  const double index = (external - internal) / t;
  log.lf(1);
  log.writeline("Max possible external ties: " + eifixed(maxext));
  log.writeline("Max possible internal ties: " + eifixed(maxint));
  log.lf(1);
  log.writeline("E-I Index: " + eifixed(index));
  log.writeline("Expected value for E-I index is: " + eifixed(eiratio(maxext - maxint, maxext + maxint)));
  log.lf(1);
  log.writeline("Max possible E-I given density & group sizes: " + eifixed(largest));
  log.writeline("Min possible E-I given density & group sizes: " + eifixed(smallest));
  log.lf(1);
  // When every possible pair is tied, both limits coincide and there is no range to divide by: t =
  // 20 with 8 internal and 12 external gives 0.2 for each.
  if (largest - smallest > 0) {
    // Maps the attainable range onto -1..1. With limits 0 and 0.5, an index of 0.25 becomes 0.
    const double rescaled = 2 * (index - smallest) / (largest - smallest) - 1;
    if (std::fabs(rescaled - (external - internal)) > 0.0003) {
      log.writeline("Re-scaled E-I index: " + eifixed(rescaled));
      log.lf(1);
    }
  }

  if (s.perms > 1) {
    // Seeding right before the test makes a run repeatable: the same seed on the same data gives
    // the same shuffles.
    globalseed = static_cast<std::uint32_t>(s.seed);
    const eipermstats p = eipermutationtest(arcs, code, obs, s.perms);
    if (p.done > 0) {
      smatrix perm;
      perm.allocsize(3, 7);
      eilabels(perm, {"Internal", "External", "E-I"}, {"Obs", "Min", "Avg", "Max", "SD", "P >= Obs", "P <= Obs"});
      const double observed[3] = {internal, external, external - internal};
      const double q = p.done;
      for (std::int32_t r = 1; r <= 3; ++r) {
        const int k3 = r - 1;
        // Counts are divided by t, which shuffling does not change, so the E-I row is on the scale
        // of the index itself.
        perm.fput(r, 1, observed[k3] / t);
        perm.fput(r, 2, p.min[k3] / t);
        perm.fput(r, 3, p.mean[k3] / t);
        perm.fput(r, 4, p.max[k3] / t);
        perm.fput(r, 5, p.sd[k3] / t);
        // The observed arrangement counts as one more draw, so a p-value is never 0. If none of
        // 5000 draws reaches the observed count, the result is 1 / 5001, about 0.0002.
        perm.fput(r, 6, (static_cast<double>(p.atleast[k3]) + 1) / (q + 1));
        perm.fput(r, 7, (static_cast<double>(p.atmost[k3]) + 1) / (q + 1));
      }
      log.lf(1);
      log.writeline("Permutation Test");
      log.writeline("Number of iterations = " + std::to_string(p.done));
      perm.display(log, 1024, -1, 3);
      log.lf(1);
      // More external than internal ties tests the upper tail, else the lower.
      const double pvalue = external - internal < 1 ? (static_cast<double>(p.atmost[2]) + 1) / (q + 1)
                                                    : (static_cast<double>(p.atleast[2]) + 1) / (q + 1);
      // The smallest possible p-value is 1 / (q + 1), so with fewer than 20 draws this line cannot
      // appear.
      if (pvalue < 0.05) log.writeline("E-I Index is significant (p < 0.05)");
    }
  }

  smatrix group;
  group.allocsize(k, 4);
  group.alloclabels(0);
  const char* const cols[4] = {"Internal", "External", "Total", "E-I"};
  for (std::int32_t c = 1; c <= 4; ++c) group.cdvn.sput(c, cols[c - 1]);
  // Shared by the group and node tables. One internal and three external ties give (3 - 1) / 4 =
  // 0.5; a row without ties gets 0, not a missing value.
  auto fill = [](smatrix& m, std::int32_t r, double in, double ex) {
    const double total = in + ex;
    m.fput(r, 1, in);
    m.fput(r, 2, ex);
    m.fput(r, 3, total);
    m.fput(r, 4, total > 0 ? (ex - in) / total : 0);
  };
  for (std::int32_t g = 1; g <= k; ++g) {
    group.rdvn.sput(g, std::to_string(translation.iget(g)));
    fill(group, g, groupin[static_cast<std::size_t>(g)], groupex[static_cast<std::size_t>(g)]);
  }
  log.lf(1);
  log.writeline("Group level E-I Index");
  group.display(log, 1024, -1, 3);

  smatrix node;
  node.allocsize(n, 4);
  node.alloclabels(0);
  for (std::int32_t c = 1; c <= 4; ++c) node.cdvn.sput(c, cols[c - 1]);
  node.rdvn.copy(x.rdvn);
  for (std::int32_t i = 1; i <= n; ++i)
    fill(node, i, nodein[static_cast<std::size_t>(i)], nodeex[static_cast<std::size_t>(i)]);
  log.lf(1);
  log.writeline("Individual Level E-I Index");
  // Saved before it is displayed, so the log never names a dataset that failed to save.
  if (node.save(s.outputfn) != 0) return false;
  node.display(log, 1024, -1, 3);
  log.writeline("Individual E-I values saved as dataset " + s.outputfn);
  lastoutput = s.inputfn;
  log.browse();
  return true;
}

}  // namespace vt
