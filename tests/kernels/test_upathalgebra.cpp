// Shortest paths on first-generation matrices: the Floyd-Warshall forms,
// the path algebra, step distances and optimal path lengths, on hand-worked
// graphs, with Floyd-Warshall checked against breadth-first step distances.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/firstgen/ubmatrix.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utsmatds.h"
#include "kernels/paths/upathalgebra.h"

namespace vt::test {
namespace {

using grid = std::vector<std::vector<double>>;

template <class M>
void pathcells(M& m, const grid& g) {
  const int n = static_cast<int>(g.size());
  ASSERT_EQ(m.allocsize(n, n), 0);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) m.fput(i, j, g[i - 1][j - 1]);
}

template <class M>
grid pathgrid(const M& m) {
  grid g(static_cast<std::size_t>(m.nr), std::vector<double>(static_cast<std::size_t>(m.nc)));
  for (int i = 1; i <= m.nr; ++i)
    for (int j = 1; j <= m.nc; ++j) g[i - 1][j - 1] = static_cast<double>(m.fget(i, j));
  return g;
}

const grid cycle3 = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};

TEST(PathFloyd, WholeNumberForms) {
  simatrix m;
  std::int32_t count = 0;
  pathcells(m, cycle3);
  EXPECT_EQ(sigeodistances(m, count, false, false), 0);
  EXPECT_EQ(pathgrid(m), (grid{{3, 1, 2}, {2, 3, 1}, {1, 2, 3}}));
  EXPECT_EQ(count, 0);

  const grid one = {{0, 1, 0}, {0, 0, 0}, {0, 0, 0}};
  pathcells(m, one);
  sigeodistances(m, count, false, true);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(pathgrid(m), one);
  count = 0;
  sigeodistances(m, count, true, false);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(pathgrid(m), (grid{{0, 1, 3}, {3, 0, 3}, {3, 3, 0}}));

  bmatrix b;
  pathcells(b, {{0, 0}, {0, 0}});
  bool disconnected = false;
  EXPECT_EQ(bgeodistances(b, disconnected), 0);
  EXPECT_TRUE(disconnected);
  EXPECT_EQ(pathgrid(b), (grid{{0, 2}, {2, 0}}));

  pathcells(b, cycle3);
  count = 0;
  EXPECT_EQ(bgeodistcount(b, count, true, false), 0);
  EXPECT_EQ(pathgrid(b), (grid{{0, 1, 2}, {2, 0, 1}, {1, 2, 0}}));
}

TEST(PathFloyd, BytesRefuseWhatTheyCannotHold) {
  // Valued ties: the path 1 -> 2 -> 3 sums to 300.
  bmatrix b;
  const grid valued = {{0, 200, 0}, {0, 0, 100}, {0, 0, 0}};
  pathcells(b, valued);
  std::int32_t count = 0;
  statuscode = 0;
  EXPECT_EQ(bgeodistcount(b, count, false, false), 1);
  EXPECT_EQ(statuscode, 0);  // the status is the result alone
  EXPECT_EQ(pathgrid(b), valued);
  // 300 nodes: the fill n is past a byte; a short path alone is fine.
  bmatrix big;
  ASSERT_EQ(big.allocsize(300, 300), 0);
  big.zerofill();
  bool disconnected = false;
  EXPECT_EQ(bgeodistances(big, disconnected), 1);
  EXPECT_EQ(big.getvalue(1, 2), 0);
  count = 0;
  EXPECT_EQ(bgeodistcount(big, count, false, false), 0);
  // Sixteen bits: a sum past 32767 is refused too.
  simatrix s;
  pathcells(s, {{0, 30000, 0}, {0, 0, 30000}, {0, 0, 0}});
  EXPECT_EQ(sigeodistances(s, count, false, false), 1);
  EXPECT_EQ(s.getvalue(1, 3), 0);
}

TEST(PathFloyd, SinglesDirectAndVirtual) {
  for (bool virt : {false, true}) {
    smatrix m;
    pathcells(m, {{0, 0.5, 0}, {0, 0, 0.25}, {0, 0, 0}});
    std::int32_t count = 0;
    if (virt) sgeodistancesv(m, count);
    else sgeodistances(m, count);
    EXPECT_FLOAT_EQ(m.getvalue(1, 3), 0.75f);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(m.getvalue(3, 1), 3);
    EXPECT_EQ(m.getvalue(2, 2), 0);
  }
}

TEST(PathFloyd, AgreesWithBreadthFirstSteps) {
  std::mt19937 gen(11);
  for (int n : {5, 17, 40}) {
    simatrix ties, steps;
    smatrix f;
    ASSERT_EQ(ties.allocsize(n, n), 0);
    ASSERT_EQ(f.allocsize(n, n), 0);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) {
        const bool t = i != j && gen() % 100 < 12;
        ties.setvalue(i, j, t ? 1 : 0);
        f.setvalue(i, j, t ? 1.0f : 0.0f);
      }
    std::int32_t count = 0;
    sgeodistances(f, count);
    stepdistances(ties, steps);
    EXPECT_EQ(pathgrid(f), pathgrid(steps)) << n;
    // In place: the same distances.
    stepdistances(ties, ties);
    EXPECT_EQ(pathgrid(ties), pathgrid(steps)) << n;
  }
  // Ties coded 2 are no ties. The result is the search's own: a failure
  // left in the shared status code by an earlier routine is not returned.
  simatrix two, d;
  pathcells(two, {{0, 2}, {2, 0}});
  ASSERT_EQ(d.allocsize(2, 2), 0);  // no allocation in the call
  statuscode = 1;
  EXPECT_EQ(stepdistances(two, d), 0);
  statuscode = 0;
  EXPECT_EQ(pathgrid(d), (grid{{0, 2}, {2, 0}}));
}

