// The brokerage-role counts and their expected values on small hand-worked
// networks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "workbench/analysis/ego/utbrokerage.h"

namespace vt {
namespace {

// n x n zeros with the given (1-based) cells set.
std::vector<std::int16_t> brokernet(std::int32_t n, const std::vector<std::pair<std::pair<int, int>, int>>& cells) {
  std::vector<std::int16_t> m(static_cast<std::size_t>(n * n), 0);
  for (const auto& [ij, v] : cells)
    m[static_cast<std::size_t>((ij.first - 1) * n + ij.second - 1)] = static_cast<std::int16_t>(v);
  return m;
}

struct brokercase {
  std::string what;
  std::int32_t n;
  std::vector<std::pair<std::pair<int, int>, int>> cells;
  std::vector<std::int32_t> group;
  bool weighted;
  std::int32_t node, role;
  double want;
};

TEST(brokerage, RolesOfHandWorkedNetworks) {
  const std::vector<brokercase> cases = {
      {"path, three groups: liaison", 3, {{{1, 2}, 1}, {{2, 3}, 1}}, {1, 2, 3}, false, 2, brliaison, 1},
      {"path, three groups: total", 3, {{{1, 2}, 1}, {{2, 3}, 1}}, {1, 2, 3}, false, 2, brtotal, 1},
      {"path, {1,2} {3}: representative", 3, {{{1, 2}, 1}, {{2, 3}, 1}}, {1, 1, 2}, false, 2, brrepresentative, 1},
      {"path, {1} {2,3}: gatekeeper", 3, {{{1, 2}, 1}, {{2, 3}, 1}}, {1, 2, 2}, false, 2, brgatekeeper, 1},
      {"path, {1,3} {2}: consultant", 3, {{{1, 2}, 1}, {{2, 3}, 1}}, {1, 2, 1}, false, 2, brconsultant, 1},
      {"path, one group: coordinator", 3, {{{1, 2}, 1}, {{2, 3}, 1}}, {1, 1, 1}, false, 2, brcoordinator, 1},
      {"the ends broker nothing", 3, {{{1, 2}, 1}, {{2, 3}, 1}}, {1, 2, 3}, false, 1, brtotal, 0},
      {"a 2 on a step is no step", 3, {{{1, 2}, 2}, {{2, 3}, 1}}, {1, 2, 3}, false, 2, brtotal, 0},
      {"a 2 from source to recipient blocks",
       3,
       {{{1, 2}, 1}, {{2, 3}, 1}, {{1, 3}, 2}},
       {1, 2, 3},
       false,
       2,
       brtotal,
       0},
      {"a reciprocated pair is not brokered back to itself",
       2,
       {{{1, 2}, 1}, {{2, 1}, 1}},
       {1, 1},
       false,
       2,
       brtotal,
       0},
      {"two brokers, unweighted",
       4,
       {{{1, 2}, 1}, {{2, 4}, 1}, {{1, 3}, 1}, {{3, 4}, 1}},
       {1, 1, 1, 1},
       false,
       3,
       brcoordinator,
       1},
      {"two brokers, weighted: half each",
       4,
       {{{1, 2}, 1}, {{2, 4}, 1}, {{1, 3}, 1}, {{3, 4}, 1}},
       {1, 1, 1, 1},
       true,
       2,
       brcoordinator,
       0.5},
      {"two brokers, weighted total",
       4,
       {{{1, 2}, 1}, {{2, 4}, 1}, {{1, 3}, 1}, {{3, 4}, 1}},
       {1, 1, 1, 1},
       true,
       3,
       brtotal,
       0.5},
      // Star out of 2 and into 2: 1 -> 2, 3 -> 2, 2 -> 4, 2 -> 5: four pairs.
      {"in-star times out-star",
       5,
       {{{1, 2}, 1}, {{3, 2}, 1}, {{2, 4}, 1}, {{2, 5}, 1}},
       {1, 1, 1, 1, 1},
       false,
       2,
       brtotal,
       4},
  };
  for (const brokercase& c : cases) {
    std::int32_t g = 0;
    for (std::int32_t v : c.group) g = std::max(g, v);
    brokeragecounts out;
    ASSERT_TRUE(countbrokerage(brokernet(c.n, c.cells), c.n, c.group, g, c.weighted, true, out)) << c.what;
    EXPECT_DOUBLE_EQ(out.at(c.node, c.role), c.want) << c.what;
  }
}

TEST(brokerage, GroupToGroupCells) {
  // 1 -> 2 -> 3 with groups {1,2} {3}: node 2 passes from group 1 to group 2.
  brokeragecounts out;
  ASSERT_TRUE(countbrokerage(brokernet(3, {{{1, 2}, 1}, {{2, 3}, 1}}), 3, {1, 1, 2}, 2, false, true, out));
  EXPECT_EQ(out.flowat(2, 1, 2), 1);
  EXPECT_EQ(out.flowat(2, 2, 1), 0);
  EXPECT_EQ(out.flowat(2, 1, 1), 0);
  EXPECT_EQ(out.flowat(1, 1, 2), 0);
}

TEST(brokerage, ExpectedTotalsFromGroupSizes) {
  // Ordered triples of distinct nodes, counted by hand.
  using totals = std::array<double, 6>;
  EXPECT_EQ(brokerageexpectedtotals({3}), (totals{6, 0, 0, 0, 0, 6}));
  EXPECT_EQ(brokerageexpectedtotals({1, 1, 1}), (totals{0, 0, 0, 0, 6, 6}));
  EXPECT_EQ(brokerageexpectedtotals({2, 1}), (totals{0, 2, 2, 2, 0, 6}));
  // {2, 2}: 24 triples; coordinator 0; two in one group and one in the other 8 each.
  EXPECT_EQ(brokerageexpectedtotals({2, 2}), (totals{0, 8, 8, 8, 0, 24}));
  // {2, 1, 1}: 24 triples: mixed 2*1*2 = 4; liaison 4^3 - 3*4*6 + 2*10 = 12.
  EXPECT_EQ(brokerageexpectedtotals({2, 1, 1}), (totals{0, 4, 4, 4, 12, 24}));
}

TEST(brokerage, RelativeScores) {
  // One group, the path 1 -> 2 -> 3 -> 4: nodes 2 and 3 broker one pair each
  // (1 -> 3 and 2 -> 4; 1 -> 4 has no single broker): relative coordinator 1.
  brokeragecounts one;
  ASSERT_TRUE(
      countbrokerage(brokernet(4, {{{1, 2}, 1}, {{2, 3}, 1}, {{3, 4}, 1}}), 4, {1, 1, 1, 1}, 1, false, false, one));
  std::vector<double> expected, relative;
  brokeragerelative(one, brokerageexpectedtotals({4}), expected, relative);
  EXPECT_DOUBLE_EQ(relative[1 * 6 + brcoordinator], 1);
  EXPECT_DOUBLE_EQ(relative[2 * 6 + brcoordinator], 1);
  EXPECT_DOUBLE_EQ(relative[1 * 6 + brtotal], 1);
  EXPECT_DOUBLE_EQ(relative[0 * 6 + brtotal], 0);  // brokers nothing: 0, not undefined

  // Groups of at most two: no coordinator triple is possible, its expected
  // value is 0 and the relative cell keeps the raw 0. Groups {1,2} {3,4}:
  // node 2 is representative for 1 -> 3 (expected 8 / 24 of its total 1).
  brokeragecounts two;
  ASSERT_TRUE(
      countbrokerage(brokernet(4, {{{1, 2}, 1}, {{2, 3}, 1}, {{3, 4}, 1}}), 4, {1, 1, 2, 2}, 2, false, false, two));
  brokeragerelative(two, brokerageexpectedtotals({2, 2}), expected, relative);
  EXPECT_DOUBLE_EQ(expected[1 * 6 + brcoordinator], 0);
  EXPECT_DOUBLE_EQ(relative[1 * 6 + brcoordinator], 0);
  EXPECT_DOUBLE_EQ(expected[1 * 6 + brrepresentative], 1.0 / 3);
  EXPECT_DOUBLE_EQ(relative[1 * 6 + brrepresentative], 3);
}

}  // namespace
}  // namespace vt
