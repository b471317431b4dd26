// The node attribute and link editors' tables, filled and written back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_editortables.h"
#include "tests/drawing/model/drawtest.h"

namespace vt::drawing {
namespace {

class vseditortables : public test::drawtest {
 protected:
  void SetUp() override {
    test::drawtest::SetUp();
    test::buildgraph(g, 3, {{1, 2}, {2, 3}});
    g.alist = {"ID", "age"};
    for (std::int32_t i = 1; i <= 3; ++i) {
      g.node(i).attribs = {g.node(i).key(), std::to_string(20 + i)};
    }
  }
  TGraph g;
};

TEST_F(vseditortables, NodeValuesNamesAndAttributes) {
  ttexttable t = nodeattributetable(g);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0], (std::vector<std::string>{"ID", "age"}));
  EXPECT_EQ(t[2], (std::vector<std::string>{"B", "22"}));

  t[2][1] = "40";
  editnodeattribute(g, t, 1, 2, "22", "40");
  EXPECT_EQ(g.attribute(2, 1), "40");
  t[3][0] = "Zed";
  editnodeattribute(g, t, 0, 3, "C", "Zed");
  EXPECT_EQ(g.node(3).key(), "Zed");
  EXPECT_EQ(g.node(3).labeltext, "Zed");
  EXPECT_EQ(g.findnode("Zed", false), 3);

  EXPECT_EQ(addeditorattribute(g, "age"), attributeexistsmessage);
  EXPECT_EQ(g.attributecount(), 2);
  EXPECT_EQ(addeditorattribute(g, "sex"), "");
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_EQ(g.attribute(i, 2), "?");

  const std::int32_t n = addeditornode(g);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(g.node(4).key(), "4");
  EXPECT_LT(g.node(4).x, 100);
  EXPECT_EQ(g.attribute(4, 1), "?");
}

TEST_F(vseditortables, PastedRowsBecomeNodes) {
  ttexttable t = nodeattributetable(g);
  t[0].push_back("town");  // a pasted column
  for (auto& r : t) r.resize(3);
  t[1][2] = "Oslo";
  t.push_back({"Dee", "30", ""});
  t.push_back({"", "99", "x"});  // no name: no node
  writenodeattributes(g, t);
  EXPECT_EQ(g.alist, (std::vector<std::string>{"ID", "age", "town"}));
  EXPECT_EQ(g.np, 4);
  EXPECT_EQ(g.attribute(1, 2), "Oslo");
  EXPECT_EQ(g.attribute(2, 2), "?");
  EXPECT_EQ(g.attribute(4, 1), "30");
  EXPECT_EQ(g.attribute(4, 2), "?");
}

TEST_F(vseditortables, LinkTableWriteBack) {
  g.link(1).safeputweight(1, 2.5f);
  ttexttable t = linktable(g);
  EXPECT_EQ(t[0], (std::vector<std::string>{"LinkID", "From", "To", "r"}));
  EXPECT_EQ(t[1], (std::vector<std::string>{"1", "A", "B", "2.5"}));

  ttexttable same = t;
  writelinks(g, same);  // no edits, no change
  EXPECT_EQ(linktable(g), t);

  t[0][3] = "friends";
  t[1][3] = "lots";    // no number: 1E38
  t[2][1] = "nobody";  // keeps its link
  t[2][3] = "7";
  t.push_back({"", "C", "A", "4"});  // after "Add Link"
  t.push_back({"", "C", "zz", "4"});
  writelinks(g, t);
  EXPECT_EQ(g.rlist, (std::vector<std::string>{"friends"}));
  EXPECT_FLOAT_EQ(g.link(1).getweight(1), 1e38f);
  EXPECT_FALSE(g.link(1).istie(1, 1, 0));  // a missing value is no tie
  EXPECT_EQ(g.link(2).f, 2);
  EXPECT_EQ(g.link(2).getweight(1), 1.0f);
  ASSERT_EQ(g.nl, 3);
  EXPECT_EQ(g.findlink(3, 1), 3);
  EXPECT_EQ(g.link(3).getweight(1), 4.0f);
}

}  // namespace
}  // namespace vt::drawing
