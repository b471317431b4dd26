// The balance counter: signed triads by sign and attribute match on graphs
// worked by hand, and the command through the test driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/datasets/utimatds.h"
#include "tests/workbench/analysis/analysistest.h"
#include "workbench/analysis/cohesion/vt_balancecounter.h"
#include "workbench/analysis/cohesion/vt_balancecounterform.h"

namespace vt::test {
namespace {

void balancefill(timat& m, std::int32_t n, const std::vector<std::pair<int, int>>& ties) {
  m.allocsize(n, n);
  for (const auto& [i, j] : ties) m.iput(i, j, 1);
}

std::int32_t balanceindex(const std::string& name) {
  for (std::int32_t c = 0; c < balancecategories; ++c)
    if (balancecategory(c) == name) return c;
  return -1;
}

// The nonzero network counts by category name.
std::map<std::string, std::int64_t> balancenonzero(const balancecounts& r) {
  std::map<std::string, std::int64_t> out;
  for (std::int32_t c = 0; c < balancecategories; ++c)
    if (r.network[static_cast<std::size_t>(c)] != 0) out[balancecategory(c)] = r.network[static_cast<std::size_t>(c)];
  return out;
}

TEST(balancecounter, CategoriesInOrder) {
  EXPECT_EQ(balancecategory(0), "Ps|Ps|Ps");
  EXPECT_EQ(balancecategory(1), "Ps|Ps|Pd");
  EXPECT_EQ(balancecategory(6), "Ps|Pd|Ps");
  EXPECT_EQ(balancecategory(36), "Pd|Ps|Ps");
  EXPECT_EQ(balancecategory(215), "d|d|d");
}

TEST(balancecounter, HandWorkedTriples) {
  timat pos, neg;
  // One positive tie 1 -> 2 among three alike nodes.
  balancefill(pos, 3, {{1, 2}});
  balancefill(neg, 3, {});
  const std::vector<std::int32_t> alike = {0, 7, 7, 7};
  const balancecounts one = balancecount(3, balancepaircodes(pos, neg, alike), false);
  EXPECT_EQ(balancenonzero(one),
            (std::map<std::string, std::int64_t>{{"Ps|s|s", 1}, {"s|s|Ps", 1}, {"s|Ps|s", 1}, {"s|s|s", 3}}));
  // A missing cell is no tie of either sign.
  timat gap, gapneg;
  balancefill(gap, 3, {{1, 2}});
  balancefill(gapneg, 3, {});
  gap.iput(2, 3, intmissing);
  gapneg.iput(3, 1, intmissing);
  EXPECT_EQ(balancepaircodes(gap, gapneg, alike), balancepaircodes(pos, neg, alike));
  // Without the ego filter the node rows add up to the network table.
  for (std::int32_t c = 0; c < balancecategories; ++c) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < 3; ++i) sum += one.node[i * balancecategories + static_cast<std::size_t>(c)];
    EXPECT_EQ(sum, one.network[static_cast<std::size_t>(c)]) << balancecategory(c);
  }
  // Within the ego network: node 1 keeps only (1, 3, 2), the others nothing.
  const balancecounts ego = balancecount(3, balancepaircodes(pos, neg, alike), true);
  EXPECT_EQ(ego.node[static_cast<std::size_t>(balanceindex("s|s|Ps"))], 1);
  std::int64_t rest = 0;
  for (const std::int32_t x : ego.node) rest += x;
  EXPECT_EQ(rest, 1);
  EXPECT_EQ(ego.network, one.network);

  // A tie in both networks is positive; 2 -> 3 negative; all attributes differ.
  timat pos2, neg2;
  balancefill(pos2, 3, {{1, 2}});
  balancefill(neg2, 3, {{1, 2}, {2, 3}});
  const balancecounts mixed = balancecount(3, balancepaircodes(pos2, neg2, {0, 1, 2, 3}), false);
  EXPECT_EQ(balancenonzero(mixed),
            (std::map<std::string, std::int64_t>{
                {"Pd|Nd|d", 1}, {"d|d|Pd", 1}, {"d|Pd|d", 1}, {"Nd|d|d", 1}, {"d|d|Nd", 1}, {"d|d|d", 1}}));
}

class balancecountervtrun : public analysisvtrun {};

