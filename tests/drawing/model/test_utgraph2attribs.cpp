// Node attributes and the styling that turns one into colours, shapes,
// sizes and labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/vectors/utdvec.h"
#include "core/vectors/utstrvec.h"
#include "platform/dataset/clientdataset.h"
#include "platform/dataset/datapacket.h"
#include "tests/drawing/model/drawtest.h"
#include "tests/support/testsupport.h"

namespace vt::drawing::test {
namespace {

class attribtest : public drawtest {
 protected:
  // n nodes with attribute "a" (position 1) holding the given values.
  static void withvalues(TGraph& g, const std::vector<std::string>& values) {
    buildgraph(g, static_cast<std::int32_t>(values.size()), {});
    g.alist = {"ID"};
    const std::int32_t a = g.GetAttributePosition("a", true);
    for (std::size_t i = 0; i < values.size(); ++i) g.setattributevalue(static_cast<std::int32_t>(i) + 1, a, values[i]);
  }
  static std::vector<std::string> values(const TGraph& g, std::int32_t a) {
    std::vector<std::string> r;
    for (std::int32_t i = 1; i <= g.np; ++i) r.push_back(g.attribute(i, a));
    return r;
  }
};

TEST_F(attribtest, ColoursAndShapesFollowTheDistinctValuesInOrder) {
  TGraph g;
  std::vector<std::string> v;
  for (std::int32_t k = 1; k <= 19; ++k) v.push_back("v" + std::to_string(k));
  v.push_back("v1");   // node 20 repeats the first value
  v.push_back("zz");   // node 21 hidden: takes no number
  v.push_back("v1 ");  // exact texts: a new (20th) value
  withvalues(g, v);
  g.node(21).active = false;
  const tcolorref before = g.node(21).color;
  g.colorbyattrib(1);
  const auto& pal = partitionpalette();
  EXPECT_EQ(g.node(1).color, pal[1]);  // red
  EXPECT_EQ(g.node(1).color, colors::red);
  EXPECT_EQ(g.node(17).color, pal[17]);
  EXPECT_EQ(g.node(18).color, pal[0]);  // silver
  EXPECT_EQ(g.node(18).color, colors::silver);
  EXPECT_EQ(g.node(19).color, g.node(1).color);
  EXPECT_EQ(g.node(20).color, g.node(1).color);
  EXPECT_EQ(g.node(21).color, before);
  EXPECT_EQ(g.node(22).color, pal[2]);  // value 20 -> entry 2

  g.currentattr = 1;
  g.shapebyattrib(-1);
  EXPECT_EQ(g.node(1).shape, shcircle);
  EXPECT_EQ(g.node(2).shape, shsquare);
  EXPECT_EQ(g.node(10).shape, shroundedsquare);
  EXPECT_EQ(g.node(11).shape, shnoshape);
  EXPECT_EQ(g.node(12).shape, shcircle);
  // Out of range: nothing.
  g.node(1).color = 0;
  g.colorbyattrib(5);
  EXPECT_EQ(g.node(1).color, 0u);
}

TEST_F(attribtest, SizesRunFromTheMinimumToTheSumOfBothBounds) {
  struct row {
    std::vector<std::string> values;
    std::int32_t minsize, maxsize;
    std::vector<std::int32_t> sizes;
  };
  const std::vector<row> cases = {
      {{"1", "3", "5"}, 6, 20, {6, 16, 26}},
      // Bounds the other way: the scale is reversed.
      {{"1", "3", "5"}, 20, 6, {26, 16, 6}},
      // A text that is no number, a missing word too, stays out of the
      // range (0..10, not 0..10 with the unknown as 0) and keeps the
      // default size 8 rather than the smallest.
      {{"0", "x", "10", "?"}, 6, 20, {6, 8, 26, 8}},
      {{"5", "?", "10"}, 6, 20, {6, 8, 26}},
      // One known value: no range, nothing changes.
      {{"x", "2", "?"}, 6, 20, {8, 8, 8}},
      // Equal values change nothing (every node keeps size 8).
      {{"4", "4.0", " 4"}, 6, 20, {8, 8, 8}},
      // Halves round to even: 10 * 1 / 4 = 2.5 -> 2.
      {{"0", "1", "4"}, 1, 10, {1, 3, 11}},
  };
  for (const auto& c : cases) {
    TGraph g;
    withvalues(g, c.values);
    g.sizebyattrib("a", c.minsize, c.maxsize);
    std::vector<std::int32_t> got;
    for (std::int32_t i = 1; i <= g.np; ++i) got.push_back(g.node(i).size);
    EXPECT_EQ(got, c.sizes) << c.values[0] << " " << c.minsize;
  }
  TGraph g;
  withvalues(g, {"1", "9"});
  g.sizebyattrib(-2, 6, 20);
  g.sizebyattrib("absent", 6, 20);
  EXPECT_EQ(g.node(2).size, 8);
}

TEST_F(attribtest, LabelsShowNumbersWithTheDecimalsAndTextsTrimmed) {
  TGraph g;
  withvalues(g, {"3", "4.5"});
  g.labelbyattrib(1, 1);
  EXPECT_EQ(g.node(1).labeltext, "3.0");
  EXPECT_EQ(g.node(2).labeltext, "4.5");
  withvalues(g, {"x", " y "});
  g.labelbyattrib(1, 1);
  EXPECT_EQ(g.node(1).labeltext, "x");
  EXPECT_EQ(g.node(2).labeltext, "y");
  // One text makes the whole attribute a text attribute.
  withvalues(g, {"2", "n"});
  g.labelbyattrib(1, 2);
  EXPECT_EQ(g.node(1).labeltext, "2");
  g.labelbyattrib(2, 1);  // no such attribute
  EXPECT_EQ(g.node(1).labeltext, "2");
}

TEST_F(attribtest, AMeasureInSmallUnitsIsWrittenWithItsDigits) {
  // Three decimals as ever; a nonzero value they would show as 0.000
  // keeps five digits in exponent form, which read back as the value.
  TGraph g;
  withvalues(g, {"p", "q", "r", "s"});
  tdvec d;
  d.allocsize(4, true);
  d.setvalue(1, 3.75e-8);
  d.setvalue(2, -0.0004);
  d.setvalue(3, 0.0005);
  d.setvalue(4, 0);
  const std::int32_t p = g.addattribute("m", d);
  EXPECT_EQ(values(g, p), (std::vector<std::string>{"3.7500E-08", "-4.0000E-04", "     0.001", "     0.000"}));
  EXPECT_DOUBLE_EQ(std::stod(g.attribute(1, p)), 3.75e-8);
}

TEST_F(attribtest, AddRemoveAndExportAttributes) {
  TGraph g;
  withvalues(g, {"p", "q", "r", "s"});
  tstrvec v;
  v.allocsize(2, true);
  v.setvalue(1, "m");
  v.setvalue(2, "f");
  tivec map;
  map.allocsize(2, true);
  map.setvalue(1, 3);
  map.setvalue(2, 1);
  const std::int32_t p = g.addattribute("sex", v, map);
  EXPECT_EQ(p, 2);
  EXPECT_EQ(values(g, p), (std::vector<std::string>{"f", "-999", "m", "-999"}));

  // Without a map: node i takes value i, the rest are empty; a known name is reused.
  tdvec d;
  d.allocsize(1, true);
  d.setvalue(1, 2);
  EXPECT_EQ(g.addattribute("sex", d), 2);
  EXPECT_EQ(values(g, 2), (std::vector<std::string>{"     2.000", "", "", ""}));

  g.removeattribute("ID");
  g.removeattribute("nothing");
  EXPECT_EQ(g.alist, (std::vector<std::string>{"ID", "a", "sex"}));
  g.currentattr = 2;
  g.removeattribute("a");
  EXPECT_EQ(g.alist, (std::vector<std::string>{"ID", "sex"}));
  EXPECT_EQ(g.currentattr, 1);
  EXPECT_EQ(values(g, 1), (std::vector<std::string>{"     2.000", "", "", ""}));

  tstrvec out;
  ASSERT_TRUE(g.getattribute(out, "sex", &map));
  EXPECT_EQ(out.n, 2);
  EXPECT_EQ(out.getvalue(1), "");
  EXPECT_EQ(out.getvalue(2), "     2.000");
  EXPECT_FALSE(g.exportattribute(out, 2, nullptr));
  tdvec nums;
  ASSERT_TRUE(g.exportattribute(nums, 1, nullptr));
  EXPECT_EQ(nums.n, 4);
  EXPECT_DOUBLE_EQ(static_cast<double>(nums.fget(1)), 2.0);

  g.setattributevalue("B", "sex", "7");
  EXPECT_EQ(g.attribute(2, 1), "7");
  EXPECT_TRUE(g.isnumericattr(1));  // the empty texts are missing values
  g.setattributevalue(1, 1, "x");
  EXPECT_FALSE(g.isnumericattr(1));
  g.setattributevalue(1, 1, "?");
  g.setattributevalue(3, 1, "1e2");
  g.setattributevalue(4, 1, " -3");
  EXPECT_TRUE(g.isnumericattr(1));
  EXPECT_FALSE(g.isnumericattr(0));
}

TEST_F(attribtest, MatchLabelsFindsEachNodeKey) {
  TGraph g;
  buildgraph(g, 3, {});
  tstrvec dvn;
  dvn.allocsize(3, true);
  dvn.setvalue(1, "C");
  dvn.setvalue(2, "x");
  dvn.setvalue(3, "A");
  tivec dsl;
  std::int32_t n = -1;
  g.matchlabels(dvn, dsl, n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(dsl.getvalue(1), 3);
  EXPECT_EQ(dsl.getvalue(2), 0);
  EXPECT_EQ(dsl.getvalue(3), 1);
}

// The node-properties table holds the available nodes only, keyed by index,
// with its fields in the order the editors expect; saving it reads back.
TEST_F(attribtest, NodePropertiesTableSavesTheAvailableNodes) {
  TGraph g;
  buildgraph(g, 3, {{1, 2}});
  g.node(2).active = false;
  vt::test::tempfolder dir;
  const std::string fn = dir.file("nodes.xml");
  std::string why;
  ASSERT_TRUE(g.saveasxml(fn, why)) << why;
  data::tclientdataset ds;
  data::loadfromxml(ds, fn);
  const std::vector<std::string> order = {"NodeKey",      "UserId",         "CoordsX",       "CoordsY",  "MarkerSize",
                                          "MarkerColor",  "MarkerShape",    "RimSize",       "RimColor", "CaptionSize",
                                          "CaptionColor", "CaptionOffsetX", "CaptionOffsetY"};
  ASSERT_EQ(ds.fieldcount(), static_cast<int>(order.size()));
  for (int f = 0; f < ds.fieldcount(); ++f) EXPECT_EQ(ds.field(f).name, order[static_cast<std::size_t>(f)]);
  ASSERT_EQ(ds.recordcount(), 2);
  ds.setindexfield("NodeKey");
  ds.first();
  EXPECT_EQ(ds.text("NodeKey"), "1");
  EXPECT_EQ(ds.text("UserId"), "1");
  EXPECT_TRUE(ds.isnullfield(ds.fieldbyname("CoordsX")));
  ds.next();
  EXPECT_EQ(ds.text("NodeKey"), "3");
  EXPECT_EQ(ds.text("UserId"), "3");
  why.clear();
  EXPECT_FALSE(g.saveasxml(dir.file("no such folder/nodes.xml"), why));
  EXPECT_NE(why.find("nodes.xml"), std::string::npos) << why;
}

}  // namespace
}  // namespace vt::drawing::test
