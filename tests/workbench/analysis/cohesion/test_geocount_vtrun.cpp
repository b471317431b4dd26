// End to end: the number of geodesics and the geodesic cube of a 4-cycle
// through the test driver, the log compared with the golden output.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/literalds.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

using geocountvtrun = vtrunner;

TEST_F(geocountvtrun, CycleAndNonSquareInput) {
  const std::string golden = VT_COHESIONGOLDEN;
  copyin(golden, {"geocountc4.dl", "geocountrect.dl"});
  result r = run(golden + "/geocount.answers",
                 {"DL1Click", "Geodesics1Click", "GeodesicCube1Click", "DL1Click", "Geodesics1Click"});
  expectclean(r, golden + "/geocount.out");
  const dsvalues counts = readliteraldataset(path("work/GeodesicsCount"));
  ASSERT_EQ(counts.nr, 4);
  EXPECT_EQ(counts.at(1, 2, 4), 2);
  EXPECT_EQ(readliteraldataset(path("work/geocountc4-gCube")).nm, 4);
}

}  // namespace
}  // namespace vt::test
