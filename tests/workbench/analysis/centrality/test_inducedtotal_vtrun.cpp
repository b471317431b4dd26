// End to end: induced centrality and the total centrality decomposition on
// datasets written from literal matrices, through the test driver; the
// values worked by hand and the result datasets read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class inducedtotalvtrun : public analysisvtrun {
 protected:
  void SetUp() override {
    analysisvtrun::SetUp();
    // Star with centre 1 and leaves 2..4; the path 1-2-3; the directed star
    // 1 -> 2, 1 -> 3; the directed 3-cycle; a rectangle.
    writedataset("star", graph(4, {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {1, 4}, {4, 1}}), {"c", "x", "y", "z"});
    writedataset("path", graph(3, {{1, 2}, {2, 1}, {2, 3}, {3, 2}}));
    writedataset("out", graph(3, {{1, 2}, {1, 3}}));
    writedataset("cyc", graph(3, {{1, 2}, {2, 3}, {3, 1}}));
    writedataset("rect", {{{0, 1, 0}, {1, 0, 0}}});
  }
  static void expectcells(const dsvalues& d, const std::vector<std::vector<double>>& want, std::int32_t level = 1) {
    ASSERT_EQ(d.nr, static_cast<std::int32_t>(want.size()));
    for (std::int32_t i = 1; i <= d.nr; ++i)
      for (std::int32_t j = 1; j <= static_cast<std::int32_t>(want[0].size()); ++j)
        EXPECT_NEAR(d.at(level, i, j), want[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)], 1e-4)
            << "level " << level << " row " << i << " col " << j;
  }
  static std::string induced(const std::string& in, const std::string& k) {
    return "form TContributionCentrality\nset \"Input Network Dataset:\" = " + in + "\nset \"Value of K:\" = " + k +
           "\npress OK\n\n";
  }
  static std::string total(const std::string& in, const std::string& measure, const std::string& version,
                           const std::string& out) {
    return "form TTotalCentrality\nset \"Input Network:\" = " + in +
           "\nset \"For directed data use ...\" = " + version + "\nset \"BaseMeasure\" = " + measure +
           "\nset \"Output Measures:\" = " + out + "\nset \"(Output) Dyadic Contributions:\" = " + out +
           "-d\npress OK\n\n";
  }
};

TEST_F(inducedtotalvtrun, InducedCentrality) {
  const std::string ic = "Contribution1Click";
  const result r = runanswers(induced("star", "3") +
                                  "form TContributionCentrality\nset \"Input Network Dataset:\" = "
                                  "star\nset \"Output Measures Dataset:\" = star-k\nset \"Value of "
                                  "K:\" = 2.5\npress OK\nform TContributionCentrality\nset \"Value of K:\" = 0\n"
                                  "press OK\n\n" +
                                  induced("rect", "3"),
                              {ic, ic, ic});
  const dsvalues d = readdataset("star-ContributionCentrality");
  EXPECT_EQ(d.cols, (std::vector<std::string>{"W'in3", "SumDist", "Sum_iDist", "SumOverlap", "Transtriples",
                                              "Fragmentation", "SumBetweenness", "SumEdgeBetween", "SumRevDist"}));
  EXPECT_EQ(d.rows, (std::vector<std::string>{"c", "x", "y", "z"}));
  // Whole star: 12 pairs within 3, distances 6 x 1 + 6 x 2, reciprocals 9,
  // reverse distances 30, overlap 6, node betweenness 6, arc betweenness 18.
  // Without the centre every pair is at n = 4; without a leaf a star of two.
  const std::vector<double> leaf{6, -10, 4, 4, 0, 6, 4, 10, 14};
  expectcells(d, {{12, 6, 7.5, 6, 0, 12, 6, 18, 30}, leaf, leaf, leaf});
  // K not an integer is refused by name; K 0 then finds no pair within it.
  EXPECT_TRUE(has(r.out, "=== message Value of K: not a whole number from 0 to 2147483647: 2.5\n"));
  const dsvalues k = readdataset("star-k");
  EXPECT_EQ(k.cols.at(0), "W'in0");
  for (std::int32_t i = 1; i <= 4; ++i) EXPECT_EQ(k.at(1, i, 1), 0);
  EXPECT_EQ(k.at(1, 1, 6), 12);
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "INDUCED CENTRALITY")) << log;
  EXPECT_TRUE(has(log, "Contribution Centrality Measures"));
  EXPECT_TRUE(has(r.out, "=== message Matrix is not square."));
  EXPECT_FALSE(exists("rect-ContributionCentrality"));
}

