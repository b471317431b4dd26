// End to end through the test driver: the new raw matrix reader on a comma
// file, and a Figurant export with the scaling layout read back by the
// Figurant import.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/literalds.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

const std::string rawfiggolden = std::string(VT_EXCHANGEGOLDEN) + "/rawfig";

using rawfigurantvtrun = vtrunner;

TEST_F(rawfigurantvtrun, NewRawReaderOnACommaFile) {
  copyin(rawfiggolden, {"comma.txt"});
  const result r = run(rawfiggolden + "/rawreader.answers", {"Newrawmatrixreader1Click"});
  expectclean(r, rawfiggolden + "/rawreader.out");
  const dsvalues v = readliteraldataset(path("work/comma"));
  ASSERT_EQ(v.nm, 1);
  EXPECT_EQ(v.cells[0][0], (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(v.cells[0][1][0], 4);
  EXPECT_GE(v.cells[0][1][1], 1e37);
  EXPECT_EQ(v.cells[0][1][2], 6);
}

TEST_F(rawfigurantvtrun, FigurantScalingReadBack) {
  copyin(rawfiggolden, {"path.dl"});
  const result r = run(rawfiggolden + "/figurant.answers", {"DL1Click", "Figurant2Click", "Figurant1Click"});
  expectclean(r, rawfiggolden + "/figurant.out");
  // A path is laid out on a line at its step distances, centred.
  const dsvalues c = readliteraldataset(path("work/path_Coords"));
  ASSERT_EQ(c.nr, 4);
  const double x[] = {-1.5, -0.5, 0.5, 1.5};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(c.at(1, i, 1), x[i - 1]) << i;
    EXPECT_EQ(c.at(1, i, 2), 0) << i;
  }
  const dsvalues n = readliteraldataset(path("work/path"));
  EXPECT_EQ(n.cells[0], (matrixrows{{0, 1, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {0, 0, 1, 0}}));
}

}  // namespace
}  // namespace vt::test
