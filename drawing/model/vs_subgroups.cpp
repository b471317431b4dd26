/*
 * Splits a network into subgroups and writes the results back to the graph: Simmelian ties become
 * weights in four relations, and Girvan-Newman partitions, factions and polished clusterings
 * become node attributes that can colour the nodes. The searches work on dense rows 1..n, built
 * from the links in use, and not on node numbers, so each result is mapped back from row to node
 * before it is stored. Two local helpers carry the pricing: one keeps the counts of a faction
 * partition in step with single moves, the other counts how many rows already sit in their best
 * group.
 */
#include "drawing/model/vs_subgroups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/matrices/utimat.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utsvec.h"
#include "core/vectors/utvec.h"
#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_fields.h"
#include "foundation/uglobalrandom.h"
#include "kernels/cluster/upartitionsearch.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/graphs/utnodelist.h"
#include "kernels/groups/ufactioncosts.h"
#include "kernels/groups/ugirvannewman.h"
#include "platform/system/folders.h"

namespace vt::drawing {

// The wording depends on girvannewman, which records partitions by rising cluster count and
// colours by the first one with at least 2 clusters.
const char* const gnclosingnote =
    "Nodes automatically colored according to partition with fewest groups. To color nodes by partitions with more "
    "groups, open the Node Color window.";

namespace {

using nbrlists = std::vector<std::vector<std::int32_t>>;

// Width pads on the left and 0 means no padding: 2 with width 7 and 3 decimals gives "  2.000".
// Output beyond 63 characters is cut by snprintf.
std::string vssubgroups_fixed(double v, int width, int decimals) {
  char b[64];
  std::snprintf(b, sizeof b, "%*.*f", width, decimals, v);
  return b;
}

// Rows 1..n of a list as neighbour arrays (entry 0 empty).
nbrlists vssubgroups_lists(const tadjlist& adj) {
  // One extra entry lets rows be used 1-based, as in the adjacency list.
  nbrlists r(static_cast<std::size_t>(adj.nr) + 1);
  for (std::int32_t i = 1; i <= adj.nr; ++i)
    for (std::int32_t w : adj.altersof(i)) r[static_cast<std::size_t>(i)].push_back(w);
  return r;
}

}  // namespace

// ---- Simmelian ties ------------------------------------------------------------------

void simmelianties(TGraph& g) {
  // The ties are read into adj before the four result relations are created and zeroed, so the
  // classification below rests on the network as it stood on entry.
  tadjlist adj;
  if (!g.buildadjlist(adj, false, false, false, false)) return;
  const std::int32_t simmel = g.getrelationid("Simmelian", true);
  const std::int32_t sole = g.getrelationid("Sole-Symmetric", true);
  const std::int32_t asym = g.getrelationid("Asymmetric", true);
  const std::int32_t decomp = g.getrelationid("Simmelian Decomp", true);
  // Unavailable links are cleared too, so a second run leaves no mark of an earlier one; a link
  // skipped below ends with 0 in all four relations.
  for (std::int32_t k = 1; k <= g.nl; ++k)
    for (std::int32_t r : {simmel, sole, asym, decomp}) g.link(k).safeputweight(r, 0);
  // Maps a node to its row in the list; 0 or less means it has none, and the link is then skipped.
  auto rowof = [&](std::int32_t node) { return g.validnode(node) ? adj.cdsl.getvalue(node) : 0; };
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    TLink& l = g.link(k);
    if (l.f == l.t || !g.linkavail(k)) continue;
    // The ends are swapped on purpose: a is the row of the link's t end and b of its f end, so
    // istie(a, b) looks for the tie running the opposite way. Without it the link is asymmetric.
    const std::int32_t a = rowof(l.t), b = rowof(l.f);
    if (a <= 0 || b <= 0) continue;
    if (adj.istie(a, b)) {
      bool embedded = false;
      // A mutual tie is embedded when a third row x has ties both ways with both ends. Coming from
      // altersof(a) gives a to x; the three istie calls test b to x, x to a and x to b. One such x
      // is enough.
      for (std::int32_t x : adj.altersof(a))
        if (x != a && x != b && adj.istie(b, x) && adj.istie(x, a) && adj.istie(x, b)) {
          embedded = true;
          break;
        }
      l.safeputweight(embedded ? simmel : sole, 1);
      // The decomposition codes the kinds in one relation: 3 embedded, 2 mutual but not embedded,
      // 1 asymmetric, 0 unclassified.
      l.safeputweight(decomp, embedded ? 3.0f : 2.0f);
    } else {
      l.safeputweight(asym, 1);
      l.safeputweight(decomp, 1);
    }
  }
}

