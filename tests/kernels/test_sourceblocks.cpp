// The all-sources kernels give the same results bit for bit whatever the
// number of threads: the sources run in fixed blocks, added in block order.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/vectors/utdvec.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utsvec.h"
#include "kernels/graphs/uadjlist.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/graphs/utnodelist.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"

namespace vt {
namespace {

// A random graph of n nodes with the given number of arcs (undirected: each
// edge both ways), a few isolated nodes, so searches leave pairs unreached.
struct sourceblockgraph {
  // The constructor's pick uses this member, so it has to be initialised first. It must be at
  // least 4, or the range 1 to n - 3 is empty.
  std::int32_t n;
  std::vector<std::pair<std::int32_t, std::int32_t>> arcs;
  // Makes ties draws, not ties arcs: a draw of a node with itself or of an arc already present
  // adds nothing. The same seed repeats the same draws, which lets the runs being compared share
  // one graph.
  sourceblockgraph(std::int32_t nodes, std::int32_t ties, bool undirected, std::uint32_t seed) : n(nodes) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<std::int32_t> pick(1, n - 3);  // the last three stay apart
    // One flag per ordered pair, row by row from 0: with n = 300, arc (2, 5) is flag 1 * 300 + 4 =
    // 304.
    std::vector<char> seen(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
    auto add = [&](std::int32_t a, std::int32_t b) {
      char& c = seen[static_cast<std::size_t>(a - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(b - 1)];
      if (c) return;
      c = 1;
      arcs.push_back({a, b});
    };
    for (std::int32_t k = 0; k < ties; ++k) {
      const std::int32_t a = pick(gen), b = pick(gen);
      if (a == b) continue;
      add(a, b);
      if (undirected) add(b, a);
    }
  }
  // Slot 0 of a row holds its count and row 0 stays empty, so nodes index from 1. Neighbours stay
  // in the order drawn: arcs from node 1 to 4 and then 2 give the row {2, 4, 2}.
  int2way lists() const {
    int2way l(static_cast<std::size_t>(n) + 1, std::vector<std::int32_t>(1, 0));
    for (auto [a, b] : arcs) l[static_cast<std::size_t>(a)].push_back(b);
    for (auto& r : l) r[0] = static_cast<std::int32_t>(r.size()) - 1;
    return l;
  }
  void fill(tadjlist& g) const {
    g.allocate(n, n, 1, true, true);
    for (auto [a, b] : arcs) g.addarc(a, b);
  }
  void fill(simatrix& m) const {
    m.allocsize(n, n);
    for (auto [a, b] : arcs) m.setvalue(a, b, 1);
  }
  void fill(tnodelist& g) const {
    g.allocsize(n, n);
    for (auto [a, b] : arcs) g.addarc(a, b);
  }
};

// Compares bytes rather than values: 0.0 and -0.0 differ here though == calls them equal, and a
// NaN matches an identical NaN.
template <class T>
bool sourceblocksamebits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// Every kernel's results as bytes, computed with the given number of threads.
std::vector<std::vector<unsigned char>> sourceblockresults(const sourceblockgraph& rg, int threads) {
  sys::setthreadcount(threads);
  std::vector<std::vector<unsigned char>> out;
  // Copies the bytes at once, so a buffer may be handed to the next kernel as soon as it has been
  // kept.
  auto keep = [&out](const void* p, std::size_t bytes) {
    const auto* c = static_cast<const unsigned char*>(p);
    out.emplace_back(c, c + bytes);
  };
  const int2way lists = rg.lists();
  const std::int32_t n = rg.n;

  std::vector<double> bet;
  nodebetweennesskernel(lists, bet, n);
  keep(bet.data(), bet.size() * sizeof(double));

  smatrix e;
  // bet is passed in again here, which is why the node kernel's scores were kept first.
  edgebetweennesskernel(lists, e, bet, n);
  keep(e.cell.data(), e.cell.size() * sizeof(float));
  keep(bet.data(), bet.size() * sizeof(double));

  tadjlist g;
  rg.fill(g);
  tsmat em;
  tdvec db;
  edgebetweennessmatrix(g, em, db);
  for (std::int32_t i = 1; i <= n; ++i) {
    keep(std::as_const(em).row(i), static_cast<std::size_t>(n) * sizeof(float));
    const double x = db.getvalue(i);
    keep(&x, sizeof x);
  }

  tsvec b, far, prox;
  tdvec rcl;
  betweennessanddistancesums(g, b, far, rcl, nullptr, 7);
  proximalbetweenness(prox, g);
  for (std::int32_t i = 1; i <= n; ++i) {
    // single vectors: their values are floats, so the cast is exact
    const float v[3] = {static_cast<float>(b.getvalue(i)), static_cast<float>(far.getvalue(i)),
                        static_cast<float>(prox.getvalue(i))};
    // Kept apart from the floats, as a double, so that no low bits are lost in a narrowing.
    const double r = rcl.getvalue(i);
    keep(v, sizeof v);
    keep(&r, sizeof r);
  }

  geodesictable t;
  EXPECT_TRUE(geodesiccounts(g, t));
  keep(t.dist.data(), t.dist.size() * sizeof(std::int32_t));
  keep(t.count.data(), t.count.size() * sizeof(double));

  simatrix m;
  rg.fill(m);
  std::int32_t unreached = 0;
  // Distances replace the ties in m itself, so m is filled from the graph just for this call.
  allgeodistances(m, unreached);
  keep(m.cell.data(), m.cell.size() * sizeof(std::int16_t));
  keep(&unreached, sizeof unreached);

  timat dm;
  distancematrix(g, dm, unreached, -2147483647);
  // Column 1 lies one past rowdata, hence the + 1.
  for (std::int32_t i = 1; i <= n; ++i) keep(dm.rowdata(i) + 1, static_cast<std::size_t>(n) * sizeof(std::int32_t));
  keep(&unreached, sizeof unreached);

  tnodelist nl;
  rg.fill(nl);
  tsmat d;
  d.allocsize(n, n);
  nl.getdistances(d);
  for (std::int32_t i = 1; i <= n; ++i) keep(std::as_const(d).row(i), static_cast<std::size_t>(n) * sizeof(float));
  return out;
}

TEST(SourceBlocks, OneAndSeveralThreadsGiveTheSameBits) {
  // Graphs of many blocks, directed and undirected, sparse and dense.
  const sourceblockgraph graphs[] = {{300, 900, true, 11}, {257, 2500, false, 12}, {150, 6000, true, 13}};
  // The last graph is the dense one: 6000 draws over the 147 * 146 / 2 = 10731 pairs of its
  // connected part.
  for (const auto& rg : graphs) {
    const auto one = sourceblockresults(rg, 1);
    for (int threads : {2, 3, 8}) {
      const auto many = sourceblockresults(rg, threads);
      ASSERT_EQ(one.size(), many.size());
      // k follows the order of the keep calls: 0 is the node kernel, 1 and 2 the edge kernel, then
      // from 3 on a matrix row and a score for each node in turn. There are 6n + 8 entries in all,
      // 1808 for n = 300.
      for (std::size_t k = 0; k < one.size(); ++k)
        EXPECT_TRUE(sourceblocksamebits(one[k], many[k]))
            << "result " << k << ", " << threads << " threads, n = " << rg.n;
    }
    EXPECT_EQ(one, sourceblockresults(rg, 8));  // and from run to run
  }
  // sourceblockresults leaves its last thread count set, so it is reset here for the tests that
  // follow.
  sys::setthreadcount(0);
}

// A stop asked through a running monitor ends the sources early.
TEST(SourceBlocks, AStopEndsTheSearches) {
  const sourceblockgraph rg(400, 2000, true, 5);
  const int2way lists = rg.lists();
  for (int threads : {1, 4}) {
    sys::setthreadcount(threads);
    std::vector<double> full, part;
    // The complete run comes before the monitor exists, so nothing can stop it.
    EXPECT_TRUE(nodebetweennesskernel(lists, full, rg.n));
    // Both objects live for one pass of the loop, so the next thread count starts with a new count
    // of checks and an unstopped full run.
    sys::testprogress stop(2);
    sys::progressscope scope("Betweenness", rg.n);
    EXPECT_FALSE(nodebetweennesskernel(lists, part, rg.n));
    // The count stays at 2 with four threads as well: once the stop is given, no thread asks
    // again.
    EXPECT_EQ(stop.checks, 2);
    EXPECT_FALSE(sourceblocksamebits(full, part));
  }
  sys::setthreadcount(0);
}

}  // namespace
}  // namespace vt
