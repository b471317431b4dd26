// End to end: distance- and attribute-weighted betweenness and 2-mode
// centrality on datasets written from literal matrices, through the test
// driver; the values worked by hand and the result datasets read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class weightedtwomodevtrun : public analysisvtrun {
 protected:
  void SetUp() override {
    analysisvtrun::SetUp();
    writedataset("path", graph(3, {{1, 2}, {2, 1}, {2, 3}, {3, 2}}));
    writedataset("rect", {{{0, 1, 0}, {1, 0, 0}}});
  }
  static void expectcells(const dsvalues& d, const std::vector<std::vector<double>>& want, std::int32_t level = 1) {
    ASSERT_EQ(d.nr, static_cast<std::int32_t>(want.size()));
    for (std::int32_t i = 1; i <= d.nr; ++i)
      for (std::int32_t j = 1; j <= static_cast<std::int32_t>(want[0].size()); ++j)
        EXPECT_NEAR(d.at(level, i, j), want[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)], 1e-4)
            << "level " << level << " row " << i << " col " << j;
  }
  static std::string distance(const std::string& in, const std::string& method, const std::string& extra,
                              const std::string& out) {
    return "form TDistanceWeightedBetweenness\nset \"Input Network:\" = " + in +
           "\nset \"Weighting of geodesics:\" = " + method + "\n" + extra + "set \"Output Measures:\" = " + out +
           "\npress OK\n\n";
  }
  static std::string attribute(const std::string& in, const std::string& attr, const std::string& extra,
                               const std::string& out) {
    return "form TAttributeWeightedBetweenness\nset \"Input Network:\" = " + in +
           "\nset \"Input attribute vector:\" = " + attr + "\n" + extra + "set \"Output Measures:\" = " + out +
           "\npress OK\n\n";
  }
  static std::string twomode(const std::string& in) {
    return "form TTwoModeCentrality\nset \"Input 2-mode matrix:\" = " + in + "\npress OK\n\n";
  }
};

TEST_F(weightedtwomodevtrun, DistanceWeightedBetweenness) {
  // Two relations: the path and the directed path 1 -> 2 -> 3.
  writedataset("two", {graph(3, {{1, 2}, {2, 1}, {2, 3}, {3, 2}})[0], graph(3, {{1, 2}, {2, 3}})[0]}, {}, {},
               {"sym", "dir"});
  const std::string dw = "DistanceWeightedBetweenness1Click";
  const result r =
      runanswers(distance("path", "Do not weight", "", "p-none") +
                     distance("path", "Weight by beta^(length-1)", "set \"Value of Beta: \" = 0.5\n", "p-beta") +
                     distance("path", "Ignore geodesics of length > K", "set \"Value of K: \" = 1\n", "p-k1") +
                     distance("path", "Ignore geodesics of length > K", "set \"Value of K: \" = 2\n", "p-k2") +
                     distance("two", "Do not weight", "", "two-w") + distance("rect", "Do not weight", "", "rect-w"),
                 {dw, dw, dw, dw, dw, dw});
  // Node 2 lies on the geodesics 1 -> 3 and 3 -> 1, each of length 2: twice
  // Freeman's 1, halved by beta, dropped with K = 1.
  const dsvalues none = readdataset("p-none");
  EXPECT_EQ(none.cols, (std::vector<std::string>{"dwBetweenness"}));
  expectcells(none, {{0}, {2}, {0}});
  expectcells(readdataset("p-beta"), {{0}, {1}, {0}});
  expectcells(readdataset("p-k1"), {{0}, {0}, {0}});
  expectcells(readdataset("p-k2"), {{0}, {2}, {0}});
  const dsvalues two = readdataset("two-w");
  EXPECT_EQ(two.cols, (std::vector<std::string>{"DWBetsym", "DWBetdir"}));
  expectcells(two, {{0, 0}, {2, 1}, {0, 0}});
  const std::string log = logtext(r.out, 2);
  EXPECT_TRUE(has(log, "Value of Beta:                          0.5")) << log;
  EXPECT_TRUE(has(log, "NOTE: For undirected data, this routine produces scores that are exactly double"));
  EXPECT_TRUE(has(logtext(r.out, 3), "Ignoring geodesics longer than:         1 links long"));
  EXPECT_TRUE(has(r.out, "=== message " + std::string("ERROR: File ")));
  EXPECT_FALSE(exists("rect-w"));
}

