// The styling dialogs driven through their forms: the property dialogs and
// what "Set as default" writes, the sizing dialogs' settings, the switches,
// "Line Width" and the partition palette.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/names/uregistry.h"
#include "drawing/app/vs_registry.h"
#include "drawing/app/vs_styledialogs.h"
#include "drawing/app/vs_stylewindows.h"
#include "platform/forms/script.h"
#include "platform/system/messages.h"
#include "tests/drawing/app/vsapptest.h"
#include "tests/drawing/model/drawtest.h"

namespace vt::drawing {
namespace {

// Drives the styling dialogs and windows through scripted answers instead of a user. For a modal
// dialog a test first queues a responder for the form's class and then calls the run function,
// which shows the form; the responder sets controls by name and presses a button, and the test
// checks the graph, the settings and the stored text. The other windows are activated on a graph
// and operated directly through set and press. The partition palette and the list of shown
// messages outlive a single test, so the fixture resets them.
class styledialogs : public test::vsapptest {
 protected:
  styledialogs() : vsapptest("styledialogs") {}
  void SetUp() override {
    vsapptest::SetUp();
    resetpartitionpalette();
    sys::scriptedhandler().clear();
    // A chain of four nodes. Nodes and links are numbered from 1, so link 1 joins 1 and 2, link 2
    // joins 2 and 3, and link 3 joins 3 and 4.
    test::buildgraph(g, 4, {{1, 2}, {2, 3}, {3, 4}});
  }
  void TearDown() override {
    resetpartitionpalette();
    vsapptest::TearDown();
  }
  // Sets the controls (name, value) and presses OK.
  static forms::responder ok(const std::string& cls, std::vector<std::pair<std::string, std::string>> sets) {
    // The values are captured by copy because the form is shown later, when the arguments of this
    // call are gone. They are set in the order given, and the result of pressing OK becomes the
    // answer.
    return forms::answerform(cls, [sets](forms::tform& f) {
      for (const auto& [k, v] : sets) f.set(k, v);
      return f.press("OKBtn");
    });
  }
  static std::string lastmessage() {
    const auto& shown = sys::scriptedhandler().shown;
    return shown.empty() ? std::string() : shown.back().text;
  }
  TGraph g;
};

TEST_F(styledialogs, NodeColourKeepsToTheSelectionAndRimColourDoesNot) {
  TAskNodeProperty color(tnodeproperty::nodecolor), rim(tnodeproperty::rimcolor);
  g.node(1).setselected(true);
  g.node(2).setselected(true);
  forms::queue(ok("TAskNodeColor", {{"ColorListBox1", "Lime"}}));
  ASSERT_TRUE(runnodeproperty(g, color));
  EXPECT_EQ(g.node(1).color, colors::lime);
  EXPECT_EQ(g.node(2).color, colors::lime);
  EXPECT_NE(g.node(3).color, colors::lime);
  EXPECT_EQ(g.settings.defaultnodecolor, colors::lime);
  forms::queue(ok("TAskRimColor", {{"ColorListBox1", "Aqua"}}));
  ASSERT_TRUE(runnodeproperty(g, rim));
  // Nodes 1 and 2 are still selected here, yet all four rims change.
  for (std::int32_t i = 1; i <= 4; ++i) EXPECT_EQ(g.node(i).rimcolor, colors::aqua) << i;
  // Nothing selected: every available node.
  g.unselectall(false);
  g.node(4).active = false;
  forms::queue(ok("TAskNodeColor", {{"ColorListBox1", "Navy"}}));
  ASSERT_TRUE(runnodeproperty(g, color));
  EXPECT_EQ(g.node(3).color, colors::navy);
  EXPECT_NE(g.node(4).color, colors::navy);
}

TEST_F(styledialogs, SetAsDefaultWritesEachValueUnderItsName) {
  // cls must be the class of the form that the property opens, or the queued answer does not fit
  // it; line is the text expected in the store.
  struct tcase {
    tnodeproperty p;
    const char* cls;
    const char* control;
    const char* value;
    const char* line;
  };
  // Colours are stored with red in the lowest byte and blue in the third, so Red is 255 and Blue
  // is 255 * 65536 = 16711680. A shape is stored as its number, here 7 for the diamond.
  const std::vector<tcase> cases = {
      {tnodeproperty::nodecolor, "TAskNodeColor", "ColorListBox1", "Red", "NodeColor=255"},
      {tnodeproperty::nodesize, "TAskNodeSize", "LabeledEdit1", "12", "NodeSize=12"},
      {tnodeproperty::nodeshape, "TAskNodeShape", "ShapeList", "diamond", "NodeShape=7"},
      {tnodeproperty::fontcolor, "TAskLabelColor", "ColorListBox1", "Blue", "FontColor=16711680"},
      {tnodeproperty::fontsize, "TAskLabelSize", "LabeledEdit1", "9", "FontSize=9"},
      {tnodeproperty::rimcolor, "TAskRimColor", "ColorListBox1", "Black", "NodeRimColor=0"}};
  for (const auto& c : cases) {
    TAskNodeProperty dlg(c.p);
    forms::queue(ok(c.cls, {{c.control, c.value}, {"SetAsDefault", "true"}}));
    ASSERT_TRUE(runnodeproperty(g, dlg)) << c.cls;
    EXPECT_NE(ini(drawingkey).find(c.line), std::string::npos) << c.line;
  }
  EXPECT_EQ(g.node(1).size, 12);
  EXPECT_EQ(g.node(1).shape, shdiamond);
  EXPECT_EQ(g.node(1).font.size, 9);
  // The written defaults read back as the start-up settings.
  tdrawsettings s;
  // A fresh settings object is filled, so these values can only have come from the store and not
  // from the graph the dialogs changed.
  loadstyledefaults(s);
  EXPECT_EQ(s.defaultnodecolor, colors::red);
  EXPECT_EQ(s.defaultfontcolor, colors::blue);
  EXPECT_EQ(s.defaultnodeshape, shdiamond);
}

TEST_F(styledialogs, ASizeThatIsNoIntegerChangesNothing) {
  TAskNodeProperty dlg(tnodeproperty::nodesize);
  // OK refuses the text naming the box and the dialog stays open with it.
  int refused = -1;
  std::string kept;
  forms::queue(forms::answerform("TAskNodeSize", [&](forms::tform& f) {
    f.set("LabeledEdit1", "1x");
    f.set("SetAsDefault", "true");
    refused = f.press("OKBtn");
    kept = dlg.LabeledEdit1->text();
    // OK has left the dialog open, so the answer has to end it by cancelling; the run function
    // then returns false.
    return sys::mrcancel;
  }));
  EXPECT_FALSE(runnodeproperty(g, dlg));
  EXPECT_EQ(refused, sys::mrnone);
  EXPECT_EQ(kept, "1x");
  EXPECT_EQ(g.node(1).size, 8);
  EXPECT_EQ(g.settings.defaultnodesize, 8);
  EXPECT_EQ(lastmessage(), "Size of nodes (in points): not a whole number from 0 to 500: 1x");
  // "Set as default" was ticked, but a refused size must not reach the store either.
  EXPECT_EQ(ini(drawingkey).find("NodeSize"), std::string::npos);
}

TEST_F(styledialogs, SizeDialogKeepsItsSettingsAndCancelChangesNothing) {
  g.alist = {"ID"};
  const std::int32_t a = g.GetAttributePosition("v", true);
  // Node 1 gets the lowest value and the other three share the highest, so the sizes to expect are
  // the two ends of the range.
  for (std::int32_t i = 1; i <= 4; ++i) g.setattributevalue(i, a, i == 1 ? "0" : "10");
  trangedlg dlg(trangekind::nodesize);
  tstylesettings s;
  std::string shown;
  forms::queue(forms::answerform("Tattribsizedlg", [&](forms::tform& f) {
    shown = static_cast<forms::tedit&>(f.find("pMinSize")).text() + "|" +
            static_cast<forms::tedit&>(f.find("pMaxSize")).text();
    f.set("ComboBox1", "v");
    // The two sizes are entered the wrong way round on purpose: the larger as minimum asks for a
    // reversed scale. The settings then hold them in order, 4 and 20, with reverse set.
    f.set("pMinSize", "20");
    f.set("pMaxSize", "4");
    return f.press("OKBtn");
  }));
  ASSERT_TRUE(runnodesizes(g, dlg, s));
  EXPECT_EQ(shown, "4|20");
  EXPECT_EQ(s.nodesizes.minsize, 4);
  EXPECT_EQ(s.nodesizes.maxsize, 20);
  EXPECT_TRUE(s.nodesizes.reverse);
  // With the scale reversed, the lowest value 0 gets 4 + 20 = 24 and the highest value 10 gets the
  // plain minimum of 4.
  EXPECT_EQ(g.node(1).size, 24);  // low values large
  EXPECT_EQ(g.node(2).size, 4);
  forms::queue(forms::answerform("Tattribsizedlg", [](forms::tform& f) {
    f.set("ComboBox1", "<None>");
    return f.press("CancelBtn");
  }));
  EXPECT_FALSE(runnodesizes(g, dlg, s));
  EXPECT_EQ(g.node(1).size, 24);

  TGraph empty;
  // No answer is queued for this call: a graph without attributes is turned down with a message
  // instead of a form.
  EXPECT_FALSE(runnodesizes(empty, dlg, s));
  EXPECT_EQ(lastmessage(), "No attributes available. Use File|Open|Attributes to open an attribute file.");
}

TEST_F(styledialogs, ArrowHeadSizesStartAtZeroAndReachTheMaximum) {
  // In relation 1 the weights are 1, 3 and 3, so link 1 lies at the bottom of the range and the
  // other two at the top.
  g.link(1).safeputweight(1, 1);
  g.link(2).safeputweight(1, 3);
  g.link(3).safeputweight(1, 3);
  trangedlg dlg(trangekind::arrowsize);
  tstylesettings s;
  std::string shown;
  forms::queue(forms::answerform("TArrowSizeByAttr", [&](forms::tform& f) {
    shown = static_cast<forms::tedit&>(f.find("pMinSize")).text() + "|" +
            static_cast<forms::tedit&>(f.find("pMaxSize")).text();
    f.set("ComboBox1", "r");
    f.set("pMinSize", "2");
    f.set("pMaxSize", "10");
    return f.press("OKBtn");
  }));
  ASSERT_TRUE(runarrowsizes(g, dlg, s));
  EXPECT_EQ(shown, "0|0");
  // Weight 1 gets the minimum of 2 and weight 3 the full maximum of 10; here the maximum is the
  // size reached, not an amount added to the minimum.
  EXPECT_EQ(g.link(1).headsize, 2);
  EXPECT_EQ(g.link(2).headsize, 10);
  EXPECT_EQ(s.thinarrowhead, 2);
  EXPECT_EQ(s.fatarrowhead, 10);
}

TEST_F(styledialogs, TieColoursOrThePaletteInstead) {
  // Link 1 keeps weight 1 and link 2 gets 20. The colour entry is the weight modulo 19, so both
  // use entry 1, which is red.
  g.link(2).safeputweight(1, 20);
  trangedlg dlg(trangekind::tiecolor);
  forms::queue(ok("Trelationtiecolordlg", {{"ComboBox1", "r"}}));
  ASSERT_TRUE(runtiecolors(g, dlg, nullptr));
  EXPECT_EQ(g.link(1).color, colors::red);
  EXPECT_EQ(g.link(2).color, colors::red);  // 20 mod 19
  // "Colors" shows the palette and colours nothing.
  Tpartitioncolorsdlg palette;
  g.link(1).color = colors::black;
  // Answers are used in the order queued: the first presses "Colors" in the tie colour dialog, the
  // second closes the palette that this opens.
  forms::queue(forms::answerform("Trelationtiecolordlg", [](forms::tform& f) { return f.press("ColorsBtn"); }));
  forms::queue(forms::answerform("Tpartitioncolorsdlg", [](forms::tform& f) { return f.press("OKBtn"); }));
  EXPECT_FALSE(runtiecolors(g, dlg, &palette));
  EXPECT_EQ(g.link(1).color, colors::black);
  // No answer left over means that the palette really was shown.
  EXPECT_EQ(forms::pendinganswers(), 0u);
}

TEST_F(styledialogs, SwitchesApplyToTheActiveOnesOrAll) {
  g.node(4).active = false;
  tswitchdlg labels(tswitch::nodelabels);
  // Goes in as the state to preset and comes back as the user's choice. Item 0 of the radio group
  // is On, hence the preset "0" expected for true.
  bool on = true;
  std::string preset;
  forms::queue(forms::answerform("TNodeLabelsDlg", [&](forms::tform& f) {
    preset = std::to_string(static_cast<forms::tradiogroup&>(f.find("pNodeLabelsOnOff")).itemindex());
    f.set("pNodeLabelsOnOff", "Off");
    return f.press("OKBtn");
  }));
  ASSERT_TRUE(runswitch(g, labels, on));
  EXPECT_EQ(preset, "0");
  EXPECT_FALSE(on);
  EXPECT_FALSE(g.node(1).labelvisible);
  EXPECT_TRUE(g.node(4).labelvisible);  // hidden: shows its label when restored

  tswitchdlg arrows(tswitch::arrowheads);
  g.settings.showarrowheads = false;
  forms::queue(ok("TArrowHeadsDlg", {{"pArrowheadsOnOff", "Off"}}));
  ASSERT_TRUE(runswitch(g, arrows, on));
  for (std::int32_t k = 1; k <= 3; ++k) EXPECT_FALSE(g.link(k).usearrows) << k;  // "All ties" at first
  // Switching off is recorded link by link in usearrows, while the graph-wide setting goes from
  // false to true even though "Off" was chosen.
  EXPECT_TRUE(g.settings.showarrowheads);
}

TEST_F(styledialogs, LineWidthAppliesToTheSelectionAndCanBeTheDefault) {
  TAskLineSize dlg;
  // With nodes 1 and 2 selected, link 1 is the only one with both ends in the selection. Link 2
  // has just one end there and keeps its width of 1.
  g.node(1).setselected(true);
  g.node(2).setselected(true);
  std::string shown;
  int redraws = 0;
  forms::queue(forms::answerform("TAskLineSize", [&](forms::tform& f) {
    shown = static_cast<forms::tedit&>(f.find("LabeledEdit1")).text();
    f.set("LabeledEdit1", "4");
    f.set("SetAsDefault", "true");
    f.press("BitBtn1");
    return f.press("OKBtn");
  }));
  runlinesize(g, dlg, [&] { ++redraws; });
  EXPECT_EQ(shown, "1");
  // BitBtn1 and OK are both pressed, but together they cause a single redraw.
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(g.link(1).size, 4);
  EXPECT_EQ(g.link(2).size, 1);
  EXPECT_NE(ini(drawingkey).find("LinkSize=4"), std::string::npos);
}

TEST_F(styledialogs, PaletteSwatchesAbove18ChangeTheFirstEntries) {
  Tpartitioncolorsdlg dlg;
  EXPECT_EQ(Tpartitioncolorsdlg::entryof(0), 0);
  EXPECT_EQ(Tpartitioncolorsdlg::entryof(18), 18);
  // Past 18 the swatches start again at entry 1, not at 0: 19 - 18 = 1 and 23 - 18 = 5.
  EXPECT_EQ(Tpartitioncolorsdlg::entryof(19), 1);
  EXPECT_EQ(Tpartitioncolorsdlg::entryof(23), 5);
  forms::queue(forms::answerform("Tpartitioncolorsdlg", [](forms::tform& f) {
    f.press("StaticText19");
    return f.press("OKBtn");
  }));
  // Queued after the form's answer because it is needed only when that answer presses the swatch
  // and the colour dialog opens. The colour #00FF00 is lime.
  forms::queue(forms::responder{forms::responder::kind::dialog, "", {}, false, "color", {"#00FF00"}, 0});
  runpartitioncolors(dlg);
  EXPECT_EQ(partitionpalette()[1], colors::lime);
  EXPECT_EQ(partitioncolor(1), colors::lime);
  EXPECT_EQ(forms::pendinganswers(), 0u);
}

// n nodes with attribute "a" holding the values.
void withvalues(TGraph& g, const std::vector<std::string>& values) {
  test::buildgraph(g, static_cast<std::int32_t>(values.size()), {});
  g.alist = {"ID"};
  // Passing true creates the attribute when it does not exist yet. "ID" takes position 0, so "a"
  // lands at position 1.
  const std::int32_t a = g.GetAttributePosition("a", true);
  for (std::size_t i = 0; i < values.size(); ++i) g.setattributevalue(static_cast<std::int32_t>(i) + 1, a, values[i]);
}

std::vector<std::string> numbered(std::int32_t n) {
  std::vector<std::string> v;
  // The leading zero keeps text order equal to number order; without it "v10" would sort before
  // "v2". This holds up to 99, since "v100" would sort before "v11".
  for (std::int32_t k = 1; k <= n; ++k)
    v.push_back((k < 10 ? "v0" : "v") + std::to_string(k));  // sorted as text in node order
  return v;
}

forms::responder colour(const std::string& web) {
  return forms::responder{forms::responder::kind::dialog, "", {}, false, "color", {web}, 0};
}

TEST_F(styledialogs, ColourWindowActsAtOnceOnEveryGroup) {
  withvalues(g, numbered(20));
  g.node(5).active = false;
  Tattribcolorsdlg2 w;
  int redraws = 0;
  w.redraw = [&] { ++redraws; };
  w.activate(g);
  // Choosing the attribute already colours the nodes; no button has to be pressed.
  w.set("ComboBox1", "a");
  ASSERT_EQ(w.groups.size(), 20u);
  const auto& pal = partitionpalette();
  EXPECT_EQ(g.node(5).color, pal[5]);
  // Groups take palette entry k mod 18: group 18 gets entry 0, group 19 entry 1 and group 20 entry
  // 2, so the last two repeat the colours of groups 1 and 2. Node 5 is hidden but coloured all the
  // same.
  EXPECT_EQ(g.node(18).color, pal[0]);
  EXPECT_EQ(g.node(19).color, g.node(1).color);
  EXPECT_EQ(g.node(20).color, g.node(2).color);
  EXPECT_EQ(redraws, 1);
  forms::queue(colour("#00FF00"));
  w.press("Swatch2");
  EXPECT_EQ(g.node(2).color, colors::lime);
  EXPECT_EQ(g.node(1).color, colors::red);
  // A cancelled colour dialog must leave the group's colour alone.
  forms::queue(forms::answercancel());
  w.press("Swatch1");  // cancelled: nothing changes
  EXPECT_EQ(g.node(1).color, colors::red);
}

TEST_F(styledialogs, ShapeWindowPresetsWrapAndGrowWithTheValues) {
  withvalues(g, numbered(12));
  TAttribShapesDlg w;
  w.activate(g);
  w.press("BitBtn2");  // no attribute: nothing
  EXPECT_EQ(g.node(1).shape, shroundedsquare);
  w.set("ComboBox1", "a");
  ASSERT_EQ(w.groups.size(), 12u);
  // The presets start over after eleven shapes: chooser 11 shows item 11 mod 11 = 0, which is no
  // shape, and chooser 12 shows item 1.
  EXPECT_EQ(static_cast<forms::tcombobox&>(w.find("Shape11")).itemindex(), 0);
  EXPECT_EQ(static_cast<forms::tcombobox&>(w.find("Shape12")).itemindex(), 1);
  EXPECT_EQ(g.node(1).shape, shroundedsquare);  // only Yes applies
  w.set("Shape1", shapename(shdiamond));
  w.press("BitBtn2");
  EXPECT_EQ(g.node(1).shape, shdiamond);
  EXPECT_EQ(g.node(11).shape, shnoshape);
  // A later network with more values than choosers made.
  TGraph h;
  // The window made twelve choosers for g; fifteen values force it to add more when the same
  // window is used on h.
  withvalues(h, numbered(15));
  w.activate(h);
  w.set("ComboBox1", "a");
  w.press("BitBtn2");
  EXPECT_EQ(h.node(15).shape, groupshape(15));
}

TEST_F(styledialogs, LabelColoursGroupSortedValuesAndSetThePalette) {
  withvalues(g, {"b", "a", "c"});
  TattriblabelcolorsDlg w;
  w.activate(g);
  forms::queue(forms::answerform("TattriblabelcolorsDlg", [](forms::tform& f) {
    f.set("ComboBox1", "a");
    f.press("Swatch1");
    return f.press("OKBtn");
  }));
  // Used up by the press on Swatch1, while the answer queued before it is still running.
  forms::queue(colour("#00FFFF"));
  w.showmodal();
  ASSERT_EQ(w.groups.size(), 3u);
  EXPECT_EQ(w.groups[0].value, "a");
  // Groups follow the sorted values: "a" on node 2 comes first, then "b" on node 1, then "c" on
  // node 3. Node 1 therefore takes palette entry 2.
  EXPECT_EQ(w.groups[0].nodes, std::vector<std::int32_t>{2});
  EXPECT_EQ(g.node(2).font.color, colors::aqua);
  EXPECT_EQ(g.node(1).font.color, partitioncolor(2));
  EXPECT_EQ(partitionpalette()[1], colors::aqua);
  // The argument is the position of attribute "a". Here node 1 falls into group 1, although the
  // dialog had sorted its value "b" second, so it shows the palette entry just changed.
  g.colorbyattrib(1);  // group 1 of the node colours takes the new entry
  EXPECT_EQ(g.node(1).color, colors::aqua);
}

TEST_F(styledialogs, LabelTextFillsTheAvailableRowsAndApplies) {
  withvalues(g, {"3", "4.5", "x"});
  g.node(3).active = false;
  Tattriblabelstextdlg w;
  w.activate(g);
  // Cells are addressed by column, then row. Row 0 holds the headings, so row 2 belongs to node 2,
  // named B.
  EXPECT_EQ(w.StringGrid1->cell(0, 2), "B");
  EXPECT_EQ(w.StringGrid1->cell(1, 0), "Label");
  // One decimal place: "3" becomes "3.0" and "4.5" stays as it is.
  w.set("Edit1", "1");
  w.set("ComboBox1", "a");
  EXPECT_EQ(w.StringGrid1->cell(1, 1), "3.0");
  EXPECT_EQ(w.StringGrid1->cell(1, 2), "4.5");
  EXPECT_EQ(w.StringGrid1->cell(1, 3), "");  // a hidden node's row is left alone
  // Applying takes the text in the grid, so a change made by hand wins over the attribute's value.
  w.StringGrid1->setcell(1, 2, "edited");
  w.press("applybutton");
  EXPECT_EQ(g.node(1).labeltext, "3.0");
  EXPECT_EQ(g.node(2).labeltext, "edited");
}

TEST_F(styledialogs, AttributeValuesShowColonsAndKeepRowsForAMissingNode) {
  withvalues(g, {"1", "2"});
  g.AppendAttributeName("p=q");
  g.setattributevalue(1, 2, "z");
  TNodePropertiesDlg w;
  w.popnode = 1;
  w.activate(g);
  // Row numbers match attribute positions, so row 2 is "p=q", whose equals sign is shown as a
  // colon.
  EXPECT_EQ(w.ValueListEditor1->rowcount(), 3);
  EXPECT_EQ(w.ValueListEditor1->cell(0, 2), "p:q");
  EXPECT_EQ(w.ValueListEditor1->cell(1, 2), "z");
  // There are only two nodes. For number 9 the rows are not refilled and still show node 1's
  // value.
  w.popnode = 9;
  w.activate(g);
  EXPECT_EQ(w.ValueListEditor1->cell(1, 1), "1");
}

TEST_F(styledialogs, AddLinkTakesOnlyExistingNodesAndPositiveValues) {
  TAddLinkDlg w;
  w.graph = &g;
  w.set("ComboBox1", "A");
  w.set("ComboBox2", "D");
  w.set("Edit1", "2");
  w.press("AddBtn");
  // Lines typed straight into the memo are checked only on Apply. Zed is no node and 0 is not
  // positive, so of the three lines only A to D adds a link.
  w.Memo1->addline("A Zed 1");
  w.Memo1->addline("B D 0");
  EXPECT_EQ(w.Memo1->lines().front(), "\"A\" \"D\" 2");
  const std::int32_t before = g.nl;
  w.press("ApplyBtn");
  ASSERT_EQ(g.nl, before + 1);
  EXPECT_EQ(g.link(g.nl).f, 1);
  EXPECT_EQ(g.link(g.nl).t, 4);
}

TEST_F(styledialogs, GroupLineColoursShowTheEIIndex) {
  withvalues(g, {"x", "x", "x", "y"});
  for (auto [f, t] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 4}, {3, 1}}) g.addlink(f, t, 1, 1);
  // Three within, one between (3-4).
  g.saveactivelinks();
  TAttribLineColorDlg w;
  w.activate(g);
  w.set("ComboBox1", "a");
  const std::string ei = w.pEI->caption();
  EXPECT_EQ(ei.rfind("E-I Index = ", 0), 0u) << ei;
  // The index is (between - within) / (between + within) = (1 - 3) / (1 + 3) = -0.5, shown with
  // three decimals.
  EXPECT_EQ(ei.substr(ei.size() - 6), "-0.500") << ei;
  EXPECT_EQ(g.link(3).color, g.settings.betweencolor);
  // Clearing the box hides the tie between the groups, link 3, rather than recolouring it.
  w.set("BetweenCheckBox", "false");
  EXPECT_FALSE(g.link(3).active);
  forms::queue(colour("#00FF00"));
  w.press("pWithinColor");
  EXPECT_EQ(g.link(1).color, colors::lime);
  EXPECT_EQ(g.settings.withincolor, colors::lime);
}

