// End to end: DL files imported and Degree run on them through the test
// driver; the logs compared with the golden output and the result datasets
// loaded back.
#include <gtest/gtest.h>

#include <string>

#include "core/general/ucommon.h"
#include "core/datasets/utsmatds.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

using degreevtrun = vtrunner;

TEST_F(degreevtrun, StarRelationsAndBadInput) {
  copyin(std::string(VT_CENTRALITYGOLDEN), {"star.dl", "two.dl", "rect.dl", "pair.dl"});
  result r = run(
      std::string(VT_CENTRALITYGOLDEN) + "/degree.answers",
      {"DL1Click", "Degree1Click", "DL1Click", "Degree1Click", "DL1Click", "Degree1Click", "DL1Click", "Degree1Click"});
  expectclean(r, std::string(VT_CENTRALITYGOLDEN) + "/degree.out");

  // The star (saved under the default output name, the input box not having
  // changed) keeps input order in the dataset: hub 4, 100, 1/2; leaves 1, 25, 1/8.
  tsmatds s;
  ASSERT_TRUE(s.load(path("work/FreemanDegree")));
  ASSERT_EQ(s.nr, 5);
  ASSERT_EQ(s.nc, 3);
  EXPECT_EQ(s.getrowlabel(1), "hub");
  EXPECT_EQ(s.getcollabel(1), "Degree");
  EXPECT_EQ(s.getcollabel(2), "NrmDegree");
  EXPECT_EQ(s.getcollabel(3), "Share");
  const double want[2][3] = {{4, 100, 0.5}, {1, 25, 0.125}};
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 3; ++j)
      EXPECT_NEAR(static_cast<double>(s.fget(i, j)), want[i == 1 ? 0 : 1][j - 1], 1e-5) << i << "," << j;

  // Two levels; the valued one is normalised by its largest value 2.
  tsmatds t;
  ASSERT_TRUE(t.load(path("work/two-deg")));
  ASSERT_EQ(t.nm, 2);
  EXPECT_EQ(t.getmatlabel(1), "friend");
  EXPECT_EQ(t.getmatlabel(2), "money");
  const double lv[2][3][4] = {{{1, 1, 50, 50}, {2, 2, 100, 100}, {1, 1, 50, 50}},
                              {{2, 2, 50, 50}, {3, 3, 75, 75}, {1, 1, 25, 25}}};
  for (int k = 1; k <= 2; ++k) {
    ASSERT_TRUE(k == 1 || t.loaddat());
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 4; ++j)
        EXPECT_NEAR(static_cast<double>(t.fget(i, j)), lv[k - 1][i - 1][j - 1], 1e-5) << k << i << j;
  }

  // No ties: shares are missing rather than a division by zero.
  tsmatds p;
  ASSERT_TRUE(p.load(path("work/pair-deg")));
  EXPECT_EQ(p.fget(1, 1), 0);
  EXPECT_GE(p.fget(1, 3), missingthreshold);
  EXPECT_GE(p.fget(2, 3), missingthreshold);
}

}  // namespace
}  // namespace vt::test
