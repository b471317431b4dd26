// End to end: a DL file imported and Density Overall run on it through the
// test driver; the logs compared with the golden output and the result
// datasets loaded back.
#include <gtest/gtest.h>

#include <string>

#include "core/utsmatds.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

const std::string golden = VT_COHESIONGOLDEN;

using densityvtrun = vtrunner;

TEST_F(densityvtrun, ImportThenDensity) {
  copyin(golden + "/abc.dl", "abc.dl");
  copyin(golden + "/two.dl", "two.dl");
  result r = run(golden + "/density.answers", {"DL1Click", "newOverallDensity1Click", "DL1Click",
                                                "newOverallDensity1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, readfile(golden + "/density.out"));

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

  // The path and the valued path 2, 2, 1, 1: averages, spreads, weighted degrees.
  tsmatds v;
  ASSERT_TRUE(v.load(path("work/two-density")));
  ASSERT_EQ(v.nr, 2);
  EXPECT_EQ(v.getrowlabel(1), "friend");
  EXPECT_EQ(v.getrowlabel(2), "money");
  EXPECT_EQ(v.getcollabel(1), "Avg Value");
  EXPECT_EQ(v.getcollabel(2), "Std Dev");
  EXPECT_EQ(v.getcollabel(3), "Avg Wtd Degree");
  const double want[2][3] = {{4.0 / 6, 0.4714045, 4.0 / 3}, {1, 0.8164966, 2}};
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 3; ++j)
      EXPECT_NEAR(static_cast<double>(v.fget(k, j)), want[k - 1][j - 1], 1e-6) << k << "," << j;
}

}  // namespace
}  // namespace vt::test
