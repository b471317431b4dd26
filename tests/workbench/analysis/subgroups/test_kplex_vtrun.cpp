// K-plexes end to end through the test driver.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/literalds.h"
#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

std::string kplexanswers(const std::string& in, const std::string& k, const std::string& minsize,
                         const std::string& analyse, const std::string& out) {
  return "form TKPlexDlg\nset \"Input dataset:\" = " + in + "\nset \"Value of K:\" = " + k +
         "\nset \"Minimum size:\" = " + minsize + "\nset \"Analyse pattern of overlaps:\" = " + analyse +
         "\nset \"(Output) Group indicator matrix:\" = " + out + "\npress OK\n";
}

class kplexvtrun : public analysisvtrun {};

TEST_F(kplexvtrun, ListsSavesAndAnalyses) {
  // The path 1-2-3-4 given one way only: direction is ignored.
  writedataset("path", graph(4, {{1, 2}, {2, 3}, {3, 4}}), {"a", "b", "c", "d"}, {"a", "b", "c", "d"});
  const result r =
      runanswers(kplexanswers("path", "2", "3", "Yes", "KPlexSet") + kplexanswers("path", "2", "4", "No", "none"),
                 {"KPlex1Click", "KPlex1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "(each member of a K-plex of size N has N-K ties to other members)")) << log;
  EXPECT_TRUE(has(log, "Minimum Set Size = ")) << log;
  EXPECT_TRUE(has(log, "WARNING: Directed graph. Direction of arcs ignored.")) << log;
  EXPECT_TRUE(has(r.out, "=== message WARNING: File path should be symmetric.")) << r.out;
  EXPECT_TRUE(has(log, "2 k-plexes found.\n\n   1:  a b c\n   2:  b c d")) << log;
  EXPECT_TRUE(has(log, "Group co-membership actor-by-partition indicator matrix saved as dataset")) << log;
  const dsvalues ind = readdataset("KPlexSet");
  ASSERT_EQ(ind.nc, 2);
  EXPECT_EQ(ind.rows, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(ind.at(1, 1, 1), 1);
  EXPECT_EQ(ind.at(1, 4, 1), 0);
  EXPECT_EQ(ind.at(1, 4, 2), 1);
  const dsvalues co = readdataset("KPlexOvr");
  EXPECT_EQ(co.at(1, 2, 2), 2);
  EXPECT_EQ(co.at(1, 1, 4), 0);
  EXPECT_EQ(co.at(1, 2, 3), 2);
  EXPECT_TRUE(exists("KPlexPrt"));
  EXPECT_TRUE(has(logtext(r.out, 2), "0 k-plexes found.")) << logtext(r.out, 2);
  EXPECT_EQ(readdataset("none").nc, 0);
}

TEST_F(kplexvtrun, BadInputs) {
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const result r =
      runanswers(kplexanswers("wide", "2", "3", "No", "w") + kplexanswers("wide", "y", "3", "No", "w") +
                     "form TKPlexDlg\nclose\n" + kplexanswers("wide", "0", "3", "No", "w") + "form TKPlexDlg\nclose\n" +
                     kplexanswers("wide", "2", "0", "No", "w") + "form TKPlexDlg\nclose\n",
                 {"KPlex1Click", "KPlex1Click", "KPlex1Click", "KPlex1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "ERROR: File wide does not contain a square matrix.")) << r.out;
  EXPECT_TRUE(has(r.out, "Value of K: not a whole number from 1 to 2147483647: y")) << r.out;
  EXPECT_TRUE(has(r.out, "Value of K: not a whole number from 1 to 2147483647: 0")) << r.out;
  EXPECT_TRUE(has(r.out, "Minimum size: not a whole number from 1 to 2147483647: 0")) << r.out;
  EXPECT_FALSE(exists("w"));
}

}  // namespace
}  // namespace vt::test
