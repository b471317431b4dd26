// Relational contingency tables on a hand-worked network: the three models'
// observed and expected tables and chi-square, and shuffled categories.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/firstgen/ulmatrix.h"
#include "kernels/stats/ucontingency.h"

using namespace vt;

namespace {

void ctfill(lmatrix& m, std::int32_t n, const std::vector<std::pair<int, int>>& ties, bool both, int value = 1) {
  ASSERT_EQ(m.allocsize(n, n), 0);
  for (const auto& [i, j] : ties) {
    m.setvalue(i, j, value);
    if (both) m.setvalue(j, i, value);
  }
}

rcttable ctsized(std::int32_t k1, std::int32_t k2) {
  rcttable t;
  t.k1 = k1;
  t.k2 = k2;
  t.cells.assign(static_cast<std::size_t>(k1 * k2), 0);
  return t;
}

}  // namespace

TEST(contingency, UndirectedAndDirectedByHand) {
  lmatrix net;
  ctfill(net, 4, {{1, 2}, {3, 4}, {1, 3}}, true);
  const std::vector<std::int32_t> cat = {1, 1, 2, 2};
  const std::vector<std::int64_t> size = {0, 2, 2};
  rcttable o = ctsized(2, 2), e = ctsized(2, 2);
  rctobserved(net, cat, cat, nullptr, nullptr, rctmodel::undirected, o);
  EXPECT_EQ(o.cells, (std::vector<double>{1, 1, 1, 1}));
  const double t = rcttotal(o, rctmodel::undirected);
  EXPECT_EQ(t, 3);
  // P = 12: E(a, a) = 3 * 2 / 12, E(1, 2) = 2 * 3 * 4 / 12.
  rctexpected(t, 4, size, size, rctmodel::undirected, e);
  EXPECT_EQ(e.cells, (std::vector<double>{0.5, 2, 2, 0.5}));
  EXPECT_DOUBLE_EQ(rctchisquare(o, e, rctmodel::undirected), 1.5);
  // Directed on the same symmetric ties: each counted both ways, T = 6,
  // E = 1 1 / 2 2, X = 2 (1) + 2 (1/2).
  rctobserved(net, cat, cat, nullptr, nullptr, rctmodel::directed, o);
  EXPECT_EQ(o.cells, (std::vector<double>{2, 1, 1, 2}));
  EXPECT_EQ(rcttotal(o, rctmodel::directed), 6);
  rctexpected(6, 4, size, size, rctmodel::directed, e);
  EXPECT_EQ(e.cells, (std::vector<double>{1, 2, 2, 1}));
  EXPECT_DOUBLE_EQ(rctchisquare(o, e, rctmodel::directed), 3);
}

TEST(contingency, TwoAttributesBinaryWeightedAndShuffled) {
  lmatrix net;
  ctfill(net, 3, {{1, 2}, {2, 3}, {3, 1}}, false, 4);
  const std::vector<std::int32_t> rows = {1, 2, 2}, cols = {1, 1, 2};
  const std::vector<std::int64_t> nr = {0, 1, 2}, mc = {0, 2, 1};
  rcttable o = ctsized(2, 2), e = ctsized(2, 2);
  // 1 -> 2 (1, 1); 2 -> 3 (2, 2); 3 -> 1 (2, 1).
  rctobserved(net, rows, cols, nullptr, nullptr, rctmodel::twoattribute, o);
  EXPECT_EQ(o.cells, (std::vector<double>{1, 0, 1, 1}));
  rctobserved(net, rows, cols, nullptr, nullptr, rctmodel::weighted, o);
  EXPECT_EQ(o.cells, (std::vector<double>{4, 0, 4, 4}));
  // E(a, b) = n(a) T m(b) / P with T = 12, P = 6.
  rctexpected(12, 3, nr, mc, rctmodel::weighted, e);
  EXPECT_EQ(e.cells, (std::vector<double>{4, 2, 8, 4}));
  EXPECT_DOUBLE_EQ(rctchisquare(o, e, rctmodel::weighted), 0 + 2 + 2 + 0);
  // Actor i takes the row category of rp(i) and the column one of cp(i):
  // rows 2 1 2 and columns 2 1 1, so 1 -> 2 (2, 1), 2 -> 3 (1, 1), 3 -> 1 (2, 2).
  const std::int32_t rp[] = {1, 0, 2}, cp[] = {2, 1, 0};
  rctobserved(net, rows, cols, rp, cp, rctmodel::twoattribute, o);
  EXPECT_EQ(o.cells, (std::vector<double>{1, 0, 1, 1}));
  const std::int32_t cp2[] = {0, 2, 1};  // columns 1 2 1: 1 -> 2 (1, 2), 2 -> 3 (2, 1), 3 -> 1 (2, 1)
  rctobserved(net, rows, cols, nullptr, cp2, rctmodel::twoattribute, o);
  EXPECT_EQ(o.cells, (std::vector<double>{0, 1, 2, 0}));
}