TEST_F(weightedtwomodevtrun, AttributeWeightedBetweenness) {
  writedataset("attr", {{{1}, {5}, {3}}}, {}, {"w"});
  // The weights in row 2 of a 3 x 3 dataset.
  writedataset("rows", {{{0, 0, 0}, {1, 5, 3}, {9, 9, 9}}});
  const std::string aw = "AttributeWeightedBetweenness1Click";
  const std::string plain = "set \"Normalization of attribute:\" = Do not normalize\n";
  const result r = runanswers(
      attribute("path", "attr", plain, "a-prod") +
          attribute("path", "attr", plain + "set \"Weighting method:\" = Geometric mean\n", "a-geo") +
          attribute("path", "attr",
                    "set \"Normalization of attribute:\" = Divide by mean\nset \"Weighting method:\" = Simple "
                    "product of node attribute values\n",
                    "a-mean") +
          attribute("path", "NONE", "", "a-none") +
          attribute("path", "rows", plain + "set \"Dim\" = Row\nset \"Vars\" = R2\n", "a-row") +
          attribute("path", "nosuch", "", "a-bad") + attribute("rect", "none", "", "rect-a"),
      {aw, aw, aw, aw, aw, aw, aw});
  // The pairs 1 -> 3 and 3 -> 1 through node 2, each weighted 1 x 3.
  const dsvalues prod = readdataset("a-prod");
  EXPECT_EQ(prod.cols, (std::vector<std::string>{"AWB"}));
  expectcells(prod, {{0}, {6}, {0}});
  expectcells(readdataset("a-geo"), {{0}, {2 * std::sqrt(3.0)}, {0}});
  // Divided by the mean 3: 2 x (1/3 x 1).
  expectcells(readdataset("a-mean"), {{0}, {2.0 / 3}, {0}});
  expectcells(readdataset("a-none"), {{0}, {2}, {0}});
  expectcells(readdataset("a-row"), {{0}, {6}, {0}});
  EXPECT_TRUE(has(logtext(r.out, 5), "rows|R2")) << logtext(r.out, 5);
  EXPECT_FALSE(exists("a-bad"));
  EXPECT_FALSE(exists("rect-a"));
}

TEST_F(weightedtwomodevtrun, AttributeWeightedBetweennessLeavesUnknownEndsOut) {
  // The path 1-2-3-4 with weights 1 5 3 and node 4 unknown: every pair with
  // node 4 at an end is left out, so only 1 -> 3 and 3 -> 1 pass a node
  // (node 2, 1 x 3 each). The mean (3) and the norm (sqrt 35) are over the
  // known values: 2 x 3 / 9 and 2 x 3 / 35. All missing is refused.
  writedataset("path4", graph(4, {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {3, 4}, {4, 3}}));
  writedataset("attr4", {{{1}, {5}, {3}, {1E38}}}, {}, {"w"});
  writedataset("allna", {{{1E38}, {1E38}, {1E38}, {1E38}}}, {}, {"w"});
  const std::string aw = "AttributeWeightedBetweenness1Click";
  const std::string product = "set \"Weighting method:\" = Simple product of node attribute values\n";
  const result r = runanswers(
      attribute("path4", "attr4", "set \"Normalization of attribute:\" = Do not normalize\n", "u-prod") +
          attribute("path4", "attr4", "set \"Normalization of attribute:\" = Divide by mean\n" + product, "u-mean") +
          attribute("path4", "attr4", "set \"Normalization of attribute:\" = Make euclidean norm = 1\n" + product,
                    "u-norm") +
          attribute("path4", "allna", "", "u-allna"),
      {aw, aw, aw, aw});
  ASSERT_EQ(r.code, 0) << r.err;
  expectcells(readdataset("u-prod"), {{0}, {6}, {0}, {0}});
  expectcells(readdataset("u-mean"), {{0}, {2.0 / 3}, {0}, {0}});
  expectcells(readdataset("u-norm"), {{0}, {6.0 / 35}, {0}, {0}});
  EXPECT_TRUE(has(logtext(r.out, 1),
                  "1 node has a missing attribute value: the pairs with such a node at an end were left out."))
      << logtext(r.out, 1);
  EXPECT_TRUE(has(r.out, "=== message ERROR: Every value of the attribute allna|w is missing")) << r.out;
  EXPECT_FALSE(exists("u-allna"));
}

