// Every entry of the drawing program's dispatch table (its menu items and
// toolbar buttons) has one row here: what it reads, where the batch
// language has a line for it that line's command, by which a run needs no
// window, and the invariants it runs (checks). The rows are checked against
// the dispatch table itself, so an entry without a row fails. The numeric
// boxes of these entries' dialogs and tool windows are checked by the
// drawing program's box test.
//
// The checks, words split by ';':
//   attr    node A's value missing ("?" or empty; of numbers and of
//           words): a refusal naming the attribute and A that changes
//           nothing, or every other node's and tie's looks (and what the
//           routine computes) as in the run on the network without A, and
//           A's own as with every value missing; every value missing: a
//           refusal, or what it changes the same for every node. Run as a
//           person runs it (the entry clicked on the main window, its
//           dialog or tool window answered with the attribute) and by its
//           batch line; a dialog that never shows, or a run on numbers
//           that changes nothing, fails the row.
//   codes   classes are exact texts: 1, 1.4, 1.5, 2 give what a, b, c, d do
//           (no code rounded into another class), through the same dialogs.
//   tie     one tie of unknown value ("?") in the file: every attribute,
//           visible tie, message and file of the run as with that tie
//           left out of the file. "tie=Button" answers the entry's modal
//           form by pressing Button; "window" runs the tool window the
//           entry opens by its own button. Each run from a fixed clock and
//           seed, so random starts repeat.
//   noattr=why, notie=why: a row that reads what the invariant takes but
//           cannot take part, and why.
// Every row reading an attribute says attr or noattr, and every entry of
// the Analysis and Layout menus and every batch line on a network tie or
// notie.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "drawing/app/vs_batch.h"
#include "drawing/app/vs_groupwindows.h"
#include "drawing/app/vs_layouttools.h"
#include "drawing/app/vs_mainform.h"
#include "drawing/app/vs_styledialogs.h"
#include "drawing/app/vs_stylewindows.h"
#include "drawing/app/vs_transformwindows.h"
#include "drawing/model/utgraph2.h"
#include "foundation/uglobalrandom.h"
#include "drawing/model/vs_egoviews.h"
#include "drawing/model/vs_reach.h"
#include "drawing/model/vs_scalinglayouts.h"
#include "drawing/model/vs_styling.h"
#include "drawing/model/vs_subgroups.h"
#include "drawing/model/vs_transform.h"
#include "platform/forms/script.h"
#include "platform/system/clock.h"
#include "platform/system/messages.h"
#include "tests/drawing/app/vsapptest.h"
#include "tests/drawing/model/drawtest.h"
#include "tests/support/testsupport.h"

