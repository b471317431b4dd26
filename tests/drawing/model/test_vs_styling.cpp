// The styling operations of the property windows: node groups and their
// looks, node and label sizes, line colours, styles, widths and arrow heads,
// the switches and the small dialogs' work.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ugeneral.h"
#include "drawing/model/vs_styling.h"
#include "tests/drawing/model/drawtest.h"

namespace vt::drawing::test {
namespace {

class stylingtest : public drawtest {
 protected:
  // n nodes A, B, ... with attribute "a" (position 1) holding the values.
  static void withvalues(TGraph& g, const std::vector<std::string>& values,
                         const std::vector<std::pair<std::int32_t, std::int32_t>>& edges = {}) {
    buildgraph(g, static_cast<std::int32_t>(values.size()), edges);
    g.alist = {"ID"};
    const std::int32_t a = g.GetAttributePosition("a", true);
    for (std::size_t i = 0; i < values.size(); ++i) g.setattributevalue(static_cast<std::int32_t>(i) + 1, a, values[i]);
  }
};

TEST_F(stylingtest, ColourWindowNumbersEveryNodeAndWrapsAt18) {
  TGraph g;
  std::vector<std::string> v;
  for (std::int32_t k = 1; k <= 20; ++k) v.push_back("v" + std::to_string(k));
  withvalues(g, v);
  g.node(3).active = false;  // hidden nodes keep their group number
  const auto groups = colornodegroups(g, 1);
  ASSERT_EQ(groups.size(), 20u);
  const auto& pal = partitionpalette();
  EXPECT_EQ(g.node(1).color, colors::red);
  EXPECT_EQ(g.node(3).color, pal[3]);
  EXPECT_EQ(g.node(4).color, pal[4]);
  EXPECT_EQ(g.node(18).color, pal[0]);
  EXPECT_EQ(g.node(19).color, g.node(1).color);
  EXPECT_EQ(g.node(20).color, g.node(2).color);
  colorgroup(g, groups[1], colors::teal);
  EXPECT_EQ(g.node(2).color, colors::teal);
  EXPECT_TRUE(groupsinorder(g, 5).empty());
}

TEST_F(stylingtest, SortedGroupsHoldOnlyAvailableNodes) {
  TGraph g;
  withvalues(g, {"b", "a", "c", "a", "z"});
  g.node(5).active = false;
  const auto groups = groupssorted(g, 1);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].value, "a");
  EXPECT_EQ(groups[0].nodes, (std::vector<std::int32_t>{2, 4}));
  EXPECT_EQ(groups[1].nodes, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(groups[2].nodes, (std::vector<std::int32_t>{3}));
  labelcolorgroups(g, groups, {colors::green, colors::navy, colors::olive});
  EXPECT_EQ(g.node(4).font.color, colors::green);
  EXPECT_EQ(g.node(1).font.color, colors::navy);
  shapegroups(g, groups, {shdiamond});  // groups without a chooser keep their shapes
  EXPECT_EQ(g.node(2).shape, shdiamond);
  EXPECT_EQ(g.node(1).shape, shroundedsquare);
}

TEST_F(stylingtest, ShapePresetsWrapAt11) {
  EXPECT_EQ(groupshape(1), shcircle);
  EXPECT_EQ(groupshape(10), shroundedsquare);
  EXPECT_EQ(groupshape(11), shnoshape);
  EXPECT_EQ(groupshape(12), shcircle);
}

TEST_F(stylingtest, NodeSizesRunFromMinimumToMinimumPlusMaximum) {
  TGraph g;
  withvalues(g, {"0", "10"});
  tsizesettings s;
  sizenodes(g, 1, s, 8);
  EXPECT_EQ(g.node(1).size, 4);
  EXPECT_EQ(g.node(2).size, 24);
  s = {20, 4, false};  // swapped: the settings turn round and reverse
  sizenodes(g, 1, s, 8);
  EXPECT_EQ(s.minsize, 4);
  EXPECT_EQ(s.maxsize, 20);
  EXPECT_TRUE(s.reverse);
  EXPECT_EQ(g.node(1).size, 24);
  EXPECT_EQ(g.node(2).size, 4);
  g.node(2).active = false;
  sizenodes(g, -1, s, 13);  // "<None>"
  EXPECT_EQ(g.node(1).size, 13);
  EXPECT_EQ(g.node(2).size, 4);
}

TEST_F(stylingtest, LabelSizesLeaveMissingValuesOutOfTheRange) {
  TGraph g;
  withvalues(g, {"2", "6", ""});
  labelsizebyattrib(g, 1, 4, 16);
  EXPECT_EQ(g.node(1).font.size, 4);
  EXPECT_EQ(g.node(2).font.size, 20);
  EXPECT_EQ(g.node(3).font.size, 0);
  withvalues(g, {"5", "5"});
  labelsizebyattrib(g, 1, 4, 16);  // equal values change nothing
  EXPECT_EQ(g.node(1).font.size, 11);
  labelsizebyattrib(g, -1, 4, 16);
  EXPECT_EQ(g.node(2).font.size, 10);
}

TEST_F(stylingtest, LabelTextsFormatNumbersOnlyWhenAllAreNumeric) {
  TGraph g;
  withvalues(g, {"3", " 4.5 ", "7"});
  g.node(3).active = false;
  std::vector<std::string> texts(4, "old");
  labeltextsbyattrib(g, 1, 1, texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"old", "3.0", "4.5", "old"}));
  g.setattributevalue(3, 1, "x");  // a hidden node's text does not count
  g.node(3).active = true;
  g.setattributevalue(2, 1, " y ");
  labeltextsbyattrib(g, 1, 1, texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"old", "3", "y", "x"}));
  applylabeltexts(g, texts);
  EXPECT_EQ(g.node(2).labeltext, "y");
}