// ---- Girvan-Newman --------------------------------------------------------------------

namespace {

// Q of one partition over the arcs of the starting list: the sum over
// clusters of e(p, p) - a(p) b(p), e the share of arcs from p to q.
double vssubgroups_modularity(const nbrlists& arcs, const std::vector<std::int32_t>& comp, std::int32_t n) {
  // Cluster numbers are taken as 1..k, with k the largest found but never above n, which bounds
  // the three count arrays.
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= n; ++i) k = std::max(k, comp[static_cast<std::size_t>(i)]);
  k = std::min(k, n);
  std::vector<double> within(static_cast<std::size_t>(k) + 1, 0), out(within), in(within);
  double total = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j : arcs[static_cast<std::size_t>(i)]) {
      if (j < 1 || j > n) continue;
      // The total is raised before the cluster check, so an arc with an end outside 1..k still
      // counts in the denominator though it adds to no cluster.
      total += 1;
      const std::int32_t p = comp[static_cast<std::size_t>(i)], q = comp[static_cast<std::size_t>(j)];
      if (p < 1 || p > k || q < 1 || q > k) continue;
      out[static_cast<std::size_t>(p)] += 1;
      in[static_cast<std::size_t>(q)] += 1;
      if (p == q) within[static_cast<std::size_t>(p)] += 1;
    }
  if (total <= 0) return 0;
  // Example: arcs 1-2, 2-1, 3-4 and 4-3 with clusters {1,2} and {3,4} give total 4. Each cluster
  // has within 2, in 2 and out 2, so it adds 0.5 - 0.5 * 0.5 = 0.25, and Q = 0.5. One cluster
  // holding everything gives 1 - 1 = 0.
  double q = 0;
  for (std::int32_t p = 1; p <= k; ++p)
    q += within[static_cast<std::size_t>(p)] / total -
         (in[static_cast<std::size_t>(p)] / total) * (out[static_cast<std::size_t>(p)] / total);
  return q;
}

// One recorded stage of the division; comp is indexed by adjacency row, not by node number.
struct vssubgroups_partition {
  std::int32_t clusters = 0;
  std::vector<std::int32_t> comp;  // 1..n
};

}  // namespace

