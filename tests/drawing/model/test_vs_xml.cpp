// Node and tie tables as XML data packets, read back through the dataset
// library, and the ego network of a node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/model/vs_egonet.h"
#include "drawing/model/vs_xml.h"
#include "platform/dataset/clientdataset.h"
#include "platform/dataset/datapacket.h"
#include "tests/drawing/model/drawtest.h"

using namespace vt;
using namespace vt::drawing;
using vt::drawing::test::buildgraph;

namespace {

class vsxml : public vt::drawing::test::drawfilestest {
 protected:
  vsxml() : drawfilestest("vsxml") {}
  static std::vector<std::string> fields(const data::tclientdataset& ds) {
    std::vector<std::string> r;
    for (int f = 0; f < ds.fieldcount(); ++f) r.push_back(ds.field(f).name);
    return r;
  }
  void reload(const std::string& fn, data::tclientdataset& ds) { data::loadfromxml(ds, fn); }
};

TEST_F(vsxml, nodefieldsvaluesandcolours) {
  TGraph g;
  buildgraph(g, 3, {{1, 2}});
  g.alist = {"ID", "age"};
  for (std::int32_t i = 1; i <= 3; ++i) {
    g.setattributevalue(i, 0, g.node(i).key());
    g.setattributevalue(i, 1, "   " + std::to_string(20 + i));  // padded as the readers pad numbers
  }
  g.node(1).color = colors::highlight;  // a system colour: its low bytes
  g.node(2).color = colors::red;
  g.node(2).shape = shdiamond;
  g.node(3).active = false;
  ASSERT_TRUE(savenodesxml(g, file("nodes.xml"), false));
  data::tclientdataset ds;
  reload(file("nodes.xml"), ds);
  EXPECT_EQ(fields(ds), (std::vector<std::string>{"ID", "age", "X_Coord", "Y_Coord", "Color", "Shape", "Size",
                                                  "Caption_Text", "Caption_Size", "Caption_Color", "Caption_Font",
                                                  "Rim_Color", "Rim_Size", "Active"}));
  ASSERT_EQ(ds.recordcount(), 3);
  ds.first();
  EXPECT_EQ(ds.text("ID"), "A");
  EXPECT_EQ(ds.text("age"), "21");
  EXPECT_EQ(ds.text("Color"), "0D0000");
  EXPECT_EQ(ds.number(ds.fieldbyname("X_Coord")), 40);
  ds.next();
  EXPECT_EQ(ds.text("Color"), "FF0000");
  EXPECT_EQ(ds.text("Shape"), "Diamond");
  ds.next();
  EXPECT_EQ(ds.number(ds.fieldbyname("Active")), 0);
  // Only the available nodes.
  ASSERT_TRUE(savenodesxml(g, file("some.xml"), true));
  reload(file("some.xml"), ds);
  EXPECT_EQ(ds.recordcount(), 2);
}

TEST_F(vsxml, namesthatcollidegetasuffix) {
  TGraph g;
  buildgraph(g, 2, {{1, 2}});
  g.alist = {"ID", "Size", "size"};
  g.setattributevalue(1, 1, "big");
  ASSERT_TRUE(savenodesxml(g, file("nodes.xml"), false));
  data::tclientdataset ds;
  reload(file("nodes.xml"), ds);
  const auto f = fields(ds);
  EXPECT_EQ(f[1], "Size_2");
  EXPECT_EQ(f[2], "size_3");
  ds.first();
  EXPECT_EQ(ds.text("Size_2"), "big");
  EXPECT_EQ(ds.number(ds.fieldbyname("Size")), g.node(1).size);
}

TEST_F(vsxml, tiefieldsleaveoutalaststarrelationonly) {
  struct row {
    std::vector<std::string> relations;
    std::int32_t nr;  // the relations: the first nr names
    std::vector<std::string> columns;
  };
  const row cases[] = {
      {{"friend", "*net.vna"}, 2, {"ID", "From_Node", "To_Node", "friend", "Color", "Size", "Active"}},
      {{"*Components", "friend"},
       2,
       {"ID", "From_Node", "To_Node", "*Components", "friend", "Color", "Size", "Active"}},
      {{"From_Node", "Color"}, 2, {"ID", "From_Node", "To_Node", "From_Node_2", "Color_2", "Color", "Size", "Active"}},
      // A name past the relations is none: "*x" is the last relation.
      {{"friend", "*x", "left over"}, 2, {"ID", "From_Node", "To_Node", "friend", "Color", "Size", "Active"}},
  };
  for (const auto& c : cases) {
    TGraph g;
    buildgraph(g, 2, {});
    g.rlist = c.relations;
    g.nr = c.nr;
    ASSERT_GT(g.addlink(1, 2, 1, 2.5f), 0);
    ASSERT_TRUE(savetiesxml(g, file("ties.xml"), 0));
    data::tclientdataset ds;
    reload(file("ties.xml"), ds);
    EXPECT_EQ(fields(ds), c.columns) << c.relations[0];
    ASSERT_EQ(ds.recordcount(), 1);
    ds.first();
    EXPECT_EQ(ds.text("From_Node"), "A");
    EXPECT_EQ(ds.text("To_Node"), "B");
    EXPECT_EQ(ds.text(3), "2.5");
    // The link holds no value for relation 2: written 0.
    if (c.columns.size() == 8) {
      EXPECT_EQ(ds.text(4), "0");
    }
  }
  // An unknown value is written as unknown.
  TGraph g;
  buildgraph(g, 2, {});
  g.rlist = {"friend"};
  g.nr = 1;
  ASSERT_GT(g.addlink(1, 2, 1, 1E38f), 0);
  ASSERT_TRUE(savetiesxml(g, file("ties.xml"), 0));
  data::tclientdataset ds;
  reload(file("ties.xml"), ds);
  ds.first();
  EXPECT_EQ(ds.text("friend"), "?");
}

TEST_F(vsxml, tiescopes) {
  TGraph g;
  buildgraph(g, 3, {{1, 2}, {2, 3}, {1, 3}});
  g.node(3).active = false;
  g.link(1).active = false;
  const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 3}, {1, 1}, {3, 0}, {2, 0}};
  for (auto [scope, count] : cases) {
    ASSERT_TRUE(savetiesxml(g, file("ties.xml"), scope));
    data::tclientdataset ds;
    reload(file("ties.xml"), ds);
    EXPECT_EQ(ds.recordcount(), count) << scope;
  }
}

