/*
 * Checks the adjacency structures and the graph kernels built on them against answers worked out
 * by hand on very small graphs, plus one long chain. A test states its graph as arcs or matrix
 * cells, helpers load these into the structure a kernel takes, and the result is turned into a
 * plain vector or read cell by cell. Nodes count from 1 throughout, and slot 0 of a neighbour row
 * holds its length. Tests share no state, but within a test the same output objects go through
 * several calls, so later expectations also show that old results were replaced.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/datasets/ufile.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/matrices/utimat.h"
#include "core/vectors/utivec.h"
#include "kernels/graphs/uadjlist.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/graphs/utadjlistds.h"
#include "kernels/graphs/utefficientadjlist.h"
#include "tests/support/testsupport.h"

using namespace vt;

namespace {

using arcs = std::vector<std::pair<int, int>>;

// Neighbour lists of n nodes; undirected adds both arcs. Rows keep the
// order given.
int2way lists(int n, const arcs& a, bool undirected) {
  // Row 0 is a placeholder, so that node i is row i. Undirected {1, 2}, {2, 3} gives the rows {1,
  // 2}, {2, 1, 3} and {1, 2}, each led by its count.
  int2way l(static_cast<std::size_t>(n) + 1, std::vector<std::int32_t>(1, 0));
  auto add = [&](int i, int j) {
    l[i].push_back(j);
    ++l[i][0];
  };
  for (auto [i, j] : a) {
    add(i, j);
    if (undirected) add(j, i);
  }
  return l;
}

// A template because the list classes tested here share allocate and addarc. Undirected ties are
// entered as two arcs, so a pair should be given in one direction.
template <class L>
void fill(L& g, int n, const arcs& a, bool undirected) {
  g.allocate(n, n, 1, true, true);
  for (auto [i, j] : a) {
    g.addarc(i, j);
    if (undirected) g.addarc(j, i);
  }
}

// Takes as many entries as slot 0 says, so whatever a row may hold beyond its count is ignored.
std::vector<int> row(const std::vector<std::int32_t>& r) {
  return std::vector<int>(r.begin() + 1, r.begin() + 1 + r[0]);
}
std::vector<int> row(const tadjlist& g, int i) {
  auto s = g.altersof(i);
  return std::vector<int>(s.begin(), s.end());
}
std::vector<int> values(const tivec& d) {
  std::vector<int> v;
  for (int i = 1; i <= d.n; ++i) v.push_back(d[i]);
  return v;
}

// Sets cells to 1 and relies on the others being 0 after allocsize.
void fillsi(simatrix& m, int n, const arcs& a, bool undirected) {
  m.allocsize(n, n);
  for (auto [i, j] : a) {
    m.setvalue(i, j, 1);
    if (undirected) m.setvalue(j, i, 1);
  }
}

}  // namespace

// ---- adjlist ---------------------------------------------------------------------

TEST(AdjList, CopiesFromMatricesAscendingAndTellsSymmetry) {
  // Column 3 is set before column 2 in row 1, so the expected {2, 3} shows that rows follow the
  // column order and not the order of entry.
  simatrix m;
  m.allocsize(3, 3);
  m.setvalue(1, 3, 2);
  m.setvalue(1, 2, 1);
  m.setvalue(2, 1, 1);
  m.setvalue(3, 2, 5);  // not mirrored by (2, 3)
  adjlist a;
  ASSERT_EQ(a.allocsize(3, 3), 0);
  // Starts as true so that the false expected below has to come from the call.
  bool sym = true;
  a.CopyFromSimatrix(m, sym, 0);
  EXPECT_FALSE(sym);
  EXPECT_EQ(row(a.cell[1]), (std::vector<int>{2, 3}));
  EXPECT_EQ(row(a.cell[2]), (std::vector<int>{1}));
  EXPECT_EQ(row(a.cell[3]), (std::vector<int>{2}));
  // The cutoff is strict: the two cells equal to 1 drop out, while 2 at (1, 3) and 5 at (3, 2)
  // stay. The rows of the earlier copy are replaced, not added to.
  a.CopyFromSimatrix(m, sym, 1);  // cutoff 1: only the cells above 1
  EXPECT_EQ(row(a.cell[1]), (std::vector<int>{3}));
  EXPECT_EQ(a.nalter(2), 0);

  simatrix s;
  fillsi(s, 3, {{1, 2}, {2, 3}}, true);
  a.CopyFromSimatrix(s, sym, 0);
  EXPECT_TRUE(sym);
  simatrix back;
  a.CopyToSimatrix(back);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(back.getvalue(i, j), s.getvalue(i, j)) << i << "," << j;

  // Real cells: a missing value is no tie, either way round.
  smatrix d;
  d.allocsize(3, 3);
  d.setvalue(1, 2, 1E38f);
  d.setvalue(3, 1, 0.5f);
  d.setvalue(2, 3, 1E38f);
  d.setvalue(3, 2, 0);
  // The 0.5 at (3, 1) is the one valid tie, and this copy enters it in both rows. The plain copy
  // further down keeps it in row 3 alone.
  a.CopyFromSmatrixSym(d, 0);
  EXPECT_EQ(row(a.cell[1]), (std::vector<int>{3}));
  EXPECT_EQ(a.nalter(2), 0);
  EXPECT_EQ(row(a.cell[3]), (std::vector<int>{1}));
  a.CopyFromSmatrix(d, sym, 0);
  EXPECT_EQ(a.nalter(1), 0);
  EXPECT_EQ(row(a.cell[3]), (std::vector<int>{1}));
}

TEST(AdjList, RowsGoToFilesAsSmallintsWithTheirSelection) {
  test::tempfolder tmp;
  adjlist a;
  a.allocsize(2, 3);
  a.addlink(1, 3);
  a.addlink(1, 1);
  // Adds the link in both rows, which is where the 2 at the end of row 1 comes from. Links keep
  // the order they were added in, unlike rows copied from a matrix.
  a.addlinksym(2, 1);
  a.addlinksym(2, 1);  // no repeat
  EXPECT_EQ(row(a.cell[2]), (std::vector<int>{1}));
  EXPECT_EQ(row(a.cell[1]), (std::vector<int>{3, 1, 2}));
  const std::string name = tmp.file("rows.bin");
  {
    ufile f;
    ASSERT_EQ(f.open(name, 'W'), 0);
    f.dt = smallintdt;
    // Writes a full row of 0s and 1s, one per column: {3, 1, 2} becomes 1, 1, 1 and its order is
    // lost.
    a.saverow(f, 1);
    // The selection decides both which columns are written and their order. Row 2 holds just 1, so
    // columns 3 and 1 give 0, 1.
    a.cdsl.allocsize(2);
    a.cdsl.iput(1, 3);
    a.cdsl.iput(2, 1);
    a.saverowdsl(f, 2);
    f.closeufile();
  }
  ufile f;
  ASSERT_EQ(f.open(name, 'R'), 0);
  f.dt = smallintdt;
  smallint v[5];
  f.loadtyped(v, smallintdt, 5);
  EXPECT_EQ(std::vector<int>(v, v + 5), (std::vector<int>{1, 1, 1, 0, 1}));  // row 1, then row 2's columns 3 and 1
  // Back to the start of the file, so that loadrow reads the three cells of row 1 again. It
  // rebuilds the row by column, hence {1, 2, 3} where the saved row had {3, 1, 2}.
  f.resetufile();
  adjlist b;
  b.allocsize(1, 3);
  b.loadrow(f, 1);
  EXPECT_EQ(row(b.cell[1]), (std::vector<int>{1, 2, 3}));
}

// ---- neighbour lists and breadth-first searches ------------------------------------

TEST(NeighbourLists, BuiltAscendingWithoutMissingCells) {
  smatrix m;
  m.allocsize(3, 3);
  m.setvalue(1, 3, 2);
  m.setvalue(1, 2, 1E38f);  // missing
  m.setvalue(2, 1, 0.25f);
  int2way l;
  // The missing value is far above the cutoff and still makes no tie, so it is tested for
  // separately. The 0.25 falls below 0.5 here and becomes a tie with cutoff 0.
  buildneighborlists(m, l, 0.5f);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(row(l[1]), (std::vector<int>{3}));
  EXPECT_EQ(l[2][0], 0);
  buildneighborlists(m, l, 0);
  EXPECT_EQ(row(l[2]), (std::vector<int>{1}));

  simatrix s;
  fillsi(s, 4, {{1, 4}, {1, 2}, {3, 2}}, true);
  bool sym = false;
  buildsineighborlists(s, l, sym, 0);
  EXPECT_TRUE(sym);
  EXPECT_EQ(row(l[1]), (std::vector<int>{2, 4}));
  EXPECT_EQ(row(l[2]), (std::vector<int>{1, 3}));
  // Leaves (1, 4) without its mirror, which is enough to lose the symmetry.
  s.setvalue(4, 1, 0);
  buildsineighborlists(s, l, sym, 0);
  EXPECT_FALSE(sym);
}

TEST(BreadthFirst, LevelsAndDistancesOnADirectedPath) {
  tadjlist g;
  fill(g, 3, {{1, 2}, {2, 3}}, false);
  tivec d;
  // No arc leaves node 3, so the others stay at -1, the mark for unreached.
  bfsdistances(g, d, 3, true);
  EXPECT_EQ(values(d), (std::vector<int>{-1, -1, 0}));
  bfsdistances(g, d, 1, true);
  EXPECT_EQ(values(d), (std::vector<int>{0, 1, 2}));
  // Without clearing, an entry that is not 0 counts as visited: node 2 stops
  // the search, and every entry loses 1.
  d[1] = 0;
  d[2] = 7;
  d[3] = 0;
  // The start is marked 1, node 2 keeps its 7 and node 3 its 0; taking 1 from each gives 0, 6 and
  // -1. The same subtraction turns an untouched 0 into the -1 of unreached nodes.
  bfsdistances(g, d, 1, false);
  EXPECT_EQ(values(d), (std::vector<int>{0, 6, -1}));

  tivec lev;
  bfslevels(lists(3, {{1, 2}, {2, 3}}, false), 3, lev, 2);
  EXPECT_EQ(values(lev), (std::vector<int>{0, 1, 2}));

  timat m;
  m.allocsize(3, 3);
  m.setvalue(1, 2, 1);
  // Any positive value is one step: the 4 here still puts node 3 at distance 2, not 5.
  m.setvalue(2, 3, 4);
  m.setvalue(3, 1, -1);  // not a tie
  bfsdistancesmat(m, d, 1, true);
  EXPECT_EQ(values(d), (std::vector<int>{0, 1, 2}));
  bfsdistancesmat(m, d, 3, true);
  EXPECT_EQ(values(d), (std::vector<int>{-1, -1, 0}));

  tefficientadjlistds e;
  fill(e, 4, {{1, 2}, {2, 3}, {1, 3}}, false);
  // The direct arc wins over the two steps through node 2.
  EXPECT_EQ(geodesicdistance(e, 1, 3), 1);
  EXPECT_EQ(geodesicdistance(e, 3, 1), -1);
  EXPECT_EQ(geodesicdistance(e, 1, 4), -1);
  EXPECT_EQ(geodesicdistance(e, 2, 2), 0);
}

TEST(BreadthFirst, AllPairsDistancesAndReachability) {
  tadjlist none;
  none.allocate(3, 3, 1, true, true);
  timat d;
  // A value no count can have, so the 6 must be written by the call: it is the 3 * 2 ordered pairs
  // of distinct nodes.
  std::int32_t count = -5;
  distancematrix(none, d, count, -2147483647);  // stands for n
  EXPECT_EQ(count, 6);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(d.getvalue(i, j), i == j ? 0 : 3);

  tadjlist g;
  fill(g, 4, {{1, 2}, {2, 3}}, false);  // node 4 isolated
  distancematrix(g, d, count, -1);
  EXPECT_EQ(d.getvalue(1, 3), 2);
  EXPECT_EQ(d.getvalue(3, 1), -1);
  EXPECT_EQ(d.getvalue(4, 4), 0);
  EXPECT_EQ(count, 1 + 2 + 3 + 3);  // rows 1..4 miss 4; 1, 4; and all others twice

  tadjlistds e;
  fill(e, 3, {{1, 2}}, true);
  timat r;
  EXPECT_TRUE(reachabilitymatrix(r, e));
  EXPECT_EQ(r.getvalue(1, 2), 1);
  EXPECT_EQ(r.getvalue(2, 1), 1);
  // The diagonal stays 0 even for nodes 1 and 2, which can return to themselves over their tie.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(r.getvalue(i, i), 0);
  EXPECT_EQ(r.getvalue(1, 3) + r.getvalue(3, 1) + r.getvalue(2, 3), 0);

  simatrix m;
  fillsi(m, 4, {{1, 2}, {2, 3}}, false);
  // Works in place, so the ties in m are gone afterwards. The graph is the one given to
  // distancematrix above, and so the 9 unreached pairs agree.
  allgeodistances(m, count);
  EXPECT_EQ(m.getvalue(1, 3), 2);
  EXPECT_EQ(m.getvalue(2, 2), 0);
  EXPECT_EQ(m.getvalue(3, 1), 4);  // unreachable: n
  EXPECT_EQ(count, 9);
}

TEST(BreadthFirst, ReachableFromTheFirstNode) {
  timat m;
  m.allocsize(3, 3);
  m.setvalue(1, 2, 1);
  m.setvalue(2, 3, 1);
  EXPECT_TRUE(allreachablefromfirst(m));
  // The old arcs must go first. The new ones run 3 to 2 to 1, so nothing leaves node 1 and the
  // answer turns false: direction counts.
  m.zerofill(true);
  m.setvalue(3, 2, 1);
  m.setvalue(2, 1, 1);
  EXPECT_FALSE(allreachablefromfirst(m));
}

// ---- components ---------------------------------------------------------------------

TEST(Components, MembersInDepthFirstOrderOfTheirLowestMember) {
  tefficientadjlist g, c;
  fill(g, 4, {{1, 3}, {2, 4}}, true);
  componentlists(c, g);
  // In the result a row is a component rather than a node: nr counts the components, while nc
  // stays the number of nodes.
  EXPECT_EQ(c.nr, 2);
  EXPECT_EQ(c.nc, 4);
  EXPECT_EQ(row(c, 1), (std::vector<int>{1, 3}));
  EXPECT_EQ(row(c, 2), (std::vector<int>{2, 4}));

  // Depth first: 1, then 2 and its branch 4, then 3.
  fill(g, 5, {{1, 2}, {1, 3}, {2, 4}}, true);
  componentlists(c, g);
  EXPECT_EQ(c.nr, 2);
  EXPECT_EQ(row(c, 1), (std::vector<int>{1, 2, 4, 3}));
  EXPECT_EQ(row(c, 2), (std::vector<int>{5}));
}

TEST(Components, AHundredThousandNodeChainIsOneComponent) {
  // A search that called itself for each node would go 100000 calls deep on this chain.
  const int n = 100000;
  tefficientadjlist g, c;
  g.allocate(n, n, 1, true, true);
  for (int i = 1; i < n; ++i) g.addedge(i, i + 1);
  componentlists(c, g);
  ASSERT_EQ(c.nr, 1);
  // Has to hold before the loop below, which reads n members by index.
  ASSERT_EQ(c.nalter(1), n);
  const auto members = c.altersof(1);
  for (int k = 0; k < n; ++k) ASSERT_EQ(members[static_cast<std::size_t>(k)], k + 1);
}

// ---- mean path and trail lengths ---------------------------------------------------------

TEST(PathLengths, MeansOverAllSimplePathsAndTrails) {
  const int2way triangle = lists(3, {{1, 2}, {2, 3}, {1, 3}}, true);
  smatrix m;
  simatrix counts;
  counts.allocsize(3, 3);
  std::int32_t none = -1;
  avgpathlengths(triangle, m, counts, none);
  EXPECT_EQ(none, 0);
  EXPECT_FLOAT_EQ(m.getvalue(1, 2), 1.5f);  // 1-2 and 1-3-2
  EXPECT_EQ(counts.getvalue(1, 2), 2);
  // The one path from a node to itself is the empty one, of length 0, so the mean on the diagonal
  // is 0.
  EXPECT_EQ(counts.getvalue(1, 1), 1);
  EXPECT_FLOAT_EQ(m.getvalue(1, 1), 0);

  avgtraillengths(triangle, m, counts, none);
  EXPECT_FLOAT_EQ(m.getvalue(1, 2), 1.5f);  // 1-2 and 1-3-2; 1-2-3-1-... would reuse a tie
  EXPECT_EQ(counts.getvalue(1, 1), 3);      // empty, 1-2-3-1, 1-3-2-1
  EXPECT_FLOAT_EQ(m.getvalue(1, 1), 2.0f);  // (0 + 3 + 3) / 3

  // A bowtie: triangles 1-2-3 and 3-4-5 sharing node 3. From 3 to 1 the
  // simple paths are 3-1 and 3-2-1 (mean 1.5); the trails add a turn round
  // the far triangle either way first: 3-4-5-3-1, 3-5-4-3-1 (4 steps) and
  // 3-4-5-3-2-1, 3-5-4-3-2-1 (5), so 21 steps over 6 trails. Back to 3:
  // the empty trail, 4 single turns (3 steps) and 8 double turns (6 steps).
  const int2way bowtie = lists(5, {{1, 2}, {2, 3}, {1, 3}, {3, 4}, {4, 5}, {3, 5}}, true);
  counts.allocsize(5, 5);
  avgpathlengths(bowtie, m, counts, none);
  EXPECT_FLOAT_EQ(m.getvalue(3, 1), 1.5f);
  EXPECT_EQ(counts.getvalue(3, 1), 2);
  avgtraillengths(bowtie, m, counts, none);
  EXPECT_FLOAT_EQ(m.getvalue(3, 1), 3.5f);
  EXPECT_EQ(counts.getvalue(3, 1), 6);
  // Single turns: 2 triangles by 2 directions, 4. Double turns: 2 orders by 2 by 2 directions, 8.
  // With the empty trail that makes 13, and 4 * 3 + 8 * 6 = 60 steps.
  EXPECT_EQ(counts.getvalue(3, 3), 13);
  EXPECT_FLOAT_EQ(m.getvalue(3, 3), 60.0f / 13);

  const int2way path = lists(4, {{1, 2}, {2, 3}}, true);  // node 4 apart
  // With the counts released, the means and the number of unreached pairs are still expected.
  counts.dealloc();
  std::int32_t count = 0;
  avgpathlengths(path, m, counts, count);
  EXPECT_FLOAT_EQ(m.getvalue(1, 3), 2);
  EXPECT_FLOAT_EQ(m.getvalue(1, 4), 4);  // none: n
  EXPECT_EQ(count, 6);                   // every pair with node 4
}