// Removes ties step by step, keeps the partition each time the number of clusters reaches a new
// high within nmin..nmax, then stores each kept partition as a text attribute with its Q. A
// network without usable rows still gets the closing memo lines, but no attribute.
void girvannewman(TGraph& g, std::int32_t nmin, std::int32_t nmax, std::vector<std::string>& memo) {
  tadjlist adj;
  if (!g.buildactivenonisolateadjlist(adj, true)) return;
  if (!adj.symunion()) throw eallocerror();  // a graph half symmetrized gives no groups
  const std::int32_t n = adj.nr;
  // A copy of the symmetrized ties before any removal. Q is measured against it, since the
  // divider's own list shrinks with each step.
  const nbrlists start = vssubgroups_lists(adj);
  // The side file of old runs, kept empty; it belongs with the scratch files.
  std::ofstream((std::filesystem::path(sys::tempfolder()) / "ng.txt").string(), std::ios::trunc);
  std::vector<vssubgroups_partition> found;
  if (n > 0) {
    // The divider gets a list of its own to cut up, filled from start.
    tnodelist work;
    if (!work.allocate(n, n, 1, true, false)) return;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j : start[static_cast<std::size_t>(i)]) work.appendalter(i, j);
    gnrule rule;
    rule.decimals = 3;
    rule.eacharc = true;
    rule.least = 0.0003f;
    gndivider div(work, rule);
    memo.emplace_back("Thinking ...");
    // The number of unordered pairs of rows, an upper limit on ties to remove: 5 rows give 10. The
    // product is taken in 64 bits because n * (n - 1) can overflow 32.
    const std::int64_t bound = static_cast<std::int64_t>(n) * (n - 1) / 2;
    std::int32_t c = 0, last = 0;
    for (std::int64_t k = 1; k <= bound; ++k) {
      if (k % 100 == 0)
        memo.push_back(std::to_string(k) + " of a maximum of " + std::to_string(bound) + " iterations completed.");
      // Stops once all rows are separate, fewer than two arcs remain (a symmetric tie takes two),
      // or nmax is reached. As c starts at 0, the clusters are first counted after the first
      // removal.
      if (c >= n || div.arcs() < 2 || c >= nmax) break;
      if (div.step(nullptr) != gnstep::removed) break;
      c = div.clusters();
      // Most removals do not split anything. Requiring c > last keeps one partition per cluster
      // count and leaves found in rising order, which the colouring below relies on. If a step
      // jumps from 2 to 4 clusters, there is no partition with 3.
      if (c > last && c >= nmin && c <= nmax) {
        found.push_back({c, div.components()});
        last = c;
      }
      if (c > nmax) break;
    }
  }
  memo.emplace_back(" ");
  memo.emplace_back("Partition information:");
  double q = 0;
  bool coloured = false;
  for (const auto& p : found) {
    // Nodes without a row, such as isolates, keep "0".
    std::vector<std::string> values(static_cast<std::size_t>(g.np), "0");
    for (std::int32_t j = 1; j <= n; ++j) {
      char b[16];
      // Padding to five places makes text order agree with number order: "    2" sorts before "
      // 10", while "2" would sort after "10".
      std::snprintf(b, sizeof b, "%5d", p.comp[static_cast<std::size_t>(j)]);
      // rdsl turns row j into its node number; values starts at 0, hence the - 1.
      values[static_cast<std::size_t>(adj.rdsl.getvalue(j) - 1)] = b;
    }
    if (n > 1) q = vssubgroups_modularity(start, p.comp, n);
    const std::string label = std::to_string(p.clusters), qtext = vssubgroups_fixed(q, 0, 3);
    memo.push_back("Partition w/ " + label + " clusters: Q = " + qtext);
    const std::int32_t at = g.addtextattribute("*ngPart_" + label + " (Q=" + qtext + ")", values, nullptr);
    // Only the first partition with at least 2 clusters colours the nodes, and only if its
    // attribute was added.
    if (!coloured && p.clusters >= 2 && at >= 0) {
      g.colorbyattrib(at);
      coloured = true;
    }
  }
}

// ---- factions ---------------------------------------------------------------------------

namespace {

// The counts of a partition the two criteria need, kept for the last
// partition priced so a move is priced from them in O(n).
struct vssubgroups_factionstate {
  // Symmetric neighbour lists without loops or duplicates; the factor 2 in moved() depends on
  // this. Neither pointer is owned, so both targets must outlive the state.
  const nbrlists* nbrs = nullptr;
  // Null unless the quality criterion is used; the distance sums are then skipped and sumd stays
  // 0.
  const timat* dist = nullptr;
  std::int32_t n = 0, k = 0;
  // Mean and standard deviation of the distances over all ordered pairs of different rows.
  double meand = 0, sdd = 0;
  // Each tie counts twice, once from each end, in arcs as in inside; pairs likewise counts ordered
  // pairs.
  std::int64_t arcs = 0;
  // of the cached partition
  std::vector<std::int32_t> part, size;
  std::int64_t inside = 0;  // arcs within groups
  double pairs = 0, sumd = 0;

  std::int32_t d(std::int32_t i, std::int32_t j) const { return dist->getvalue(i, j); }