TEST(PathAlgebra, StrongestCheapestProbable) {
  const grid strong = {{0, 3, 1}, {0, 0, 2}, {0, 0, 0}};
  for (int form = 0; form < 3; ++form) {
    smatrix m;
    tsmatds ds;
    pathcells(m, strong);
    if (form == 0) pathalgebra(m, rmax, rmin);
    if (form == 1) pathalgebrav(m, rmax, rmin);
    if (form == 2) {
      ASSERT_TRUE(ds.allocsize(3, 3));
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) ds.setvalue(i, j, static_cast<float>(strong[i - 1][j - 1]));
      EXPECT_TRUE(pathalgebrads(ds, rmax, rmin));
      EXPECT_EQ(ds.getvalue(1, 3), 2);
      continue;
    }
    EXPECT_EQ(m.getvalue(1, 3), 2) << form;
    EXPECT_EQ(m.getvalue(1, 2), 3) << form;
    EXPECT_EQ(m.getvalue(3, 1), 0) << form;
  }
  simatrix r;
  smatrix m;
  pathcells(m, strong);
  EXPECT_FALSE(optimalpathlengths(m, r, rmax, rmin));
  EXPECT_EQ(r.getvalue(1, 3), 2);  // the direct tie 1 -> 3 is not optimal
  EXPECT_EQ(r.getvalue(1, 2), 1);
  EXPECT_EQ(r.getvalue(3, 1), 3);  // nothing joins 3 to 1

  // Cheapest paths with absent ties held large: 1 -> 2 -> 3 costs 3, the direct tie 5.
  const float big = 1E38f;  // absent
  pathcells(m, {{0, 1, 5}, {big, 0, 2}, {big, big, 0}});
  pathalgebra(m, rmin, pathsum);
  EXPECT_EQ(m.getvalue(1, 3), 3);
  EXPECT_EQ(m.getvalue(2, 1), big);
  pathcells(m, {{0, 1, 5}, {big, 0, 2}, {big, big, 0}});
  optimalpathlengths(m, r, rmin, pathsum);
  EXPECT_EQ(r.getvalue(1, 3), 2);
  EXPECT_EQ(r.getvalue(2, 1), 3);
  // Absent cells (0 off the diagonal, or missing) are no links: the cost
  // path 1 -> 2 -> 3 -> 4 gives 1, 2, 3 along it and n against it, where
  // two absent cells taken at cost 0 would chain into a free path.
  for (const float absent : {0.0f, big}) {
    pathcells(m, {{0, 1, absent, absent}, {absent, 0, 1, absent}, {absent, absent, 0, 1}, {absent, absent, absent, 0}});
    optimalpathlengths(m, r, rmin, pathsum);
    EXPECT_EQ(pathgrid(r), (grid{{0, 1, 2, 3}, {4, 0, 1, 2}, {4, 4, 0, 1}, {4, 4, 4, 0}})) << absent;
  }
  // Strengths: a missing cell is no strongest link, so the direct 3 stays optimal.
  pathcells(m, {{0, 3, big}, {0, 0, 0}, {0, 5, 0}});
  optimalpathlengths(m, r, rmax, rmin);
  EXPECT_EQ(r.getvalue(1, 2), 1);
  EXPECT_EQ(r.getvalue(1, 3), 3);
  // Most probable: 0.9 x 0.8 beats 0.5.
  pathcells(m, {{0, 0.9, 0.5}, {0, 0, 0.8}, {0, 0, 0}});
  pathalgebra(m, rmax, pathproduct);
  EXPECT_FLOAT_EQ(m.getvalue(1, 3), 0.72f);
  // Any other pair of operators through the pointers gives the same as the virtual form.
  smatrix a, b;
  pathcells(a, {{0, 0.9, 0.5}, {0.3, 0, 0.8}, {0.1, 0.2, 0}});
  pathcells(b, pathgrid(a));
  pathalgebra(a, rmax, mean2);
  pathalgebrav(b, rmax, mean2);
  EXPECT_EQ(pathgrid(a), pathgrid(b));

  // Min-plus closure: absent ties large, the diagonal as given.
  pathcells(m, {{0, 4, big}, {big, 0, 1}, {2, big, 0}});
  minplusclosure(m);
  EXPECT_EQ(pathgrid(m), (grid{{0, 4, 5}, {3, 0, 1}, {2, 6, 0}}));
}

}  // namespace
}  // namespace vt::test
