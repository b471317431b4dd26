#include <gtest/gtest.h>

#include "core/firstgen/usmatrix.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "drawing/model/utgraph2.h"
#include "kernels/graphs/uadjlist.h"
#include "kernels/graphs/utadjlist.h"
#include "tests/drawing/model/drawtest.h"

using namespace vt;
using namespace vt::drawing;
using vt::drawing::test::buildgraph;

namespace {

class Views : public vt::drawing::test::drawtest {};

std::vector<std::int32_t> altersof(const tadjlist& a, std::int32_t i) {
  auto s = a.altersof(i);
  return {s.begin(), s.end()};
}

TEST_F(Views, ValuedMatrixSeesWhatTheTieFilterHides) {
  TGraph g;
  buildgraph(g, 3, {{1, 2}, {2, 3}});
  g.link(1).safeputweight(1, 1.0f);
  g.link(2).safeputweight(1, 5.0f);
  g.activatebywgt(1, 1, 2.0);  // weak ties hidden
  tsmat all, shown;
  ASSERT_TRUE(g.buildvaluedmatrix(all, 1, 0));
  ASSERT_TRUE(g.buildactivevaluedmatrix(shown, 1, 0));
  EXPECT_EQ(all.fget(1, 2), 1.0L);
  EXPECT_EQ(shown.fget(1, 2), 0.0L);
  EXPECT_EQ(all.fget(2, 3), 5.0L);
  EXPECT_EQ(shown.fget(2, 3), 5.0L);
  EXPECT_EQ(all.rdvn.getvalue(3), "C");
  // Hidden nodes are no rows; rule 1 keeps the larger of a pair.
  g.node(1).active = false;
  ASSERT_TRUE(g.buildvaluedmatrix(all, 1, 1));
  ASSERT_EQ(all.nr, 2);
  EXPECT_EQ(all.rdsl.getvalue(1), 2);
  EXPECT_EQ(all.fget(2, 1), 5.0L);
}

TEST_F(Views, AdjlistKeepsRepeatsUnlessSymmetrised) {
  TGraph g;
  buildgraph(g, 3, {{1, 2}, {1, 2}, {3, 3}});
  tadjlist a;
  ASSERT_TRUE(g.buildadjlist(a, false, false, false, false));
  EXPECT_EQ(altersof(a, 1), (std::vector<std::int32_t>{2, 2}));
  EXPECT_EQ(a.nalter(3), 0);  // self-loops skipped
  ASSERT_TRUE(g.buildadjlist(a, true, false, false, false));
  EXPECT_EQ(altersof(a, 1), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(altersof(a, 2), (std::vector<std::int32_t>{1}));
  ASSERT_TRUE(g.buildadjlist(a, false, true, false, false));
  EXPECT_EQ(altersof(a, 2), (std::vector<std::int32_t>{1, 1}));
  // Hidden node 1: rows 1, 2 stand for nodes 2, 3; allnodes and allties bring them back.
  g.node(1).active = false;
  ASSERT_TRUE(g.buildadjlist(a, false, false, false, false));
  EXPECT_EQ(a.nr, 2);
  EXPECT_EQ(a.rdsl.getvalue(1), 2);
  EXPECT_EQ(a.cdsl.getvalue(3), 2);
  EXPECT_EQ(a.cdsl.getvalue(1), 0);
  ASSERT_TRUE(g.buildadjlist(a, false, false, true, true));
  EXPECT_EQ(a.nr, 3);
  EXPECT_EQ(altersof(a, 1), (std::vector<std::int32_t>{2, 2}));
  ASSERT_TRUE(g.buildactiveadjlist(a, false));
  EXPECT_EQ(altersof(a, 2), (std::vector<std::int32_t>{2}));  // the active list keeps self-loops
}

TEST_F(Views, NonisolateRowsInOrderOfFirstAppearance) {
  TGraph g;
  buildgraph(g, 6, {{5, 2}, {2, 4}});
  tadjlist a;
  ASSERT_TRUE(g.buildactivenonisolateadjlist(a, false));
  ASSERT_EQ(a.nr, 3);
  EXPECT_EQ(a.rdsl.getvalue(1), 5);
  EXPECT_EQ(a.rdsl.getvalue(2), 2);
  EXPECT_EQ(a.rdsl.getvalue(3), 4);
  EXPECT_EQ(altersof(a, 1), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(altersof(a, 2), (std::vector<std::int32_t>{3}));
  timat m;
  ASSERT_TRUE(g.buildactivenonisolateadjacencymatrix(m, true));
  EXPECT_EQ(m.nr, 3);
  EXPECT_EQ(m.getvalue(1, 2), 1);
  EXPECT_EQ(m.getvalue(2, 1), 1);
  EXPECT_EQ(m.getvalue(1, 3), 0);
}

TEST_F(Views, EgonetOfAnIsolateIsOneZeroCell) {
  TGraph g;
  buildgraph(g, 4, {{1, 2}, {3, 1}, {2, 3}});
  timat m;
  ASSERT_TRUE(g.getegonet(m, 4, false));
  ASSERT_EQ(m.nr, 1);
  EXPECT_EQ(m.getvalue(1, 1), 0);
  EXPECT_EQ(m.rdvn.getvalue(1), "D");
  ASSERT_TRUE(g.getegonet(m, 1, false));
  ASSERT_EQ(m.nr, 3);  // ego, then the to node of its out-link, the from node of its in-link
  EXPECT_EQ(m.rdvn.getvalue(2), "B");
  EXPECT_EQ(m.rdvn.getvalue(3), "C");
  EXPECT_EQ(m.getvalue(2, 3), 1);  // B -> C among the alters
  EXPECT_EQ(m.getvalue(3, 2), 0);
  ASSERT_TRUE(g.getegonet(m, 1, true));
  EXPECT_EQ(m.getvalue(3, 2), 1);
}

TEST_F(Views, DegreeCountsNeighboursOnce) {
  TGraph g;
  buildgraph(g, 4, {{1, 2}, {2, 1}, {1, 3}, {4, 4}});
  tivec d;
  d.allocsize(4, true);
  ASSERT_TRUE(g.getdegree(d));
  EXPECT_EQ(d.getvalue(1), 2);
  EXPECT_EQ(d.getvalue(2), 1);
  EXPECT_EQ(d.getvalue(4), 1);  // a self-loop counts its node once
  EXPECT_EQ(g.node(3).deg, 1);
}

TEST_F(Views, DistancesOfLinks) {
  TGraph g;
  buildgraph(g, 4, {{1, 2}, {2, 3}, {3, 1}});
  bool allones = false;
  ASSERT_TRUE(g.getdist(allones));
  EXPECT_TRUE(allones);
  EXPECT_EQ(g.link(2).dist, 1.0f);
  g.addlink(4, 4, 1, 1.0f);
  ASSERT_TRUE(g.getdist(allones));
  EXPECT_FALSE(allones);
  EXPECT_EQ(g.link(4).dist, 0.0f);
  // A deleted self-loop no longer counts.
  g.link(4).alive = false;
  ASSERT_TRUE(g.getdist(allones));
  EXPECT_TRUE(allones);
}

TEST_F(Views, AdjacencyMatricesAndSymmetricLists) {
  TGraph g;
  buildgraph(g, 3, {{1, 2}, {3, 2}});
  g.link(2).sym = true;
  g.node(1).active = false;
  timat m;
  ASSERT_TRUE(g.getadjacencymatrix(m, false));
  ASSERT_EQ(m.nr, 2);
  EXPECT_EQ(m.getvalue(2, 1), 1);  // C -> B
  EXPECT_EQ(m.getvalue(1, 2), 1);  // marked sym
  EXPECT_EQ(m.cdvn.getvalue(1), "B");
  ASSERT_TRUE(g.getfulladjacencymatrix(m, false));
  EXPECT_EQ(m.nr, 3);
  EXPECT_EQ(m.getvalue(1, 2), 0);  // not available

  tivec ids;
  ids.allocsize(2, true);
  ids.setvalue(1, 2);
  ids.setvalue(2, 1);
  ASSERT_TRUE(g.getadjacencymatrix(m, ids));  // active links, hidden ends or not
  EXPECT_EQ(m.getvalue(2, 1), 1);

  g.node(1).active = true;
  tadjlist s;
  ASSERT_TRUE(g.buildsymadj(s));
  EXPECT_EQ(s.nalter(2), 2);
  adjlist a1;
  ASSERT_TRUE(g.buildsymadj(a1));
  EXPECT_EQ(a1.nalter(2), 2);
  smatrix sm;
  ASSERT_TRUE(g.buildsymadjmat(sm));
  EXPECT_EQ(sm.fget(1, 2), 1.0L);
  EXPECT_EQ(sm.fget(2, 1), 0.0L);
}

}  // namespace
