// The 2-mode categorical core/periphery fitness and start partition.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/groups/utwomodecp.h"

using namespace vt;

namespace {

void tmcpfill(smatrix& m, const std::vector<std::vector<double>>& rows) {
  const auto nr = static_cast<std::int32_t>(rows.size()), nc = static_cast<std::int32_t>(rows[0].size());
  ASSERT_EQ(m.allocsize(nr, nc), 0);
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j)
      m.setvalue(i, j, static_cast<float>(rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]));
}

void tmcpgenes(sivector& g, const std::vector<int>& classes) {
  ASSERT_EQ(g.allocsize(static_cast<std::int32_t>(classes.size())), 0);
  for (std::size_t k = 0; k < classes.size(); ++k)
    g[static_cast<std::int32_t>(k) + 1] = static_cast<smallint>(classes[k]);
}

// Rows and columns 1-3 core: core x core 1, periphery x periphery 0, the
// mixed blocks anything.
const std::vector<std::vector<double>> tmcpperfect{{1, 1, 1, 0, 1, 0}, {1, 1, 1, 1, 0, 0}, {1, 1, 1, 0, 0, 1},
                                                   {0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}};

TEST(TwoModeCorePeriphery, Fitness) {
  smatrix x;
  tmcpfill(x, tmcpperfect);
  sivector g;
  tmcpgenes(g, {1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2});
  EXPECT_NEAR(static_cast<double>(twomodecpfitness(g, x)), 1, 1e-9);
  // One core x core cell 0 and one periphery cell 1: of the 18 kept cells
  // 9 are 1 and 9 are ideal 1, 8 of them both: r = (18 * 8 - 81) / 81.
  smatrix near;
  std::vector<std::vector<double>> cells = tmcpperfect;
  cells[0][0] = 0;
  cells[5][5] = 1;
  tmcpfill(near, cells);
  EXPECT_NEAR(static_cast<double>(twomodecpfitness(g, near)), 7.0 / 9, 1e-12);
  // Two core rows only: fewer than three, fitness 0.
  tmcpgenes(g, {1, 1, 2, 2, 2, 2, 1, 1, 1, 2, 2, 2});
  EXPECT_EQ(twomodecpfitness(g, x), 0);
  // Fewer than 6 rows: no split has three of each.
  smatrix small;
  tmcpfill(small, {{1, 1, 1, 0, 0, 0}, {1, 1, 1, 0, 0, 0}, {1, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
  tmcpgenes(g, {1, 1, 1, 2, 2, 1, 1, 1, 2, 2, 2});
  EXPECT_EQ(twomodecpfitness(g, small), 0);
  // All kept cells 1: the correlation is undefined, which is no perfect fit.
  smatrix ones;
  tmcpfill(ones, std::vector<std::vector<double>>(6, std::vector<double>(6, 1)));
  tmcpgenes(g, {1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2});
  EXPECT_EQ(twomodecpfitness(g, ones), 0);
}

TEST(TwoModeCorePeriphery, StartLeavesTheDiagonalOut) {
  // Row totals with the diagonal 9, 9, 1, 1 would pick rows 1 and 2; without
  // it they are 0, 0, 1, 1 and rows 3 and 4 lead. Columns likewise.
  smatrix x;
  tmcpfill(x, {{9, 0, 0, 0}, {0, 9, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}});
  sivector g;
  tmcpgenes(g, std::vector<int>(8, 0));
  twomodecpstartpartition(g, x);
  const std::vector<int> want{2, 2, 1, 1, 2, 2, 1, 1};
  for (std::int32_t k = 1; k <= 8; ++k) EXPECT_EQ(g[k], want[static_cast<std::size_t>(k - 1)]) << "gene " << k;
  twomodecpstartpartition(g, x, true);
  EXPECT_EQ(g[1], 1);
  EXPECT_EQ(g[2], 1);
}

}  // namespace
