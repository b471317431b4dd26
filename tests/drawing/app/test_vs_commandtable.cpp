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
//           refusal, or what it changes the same for every node. Run by
//           the routine the entry's window calls and by its batch line.
//   codes   classes are exact texts: 1, 1.4, 1.5, 2 give what a, b, c, d do
//           (no code rounded into another class).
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
#include "drawing/app/vs_mainform.h"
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
    for (std::int32_t rel = 1; rel <= g.nr; ++rel) w += std::to_string(l.getweight(rel)) + ",";
    r["tie " + id(l.f) + " " + id(l.t)] = w + std::to_string(l.color) + "," + std::to_string(l.size);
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

std::string said() {
  std::string r;
  for (const auto& m : sys::scriptedhandler().shown) r += m.text + "\n";
  return r;
}

// ---- the attribute and code invariants ------------------------------------------------

// An entry's run on the graph by attribute a, as its window or dialog runs
// it (the windows call these); what it computes beside the looks goes to r.
using attrdriver = std::function<void(TGraph& g, std::int32_t a, tlooks& r)>;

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

const std::map<std::string, attrdriver>& attrdrivers() {
  static const std::map<std::string, attrdriver> d = {
      {"Attribsascoordinates1", [](TGraph& g, std::int32_t a, tlooks&) { attributelayout(g, a, a); }},
      {"ProspectsandLevers1",
       [](TGraph& g, std::int32_t a, tlooks& r) {
         prospectsettings s;
         s.adoption = s.importance = g.alist[a];
         for (const std::string& l : prospectsandlevers(g, s)) r["said"] += l + "\n";
       }},
      {"PembysChart1",
       [](TGraph& g, std::int32_t a, tlooks& r) {
         // How many values are listed to tick, and the chart of the value of C.
         pembychart p;
         p.snapshot(g);
         std::vector<std::string> values;
         std::vector<bool> ticked;
         pembychart::groups(g, a, values, ticked);
         r["values"] = std::to_string(values.size());
         const auto first = std::find(values.begin(), values.end(), g.attribute(g.findnode("C", false), a));
         for (std::size_t k = 0; k < ticked.size(); ++k) ticked[k] = values.begin() + k == first;
         p.apply(g, a, values, ticked, pembyoptions{});
       }},
      {"Polish1",
       [](TGraph& g, std::int32_t a, tlooks& r) {
         polishsettings s;
         s.attribute = g.alist[a];
         s.randominitial = false;
         std::int32_t moves = 0;
         const std::string why = polishclustering(g, s, moves, nullptr);
         if (why.empty()) r["moves"] = std::to_string(moves);
         else r["said"] = why + "\n";
       }},
      {"Zintrelmetrics1",
       [](TGraph& g, std::int32_t a, tlooks& r) {
         zintrelsettings s;
         s.weightattribute = g.alist[a];
         for (const std::string& l : zintrelmetrics(g, s)) r["said"] += l + "\n";
       }},
      {"SaveAttributes1",
       [](TGraph& g, std::int32_t, tlooks& r) {
         // The dataset as written, read back: its cells by node and column.
         const std::string fn =
             (std::filesystem::temp_directory_path() / ("vsattributes-" + std::to_string(getpid()))).string();
         if (!saveattributedataset(g, fn)) return;
         tsmatds m;
         if (!m.load(fn)) return;
         for (std::int32_t i = 1; i <= m.nr; ++i)
           for (std::int32_t j = 1; j <= m.nc; ++j)
             r["saved:" + m.cdvn.getvalue(j) + " " + m.rdvn.getvalue(i)] = std::to_string(m.getvalue(i, j));
       }},
      {"CategoricalAttribute1",
       [](TGraph& g, std::int32_t a, tlooks& r) {
         timat t;
         if (groupbycategoricaltargets(g, a, t)) targetlooks(g, t, r);
       }},
      {"ContinuousAttribute1",
       [](TGraph& g, std::int32_t a, tlooks& r) {
         // Up to the layout's scale, its node count n: (t - 1) / n.
         tsmat t;
         if (!groupbycontinuoustargets(g, a, t)) return;
         for (std::int32_t i = 1; i <= t.nr; ++i)
           for (std::int32_t j = 1; j <= t.nc; ++j)
             if (t.getvalue(i, j) != 0) t.fput(i, j, (t.getvalue(i, j) - 1) / t.nr);
         targetlooks(g, t, r);
       }},
      {"AttributeRelation1",
       [](TGraph& g, std::int32_t a, tlooks&) { attribtorelation(g, g.alist[a], attribtorelationname(g.alist[a])); }},
      {"CollapseNodesbyattribute1",
       [](TGraph& g, std::int32_t a, tlooks&) { collapsenodesbyattribute(g, g.alist[a], collapsefrequency); }},
      {"NodeColorAttrib1", [](TGraph& g, std::int32_t a, tlooks&) { colornodegroups(g, a); }},
      {"NodeSizeAttrib1",
       [](TGraph& g, std::int32_t a, tlooks&) {
         tsizesettings s;
         sizenodes(g, a, s, g.settings.defaultnodesize);
       }},
      {"NodeShapeAttrib1",
       [](TGraph& g, std::int32_t a, tlooks&) {
         const auto groups = groupsinorder(g, a);
         std::vector<tshape> shapes;
         for (std::size_t k = 1; k <= groups.size(); ++k) shapes.push_back(groupshape(static_cast<std::int32_t>(k)));
         shapegroups(g, groups, shapes);
       }},
      {"LabelText1",
       [](TGraph& g, std::int32_t a, tlooks&) {
         std::vector<std::string> texts;
         labeltextsbyattrib(g, a, 2, texts);
         applylabeltexts(g, texts);
       }},
      {"LabelColorAttrib1",
       [](TGraph& g, std::int32_t a, tlooks&) {
         const auto groups = groupssorted(g, a);
         std::vector<tcolorref> colors;
         for (std::size_t k = 1; k <= groups.size(); ++k)
           colors.push_back(partitioncolor(static_cast<std::int32_t>(k)));
         labelcolorgroups(g, groups, colors);
       }},
      {"LabelSizeAttrib1", [](TGraph& g, std::int32_t a, tlooks&) { labelsizebyattrib(g, a, 4, 16); }},
      {"LineColorAttrib1",
       [](TGraph& g, std::int32_t a, tlooks& r) {
         g.saveactivelinks();
         const tgroupcounts c = colorlinesbygroups(g, a, colors::red, colors::blue, true, true);
         r["counts"] = std::to_string(c.within) + "/" + std::to_string(c.between);
       }},
      {"Partitioncolors1",
       [](TGraph& g, std::int32_t a, tlooks&) {
         g.currentattr = a;
         g.colorbyattrib(g.currentattr);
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
    TGraph g;
    attributegraph(g, values, lose);
    sys::scriptedhandler().clear();
    if (!opened) attrdrivers().at(row.entry)(g, 1, r.looks);
    tlooks mine = r.looks;
    r.said = said() + mine["said"];  // what the routine returns to be shown
    mine.erase("said");
    r.looks = looksof(g);
    r.looks.insert(mine.begin(), mine.end());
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
      TGraph g;
      attributegraph(g, values, false);
      tlooks r;
      attrdrivers().at(row.entry)(g, 1, r);
      // By index: super nodes are named by their values.
      for (const auto& [key, value] : looksof(g, true))
        if (key.rfind("label ", 0) != 0 && key.rfind("attribute:", 0) != 0) r[key] = value;
      return r;
    };
    sys::scriptedhandler().clear();
    EXPECT_EQ(difference(run(codes), run(words)), "") << " (1, 1.4, 1.5, 2 / a, b, c, d)";
    EXPECT_EQ(said(), "");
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

}  // namespace
}  // namespace vt::drawing
