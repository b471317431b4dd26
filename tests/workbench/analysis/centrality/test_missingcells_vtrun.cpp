// End to end: a missing cell is no tie strength. Each command that computes
// on the cells as numbers recodes it to 0 and says so; the scores are those
// of the network without the cell, worked by hand on stars of 10 nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class missingcellsvtrun : public analysisvtrun {
 protected:
  // The star of 10 from node 1, both ways or out only, with the cell
  // (5, 6), between two leaves, missing.
  void writestars() const {
    std::vector<std::pair<int, int>> out, both;
    for (int j = 2; j <= 10; ++j) {
      out.push_back({1, j});
      both.push_back({1, j});
      both.push_back({j, 1});
    }
    levels star = graph(10, both), dirstar = graph(10, out);
    star[0][4][5] = 1E38;
    dirstar[0][4][5] = 1E38;
    writedataset("star10", star);
    writedataset("dirstar10", dirstar);
  }
};

// The star K(1,9): eigenvalue 3, the centre 1/sqrt 2 and each leaf 1/sqrt 18.
const double star10centre = std::sqrt(0.5), star10leaf = 1 / std::sqrt(18.0);

TEST_F(missingcellsvtrun, EigenvectorCommandsRecodeAndSaySo) {
  writestars();
  const result r = runanswers(
      "form TEigenvectorDlg\nset \"Input dataset:\" = star10\nset \"Method:\" = \"Slow & super accurate\"\n"
      "press OK\n"
      "form THalvard\nset \"Input Files:\" = \"star10\"\nset \"Output Dataset:\" = stacked\npress OK\n",
      {"Eigenvector1Click", "Halvardsmultipleeigenvector1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The missing cell lies above the diagonal, where the larger of the pair
  // alone used to hide it.
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log,
                  "WARNING: Your data have missing values. Can't compute eigenvector with missing values.\n"
                  "         Missing values recoded to zeros.\n"))
      << log;
  EXPECT_TRUE(has(r.out,
                  "=== message Output saved as dataset stacked\n"
                  "WARNING: Dataset star10 has 1 missing value. Can't compute eigenvector with missing values.\n"
                  "Missing values recoded to zeros.\n"))
      << r.out;
  const dsvalues eig = readdataset("star10-eig"), stacked = readdataset("stacked");
  ASSERT_EQ(eig.nr, 10);
  ASSERT_EQ(stacked.nr, 10);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_NEAR(eig.at(1, i, 1), i == 1 ? star10centre : star10leaf, 1e-5) << i;
    EXPECT_NEAR(stacked.at(1, i, 2), i == 1 ? star10centre : star10leaf, 1e-5) << i;
  }
}

// The directed star from node 1: A = e1 (0 1 ... 1), one singular value 3;
// the hub is node 1, the authorities the leaves at 1/3 each. Taken as a
// number, the missing cell made nodes 5 and 6 the hub and the authority.
TEST_F(missingcellsvtrun, HubsAndAuthoritiesRecodeAndSaySo) {
  writestars();
  const result r =
      runanswers("form THubsAndAuthorities\nset \"Input network:\" = dirstar10\npress OK\n", {"HubsAuthorities1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log,
                  "WARNING: Your data have missing values. Can't compute hubs and authorities with missing values.\n"
                  "         Missing values recoded to zeros.\n"))
      << log;
  const dsvalues d = readdataset("dirstar10-HubAuth");
  ASSERT_EQ(d.nr, 10);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_NEAR(d.at(1, i, 1), i == 1 ? 1 : 0, 1e-5) << i;
    EXPECT_NEAR(d.at(1, i, 2), i == 1 ? 0 : 1.0 / 3, 1e-5) << i;
  }
}

// Katz at beta 0.5 on the directed star: W W = 0, so (I - W/2)^-1 - I = W/2;
// row sums 4.5 for node 1 and 0 for the leaves, column sums 0 and 0.5.
TEST_F(missingcellsvtrun, InfluenceRecodesAndSaysSoRatherThanBlameTheAttenuation) {
  writestars();
  const result r = runanswers(
      "form TInfluenceDlg\nset \"Input dataset:\" = dirstar10\nset \"Computational Method:\" = Katz\n"
      "set \"Attenuation Factor (Beta):\" = 0.5\nset \"(output) Dyadic influence:\" = katz\n"
      "set \"(output) Overall influence:\" = katzn\npress OK\n",
      {"Katz1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(has(r.out, "Try a different attenuation factor")) << r.out;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log,
                  "WARNING: Your data have missing values. Can't compute influence with missing values.\n"
                  "         Missing values recoded to zeros.\n"))
      << log;
  const dsvalues d = readdataset("katzn");
  ASSERT_EQ(d.nr, 10);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_NEAR(d.at(1, i, 1), i == 1 ? 4.5 : 0, 1e-5) << i;
    EXPECT_NEAR(d.at(1, i, 2), i == 1 ? 0 : 0.5, 1e-5) << i;
  }
}

