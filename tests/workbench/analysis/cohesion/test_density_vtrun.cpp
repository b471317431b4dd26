// End to end: a DL file imported and Density Overall run on it through the
// test driver; the logs compared with the golden output and the result
// datasets loaded back.
#include <gtest/gtest.h>

#include <string>

#include "core/datasets/utsmatds.h"
#include "tests/workbench/analysis/cohesion/cohesiontest.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

using densityvtrun = vtrunner;

TEST_F(densityvtrun, ImportThenDensity) {
  copyin(std::string(VT_COHESIONGOLDEN), {"abc.dl", "two.dl"});
  result r = run(std::string(VT_COHESIONGOLDEN) + "/density.answers",
                 {"DL1Click", "newOverallDensity1Click", "DL1Click", "newOverallDensity1Click"});
  expectclean(r, std::string(VT_COHESIONGOLDEN) + "/density.out");

  // The path: 4 ties among 6 ordered pairs, 4 ties over 3 nodes.
  tsmatds m;
  ASSERT_TRUE(m.load(path("work/abc-density")));
  ASSERT_EQ(m.nr, 1);
  ASSERT_EQ(m.nc, 3);
  EXPECT_EQ(m.getrowlabel(1), "abc");
  EXPECT_EQ(m.getcollabel(1), "Density");
  EXPECT_EQ(m.getcollabel(2), "No. of Ties");
  EXPECT_EQ(m.getcollabel(3), "Avg Degree");
  EXPECT_NEAR(static_cast<double>(m.fget(1, 1)), 0.6667, 5e-5);
  EXPECT_EQ(m.fget(1, 2), 4);
  EXPECT_NEAR(static_cast<double>(m.fget(1, 3)), 1.3333, 5e-5);

  // The path and the valued path 2, 2, 1, 1.
  cohesion::expectvalueddensity(path("work/two-density"));
}

}  // namespace
}  // namespace vt::test
