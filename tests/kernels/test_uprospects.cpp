// Prospects and levers on hand-worked influence matrices.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "kernels/centrality/uprospects.h"

using namespace vt;

namespace {

using prospectrow = std::array<double, prospectcolumns>;

void prospectexpect(const std::vector<prospectrow>& got, const std::vector<prospectrow>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    for (std::size_t c = 0; c < static_cast<std::size_t>(prospectcolumns); ++c)
      EXPECT_NEAR(got[i][c], want[i][c], 1e-12) << "node " << i + 1 << " " << prospectlabels[c];
}

TEST(ProspectsLevers, TwoClassesOneArc) {
  // w(1 -> 2) = 1, classes 1 and 2.
  prospectexpect(prospectslevers(2, {0, 1, 0, 0}, {1, 2}),
                 {{1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}, {0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0}});
}

TEST(ProspectsLevers, OneClassMissingCellsAndDiagonal) {
  // One class: no prospect or lever; NetVul = -fSafe. 1 -> 2 (2), 1 -> 3
  // (1), 3 -> 2 (missing: skipped), a diagonal value (left out).
  const double na = 1E38;
  prospectexpect(
      prospectslevers(3, {5, 2, 1, 0, 0, 0, 0, na, 0}, {7, 7, 7}),
      {{3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1}, {0, 2, 0, 0, 2, 0, -2, 0, 0, 1, 0}, {0, 1, 0, 0, 1, 0, -1, 0, 0, 1, 0}});
}

TEST(ProspectsLevers, MixedShares) {
  // Node 1 (class 1) receives 1 from node 2 (class 1) and 3 from node 3
  // (class 2); it sends 2 to node 3.
  const auto r = prospectslevers(3, {0, 0, 2, 1, 0, 0, 3, 0, 0}, {1, 1, 2});
  EXPECT_NEAR(r[0][1], 4, 1e-12);
  EXPECT_NEAR(r[0][2], 3, 1e-12);
  EXPECT_NEAR(r[0][4], 1, 1e-12);
  EXPECT_NEAR(r[0][6], 2, 1e-12);
  EXPECT_NEAR(r[0][7], 0.75, 1e-12);
  EXPECT_NEAR(r[0][9], 0.25, 1e-12);
  EXPECT_NEAR(r[0][8], 1, 1e-12);
}

}  // namespace