namespace vt::drawing {
namespace {

struct vsentryrow {
  const char* entry;        // the dispatch table's name
  const char* reads;        // "nothing", "network", "network | attribute"
  const char* batch;        // the batch line's command; empty when it has none
  const char* checks = "";  // the invariants it runs (the header comment)
};

// clang-format off
const vsentryrow vsentryrows[] = {
    {"New1", "nothing", ""},
    {"OpenNetwork1", "nothing", ""},
    {"Open2ModeNetwork1", "nothing", ""},
    {"OpenAttributeData1", "nothing", ""},
    {"OpenCoordinates1", "nothing", ""},
    {"OpenDLNetwork1", "nothing", ""},
    {"OpenDL2ModeNetwork1", "nothing", ""},
    {"OpenDLAttributes1", "nothing", ""},
    {"OpenPajekNetwork1", "nothing", ""},
    {"OpenPajekAttributes1", "nothing", ""},
    {"OpenVnaComplete1", "nothing", ""},
    {"OpenVnaAttributes1", "nothing", ""},
    {"Random1", "network", ""},
    {"Metafile1", "network", ""},
    {"Bitmap1", "network", ""},
    {"Jpeg1", "network", "savejpg", "tie"},
    {"PajekNetFile1", "network", ""},
    {"PajekCluFile1", "network", ""},
    {"PajekVecFile1", "network", ""},
    {"SaveMage1", "network", ""},
    {"SaveBinaryNetwork1", "network", ""},
    {"SaveValuedNetwork1", "network", ""},
    {"SaveAttributes1", "network | attribute", "savevtratt", "attr"},
    {"SaveVna1", "network", "savevna", "notie=writes the unknown tie back as unknown (\"?\"), as it was read"},
    {"LaunchMage1", "nothing", ""},
    {"LaunchPajek1", "nothing", ""},
    {"Print1", "network", ""},
    {"PrinterSetup1", "nothing", ""},
    {"DefaultFolder1", "nothing", ""},
    {"Batch1", "nothing", ""},
    {"Exit1", "nothing", "exit"},
    {"Copy1", "network", ""},
    {"SpringEmbedding1", "network", "", "tie=OKBtn"},
    {"MDS1", "network", "", "tie"},
    {"Gower1", "network", "", "tie"},
    {"PrincipalComponents1", "network", "", "tie"},
    {"ScalingOrdination1", "network", "", "notie=a tool window driven by its own buttons, not reached here"},
    {"Attribsascoordinates1", "network | attribute", "", "attr"},
    {"CategoricalAttribute1", "network | attribute", "", "attr;codes"},
    {"ContinuousAttribute1", "network | attribute", "", "attr"},
    {"Circle1", "network", "", "tie=ApplyBtn"},
    {"Random2", "network", "", "tie"},
    {"CrossedLines1", "network", "", "notie=only a message"},
    {"EgoNetworksnew1", "network", "", "notie=a tool window driven by its own controls, not reached here"},
    {"EgoNetworkssimple1", "network", "", "notie=a tool window driven by its own controls, not reached here"},
    {"PembysChart1", "network | attribute", "", "attr;codes"},
    {"MoveRotate1", "network", "", "notie=a tool window that moves the whole picture by its buttons; the ties take no part"},
    {"Resize1", "network", "", "tie"},
    {"Recenter1", "network", "", "tie"},
    {"Refresh1", "network", "", "notie=redraws the network as it is"},
    {"Isolates1", "network", "", "tie"},
    {"Components1", "network", "", "tie=OKBtn"},
    {"BlocksCutpoints1", "network", "", "tie"},
    {"Kcores1", "network", "", "tie"},
    {"Blockbased1", "network", "", "tie"},
    {"HiclusofGeoDistances1", "network", "", "tie"},
    {"Factions1", "network", "", "tie;window"},
    {"GirvanNewman1", "network", "", "tie=BitBtn1"},
    {"Polish1", "network | attribute", "", "tie;window;attr;codes"},
    {"Consensus1", "network", "", "notie=only a message"},
    {"Centralitymeasures1", "network", "centrality", "tie=OKBtn"},
    {"ProspectsandLevers1", "network | attribute", "", "tie=OkBtn;attr"},
    {"Zintrelmetrics1", "network | attribute", "", "tie=OkBtn;attr"},
    {"EgoNetworkModel1", "network", "", "tie"},
    {"WholeNetworkmodel1", "network", "egomeas", "tie"},
    {"PREmeasures1", "network", "", "tie=OKBtn"},
    {"Reciprocalties1", "network", "", "tie=OKBtn"},
    {"LinkEditor1", "network", ""},
    {"Nodeattributeeditor1", "network | attribute", "", "noattr=an editor: it shows and edits the values as they are"},
    {"EditnodedatainExcel1", "network", ""},
    {"Simmelianties1", "network", "", "tie"},
    {"Symmetrize1", "network", "", "tie=OKBtn"},
    {"ReverseDirectionsofties1", "network", ""},
    {"Reversevalues1", "network", ""},
    {"Scalaradjustment1", "network", ""},
    {"CreateNewRelation1", "network", ""},
    {"Combinerelations1", "network", ""},
    {"AttributeRelation1", "network | attribute", "", "attr;codes"},
    {"CollapseNodesbyattribute1", "network | attribute", "", "attr;codes"},
    {"RestoreNodes1", "network", ""},
    {"RestoreTies1", "network", ""},
    {"Restorealldeletions1", "network", ""},
    {"NodeColorGeneral1", "network", ""},
    {"NodeColorAttrib1", "network | attribute", "colorbyattr", "attr;codes"},
    {"NodeSizeGeneral1", "network", ""},
    {"NodeSizeAttrib1", "network | attribute", "sizebyattr", "attr"},
    {"NodeShapeGeneral1", "network", ""},
    {"NodeShapeAttrib1", "network | attribute", "shapebyattr", "attr;codes"},
    {"LabelsVisible1", "network", ""},
    {"LabelText1", "network | attribute", "labelbyattr", "attr"},
    {"LabelColorGeneral1", "network", ""},
    {"LabelColorAttrib1", "network | attribute", "", "attr;codes"},
    {"LabelSizeGeneral1", "network", ""},
    {"LabelSizeAttrib1", "network | attribute", "", "attr"},
    {"LabelPosition1", "network", ""},
    {"LabelPlacement1", "network", ""},
    {"LabelRepaint1", "network", ""},
    {"RimColorGeneral1", "network", ""},
    {"RimColorAttrib1", "network | attribute", "", "noattr=the item does nothing"},
    {"RimSize1", "network", ""},
    {"Multirelationselection1", "network", ""},
    {"LineColorGeneral1", "network", ""},
    {"LineColorRelation1", "network", ""},
    {"LineColorAttrib1", "network | attribute", "", "attr;codes"},
    {"LineColorStrength1", "network", ""},
    {"LineSizeAll1", "network", ""},
    {"LineSizeStrength1", "network", ""},
    {"LineStyleAll1", "network", ""},
    {"LineStyleRelation1", "network", ""},
    {"ArrowsVisible1", "network", ""},
    {"ArrowColor1", "network", ""},
    {"ArrowSizeGeneral1", "network", ""},
    {"ArrowSizeStrength1", "network", ""},
    {"ArrowSharpness1", "network", ""},
    {"LineLabelsVisible1", "network", ""},
    {"BackgroundColor1", "network", ""},
    {"General1", "network", ""},
    {"Movie1", "network", ""},
    {"DisplayOptions1", "network", ""},
    {"OptPrintersetup1", "nothing", ""},
    {"DefNodeColor1", "network", ""},
    {"DefNodeSize1", "network", ""},
    {"DefLabelColor1", "network", ""},
    {"DefLabelSize1", "network", ""},
    {"DefLabelPosition1", "network", ""},
    {"DefRimColor1", "network", ""},
    {"DefRimSize1", "network", ""},
    {"DefLineColor1", "network", ""},
    {"DefLineSize1", "network", ""},
    {"DefArrowColor1", "network", ""},
    {"DefArrowSize1", "network", ""},
    {"DefArrowSharpness1", "network", ""},
    {"Partitioncolors1", "network | attribute", "", "attr;codes"},
    {"Test1", "network", ""},
    {"OptProperties1", "network", ""},
    {"About1", "nothing", ""},
    {"SpeedButton4", "network", ""},
    {"LoadVantorBtn", "network", ""},
    {"OpenFileBtn", "network", ""},
    {"OpenAttrBtn", "network", ""},
    {"ResizeButton", "network", ""},
    {"MoveButton", "network", ""},
    {"ZoomInBtn", "network", ""},
    {"SpeedButton2", "network", ""},
    {"SpeedButton3", "network", ""},
    {"MdsNrPlusEel", "network", ""},
    {"IsolatesButton", "network", ""},
    {"PendantsButton", "network", ""},
    {"SelfLoopsButton", "network", ""},
    {"SpeedButton5", "network", ""},
    {"EgonetButton", "network", ""},
    {"SpeedButton8", "network", ""},
    {"RestoreAllButton", "network", ""},
    {"ColorSelectorButton", "network", ""},
    {"ShapeSelectorButton", "network", ""},
    {"TextSelectorButton", "network", ""},
    {"IncreaseNodeLabelSize", "network", ""},
    {"DecreaseNodeLabelSize", "network", ""},
    {"IncreaseSymbolSize", "network", ""},
    {"DecreaseSymbolSize", "network", ""},
    {"nodesymbolsizebutton", "network", ""},
    {"LabelsButton", "network", ""},
    {"ArrowHeadsButton", "network", ""},
    {"EdgeWeightButton", "network", ""},
    {"SpeedButton7", "network", ""},
    {"PopAttributes1", "network | attribute", "", "noattr=shows one node's values as they are"},
    {"PopSize1", "network", ""},
    {"PopColor1", "network", ""},
    {"PopLabelVisible1", "network", ""},
    {"PopEgonet1", "network", ""},
    {"PopCoalesce1", "network", ""},
    {"PopDelete1", "network", ""},
    {"PopSameColor1", "network", ""},
    {"PopSameShape1", "network", ""},
    {"PopAddTie1", "network", ""},
    {"PopDeleteLines1", "network", ""},
};
// clang-format on

// The word of checks ("attr", "tie"), and after '=' its value.
bool hascheck(const vsentryrow& r, const std::string& word, std::string* value = nullptr) {
  std::stringstream in(r.checks);
  for (std::string w; std::getline(in, w, ';');) {
    const std::string head = w.substr(0, w.find('='));
    if (head != word) continue;
    if (value) *value = w.size() > head.size() ? w.substr(head.size() + 1) : "";
    return true;
  }
  return false;
}

// What a run leaves: "<what> <node>[ <node>]" and its value, nodes by key.
using tlooks = std::map<std::string, std::string>;

// The looks of every available node and tie, and every node's attributes.
tlooks looksof(const TGraph& g, bool byindex = false) {
  auto id = [&](std::int32_t i) { return byindex ? std::to_string(i) : g.node(i).key(); };
  tlooks r;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    const tnode& n = g.node(i);
    const std::string at = " " + id(i);
    for (std::size_t a = 1; a < g.alist.size(); ++a) r["attribute:" + g.alist[a] + at] = g.attribute(i, a);
    if (!n.available()) continue;
    r["color" + at] = std::to_string(n.color);
    r["shape" + at] = std::to_string(static_cast<int>(n.shape));
    r["size" + at] = std::to_string(n.size);
    r["font" + at] = std::to_string(n.font.size) + "," + std::to_string(n.font.color);
    r["label" + at] = n.labeltext;
    r["place" + at] = std::to_string(n.x) + "," + std::to_string(n.y);
  }
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!g.linkavail(k)) continue;
    const TLink& l = g.link(k);
    std::string w;
    for (std::int32_t rel = 1; rel <= g.nr; ++rel) {
      char b[32];
      std::snprintf(b, sizeof b, "%.9g,", static_cast<double>(l.getweight(rel)));
      w += b;
    }
    r["tie " + id(l.f) + " " + id(l.t)] =
        w + std::to_string(l.color) + "," + std::to_string(l.size) + "/" + std::to_string(l.headsize);
  }
  return r;
}

