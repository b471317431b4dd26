// End to end: DL files imported and node and edge betweenness run on them
// through the test driver; the logs compared with the golden output and the
// result datasets loaded back.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "core/datasets/utsmatds.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

using betweennessvtrun = vtrunner;

TEST_F(betweennessvtrun, NodeAndEdgeBetweenness) {
  copyin(std::string(VT_CENTRALITYGOLDEN), {"abc.dl", "star2rel.dl", "bridge.dl", "rect.dl"});
  result r = run(std::string(VT_CENTRALITYGOLDEN) + "/betweenness.answers",
                 {"DL1Click", "Nodes1Click", "DL1Click", "Nodes1Click", "DL1Click", "Lines1Click", "DL1Click",
                  "Nodes1Click", "Nodes1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, readfile(std::string(VT_CENTRALITYGOLDEN) + "/betweenness.out"));

  // Path a-b-c (saved under the remembered output name: the import left
  // "abc" in the input box already): b lies between a and c once; 100 x 2 /
  // (2 x 1) normalised.
  tsmatds p;
  ASSERT_TRUE(p.load(path("work/FreemanBetweenness")));
  ASSERT_EQ(p.nr, 3);
  ASSERT_EQ(p.nc, 2);
  EXPECT_EQ(p.getcollabel(1), "Betweenness");
  EXPECT_EQ(p.getcollabel(2), "nBetweenness");
  EXPECT_EQ(p.getrowlabel(2), "b");
  const double want[3][2] = {{0, 0}, {1, 100}, {0, 0}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_NEAR(static_cast<double>(p.fget(i, j)), want[i - 1][j - 1], 1e-5);

  // Star of 5 (first relation): the centre 6 of the 6 leaf pairs, 100%.
  tsmatds s;
  ASSERT_TRUE(s.load(path("work/star2rel-bet")));
  ASSERT_EQ(s.nr, 5);
  EXPECT_EQ(s.nm, 1);
  EXPECT_NEAR(static_cast<double>(s.fget(1, 1)), 6, 1e-5);
  EXPECT_NEAR(static_cast<double>(s.fget(1, 2)), 100, 1e-4);
  for (int i = 2; i <= 5; ++i) EXPECT_EQ(s.fget(i, 1), 0);

  // Two triangles and the bridge c-d: the bridge carries the 9 ordered
  // pairs across each way; a-b only its own pair.
  tsmatds e;
  ASSERT_TRUE(e.load(path("work/bridge-eb")));
  ASSERT_EQ(e.nr, 6);
  EXPECT_NEAR(static_cast<double>(e.fget(3, 4)), 9, 1e-5);
  EXPECT_NEAR(static_cast<double>(e.fget(4, 3)), 9, 1e-5);
  EXPECT_NEAR(static_cast<double>(e.fget(1, 2)), 1, 1e-5);
  EXPECT_NEAR(static_cast<double>(e.fget(1, 3)), 4, 1e-5);  // a to c, d, e and f
  EXPECT_EQ(e.fget(1, 4), 0);

  // The first level: two components, the bridge's value as its label.
  tsmatds part;
  ASSERT_TRUE(part.load(path("work/EdgePartition")));
  ASSERT_EQ(part.nr, 6);
  ASSERT_GE(part.nc, 1);
  EXPECT_EQ(part.getcollabel(1), "9.000");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(part.fget(i, 1), 1);
  for (int i = 4; i <= 6; ++i) EXPECT_EQ(part.fget(i, 1), 2);
  EXPECT_EQ(part.getrowlabel(4), "d");
}

// A 4-cycle a-b-c-d with the tail d-e, imported as 16-bit integers: the
// edge values have halves (a to c and b to d each split over two paths), so
// the dataset holds singles: ab = bc = 2.5, ad = cd = 3.5, de = 4 (by hand,
// each unordered pair's share of its geodesics).
TEST_F(betweennessvtrun, EdgeBetweennessOfIntegerInputIsSavedAsSingles) {
  std::ofstream(path("work/cycletail.dl"), std::ios::binary)
      << "DL N=5\nLABELS:\na,b,c,d,e\nDATA:\n0 1 0 1 0\n1 0 1 0 0\n0 1 0 1 0\n1 0 1 0 1\n0 0 0 1 0\n";
  std::ofstream(path("cycletail.answers"), std::ios::binary)
      << "form TImportdldlg\nset \"Input text file in DL format\" = cycletail.dl\n"
         "set \"Output data type:\" = Smallint\npress OK\n"
         "form Taskedgebetweenness\nset \"Input Dataset: \" = cycletail\nset \"Hierarchical reduction?\" = No\n"
         "set \"Output Dataset: \" = cycletail-eb\npress OK\n";
  result r = run(path("cycletail.answers"), {"DL1Click", "Lines1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  tsmatds in;
  ASSERT_TRUE(in.loadhdr(path("work/cycletail")));
  ASSERT_EQ(in.ds.infile.dt, smallintdt);  // the input really is integer
  tsmatds e;
  ASSERT_TRUE(e.loadhdr(path("work/cycletail-eb")));
  EXPECT_EQ(e.ds.infile.dt, singledt);
  ASSERT_TRUE(e.load(path("work/cycletail-eb")));
  ASSERT_EQ(e.nr, 5);
  EXPECT_EQ(e.nm, 1);
  const double want[5][5] = {
      {0, 2.5, 0, 3.5, 0}, {2.5, 0, 2.5, 0, 0}, {0, 2.5, 0, 3.5, 0}, {3.5, 0, 3.5, 0, 4}, {0, 0, 0, 4, 0}};
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(static_cast<double>(e.fget(i, j)), want[i - 1][j - 1]) << i << "," << j;
}

// The same cycle with a tail, its ties valued 1e-8, 0.4, 40000 and 3 in
// single cells: every cell above 0 is a tie, so the values are those of
// the binary graph (whole cells had rounded the small ones, and the one
// past 16 bits, to no tie).
TEST_F(betweennessvtrun, EdgeBetweennessCountsEveryPositiveCellAsATie) {
  std::ofstream(path("work/valued.dl"), std::ios::binary)
      << "DL N=5\nLABELS:\na,b,c,d,e\nDATA:\n0 1e-8 0 0.4 0\n1e-8 0 40000 0 0\n0 40000 0 3 0\n0.4 0 3 0 1e-8\n"
         "0 0 0 1e-8 0\n";
  std::ofstream(path("valued.answers"), std::ios::binary)
      << "form TImportdldlg\nset \"Input text file in DL format\" = valued.dl\npress OK\n"
         "form Taskedgebetweenness\nset \"Input Dataset: \" = valued\nset \"Hierarchical reduction?\" = No\n"
         "set \"Output Dataset: \" = valued-eb\npress OK\n";
  result r = run(path("valued.answers"), {"DL1Click", "Lines1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  tsmatds e;
  ASSERT_TRUE(e.load(path("work/valued-eb")));
  ASSERT_EQ(e.nr, 5);
  const double want[5][5] = {
      {0, 2.5, 0, 3.5, 0}, {2.5, 0, 2.5, 0, 0}, {0, 2.5, 0, 3.5, 0}, {3.5, 0, 3.5, 0, 4}, {0, 0, 0, 4, 0}};
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(static_cast<double>(e.fget(i, j)), want[i - 1][j - 1]) << i << "," << j;
}

// K(2,3) (a, b to c, d, e) with the path e-f-g. Replayed with networkx
// (edge_betweenness_centrality, the ties of the largest value removed
// together): e-f falls at 10 (two components); then all six ties of K(2,3)
// carry 7/3 each and fall together (six components); then f-g at 1.
TEST_F(betweennessvtrun, HierarchicalReductionRemovesTiedArcsTogether) {
  std::ofstream(path("work/k23path.dl"), std::ios::binary)
      << "DL N=7\nLABELS:\na,b,c,d,e,f,g\nDATA:\n0 0 1 1 1 0 0\n0 0 1 1 1 0 0\n1 1 0 0 0 0 0\n1 1 0 0 0 0 0\n"
         "1 1 0 0 0 1 0\n0 0 0 0 1 0 1\n0 0 0 0 0 1 0\n";
  std::ofstream(path("k23path.answers"), std::ios::binary)
      << "form TImportdldlg\nset \"Input text file in DL format\" = k23path.dl\npress OK\n"
         "form Taskedgebetweenness\nset \"Input Dataset: \" = k23path\nset \"Hierarchical reduction?\" = Yes\n"
         "set \"Output Dataset: \" = k23path-eb\npress OK\n";
  result r = run(path("k23path.answers"), {"DL1Click", "Lines1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  tsmatds part;
  ASSERT_TRUE(part.load(path("work/EdgePartition")));
  ASSERT_EQ(part.nr, 7);
  ASSERT_EQ(part.nc, 3);
  const char* labels[] = {"10.000", "2.333", "1.000"};
  const std::size_t components[] = {2, 6, 7};
  for (int l = 1; l <= 3; ++l) {
    EXPECT_EQ(part.getcollabel(l), labels[l - 1]);
    std::set<double> seen;
    for (int i = 1; i <= 7; ++i) seen.insert(static_cast<double>(part.fget(i, l)));
    EXPECT_EQ(seen.size(), components[l - 1]) << labels[l - 1];
  }
  EXPECT_EQ(part.fget(6, 2), part.fget(7, 2));  // f-g still joined at 2.333
}

}  // namespace
}  // namespace vt::test