TEST_F(stylingtest, PropertyTargetsAreTheSelectionOrEveryAvailableNode) {
  TGraph g;
  withvalues(g, {"", "", "", ""});
  g.node(4).active = false;
  EXPECT_EQ(propertytargets(g, false), (std::vector<std::int32_t>{1, 2, 3}));
  g.node(1).setselected(true);
  g.node(3).setselected(true);
  applytonodes(g, false, [](tnode& n) { n.color = colors::lime; });
  EXPECT_EQ(g.node(1).color, colors::lime);
  EXPECT_NE(g.node(2).color, colors::lime);
  EXPECT_EQ(g.node(3).color, colors::lime);
  applytonodes(g, true, [](tnode& n) { n.rimcolor = colors::aqua; });  // the rim colour ignores the selection
  EXPECT_EQ(g.node(2).rimcolor, colors::aqua);
  EXPECT_NE(g.node(4).rimcolor, colors::aqua);
}

// Three relations over A..D: link 1 a tie in r1 only, link 2 in r1 and r2,
// link 3 in r3 only (unchecked), link 4 in r2 only.
void threerelations(TGraph& g) {
  buildgraph(g, 4, {});
  g.getrelationid("r2", true);
  g.getrelationid("r3", true);
  g.addlink(1, 2, 1, 1);
  const std::int32_t k2 = g.addlink(2, 3, 1, 1);
  g.link(k2).safeputweight(2, 1);
  g.addlink(3, 4, 3, 1);
  g.addlink(4, 1, 2, 1);
}

