/*
 * Checks component labelling, the table of cluster proportions and the legend printed for it.
 * Labelling is tried in two forms: one follows ties from row to column only, so its result depends
 * on which node the search starts from, and the other ignores direction. In both, labels are
 * numbered in the order in which their first nodes are met.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kernels/groups/ucomponents.h"
#include "tests/kernels/densetest.h"
#include "tests/textio/textiotest.h"
#include "textio/ulogfile.h"
#include "textio/umatrixprinters.h"

using namespace vt;

namespace {

// Strictly greater, so with a cutoff of 0 an empty cell is no tie.
bool componentstestabove(extended v, extended cut) { return v > cut; }

}  // namespace

TEST(Components, ByTestFollowsRowsOnly) {
  smatrix m;
  sivector labels;
  smallint count = 0;
  // 1 -> 2 -> 3: everything is reached from node 1.
  test::setcells(m, 3, 3, {0, 1, 0, 0, 0, 1, 0, 0, 0});
  componentsbytest(m, labels, componentstestabove, count, 0);
  EXPECT_EQ(count, 1);
  // 3 -> 2 -> 1: nodes 2 and 3 are reached only from later start nodes.
  test::setcells(m, 3, 3, {0, 0, 0, 1, 0, 0, 0, 1, 0});
  componentsbytest(m, labels, componentstestabove, count, 0);
  EXPECT_EQ(count, 3);
  // Node 1 reaches nobody and takes label 1. Node 2 points only to node 1, already labelled, so it
  // opens label 2, and node 3 likewise opens label 3.
  EXPECT_EQ(labels.at(3), 3);
  // The cutoff goes to the test.
  test::setcells(m, 3, 3, {0, 2, 0, 0, 0, 5, 0, 0, 0});
  componentsbytest(m, labels, componentstestabove, count, 3);
  // With a cutoff of 3 the cell of 2 fails and the cell of 5 passes, so node 1 stands alone and 2
  // -> 3 share label 2.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(labels.at(1), 1);
  EXPECT_EQ(labels.at(2), 2);
  EXPECT_EQ(labels.at(3), 2);
}

TEST(Components, WeakComponentsIgnoreDirection) {
  timat a;
  a.allocsize(5, 5);
  a.zerofill(true);
  tivec labels;
  std::int32_t count = 0;
  imatweakcomponents(a, labels, count);
  // Without ties each node is a component of its own, labelled by its own number.
  EXPECT_EQ(count, 5);
  for (std::int32_t i = 1; i <= 5; ++i) EXPECT_EQ(labels.cell[i], i);
  // 3 -> 2 -> 1 and 5 -> 4: two components, found from nodes 1 and 4.
  a.iput(3, 2, 1);
  a.iput(2, 1, 1);
  a.iput(5, 4, 1);
  imatweakcomponents(a, labels, count);
  EXPECT_EQ(count, 2);
  const std::int32_t want[5] = {1, 1, 1, 2, 2};
  for (std::int32_t i = 1; i <= 5; ++i) EXPECT_EQ(labels.cell[i], want[i - 1]);

  simatrix s;
  s.allocsize(4, 4);
  s.zerofill();
  s.setvalue(4, 1, 1);
  sivector sl;
  simatweakcomponents(s, sl, count);
  // The tie 4 -> 1 puts node 4 in component 1 although node 1 has no outgoing tie; nodes 2 and 3
  // stay single.
  EXPECT_EQ(count, 3);
  EXPECT_EQ(sl.at(4), 1);
  EXPECT_EQ(sl.at(2), 2);
  EXPECT_EQ(sl.at(3), 3);
}

TEST(Components, PartitionMetrics) {
  simatrix p;
  p.allocsize(3, 3);
  // Each row of p is one partition and each column an item: {1 1 2}, {1 2 3}, {1 3 3}. The result
  // is turned round, with one column per partition.
  const smallint cells[9] = {1, 1, 2, 1, 2, 3, 1, 3, 3};
  for (std::int32_t s = 1; s <= 3; ++s)
    for (std::int32_t j = 1; j <= 3; ++j) p.setvalue(s, j, cells[(s - 1) * 3 + j - 1]);
  smatrix m;
  ASSERT_TRUE(partitionmetrics(m, p));
  EXPECT_EQ(m.nr, 4);  // nClusters and CL1..CL3
  EXPECT_EQ(m.nc, 3);
  EXPECT_EQ(m.title, "Partition Metrics - each column is a partition");
  EXPECT_EQ(m.rdvn.sget(1), "nClusters");
  EXPECT_EQ(m.rdvn.sget(4), "CL3");
  EXPECT_FLOAT_EQ(m.getvalue(1, 1), 2);
  // Two of the three items are in cluster 1 and one is in cluster 2: 2/3 and 1/3.
  EXPECT_NEAR(m.getvalue(2, 1), 0.667, 0.0005);
  EXPECT_NEAR(m.getvalue(3, 1), 0.333, 0.0005);
  EXPECT_GE(m.getvalue(4, 1), 1E37f);  // beyond its own two clusters
  EXPECT_FLOAT_EQ(m.getvalue(1, 2), 3);
  // Numbered 1 and 3: two clusters, and the count of cluster 3 lands in a
  // row that holds the missing value.
  EXPECT_FLOAT_EQ(m.getvalue(1, 3), 2);
  EXPECT_NEAR(m.getvalue(2, 3), 1.0 / 3, 1E-6);
  // No item has number 2, so its proportion is a real 0, not missing.
  EXPECT_FLOAT_EQ(m.getvalue(3, 3), 0);
  EXPECT_GE(m.getvalue(4, 3), 1E37f);

  // A cluster number of 0 is out of range, so the call must return false and name the partition
  // and the item.
  p.setvalue(2, 2, 0);
  std::string why;
  EXPECT_FALSE(partitionmetrics(m, p, &why));
  EXPECT_EQ(why, "Partition 2 puts item 2 in cluster 0; cluster numbers must lie in 1..3.");
}

namespace {

// TEST_F takes its suite name from the fixture class, so this empty subclass gives the legend test
// its own name.
class ComponentsLegend : public vt::test::textiotest {};

}  // namespace

TEST_F(ComponentsLegend, LegendLines) {
  {
    logfile log("Legend", "");
    writepartitionmetricslegend(log);
    log.closelogfile();
  }
  std::string text = readall(file("vantorlog1.txt"));
  // Carriage returns are dropped so that the expected text matches whichever line ending the log
  // uses.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  EXPECT_NE(text.find("LEGEND:\n"
                      "  (1)nClusters = number of clusters in the partition\n"
                      "  (2)CL1 = proportion of items that fall in cluster 1\n"
                      "  ...\n"
                      "  (n)CLn = proportion of items that fall in cluster n\n"
                      "\n"),
            std::string::npos)
      << text;
}
