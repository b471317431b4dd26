// End to end: Transform > Graph Theoretic > Bipartite and Semigroup through
// the test driver.
#include <gtest/gtest.h>

#include "tests/workbench/analysis/datamanagement/dmtest.h"

namespace vt::test {
namespace {

using graphtheoreticvtrun = dmvtrun;
using rows = std::vector<std::vector<double>>;

TEST_F(graphtheoreticvtrun, BipartiteBlocksFillsAndLabels) {
  writedataset("in", {{{1, 2}, {3, 4}, {5, 6}}}, {"A", "B", "C"}, {"x", "y"});
  const std::string answers =
      "form TBipartiteDlg\nset InputFn = in\nset fvalue = 0\nset SymStr = Yes\nset rPrefix = P:\nset cPrefix = "
      "E:\npress OK\n"
      "form TBipartiteDlg\nset OutputFn = miss\nset fvalue = MISSING\nset rPrefix = \nset cPrefix = \npress OK\n"
      "form TBipartiteDlg\nset OutputFn = zero\nset fvalue = 0\nset SymStr = No\npress OK\n"
      "form TBipartiteDlg\nset OutputFn = two\nset fvalue = 2\nset SymStr = No\npress OK\n"
      "form TBipartiteDlg\npress Cancel\n";
  result r = runanswers(answers, std::vector<std::string>(5, "Bipartite1Click"));
  EXPECT_EQ(r.code, 0) << r.err;
  dsvalues bip = readdataset("in-Bip");
  ASSERT_EQ(bip.nm, 1);
  EXPECT_EQ(bip.cells[0], (rows{{0, 0, 0, 1, 2}, {0, 0, 0, 3, 4}, {0, 0, 0, 5, 6}, {1, 3, 5, 0, 0}, {2, 4, 6, 0, 0}}));
  const std::vector<std::string> labels = {"P:A", "P:B", "P:C", "E:x", "E:y"};
  EXPECT_EQ(bip.rows, labels);
  EXPECT_EQ(bip.cols, labels);
  EXPECT_TRUE(has(logtext(r.out, 1), "CONVERT 2-MODE TO BIPARTITE 1-MODE REPRESENTATION")) << logtext(r.out, 1);

  const rows miss = readdataset("miss").cells.at(0);
  for (std::size_t i = 0; i < 5; ++i)
    for (std::size_t j = 0; j < 5; ++j)
      if ((i < 3) == (j < 3)) {
        EXPECT_GE(miss[i][j], 1e37) << i << " " << j;
      }
  EXPECT_EQ(miss[3][0], 1);  // still symmetric
  EXPECT_EQ(readdataset("miss").rows, (std::vector<std::string>{"A", "B", "C", "x", "y"}));
  EXPECT_EQ(readdataset("zero").cells.at(0),
            (rows{{0, 0, 0, 1, 2}, {0, 0, 0, 3, 4}, {0, 0, 0, 5, 6}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}));
  EXPECT_EQ(readdataset("two").cells.at(0),
            (rows{{2, 2, 2, 1, 2}, {2, 2, 2, 3, 4}, {2, 2, 2, 5, 6}, {2, 2, 2, 2, 2}, {2, 2, 2, 2, 2}}));
}

TEST_F(graphtheoreticvtrun, SemigroupOfACycleAndRepeatedGenerators) {
  // P: 1 -> 2 -> 3 -> 1. P^2 = P^-1 and P^3 = I; written twice, it is one generator.
  const rows p = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
  writedataset("cyc", {p, p}, {"a", "b", "c"}, {"a", "b", "c"});
  const std::string answers =
      "form TSemigroupsDlg\nset InputFn = cyc\nset Save = Yes\nset OutputMult = tab\nset OutputSemi = elems\n"
      "set MaxLen = 9\npress OK\n"
      "form TSemigroupsDlg\nset InputFn = cyc\nset Save = No\nset OutputMult = short\nset MaxLen = 1\npress OK\n"
      "form TSemigroupsDlg\npress Cancel\n";
  result r = runanswers(answers, {"Semigroup1Click", "Semigroup1Click", "Semigroup1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "2 relations in datafile.")) << log;
  EXPECT_TRUE(has(log, "1 distinct generators.")) << log;
  EXPECT_TRUE(has(log, "3 elements in semigroup.")) << log;
  EXPECT_TRUE(has(log, "  1   1    2   3   1")) << log;
  EXPECT_TRUE(has(log, "  3 111    1   2   3")) << log;
  EXPECT_TRUE(has(log, "Multiplication table saved as dataset")) << log;
  EXPECT_TRUE(has(log, "Semigroup of relations saved as dataset")) << log;
  dsvalues tab = readdataset("tab");
  ASSERT_EQ(tab.nm, 1);
  EXPECT_EQ(tab.cells[0], (rows{{2, 3, 1}, {3, 1, 2}, {1, 2, 3}}));
  EXPECT_EQ(tab.rows, (std::vector<std::string>{"1", "11", "111"}));
  dsvalues elems = readdataset("elems");
  ASSERT_EQ(elems.nm, 3);
  EXPECT_EQ(elems.cells[0], p);
  EXPECT_EQ(elems.cells[1], (rows{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(elems.cells[2], (rows{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
  // Words of length 1: the generator alone, its table entry not formed.
  EXPECT_EQ(readdataset("short").cells.at(0), (rows{{0}}));
  EXPECT_FALSE(has(logtext(r.out, 2), "Semigroup of relations saved")) << logtext(r.out, 2);
}

}  // namespace
}  // namespace vt::test