TEST_F(vsxml, anunwritablefilefails) {
  TGraph g;
  buildgraph(g, 2, {{1, 2}});
  std::string why;
  EXPECT_FALSE(savenodesxml(g, file("no/such/folder/nodes.xml"), false, &why));
  EXPECT_FALSE(why.empty());
  why.clear();
  EXPECT_FALSE(savetiesxml(g, file("no/such/folder/ties.xml"), 0, &why));
  EXPECT_FALSE(why.empty());
}

// A - B - C - D, and E tied to A by an inactive link.
class vsegonet : public vt::drawing::test::drawtest {};

TEST_F(vsegonet, neighboursoneactivelinkaway) {
  TGraph g;
  buildgraph(g, 5, {{1, 2}, {2, 3}, {3, 4}, {5, 1}});
  g.link(4).active = false;
  statuscode = 1;  // a code an earlier failure left is not its result
  ASSERT_TRUE(showegonet(g, 2));
  std::vector<bool> shown;
  for (std::int32_t i = 1; i <= 5; ++i) shown.push_back(g.node(i).active);
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false}));
  // From A: the inactive link brings E nothing; B's neighbour C stays hidden.
  ASSERT_TRUE(showegonet(g, 1));
  shown.clear();
  for (std::int32_t i = 1; i <= 5; ++i) shown.push_back(g.node(i).active);
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false}));
  // E has only the inactive link: alone.
  ASSERT_TRUE(showegonet(g, 5));
  shown.clear();
  for (std::int32_t i = 1; i <= 5; ++i) shown.push_back(g.node(i).active);
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, false, true}));
  EXPECT_FALSE(g.link(4).active);  // links keep their flags
}

}  // namespace
