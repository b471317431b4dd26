// End to end: DL files imported and the three ego commands run on them
// through the test driver; the logs compared with the golden output (values
// worked by hand in the answers file's comments) and the datasets read back.
#include <gtest/gtest.h>

#include <string>

#include "core/general/ucommon.h"
#include "tests/support/literalds.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

using egoholesvtrun = vtrunner;

TEST_F(egoholesvtrun, TriangleStarAndBadInput) {
  const std::string golden = VT_EGOGOLDEN;
  copyin(golden, {"triangle.dl", "rect.dl", "egonet.dl"});
  result r = run(golden + "/holes.answers",
                 {"DL1Click", "StructuralHoles2Click", "StructuralHoles2Click", "DL1Click", "StructuralHoles2Click",
                  "StructuralHoles2Click", "DL1Click", "Density2Click", "StructuralHoles1Click"});
  expectclean(r, golden + "/holes.out");

  // The whole network model wrote last: five columns, one level.
  const dsvalues sh = readliteraldataset(path("work/triangle-SH"));
  ASSERT_EQ(sh.nc, 5);
  EXPECT_NEAR(sh.at(1, 2, 3), 1.125, 1e-6);
  const dsvalues dc = readliteraldataset(path("work/triangle-DC"));
  ASSERT_EQ(dc.nr, 3);
  EXPECT_NEAR(dc.at(1, 3, 1), 0.5625, 1e-6);
  EXPECT_FALSE(std::filesystem::exists(path("work/rect-SH.##h")));
  const dsvalues ego = readliteraldataset(path("work/EgoNet"));
  ASSERT_EQ(ego.nc, 14);
  EXPECT_EQ(ego.rows, (std::vector<std::string>{"c", "x", "y", "z"}));
  EXPECT_EQ(ego.at(1, 1, 13), 5);  // not symmetric: not halved
  const dsvalues old = readliteraldataset(path("work/old-SH"));
  ASSERT_EQ(old.nc, 4);
  EXPECT_NEAR(old.at(1, 1, 2), 0.5, 1e-6);
}

}  // namespace
}  // namespace vt::test
