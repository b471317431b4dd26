// Two-mode cohesion on incidence matrices worked by hand, and the form
// through the test driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/matrices/utsmat.h"
#include "tests/workbench/analysis/analysistest.h"
#include "tests/workbench/analysis/cohesion/cohesiontest.h"
#include "workbench/analysis/cohesion/vt_twomodecohesion.h"
#include "workbench/analysis/cohesion/vt_twomodecohesionform.h"

namespace vt::test {
namespace {

TEST(twomodecohesion, HandWorkedMatrices) {
  const double miss = 1E38;
  struct twomodecase {
    const char* what;
    cohesion::rows cells;
    std::vector<double> want;  // density, avg dist, radius, diameter, fragmentation, transitivity, norm dist
  };
  const twomodecase cases[] = {
      // 12 row-column pairs at 1, 2 row pairs and 6 column pairs at 2: 28 / 20.
      {"complete 2 x 3", {{1, 1, 1}, {1, 1, 1}}, {1, 1.4, 2, 2, 0, 1, 1}},
      {"empty 2 x 3", {{0, 0, 0}, {0, 0, 0}}, {0, 0, 5, 0, 1, miss, miss}},
      // One row to every column (values above 0 are ties): no second row.
      {"one row", {{2, 0.5, 7}}, {1, 1.5, 1, 2, 0, miss, 2 * (0 + 3 * 3) / 18.0}},
      // Row 3 empty and a missing cell: the path r1 - c1 - r2 - c2 and the
      // isolated row. Distances within the path 1, 2, 3 (sums 2 (3 + 4 + 3)).
      {"path and isolate",
       {{1, 0}, {1, 1}, {0, cohesion::M}},
       {0.5, 20.0 / 12, 2, 3, 8.0 / 20, 0, 2 * (3 * 2 + 2 * 4) / 20.0}},
  };
  for (const twomodecase& c : cases) {
    tsmat x;
    cohesion::fillmatrix(x, c.cells);
    const twomodemeasures m = twomodecohesion(x);
    for (int k = 0; k < 7; ++k) {
      if (c.want[static_cast<std::size_t>(k)] >= 1E37) {
        EXPECT_GE(m.value[k], 1E37) << c.what << " " << k;
      } else {
        EXPECT_NEAR(m.value[k], c.want[static_cast<std::size_t>(k)], 1e-12) << c.what << " " << twomodemeasurenames[k];
      }
    }
  }
}

TEST(twomodecohesion, TransitivityCountsOpenPaths) {
  // Rows {c1, c2}, {c1, c2}, {c2, c3}: row pairs (1,2) share 2, (1,3) and
  // (2,3) share 1. Closed: 2 * 1 for each order of (1, 2); paths s (deg d - 1):
  // 2 * 1 for each order of (1, 2), 1 * 1 for the four others: 4 of 8.
  tsmat x;
  cohesion::fillmatrix(x, {{1, 1, 0}, {1, 1, 0}, {0, 1, 1}});
  EXPECT_NEAR(twomodecohesion(x).value[5], 4.0 / 8, 1e-12);
}

class twomodevtrun : public analysisvtrun {};

TEST_F(twomodevtrun, SavesAndNotes) {
  writedataset("aff", {{{1, 1, 1}, {1, 1, 1}}, {{0, 0, 0}, {0, 0, 0}}}, {}, {}, {"full", ""});
  const result r =
      runanswers("form TTwoModeCohesion\nset \"Input 2-mode incidence matrix:\" = aff\npress OK\n", {"N25Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "2-Mode Cohesion Measures for aff dataset.")) << log;
  EXPECT_TRUE(
      has(log, "Norm Dist is Avg Dist divided into minimum possible in bipartite graph of given node-set sizes."));
  const dsvalues v = readdataset("aff-2coh");
  ASSERT_EQ(v.nr, 2);
  EXPECT_EQ(v.rows, (std::vector<std::string>{"full", "Matrix 2"}));
  EXPECT_EQ(v.cols, (std::vector<std::string>{"Density", "Avg Dist", "Radius", "Diameter", "Fragmentation",
                                              "Transitivity", "Norm Dist"}));
  EXPECT_NEAR(v.at(1, 1, 2), 1.4, 1e-6);
  EXPECT_EQ(v.at(1, 2, 3), 5);
  EXPECT_GE(v.at(1, 2, 7), 1E37);
}

}  // namespace
}  // namespace vt::test