  // An empty part, as before the first count, never matches. The comparison takes O(n), far less
  // than a recount with distances, which takes O(n * n).
  bool cached(const sivector& p) const {
    if (part.size() != static_cast<std::size_t>(n) + 1) return false;
    for (std::int32_t i = 1; i <= n; ++i)
      if (part[static_cast<std::size_t>(i)] != p[i]) return false;
    return true;
  }
  // Recounts everything from p, taking O(n * n) when distances are in use. All later moves start
  // from these figures.
  void count(const std::vector<std::int32_t>& p) {
    part = p;
    size.assign(static_cast<std::size_t>(k) + 1, 0);
    for (std::int32_t i = 1; i <= n; ++i) {
      const std::int32_t gi = p[static_cast<std::size_t>(i)];
      if (gi >= 1 && gi <= k) ++size[static_cast<std::size_t>(gi)];
    }
    inside = 0;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j : (*nbrs)[static_cast<std::size_t>(i)])
        if (p[static_cast<std::size_t>(i)] == p[static_cast<std::size_t>(j)]) ++inside;
    pairs = 0;
    // A group of s rows holds s * (s - 1) ordered pairs, so 3 rows give 6; empty groups and
    // singletons give 0.
    for (std::int32_t s : size) pairs += static_cast<double>(s) * (s - 1);
    sumd = 0;
    if (dist)
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j)
          if (i != j && p[static_cast<std::size_t>(i)] == p[static_cast<std::size_t>(j)]) sumd += d(i, j);
  }
  void ensure(const sivector& p) {
    if (cached(p)) return;
    std::vector<std::int32_t> v(static_cast<std::size_t>(n) + 1, 0);
    for (std::int32_t i = 1; i <= n; ++i) v[static_cast<std::size_t>(i)] = p[i];
    count(v);
  }
  // Ties between groups plus within-group pairs without a tie. Example: ties 1-2, 2-3, 3-4 in
  // groups {1,2} and {3,4} give arcs 6, inside 4, pairs 4, so (6 - 4) + (4 - 4) = 2: the one cut
  // tie, counted from both ends.
  double speed(double pr, double in) const { return (static_cast<double>(arcs) - in) + (pr - in); }
  // The correlation, over ordered pairs, between being in the same group and distance. Groups of
  // close rows make it negative, so lower is better. It is 0 where a correlation is undefined:
  // fewer than 2 rows, all pairs or none within groups, or equal distances throughout.
  double quality(double pr, double su) const {
    const double m = static_cast<double>(n) * (n - 1);
    if (m < 1) return 0;
    const double p = pr / m, sp = std::sqrt((1 - p) * p);
    if (!(sp > 0) || !(sdd > 0)) return 0;
    return (su / m - p * meand) / (sp * sdd);
  }
  // The counts after moving item to group: pairs, inside arcs, distance sum.
  void moved(std::int32_t item, std::int32_t group, double& pr, double& in, double& su, bool withdist = true) const {
    const std::int32_t from = part[static_cast<std::size_t>(item)];
    pr = pairs;
    in = static_cast<double>(inside);
    su = sumd;
    if (from == group) return;
    // The row leaves size - 1 partners and gains the whole target group, each counted in both
    // directions. From a group of 3 to one of 1, pairs goes from 6 by -4 + 2 to 4, which is two
    // groups of 2.
    pr += -2.0 * (size[static_cast<std::size_t>(from)] - 1) + 2.0 * size[static_cast<std::size_t>(group)];
    for (std::int32_t j : (*nbrs)[static_cast<std::size_t>(item)]) {
      if (j == item) continue;
      // A tie is two arcs, one in each row's list, so it leaves or enters the inside count as 2.
      if (part[static_cast<std::size_t>(j)] == from) in -= 2;
      if (part[static_cast<std::size_t>(j)] == group) in += 2;
    }
    if (dist && withdist)
      for (std::int32_t j = 1; j <= n; ++j) {
        if (j == item) continue;
        if (part[static_cast<std::size_t>(j)] == from) su -= d(item, j) + d(j, item);
        if (part[static_cast<std::size_t>(j)] == group) su += d(item, j) + d(j, item);
      }
  }
  // Makes the move, the counts kept in step.
  void move(std::int32_t item, std::int32_t group) {
    double pr = 0, in = 0, su = 0;
    // The new counts must be worked out before size and part change, because moved() reads the old
    // partition.
    moved(item, group, pr, in, su);
    --size[static_cast<std::size_t>(part[static_cast<std::size_t>(item)])];
    ++size[static_cast<std::size_t>(group)];
    part[static_cast<std::size_t>(item)] = group;
    pairs = pr;
    inside = static_cast<std::int64_t>(in);
    sumd = su;
  }
};

