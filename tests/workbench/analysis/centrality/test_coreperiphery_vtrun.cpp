// End to end: the continuous and the categorical core/periphery models
// through the test driver, from the DL file of the 10-node network whose
// core 1-4 is tied to everyone and whose periphery 5-10 has no ties among
// itself; the numbers worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class coreperipheryvtrun : public analysisvtrun {
 protected:
  result runcp10(const std::string& answers, const std::vector<std::string>& handlers) {
    copyin(std::string(VT_CENTRALITYGOLDEN), {"cp10.dl"});
    return runanswers("form TImportdldlg\nset \"Input text file in DL format\" = cp10.dl\npress OK\n\n" + answers,
                      handlers);
  }
};

TEST_F(coreperipheryvtrun, ContinuousMinresFindsTheCore) {
  const result r = runcp10(
      "form TCorenessDlg\nset \"Input dataset:\" = cp10\nset \"Algorithm:\" = Minres\n"
      "set \"Output dataset:\" = cpc\nset \"Output partition:\" = cpp\nset \"Output concentration:\" = cpk\n"
      "press OK\n",
      {"DL1Click", "Coreness1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 2);
  EXPECT_TRUE(has(log, "CONTINUOUS CORENESS MODEL")) << log;
  EXPECT_TRUE(has(log, "Multiplicative Coreness"));
  EXPECT_TRUE(has(log, "Recommended core membership: top 4 nodes (concentration = 1.000).")) << log;
  EXPECT_FALSE(has(log, "Warning, data matrix contains missing values."));
  // Unit length, the four core nodes equal and above the six others.
  const dsvalues c = readdataset("cpc");
  ASSERT_EQ(c.nr, 10);
  EXPECT_EQ(c.cols, (std::vector<std::string>{"Coreness"}));
  double ssq = 0;
  for (int i = 1; i <= 10; ++i) ssq += c.at(1, i, 1) * c.at(1, i, 1);
  EXPECT_NEAR(ssq, 1, 1e-5);
  for (int i = 2; i <= 4; ++i) EXPECT_NEAR(c.at(1, i, 1), c.at(1, 1, 1), 1e-5);
  for (int i = 5; i <= 10; ++i) EXPECT_LT(c.at(1, i, 1), c.at(1, 1, 1) - 0.05);
  const dsvalues p = readdataset("cpp");
  ASSERT_EQ(p.nr, 10);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(p.at(1, i, 1), i <= 4 ? 1 : 0) << i;
  // The core of 4: every core cell 1, every periphery cell 0. A core of 1
  // has no core pair, a periphery of 1 no periphery pair.
  const dsvalues k = readdataset("cpk");
  ASSERT_EQ(k.nr, 9);
  ASSERT_EQ(k.nc, 7);
  EXPECT_NEAR(k.at(1, 4, 3), 1, 1e-5);
  EXPECT_NEAR(k.at(1, 4, 5), 1, 1e-6);
  EXPECT_NEAR(k.at(1, 4, 6), 0, 1e-6);
  EXPECT_GE(k.at(1, 1, 5), 1E37);
  EXPECT_GE(k.at(1, 9, 6), 1E37);
  EXPECT_GE(k.at(1, 9, 7), 1E37);
  EXPECT_TRUE(exists("expected"));
}

TEST_F(coreperipheryvtrun, ContinuousOtherDataAndFailures) {
  // Negative data by Distance: mean 0 after normalisation. K4 by Minres
  // with no iteration count: equal scores, no Corr defined, the first row wins. Missing cells count
  // as 0 with the warning. An unknown algorithm and a non-square input are
  // refused.
  writedataset(
      "k4", graph(4, {{1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 3}, {2, 4}, {3, 1}, {3, 2}, {3, 4}, {4, 1}, {4, 2}, {4, 3}}));
  writedataset("gap", {{{0, 1, 1E38}, {1, 0, 1}, {1, 1, 0}}});
  writedataset("rect", {{{0, 1, 1}, {1, 0, 1}}});
  const std::string dlg = "form TCorenessDlg\nset \"Input dataset:\" = ";
  const result r =
      runcp10(dlg +
                  "cp10\nset \"Positive or Negative Data:\" = Negative\nset \"Algorithm:\" = "
                  "Distance\nset \"Output dataset:\" = neg\npress OK\n\n" +
                  dlg +
                  "k4\nset \"Positive or Negative Data:\" = Positive\nset \"Algorithm:\" = Minres\n"
                  "set \"Max # of iterations:\" = many\nset \"Output dataset:\" = k4c\npress OK\n"
                  "form TCorenessDlg\nset \"Max # of iterations:\" = 0\npress OK\n\n" +
                  dlg + "gap\nset \"Output dataset:\" = gapc\npress OK\n\n" + dlg +
                  "cp10\nset \"Algorithm:\" = Quick\nset \"Output dataset:\" = bad\npress OK\n\n" + dlg +
                  "rect\nset \"Algorithm:\" = Minres\nset \"Output dataset:\" = rectc\npress OK\n",
              {"DL1Click", "Coreness1Click", "Coreness1Click", "Coreness1Click", "Coreness1Click", "Coreness1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string neg = logtext(r.out, 2);
  EXPECT_TRUE(has(neg, "Difference Coreness")) << neg;
  EXPECT_TRUE(has(neg, "Optimization routine concluded in "));
  const dsvalues n = readdataset("neg");
  ASSERT_EQ(n.nr, 10);
  double sum = 0;
  for (int i = 1; i <= 10; ++i) sum += n.at(1, i, 1);
  EXPECT_NEAR(sum, 0, 1e-5);
  // A bad iteration count is reported and read as 0; the one-factor fit
  // still makes its one iteration.
  EXPECT_TRUE(has(r.out, "=== message Max # of iterations: not a whole number from 0 to 2147483647: many\n"));
  EXPECT_TRUE(has(logtext(r.out, 3), "Recommended core membership: top 1 nodes")) << logtext(r.out, 3);
  const std::string gap = logtext(r.out, 4);
  EXPECT_TRUE(has(gap, "Warning, data matrix contains missing values. \nThese have been recoded to zero.")) << gap;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Unknown algorithm QUICK. Choose Corr, Distance or Minres."));
  EXPECT_FALSE(exists("bad"));
  EXPECT_TRUE(has(r.out, "=== message ERROR: File rect does not contain a square matrix.")) << r.out;
  EXPECT_FALSE(exists("rectc"));
}

TEST_F(coreperipheryvtrun, ContinuousExpectedOnTheDataScaleAndTheIterationCap) {
  // x_ij = a_i a_j off the diagonal with a = (2, 2, 1, 1, 1): Minres finds
  // c proportional to a, and the expected values are the data again (the
  // diagonal a_i^2), not c_i c_j of the unit-length scores.
  const std::vector<double> a = {2, 2, 1, 1, 1};
  levels x(1, matrixrows(5, std::vector<double>(5, 0)));
  for (std::size_t i = 0; i < 5; ++i)
    for (std::size_t j = 0; j < 5; ++j)
      if (i != j) x[0][i][j] = a[i] * a[j];
  writedataset("rank1", x);
  const std::string dlg = "form TCorenessDlg\nset \"Input dataset:\" = ";
  const result r = runcp10(dlg +
                               "cp10\nset \"Algorithm:\" = Corr\nset \"Max # of iterations:\" = 100\n"
                               "set \"Output dataset:\" = capc\npress OK\n\n" +
                               dlg + "rank1\nset \"Algorithm:\" = Minres\nset \"Output dataset:\" = r1c\npress OK\n",
                           {"DL1Click", "Coreness1Click", "Coreness1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The simplex counts evaluations; a step takes up to n + 2 of them, and
  // the count stays within the cap of 100.
  const std::string capped = logtext(r.out, 2);
  const std::size_t at = capped.find("Optimization routine concluded in ");
  ASSERT_NE(at, std::string::npos) << capped;
  EXPECT_LE(std::stoi(capped.substr(at + 34)), 100) << capped;
  const dsvalues e = readdataset("expected");
  ASSERT_EQ(e.nr, 5);
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j)
      EXPECT_NEAR(e.at(1, i, j), a[static_cast<std::size_t>(i - 1)] * a[static_cast<std::size_t>(j - 1)], 2e-3)
          << i << " " << j;
}

TEST_F(coreperipheryvtrun, CategoricalFindsTheCore) {
  const result r = runcp10(
      "form TSimpleCoreDlg\nset \"Input dataset:\" = cp10\npress OK\n\n"
      "form TSimpleCoreDlg\nset \"Input dataset:\" = cp10\nset \"Type of data:\" = Negative\nset \"Algorithm:\" = "
      "HAMMING\n"
      "set \"Output partition:\" = negpart\npress OK\n",
      {"DL1Click", "Partition1Click", "Partition1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 2);
  EXPECT_TRUE(has(log, "SIMPLE CORE/PERIPHERY MODEL")) << log;
  EXPECT_TRUE(has(log, "Starting fitness: 1.000\nFinal fitness: 1.000\n")) << log;
  EXPECT_TRUE(has(log, "Core/Periphery Class Memberships:\n\n    1:  1 2 3 4\n    2:  5 6 7 8 9 10\n")) << log;
  EXPECT_TRUE(has(log, "Blocked Adjacency Matrix"));
  EXPECT_TRUE(has(log, "Density matrix"));
  const dsvalues p = readdataset("CorePartition");
  ASSERT_EQ(p.nr, 10);
  EXPECT_EQ(p.cols, (std::vector<std::string>{"PARTITION"}));
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(p.at(1, i, 1), i <= 4 ? 1 : 2) << i;
  const dsvalues c = readdataset("CoreClasses");
  ASSERT_EQ(c.nr, 2);
  ASSERT_EQ(c.nc, 10);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(c.at(1, 1, i), i <= 4 ? 1 : 0) << i;
    EXPECT_EQ(c.at(1, 2, i), i <= 4 ? 0 : 1) << i;
  }
  // Negative data: the measure is logged, the mean ratio used: (12 x 48) /
  // (78 x 12) at the start, and no single move into the core raises it.
  const std::string negative = logtext(r.out, 3);
  EXPECT_TRUE(has(negative, "HAMMING")) << negative;
  EXPECT_TRUE(has(negative, "Starting fitness: 0.615\nFinal fitness: 0.615\n")) << negative;
}

TEST_F(coreperipheryvtrun, CategoricalRefusalsBringTheDialogBack) {
  writedataset("rect", {{{0, 1, 1}, {1, 0, 1}}});
  const result r = runcp10(
      "form TSimpleCoreDlg\nset \"Input dataset:\" = cp10\nset \"Type of data:\" = Positive\n"
      "set \"Algorithm:\" = XCORR\nset \"Output partition:\" = badpart\npress OK\n\n"
      "form TSimpleCoreDlg\nset \"Input dataset:\" = rect\nset \"Algorithm:\" = CORR\npress OK\n\n"
      "form TSimpleCoreDlg\npress Cancel\n",
      {"DL1Click", "Partition1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out,
                  "=== message ERROR: Unknown fitness measure XCORR. Choose HAMMING, CORR, DENSITY, SXY or "
                  "EMPTYPER."))
      << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: File rect does not contain a square matrix."));
  EXPECT_FALSE(exists("badpart"));
  EXPECT_EQ(logtext(r.out, 2), "");  // the refused runs' logs are closed unseen
}

}  // namespace
}  // namespace vt::test
