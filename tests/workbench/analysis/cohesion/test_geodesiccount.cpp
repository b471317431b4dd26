// Number of geodesics and the geodesic cube on hand-worked graphs, and a grid
// whose corner-to-corner count is the binomial C(34, 17).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/uematrix.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/cohesion/xgeodesiccount.h"

namespace vt::test {
namespace {

class geodesiccount : public scriptedformtest {
 protected:
  geodesiccount() : scriptedformtest("geodesiccount") {}
  std::string geocountlog() const {
    std::ifstream in(file(logprefix + std::to_string(lognumber) + ".txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// The 4-cycle 1-2-3-4-1, with one tie of value 3.
const levels geocountc4 = {{{0, 3, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}}};

TEST_F(geodesiccount, CycleCountsAndRecoding) {
  writeliteraldataset(file("c4"), geocountc4);
  datachecking = false;
  ASSERT_TRUE(geodesiccountrun(file("c4"), file("c4-count")));
  EXPECT_TRUE(sys::scriptedhandler().shown.empty());
  const dsvalues b = readliteraldataset(file("c4-count"));
  ASSERT_EQ(b.nr, 4);
  EXPECT_EQ(b.dt, smallintdt);
  const matrixrows want = {{1, 1, 2, 1}, {1, 1, 1, 2}, {2, 1, 1, 1}, {1, 2, 1, 1}};
  EXPECT_EQ(b.cells[0], want);
  const std::string log = geocountlog();
  EXPECT_NE(log.find("WARNING: All values greater than 1 have been recoded to 1."), std::string::npos);
  EXPECT_NE(log.find("Output matrix of geodesic counts saved as dataset " + file("c4-count")), std::string::npos);
  // Data checking: a box for the valued cell.
  datachecking = true;
  ASSERT_TRUE(geodesiccountrun(file("c4"), file("c4-count")));
  ASSERT_EQ(sys::scriptedhandler().shown.size(), 1u);
  EXPECT_EQ(sys::scriptedhandler().shown[0].text,
            "WARNING: File " + file("c4") + " should only contain binary values.");
}

TEST_F(geodesiccount, CountsPastSixteenBitsAreDoubles) {
  // An 18 x 18 grid: C(34, 17) = 2,333,606,220 geodesics between opposite corners.
  const int side = 18, n = side * side;
  matrixrows g(n, std::vector<double>(n, 0));
  auto node = [side](int r, int c) { return static_cast<std::size_t>(r * side + c); };
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) {
      if (c + 1 < side) g[node(r, c)][node(r, c + 1)] = g[node(r, c + 1)][node(r, c)] = 1;
      if (r + 1 < side) g[node(r, c)][node(r + 1, c)] = g[node(r + 1, c)][node(r, c)] = 1;
    }
  writeliteraldataset(file("grid"), levels{g});
  ASSERT_TRUE(geodesiccountrun(file("grid"), file("grid-count")));
  EXPECT_EQ(readliteraldataset(file("grid-count")).dt, extendeddt);
  ematrix b;
  ASSERT_EQ(b.load(file("grid-count")), 0);
  EXPECT_EQ(b.fget(1, n), 2333606220.0L);
  EXPECT_EQ(b.fget(1, 2 * side + 3), 6.0L);  // two rows down, two columns across: C(4, 2)
  EXPECT_NE(geocountlog().find("saved as extended reals"), std::string::npos);
}

TEST_F(geodesiccount, NonSquareInputEndsTheCommand) {
  writeliteraldataset(file("rect"), levels{{{0, 1, 0}, {1, 0, 1}}});
  EXPECT_FALSE(geodesiccountrun(file("rect"), file("rect-count")));
  ASSERT_EQ(sys::scriptedhandler().shown.size(), 1u);
  EXPECT_EQ(sys::scriptedhandler().shown[0].text, "ERROR: File " + file("rect") + " does not contain a square matrix.");
  EXPECT_FALSE(std::filesystem::exists(file("rect-count.##h")));
}

TEST_F(geodesiccount, CubeOfTheCycle) {
  writeliteraldataset(file("c4"), geocountc4);
  ASSERT_TRUE(rungeodesiccube(file("c4"), file("c4-cube")));
  const dsvalues cube = readliteraldataset(file("c4-cube"));
  ASSERT_EQ(cube.nm, 4);
  // Via 2: half the geodesics between 1 and 3; via 1: half of those between 2 and 4.
  for (int k = 1; k <= 4; ++k)
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) {
        const bool half =
            (k == 2 || k == 4) ? (i == 1 && j == 3) || (i == 3 && j == 1) : (i == 2 && j == 4) || (i == 4 && j == 2);
        EXPECT_EQ(cube.at(k, i, j), half ? 0.5 : 0) << k << " " << i << " " << j;
      }
  const std::string log = geocountlog();
  const std::size_t via2 = log.find("Via node 2");
  ASSERT_NE(via2, std::string::npos);
  EXPECT_EQ(log.find("   0.0   0.0   0.5   0.0", via2), log.find("   0.0", via2)) << log;
}

}  // namespace
}  // namespace vt::test