// Untied pairs within groups times ties between groups; 0 as soon as either is 0. Rounding to
// single precision means that a difference too small for a float does not count as an improvement.
double vssubgroups_polishcost(double arcs, double pairs, double inside) {
  return static_cast<double>(static_cast<float>((pairs - inside) * (arcs - inside)));
}

// First improvement on (P - I) E: a row takes the first other group that
// lowers the cost, up to 15 passes, until a pass keeps no move.
void vssubgroups_polish(vssubgroups_factionstate& s, std::vector<std::int32_t>& part) {
  // A full recount, since the searches may have left the state on another partition or, for the
  // Hamming cost, never filled it.
  s.count(part);
  const auto arcs = static_cast<double>(s.arcs);
  double best = vssubgroups_polishcost(arcs, s.pairs, static_cast<double>(s.inside));
  for (std::int32_t pass = 0; pass < 15; ++pass) {
    bool kept = false;
    for (std::int32_t i = 1; i <= s.n; ++i) {
      const std::int32_t own = s.part[static_cast<std::size_t>(i)];
      for (std::int32_t gr = 1; gr <= s.k; ++gr) {
        if (gr == own) continue;
        double pr = 0, in = 0, su = 0;
        // Distances are left out of the trial because this cost does not use them; move() brings
        // sumd up to date for a move that is kept.
        s.moved(i, gr, pr, in, su, false);
        const double c = vssubgroups_polishcost(arcs, pr, in);
        if (c < best) {
          best = c;
          kept = true;
          s.move(i, gr);
          break;
        }
      }
    }
    if (!kept) break;
  }
  part = s.part;
}

}  // namespace