// The diamond 1 -> {2, 3} -> 4 -> 5 with a tail 5 -> 6 and a missing cell
// (6, 1), no arc. The last intermediary by hand: 1 to 4 ends through 2 and
// 3 (half each), 1, 2 and 3 to 5 through 4, 1 to 4 to 6 through 5: 0 .5 .5
// 3 4 0; with the out-degrees 2 1 1 1 1 0 added, 2 1.5 1.5 4 5 0.
TEST_F(weightedtwomodevtrun, ProximalBetweennessCreditsTheLastIntermediary) {
  levels net = graph(6, {{1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 5}, {5, 6}});
  net[0][5][0] = 1E38;
  writedataset("tailed", net);
  const std::string form = "form TProximalBetweenness\nset \"Input Network Dataset:\" = tailed\n";
  const result r =
      runanswers(form + "set \"Include out-degree?\" = false\nset \"Output Dataset:\" = prox\npress OK\n" + form +
                     "set \"Include out-degree?\" = true\nset \"Output Dataset:\" = proxdeg\npress OK\n",
                 {"ProximalBetweenness2Click", "ProximalBetweenness2Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  expectcells(readdataset("prox"), {{0}, {0.5}, {0.5}, {3}, {4}, {0}});
  expectcells(readdataset("proxdeg"), {{2}, {1.5}, {1.5}, {4}, {5}, {0}});
  EXPECT_TRUE(has(logtext(r.out, 1), "1 missing cell is not a tie and was left out.")) << logtext(r.out, 1);
  EXPECT_TRUE(has(logtext(r.out, 1), "for which a given node is the last intermediary."));
}

TEST_F(weightedtwomodevtrun, TwoModeCentrality) {
  writedataset("full", {{{1, 1}, {1, 1}}}, {"r1", "r2"}, {"c1", "c2"});
  writedataset("half", {{{1, 1}, {0, 0}}});
  writedataset("miss", {{{1, 1E38}, {0, 0}}});
  writedataset("one", {{{1}}});
  writedataset("wide", {{{1, 1}}});
  const std::string tm = "N2ModeCentrality1Click";
  const result r = runanswers(twomode("full") + twomode("half") + twomode("miss") + twomode("one") + twomode("wide"),
                              {tm, tm, "N2ModeCentrality2Click", tm, tm});
  // Complete 2 x 2: distance sums 1 + 1 + 2, closeness (2 + 4 - 2) / 4; each
  // node carries half the paths between the other mode's two nodes both
  // ways, over M(2, 2) = 4.
  const dsvalues rows = readdataset("full-rowcent"), cols = readdataset("full-colcent");
  EXPECT_EQ(rows.cols, (std::vector<std::string>{"Degree", "Closeness", "Betweenness", "Eigenvector"}));
  EXPECT_EQ(rows.rows, (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(cols.rows, (std::vector<std::string>{"c1", "c2"}));
  for (const dsvalues* d : {&rows, &cols})
    for (std::int32_t i = 1; i <= 2; ++i) {
      EXPECT_NEAR(d->at(1, i, 1), 1, 1e-5);
      EXPECT_NEAR(d->at(1, i, 2), 1, 1e-5);
      EXPECT_NEAR(d->at(1, i, 3), 0.25, 1e-5);
      EXPECT_NEAR(std::fabs(d->at(1, i, 4)), std::sqrt(0.5), 1e-4);
    }
  // Row 1 tied to both columns, row 2 to none: row 2 reaches nobody; row 1
  // reaches both columns in 1 (closeness 4 / 2) and lies on both of their
  // paths (2 / 4); a column reaches row 1 in 1 and the other column in 2.
  const dsvalues hr = readdataset("half-rowcent"), hc = readdataset("half-colcent");
  expectcells(hr, {{1, 2, 0.5}, {0, 0, 0}});
  expectcells(hc, {{0.5, 4.0 / 3, 0}, {0.5, 4.0 / 3, 0}});
  // A missing cell is no tie: row 1 has the one column.
  expectcells(readdataset("miss-rowcent"), {{0.5, 4, 0}, {0, 0, 0}});
  // 1 x 1: M(1, 1) = 0, so betweenness stays 0.
  expectcells(readdataset("one-rowcent"), {{1, 1, 0}});
  // 1 x 2, decomposed transposed: the row still takes the left vector (1),
  // the columns the right one (1/sqrt 2 each).
  const dsvalues wr = readdataset("wide-rowcent"), wc = readdataset("wide-colcent");
  EXPECT_NEAR(std::fabs(wr.at(1, 1, 4)), 1, 1e-4);
  EXPECT_NEAR(std::fabs(wc.at(1, 1, 4)), std::sqrt(0.5), 1e-4);
  EXPECT_NEAR(std::fabs(wc.at(1, 2, 4)), std::sqrt(0.5), 1e-4);
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "2-Mode Centrality Measures for ROWS of full")) << log;
  EXPECT_TRUE(has(log, "2-Mode Centrality Measures for COLUMNS of full"));
}

}  // namespace
}  // namespace vt::test
