// Geodesic counts from distance matrices worked by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/firstgen/uematrix.h"
#include "core/firstgen/usimatrix.h"
#include "workbench/analysis/centrality/vt_geodesiccounts.h"

namespace vt {
namespace {

void distances(simatrix& d, const std::vector<std::vector<int>>& rows) {
  const auto n = static_cast<std::int32_t>(rows.size());
  d.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) d.iput(i, j, rows[i - 1][j - 1]);
}

TEST(countgeodesics, CycleOfFourAndDirectedPath) {
  // 1-2-3-4-1: two ways round to the opposite node.
  simatrix d;
  distances(d, {{0, 1, 2, 1}, {1, 0, 1, 2}, {2, 1, 0, 1}, {1, 2, 1, 0}});
  ematrix g;
  g.allocsize(4, 4);
  countgeodesics(g, d);
  EXPECT_EQ(g.fget(1, 3), 2);
  EXPECT_EQ(g.fget(2, 4), 2);
  EXPECT_EQ(g.fget(1, 2), 1);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(g.fget(i, i), 1);

  // 1 -> 2 -> 3, the unreachable pairs filled with n = 3.
  simatrix p;
  distances(p, {{0, 1, 2}, {3, 0, 1}, {3, 3, 0}});
  ematrix h;
  h.allocsize(3, 3);
  countgeodesics(h, p);
  EXPECT_EQ(h.fget(1, 3), 1);
  EXPECT_EQ(h.fget(3, 1), 0);
  EXPECT_EQ(h.fget(2, 1), 0);
}

TEST(countgeodesics, CountsPast32767AreKept) {
  // A chain of 16 diamonds: 2^16 = 65536 geodesics from end to end. Nodes
  // 0, 3, 6, ... are the joints, the two between each pair the alternatives.
  const int k = 16, n = 3 * k + 1;
  std::vector<std::vector<int>> rows(n, std::vector<int>(n));
  auto pos = [](int v) { return v % 3 == 0 ? 2 * (v / 3) : 2 * (v / 3) + 1; };  // steps from node 0
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) {
      int da = pos(a), db = pos(b);
      rows[a][b] = a == b ? 0 : (da == db ? 2 : std::abs(da - db));
    }
  simatrix d;
  distances(d, rows);
  ematrix g;
  g.allocsize(n, n);
  countgeodesics(g, d);
  EXPECT_EQ(g.fget(1, n), 65536.0L);
  EXPECT_EQ(g.fget(n, 1), 65536.0L);
  EXPECT_EQ(g.fget(1, 4), 2);
  EXPECT_EQ(g.fget(2, 3), 2);  // the two alternatives of a diamond, through either joint
}

}  // namespace
}  // namespace vt