// Ties among nodes of degree 2 or more form the core that is searched; a node of degree 1 later
// copies the group of its neighbour. Returns an empty string on success and otherwise the message
// to show, in which case no attribute has been added.
std::string factions(TGraph& g, std::int32_t k, bool quality, std::string& memoline, std::int64_t* pricedmoves) {
  memoline.clear();
  if (pricedmoves) *pricedmoves = 0;
  if (k < 1) return "The number of groups must be at least 1.";
  tivec deg;
  if (!g.getdegree(deg)) return "Not enough memory for the degrees.";
  auto degree = [&](std::int32_t i) { return deg.getvalue(i); };
  std::vector<std::int32_t> rowof(static_cast<std::size_t>(g.np) + 1, 0), nodeat(1, 0), pendants;
  std::vector<char> pendant(static_cast<std::size_t>(g.np) + 1, 0);
  nbrlists nbrs(1);
  // Gives a node its row on first use, so rows follow the order of the links and nodes without a
  // core tie get none. Row 0 stands for not yet numbered.
  auto row = [&](std::int32_t i) {
    auto& r = rowof[static_cast<std::size_t>(i)];
    if (r == 0) {
      nodeat.push_back(i);
      nbrs.emplace_back();
      r = static_cast<std::int32_t>(nodeat.size()) - 1;
    }
    return r;
  };
  for (std::int32_t e = 1; e <= g.nl; ++e) {
    if (!g.linkavail(e)) continue;
    const std::int32_t f = g.link(e).f, t = g.link(e).t;
    // A link touching a node of degree below 2 stays out of the search; its degree-1 ends are
    // noted once each.
    if (degree(f) < 2 || degree(t) < 2) {
      for (std::int32_t x : {f, t})
        if (degree(x) == 1 && !pendant[static_cast<std::size_t>(x)]) {
          pendant[static_cast<std::size_t>(x)] = 1;
          pendants.push_back(x);
        }
      continue;
    }
    if (f == t) continue;
    const std::int32_t a = row(f), b = row(t);
    auto add = [&](std::int32_t x, std::int32_t y) {
      auto& l = nbrs[static_cast<std::size_t>(x)];
      // Parallel links and links in both directions collapse into one neighbour entry, which keeps
      // the ties binary.
      if (std::find(l.begin(), l.end(), y) == l.end()) l.push_back(y);
    };
    add(a, b);
    add(b, a);
  }
  const auto n = static_cast<std::int32_t>(nodeat.size()) - 1;
  if (n > 0 && k > n)
    return "The number of groups (" + std::to_string(k) + ") is more than the " + std::to_string(n) +
           " nodes that can be grouped.";
  std::vector<std::string> values(static_cast<std::size_t>(g.np), "0");
  if (n > 0) {
    randomize();
    vssubgroups_factionstate s;
    s.nbrs = &nbrs;
    s.n = n;
    s.k = k;
    for (const auto& l : nbrs) s.arcs += static_cast<std::int64_t>(l.size());
    timat dist;
    // Geodesic distances over the core ties alone, so paths through nodes left out of the core do
    // not count.
    if (quality) {
      tadjlist core;
      if (!core.allocsize(n, n)) return "Not enough memory for the distances.";
      core.Clear();
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j : nbrs[static_cast<std::size_t>(i)]) core.addarc(i, j);
      std::int32_t unreached = 0;
      if (!core.getdistances(dist, unreached, -2147483647)) return "Not enough memory for the distances.";
      double sum = 0, sq = 0, m = 0;
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j)
          if (i != j) {
            sum += dist.getvalue(i, j);
            sq += static_cast<double>(dist.getvalue(i, j)) * dist.getvalue(i, j);
            m += 1;
          }
      if (m > 0) {
        s.meand = sum / m;
        // Rounding can turn a variance of zero slightly negative, so it is held at 0 before the
        // root.
        s.sdd = std::sqrt(std::max(0.0, sq / m - s.meand * s.meand));
      }
      s.dist = &dist;
    }
    sivector part;
    part.allocsize(n);
    // Deals the rows out in turn, so with k = 3 rows 1 to 5 get 1, 2, 3, 1, 2. As k is at most n,
    // each group starts with a row.
    for (std::int32_t j = 1; j <= n; ++j) part[j] = static_cast<smallint>(((j - 1) % k) + 1);
    auto value = [&](double pr, double in, double su) { return quality ? s.quality(pr, su) : s.speed(pr, in); };
    // Speed is the Hamming cost of the faction searches: within-group
    // pairs without a tie plus ties between groups.
    std::unique_ptr<factionfit> hamming;
    if (!quality) {
      smatrix x;
      x.allocsize(n, n);
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) x.setvalue(i, j, 0);
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j : nbrs[static_cast<std::size_t>(i)]) x.setvalue(i, j, 1);
      hamming = std::make_unique<factionfit>(x, k, factionmeasure::hamming);
    }
    // With quality the counts come from the cached state; with speed factionfit does the pricing
    // and s is not touched until the polish.
    const tabucost cost = [&](const sivector& p, smallint&) -> extended {
      if (hamming) return hamming->cost(p);
      s.ensure(p);
      return value(s.pairs, static_cast<double>(s.inside), s.sumd);
    };
    // Prices a move without making it: p still holds the old partition, and the cached counts are
    // adjusted in local copies.
    const tabumovecost movecost = [&](const sivector& p, std::int32_t item, std::int32_t group, extended,
                                      smallint&) -> extended {
      if (pricedmoves) ++*pricedmoves;
      if (hamming) return hamming->movecost(p, item, group);
      s.ensure(p);
      double pr = 0, in = 0, su = 0;
      s.moved(item, group, pr, in, su);
      return value(pr, in, su);
    };
    float best = 0;
    // -1 and 0 are the lowest values a correlation and a Hamming count can take.
    tabusearch(part, best, n, quality ? -1.0f : 0.0f, k, 100, 10, cost, movecost);
    std::vector<std::int32_t> p(static_cast<std::size_t>(n) + 1, 0);
    for (std::int32_t j = 1; j <= n; ++j) p[static_cast<std::size_t>(j)] = part[j];
    // The polish runs under both criteria, by its own product cost. The fitness reported is
    // therefore taken from s afterwards and not from best, which belongs to the partition before
    // the polish.
    vssubgroups_polish(s, p);
    memoline = "Fitness = " + vssubgroups_fixed(value(s.pairs, static_cast<double>(s.inside), s.sumd), 7, 3);
    for (std::int32_t j = 1; j <= n; ++j)
      values[static_cast<std::size_t>(nodeat[static_cast<std::size_t>(j)] - 1)] =
          std::to_string(p[static_cast<std::size_t>(j)]);
  }
  // Must follow the filling of values, since a pendant copies the text of the other end of its
  // first available link. Two pendants tied only to each other, or a pendant whose neighbour has
  // no row, keep "0".
  for (std::int32_t x : pendants) {
    std::int32_t other = x;
    for (std::int32_t e = 1; e <= g.nl; ++e)
      if (g.linkavail(e) && (g.link(e).f == x || g.link(e).t == x)) {
        other = g.link(e).f == x ? g.link(e).t : g.link(e).f;
        break;
      }
    values[static_cast<std::size_t>(x - 1)] = values[static_cast<std::size_t>(other - 1)];
  }
  const std::int32_t at = g.addtextattribute("*Factions" + std::to_string(k), values, nullptr);
  if (at >= 0) {
    g.colorbyattrib(at);
    g.currentattr = at;
  }
  return {};
}

