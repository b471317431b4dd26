// The older fragmentation dialog's run, called directly: the F measure with
// its components and PIF, the DWF measure, the two columns kept when F is
// not positive, and the silent stop on a non-square input.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/centrality/vt_fragmentation.h"

namespace vt::test {
namespace {

class oldfragmentation : public scriptedformtest {
 protected:
  oldfragmentation() : scriptedformtest("oldfrag") {}
};

TEST_F(oldfragmentation, ComponentAndDistanceMeasures) {
  // Two pairs 1-2 and 3-4: F = 1 - 4/12; without node 1, 2 components and
  // F_v = 1 - 2/12, PIF = (2/12) / (8/12).
  writeliteraldataset(file("pairs"), {{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}}});
  ASSERT_TRUE(runfragmentationcentrality(file("pairs"), file("f"), fragmentationmeasures[0], 0));
  const dsvalues f = readliteraldataset(file("f"));
  EXPECT_EQ(f.cols, (std::vector<std::string>{"NumComp", "Fragmentation", "PIF"}));
  for (std::int32_t v = 1; v <= 4; ++v) {
    EXPECT_EQ(f.at(1, v, 1), 2);
    EXPECT_NEAR(f.at(1, v, 2), 10.0 / 12, 1e-6);
    EXPECT_NEAR(f.at(1, v, 3), 0.25, 1e-6);
  }
  // DWF: 1 - 4/12 whole; without node 1 the pair 3-4 of 6 pairs: D_v = 2/3,
  // no loss of compactness.
  ASSERT_TRUE(runfragmentationcentrality(file("pairs"), file("dwf"), fragmentationmeasures[1], 1));
  const dsvalues d = readliteraldataset(file("dwf"));
  EXPECT_EQ(d.cols, (std::vector<std::string>{"DW-Fragmentation", "DW-PIF"}));
  EXPECT_NEAR(d.at(1, 1, 1), 2.0 / 3, 1e-6);
  EXPECT_NEAR(d.at(1, 1, 2), 0, 1e-6);
}

TEST_F(oldfragmentation, ConnectedKeepsTwoColumnsAndRectangleStops) {
  // The path: F = 0, so the PIF column (all missing) is dropped; without the
  // middle node two components remain, F_v = 1.
  writeliteraldataset(file("path"), {{{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}});
  ASSERT_TRUE(runfragmentationcentrality(file("path"), file("f"), fragmentationmeasures[0], 0));
  const dsvalues f = readliteraldataset(file("f"));
  EXPECT_EQ(f.nc, 2);
  EXPECT_EQ(f.at(1, 2, 1), 2);
  EXPECT_NEAR(f.at(1, 2, 2), 1, 1e-6);
  EXPECT_NEAR(f.at(1, 1, 2), 1 - 2.0 / 6, 1e-6);
  writeliteraldataset(file("rect"), {{{0, 1, 0}, {1, 0, 1}}});
  EXPECT_FALSE(runfragmentationcentrality(file("rect"), file("r"), fragmentationmeasures[0], 0));
  EXPECT_FALSE(std::filesystem::exists(file("r.##h")));
}

}  // namespace
}  // namespace vt::test