TEST_F(stylingtest, LinesOfOneCheckedRelationTakeItsLookOthersTheMultiplexOne) {
  TGraph g;
  threerelations(g);
  const std::vector<bool> checked = {false, true, true, false};
  colorlinesbyrelation(g, checked, {0, colors::red, colors::blue, colors::green}, 1, 0, colors::silver, 5);
  EXPECT_EQ(g.link(1).color, colors::red);
  EXPECT_EQ(g.link(1).headcolor, colors::red);
  EXPECT_EQ(g.link(1).size, 1);
  for (std::int32_t k : {2, 3}) {
    EXPECT_EQ(g.link(k).color, colors::silver) << k;
    EXPECT_EQ(g.link(k).size, 5) << k;
  }
  EXPECT_EQ(g.link(4).color, colors::blue);
  std::vector<std::string> cells = {"", "DashDot", "", ""};
  stylelinesbyrelation(g, checked, cells, 1, 0, linestylecode("Dot"));
  EXPECT_EQ(g.link(1).style, forms::psdashdot);
  EXPECT_EQ(g.link(2).style, forms::psdot);
  EXPECT_EQ(g.link(4).style, forms::pssolid);  // an empty cell is no style
}

TEST_F(stylingtest, LineStyleNamesAndTheRelationCycle) {
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"sol", 0},  {"Solid", 0},   {"solar", 0},      {"Dash", 1},  {"Dashed", 8},  {"dot", 2},
      {"Dots", 8}, {"DashDot", 3}, {"DASHDOTDOT", 4}, {"Clear", 5}, {"clearer", 5}, {"", 8}};
  for (const auto& [name, code] : cases) EXPECT_EQ(linestylecode(name), code) << name;
  for (std::size_t c = 0; c < linestylenames().size(); ++c)
    EXPECT_EQ(linestylecode(linestylenames()[c]), static_cast<std::int32_t>(c));

  std::vector<std::string> cells(6);
  fillrelationstyles({false, true, true, true, true, true}, cells);
  EXPECT_EQ(cells, (std::vector<std::string>{"", "Dash", "Dot", "Dashdot", "Dashdotdot", "Dash"}));
  cells = {"", "Solid", "", "", ""};
  fillrelationstyles({false, true, false, true, true}, cells);  // the count runs over checked rows only
  EXPECT_EQ(cells, (std::vector<std::string>{"", "Solid", "", "Dot", "Dashdot"}));
}

TEST_F(stylingtest, GroupLinesAndTheEIIndex) {
  TGraph g;
  withvalues(g, {"x", "x", "x", "y"}, {{1, 2}, {2, 3}, {3, 1}, {3, 4}});
  ASSERT_TRUE(g.saveactivelinks());
  const tgroupcounts c = colorlinesbygroups(g, 1, colors::blue, colors::red, true, false);
  EXPECT_EQ(c.within, 3);
  EXPECT_EQ(c.between, 1);
  const std::string t = eiindextext(c);
  ASSERT_EQ(t.rfind("E-I Index = ", 0), 0u);
  EXPECT_EQ(trimcontrols(t.substr(12)), "-0.500");
  EXPECT_EQ(g.link(1).color, colors::blue);
  EXPECT_FALSE(g.link(4).active);
  EXPECT_EQ(g.link(4).color, colors::red);
  // The saved activity comes back before the next colouring.
  colorlinesbygroups(g, 1, colors::blue, colors::red, true, true);
  EXPECT_TRUE(g.link(4).active);
  recolorgrouplines(g, 1, true, colors::purple);
  EXPECT_EQ(g.link(2).color, colors::purple);
  EXPECT_EQ(g.link(4).color, colors::red);
  // The ID is no grouping; no lines give no index.
  EXPECT_EQ(colorlinesbygroups(g, 0, 0, 0, true, true).within, 0);
  EXPECT_EQ(eiindextext({}), "");
}

TEST_F(stylingtest, StrengthColoursUseAllNineteenEntries) {
  const std::vector<std::pair<double, std::int32_t>> cases = {{1, 1},   {20, 1},  {18, 18}, {19, 0},
                                                              {37, 18}, {0.4, 0}, {-1, 18}, {-19, 0}};
  for (const auto& [w, e] : cases) EXPECT_EQ(strengthpaletteentry(w), e) << w;
  TGraph g;
  buildgraph(g, 3, {});
  g.addlink(1, 2, 1, 1);
  g.addlink(2, 3, 1, 18);
  partitionpalette()[18] = colors::fuchsia;
  colorlinesbystrength(g, 1);
  EXPECT_EQ(g.link(1).color, colors::red);
  EXPECT_EQ(g.link(2).color, colors::fuchsia);
  colorlinesbystrength(g, 0);
  EXPECT_EQ(g.link(2).color, g.settings.defaultlinkcolor);
}

