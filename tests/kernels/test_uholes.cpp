// The structural-holes class of the drawing and ego-network programs: the
// measures of small nodes worked by hand, direction and the hierarchy's
// cut-off, the last node for ego 0, and the dyadic constraint matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "kernels/holes/uholes.h"

namespace vt {
namespace {

const double holesna = static_cast<double>(missingvalue);

// n x n with a 1 for every arc (both cells when both is set).
void holesarcs(timat& z, std::int32_t n, const std::vector<std::pair<int, int>>& e, bool both) {
  z.allocsize(n, n);
  z.zerofill(true);
  for (auto [a, b] : e) {
    z.setvalue(a, b, 1);
    if (both) z.setvalue(b, a, 1);
  }
}

TEST(StructuralHoles, MeasuresOfSmallNodesWorkedByHand) {
  struct kase {
    const char* what;
    std::int32_t n;
    std::vector<std::pair<int, int>> edges;
    // node 1: degree, density, effective size, efficiency, constraint, hierarchy
    std::vector<double> want;
  };
  const std::vector<kase> cases = {
      {"no ties", 2, {}, {0, 0, 0, 0, 0, holesna}},
      {"one alter", 2, {{1, 2}}, {1, 0, 1, 1, 1, 1}},
      {"two untied alters", 3, {{1, 2}, {1, 3}}, {2, 0, 2, 1, 0.5, 0}},
      {"triangle", 3, {{1, 2}, {1, 3}, {2, 3}}, {2, 1, 1, 0.5, 1.125, 0}},
  };
  for (const auto& c : cases) {
    timat z;
    holesarcs(z, c.n, c.edges, true);
    tstructuralholes h;
    ASSERT_EQ(h.run(z), 0) << c.what;
    const double got[] = {h.deg.getvalue(1),   h.density.getvalue(1),    h.effsize.getvalue(1),
                          h.effic.getvalue(1), h.constraint.getvalue(1), h.hier.getvalue(1)};
    for (std::size_t k = 0; k < 6; ++k) {
      if (c.want[k] == holesna) EXPECT_GE(got[k], 1E37) << c.what << " field " << k;
      else EXPECT_NEAR(got[k], c.want[k], 1e-6) << c.what << " field " << k;
    }
    EXPECT_NEAR(h.rconstraint.getvalue(1), -c.want[4], 1e-6) << c.what;
  }
  // The triangle's dyadic values: redundancy 0.5, constraint (0.5 + 0.25)^2.
  timat z;
  holesarcs(z, 3, {{1, 2}, {1, 3}, {2, 3}}, true);
  tstructuralholes h;
  ASSERT_EQ(h.run(z), 0);
  EXPECT_NEAR(h.r.getvalue(1, 2), 0.5, 1e-6);
  EXPECT_NEAR(h.con.getvalue(1, 2), 0.5625, 1e-6);
  EXPECT_NEAR(h.con.getvalue(1, 3), 0.5625, 1e-6);
}

// A tie given one way counts as a reciprocated tie of half the value in p
// and m; the degrees by direction still see it.
TEST(StructuralHoles, OneWayTieIsHalfAReciprocatedOne) {
  timat z;
  holesarcs(z, 3, {{1, 2}}, false);
  z.setvalue(1, 3, 1);
  z.setvalue(3, 1, 1);
  tstructuralholes h;
  ASSERT_EQ(h.run(z), 0);
  EXPECT_NEAR(h.p.getvalue(1, 2), 1.0 / 3, 1e-6);
  EXPECT_NEAR(h.p.getvalue(1, 3), 2.0 / 3, 1e-6);
  EXPECT_NEAR(h.m.getvalue(1, 2), 0.5, 1e-6);
  EXPECT_NEAR(h.p.getvalue(2, 1), 1, 1e-6);
  EXPECT_EQ(h.outdeg.getvalue(1), 2);
  EXPECT_EQ(h.indeg.getvalue(1), 1);
  EXPECT_EQ(h.indeg.getvalue(2), 1);
  EXPECT_EQ(h.outdeg.getvalue(2), 0);
  EXPECT_EQ(h.deg.getvalue(2), 1);
}

// Alter 3 holds 1/101 of ego's tie volume: its normalised constraint
// 2 p^2 / C = 0.0002 lies below the cut-off, so only alter 2's term counts:
// x ln x / (2 ln 2) with x = 1.9998 gives 0.99976 (0.99853 with the term).
TEST(StructuralHoles, HierarchyLeavesOutTermsAtMostTheCutoff) {
  tsmat z;
  z.allocsize(3, 3);
  z.zerofill(true);
  z.setvalue(1, 2, 1000);
  z.setvalue(2, 1, 1000);
  z.setvalue(1, 3, 10);
  z.setvalue(3, 1, 10);
  tstructuralholes h;
  ASSERT_EQ(h.run(z), 0);
  EXPECT_NEAR(h.constraint.getvalue(1), 0.980394, 1e-5);
  EXPECT_NEAR(h.hier.getvalue(1), 0.999756, 1e-5);
}

// Triangle 1-2-3 with 4 hanging on 3, worked by hand: p(1, .) = 1/2,
// p(3, .) = 1/3, p(4, 3) = 1; c(1,2) = (1/2 + 1/2 * 1/3)^2 = 4/9,
// c(1,3) = (1/2 + 1/4)^2, c(3,1) = (1/3 + 1/3 * 1/2)^2 = 1/4,
// c(3,4) = (1/3)^2, c(4,3) = 1; non-alters stay 0 even with an indirect
// path (1 -> 3 -> 4).
TEST(StructuralHoles, DyadicConstraintOfTriangleWithPendant) {
  timat z;
  holesarcs(z, 4, {{1, 2}, {1, 3}, {2, 3}, {3, 4}}, true);
  tstructuralholes h;
  ASSERT_EQ(h.run(z), 0);
  const double want[4][4] = {{0, 4.0 / 9, 0.5625, 0}, {4.0 / 9, 0, 0.5625, 0}, {0.25, 0.25, 0, 1.0 / 9}, {0, 0, 1, 0}};
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(h.con.getvalue(i, j), want[i - 1][j - 1], 1e-6) << i << "," << j;
  EXPECT_NEAR(h.constraint.getvalue(3), 0.25 + 0.25 + 1.0 / 9, 1e-6);
  EXPECT_NEAR(h.density.getvalue(3), 1.0 / 3, 1e-6);  // of 6 ordered pairs only 1-2 and 2-1 are tied
  float deg = 0, esize = 0, effic = 0, con = 0, hier = 0;
  h.egoretrieve(deg, esize, effic, con, hier, 0);  // ego 0: the last node, the pendant
  EXPECT_EQ(deg, 1);
  EXPECT_NEAR(con, 1, 1e-6);
  EXPECT_EQ(hier, 1);
  h.egoretrieve(deg, esize, effic, con, hier, 3);
  EXPECT_EQ(deg, 3);
  EXPECT_NEAR(con, 0.25 + 0.25 + 1.0 / 9, 1e-6);

  // One object serves matrices of other sizes; nothing is written to disk
  // unless asked.
  timat small;
  holesarcs(small, 2, {{1, 2}}, true);
  ASSERT_EQ(h.run(small), 0);
  EXPECT_EQ(h.allocn, 2);
  EXPECT_EQ(h.con.nr, 2);
  EXPECT_NEAR(h.con.getvalue(1, 2), 1, 1e-6);
}

}  // namespace
}  // namespace vt
