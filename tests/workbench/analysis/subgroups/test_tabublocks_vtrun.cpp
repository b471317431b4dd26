// The regular, automorphic and trophic-level blockmodels end to end through
// the test driver, on graphs whose perfect blockmodels are known.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/literalds.h"
#include "tests/workbench/analysis/subgroups/groupstest.h"

namespace vt::test {
namespace {

class tabublocksvtrun : public groupsvtrun {
 protected:
  // The n-th log from its title to its clock lines.
  static std::string tabulog(const std::string& out, int n) {
    std::string log = logtext(out, n);
    log = log.substr(0, log.find("Running time:"));
    return log.substr(log.find('\n') + 1);
  }
};

std::string tabuanswers(const std::string& form, const std::string& in, const std::string& k,
                        const std::string& seed = "17") {
  return "form " + form + "\nset \"Input dataset:\" = " + in + "\nset \"Number of blocks:\" = " + k +
         "\nset \"Random number seed:\" = " + seed + "\npress OK\n";
}

TEST_F(tabublocksvtrun, RegularTwoLevels) {
  // Senders 1, 2, 3 and receivers 4, 5, 6: a perfect regular blockmodel.
  writedataset("twolevel", graph(6, {{1, 4}, {1, 5}, {2, 5}, {3, 6}}));
  const result r = runanswers(tabuanswers("TTabuSearch2Dlg", "twolevel", "2"), {"Optimization4Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string log = tabulog(r.out, 1);
  EXPECT_TRUE(has(log, "RESULTS:\n  No. of errors: 0.000")) << log;
  const matrixrows part = readdataset("RBMPart").cells[0];
  ASSERT_EQ(part.size(), 6u);
  for (int i = 1; i < 3; ++i) EXPECT_EQ(part[i], part[0]);
  for (int i = 4; i < 6; ++i) EXPECT_EQ(part[i], part[3]);
  EXPECT_NE(part[0], part[3]);
  // The start is already perfect: no random start runs.
  EXPECT_FALSE(has(log, "  No. of errors: 0\n")) << log;
  EXPECT_EQ(readdataset("RBMSets").nr, 2);
  EXPECT_TRUE(has(log, "Role-by-actor indicator matrix saved as dataset RBMSets")) << log;
}

TEST_F(tabublocksvtrun, RegularSeedRepeatsAndRefusals) {
  // A network without a perfect model, so the random starts all run.
  writedataset("mixed", graph(7, {{1, 2}, {2, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {1, 4}, {2, 6}, {3, 3}}));
  writedataset("valued", {{{0, 3}, {0, 0}}});
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const std::string cancel = "form TTabuSearch2Dlg\npress Cancel\n";
  const result r = runanswers(
      tabuanswers("TTabuSearch2Dlg", "mixed", "3") + tabuanswers("TTabuSearch2Dlg", "mixed", "3") +
          tabuanswers("TTabuSearch2Dlg", "wide", "2") + cancel + tabuanswers("TTabuSearch2Dlg", "mixed", "0") + cancel +
          tabuanswers("TTabuSearch2Dlg", "mixed", "8") + cancel + tabuanswers("TTabuSearch2Dlg", "mixed", "two") +
          cancel + tabuanswers("TTabuSearch2Dlg", "valued", "1"),
      std::vector<std::string>(7, "Optimization4Click"));
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string first = tabulog(r.out, 1), second = tabulog(r.out, 2);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  EXPECT_TRUE(has(first, "Random # seed:")) << first;
  EXPECT_TRUE(has(first, "Iterations:")) << first;
  EXPECT_TRUE(has(r.out, "ERROR: File wide does not contain a square matrix.")) << r.out;
  EXPECT_TRUE(has(r.out, "ERROR: Number of blocks must be between 1 and 7.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message Number of blocks: not a whole number from 1 to 32767: two")) << r.out;
  // K = 1 on one tie 1 -> 2: min(1, 1) + min(1, 1) errors after recoding 3.
  const std::string last = tabulog(r.out, 3);
  EXPECT_TRUE(has(r.out, "=== message Warning: File valued should contain only binary values.")) << r.out;
  EXPECT_TRUE(has(last, "WARNING: Data binarized by recoding all values greater than zero to 1.")) << last;
  EXPECT_TRUE(has(last, "RESULTS:\n  No. of errors: 2.000")) << last;
}

TEST_F(tabublocksvtrun, AutomorphicStar) {
  writedataset("star", symmetric(5, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}));
  const result r = runanswers(tabuanswers("TTabuSearchDlg", "star", "2"), {"Optimization2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string log = tabulog(r.out, 1);
  EXPECT_TRUE(has(log, "Fit: 0.000")) << log;
  const matrixrows part = readdataset("ABMPart").cells[0];
  ASSERT_EQ(part.size(), 1u);
  ASSERT_EQ(part[0].size(), 5u);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(part[0][i], part[0][1]);
  EXPECT_NE(part[0][0], part[0][1]);
  EXPECT_TRUE(has(log, "Orbit-by-actor indicator matrix saved as dataset ABMSets")) << log;
  EXPECT_TRUE(has(log, "Blocked Adjacency Matrix") || has(log, "BLOCKED ADJACENCY MATRIX")) << log;
}

TEST_F(tabublocksvtrun, AutomorphicFitsTheCellsAsStored) {
  // One block: u = (a^2, b^2), v = (b^2, a^2), each of sd |a^2 - b^2| / 2.
  // Rounded to 16 bits both pairs would fit 0.
  writedataset("tenths", {{{0, 0.4}, {0.6, 0}}});
  writedataset("halves", {{{0, 1.5}, {2.5, 0}}});
  const result r =
      runanswers(tabuanswers("TTabuSearchDlg", "tenths", "1") + tabuanswers("TTabuSearchDlg", "halves", "1"),
                 {"Optimization2Click", "Optimization2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(has(tabulog(r.out, 1), "Fit: 0.200")) << r.out;
  EXPECT_TRUE(has(tabulog(r.out, 2), "Fit: 4.000")) << r.out;
}

TEST_F(tabublocksvtrun, TrophicChain) {
  writedataset("chain", graph(3, {{1, 2}, {2, 3}}));
  // The same chain with a tie of 2: recoded to 1, with the warning.
  writedataset("valuedchain", {{{0, 2, 0}, {0, 0, 1}, {0, 0, 0}}});
  const result r =
      runanswers(tabuanswers("Tasktrophicrbm", "chain", "3") + tabuanswers("Tasktrophicrbm", "valuedchain", "3"),
                 {"SimpleRegularBlockmodel1Click", "SimpleRegularBlockmodel1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string log = tabulog(r.out, 1);
  EXPECT_TRUE(has(log, "Fit: 0.000")) << log;
  EXPECT_EQ(readdataset("RBMPart").cells[0], (matrixrows{{1, 2, 3}}));
  EXPECT_FALSE(has(log, "binarized")) << log;
  EXPECT_TRUE(has(r.out, "=== message Warning: File valuedchain should contain only binary values.")) << r.out;
  const std::string valued = tabulog(r.out, 2);
  EXPECT_TRUE(has(valued, "WARNING: Data binarized by recoding all values greater than zero to 1.")) << valued;
  EXPECT_TRUE(has(valued, "Fit: 0.000")) << valued;
}

TEST_F(tabublocksvtrun, SixCommandsFromDL) {
  // Senders s1 -> r1, r2; s2 -> r2; s3 -> r3, imported from DL.
  copyin(std::string(VT_SUBGROUPSGOLDEN), {"twolevel.dl"});
  const std::string in = "set \"Input dataset:\" = twolevel\n";
  const std::string rbm = tabuanswers("TTabuSearch2Dlg", "twolevel", "2");
  const result r = runanswers(
      "form TImportdldlg\nset \"Input text file in DL format\" = twolevel.dl\npress OK\n"
      "form TContinuousDlg\n" +
          in + "press OK\nform TCategoricalDlg\n" + in + "press OK\nform TExactRegeDlg\n" + in + "press OK\n" + rbm +
          rbm + tabuanswers("TTabuSearchDlg", "twolevel", "2") + tabuanswers("Tasktrophicrbm", "twolevel", "2"),
      {"DL1Click", "REGE2Click", "CATREGE2Click", "Maxsim1Click", "Optimization4Click", "Optimization4Click",
       "Optimization2Click", "SimpleRegularBlockmodel1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  // REGE: every sender's ties match every other's, the same for receivers,
  // and no sender's tie matches a receiver's.
  const dsvalues rege = readdataset("Rege");
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(rege.at(1, i, j), (i <= 3) == (j <= 3) ? 1 : 0) << i << "," << j;
  // Maximal regular: senders and receivers; exact: s1 sends twice and r2
  // receives twice, then s3 and r3 are told apart by whom they meet.
  EXPECT_EQ(readdataset("CATREGEPART").cells[0], (matrixrows{{1, 1, 1, 1, 1, 1}, {1, 1, 1, 4, 4, 4}}));
  EXPECT_EQ(readdataset("EXCATREGPART").cells[0],
            (matrixrows{{1, 1, 1, 1, 1, 1}, {1, 2, 2, 4, 5, 4}, {1, 2, 3, 4, 5, 6}}));
  // The same seed twice: the same log and partition.
  const std::string first = tabulog(r.out, 5), second = tabulog(r.out, 6);
  EXPECT_TRUE(has(first, "RESULTS:\n  No. of errors: 0.000")) << first;
  EXPECT_EQ(first, second);
  const matrixrows part = readdataset("RBMPart").cells[0];
  ASSERT_EQ(part.size(), 1u);  // the trophic run wrote it last, 1 x n
  EXPECT_EQ(part[0], (std::vector<double>{1, 1, 1, 2, 2, 2}));
  EXPECT_TRUE(has(tabulog(r.out, 8), "Fit: 0.000")) << r.out;
  EXPECT_EQ(readdataset("ABMPart").nc, 6);
}

}  // namespace
}  // namespace vt::test