// The nodes a look is of.
std::vector<std::string> nodesof(const std::string& key) {
  std::vector<std::string> r;
  std::stringstream in(key);
  std::string w;
  in >> w;
  while (in >> w) r.push_back(w);
  return r;
}

// The looks that differ, each value cut short.
std::string difference(const tlooks& a, const tlooks& b) {
  auto cut = [](const std::string& v) { return v.size() > 60 ? v.substr(0, 60) + "..." : v; };
  std::string r;
  for (const auto& [key, value] : a) {
    const auto it = b.find(key);
    if (it == b.end()) r += "\n  " + key + ": " + cut(value) + " / none";
    else if (it->second != value) r += "\n  " + key + ": " + cut(value) + " / " + cut(it->second);
  }
  for (const auto& [key, value] : b)
    if (!a.count(key)) r += "\n  " + key + ": none / " + cut(value);
  return r;
}

// x times the unit, as a file holds it.
std::string times(double x, double unit) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", x * unit);
  return b;
}

std::string said() {
  std::string r;
  for (const auto& m : sys::scriptedhandler().shown) r += m.text + "\n";
  return r;
}

// ---- the attribute and code invariants ------------------------------------------------

// An entry run as a person runs it: the item clicked on the main window,
// its dialog or tool window answered with the attribute v; what the window
// shows beside the looks (its counts, its moves) goes to r.
using attrdriver = std::function<void(TMainForm& m, tlooks& r)>;

// The next showing of the modal form cls: the controls set, then button
// pressed; a refused press (the form stays open) cancels it.
forms::responder answering(const std::string& cls, std::vector<std::pair<std::string, std::string>> sets,
                           const std::string& button) {
  return forms::answerform(cls, [sets, button](forms::tform& f) {
    for (const auto& [k, v] : sets) f.set(k, v);
    const int r = f.press(button);
    return r == sys::mrnone ? sys::mrcancel : r;
  });
}

// The entry with its modal form answered.
attrdriver modal(const std::string& entry, const std::string& cls,
                 std::vector<std::pair<std::string, std::string>> sets, const std::string& button) {
  return [=](TMainForm& m, tlooks&) {
    forms::queue(answering(cls, sets, button));
    m.run(entry);
  };
}

// The entry that opens a tool window, then the window's controls set and
// its button pressed (none: setting the attribute acts).
template <class window>
attrdriver tool(const std::string& entry, std::function<window*(TMainForm&)> which,
                std::vector<std::pair<std::string, std::string>> sets, const std::string& button = "") {
  return [=](TMainForm& m, tlooks&) {
    m.run(entry);
    window* w = which(m);
    for (const auto& [k, v] : sets) w->set(k, v);
    if (!button.empty()) w->press(button);
  };
}

std::size_t shown() { return sys::scriptedhandler().shown.size(); }

// Targets over the available nodes, by node.
template <class matrix>
void targetlooks(const TGraph& g, const matrix& t, tlooks& r) {
  tivec rows;
  g.getavailablenodes(rows);
  for (std::int32_t i = 1; i <= rows.n; ++i)
    for (std::int32_t j = 1; j <= rows.n; ++j)
      r["target " + g.node(rows.getvalue(i)).key() + " " + g.node(rows.getvalue(j)).key()] =
          std::to_string(static_cast<double>(t.fget(i, j)));
}

// A group-by layout: one stress layout of every node, so a node that no
// target places still moves the others and the picture's frame. The
// unknown-value rule compares its run by the targets it lays out by (a
// missing value's pairs none) in place of the places ("noplaces").
attrdriver layout(attrdriver run, bool continuous) {
  return [run, continuous](TMainForm& m, tlooks& r) {
    const TGraph& g = m.session().graph;
    if (continuous) {
      // Up to the layout's scale, its node count n: (t - 1) / n.
      tsmat t;
      if (groupbycontinuoustargets(g, 1, t)) {
        for (std::int32_t i = 1; i <= t.nr; ++i)
          for (std::int32_t j = 1; j <= t.nc; ++j)
            if (t.getvalue(i, j) != 0) t.fput(i, j, (t.getvalue(i, j) - 1) / t.nr);
        targetlooks(g, t, r);
      }
    } else {
      timat t;
      if (groupbycategoricaltargets(g, 1, t)) targetlooks(g, t, r);
    }
    run(m, r);
    r["noplaces"] = "";
  };
}

