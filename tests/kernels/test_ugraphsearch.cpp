// The packed graph's valued form: float rows read a row at a time, their
// cells kept by a rule, and the reversal that carries each arc's value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "kernels/graphs/ugraphsearch.h"

namespace vt::test {
namespace {

// Each node's list as (head, value) pairs.
std::vector<std::vector<std::pair<std::int32_t, float>>> listsof(const valuedarcs<float>& g) {
  std::vector<std::vector<std::pair<std::int32_t, float>>> lists(static_cast<std::size_t>(g.arcs.n) + 1);
  for (std::int32_t v = 1; v <= g.arcs.n; ++v)
    for (std::int32_t a = g.arcs.off[static_cast<std::size_t>(v)]; a < g.arcs.off[static_cast<std::size_t>(v) + 1]; ++a)
      lists[static_cast<std::size_t>(v)].emplace_back(g.arcs.head[static_cast<std::size_t>(a)],
                                                      g.value[static_cast<std::size_t>(a)]);
  return lists;
}

TEST(ValuedArcs, FloatRowsKeptByTheRuleAndReversedWithTheirValues) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A 4 x 4 matrix row by row: +0 cells are passed over by their bytes; -0,
  // NaN, a missing cell (1E38) and the diagonal reach the rule.
  const std::vector<std::vector<float>> z = {{2, 0, -0.0f, 1E38f}, {0, 0, 3, 0}, {0.5f, nan, 0, 4}, {0, 0, 0, 0}};
  std::int32_t next = 0;
  auto rows = [&] { return z[static_cast<std::size_t>(next++)].data(); };
  valuedarcs<float> g;
  // Off the diagonal, not missing: -0 and NaN stay.
  ASSERT_TRUE(
      packfloatrows(g, 4, rows, [](std::int32_t v, std::int32_t w, float x) { return v != w && !(x >= 1E37f); }));
  const auto out = listsof(g);
  ASSERT_EQ(out[1].size(), 1u);
  EXPECT_EQ(out[1][0].first, 3);
  EXPECT_TRUE(std::signbit(out[1][0].second));
  ASSERT_EQ(out[2], (std::vector<std::pair<std::int32_t, float>>{{3, 3.0f}}));
  ASSERT_EQ(out[3].size(), 3u);
  EXPECT_EQ(out[3][0], (std::pair<std::int32_t, float>{1, 0.5f}));
  EXPECT_EQ(out[3][1].first, 2);
  EXPECT_TRUE(std::isnan(out[3][1].second));
  EXPECT_EQ(out[3][2], (std::pair<std::int32_t, float>{4, 4.0f}));
  EXPECT_TRUE(out[4].empty());

  // The columns: node 3's in-list is 1 (-0) then 2 (3), tails ascending.
  const auto in = listsof(g.reversed());
  EXPECT_EQ(in[1], (std::vector<std::pair<std::int32_t, float>>{{3, 0.5f}}));
  ASSERT_EQ(in[2].size(), 1u);
  EXPECT_EQ(in[2][0].first, 3);
  ASSERT_EQ(in[3].size(), 2u);
  EXPECT_EQ(in[3][0].first, 1);
  EXPECT_EQ(in[3][1], (std::pair<std::int32_t, float>{2, 3.0f}));
  EXPECT_EQ(in[4], (std::vector<std::pair<std::int32_t, float>>{{3, 4.0f}}));
}

TEST(ValuedArcs, ARowThatCannotBeHadStopsTheRead) {
  std::vector<float> row(16, 0);  // 3 cells read
  row[1] = 1;
  std::int32_t given = 0;
  valuedarcs<float> g;
  EXPECT_FALSE(packfloatrows(
      g, 3, [&]() -> const float* { return given++ < 2 ? row.data() : nullptr; },
      [](std::int32_t, std::int32_t, float) { return true; }));
  EXPECT_EQ(given, 3);
}

TEST(PackedArcs, ReversedKeepsTheDoubleValues) {
  // 1 -> 2 (0.25), 1 -> 3 (2), 3 -> 2 (-1): node 2's in-list is 1 then 3.
  packedarcs g;
  g.fromvaluedcells(3, [](std::int32_t v, std::int32_t w, double& x) {
    const double cells[3][3] = {{0, 0.25, 2}, {0, 0, 0}, {0, -1, 0}};
    x = cells[v - 1][w - 1];
    return x != 0;
  });
  const packedarcs r = g.reversed();
  EXPECT_EQ(r.off, (std::vector<std::int32_t>{0, 0, 0, 2, 3}));
  EXPECT_EQ(r.head, (std::vector<std::int32_t>{1, 3, 1}));
  EXPECT_EQ(r.value, (std::vector<double>{0.25, -1, 2}));
}

}  // namespace
}  // namespace vt::test
