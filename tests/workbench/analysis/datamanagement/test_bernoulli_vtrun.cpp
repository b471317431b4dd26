// End to end: Data > Random > Bernoulli through the test driver.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/formfixture.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"
#include "workbench/analysis/datamanagement/xbernoulli.h"
#include "workbench/analysis/datamanagement/xbernoulliform.h"

namespace vt::test {
namespace {

using bernoullivtrun = dmvtrun;

TEST(bernoulli, SourceTexts) {
  EXPECT_EQ(bernoullisource("Matrix"), 1);
  EXPECT_EQ(bernoullisource("whole"), 1);
  EXPECT_EQ(bernoullisource("Cell"), 4);
  EXPECT_EQ(bernoullisource("row"), 2);
  EXPECT_EQ(bernoullisource("Column"), 3);
  EXPECT_EQ(bernoullisource("x"), 0);
}

// More nodes or graphs than a dataset holds are refused by the run itself
// before a cell is drawn, whoever calls it, and nothing is written.
class bernoullisizes : public scriptedformtest {
 protected:
  bernoullisizes() : scriptedformtest("bernoullisizes") {}
};

TEST_F(bernoullisizes, SizesADatasetCannotHoldAreRefusedBeforeDrawing) {
  bernoullisettings s;
  s.nodes = 40000;
  s.graphs = 1;
  s.trials = 1;
  s.source = 1;
  s.probtie = 0.5f;
  s.outputfn = file("never");
  EXPECT_FALSE(bernoulligraphs(s));
  s.nodes = 3;
  s.graphs = 40000;
  EXPECT_FALSE(bernoulligraphs(s));
  ASSERT_EQ(sys::scriptedhandler().shown.size(), 2u);
  EXPECT_EQ(sys::scriptedhandler().shown[0].text,
            "ERROR: Random Bernoulli: 40000 columns exceed the 32767 a dataset "
            "header holds; " +
                file("never") + " was not made.");
  EXPECT_EQ(sys::scriptedhandler().shown[1].text,
            "ERROR: Random Bernoulli: 40000 levels exceed the 32767 a dataset "
            "header holds; " +
                file("never") + " was not made.");
  EXPECT_FALSE(std::filesystem::exists(file("never.##h")));
}

std::string bernoulliform(const std::string& sets) { return "form TRandomBDlg\n" + sets + "press OK\n"; }

TEST_F(bernoullivtrun, TrialsLoopsSeedsAndSources) {
  writedataset("short", {{{0.5, 0.5, 0.5}}});
  writedataset("cellp", {{{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}});
  const std::string common = "set RandSeed = 7\nset WhatProbs = Matrix\nset ProbTie = 0.5\n";
  std::string answers =
      bernoulliform("set NoNodes = 5\nset NoGraphs = 2\nset NoTrials = 1\nset SelfLoops = No\n" + common +
                    "set OutputFn = b1\n") +
      bernoulliform("set OutputFn = b2\nset RandSeed = 7\nset ProbTie = 0.5\n") +
      bernoulliform(
          "set NoNodes = 50\nset NoGraphs = 1\nset NoTrials = 4\nset SelfLoops = Yes\nset ProbTie = 1\n"
          "set RandSeed = 3\nset OutputFn = full\n") +
      bernoulliform("set NoNodes = 51\nset NoTrials = 3\nset ProbTie = 0.5\nset RandSeed = 3\nset OutputFn = big\n") +
      // An unreadable probability: the message, then the dialog again.
      "form TRandomBDlg\nset ProbTie = x\npress OK\nform TRandomBDlg\npress Cancel\n" +
      bernoulliform(
          "set NoNodes = 4\nset NoTrials = 1\nset WhatProbs = Row\nset RowColProbFn = NONE\n"
          "set RandSeed = 5\nset OutputFn = rows\n") +
      // "none" names a dataset, which is not there; "short" holds 3 values for 5 nodes.
      bernoulliform("set WhatProbs = Column\nset RowColProbFn = none\nset RandSeed = 5\nset OutputFn = bad\n") +
      bernoulliform(
          "set NoNodes = 5\nset WhatProbs = Column\nset RowColProbFn = short\nset RowCol = Row\n"
          "set RandSeed = 5\nset OutputFn = bad\n") +
      "form TRandomBDlg\npress Cancel\n" +
      bernoulliform(
          "set NoNodes = 3\nset SelfLoops = Yes\nset WhatProbs = Cell\nset CellProbFn = cellp\n"
          "set RandSeed = 9\nset OutputFn = cells\n");
  result r = runanswers(answers, {"Bernoulli1Click", "Bernoulli1Click", "Bernoulli1Click", "Bernoulli1Click",
                                  "Bernoulli1Click", "Bernoulli1Click", "Bernoulli1Click", "Bernoulli1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");

  dsvalues b1 = readdataset("b1");
  ASSERT_EQ(b1.nm, 2);
  EXPECT_EQ(b1.dt, smallintdt);
  EXPECT_EQ(b1.rows, std::vector<std::string>(5, ""));
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 5; ++j) {
        const double x = b1.at(k, i, j);
        if (i == j) {
          EXPECT_EQ(x, 0);
        } else {
          EXPECT_TRUE(x == 0 || x == 1) << x;
        }
      }
  EXPECT_NE(b1.cells[0], b1.cells[1]);
  // The same seed and settings: the same files, byte for byte.
  EXPECT_EQ(readfile(path("work/b1.##d")), readfile(path("work/b2.##d")));
  EXPECT_EQ(readfile(path("work/b1.##h")).size(), readfile(path("work/b2.##h")).size());
  const std::string first = logtext(r.out, 1);
  EXPECT_TRUE(has(first, "Probability of a tie occurring in any given cell: 0.50000")) << first;
  EXPECT_TRUE(has(first, "Diagonal included?                      NO")) << first;
  EXPECT_TRUE(has(first, "Random seed:                            7")) << first;

  // Probability 1 with loops: complete, every cell 4 of 4; n = 50 is printed.
  dsvalues full = readdataset("full");
  ASSERT_EQ(full.nm, 1);
  EXPECT_EQ(full.cells[0], std::vector<std::vector<double>>(50, std::vector<double>(50, 4)));
  EXPECT_TRUE(has(logtext(r.out, 3), "Matrix total: 10000")) << logtext(r.out, 3).substr(0, 500);
  const std::string big = logtext(r.out, 4);
  EXPECT_FALSE(has(big, "Matrix total")) << big.substr(0, 500);
  dsvalues bg = readdataset("big");
  ASSERT_EQ(bg.nm, 1);
  bool above1 = false;
  for (const auto& row : bg.cells[0])
    for (double x : row) {
      EXPECT_TRUE(x >= 0 && x <= 3);
      above1 = above1 || x > 1;
    }
  EXPECT_TRUE(above1);

  EXPECT_TRUE(has(r.out, "=== message Probability of a tie: not a number from 0 to 1: x")) << r.out;
  EXPECT_TRUE(has(logtext(r.out, 5), "Row probabilities drawn randomly from uniform distribution.")) << r.out;
  EXPECT_TRUE(exists("rows"));
  EXPECT_TRUE(has(r.out, "=== message ERROR: short holds 3 probabilities; 5 are needed.")) << r.out;
  EXPECT_FALSE(exists("bad"));

  dsvalues cells = readdataset("cells");
  ASSERT_EQ(cells.nm, 1);
  EXPECT_EQ(cells.cells[0], (std::vector<std::vector<double>>{{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}));
}

// 40,000 trials with p = 1 on 3 nodes: every off-diagonal cell is 40000,
// past a 16-bit cell, so the counts go to 32-bit cells (6 x 40000 = 240000,
// the log's total, which the saved cells match). Refused answers each say
// why and bring the dialog back with nothing saved: a source that is none
// of the four, a row index the probability dataset does not have, a
// dataset that is not there, more nodes than a dataset holds.
TEST_F(bernoullivtrun, CountsPast16BitsAndRefusalsThatSayWhy) {
  writedataset("probs", {{{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}}});
  const std::string again = "form TRandomBDlg\npress Cancel\n";
  const std::string answers =
      bernoulliform(
          "set NoNodes = 3\nset NoGraphs = 1\nset NoTrials = 40000\nset SelfLoops = No\nset RandSeed = 65537\n"
          "set WhatProbs = Matrix\nset ProbTie = 1\nset OutputFn = many\n") +
      bernoulliform("set NoTrials = 1\nset WhatProbs = Neither\nset OutputFn = bad\n") + again +
      bernoulliform("set WhatProbs = Row\nset RowColProbFn = probs\nset RowCol = Row\nset WhichRowCol = 7\n") + again +
      bernoulliform("set WhatProbs = Row\nset RowColProbFn = probs\nset WhichRowCol = x\n") + again +
      bernoulliform("set NoTrials = 65537x\n") + again + bernoulliform("set NoTrials = 1\nset NoNodes = 40000\n") +
      again;
  result r = runanswers(answers, {"Bernoulli1Click", "Bernoulli1Click", "Bernoulli1Click", "Bernoulli1Click",
                                  "Bernoulli1Click", "Bernoulli1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const dsvalues many = readdataset("many");
  ASSERT_EQ(many.nm, 1);
  EXPECT_EQ(many.dt, integerdt);
  EXPECT_EQ(many.cells[0], (std::vector<std::vector<double>>{{0, 40000, 40000}, {40000, 0, 40000}, {40000, 40000, 0}}));
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Matrix total: 240000")) << log;
  EXPECT_TRUE(has(log, "Random seed:                            65537")) << log;
  const std::string boxes[] = {
      "=== message ERROR: What probabilities will you supply? must be Matrix, Row, Column or Cell: Neither\n",
      "=== message ERROR: Which Row/Column: probs has no row 7; its rows are 1 to 2.\n",
      "=== message Which Row/Column: not a whole number from -2147483648 to 2147483647: x\n",
      "=== message No of trials per cell: not a whole number from 0 to 2147483647: 65537x\n",
      // More nodes than a dataset holds are refused at once, before anything is drawn.
      "=== message Number of nodes: not a whole number from 1 to 32767: 40000\n"};
  std::size_t at = 0;
  for (const std::string& b : boxes) {
    at = r.out.find(b, at);
    EXPECT_NE(at, std::string::npos) << b << r.out;
    EXPECT_EQ(r.out.find(b, at + 1), std::string::npos) << b;  // once
  }
  EXPECT_FALSE(exists("bad"));
}

// The multinomial graphs hold counts the same way: 40,000 cases that all
// fall in cell (1, 2) are 40000 there, not what is left after 32767.
TEST_F(bernoullivtrun, MultinomialCountsPast16Bits) {
  writedataset("onecell", {{{0, 1}, {0, 0}}});
  result r = runanswers(
      "form TRandomMDlg\nset NoNodes = 2\nset NoGraphs = 1\nset NoTrials = 40000\nset SelfLoops = No\n"
      "set WhatProbs = Cell\nset CellFn = onecell\nset RandSeed = 3\nset OutputFn = cases\npress OK\n",
      {"Multinomial1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const dsvalues cases = readdataset("cases");
  ASSERT_EQ(cases.nm, 1);
  EXPECT_EQ(cases.dt, integerdt);
  EXPECT_EQ(cases.cells[0], (std::vector<std::vector<double>>{{0, 40000}, {0, 0}}));
}

}  // namespace
}  // namespace vt::test