TEST_F(balancecountervtrun, CountsSavedAndSizesChecked) {
  writedataset("pos", graph(3, {{1, 2}}), {"a", "b", "c"});
  writedataset("neg", graph(3, {}));
  writedataset("attr", {{{7}, {7}, {7}}});
  writedataset("neg4", graph(4, {}));
  writedataset("attr4", {{{1}, {1}, {1}, {1}}});
  const result r = runanswers(
      "form TBalanceCounter\nset \"Positive Network:\" = pos\nset \"Negative Network:\" = neg\n"
      "set \"Attribute dataset:\" = attr\nset \"Within egonet only\" = false\npress OK\n"
      "form TBalanceCounter\nset \"Negative Network:\" = neg4\nset \"(Output) Network level statistics:\" = n2\n"
      "set \"(Output) Node level statistics:\" = d2\npress OK\n"
      "form TBalanceCounter\nset \"Negative Network:\" = neg\nset \"Attribute dataset:\" = attr4\n"
      "set \"(Output) Network level statistics:\" = n3\npress OK\n",
      {"Balancecounter1Click", "Balancecounter1Click", "Balancecounter1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "BALANCE COUNTER")) << log;
  EXPECT_TRUE(has(log, "Triad Frequencies"));
  EXPECT_TRUE(has(log, "iRj|jRk|iRk"));

  const dsvalues net = readdataset("NetworkLevelCounts");
  ASSERT_EQ(net.nr, 216);
  EXPECT_EQ(net.rows.front(), "Ps|Ps|Ps");
  EXPECT_EQ(net.rows.back(), "d|d|d");
  EXPECT_EQ(net.at(1, balanceindex("s|s|s") + 1, 1), 3);
  EXPECT_NEAR(net.at(1, balanceindex("Ps|s|s") + 1, 2), 1.0 / 6, 1e-6);
  const dsvalues node = readdataset("NodeLevelCounts");
  ASSERT_EQ(node.nr, 3);
  ASSERT_EQ(node.nc, 216);
  EXPECT_EQ(node.rows, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(node.at(1, 1, balanceindex("Ps|s|s") + 1), 1);
  EXPECT_EQ(node.at(1, 3, balanceindex("s|Ps|s") + 1), 1);

  // Networks of 3 and 4 nodes, then an attribute of 4 for networks of 3.
  EXPECT_TRUE(has(logtext(r.out, 2), "Matrices not the same size."));
  EXPECT_TRUE(has(logtext(r.out, 3), "Matrices not the same size."));
  EXPECT_FALSE(exists("n2"));
  EXPECT_FALSE(exists("d2"));
  EXPECT_FALSE(exists("n3"));
}

TEST_F(balancecountervtrun, FractionalTiesAreTies) {
  // The positive tie 1 -> 2 of 0.4 and the negative 3 -> 2 of 3.5 among
  // three alike nodes.
  writedataset("fpos", {{{0, 0.4, 0}, {0, 0, 0}, {0, 0, 0}}});
  writedataset("fneg", {{{0, 0, 0}, {0, 0, 0}, {0, 3.5, 0}}});
  writedataset("attr", {{{7}, {7}, {7}}});
  const result r = runanswers(
      "form TBalanceCounter\nset \"Positive Network:\" = fpos\nset \"Negative Network:\" = fneg\n"
      "set \"Attribute dataset:\" = attr\nset \"Within egonet only\" = false\npress OK\n",
      {"Balancecounter1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const dsvalues net = readdataset("NetworkLevelCounts");
  ASSERT_EQ(net.nr, 216);
  // iRj|jRk|iRk: (1, 2, 3) Ps|s|s, (3, 2, 1) Ns|s|s, (1, 3, 2) s|Ns|Ps,
  // (3, 1, 2) s|Ps|Ns, and (2, 1, 3), (2, 3, 1) without a tie.
  for (const auto& [category, count] : std::vector<std::pair<std::string, int>>{
           {"Ps|s|s", 1}, {"Ns|s|s", 1}, {"s|Ns|Ps", 1}, {"s|Ps|Ns", 1}, {"s|s|s", 2}, {"Ps|s|Ns", 0}})
    EXPECT_EQ(net.at(1, balanceindex(category) + 1, 1), count) << category;
}

}  // namespace
}  // namespace vt::test
