// End to end: flow betweenness, information centrality, Hubbell/Katz/Taylor
// influence, Bonacich power with Get Beta, hubs and authorities and proximal
// betweenness, from DL files through the test driver; the logs compared
// with the golden output (numbers worked by hand) and the result datasets
// read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

constexpr double flowNA = 1E38;

class flowpowervtrun : public analysisvtrun {
 protected:
  result golden(const std::string& name, const std::vector<std::string>& handlers) {
    copyin(std::string(VT_CENTRALITYGOLDEN), {"abc.dl", "c4.dl", "dirpath.dl", "pair.dl", "two.dl", "rect.dl",
                                              "isopath.dl", "k3.dl", "k4.dl", "dirstar.dl", "wcycle.dl"});
    result r = run(std::string(VT_CENTRALITYGOLDEN) + "/" + name + ".answers", handlers);
    expectclean(r, std::string(VT_CENTRALITYGOLDEN) + "/" + name + ".out");
    return r;
  }
  // Level k of a result, column by column as given; flowNA for a missing cell.
  static void expectlevel(const dsvalues& d, std::int32_t k, const std::vector<std::vector<double>>& want,
                          double tol = 1e-4) {
    ASSERT_EQ(d.nr, static_cast<std::int32_t>(want.size()));
    for (std::int32_t i = 1; i <= d.nr; ++i)
      for (std::int32_t j = 1; j <= static_cast<std::int32_t>(want[0].size()); ++j) {
        const double w = want[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
        if (w == flowNA) EXPECT_GE(d.at(k, i, j), 1E37) << "level " << k << " row " << i << " col " << j;
        else EXPECT_NEAR(d.at(k, i, j), w, tol) << "level " << k << " row " << i << " col " << j;
      }
  }
};

TEST_F(flowpowervtrun, FlowBetweenness) {
  const std::string dl = "DL1Click", fb = "FlowBetweenness1Click";
  golden("flowbetweenness", {dl, fb, dl, fb, dl, fb, dl, fb, dl, fb, dl, fb, fb});
  // Path a-b-c: b carries both directions of the one unit between a and c.
  const dsvalues abc = readdataset("abc-flow");
  EXPECT_EQ(abc.cols, (std::vector<std::string>{"FlowBet", "nFlowBet"}));
  expectlevel(abc, 1, {{0, 0}, {2, 100}, {0, 0}});
  expectlevel(readdataset("old-abc-flow"), 1, {{0, 0}, {2, 100}, {0, 0}});
  // 4-cycle: every flow between the other three is 2 and 1 without the
  // node: 6 pairs of half, 50% of (n-1)(n-2); older T = 12, R = 6.
  expectlevel(readdataset("c4-flow"), 1, {{3, 50}, {3, 50}, {3, 50}, {3, 50}});
  expectlevel(readdataset("old-c4-flow"), 1, {{6, 50}, {6, 50}, {6, 50}, {6, 50}});
  // Directed a -> b -> c: only (a, c) goes through b.
  expectlevel(readdataset("dirpath-flow"), 1, {{0, 0}, {1, 50}, {0, 0}});
  // Two nodes: no pairs besides the node, nFlowBet missing under both.
  expectlevel(readdataset("pair-flow"), 1, {{0, flowNA}, {0, flowNA}});
  expectlevel(readdataset("old-pair-flow"), 1, {{0, flowNA}, {0, flowNA}});
  // Two relations: the first only.
  expectlevel(readdataset("two-flow"), 1, {{0, 0}, {2, 100}, {0, 0}});
  EXPECT_FALSE(exists("rect-flow"));
}

TEST_F(flowpowervtrun, FlowBetweennessTakesFractionalCapacities) {
  // The path 1 - 2 - 3 of capacities 0.4 and 3.5: F(1, 3) = 0.4, all of it
  // through 2; F(2, 3) = 3.5 needs neither end. Older T_2 = 0.8, T_1 = 7 = R_1.
  writedataset("fpath", {{{0, 0.4, 0}, {0.4, 0, 3.5}, {0, 3.5, 0}}});
  const result r = runanswers(
      "form TFlowBetweenDlg\nset \"Input dataset:\" = fpath\nset \"Output dataset:\" = fpath-flow\npress OK\n",
      {"FlowBetweenness1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  expectlevel(readdataset("fpath-flow"), 1, {{0, 0}, {2, 100}, {0, 0}});
  expectlevel(readdataset("old-fpath-flow"), 1, {{0, 0}, {0.8, 100}, {0, 0}}, 1e-6);
}

TEST_F(flowpowervtrun, InformationCentrality) {
  const std::string dl = "DL1Click", ic = "Information1Click";
  golden("information", {dl, ic, dl, ic, dl, ic, dl, ic, dl, ic});
  // Path 1-2-3: A = [2 0 1; 0 3 0; 1 0 2], C = A^-1, (T - 2R)/n = 1/3.
  const dsvalues abc = readdataset("abc-info");
  EXPECT_EQ(abc.cols, (std::vector<std::string>{"Inform"}));
  expectlevel(abc, 1, {{1}, {1.5}, {1}});
  // The directed path is the path once symmetrized.
  expectlevel(readdataset("dirpath-info"), 1, {{1}, {1.5}, {1}});
  // An isolate d: its row of X 0.1, so a_dj = 0.9 and a_dd = 1; the inverse
  // of [2 0 1 1; 0 3 0 1; 1 0 2 1; .9 .9 .9 1] worked in fractions.
  expectlevel(readdataset("isopath-info"), 1, {{0.1875}, {0.2}, {0.1875}, {3.0 / 41}});
  // Two relations, two levels: the path, then the valued a-b 2, b-c 1:
  // A = [3 -1 1; -1 4 0; 1 0 2], worked in fractions.
  const dsvalues two = readdataset("two-info");
  ASSERT_EQ(two.nm, 2);
  expectlevel(two, 1, {{1}, {1.5}, {1}});
  expectlevel(two, 2, {{1.5}, {2}, {1.2}});
}

// Krackhardt's kite (10 actors, 18 ties): networkx 2.8's
// information_centrality (current-flow closeness, n / sum of the
// resistances divided by n) times n = 10.
TEST_F(flowpowervtrun, InformationCentralityOfTheKiteAsNetworkx) {
  const std::vector<std::pair<int, int>> kite = {{1, 2}, {1, 3}, {1, 4}, {1, 6}, {2, 4}, {2, 5},
                                                 {2, 7}, {3, 4}, {3, 6}, {4, 5}, {4, 6}, {4, 7},
                                                 {5, 7}, {6, 7}, {6, 8}, {7, 8}, {8, 9}, {9, 10}};
  std::vector<std::pair<int, int>> both;
  for (const auto& [a, b] : kite) {
    both.emplace_back(a, b);
    both.emplace_back(b, a);
  }
  writedataset("kite", graph(10, both));
  // The same kite with one direction of the tie 1-2 missing: symmetrizing
  // keeps the known 2 -> 1, so the scores are the kite's.
  levels gap = graph(10, both);
  gap[0][0][1] = 1E38;
  writedataset("kitegap", gap);
  const result r = runanswers(
      "form TZeLenDlg\nset \"Input dataset:\" = kite\nset \"Output dataset:\" = kite-info\n"
      "press OK\n"
      "form TZeLenDlg\nset \"Input dataset:\" = kitegap\nset \"Output dataset:\" = kitegap-info\n"
      "press OK\n",
      {"Information1Click", "Information1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "1 missing cell is not a tie and was left out.\n")) << r.out;
  for (const char* out : {"kite-info", "kitegap-info"})
    expectlevel(readdataset(out), 1,
                {{1.182109},
                 {1.182109},
                 {1.078717},
                 {1.322609},
                 {1.078717},
                 {1.332133},
                 {1.332133},
                 {1.168114},
                 {0.686775},
                 {0.443246}},
                2e-6);
}

TEST_F(flowpowervtrun, Influence) {
  const std::string dl = "DL1Click", kz = "Katz1Click";
  golden("influence", {dl, dl, kz, kz, "Hubbell1Click", kz, kz, kz});
  // Path at beta 0.5: (I - W/2)^-1 = [1.5 1 .5; 1 2 1; .5 1 1.5].
  expectlevel(readdataset("abc-hub"), 1, {{1.5, 1, 0.5}, {1, 2, 1}, {0.5, 1, 1.5}});
  const dsvalues hubn = readdataset("abc-hubn");
  EXPECT_EQ(hubn.cols, (std::vector<std::string>{"Row Sums", "Col Sums"}));
  expectlevel(hubn, 1, {{3, 3}, {4, 4}, {3, 3}});
  expectlevel(readdataset("abc-katzn"), 1, {{2, 2}, {3, 3}, {2, 2}});
  expectlevel(readdataset("abc-tay"), 1, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  // Beta 0: C = I, method 4 keeps it.
  expectlevel(readdataset("abc-b0n"), 1, {{1, 1}, {1, 1}, {1, 1}});
  EXPECT_FALSE(exists("k3-sing"));
  // 0.004 was run as typed, then offered as typed (not as 0.00) and run so:
  // (I - b W)^-1 row sums (1 + b) / (1 - 2b^2) for the ends and
  // (1 + 2b) / (1 - 2b^2) for the middle.
  for (const auto& [name, b] : {std::pair<std::string, double>{"abc-rn", 0.004}, {"abc-r2n", 0.004}}) {
    const double e = (1 + b) / (1 - 2 * b * b), m = (1 + 2 * b) / (1 - 2 * b * b);
    expectlevel(readdataset(name), 1, {{e, e}, {m, m}, {e, e}});
  }
}

TEST_F(flowpowervtrun, BonacichPower) {
  const std::string dl = "DL1Click", bp = "Power1Click";
  golden("bonacichpower", {dl, dl, dl, dl, bp, bp, bp, bp, bp, bp});
  // Path at beta 0.5: (I - A/2) c = (1, 2, 1) gives (4, 6, 4); ssq = n.
  const dsvalues pow = readdataset("abc-pow");
  EXPECT_EQ(pow.cols, (std::vector<std::string>{"Power", "Normalized Power"}));
  const double len = std::sqrt(68.0);
  expectlevel(pow, 1, {{4, std::sqrt(3.0) * 4 / len}, {6, std::sqrt(3.0) * 6 / len}, {4, std::sqrt(3.0) * 4 / len}});
  // Iterative with K = 0: the degrees, whatever beta.
  expectlevel(readdataset("abc-k0"), 1,
              {{1, std::sqrt(3.0) / std::sqrt(6.0)},
               {2, 2 * std::sqrt(3.0) / std::sqrt(6.0)},
               {1, std::sqrt(3.0) / std::sqrt(6.0)}});
  // 4-cycle at Get Beta's 0.4975: each 2 / (1 - 2 beta) = 400; none: 4 x.
  expectlevel(readdataset("c4-pow"), 1, {{400, 1600}, {400, 1600}, {400, 1600}, {400, 1600}}, 0.2);
  // No ties: Power 0 and Normalized Power 0.
  expectlevel(readdataset("pair-pow"), 1, {{0, 0}, {0, 0}});
  EXPECT_FALSE(exists("abc-bad"));
  EXPECT_FALSE(exists("rect-pow"));
}

TEST_F(flowpowervtrun, HubsAuthoritiesAndProximalBetweenness) {
  const std::string dl = "DL1Click", ha = "HubsAuthorities1Click", pb = "ProximalBetweenness2Click";
  golden("hubsproximal", {dl, dl, dl, dl, dl, dl, ha, ha, ha, ha, ha, pb, pb, pb, pb});
  // Directed star from the hub: A = e1 (0 1 1 1), one singular value sqrt 3.
  // Each dimension's pair comes out mostly positive, whatever sign the
  // decomposition gave it.
  const dsvalues star = readdataset("dirstar-HubAuth");
  EXPECT_EQ(star.cols, (std::vector<std::string>{"Hub", "Authority"}));
  ASSERT_EQ(star.nm, 1);
  const double r3 = 1 / std::sqrt(3.0);
  EXPECT_NEAR(star.at(1, 1, 1), 1, 1e-5);
  EXPECT_NEAR(star.at(1, 1, 2), 0, 1e-5);
  for (int i = 2; i <= 4; ++i) {
    EXPECT_NEAR(star.at(1, i, 1), 0, 1e-5);
    EXPECT_NEAR(star.at(1, i, 2), r3, 1e-5);
  }
  // The valued cycle x -2-> y -1-> z -3-> x: singular values 3, 2, 1 with
  // the hubs z, x, y and the authorities x, y, z; 5 asked gives 3.
  const dsvalues cyc = readdataset("wcycle-HubAuth");
  ASSERT_EQ(cyc.nm, 3);
  const int hub[] = {3, 1, 2}, auth[] = {1, 2, 3};
  for (int k = 1; k <= 3; ++k)
    for (int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(cyc.at(k, i, 1), i == hub[k - 1] ? 1 : 0, 1e-5) << k << " " << i;
      EXPECT_NEAR(cyc.at(k, i, 2), i == auth[k - 1] ? 1 : 0, 1e-5) << k << " " << i;
    }
  EXPECT_EQ(readdataset("k3-zero").nm, 1);
  EXPECT_EQ(readdataset("k3-neg").nm, 1);
  // 0 and -2 dimensions are refused, then 1 is run: leading vectors of K3, every entry 1/sqrt 3.
  const dsvalues k3 = readdataset("k3-zero");
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(k3.at(1, i, 1), r3, 1e-5);
  EXPECT_FALSE(exists("rect-HubAuth"));
  // Path: b is the last step of a -> c and c -> a.
  const dsvalues prox = readdataset("abc-ProxBet");
  EXPECT_EQ(prox.cols, (std::vector<std::string>{"ProxBetweenness"}));
  expectlevel(prox, 1, {{0}, {2}, {0}});
  expectlevel(readdataset("abc-proxdeg"), 1, {{1}, {4}, {1}});
  expectlevel(readdataset("k4-ProxBet"), 1, {{3}, {3}, {3}, {3}});
}

}  // namespace
}  // namespace vt::test