TEST_F(stylingtest, WidthsAndArrowHeadsByStrength) {
  TGraph g;
  buildgraph(g, 4, {});
  g.addlink(1, 2, 1, 1);
  g.addlink(2, 3, 1, 2);
  g.addlink(3, 4, 1, 3);
  linewidthbystrength(g, 1, 1, 4);
  EXPECT_EQ(g.link(1).size, 1);
  EXPECT_EQ(g.link(2).size, 3);
  EXPECT_EQ(g.link(3).size, 5);
  arrowsizebystrength(g, 1, 2, 10);
  EXPECT_EQ(g.link(1).headsize, 2);
  EXPECT_EQ(g.link(2).headsize, 6);
  EXPECT_EQ(g.link(3).headsize, 10);
  g.link(2).safeputweight(1, 3);
  g.link(1).safeputweight(1, 3);
  g.settings.defaultlinksize = 2;
  linewidthbystrength(g, 1, 1, 4);  // equal weights: the default
  EXPECT_EQ(g.link(3).size, 2);
}

TEST_F(stylingtest, WidthsAndArrowHeadsByStrengthFollowTheRatiosInAnyUnit) {
  // Weights 1, 2, 3 in units of 1e-8 and 1e8 give the widths 1, 3, 5 and
  // heads 2, 6, 10 of the worked case; weights a rounding apart are equal.
  struct tcase {
    float unit;
    std::vector<float> weights;
    std::vector<std::int32_t> widths, heads;
  };
  const std::vector<tcase> cases = {
      {1e-8f, {1, 2, 3}, {1, 3, 5}, {2, 6, 10}},
      {1e8f, {1, 2, 3}, {1, 3, 5}, {2, 6, 10}},
      {1e-8f, {1, 1, 1}, {7, 7, 7}, {9, 9, 9}},
      {1e8f, {1, std::nextafter(1.0f, 2.0f), 1}, {7, 7, 7}, {9, 9, 9}},
  };
  for (const tcase& c : cases) {
    SCOPED_TRACE(std::to_string(c.unit) + " x " + std::to_string(c.weights[1]));
    TGraph g;
    buildgraph(g, 4, {});
    g.settings.defaultlinksize = 7;
    g.settings.defaultheadsize = 9;
    for (std::int32_t k = 0; k < 3; ++k) g.addlink(k + 1, k + 2, 1, c.weights[static_cast<std::size_t>(k)] * c.unit);
    linewidthbystrength(g, 1, 1, 4);
    arrowsizebystrength(g, 1, 2, 10);
    std::vector<std::int32_t> widths, heads;
    for (std::int32_t k = 1; k <= 3; ++k) {
      widths.push_back(g.link(k).size);
      heads.push_back(g.link(k).headsize);
    }
    EXPECT_EQ(widths, c.widths);
    EXPECT_EQ(heads, c.heads);
  }
  EXPECT_TRUE(valuesdiffer(-3e-8, -1e-8));
  EXPECT_FALSE(valuesdiffer(0, 0));
}

