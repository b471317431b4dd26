// Regular equivalence end to end through the test driver: REGE, CATREGE and
// ExCatRege on small hand-worked graphs, and the refused inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/literalds.h"
#include "tests/workbench/analysis/subgroups/groupstest.h"

namespace vt::test {
namespace {

class regularequivvtrun : public groupsvtrun {};

std::string regeanswers(const std::string& in, const std::string& iterations, const std::string& convert = "NO") {
  return "form TContinuousDlg\nset \"Input dataset:\" = " + in +
         "\nset \"Maximum number of iterations:\" = " + iterations +
         "\nset \"Convert data to geodesic distances:\" = " + convert + "\npress OK\n";
}

TEST_F(regularequivvtrun, RegeDirectedPath) {
  // 1 -> 2 -> 3: one iteration gives M(1,2) = M(2,3) = 2/3, M(1,3) = 0.
  writedataset("path", graph(3, {{1, 2}, {2, 3}}), {"a", "b", "c"}, {"a", "b", "c"});
  const result r = runanswers(regeanswers("path", "1"), {"REGE2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const dsvalues m = readdataset("Rege");
  ASSERT_EQ(m.nm, 1);
  EXPECT_NEAR(m.at(1, 1, 2), 2.0 / 3, 1e-6);
  EXPECT_NEAR(m.at(1, 3, 2), 2.0 / 3, 1e-6);
  EXPECT_EQ(m.at(1, 1, 3), 0);
  EXPECT_EQ(m.at(1, 2, 2), 1);
  EXPECT_EQ(m.rows, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(exists("RegePart"));
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "REGE similarities (1 iterations)")) << log;
  EXPECT_TRUE(has(log, "67")) << log;
  EXPECT_TRUE(has(log, "Equivalence matrix saved as dataset Rege.")) << log;
}

TEST_F(regularequivvtrun, RegeStartsAndRefusals) {
  // 1 -> 2 tied, 3 and 4 isolates; with 0 iterations M is the start.
  writedataset("pair", graph(4, {{1, 2}}));
  writedataset("negative", {{{0, -1}, {1, 0}}});
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const result r =
      runanswers(regeanswers("negative", "3") + "form TContinuousDlg\npress Cancel\n" + regeanswers("wide", "3") +
                     "form TContinuousDlg\npress Cancel\n" + regeanswers("pair", "zero") +
                     "form TContinuousDlg\npress Cancel\n" + regeanswers("pair", "0"),
                 {"REGE2Click", "REGE2Click", "REGE2Click", "REGE2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "This routine assumes the data contain no negative values.")) << r.out;
  EXPECT_TRUE(has(r.out, "does not contain a square matrix.")) << r.out;
  const dsvalues m = readdataset("Rege");
  EXPECT_EQ(m.cells[0], (matrixrows{{1, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, 1, 1}}));
}

TEST_F(regularequivvtrun, RegeConversionJoinsEveryPair) {
  // Two components 1 - 2 and 3 -> 4: as distances every pair is tied, so
  // no node is an isolate; the two edges are alike, so M(1,3) > 0.
  writedataset("split", graph(4, {{1, 2}, {2, 1}, {3, 4}}));
  const result r = runanswers(regeanswers("split", "2", "YES"), {"REGE2Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const dsvalues m = readdataset("Rege");
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_GT(m.at(1, i, j), 0) << i << "," << j;
}

}  // namespace
}  // namespace vt::test
