#include <gtest/gtest.h>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "drawing/model/utgraph2.h"
#include "kernels/graphs/utadjlist.h"
#include "tests/drawing/model/drawtest.h"

using namespace vt;
using namespace vt::drawing;
using vt::drawing::test::buildgraph;

namespace {

class Graph : public vt::drawing::test::drawtest {};

TEST_F(Graph, AllocMakesNodesAndOnlyTheLinksAsked) {
  TGraph g;
  EXPECT_TRUE(g.alloc(10, 1, 0, 0));
  EXPECT_TRUE(g.allocated);
  EXPECT_EQ(g.np, 10);
  EXPECT_EQ(g.nl, 0);  // not 10 x 10 links without ends
  for (std::int32_t k = 0; k <= 3; ++k) EXPECT_FALSE(g.linkavail(k));
  EXPECT_EQ(g.node(4).ID, 4);
  EXPECT_EQ(g.node(4).color, colors::highlight);
  EXPECT_EQ(g.node(4).shape, shroundedsquare);

  ASSERT_TRUE(g.alloc(3, 2, 5, 2));
  EXPECT_EQ(g.nl, 5);
  EXPECT_EQ(g.link(5).weights.size(), 3u);
  EXPECT_FALSE(g.linkavail(1));  // no end nodes
  EXPECT_EQ(g.node(2).attribs, (std::vector<std::string>{" ", " "}));
  EXPECT_FALSE(g.alloc(-1, 0, 0, 0));
  EXPECT_FALSE(g.allocated);
}

TEST_F(Graph, RelationIdsAppendUnknownNames) {
  TGraph g;
  EXPECT_EQ(g.getrelationid("friends", true), 1);
  EXPECT_EQ(g.getrelationid("advice", true), 2);
  EXPECT_EQ(g.nr, 2);
  EXPECT_EQ(g.getrelationid("FRIENDS", true), 1);
  EXPECT_EQ(g.getrelationid("trust", true), 3);
  EXPECT_EQ(g.nr, 3);
  EXPECT_EQ(g.rlist[2], "trust");
  EXPECT_EQ(g.getrelationid("other", false), 0);
}

TEST_F(Graph, IstieByOperator) {
  struct tcase {
    float w;
    std::int32_t rel, op;
    double cut;
    bool expect;
  } cases[] = {
      {1.6f, 1, 3, 2.0, true},   {2.4f, 1, 3, 2.0, true},   {2.6f, 1, 3, 2.0, false},  {1.5f, 1, 3, 2.0, true},
      {2.5f, 1, 3, 2.0, true},   {3.5f, 1, 3, 3.0, false},  // halves to even
      {2.5f, 1, 3, 2.5, true},   {2.6f, 1, 3, 2.5, false},  {2.0f, 0, 3, 2.0, false},  {2.0f, 1, 1, 2.0, false},
      {2.0f, 1, 2, 2.0, true},   {2.0f, 1, 4, 2.0, true},   {2.0f, 1, 5, 2.0, false},  {1.0f, 1, 5, 2.0, true},
      {9.0f, 1, 0, 2.0, false},  {9.0f, 2, 1, 2.0, false},                              // a relation beyond the weights
      {1E38f, 1, 1, 0.0, false}, {1E38f, 1, 4, 2.0, false}, {1E38f, 1, 5, 2.0, false},  // missing: no tie
  };
  for (const auto& c : cases) {
    TLink l;
    l.safeputweight(1, c.w);
    EXPECT_EQ(l.istie(c.rel, c.op, c.cut), c.expect) << c.w << " rel " << c.rel << " op " << c.op << " cut " << c.cut;
  }
}

TEST_F(Graph, AddnodeNamesAndKeys) {
  TGraph g;
  for (int i = 0; i < 7; ++i) g.addnode(i, i, "");
  EXPECT_EQ(g.alist, (std::vector<std::string>{"ID"}));
  const std::int32_t k = g.addnode(5, 6, "");
  EXPECT_EQ(k, 8);
  EXPECT_EQ(g.node(8).key(), "8");
  EXPECT_EQ(g.node(8).labeltext, "8");
  EXPECT_EQ(g.node(8).attribs[0], "8");
  const std::int32_t b = g.addnode(1, 2, "   bob");
  EXPECT_EQ(g.node(b).key(), "G-bob");
  EXPECT_EQ(g.node(b).idstr, "G-bob");
  EXPECT_EQ(g.node(b).x, 1);
  EXPECT_EQ(g.findnode(" G-bob ", false), b);
  EXPECT_EQ(g.findnode("g-BOB", false), 0);
  EXPECT_EQ(g.findnode("g-BOB", true), b);
  // addnodeifnew finds by the stored key, so the prefixed name.
  EXPECT_EQ(g.addnodeifnew(0, 0, "G-bob"), b);
  EXPECT_EQ(g.addnodeifnew(0, 0, "carol"), b + 1);
}

TEST_F(Graph, KeyMapsFollowEveryEdit) {
  TGraph g;
  buildgraph(g, 4, {});
  EXPECT_EQ(g.findnode("C", false), 3);
  g.setkey(3, "Zed");
  EXPECT_EQ(g.findnode("C", false), 0);
  EXPECT_EQ(g.findnode("zed", true), 3);
  g.setkey(1, "Zed");  // duplicates: the first node wins
  EXPECT_EQ(g.findnode("Zed", false), 1);
  g.setkey(1, "A");
  EXPECT_EQ(g.findnode("Zed", false), 3);
  g.buildpoint(6, "F", "f");  // node 5 comes into being too
  EXPECT_EQ(g.np, 6);
  EXPECT_EQ(g.node(5).ID, 5);
  EXPECT_EQ(g.findnode("F", false), 6);
  g.deletenode(2);
  EXPECT_EQ(g.findnode("F", false), 5);
  EXPECT_EQ(g.findnode("B", false), 0);
  EXPECT_EQ(g.node(5).ID, 5);
}

TEST_F(Graph, DeletenodeTakesItsLinksAndRepointsTheRest) {
  TGraph g;
  buildgraph(g, 4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
  g.deletenode(2);
  EXPECT_EQ(g.np, 3);
  ASSERT_EQ(g.nl, 2);
  EXPECT_EQ(g.node(g.link(1).f).key(), "C");
  EXPECT_EQ(g.node(g.link(1).t).key(), "D");
  EXPECT_EQ(g.node(g.link(2).f).key(), "D");
  EXPECT_EQ(g.node(g.link(2).t).key(), "A");
  EXPECT_EQ(g.findlink(2, 3), 1);  // C -> D under their new numbers
  EXPECT_EQ(g.findlink(3, 1), 2);
  EXPECT_TRUE(g.linkavail(1));
}

TEST_F(Graph, AddlinkRefusesAMissingEndAfterSayingSo) {
  TGraph g;
  buildgraph(g, 3, {{1, 2}});
  EXPECT_EQ(g.addlink(3, 9, 1, 1.0f), 0);
  EXPECT_EQ(g.addlink(0, 2, 1, 1.0f), 0);
  EXPECT_EQ(g.nl, 1);
  EXPECT_EQ(messages(), (std::vector<std::string>{"3 9", "0 2"}));
  const std::int32_t k = g.addlink(2, 3, 2, 4.5f);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(g.link(k).getweight(2), 4.5f);
  EXPECT_EQ(g.link(k).weights.size(), 3u);
}

TEST_F(Graph, AvailabilityNeedsActiveAliveAndBothEnds) {
  TGraph g;
  buildgraph(g, 3, {{1, 2}, {2, 3}});
  EXPECT_TRUE(g.linkavail(1));
  g.node(2).active = false;
  EXPECT_FALSE(g.nodeavail(2));
  EXPECT_FALSE(g.linkavail(1));
  EXPECT_FALSE(g.linkavail(2));
  EXPECT_EQ(g.findlink(1, 2), 0);
  g.node(2).active = true;
  g.node(3).alive = false;
  EXPECT_TRUE(g.linkavail(1));
  EXPECT_FALSE(g.linkavail(2));
  EXPECT_EQ(g.numnodeavail(), 2);
  tivec av;
  g.getavailablenodes(av);
  EXPECT_EQ(av.n, 2);
  EXPECT_EQ(av.getvalue(2), 2);
  g.node(3).alive = true;
  g.link(1).alive = false;
  EXPECT_FALSE(g.linkavail(1));
  // addlinkifnew sees only available links: a deleted one is not reused.
  EXPECT_EQ(g.addlinkifnew(1, 2, 1, 3.0f), 3);
  EXPECT_EQ(g.addlinkifnew(1, 2, 1, 7.0f), 3);
  EXPECT_EQ(g.link(3).getweight(1), 7.0f);
}

TEST_F(Graph, SelectedNodesTakePrecedence) {
  TGraph g;
  buildgraph(g, 4, {});
  g.node(4).alive = false;
  EXPECT_TRUE(g.nodeavailorselected(1));
  EXPECT_FALSE(g.nodeavailorselected(4));
  EXPECT_TRUE(g.selectnodesinrect({70, 0, 120, 100}));  // nodes 2 (80) and 3 (120), edges included
  EXPECT_TRUE(g.someselected());
  EXPECT_FALSE(g.nodeavailorselected(1));
  EXPECT_TRUE(g.nodeavailorselected(3));
  EXPECT_EQ(g.node(2).style, forms::bsdiagcross);
  tivec sel;
  g.getlistofselected(sel);
  ASSERT_EQ(sel.n, 2);
  EXPECT_EQ(sel.getvalue(1), 2);
  g.selectnodesinrect({500, 500, 600, 600});  // catches nothing
  EXPECT_FALSE(g.someselected());
  EXPECT_TRUE(g.nodeavailorselected(1));
  g.node(1).setselected(true);
  EXPECT_TRUE(g.getanyselected());
  g.unselectall(false);
  EXPECT_FALSE(g.node(1).selected());
  EXPECT_EQ(g.node(1).style, forms::bssolid);
}

TEST_F(Graph, TieValues) {
  TGraph g;
  buildgraph(g, 4, {{1, 2}, {2, 3}, {3, 4}});
  g.link(1).safeputweight(1, 1);
  g.link(2).safeputweight(1, 2);
  g.link(3).safeputweight(1, 5);
  g.reverseweights(1);
  EXPECT_EQ(g.link(1).getweight(1), 5.0f);
  EXPECT_EQ(g.link(2).getweight(1), 4.0f);
  EXPECT_EQ(g.link(3).getweight(1), 1.0f);
  g.reverseweights(0);
  EXPECT_EQ(g.link(1).getweight(1), 5.0f);

  ASSERT_TRUE(g.saveactivelinks());
  g.activatebywgt(1, 2, 4.0);  // weights >= 4 stay
  EXPECT_TRUE(g.link(1).active);
  EXPECT_TRUE(g.link(2).active);
  EXPECT_FALSE(g.link(3).active);
  g.link(2).alive = false;
  g.activatebywgt(1, 1, 4.5);
  EXPECT_TRUE(g.link(2).active);  // a deleted link keeps its flag
  EXPECT_TRUE(g.restoreactivelinks());
  EXPECT_TRUE(g.link(3).active);
  g.addlink(1, 4, 1, 1.0f);
  EXPECT_FALSE(g.restoreactivelinks());  // saved for 3 links, there are 4
}

TEST_F(Graph, AddrelationFromAMatrixAndAList) {
  TGraph g;
  buildgraph(g, 3, {{1, 2}});
  tsmat m;
  ASSERT_TRUE(m.allocsize(2, 2));
  m.zerofill(true);
  m.fput(1, 2, 2.5);
  m.fput(2, 1, 1.0);
  m.fput(1, 1, 9.0);  // the diagonal is passed over
  m.rdsl.allocsize(2, true);
  m.rdsl.setvalue(1, 1);
  m.rdsl.setvalue(2, 3);  // row 2 stands for node 3
  const std::int32_t r = g.addrelation("weights", m);
  EXPECT_EQ(r, 2);
  ASSERT_EQ(g.nl, 3);
  EXPECT_EQ(g.findlink(1, 3), 2);
  EXPECT_EQ(g.link(2).getweight(2), 2.5f);
  EXPECT_EQ(g.findlink(3, 1), 3);

  tadjlist a;
  ASSERT_TRUE(a.allocsize(3, 3));
  a.addarc(1, 2);
  a.addarc(2, 3);
  EXPECT_EQ(g.addrelation("list", a), 3);
  EXPECT_EQ(g.link(1).getweight(3), 1.0f);  // the existing 1 -> 2
  EXPECT_EQ(g.nl, 4);
  EXPECT_EQ(g.findlink(2, 3), 4);
}

TEST_F(Graph, CopyKeepsStructureAndLooks) {
  TGraph g, h;
  buildgraph(g, 3, {{1, 2}, {3, 1}});
  g.node(2).size = 15;
  g.node(2).attribs = {"x", "y"};
  g.link(2).color = colors::red;
  ASSERT_TRUE(h.copy(g));
  EXPECT_EQ(h.np, 3);
  EXPECT_EQ(h.nl, 2);
  EXPECT_EQ(h.node(2).size, 15);
  EXPECT_EQ(h.node(2).attribs, g.node(2).attribs);
  EXPECT_EQ(h.link(2).color, colors::red);
  EXPECT_EQ(h.findlink(3, 1), 2);
  EXPECT_EQ(h.rlist, g.rlist);
}

}  // namespace