const std::map<std::string, attrdriver>& attrdrivers() {
  static const std::map<std::string, attrdriver> d = {
      {"Attribsascoordinates1",
       tool<TAttribLayoutDlg>(
           "Attribsascoordinates1", [](TMainForm& m) { return &m.layouttools().attriblayout(); },
           {{"xaxis", "v"}, {"xbox", "true"}, {"yaxis", "v"}, {"ybox", "true"}}, "OkBtn")},
      {"ProspectsandLevers1",
       modal("ProspectsandLevers1", "TProspectsAndLeversDlg", {{"pAdoption", "v"}, {"pImportance", "v"}}, "OkBtn")},
      {"PembysChart1",
       [](TMainForm& m, tlooks& r) {
         // How many values are listed to tick, and the chart of the value of C.
         m.run("PembysChart1");
         TPembysChartDlg& w = m.groupwindows().pemby();
         w.set("ComboBox1", "v");
         r["values"] = std::to_string(w.CheckListBox1->count());
         const TGraph& g = m.session().graph;
         const std::string c = g.attribute(g.findnode("C", false), 1);
         const auto values = w.CheckListBox1->items();
         if (std::find(values.begin(), values.end(), c) != values.end()) w.set("CheckListBox1", c);
       }},
      {"Polish1",
       [](TMainForm& m, tlooks& r) {
         m.run("Polish1");
         TPolishClustering& w = m.groupwindows().polish();
         w.set("ComboBox1", "v");
         w.set("RandomInitial", "false");
         const std::size_t before = shown();
         w.press("BitBtn1");
         if (shown() == before) r["moves"] = w.MovesMade->caption();
       }},
      {"Zintrelmetrics1", modal("Zintrelmetrics1", "TZintrelMetricsDlg", {{"pAttribute", "v"}}, "OkBtn")},
      {"SaveAttributes1",
       [](TMainForm& m, tlooks& r) {
         // The dataset as written, read back: its cells by node and column.
         const std::string fn =
             (std::filesystem::temp_directory_path() / ("vsattributes-" + std::to_string(getpid()))).string();
         std::filesystem::remove(fn + ".##h");
         forms::queue(forms::answerfile(fn));
         m.run("SaveAttributes1");
         tsmatds t;
         if (!std::filesystem::exists(fn + ".##h") || !t.load(fn)) return;
         for (std::int32_t i = 1; i <= t.nr; ++i)
           for (std::int32_t j = 1; j <= t.nc; ++j)
             r["saved:" + t.cdvn.getvalue(j) + " " + t.rdvn.getvalue(i)] = times(t.getvalue(i, j), 1);
       }},
      {"CategoricalAttribute1",
       layout(tool<TGroupByAttributeDlg>(
                  "CategoricalAttribute1", [](TMainForm& m) { return &m.transformwindows().groupby(false); },
                  {{"attrib", "v"}}, "GoBtn"),
              false)},
      {"ContinuousAttribute1",
       layout(modal("ContinuousAttribute1", "Tgroupbycontattribute", {{"attrib", "v"}}, "GoBtn"), true)},
      {"AttributeRelation1",
       tool<TCatAttribToRelation>(
           "AttributeRelation1", [](TMainForm& m) { return &m.transformwindows().attribtorelation(); },
           {{"attrib", "v"}}, "GoBtn")},
      {"CollapseNodesbyattribute1", modal("CollapseNodesbyattribute1", "TCollapseNodesByAttribute",
                                          {{"ComboBox1", "v"}, {"Method", "Frequency"}}, "OKBtn")},
      {"NodeColorAttrib1",
       tool<Tattribcolorsdlg2>("NodeColorAttrib1", [](TMainForm& m) { return &m.stylewindows().colorwindow(); },
                               {{"ComboBox1", "v"}})},
      {"NodeSizeAttrib1", modal("NodeSizeAttrib1", "Tattribsizedlg", {{"ComboBox1", "v"}}, "OKBtn")},
      {"NodeShapeAttrib1", tool<TAttribShapesDlg>(
                               "NodeShapeAttrib1", [](TMainForm& m) { return &m.stylewindows().shapewindow(); },
                               {{"ComboBox1", "v"}}, "BitBtn2")},
      {"LabelText1", tool<Tattriblabelstextdlg>(
                         "LabelText1", [](TMainForm& m) { return &m.stylewindows().labeltextwindow(); },
                         {{"Edit1", "2"}, {"ComboBox1", "v"}}, "applybutton")},
      {"LabelColorAttrib1", modal("LabelColorAttrib1", "TattriblabelcolorsDlg", {{"ComboBox1", "v"}}, "OKBtn")},
      {"LabelSizeAttrib1", modal("LabelSizeAttrib1", "Tlabelsizebyattribdlg", {{"ComboBox1", "v"}}, "OKBtn")},
      {"LineColorAttrib1",
       [](TMainForm& m, tlooks& r) {
         m.run("LineColorAttrib1");
         TAttribLineColorDlg& w = m.stylewindows().grouplinewindow();
         w.set("ComboBox1", "v");
         r["counts"] = w.pEI->caption();
       }},
      {"Partitioncolors1",
       [](TMainForm& m, tlooks&) {
         // Nodes coloured by v before (the palette recolours by the current attribute).
         m.session().graph.currentattr = 1;
         forms::queue(answering("Tpartitioncolorsdlg", {}, "OKBtn"));
         m.run("Partitioncolors1");
       }},
  };
  return d;
}

// Six nodes A to F in a ring with two chords, their attribute v, as a VNA
// file with every node's place; without A (its row and ties left out) when
// lose.
std::string attributevna(const std::vector<std::string>& values, bool lose) {
  const std::string ties[] = {"A B", "B C", "C D", "D E", "E F", "F A", "A C", "B E"};
  std::string s = "*Node data\nID v\n", places = "*Node properties\nID x y\n", links = "*Tie data\nfrom to r\n";
  for (std::int32_t i = lose ? 2 : 1; i <= 6; ++i) {
    const std::string id(1, static_cast<char>('A' + i - 1));
    s += id + " " + values[static_cast<std::size_t>(i - 1)] + "\n";
    places += id + " " + std::to_string(40 * i) + " " + std::to_string(30 + 20 * (i % 3)) + "\n";
  }
  for (const std::string& t : ties)
    if (!lose || t.find('A') == std::string::npos) links += t + " 1\n";
  return s + places + links;
}

// The same as a graph; an empty value stays empty.
void attributegraph(TGraph& g, const std::vector<std::string>& values, bool lose) {
  g.dealloc();
  const std::int32_t first = lose ? 2 : 1;
  for (std::int32_t i = first; i <= 6; ++i) {
    const std::string id(1, static_cast<char>('A' + i - 1));
    const std::int32_t k = i - first + 1;
    g.buildpoint(k, id, id);
    g.node(k).x = 40 * i;
    g.node(k).y = 30 + 20 * (i % 3);
  }
  g.getrelationid("r", true);
  const std::pair<std::int32_t, std::int32_t> ties[] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {1, 3}, {2, 5}};
  for (auto [f, t] : ties)
    if (f >= first && t >= first) g.addlink(f - first + 1, t - first + 1, 1, 1.0f);
  g.settings.drawrect = {0, 0, 440, 340};
  g.alist = {"ID"};
  const std::int32_t a = g.GetAttributePosition("v", true);
  for (std::int32_t i = first; i <= 6; ++i)
    g.setattributevalue(i - first + 1, a, values[static_cast<std::size_t>(i - 1)]);
}

// Numbers, and words (which a text attribute codes by rank).
const std::vector<std::string> numbervalues = {"1", "2", "1", "3", "2", "3"},
                               wordvalues = {"x", "y", "x", "z", "y", "z"};

// A run of one row: by its driver on a graph of the values (node 1 hidden
// when hide), or by its batch line on the file of the values.
struct attrrun {
  tlooks looks;
  std::string said;
};

