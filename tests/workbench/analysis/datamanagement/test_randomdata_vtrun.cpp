// Data > Random > Matrix, Sociometric and Multinomial: the draws' moments in
// process, the commands end to end through the test driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/xrandomdata.h"

namespace vt::test {
namespace {

using randomdatavtrun = dmvtrun;
using rows = std::vector<std::vector<double>>;

TEST(randommatrix, MomentsOfEveryDistribution) {
  randommatrixsettings s;
  s.mean = 2;
  s.stddev = 3;
  s.eventprob = 0.3;
  s.trials = 10;
  s.poissonmean = 4;
  s.gammaorder = 3;
  struct law {
    std::int32_t dist;
    double mean, var;
  };
  const law laws[] = {{1, 0.5, 1.0 / 12}, {2, 2, 9}, {3, 3, 2.1}, {4, 4, 4}, {5, 3, 3}, {6, 1, 1}};
  const int n = 100000;
  for (const law& l : laws) {
    std::int32_t seed = -17;
    double sum = 0, sum2 = 0;
    for (int k = 0; k < n; ++k) {
      const double x = static_cast<double>(randomdraw(l.dist, s, seed));
      sum += x;
      sum2 += x * x;
    }
    const double mean = sum / n, var = sum2 / n - mean * mean;
    EXPECT_NEAR(mean, l.mean, 4 * std::sqrt(l.var / n)) << randomdistributionname(l.dist);
    EXPECT_NEAR(var, l.var, 0.05 * l.var) << randomdistributionname(l.dist);
  }
}

TEST(randommatrix, BinomialCellsWidenWithTheTrials) {
  EXPECT_EQ(randommatrixdatatype(3, 255), bytedt);
  EXPECT_EQ(randommatrixdatatype(3, 256), smallintdt);
  EXPECT_EQ(randommatrixdatatype(3, 40000), integerdt);
  EXPECT_EQ(randommatrixdatatype(2, 1000), singledt);
}

std::string matrixform(const std::string& sets) { return "form TRandomDlg\n" + sets + "press OK\n"; }
std::string socform(const std::string& sets) { return "form TRandomSocDlg\n" + sets + "press OK\n"; }
std::string multform(const std::string& sets) { return "form TRandomMDlg\n" + sets + "press OK\n"; }

TEST_F(randomdatavtrun, RandomMatricesDiagonalsDisplayAndTypes) {
  const std::string answers =
      matrixform("set NoRows = 3\nset NoCols = 4\nset DiagVals = No\nset Seed = 11\nset Output = rect\n") +
      matrixform("set NoRows = 4\nset NoCols = 4\nset NoLevels = 2\nset Seed = 11\nset Output = sq\n") +
      matrixform("set NoLevels = 1\nset ProbDist = Binomial\nset Seed = 5\nset Output = bin\n") +
      "form TRandom3Dlg\nset EProb = 0.5\nset NoTrials = 4\npress OK\n" +
      matrixform("set ProbDist = Binomial\nset Seed = 5\nset Output = bin2\n") +
      "form TRandom3Dlg\nset EProb = 0.5\nset NoTrials = 4\npress OK\n" +
      // Cancel of a parameter dialog shows the main dialog again.
      matrixform("set ProbDist = Normal\nset Output = never\n") + "form TRandom2Dlg\npress Cancel\n" +
      "form TRandomDlg\npress Cancel\n" +
      matrixform(
          "set NoRows = 199\nset NoCols = 199\nset DiagVals = Yes\nset ProbDist = Uniform\nset Seed = 3\n"
          "set Output = shown\n") +
      matrixform("set NoRows = 200\nset NoCols = 10\nset Seed = 3\nset Output = hidden\n");
  result r = runanswers(answers, std::vector<std::string>(7, "Matrix1Click"));
  EXPECT_EQ(r.code, 0) << r.err;
  dsvalues rect = readdataset("rect");
  ASSERT_EQ(rect.nm, 1);
  EXPECT_EQ(rect.dt, singledt);
  for (const auto& row : rect.cells[0])
    for (double x : row) EXPECT_TRUE(x > 0 && x < 1) << x;
  dsvalues sq = readdataset("sq");
  ASSERT_EQ(sq.nm, 2);
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 4; ++i) {
      EXPECT_GE(sq.at(k, i, i), 1e37);
      EXPECT_LT(sq.at(k, i, i % 4 + 1), 1);
    }
  dsvalues bin = readdataset("bin");
  ASSERT_EQ(bin.nm, 1);
  EXPECT_EQ(bin.dt, bytedt);
  bool some = false;
  for (const auto& row : bin.cells[0])
    for (double x : row) {
      EXPECT_TRUE(x >= 0 && x <= 4 && x == std::floor(x)) << x;
      some = some || x > 0;
    }
  EXPECT_TRUE(some);
  // The same seed, size and distribution: the same dataset.
  EXPECT_EQ(readfile(path("work/bin.##d")), readfile(path("work/bin2.##d")));
  EXPECT_FALSE(exists("never"));
  const std::string shown = logtext(r.out, 5), hidden = logtext(r.out, 6);
  EXPECT_FALSE(has(shown, "To display random matrix")) << shown.substr(0, 400);
  EXPECT_TRUE(has(hidden, "To display random matrix, run Data|Display on hidden")) << hidden.substr(0, 400);
  EXPECT_TRUE(has(logtext(r.out, 1), "Matrix of random values saved as dataset")) << logtext(r.out, 1);
}

// Seed 0 in a fresh program starts every distribution's generator: the
// cells differ from each other and lie in their law's range (a generator
// never started gave uniform zeros, binomial 10s, Poisson zeros, and the
// normal, exponential and gamma draws never ended).
TEST_F(randomdatavtrun, SeedZeroDrawsFromEveryDistribution) {
  struct law {
    const char* dist;
    const char* parameters;  // the distribution's own dialog
    double lo, hi;
  };
  const law laws[] = {
      {"Uniform", "", 0, 1},
      {"Normal", "form TRandom2Dlg\npress OK\n", -1e30, 1e30},
      {"Binomial", "form TRandom3Dlg\nset EProb = 0.3\nset NoTrials = 10\npress OK\n", 0, 10},
      {"Poisson", "form TRandom4Dlg\nset Occ = 4\npress OK\n", 0, 1e30},
      {"Gamma", "form TRandom5Dlg\nset NoOcc = 2\npress OK\n", 0, 1e30},
      {"Exponential", "", 0, 1e30},
  };
  for (const law& l : laws) {
    SCOPED_TRACE(l.dist);
    const std::string answers =
        matrixform("set NoRows = 6\nset NoCols = 6\nset DiagVals = Yes\nset ProbDist = " + std::string(l.dist) +
                   "\nset Seed = 0\nset Output = zero\n") +
        l.parameters;
    result r = runanswers(answers, {"Matrix1Click"});
    ASSERT_EQ(r.code, 0) << r.err;
    const dsvalues m = readdataset("zero");
    ASSERT_EQ(m.nm, 1);
    std::vector<double> seen;
    for (const auto& row : m.cells[0])
      for (double x : row) {
        EXPECT_TRUE(x >= l.lo && x <= l.hi) << x;
        if (std::find(seen.begin(), seen.end(), x) == seen.end()) seen.push_back(x);
      }
    // 36 draws of any of these laws take at least three values.
    EXPECT_GE(seen.size(), 3u);
  }
}

// Normal deviates come in pairs: an odd number of cells leaves one held.
// The same seed run again in the same program still gives the same matrix.
TEST_F(randomdatavtrun, ASeedRepeatsNormalDrawsWhateverRanBefore) {
  const std::string once = matrixform(
                               "set NoRows = 3\nset NoCols = 3\nset DiagVals = Yes\nset ProbDist = Normal\n"
                               "set Seed = 7\nset Output = first\n") +
                           "form TRandom2Dlg\npress OK\n";
  std::string twice = once;
  twice.replace(twice.find("first"), 5, "again");
  const result r = runanswers(once + twice, {"Matrix1Click", "Matrix1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const dsvalues a = readdataset("first"), b = readdataset("again");
  ASSERT_EQ(a.nm, 1);
  EXPECT_EQ(a.cells, b.cells);
}

// Each parameter out of range is refused with one box, in the dialog, and
// nothing is saved; a corrected value goes on.
TEST_F(randomdatavtrun, OutOfRangeParametersRefusedOnce) {
  struct bad {
    const char* dist;
    const char* form;
    const char* set;
    const char* why;
  };
  const bad cases[] = {
      {"Binomial", "TRandom3Dlg", "set EProb = 1.5", "the event probability 1.5000 does not lie between 0 and 1"},
      {"Binomial", "TRandom3Dlg", "set NoTrials = -3", "the number of trials -3 is negative"},
      {"Poisson", "TRandom4Dlg", "set Occ = -2", "the average number of occurrences -2.0000 is negative"},
      {"Gamma", "TRandom5Dlg", "set NoOcc = 0", "the number of occurrences 0 is not at least 1"},
      {"Normal", "TRandom2Dlg", "set StdDev = -1", "the standard deviation -1.0000 is negative"},
  };
  std::string answers;
  for (const bad& b : cases)
    answers +=
        matrixform("set NoRows = 5\nset NoCols = 5\nset ProbDist = " + std::string(b.dist) + "\nset Output = never\n") +
        "form " + b.form + "\n" + b.set + "\npress OK\nform " + b.form + "\npress Cancel\n" +
        "form TRandomDlg\npress Cancel\n";
  answers += matrixform("set ProbDist = Gamma\nset Output = gam\n") +
             "form TRandom5Dlg\nset NoOcc = 0\npress OK\nform TRandom5Dlg\nset NoOcc = 2\npress OK\n";
  result r = runanswers(answers, std::vector<std::string>(6, "Matrix1Click"));
  EXPECT_EQ(r.code, 0) << r.err;
  for (const bad& b : cases)
    EXPECT_TRUE(has(r.out, "=== message ERROR: Random Matrix: " + std::string(b.why) + "; nothing was made.\n"))
        << b.why << "\n"
        << r.out;
  // One box a refusal: five, and the Gamma 0 corrected to 2; never one a cell.
  std::size_t boxes = 0;
  for (auto at = r.out.find("=== message ERROR"); at != std::string::npos; at = r.out.find("=== message ERROR", at + 1))
    ++boxes;
  EXPECT_EQ(boxes, 6U) << r.out;
  EXPECT_FALSE(exists("never"));
  const dsvalues gam = readdataset("gam");
  ASSERT_EQ(gam.nm, 1);
  for (const auto& row : gam.cells[0])
    for (double x : row) EXPECT_TRUE(x > 0 && x < 1e37) << x;
}

// Sizes past what the machine has are refused before anything is allocated
// or written: 32767^2 cells in 32767 levels, or as many graphs of 32767
// nodes, are tens of terabytes.
TEST_F(randomdatavtrun, SizesPastTheMachineRefused) {
  const std::string answers =
      matrixform(
          "set NoRows = 32767\nset NoCols = 32767\nset NoLevels = 32767\nset ProbDist = Uniform\n"
          "set Output = huge\n") +
      "form TRandomDlg\npress Cancel\n" +
      socform("set NoNodes = 32767\nset NoGraphs = 32767\nset NoChoices = 3\nset OutputFn = huge\n") +
      "form TRandomSocDlg\npress Cancel\n" +
      "form TRandomBDlg\nset NoNodes = 32767\nset NoGraphs = 32767\nset OutputFn = huge\npress OK\n"
      "form TRandomBDlg\npress Cancel\n" +
      multform("set NoNodes = 32767\nset NoGraphs = 32767\nset NoTrials = 5\nset OutputFn = huge\n") +
      "form TRandomMDlg\npress Cancel\n";
  result r = runanswers(answers, {"Matrix1Click", "Sociometric1Click", "Bernoulli1Click", "Multinomial1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  for (const char* command : {"Random Matrix", "Sociometric Random Graphs", "Random Bernoulli", "Random Multinomial"})
    EXPECT_TRUE(has(r.out, "=== message ERROR: " + std::string(command) + ": it needs ")) << command << "\n" << r.out;
  EXPECT_FALSE(exists("huge"));
}

TEST(sociometric, OutdegreesRepeatAndAreCapped) {
  struct row {
    std::vector<int> given;
    std::int32_t n;
    bool loops;
    std::vector<int> want;
  };
  const row rows_[] = {
      {{2, 3}, 5, false, {2, 3, 2, 3, 2}},
      {{12}, 10, false, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
      {{12}, 10, true, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
      {{-1, 0, 4}, 3, false, {-1, 0, 2}},
  };
  for (const row& r : rows_) {
    sivector d;
    ASSERT_EQ(d.allocsize(static_cast<std::int32_t>(r.given.size())), 0);
    for (std::size_t i = 0; i < r.given.size(); ++i) d.iput(static_cast<std::int32_t>(i + 1), r.given[i]);
    sociometricoutdegrees(d, r.n, r.loops);
    ASSERT_EQ(d.n, r.n);
    for (std::int32_t i = 1; i <= r.n; ++i) EXPECT_EQ(d.iget(i), r.want[static_cast<std::size_t>(i - 1)]);
  }
}

TEST_F(randomdatavtrun, SociometricGraphs) {
  const std::string answers =
      socform(
          "set NoNodes = 10\nset NoGraphs = 2\nset NoChoices = 12\nset SelfLoops = No\nset RandSeed = 4\n"
          "set OutputFn = full\n") +
      socform("set NoNodes = 5\nset NoGraphs = 3\nset NoChoices = 2 3\nset OutputFn = two\n") +
      socform("set NoChoices = 0\nset NoGraphs = 1\nset OutputFn = none\n") +
      // An empty specification: the message, then the dialog again.
      socform("set NoChoices = \nset OutputFn = bad\n") + "form TRandomSocDlg\npress Cancel\n" +
      socform("set NoNodes = 51\nset NoChoices = 3\nset OutputFn = big\n") +
      // A typed list not read: the reader's one box, then the dialog again.
      socform("set NoNodes = 5\nset NoChoices = 1.4\nset OutputFn = bad\n") + "form TRandomSocDlg\npress Cancel\n";
  result r = runanswers(answers, std::vector<std::string>(6, "Sociometric1Click"));
  EXPECT_EQ(r.code, 0) << r.err;
  dsvalues full = readdataset("full");
  ASSERT_EQ(full.nm, 2);
  EXPECT_EQ(full.dt, bytedt);
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 10; ++i)
      for (int j = 1; j <= 10; ++j) EXPECT_EQ(full.at(k, i, j), i == j ? 0 : 1);
  EXPECT_TRUE(has(logtext(r.out, 1), "     10         9")) << logtext(r.out, 1);
  dsvalues two = readdataset("two");
  ASSERT_EQ(two.nm, 3);
  const double want[5] = {2, 3, 2, 3, 2};
  for (int k = 1; k <= 3; ++k)
    for (int i = 1; i <= 5; ++i) {
      double sum = 0;
      for (int j = 1; j <= 5; ++j) sum += two.at(k, i, j);
      EXPECT_EQ(sum, want[i - 1]);
      EXPECT_EQ(two.at(k, i, i), 0);
    }
  const dsvalues none = readdataset("none");
  ASSERT_EQ(none.nm, 1);
  for (const auto& row : none.cells[0])
    for (double x : row) EXPECT_EQ(x, 0);
  EXPECT_TRUE(has(r.out, "=== message ERROR: No of choices not entered.")) << r.out;
  EXPECT_EQ(r.out.find("No of choices not entered."), r.out.rfind("No of choices not entered.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: # of choices per actor (Outdegree): ")) << r.out;
  EXPECT_FALSE(exists("bad"));
  EXPECT_TRUE(has(logtext(r.out, 2), "RANDOM GRAPHS:"));
  const std::string big = logtext(r.out, 4);
  EXPECT_TRUE(has(big, "Sociometric random graph saved as dataset")) << big.substr(0, 300);
  EXPECT_LT(big.size(), 3000U) << "51 nodes are not printed";
}

// Seed 0 starts the generator as any other seed does: the run ends, every
// node makes its choices, and the same seed gives the same graphs again.
TEST_F(randomdatavtrun, SociometricSeedZeroIsASeed) {
  const std::string zero =
      "set NoNodes = 5\nset NoGraphs = 2\nset NoChoices = 2\nset SelfLoops = No\nset RandSeed = 0\n";
  result r = runanswers(socform(zero + "set OutputFn = z1\n") + socform(zero + "set OutputFn = z2\n"),
                        {"Sociometric1Click", "Sociometric1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const dsvalues a = readdataset("z1"), b = readdataset("z2");
  ASSERT_EQ(a.nm, 2);
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 5; ++i) {
      double sum = 0;
      for (int j = 1; j <= 5; ++j) sum += a.at(k, i, j);
      EXPECT_EQ(sum, 2) << "graph " << k << " node " << i;
      EXPECT_EQ(a.at(k, i, i), 0);
    }
  EXPECT_EQ(a.cells, b.cells);
  EXPECT_TRUE(has(logtext(r.out, 1), "Random seed: ")) << logtext(r.out, 1);
}

// A dataset column gives the outdegrees as values: a 0 among them does not
// turn it into a list of positions. 8 values on 10 nodes repeat cyclically.
TEST_F(randomdatavtrun, SociometricOutdegreesFromADatasetColumn) {
  writedataset("rv", {{{1, 9}, {1, 0}, {1, 6}, {1, 9}, {1, 6}, {1, 9}, {1, 4}, {1, 1}}});
  result r = runanswers(
      socform("set NoNodes = 10\nset NoGraphs = 2\nset NoChoices = rv C 2\nset RandSeed = 3\nset OutputFn = fromrv\n"),
      {"Sociometric1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const double want[10] = {9, 0, 6, 9, 6, 9, 4, 1, 9, 0};
  const dsvalues g = readdataset("fromrv");
  ASSERT_EQ(g.nm, 2);
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 10; ++i) {
      double sum = 0;
      for (int j = 1; j <= 10; ++j) sum += g.at(k, i, j);
      EXPECT_EQ(sum, want[i - 1]) << "graph " << k << " node " << i;
    }
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "      2         0\n      3         6\n")) << log;
}

TEST_F(randomdatavtrun, MultinomialNegativeWeightsRefused) {
  writedataset("negrow", {{{1}, {-0.5}, {2}, {1}}});
  writedataset("negcell", {{{0, 1, 1, 1}, {1, 0, -1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0}}});
  const std::string answers = multform(
                                  "set NoNodes = 4\nset NoTrials = 12\nset WhatProbs = Row\nset RowProbFn = negrow\n"
                                  "set RowCol1 = Column\nset OutputFn = bad\n") +
                              multform("set WhatProbs = Cell\nset CellFn = negcell\nset OutputFn = bad\n") +
                              "form TRandomMDlg\npress Cancel\n";
  result r = runanswers(answers, {"Multinomial1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out,
                  "=== message ERROR: Random Multinomial: negrow holds the weight -0.5000; probabilities "
                  "cannot be negative. Nothing was made.\n"))
      << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Random Multinomial: negcell holds the weight -1.0000;")) << r.out;
  EXPECT_FALSE(exists("bad"));
}

TEST(multinomial, SourcesAndRowColumnFit) {
  EXPECT_EQ(multinomialsource("Matrix"), 1);
  EXPECT_EQ(multinomialsource("Row*Column"), 4);
  EXPECT_EQ(multinomialsource("rc"), 4);
  EXPECT_EQ(multinomialsource("Cell"), 5);
  EXPECT_EQ(multinomialsource("Row"), 2);
  EXPECT_EQ(multinomialsource("Column"), 3);
  // r x c on 3 nodes without the diagonal, fitted to both margins.
  svector r, c;
  ASSERT_EQ(r.allocsize(3), 0);
  ASSERT_EQ(c.allocsize(3), 0);
  const float rv[3] = {0.5F, 0.3F, 0.2F}, cv[3] = {0.2F, 0.2F, 0.6F};
  smatrix p;
  ASSERT_EQ(p.allocsize(3, 3), 0);
  for (int i = 1; i <= 3; ++i) {
    r.fput(i, rv[i - 1]);
    c.fput(i, cv[i - 1]);
  }
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) p.fput(i, j, i == j ? 0 : rv[i - 1] * cv[j - 1]);
  std::int32_t steps = 0;
  ipf(p, r, c, steps);
  EXPECT_LT(steps, 50);
  for (int i = 1; i <= 3; ++i) {
    double rs = 0;
    for (int j = 1; j <= 3; ++j) rs += static_cast<double>(p.fget(i, j));
    EXPECT_NEAR(rs, rv[i - 1], 0.0001);
    EXPECT_EQ(p.fget(i, i), 0);
  }
}

TEST_F(randomdatavtrun, MultinomialGraphs) {
  writedataset("zeros", {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
  writedataset("short", {{{1, 2}}});
  const std::string answers =
      // A kept total of 0 shows n(n - 1) = 90, and n^2 = 100 once self-loops are kept.
      multform("set NoGraphs = 2\nset RandSeed = 8\nset OutputFn = m1\n") +
      multform("set NoTrials = 0\nset SelfLoops = Yes\nset OutputFn = z\n") +
      multform("set NoGraphs = 1\nset OutputFn = loops\n") +
      multform("set NoTrials = 90\nset SelfLoops = No\nset NoGraphs = 2\nset RandSeed = 8\nset OutputFn = m2\n") +
      multform(
          "set NoNodes = 4\nset NoGraphs = 1\nset NoTrials = 30\nset WhatProbs = Row*Column\nset RowProbFn = NONE\n"
          "set ColProbFn = NONE\nset RandSeed = 2\nset OutputFn = rc\n") +
      // All-zero cell probabilities: refused with a message, the dialog again.
      multform("set WhatProbs = Cell\nset CellFn = zeros\nset OutputFn = bad\n") +
      // A probability vector shorter than the nodes: refused with a message.
      multform("set WhatProbs = Row\nset RowProbFn = short\nset RowCol1 = Row\nset OutputFn = bad\n") +
      "form TRandomMDlg\npress Cancel\n";
  result r = runanswers(answers, std::vector<std::string>(6, "Multinomial1Click"));
  EXPECT_EQ(r.code, 0) << r.err;
  dsvalues m1 = readdataset("m1");
  ASSERT_EQ(m1.nm, 2);
  EXPECT_EQ(m1.dt, smallintdt);
  for (int k = 1; k <= 2; ++k) {
    double sum = 0;
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(m1.at(k, i, i), 0);
      for (int j = 1; j <= 10; ++j) sum += m1.at(k, i, j);
    }
    EXPECT_NEAR(sum, 90, 1);
  }
  EXPECT_EQ(readfile(path("work/m1.##d")), readfile(path("work/m2.##d")));
  double loops = 0;
  const dsvalues withloops = readdataset("loops");
  ASSERT_EQ(withloops.nm, 1);
  for (const auto& row : withloops.cells[0])
    for (double x : row) loops += x;
  EXPECT_NEAR(loops, 100, 1);
  dsvalues rc = readdataset("rc");
  ASSERT_EQ(rc.nm, 1);
  double sum = 0;
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(rc.at(1, i, i), 0);
    for (int j = 1; j <= 4; ++j) sum += rc.at(1, i, j);
  }
  EXPECT_NEAR(sum, 30, 1);
  EXPECT_FALSE(exists("bad"));
  EXPECT_TRUE(has(r.out, "=== message ERROR: short holds 2 probabilities; 4 are needed.")) << r.out;
  EXPECT_TRUE(
      has(r.out, "=== message ERROR: The probabilities in zeros sum to 0.0000; they must sum to more than 0.\n"))
      << r.out;
}

}  // namespace
}  // namespace vt::test