// ---- polishing a clustering ----------------------------------------------------------

namespace {

// Rows whose own group is their best: the lowest-numbered group with the
// most neighbours, the own group when no neighbour is grouped.
std::int32_t vssubgroups_fitness(const nbrlists& nbrs, const std::vector<std::int32_t>& p, std::int32_t k,
                                 std::vector<std::int32_t>& t) {
  const auto n = static_cast<std::int32_t>(nbrs.size()) - 1;
  std::int32_t fit = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    t.assign(static_cast<std::size_t>(k) + 1, 0);
    for (std::int32_t j : nbrs[static_cast<std::size_t>(i)]) {
      const std::int32_t gj = p[static_cast<std::size_t>(j)];
      if (gj >= 1 && gj <= k) ++t[static_cast<std::size_t>(gj)];
    }
    std::int32_t best = p[static_cast<std::size_t>(i)], most = 0;
    // The strict comparison lets the lowest number win a tie: a row in group 2 with one neighbour
    // each in groups 1 and 2 has best 1 and does not count as fitting.
    for (std::int32_t gr = 1; gr <= k; ++gr)
      if (t[static_cast<std::size_t>(gr)] > most) {
        most = t[static_cast<std::size_t>(gr)];
        best = gr;
      }
    if (best == p[static_cast<std::size_t>(i)]) ++fit;
  }
  return fit;
}

}  // namespace