class vscommandtable : public test::vsapptest {
 protected:
  vscommandtable() : vsapptest("vscommandtable") {}
  static std::string read(const std::string& fn) {
    std::ifstream in(fn, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The batch lines run on a session of their own; its looks and the
  // files the lines wrote, the messages in "said".
  tlooks batchrun(const std::string& lines) {
    for (const auto& e : std::filesystem::directory_iterator(base))
      if (e.path().filename().string().rfind("out", 0) == 0) std::filesystem::remove(e.path());
    std::ofstream(file("cmds.txt"), std::ios::binary) << lines;
    tdrawsession s;
    sys::scriptedhandler().clear();
    runbatchfile(s, file("cmds.txt"), nullptr);
    tlooks r = looksof(s.graph);
    for (const auto& e : std::filesystem::directory_iterator(base))
      if (e.path().filename().string().rfind("out", 0) == 0) {
        r["file " + e.path().filename().string()] = read(e.path());
        std::filesystem::remove(e.path());
      }
    r["said"] = said() + read(file("cmds.log"));
    return r;
  }
  // The row's entry run by its driver on the main window with the graph of
  // the values open (node A left out when lose; opened: the entry not
  // run), from a fixed clock and seed; the messages in "said", and
  // "unanswered" when a form its driver answers never showed.
  static tlooks entryrun(const vsentryrow& row, const std::vector<std::string>& values, bool lose, bool opened,
                         bool byindex = false) {
    TMainForm m;
    tdrawsession& s = m.session();
    attributegraph(s.graph, values, lose);
    s.files.networkloaded = true;
    refreshnetworkstate(s.graph, s.files);
    sys::scriptedhandler().clear();
    forms::resetscript();
    tlooks mine;
    sys::setfixedclock(sys::datetime{2026, 1, 2, 3, 4, 5});
    globalseed = 1;
    if (!opened) attrdrivers().at(row.entry)(m, mine);
    sys::clearfixedclock();
    if (forms::pendinganswers() > 0) mine["unanswered"] = std::to_string(forms::pendinganswers());
    forms::resetscript();
    tlooks r = looksof(s.graph, byindex);
    if (mine.erase("noplaces")) std::erase_if(r, [](const auto& look) { return look.first.rfind("place ", 0) == 0; });
    r.insert(mine.begin(), mine.end());
    r["said"] = said();
    return r;
  }
};

TEST_F(vscommandtable, EveryEntryOfTheMenusAndToolbarHasOneRow) {
  auto m = std::make_unique<TMainForm>(std::vector<std::string>{});
  std::map<std::string, const vsentryrow*> rows;
  for (const vsentryrow& r : vsentryrows) EXPECT_TRUE(rows.emplace(r.entry, &r).second) << r.entry << " has two rows";
  for (const auto& e : m->dispatch()) {
    EXPECT_TRUE(rows.count(e.name)) << e.name << " (" << e.path << ") has no row in the table";
    rows.erase(e.name);
  }
  for (const auto& [name, row] : rows) ADD_FAILURE() << name << " has a row but is no entry of the dispatch table";
}

TEST_F(vscommandtable, EveryRowThatReadsWhatAnInvariantTakesRunsItOrSaysWhy) {
  auto m = std::make_unique<TMainForm>(std::vector<std::string>{});
  std::map<std::string, std::string> paths;
  for (const auto& e : m->dispatch()) paths[e.name] = e.path;
  for (const vsentryrow& r : vsentryrows) {
    const std::string reads = r.reads;
    if (reads.find("attribute") != std::string::npos) {
      EXPECT_TRUE(hascheck(r, "attr") || hascheck(r, "noattr")) << r.entry << " reads an attribute";
    }
    const bool analysis = paths[r.entry].rfind("Analysis", 0) == 0 || paths[r.entry].rfind("Layout", 0) == 0;
    if (reads == "network" && (analysis || *r.batch)) {
      EXPECT_TRUE(hascheck(r, "tie") || hascheck(r, "notie")) << r.entry << " analyses a network or has a batch line";
    }
  }
}

TEST_F(vscommandtable, OneMissingAttributeValueIsRefusedByNameOrLeavesOnlyItsNodeOut) {
  int rowsrun = 0, runs = 0;
  // The value of node A (the first of its group) is missing; the run
  // without it leaves A out of the network.
  // opened: the network only, the entry not run.
  auto run = [&](const vsentryrow& row, bool batch, const std::vector<std::string>& values, bool lose,
                 bool opened = false) {
    attrrun r;
    if (batch) {
      std::vector<std::string> v = values;
      for (std::string& x : v)
        if (x.empty()) x = "?";  // a VNA cell is never empty
      std::ofstream(file("attr.vna"), std::ios::binary) << attributevna(v, lose);
      r.looks = batchrun("loadv attr.vna\n" + (opened ? std::string() : std::string(row.batch) + " v\n"));
      r.said = r.looks["said"];
      r.looks.erase("said");
      return r;
    }
    r.looks = entryrun(row, values, lose, opened);
    r.said = r.looks["said"];
    r.looks.erase("said");
    return r;
  };
  for (const vsentryrow& row : vsentryrows) {
    if (!hascheck(row, "attr")) continue;
    ASSERT_TRUE(attrdrivers().count(row.entry)) << row.entry << " has no driver";
    ++rowsrun;
    for (const bool batch : {false, true}) {
      // A save line writes what the driver reads back cell by cell.
      if (batch && (!*row.batch || std::string(row.batch).rfind("save", 0) == 0)) continue;
      for (const auto& [knownvalues, missing] : std::vector<std::pair<std::vector<std::string>, std::string>>{
               {numbervalues, "?"}, {numbervalues, ""}, {wordvalues, "?"}, {wordvalues, ""}}) {
        if (batch && missing.empty()) continue;
        ++runs;
        SCOPED_TRACE(std::string(row.entry) + (batch ? " (batch " + std::string(row.batch) + ")" : "") + " on " +
                     knownvalues[1] + " with the missing value \"" + missing + "\"");
        std::vector<std::string> one = knownvalues, none(6, missing);
        one[0] = missing;
        const attrrun before = [&] {
          attrrun r;
          TGraph g;
          attributegraph(g, none, false);
          r.looks = looksof(g);
          return r;
        }();
        const attrrun b = run(row, batch, one, false), without = run(row, batch, knownvalues, true),
                      all = run(row, batch, none, false);
        // A dialog that does not open, or a run on numbers that changes
        // nothing, fails its row (sizes by a word attribute change nothing).
        if (!batch && knownvalues == numbervalues) {
          EXPECT_FALSE(without.looks.count("unanswered")) << " (its dialog never showed)";
          const attrrun opened = run(row, batch, knownvalues, true, true);
          EXPECT_TRUE(difference(without.looks, opened.looks) != "" || without.said != opened.said)
              << " the run changed nothing";
        }
        // What the run says beyond what it says without A is a refusal.
        if (b.said != without.said) {
          // A refusal names the attribute and the node, and changes nothing.
          EXPECT_NE(b.said.find("\"v\""), std::string::npos) << b.said;
          EXPECT_NE(b.said.find("\"A\""), std::string::npos) << b.said;
          EXPECT_EQ(difference(b.looks, run(row, batch, one, false, true).looks), "") << " (refused / opened)";
        } else {
          // The others as without A; A's own as with nothing known, where
          // that changes A at all.
          tlooks others, mine;
          for (const auto& [key, value] : b.looks) {
            const auto nodes = nodesof(key);
            (std::find(nodes.begin(), nodes.end(), "A") != nodes.end() ? mine : others)[key] = value;
          }
          EXPECT_EQ(difference(others, without.looks), "") << " (with A's value missing / without A)";
          if (all.said == without.said) {
            for (const auto& [key, value] : mine) {
              const auto was = before.looks.find(key), none = all.looks.find(key);
              if (none != all.looks.end() && (was == before.looks.end() || was->second != none->second)) {
                EXPECT_EQ(value, none->second) << key << " where no value is known";
              }
            }
          }
        }
        if (all.said != without.said) continue;  // refused
        // With nothing known, what changed is the same for every node.
        std::map<std::string, std::set<std::string>> changed;
        for (const auto& [key, value] : all.looks) {
          const auto nodes = nodesof(key);
          const std::string what = key.substr(0, key.find(' '));
          const auto was = before.looks.find(key);
          if (nodes.size() == 1 && (was == before.looks.end() || was->second != value)) changed[what].insert(value);
        }
        for (const auto& [what, values] : changed) EXPECT_EQ(values.size(), 1u) << what << " differs by node";
      }
    }
  }
  std::cout << "unknown attribute: " << rowsrun << " rows, " << runs << " runs\n";
}

TEST_F(vscommandtable, ClassesAreExactTextsSoNoCodeIsRoundedIntoAnother) {
  int rowsrun = 0;
  const std::vector<std::string> codes = {"1", "1.4", "1.5", "2", "1", "2"}, words = {"a", "b", "c", "d", "a", "d"};
  for (const vsentryrow& row : vsentryrows) {
    if (!hascheck(row, "codes")) continue;
    ASSERT_TRUE(attrdrivers().count(row.entry)) << row.entry << " has no driver";
    ++rowsrun;
    SCOPED_TRACE(row.entry);
    auto run = [&](const std::vector<std::string>& values) {
      // By index: super nodes are named by their values.
      tlooks r;
      for (const auto& [key, value] : entryrun(row, values, false, false, true))
        if (key.rfind("label ", 0) != 0 && key.rfind("attribute:", 0) != 0) r[key] = value;
      return r;
    };
    const tlooks bycode = run(codes), byword = run(words);
    EXPECT_EQ(difference(bycode, byword), "") << " (1, 1.4, 1.5, 2 / a, b, c, d)";
    EXPECT_EQ(bycode.at("said"), "");
  }
  std::cout << "codes: " << rowsrun << " rows\n";
}

// ---- the unknown-tie invariant --------------------------------------------------------

TEST_F(vscommandtable, AnUnknownTieGivesTheRunWithoutIt) {
  const std::string head =
      "*Node data\nID v\nA 1\nB 2\nC 1\nD 3\nE 2\nF 3\n*Node properties\nID x y\nA 40 50\nB 80 70\nC 120 90\n"
      "D 160 50\nE 200 70\nF 240 90\n*Tie data\nfrom to r\nA B 1\nB C 2\nC D 1\nD E 1\nE F 1\nF A 1\nA C 1\n";
  std::ofstream(file("unknown.vna"), std::ios::binary) << head << "B E ?\nD F 1\n";
  std::ofstream(file("without.vna"), std::ios::binary) << head << "D F 1\n";
  int rowsrun = 0;
  for (const vsentryrow& row : vsentryrows) {
    std::string button;
    if (!hascheck(row, "tie", &button)) continue;
    ++rowsrun;
    SCOPED_TRACE(row.entry);
    auto entry = [&](const std::string& name, bool run = true) {
      tlooks r0;
      TMainForm m;
      tdrawsession& s = m.session();
      sys::scriptedhandler().clear();
      EXPECT_TRUE(s.hooks.loadvna(s, file(name)));
      if (!button.empty())
        forms::queue(forms::answerform("", [button](forms::tform& f) {
          const int r = f.press(button);
          return r == sys::mrnone ? sys::mrcancel : r;
        }));
      if (std::string(row.entry) == "Jpeg1") forms::queue(forms::answerfile(file("out.jpg")));
      sys::setfixedclock(sys::datetime{2026, 1, 2, 3, 4, 5});  // random starts repeat
      globalseed = 1;
      if (run) m.run(row.entry);
      if (run && hascheck(row, "window")) {
        if (std::string(row.entry) == "Factions1") {
          TFactionsDlg& w = m.groupwindows().factions();
          w.set("pNGroups", "2");
          w.press("Button1");
          for (const std::string& l : w.Memo1->lines()) r0["said"] += l + "\n";
        } else {
          TPolishClustering& w = m.groupwindows().polish();
          w.set("RandomInitial", "true");
          w.press("BitBtn1");
          r0["said"] += w.MovesMade->caption() + "\n";
        }
      }
      sys::clearfixedclock();
      forms::resetscript();
      tlooks r = looksof(s.graph);
      r["said"] = said() + r0["said"];
      if (std::filesystem::exists(file("out.jpg"))) {
        r["file out.jpg"] = read(file("out.jpg"));
        std::filesystem::remove(file("out.jpg"));
      }
      return r;
    };
    const tlooks unknown = entry("unknown.vna"), without = entry("without.vna");
    EXPECT_EQ(difference(unknown, without), "") << " (with the unknown tie / without it)";
    EXPECT_NE(difference(unknown, entry("unknown.vna", false)), "") << " the run changed nothing";
    if (*row.batch && std::string(row.batch) != "savevna") {
      const std::string line = std::string(row.batch) + (std::string(row.batch) == "savejpg" ? " out.jpg" : "");
      EXPECT_EQ(
          difference(batchrun("loadv unknown.vna\n" + line + "\n"), batchrun("loadv without.vna\n" + line + "\n")), "")
          << line << " (with the unknown tie / without it)";
    }
  }
  std::cout << "unknown tie: " << rowsrun << " rows\n";
}

// Every save of a dataset, by a save entry's dialog of the File menu or by
// a batch line (found as those that write a dataset under the name given), takes the name without the blanks at either
// end: " x" and "x " write x's header and data as "x" does; a name the disk would not keep ("x.", "..") or in a folder
// that is not there ("a/b") is refused in one message naming it, with nothing written.
TEST_F(vscommandtable, EveryDatasetSaveTakesTheNameWithoutBlanksAndRefusesOneTheDiskWouldChange) {
  std::ofstream(file("net.vna"), std::ios::binary) << attributevna(numbervalues, false);
  auto files = [&] {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(base))
      if (e.is_regular_file()) out.insert(e.path().filename().string());
    return out;
  };
  const std::set<std::string> before = files();
  struct saved {
    std::map<std::string, std::string> written;  // each file the run added, with its bytes
    std::string said;
  };
  auto collect = [&](const std::string& said) {
    saved r{{}, said};
    for (const std::string& f : files())
      if (!before.count(f)) {
        r.written[f] = read(file(f));
        std::filesystem::remove(file(f));
      }
    return r;
  };
  // The entry's dialog given name, or the row's batch line with it.
  auto entry = [&](const vsentryrow& row, const std::string& name) {
    {
      TMainForm m;
      tdrawsession& s = m.session();
      sys::scriptedhandler().clear();
      EXPECT_TRUE(s.hooks.loadvna(s, file("net.vna")));
      forms::queue(forms::answerfile(name));
      try {
        m.run(row.entry);
      } catch (const forms::escript&) {  // a dialog of its own first: no save by a file's name
      }
      forms::resetscript();
    }
    return collect(said());
  };
  auto line = [&](const vsentryrow& row, const std::string& name) {
    std::ofstream(file("cmds.txt"), std::ios::binary) << "loadv net.vna\n" << row.batch << " " << name << "\n";
    tdrawsession s;
    sys::scriptedhandler().clear();
    runbatchfile(s, file("cmds.txt"), nullptr);
    const std::string log = read(file("cmds.log"));  // what failed
    std::filesystem::remove(file("cmds.txt"));
    std::filesystem::remove(file("cmds.log"));
    return collect(said() + log);
  };
  int saves = 0;
  for (const vsentryrow& row : vsentryrows) {
    // The File menu's saves, and every batch line that writes.
    const bool saveentry = std::string(row.entry).starts_with("Save");
    if (!saveentry && !std::string(row.batch).starts_with("save")) continue;
    for (const bool batch : {false, true}) {
      if (batch ? !*row.batch : !saveentry) continue;
      auto runwith = [&](const std::string& name) { return batch ? line(row, name) : entry(row, name); };
      const saved plain = runwith("x");
      if (!plain.written.count("x.##h")) continue;  // writes no dataset
      ++saves;
      SCOPED_TRACE(std::string(row.entry) + (batch ? std::string(" by its line ") + row.batch : ""));
      for (const char* padded : {" x", "x "}) {
        const saved o = runwith(padded);
        EXPECT_EQ(o.said, plain.said) << "\"" << padded << "\"";
        std::set<std::string> names, want;
        for (const auto& [f, bytes] : o.written) names.insert(f);
        for (const auto& [f, bytes] : plain.written) want.insert(f);
        EXPECT_EQ(names, want) << "\"" << padded << "\"";
        EXPECT_EQ(o.written.count("x.##d") ? o.written.at("x.##d") : "", plain.written.at("x.##d")) << padded;
      }
      // ".." the dialog gives as the folder above, which names no dataset.
      for (const char* refused : {"x.", "..", "a/b"}) {
        const saved o = runwith(refused);
        EXPECT_TRUE(o.written.empty()) << refused;
        EXPECT_NE(o.said.find(std::string(refused) == ".." && !batch ? "without a name" : refused), std::string::npos)
            << refused << ": " << o.said;
        EXPECT_EQ(std::count(o.said.begin(), o.said.end(), '\n'), 1) << refused << ": " << o.said;
      }
    }
  }
  std::cout << "dataset saves: " << saves << "\n";
  EXPECT_GE(saves, 4);  // three entries, two batch lines at least
}

// ---- the units rule -------------------------------------------------------------------

// An entry that reads tie values or an attribute's numbers, and what it
// makes of them when they are all multiplied by a unit: its looks, places
// and groups those of the run on the fixture as it is, and the attributes
// it writes "invariant", "linear" or "squared" (times the unit or its
// square; "name:kind" for one attribute); none=why for one whose meaning
// keeps the data's unit. Its tie weights (summed, reversed) scale as the
// data. The values it reads, and what it writes back as they are (a saved
// attribute), scale as the data (tie weights, the attribute v).
// A row that groups by an attribute's classes takes no part: scaling a
// code renames its class, which the codes rule covers.
struct vsunitsrow {
  const char* entry;
  const char* scales;  // "ties" or "attribute"
  const char* outputs;
};

// clang-format off
const vsunitsrow vsunitsrows[] = {
    {"LineSizeStrength1", "ties", "invariant"},
    {"ArrowSizeStrength1", "ties", "invariant"},
    {"LineColorStrength1", "ties", "none=a line's colour is the palette entry of its strength rounded to a whole number, in the data's unit"},
    {"Multirelationselection1", "ties", "none=the cut-off is typed in the data's unit"},
    {"Reversevalues1", "ties", "invariant"},
    {"CollapseNodesbyattribute1", "ties", "invariant"},
    {"ScalingOrdination1", "ties", "invariant"},
    // Ties taken as present or absent (above the cut-off 0): the same ties in any unit.
    {"SpringEmbedding1", "ties", "invariant"},
    {"MDS1", "ties", "invariant"},
    {"Gower1", "ties", "invariant"},
    {"PrincipalComponents1", "ties", "invariant"},
    {"Circle1", "ties", "invariant"},
    {"Components1", "ties", "invariant"},
    {"Kcores1", "ties", "invariant"},
    {"GirvanNewman1", "ties", "invariant"},
    {"Centralitymeasures1", "ties", "invariant"},
    {"PREmeasures1", "ties", "invariant"},
    {"EgoNetworkModel1", "ties", "invariant"},
    {"WholeNetworkmodel1", "ties", "invariant"},
    {"Simmelianties1", "ties", "invariant"},
    {"Symmetrize1", "ties", "invariant"},
    {"Reciprocalties1", "ties", "invariant"},
    {"NodeSizeAttrib1", "attribute", "invariant"},
    {"LabelSizeAttrib1", "attribute", "invariant"},
    {"Attribsascoordinates1", "attribute", "invariant"},
    {"ContinuousAttribute1", "attribute", "invariant"},
    {"Zintrelmetrics1", "attribute", "Alpha_Attenuation_0.5:linear Fragmentation:invariant"},
    {"SaveAttributes1", "attribute", "linear"},
    {"ProspectsandLevers1", "attribute", "none=an adoption index is a proportion, its non-adoption 1 less it: no unit to change"},
    {"LabelText1", "attribute", "none=labels print the values with the decimals the person asks for"},
};
// clang-format on

// The entries reading tie values drive their dialogs with the relation r.
const std::map<std::string, attrdriver>& tiedrivers() {
  static const std::map<std::string, attrdriver> d = {
      {"LineSizeStrength1", modal("LineSizeStrength1", "Tlinewidthdlg", {{"ComboBox1", "r"}}, "OKBtn")},
      {"ArrowSizeStrength1", modal("ArrowSizeStrength1", "TArrowSizeByAttr",
                                   {{"ComboBox1", "r"}, {"pMinSize", "2"}, {"pMaxSize", "10"}}, "OKBtn")},
      {"Reversevalues1", modal("Reversevalues1", "Treversedlg", {{"RelationsList", "r"}}, "OKBtn")},
      {"CollapseNodesbyattribute1", modal("CollapseNodesbyattribute1", "TCollapseNodesByAttribute",
                                          {{"ComboBox1", "g"}, {"Method", "Sum"}}, "OKBtn")},
      {"ScalingOrdination1", tool<TOrdinationDlg>(
                                 "ScalingOrdination1", [](TMainForm& m) { return &m.layouttools().ordination(); },
                                 {{"ComboBox1", "r"}}, "BitBtn1")},
  };
  return d;
}

TEST_F(vscommandtable, NumbersInAnyUnitGiveTheSameLooksAndScaledResults) {
  auto fixture = [](double tieunit, double attrunit) {
    const double v[] = {1, 2, 1.5, 4, 2.5, 3};
    const char* groups[] = {"a", "b", "a", "c", "b", "c"};
    std::string s = "*Node data\nID v g\n", places = "*Node properties\nID x y\n";
    for (int i = 0; i < 6; ++i) {
      const std::string id(1, static_cast<char>('A' + i));
      s += id + " " + times(v[i], attrunit) + " " + groups[i] + "\n";
      places += id + " " + std::to_string(40 * (i + 1)) + " " + std::to_string(30 + 20 * (i % 3)) + "\n";
    }
    const std::pair<const char*, double> ties[] = {{"A B", 1}, {"B C", 2}, {"C D", 3}, {"D E", 1.5},
                                                   {"E F", 2}, {"F A", 4}, {"A C", 1}, {"B E", 3}};
    std::string links = "*Tie data\nfrom to r\n";
    for (const auto& [t, w] : ties) links += std::string(t) + " " + times(w, tieunit) + "\n";
    return s + places + links;
  };
  // The numbers of a look: a tie's weights by relation, the rest its text.
  struct split {
    std::vector<double> weights;
    std::string rest;
  };
  auto splittie = [](const std::string& look) {
    split r;
    std::stringstream in(look);
    std::vector<std::string> parts;
    for (std::string w; std::getline(in, w, ',');) parts.push_back(w);
    for (std::size_t k = 0; k + 2 < parts.size(); ++k) r.weights.push_back(std::stod(parts[k]));
    for (std::size_t k = parts.size() >= 2 ? parts.size() - 2 : 0; k < parts.size(); ++k) r.rest += parts[k] + ",";
    return r;
  };
  auto number = [](const std::string& s, double& x) {
    char* end = nullptr;
    x = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == 0;
  };
  auto close = [](double got, double want) {
    return std::fabs(got - want) <= 1e-5 * std::max(std::fabs(want), 1e-300) || got == want;
  };
  int rowsrun = 0, exempt = 0;
  for (const vsunitsrow& row : vsunitsrows) {
    const std::string outputs = row.outputs;
    if (outputs.rfind("none=", 0) == 0) {
      EXPECT_GT(outputs.size(), 5u) << row.entry << " says why";
      ++exempt;
      continue;
    }
    const bool ties = std::string(row.scales) == "ties";
    // An entry of the unknown-tie rule runs as there: its modal form's button pressed.
    std::string button;
    const vsentryrow* entryrow = nullptr;
    for (const vsentryrow& r : vsentryrows)
      if (std::string(r.entry) == row.entry) entryrow = &r;
    ASSERT_NE(entryrow, nullptr) << row.entry;
    const bool tierule = hascheck(*entryrow, "tie", &button);
    const attrdriver bytie = [&](TMainForm& m, tlooks&) {
      if (!button.empty())
        forms::queue(forms::answerform("", [button](forms::tform& f) {
          const int r = f.press(button);
          return r == sys::mrnone ? sys::mrcancel : r;
        }));
      m.run(row.entry);
    };
    const auto& drivers = ties ? tiedrivers() : attrdrivers();
    ASSERT_TRUE(drivers.count(row.entry) || (ties && tierule)) << row.entry << " has no driver";
    const attrdriver& driver = drivers.count(row.entry) ? drivers.at(row.entry) : bytie;
    ++rowsrun;
    // The power of the unit of each attribute it writes ("" for the rest).
    std::map<std::string, int> powers;
    {
      std::istringstream in(outputs);
      for (std::string w; in >> w;) {
        const auto colon = w.find(':');
        const std::string kind = colon == std::string::npos ? w : w.substr(colon + 1);
        ASSERT_TRUE(kind == "invariant" || kind == "linear" || kind == "squared") << row.entry << ": " << w;
        powers[colon == std::string::npos ? "" : w.substr(0, colon)] = kind == "invariant" ? 0
                                                                       : kind == "linear"  ? 1
                                                                                           : 2;
      }
    }
    auto entry = [&](double unit) {
      std::ofstream(file("units.vna"), std::ios::binary | std::ios::trunc) << fixture(ties ? unit : 1, ties ? 1 : unit);
      TMainForm m;
      tdrawsession& s = m.session();
      sys::scriptedhandler().clear();
      forms::resetscript();
      EXPECT_TRUE(s.hooks.loadvna(s, file("units.vna")));
      tlooks mine;
      sys::setfixedclock(sys::datetime{2026, 1, 2, 3, 4, 5});
      globalseed = 1;
      driver(m, mine);
      sys::clearfixedclock();
      EXPECT_EQ(forms::pendinganswers(), 0u) << row.entry << ": its dialog never showed";
      forms::resetscript();
      tlooks r = looksof(s.graph);
      mine.erase("noplaces");
      r.insert(mine.begin(), mine.end());
      r["said"] = said();
      return r;
    };
    const tlooks base = entry(1);
    for (const double unit : {1e-8, 1e8}) {
      SCOPED_TRACE(std::string(row.entry) + " in units of " + times(1, unit));
      const tlooks got = entry(unit);
      ASSERT_EQ(got.size(), base.size()) << difference(got, base);
      for (const auto& [key, want] : base) {
        const auto it = got.find(key);
        ASSERT_NE(it, got.end()) << key;
        const std::string& have = it->second;
        double x = 0, y = 0;
        if (key.rfind("tie ", 0) == 0) {
          // The weights scale as the data, the looks stay.
          const split a = splittie(have), b = splittie(want);
          EXPECT_EQ(a.rest, b.rest) << key;
          ASSERT_EQ(a.weights.size(), b.weights.size()) << key;
          // Relation r (the first) is the one scaled.
          for (std::size_t k = 0; k < a.weights.size(); ++k)
            EXPECT_TRUE(close(a.weights[k], b.weights[k] * (ties && k == 0 ? unit : 1)))
                << key << ": " << a.weights[k] << " / " << b.weights[k];
        } else if ((key.rfind("attribute:", 0) == 0 || key.rfind("saved:", 0) == 0) && number(want, y) &&
                   number(have, x) && y != -999) {
          // The attribute read scales as the data; what the run wrote as its row says.
          const std::string column = key.substr(key.find(':') + 1, key.find(' ') - key.find(':') - 1);
          const bool read = column == "v" || column == "g" || column == "ID" || key.rfind("saved:", 0) == 0;
          if (!read) {
            ASSERT_TRUE(powers.count(column) || powers.count("")) << row.entry << " writes " << column;
          }
          const int power = read ? 0 : powers.count(column) ? powers[column] : powers[""];
          const double factor = read ? (column == "v" && !ties ? unit : 1) : std::pow(unit, power);
          // What the run wrote shows three decimals of its value.
          EXPECT_TRUE(read ? close(x, y * factor)
                           : std::fabs(x - y * factor) <= 1e-3 * std::fabs(y * factor) + 5e-4 * factor)
              << key << ": " << have << " / " << want << " x " << factor;
        } else {
          EXPECT_EQ(have, want) << key;
        }
      }
    }
  }
  // Every entry that reads an attribute's numbers has a row, or groups by classes.
  std::set<std::string> named;
  for (const vsunitsrow& r : vsunitsrows) EXPECT_TRUE(named.insert(r.entry).second) << r.entry << " has two rows";
  for (const vsentryrow& r : vsentryrows)
    if (std::string(r.reads).find("attribute") != std::string::npos && hascheck(r, "attr") && !hascheck(r, "codes")) {
      EXPECT_TRUE(named.count(r.entry)) << r.entry << " reads an attribute but has no units row";
    }
  EXPECT_GT(rowsrun, 0);
  std::cout << "units: " << rowsrun << " rows, " << exempt << " exempt\n";
}

}  // namespace
}  // namespace vt::drawing