// Bonacich power at beta 0.5 on the directed star, not normalised: A A = 0,
// so the power is A 1, the out-degrees (9 for node 1, 0 for each leaf):
// the missing cell (5, 6) counts as 0, and the log says so.
TEST_F(missingcellsvtrun, BonacichPowerRecodesAndSaysSo) {
  writestars();
  const result r = runanswers(
      "form TBonacichPowerDlg\nset \"Input Network Dataset:\" = dirstar10\nset \"Beta coefficient:\" = 0.5\n"
      "set \"Computational Method:\" = \"Exact (slow for large networks)\"\nset \"Normalization method\" = none\n"
      "set \"Output Power Dataset:\" = pow\npress OK\n",
      {"Power1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log,
                  "WARNING: Your data have missing values. Can't compute Bonacich power with missing values.\n"
                  "         Missing values recoded to zeros.\n"))
      << log;
  const dsvalues d = readdataset("pow");
  ASSERT_EQ(d.nr, 10);
  for (int i = 1; i <= 10; ++i) EXPECT_NEAR(d.at(1, i, 1), i == 1 ? 9 : 0, 1e-5) << i;
}

// Prestige computes on the cells as numbers: the missing cell (1, 4) is
// recoded to 0, so the run gives the scores of the network without it
// (the perturbations follow the same clock). As 1E38 it made node 4 all.
TEST_F(missingcellsvtrun, PrestigeRecodesAndSaysSo) {
  const std::vector<std::pair<int, int>> arcs = {{1, 2}, {2, 3}, {3, 4}, {4, 2}, {1, 3}};
  levels holed = graph(4, arcs);
  holed[0][0][3] = 1E38;
  writedataset("chain", graph(4, arcs));
  writedataset("holed", holed);
  const std::string form = "form TPrestigedlg\nset \"Input Dataset: \" = ";
  const result r = runanswers(form + "chain\nset \"Output Dataset: \" = p1\npress OK\n\n" + form +
                                  "holed\nset \"Output Dataset: \" = p2\npress OK\n",
                              {"Prestige1Click", "Prestige1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(has(logtext(r.out, 1), "missing")) << logtext(r.out, 1);
  const std::string log = logtext(r.out, 2);
  EXPECT_TRUE(has(log,
                  "WARNING: Your data have missing values. Can't compute prestige with missing values.\n"
                  "         Missing values recoded to zeros.\n"))
      << log;
  const dsvalues a = readdataset("p1"), b = readdataset("p2");
  ASSERT_EQ(b.nr, 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(a.at(1, i, 1), b.at(1, i, 1)) << i;
}

// The older multiple measures read ties, and a missing cell is none: the
// star K(1,9) as if (5, 6) were absent. The centre 100 on all four; a leaf
// degree 100/9, closeness 100 x 9 / 17, betweenness 0 and eigenvector
// 100 sqrt(1/18) / sqrt(0.5) = 100/3; taken as a tie, the cell would give
// nodes 5 and 6 degree 200/9. The log says what was left out.
TEST_F(missingcellsvtrun, OldMultipleMeasuresTakeNoMissingTie) {
  writestars();
  const result r = runanswers(
      "form Tcentralitydlg\nset \"Input dataset:\" = star10\nset \"Output dataset:\" = star10-mc\npress OK\n",
      {"MultipleMeasures1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "1 missing cell is not a tie and was left out.\n")) << log;
  const dsvalues d = readdataset("star10-mc");
  ASSERT_EQ(d.nr, 10);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_NEAR(d.at(1, i, 1), i == 1 ? 100 : 100.0 / 9, 1e-3) << i;
    EXPECT_NEAR(d.at(1, i, 2), i == 1 ? 100 : 900.0 / 17, 1e-3) << i;
    EXPECT_NEAR(d.at(1, i, 3), i == 1 ? 100 : 0, 1e-3) << i;
    EXPECT_NEAR(d.at(1, i, 4), i == 1 ? 100 : 100.0 / 3, 1e-3) << i;
  }
}

}  // namespace
}  // namespace vt::test