TEST_F(styledialogs, RelationWindowsStyleByTheOneTickedRelation) {
  test::buildgraph(g, 4, {});
  g.getrelationid("r2", true);
  g.getrelationid("r3", true);
  g.addlink(1, 2, 1, 1);                              // r1 only
  // addlink returns the new link's number, which lets the same link be given a weight in r2 as
  // well.
  g.link(g.addlink(2, 3, 1, 1)).safeputweight(2, 1);  // r1 and r2
  g.addlink(3, 4, 3, 1);                              // r3 only, not ticked
  ttieselector ties;
  ties.ticked = {true, true, false};
  ties.cutoff = "0";
  Tcolorlinesbyrelationdlg w;
  w.activate(g, relationchoice(ties, g.nr));
  w.press("ApplyBtn");
  EXPECT_EQ(g.link(1).color, partitioncolor(1));
  EXPECT_EQ(g.link(1).size, 1);
  // Link 2 has ties in both ticked relations and link 3 in neither. Only exactly one ticked
  // relation gives a colour of its own; all else becomes silver with size 2.
  for (std::int32_t k : {2, 3}) {
    EXPECT_EQ(g.link(k).color, colors::silver) << k;
    EXPECT_EQ(g.link(k).size, 2) << k;
  }

  TGraph h;
  test::buildgraph(h, 2, {{1, 2}});
  for (const char* r : {"r2", "r3", "r4", "r5"}) h.getrelationid(r, true);
  ttieselector five;
  five.ticked.assign(5, true);
  TLineStyleByRelation s;
  s.activate(h, relationchoice(five, h.nr));
  // Entry 0 is unused, so the index is the relation number. There are four styles, and relation 5
  // starts again with Dash.
  EXPECT_EQ(s.cells, (std::vector<std::string>{"", "Dash", "Dot", "Dashdot", "Dashdotdot", "Dash"}));
  EXPECT_EQ(static_cast<forms::tcombobox&>(s.find("Style3")).text(), "DashDot");
  s.set("Multiplex", "Clear");  // the one link is a tie in r1 only
  EXPECT_EQ(h.link(1).style, forms::psdash);
}

