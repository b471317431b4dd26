// The group machinery: storing groups, co-membership, diameter, diagram kind.
#include <gtest/gtest.h>

#include "core/ubmatrix.h"
#include "core/usmatrix.h"
#include "workbench/analysis/subgroups/xgroups.h"

namespace vt::test {
namespace {

TEST(groups, StoresInAnyOrderAndCountsCoMembership) {
  groupset g;
  storegroupcolumn(g, {3, 1, 2}, 1);
  storegroupcolumn(g, {5, 4, 3}, 2);
  ASSERT_EQ(g.size(), 2);
  EXPECT_EQ(g.members[1], (std::vector<std::int32_t>{3, 4, 5}));
  smatrix co;
  ASSERT_EQ(co.allocsize(5, 5), 0);
  comembership(g, co);
  // Node 3 is in both triangles, everyone else in one.
  const double want[5][5] = {{1, 1, 1, 0, 0}, {1, 1, 1, 0, 0}, {1, 1, 2, 1, 1}, {0, 0, 1, 1, 1}, {0, 0, 1, 1, 1}};
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(co.fget(i, j), want[i - 1][j - 1]) << i << "," << j;
}

TEST(groups, DiameterOfPathAndDisconnectedGraph) {
  bmatrix m;
  ASSERT_EQ(m.allocsize(4, 4), 0);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) m.setvalue(i, j, std::abs(i - j) == 1 ? 1 : 0);
  EXPECT_EQ(graphdiameter(m, true), 3);
  EXPECT_EQ(m.getvalue(4, 1), 3);
  // Split off node 4: unreachable pairs count as the matrix's size.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) m.setvalue(i, j, std::abs(i - j) == 1 && i < 4 && j < 4 ? 1 : 0);
  EXPECT_EQ(graphdiameter(m, false), 4);
}

TEST(groups, DiagramKind) {
  const struct {
    const char* text;
    int kind;
  } cases[] = {{"Dendrogram", 1}, {" ,tree", 2}, {"d", 1}, {"", 0}, {"X", 0}, {"Tree Diagram", 2}};
  for (const auto& c : cases) EXPECT_EQ(diagramkind(c.text), c.kind) << c.text;
}

}  // namespace
}  // namespace vt::test
