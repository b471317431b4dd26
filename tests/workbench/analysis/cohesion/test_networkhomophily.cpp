// Network homophily: E-I index and the correlations on graphs worked by
// hand, and the form through the test driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utimat.h"
#include "tests/workbench/analysis/analysistest.h"
#include "workbench/analysis/cohesion/vt_networkhomophily.h"
#include "workbench/analysis/cohesion/vt_networkhomophilyform.h"

namespace vt::test {
namespace {

// Both directions of every edge, with its value.
void homophilyfill(timat& m, std::int32_t n, const std::vector<std::pair<int, int>>& edges, std::int32_t value = 1) {
  m.allocsize(n, n);
  for (const auto& [i, j] : edges) {
    m.iput(i, j, value);
    m.iput(j, i, value);
  }
}

const std::vector<std::pair<int, int>> homophilykite = {{1, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 5}};

TEST(networkhomophily, BinaryHandWorked) {
  struct homophilycase {
    const char* what;
    std::int32_t n;
    std::vector<std::pair<int, int>> edges;
    std::vector<std::int32_t> group;
    double ei, pbsc;
  };
  const double miss = 1E38;
  const homophilycase cases[] = {
      // 8 of 8 internal cells tied, 2 of 12 external: 80 / sqrt(10 * 10 * 8 * 12).
      {"kite", 5, homophilykite, {0, 1, 1, 1, 2, 2}, -0.6, 80 / std::sqrt(9600.0)},
      {"inside", 4, {{1, 2}, {3, 4}}, {0, 1, 1, 2, 2}, -1, 1},
      {"between", 4, {{1, 3}, {1, 4}, {2, 3}, {2, 4}}, {0, 1, 1, 2, 2}, 1, -1},
      // Group 2 left out: only the triangle's cells count, all internal ties.
      {"kite, group 2 out", 5, homophilykite, {0, 1, 1, 1, 0, 0}, -1, 0},
      {"one group", 3, {{1, 2}}, {0, 1, 1, 1}, -1, 0},
      {"no ties", 3, {}, {0, 1, 2, 2}, miss, 0},
  };
  for (const homophilycase& c : cases) {
    timat x;
    homophilyfill(x, c.n, c.edges);
    std::vector<double> table;
    const homophilyscores h = homophilymeasures(x, c.group, 2, false, false, table);
    if (c.ei >= 1E37) {
      EXPECT_GE(h.ei, 1E37) << c.what;
    } else {
      EXPECT_NEAR(h.ei, c.ei, 1e-12) << c.what;
    }
    EXPECT_NEAR(h.corr, c.pbsc, 1e-12) << c.what;
  }
  // The kite's tie table, and a missing cell counted as no tie.
  timat x;
  homophilyfill(x, 5, homophilykite);
  x.iput(1, 4, intmissing);
  std::vector<double> table;
  const homophilyscores h = homophilymeasures(x, {0, 1, 1, 1, 2, 2}, 2, false, false, table);
  EXPECT_NEAR(h.ei, -0.6, 1e-12);
  EXPECT_EQ(table, (std::vector<double>{6, 1, 1, 2}));
  // Group 2 left out keeps its row and column at 0.
  homophilymeasures(x, {0, 1, 1, 1, 0, 0}, 2, false, false, table);
  EXPECT_EQ(table, (std::vector<double>{6, 0, 0, 0}));
}

TEST(networkhomophily, ValuedAndDiagonal) {
  // x(1,2) = 3, x(1,3) = 1 both ways, groups {1, 2} {3}: sums 6 inside, 2
  // across; corr of (1 1 0 0 0 0) with (3 3 1 1 0 0) = (5/9) / sqrt(2/9 * 14/9).
  timat x;
  homophilyfill(x, 3, {{1, 2}}, 3);
  x.iput(1, 3, 1);
  x.iput(3, 1, 1);
  std::vector<double> table;
  homophilyscores h = homophilymeasures(x, {0, 1, 1, 2}, 2, true, false, table);
  EXPECT_NEAR(h.ei, -0.5, 1e-12);
  EXPECT_NEAR(h.corr, 5 / std::sqrt(28.0), 1e-9);
  EXPECT_EQ(table, (std::vector<double>{6, 1, 1, 0}));
  // A loop counts only with the diagonal.
  x.iput(3, 3, 4);
  EXPECT_NEAR(homophilymeasures(x, {0, 1, 1, 2}, 2, true, false, table).ei, -0.5, 1e-12);
  EXPECT_NEAR(homophilymeasures(x, {0, 1, 1, 2}, 2, true, true, table).ei, -8.0 / 12, 1e-12);
}

class homophilyvtrun : public analysisvtrun {};

TEST_F(homophilyvtrun, KiteBinary) {
  writedataset("kite", graph(5, {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {3, 2}, {3, 4}, {4, 3}, {4, 5}, {5, 4}}));
  writedataset("part", {{{1}, {1}, {1}, {2}, {2}}});
  writedataset("part4", {{{1}, {1}, {2}, {2}}});
  const result r = runanswers(
      "form TNetworkHomophily\nset \"Network Dataset:\" = kite\n"
      "set \"Dataset containing Node Partition (defining groups of nodes):\" = part\n"
      "set \"Binary\" = true\npress OK\n"
      "form TNetworkHomophily\nset \"Dataset containing Node Partition (defining groups of nodes):\" = part4\n"
      "set \"Output Homophily Scores:\" = short\npress OK\n",
      {"HomophilyClick", "HomophilyClick"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Whole Network Homophily Measures")) << log;
  EXPECT_TRUE(has(log, "No. of ties within and between groups"));
  EXPECT_TRUE(has(log, "PBSC = point biserial correlation."));
  EXPECT_TRUE(has(log, "Homophily scores saved as dataset"));
  const dsvalues v = readdataset("kite-homophily");
  ASSERT_EQ(v.nr, 1);
  EXPECT_EQ(v.cols, (std::vector<std::string>{"E-I Index", "PBSC"}));
  EXPECT_NEAR(v.at(1, 1, 1), -0.6, 1e-6);
  EXPECT_NEAR(v.at(1, 1, 2), 0.8165, 5e-5);
  // A partition of four for five nodes is refused and nothing saved.
  EXPECT_TRUE(has(r.out, "=== message ERROR: The partition must give a group to each of the 5 nodes.")) << r.out;
  EXPECT_FALSE(exists("short"));
}

TEST_F(homophilyvtrun, AMissingOrFractionalCodeIsRefusedOnce) {
  // Coded 0 a missing code would be a class of its own; 1.4 would join 1.
  writedataset("kite", graph(5, {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {3, 2}, {3, 4}, {4, 3}, {4, 5}, {5, 4}}));
  writedataset("partna", {{{1}, {1}, {1}, {2}, {1E38}}});
  writedataset("partfr", {{{1}, {1.4}, {1}, {2}, {2}}});
  std::string answers;
  for (const char* part : {"partna", "partfr"})
    answers += std::string("form TNetworkHomophily\nset \"Network Dataset:\" = kite\n") +
               "set \"Dataset containing Node Partition (defining groups of nodes):\" = " + part +
               "\nset \"Output Homophily Scores:\" = " + part + "-out\npress OK\n";
  const result r = runanswers(answers, {"HomophilyClick", "HomophilyClick"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(occurrences(r.out, "=== message "), 2u) << r.out;
  EXPECT_TRUE(has(r.out, "holds a missing value in row 5, and a missing value is no class or code.")) << r.out;
  EXPECT_TRUE(has(r.out, "holds 1.4 in row 2, and a class or code is a whole number.")) << r.out;
  EXPECT_FALSE(exists("partna-out"));
  EXPECT_FALSE(exists("partfr-out"));
}

TEST_F(homophilyvtrun, FractionalTiesJoinTwoParts) {
  // Groups {1, 2} and {3, 4}, each joined inside by 1, the two joined by the
  // tie 2-3 of value b, both ways; twelve cells off the diagonal. Binary (a
  // tie is a cell above 0): I = 4, E = 2, N_I = 0, N_E = 6, so E-I = -1/3
  // and PBSC = 24 / sqrt(6 * 6 * 4 * 8). Valued: E-I = (2b - 4) / (2b + 4),
  // Corr of (1 1 1 1 0 ... 0) with (1 1 1 1 b b 0 ... 0) worked by hand:
  // 3 / sqrt(10) for 0.4, 1 / sqrt(442) for 3.5.
  struct homophilycase {
    const char* name;
    double b;
    bool valued;
    double ei, corr;
  };
  const homophilycase cases[] = {
      {"b04", 0.4, false, -1.0 / 3, 24 / std::sqrt(1152.0)},
      {"b35", 3.5, false, -1.0 / 3, 24 / std::sqrt(1152.0)},
      {"v04", 0.4, true, -3.2 / 4.8, 3 / std::sqrt(10.0)},
      {"v35", 3.5, true, 3.0 / 11, 1 / std::sqrt(442.0)},
  };
  writedataset("halves", {{{1}, {1}, {2}, {2}}});
  std::string answers;
  std::vector<std::string> handlers;
  for (const homophilycase& c : cases) {
    writedataset(c.name, {{{0, 1, 0, 0}, {1, 0, c.b, 0}, {0, c.b, 0, 1}, {0, 0, 1, 0}}});
    answers += std::string("form TNetworkHomophily\nset \"Network Dataset:\" = ") + c.name +
               "\nset \"Dataset containing Node Partition (defining groups of nodes):\" = halves\n" +
               (c.valued ? "set \"Valued\" = true\n" : "set \"Binary\" = true\n") + "press OK\n";
    handlers.push_back("HomophilyClick");
  }
  const result r = runanswers(answers, handlers);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(has(r.out, "=== message")) << r.out;
  for (const homophilycase& c : cases) {
    const dsvalues v = readdataset(std::string(c.name) + "-homophily");
    EXPECT_NEAR(v.at(1, 1, 1), c.ei, 1e-6) << c.name;
    EXPECT_NEAR(v.at(1, 1, 2), c.corr, 1e-6) << c.name;
  }
  // The valued table keeps the bridge's fraction: 0.4 between the groups.
  EXPECT_TRUE(has(logtext(r.out, 3), "0.4")) << logtext(r.out, 3);
}

}  // namespace
}  // namespace vt::test