TEST_F(styledialogs, LabelPositionSetsTheGapsAndTheDefaults) {
  Tlabelpositiondlg dlg;
  std::string shown;
  forms::queue(forms::answerform("Tlabelpositiondlg", [&](forms::tform& f) {
    shown =
        static_cast<forms::tedit&>(f.find("pGapX")).text() + "|" + static_cast<forms::tedit&>(f.find("pGapY")).text();
    f.set("pGapX", "7");
    f.set("pGapY", "-2");
    f.set("SetAsDefault", "false");
    return f.press("OKBtn");
  }));
  // The flags here mean that the gaps go to the nodes and that the tick box decides about storing.
  // The graph's own defaults change even with the box off.
  ASSERT_TRUE(runlabelposition(g, dlg, true, false));
  EXPECT_EQ(shown, "3|5");
  EXPECT_EQ(g.node(2).gapx, 7);
  EXPECT_EQ(g.node(2).gapy, -2);
  EXPECT_EQ(g.settings.defaultlabelgapx, 7);
  EXPECT_EQ(ini(drawingkey).find("LabelGapX"), std::string::npos);
  // The default-properties item writes them whatever the box says.
  forms::queue(ok("Tlabelpositiondlg", {{"pGapX", "4"}, {"SetAsDefault", "false"}}));
  ASSERT_TRUE(runlabelposition(g, dlg, false, true));
  EXPECT_EQ(g.node(2).gapx, 7);
  EXPECT_NE(ini(drawingkey).find("LabelGapX=4"), std::string::npos);
  // Only pGapX was set this time; the -2 comes from the graph's defaults, which the first run left
  // behind.
  EXPECT_NE(ini(drawingkey).find("LabelGapY=-2"), std::string::npos);
}

}  // namespace
}  // namespace vt::drawing