TEST_F(inducedtotalvtrun, TotalCentralityDecomposition) {
  const std::string tc = "otalCentralitydecomposition1Click";
  const std::string out = "OUT version (e.g., outdegree)", in = "IN version (e.g., indegree)";
  const result r =
      runanswers(total("star", "Outdegree", out, "s-deg") + total("star", "Indegree", in, "s-in") +
                     total("path", "Betweenness", out, "p-bet") + total("out", "Outdegree", out, "o-out") +
                     total("out", "Indegree", in, "o-in") + total("cyc", "Right Eigenvector", out, "c-eig") +
                     total("rect", "Outdegree", out, "r-deg"),
                 {tc, tc, tc, tc, tc, tc, tc});
  // Star: the centre accounts for its 3 ties and the leaves' 3.
  const dsvalues deg = readdataset("s-deg");
  EXPECT_EQ(deg.cols, (std::vector<std::string>{"Total", "Endogenous", "Exogenous"}));
  expectcells(deg, {{6, 3, 3}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}});
  const dsvalues dep = readdataset("s-deg-d");
  expectcells(dep, {{3, 1, 1, 1}, {1, 1, 0, 0}, {1, 0, 1, 0}, {1, 0, 0, 1}});
  // Symmetric data take the OUT scores whatever the version.
  expectcells(readdataset("s-in"), {{6, 3, 3}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}});
  // Path, betweenness halved: c = (0, 1, 0); without an end node 2 has none.
  expectcells(readdataset("p-bet"), {{1, 0, 1}, {1, 1, 0}, {1, 0, 1}});
  // Directed star 1 -> 2, 1 -> 3: out-degrees (2, 0, 0), in-degrees (0, 1, 1).
  expectcells(readdataset("o-out"), {{2, 2, 0}, {1, 0, 1}, {1, 0, 1}});
  expectcells(readdataset("o-in"), {{2, 0, 2}, {1, 1, 0}, {1, 1, 0}});
  // Directed 3-cycle: eigenvalue 1, each score 1/sqrt 3; without a node the
  // rest is acyclic (eigenvalue 0), so every score falls to 0.
  const double e = 1 / std::sqrt(3.0);
  expectcells(readdataset("c-eig"), {{3 * e, e, 2 * e}, {3 * e, e, 2 * e}, {3 * e, e, 2 * e}});
  expectcells(readdataset("c-eig-d"), {{e, e, e}, {e, e, e}, {e, e, e}});
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "x(i,j) = how much j's centrality is increased by i's presence")) << log;
  EXPECT_TRUE(has(log, "Measures saved as dataset"));
  EXPECT_FALSE(has(log, "Max number of steps (K):"));
  EXPECT_TRUE(has(r.out, "=== message Matrix is not square."));
  EXPECT_FALSE(exists("r-deg"));
}

TEST_F(inducedtotalvtrun, TotalCentralityKStepReachAndTheListsByVersion) {
  const std::string tc = "otalCentralitydecomposition1Click";
  // The IN list shows after the version click, the index kept.
  const result r = runanswers(
      "form TTotalCentrality\nset \"Input Network:\" = out\nset \"BaseMeasure\" = Out k-step Reach\nset \"K:\" = 1\n"
      "set \"For directed data use ...\" = IN version (e.g., indegree)\nset \"Output Measures:\" = o-k\n"
      "set \"(Output) Dyadic Contributions:\" = o-kd\npress OK\n\n",
      {tc});
  // In 1-step reach of 1 -> 2, 1 -> 3: (0, 1, 1), as the in-degrees.
  expectcells(readdataset("o-k"), {{2, 0, 2}, {1, 1, 0}, {1, 1, 0}});
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "In k-step Reach")) << log;
  EXPECT_TRUE(has(log, "Max number of steps (K):")) << log;
}

}  // namespace
}  // namespace vt::test