TEST_F(stylingtest, UnknownValuesKeepTheDefaultLookAndStayOutOfTheRange) {
  // Three nodes or ties: 0 (or 1), 10 (or 2) and an unknown value, which
  // must neither widen the range nor take its end.
  TGraph g;
  withvalues(g, {"0", "10", "?"});
  g.settings.defaultnodesize = 9;
  g.settings.defaultlinksize = 3;
  g.settings.defaultheadsize = 7;
  g.addlink(1, 2, 1, 1);
  g.addlink(2, 3, 1, 2);
  g.addlink(3, 1, 1, 1E38f);  // a missing tie value
  struct row {
    const char* what;
    std::function<void()> apply;
    std::function<std::int64_t(std::int32_t)> look;  // of node or link k
    std::vector<std::int64_t> want;
  };
  tsizesettings sizes;
  const std::vector<row> rows = {
      {"node sizes", [&] { sizenodes(g, 1, sizes, 8); }, [&](std::int32_t k) { return g.node(k).size; }, {4, 24, 9}},
      {"line widths",
       [&] { linewidthbystrength(g, 1, 1, 4); },
       [&](std::int32_t k) { return g.link(k).size; },
       {1, 5, 3}},
      {"arrow heads",
       [&] { arrowsizebystrength(g, 1, 2, 10); },
       [&](std::int32_t k) { return g.link(k).headsize; },
       {2, 10, 7}},
      {"line colours",
       [&] { colorlinesbystrength(g, 1); },
       [&](std::int32_t k) { return static_cast<std::int64_t>(g.link(k).color); },
       {static_cast<std::int64_t>(partitionpalette()[1]), static_cast<std::int64_t>(partitionpalette()[2]),
        static_cast<std::int64_t>(g.settings.defaultlinkcolor)}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    r.apply();
    std::vector<std::int64_t> got;
    for (std::int32_t k = 1; k <= 3; ++k) got.push_back(r.look(k));
    EXPECT_EQ(got, r.want);
  }
}

TEST_F(stylingtest, LineWidthKeepsToTheSelection) {
  TGraph g;
  buildgraph(g, 3, {{1, 2}, {2, 3}, {3, 1}});
  g.node(1).setselected(true);
  g.node(2).setselected(true);
  setlinewidth(g, 6);
  EXPECT_EQ(g.settings.defaultlinksize, 6);
  EXPECT_EQ(g.link(1).size, 6);
  EXPECT_EQ(g.link(2).size, 1);
  EXPECT_EQ(g.link(3).size, 1);
}

TEST_F(stylingtest, SwitchesForAllOrTheActiveOnes) {
  TGraph g;
  buildgraph(g, 3, {{1, 2}, {2, 3}});
  g.node(3).active = false;
  setnodelabels(g, false, false);
  EXPECT_FALSE(g.node(1).labelvisible);
  EXPECT_TRUE(g.node(3).labelvisible);  // shows again when restored
  setarrowheads(g, false, false);
  EXPECT_FALSE(g.link(1).usearrows);
  EXPECT_TRUE(g.link(2).usearrows);
  setlinkweights(g, true, true);
  EXPECT_TRUE(g.link(2).labelvisible);
}

TEST_F(stylingtest, AttributeRowsAndLinksTypedAsText) {
  TGraph g;
  withvalues(g, {"1", "2"});
  g.AppendAttributeName("x=y");
  g.setattributevalue(2, 2, "v");
  std::vector<std::pair<std::string, std::string>> rows;
  ASSERT_TRUE(attributerows(g, 2, rows));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].first, "ID");
  EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"a", "2"}));
  EXPECT_EQ(rows[2], (std::pair<std::string, std::string>{"x:y", "v"}));
  EXPECT_FALSE(attributerows(g, 3, rows));
  EXPECT_EQ(rows.size(), 3u);  // kept

  EXPECT_EQ(addlinkline("\"A", "B\"", "2"), "\"A\" \"B\" 2");
  EXPECT_EQ(addlinkline("say \"hi\"", "B", "1"), "\"say \"hi\"\" \"B\" 1");
  const std::int32_t before = g.nl;
  EXPECT_EQ(addlinksfromtext(g, {"\"A\" \"Z\" 1", "A B 0", "A B -2", "A, B, 2.5"}), 1);
  ASSERT_EQ(g.nl, before + 1);
  EXPECT_EQ(g.link(g.nl).f, 1);
  EXPECT_EQ(g.link(g.nl).t, 2);
  EXPECT_FLOAT_EQ(g.link(g.nl).getweight(g.nr), 2.5f);
}

}  // namespace
}  // namespace vt::drawing::test
