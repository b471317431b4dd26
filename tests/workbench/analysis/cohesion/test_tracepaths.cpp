// Trace paths on the 4-cycle 1-2-3-4-1: the shortest paths, the longer
// walks that meet the target only at the end, the cap, and the run's log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernels/graphs/utadjlist.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/workbench/analysis/cohesion/cohesiontest.h"
#include "workbench/analysis/cohesion/xtracepaths.h"

namespace vt::test {
namespace {

using pathlist = std::vector<std::vector<std::int32_t>>;

class tracepathstest : public cohesion::formtest {
 protected:
  tracepathstest() : formtest("tracepaths") {}
};

void tracepathscycle(tadjlist& g) {
  ASSERT_TRUE(g.allocate(4, 4, 1, true, true));
  const std::int32_t alters[4][2] = {{2, 4}, {1, 3}, {2, 4}, {1, 3}};
  for (std::int32_t i = 1; i <= 4; ++i)
    for (const std::int32_t j : alters[i - 1]) g.addarc(i, j);
}

TEST_F(tracepathstest, WalksOnTheCycle) {
  tadjlist g;
  tracepathscycle(g);
  pathlist p;
  bool capped = true;
  ASSERT_TRUE(tracepaths(p, g, 1, 2, 3, tracepathslimit, capped));
  EXPECT_EQ(p, (pathlist{{1, 2, 3}, {1, 4, 3}}));
  EXPECT_FALSE(capped);
  // K = 4: the four walks of length 4 too, none through 3 before the end;
  // no walk of length 3 exists on the even cycle.
  const pathlist four = {{1, 2, 1, 2, 3}, {1, 2, 1, 4, 3}, {1, 2, 3}, {1, 4, 1, 2, 3}, {1, 4, 1, 4, 3}, {1, 4, 3}};
  ASSERT_TRUE(tracepaths(p, g, 1, 4, 3, tracepathslimit, capped));
  EXPECT_EQ(p, four);
  // K = 0 means n = 4.
  ASSERT_TRUE(tracepaths(p, g, 1, 0, 3, tracepathslimit, capped));
  EXPECT_EQ(p, four);
  ASSERT_TRUE(tracepaths(p, g, 1, 4, 3, 3, capped));
  EXPECT_EQ(p, pathlist(four.begin(), four.begin() + 3));
  EXPECT_TRUE(capped);
  // The source as target: the node alone.
  ASSERT_TRUE(tracepaths(p, g, 2, 2, 2, tracepathslimit, capped));
  EXPECT_EQ(p, (pathlist{{2}}));
}

TEST_F(tracepathstest, RunLogsThePathsOrNone) {
  // The cycle plus node 5 with no ties.
  writeliteraldataset(file("c4"),
                      levels{{{0, 1, 0, 1, 0}, {1, 0, 1, 0, 0}, {0, 1, 0, 1, 0}, {1, 0, 1, 0, 0}, {0, 0, 0, 0, 0}}},
                      {"a", "b", "c", "d", "e"}, {"a", "b", "c", "d", "e"});
  tracepathssettings s;
  s.inputfn = file("c4");
  s.source = 1;
  s.target = 3;
  s.cutoff = "AUTO";
  ASSERT_TRUE(tracepathsrun(s));
  std::string log = lastlog();
  for (const char* line : {"Type of paths: Shortest paths\n", "Distance cutoff: 2\n", "2 paths found.\n",
                           "Selected Paths from a to c\n  1: a -> b -> c\n  2: a -> d -> c\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << log;
  s.target = 5;
  ASSERT_TRUE(tracepathsrun(s));
  log = lastlog();
  for (const char* line : {"Distance cutoff: -1\n", "0 paths found.\n", "No paths found.\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << log;
  // A typed K of no number is 0, the limit n.
  s.target = 3;
  s.cutoff = "xyz";
  ASSERT_TRUE(tracepathsrun(s));
  log = lastlog();
  EXPECT_NE(log.find("Type of paths: Length <= xyz\n"), std::string::npos);
  EXPECT_NE(log.find("Distance cutoff: 0\n"), std::string::npos);
  EXPECT_NE(log.find("  6: a -> d -> c\n"), std::string::npos) << log;
  // Average strength is not built: its header lines and the message.
  s.pathtype = 0;
  EXPECT_FALSE(tracepathsrun(s));
  EXPECT_NE(lastlog().find("Type of paths: Strength >= xyz\n"), std::string::npos);
  ASSERT_EQ(sys::scriptedhandler().shown.size(), 1u);
  EXPECT_EQ(sys::scriptedhandler().shown[0].text, "Not yet implemented");
}

}  // namespace
}  // namespace vt::test
