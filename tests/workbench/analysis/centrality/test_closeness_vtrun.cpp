// End to end: DL files imported and closeness run on them through the test
// driver; the log compared with the golden output and the datasets loaded back.
#include <gtest/gtest.h>

#include <string>

#include "core/datasets/utsmatds.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

using closenessvtrun = vtrunner;

TEST_F(closenessvtrun, FreemanAndReversedCloseness) {
  copyin(std::string(VT_CENTRALITYGOLDEN), {"abc.dl", "chain.dl", "rect.dl"});
  result r = run(
      std::string(VT_CENTRALITYGOLDEN) + "/closeness.answers",
      {"DL1Click", "Closeness1Click", "DL1Click", "Closeness1Click", "DL1Click", "Closeness1Click", "Closeness1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, readfile(std::string(VT_CENTRALITYGOLDEN) + "/closeness.out"));

  // Path a-b-c: Farness 3, 2, 3; nCloseness 200 / Farness; input order kept.
  tsmatds p;
  ASSERT_TRUE(p.load(path("work/abc-clo")));
  ASSERT_EQ(p.nr, 3);
  ASSERT_EQ(p.nc, 2);
  EXPECT_EQ(p.getcollabel(1), "Farness");
  EXPECT_EQ(p.getrowlabel(2), "b");
  const double want[3][2] = {{3, 66.6667}, {2, 100}, {3, 66.6667}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_NEAR(static_cast<double>(p.fget(i, j)), want[i - 1][j - 1], 1e-3);

  // x -> y -> z (the 2 counts as a tie): D = 2, so r(x,y) = r(y,z) = 2,
  // r(x,z) = 1; Integration = in sums / 2, Radiality = out sums / 2.
  tsmatds c;
  ASSERT_TRUE(c.load(path("work/chain-clo")));
  ASSERT_EQ(c.nr, 3);
  ASSERT_EQ(c.nc, 4);
  EXPECT_EQ(c.getcollabel(3), "nIntegration");
  const double wantc[3][4] = {{0, 1.5, 0, 75}, {1, 1, 50, 50}, {1.5, 0, 75, 0}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(static_cast<double>(c.fget(i, j)), wantc[i - 1][j - 1], 1e-4);
}

}  // namespace
}  // namespace vt::test