// Improves a starting grouping by moving one row at a time to the group that makes the most rows
// fit, then stores the result as "Polished". moves counts the changes made; an error message is
// returned before anything is stored.
std::string polishclustering(TGraph& g, const polishsettings& s, std::int32_t& moves, bool* stop) {
  moves = 0;
  tadjlist adj;
  if (!g.buildactivenonisolateadjlist(adj, true)) return "Not enough memory for the network.";
  const std::int32_t n = adj.nr;
  const nbrlists nbrs = vssubgroups_lists(adj);
  std::vector<std::int32_t> p(static_cast<std::size_t>(n) + 1, 0);
  std::int32_t k = 0;
  // A negative position, as for the random start, leads to the branch that needs a number of
  // groups.
  const std::int32_t at = s.randominitial ? -1 : g.GetAttributePosition(s.attribute, false);
  if (at >= 0) {
    std::map<std::string, std::int32_t> code;
    for (std::int32_t j = 1; j <= n; ++j) {
      // A missing value would start a group of its own.
      if (!g.knownattribute(adj.rdsl.getvalue(j), at))
        return "Polish a Clustering: node \"" + g.node(adj.rdsl.getvalue(j)).key() + "\" has no value of \"" +
               s.attribute + "\"; give every node one or start from a random clustering.";
      const std::string& v = g.attribute(adj.rdsl.getvalue(j), at);
      auto it = code.find(v);
      // Values are numbered by first appearance: "b", "a", "b" become 1, 2, 1. The comparison is
      // on exact text.
      if (it == code.end()) it = code.emplace(v, static_cast<std::int32_t>(code.size()) + 1).first;
      p[static_cast<std::size_t>(j)] = it->second;
    }
    k = static_cast<std::int32_t>(code.size());
  } else {
    if (!vsfieldinteger(s.numberofgroups, k) || k < 1)
      return "The number of groups must be a whole number of at least 1.";
    if (n > 0 && k > n)
      return "The number of groups (" + std::to_string(k) + ") is more than the " + std::to_string(n) +
             " nodes that have ties.";
    tivec start;
    start.allocsize(n, true);
    start.n = n;
    // Dealing out in turn before shuffling keeps group sizes within one of each other: 5 rows in 2
    // groups always give 3 and 2.
    for (std::int32_t j = 1; j <= n; ++j) start.setvalue(j, ((j - 1) % k) + 1);
    randomize();
    start.randomlypermute(false);
    for (std::int32_t j = 1; j <= n; ++j) p[static_cast<std::size_t>(j)] = start.getvalue(j);
  }
  std::int32_t iterations = 0;
  // An unreadable count means no passes, so the starting grouping is stored as it is.
  if (!vsfieldinteger(s.maxiterations, iterations)) iterations = 0;
  std::vector<std::int32_t> t, size;
  for (std::int32_t it = 0; it < iterations; ++it) {
    // A stop request is looked at between passes only, and the grouping reached so far is still
    // stored.
    if (stop && *stop) {
      *stop = false;
      break;
    }
    for (std::int32_t a = 1; a <= n; ++a) {
      size.assign(static_cast<std::size_t>(k) + 1, 0);
      // Recounted for each row because earlier moves in the same pass change the sizes.
      for (std::int32_t j = 1; j <= n; ++j) ++size[static_cast<std::size_t>(p[static_cast<std::size_t>(j)])];
      const std::int32_t own = p[static_cast<std::size_t>(a)];
      // The last member of a group may not leave, so no group is emptied and k stays valid.
      if (size[static_cast<std::size_t>(own)] <= 1) continue;
      std::int32_t fit = vssubgroups_fitness(nbrs, p, k, t), win = own;
      for (std::int32_t gr = 1; gr <= k; ++gr) {
        // Each trial is written into p itself, because moving a row also changes which group is
        // best for its neighbours. The row must be set to win after the loop, or it would stay in
        // group k.
        p[static_cast<std::size_t>(a)] = gr;
        const std::int32_t f = vssubgroups_fitness(nbrs, p, k, t);
        // Only a strict gain moves the row, so it stays put on equal fitness, and the
        // lowest-numbered of equally good groups wins.
        if (f > fit) {
          fit = f;
          win = gr;
        }
      }
      p[static_cast<std::size_t>(a)] = win;
      if (win != own) ++moves;
    }
  }
  tsvec out;
  out.allocsize(n, true);
  out.n = n;
  for (std::int32_t j = 1; j <= n; ++j) out.setvalue(j, p[static_cast<std::size_t>(j)]);
  // The vector is in row order; adj.rdsl goes with it to tell which node each row is.
  const std::int32_t pos = g.addattribute("Polished", out, adj.rdsl);
  if (pos >= 0) g.colorbyattrib(pos);
  return {};
}

}  // namespace vt::drawing
