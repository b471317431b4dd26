// Every numeric box of the drawing program's dialogs and tool windows given
// a fraction, a number past 32 bits, a word and a whole number just past
// its range (a count below its meaning): a whole-number box refuses
// each in one message naming the box, its range and the text, and nothing
// runs (a modal dialog stays open: its OK gives no result); a real box
// refuses the word and uses the fraction; every box uses a 3. A range is
// what the box means (what the drawing can show), never the whole 32-bit
// range unless the box holds a seed. Each box is reached as a person
// reaches it, by its main window's entry and the dialog or tool window it
// opens, save two windows whose boxes act only in a state the entry does
// not give (said beside their rows).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drawing/app/vs_groupwindows.h"
#include "drawing/app/vs_layouttools.h"
#include "drawing/app/vs_layoutwindows.h"
#include "drawing/app/vs_mainform.h"
#include "drawing/app/vs_optionwindows.h"
#include "drawing/app/vs_styledialogs.h"
#include "drawing/app/vs_stylewindows.h"
#include "drawing/app/vs_transformwindows.h"
#include "drawing/model/utgraph2.h"
#include "drawing/model/utgraph2layouts.h"
#include "platform/forms/script.h"
#include "platform/system/messages.h"
#include "tests/drawing/app/vsapptest.h"
#include "tests/drawing/model/drawtest.h"

namespace vt::drawing {
namespace {

class numericboxes : public test::vsapptest {
 public:
  numericboxes() : vsapptest("numericboxes") {}
  void SetUp() override {
    vsapptest::SetUp();
    build();
    hooks.redraw = [this] { ++effects; };
    hooks.refresh = [this] { ++effects; };
  }
  // The network each row starts from (a random network replaces it).
  void build() {
    g.settings = tdrawsettings{};
    layout = tlayoutsettings{};
    test::buildgraph(g, 4, {{1, 2}, {2, 3}, {3, 4}, {1, 3}});
    g.settings.drawrect = {0, 0, 440, 340};
    for (std::int32_t i = 1; i <= 4; ++i) {
      g.node(i).x = 40 * i;
      g.node(i).y = 30 + 20 * (i % 2);
    }
    g.alist = {"ID"};
    const std::int32_t a = g.GetAttributePosition("v", true);
    for (std::int32_t i = 1; i <= 4; ++i) g.setattributevalue(i, a, std::to_string(i));
  }
  static std::vector<std::string> said() {
    std::vector<std::string> r;
    for (const auto& m : sys::scriptedhandler().shown) r.push_back(m.text);
    return r;
  }
  // What the boxes may change: the nodes' places, sizes, rims and label
  // offsets, the ties' widths and heads, the attributes and the settings
  // the dialogs keep.
  static std::string stateof(const TGraph& g) {
    std::string s = std::to_string(g.np) + "/" + std::to_string(g.nl) + "/" + std::to_string(g.alist.size());
    for (std::int32_t i = 1; i <= g.np; ++i) {
      const tnode& n = g.node(i);
      for (std::int32_t v : {n.x, n.y, n.size, n.font.size, n.rimsize, n.gapx, n.gapy}) s += "," + std::to_string(v);
      s += ";";
    }
    for (std::int32_t k = 1; k <= g.nl; ++k) {
      const TLink& l = g.link(k);
      for (std::int32_t v : {l.size, l.headsize, l.sharpness}) s += "," + std::to_string(v);
      s += l.active ? "a;" : "-;";
    }
    const tdrawsettings& d = g.settings;
    for (std::int32_t v : {d.defaultnodesize, d.defaultfontsize, d.defaultrimsize, d.defaultlinksize, d.defaultheadsize,
                           d.defaultsharpness, d.leftmargin, d.topmargin, d.defaultlabelgapx, d.defaultlabelgapy})
      s += "," + std::to_string(v);
    return s;
  }
  std::string state() const {
    return stateof(g) + ";" + std::to_string(layout.iterationlimit) + "," + std::to_string(layout.componentdistance);
  }
  // The modal form cls answered: the box gets text and ok is pressed; a
  // refused OK (the form stays open) is then cancelled.
  static void answer(const std::string& cls, const std::string& box, const std::string& text,
                     const std::string& ok = "OKBtn") {
    forms::queue(forms::answerform(cls, [=](forms::tform& f) {
      f.set(box, text);
      const int r = f.press(ok);
      return r == sys::mrnone ? sys::mrcancel : r;
    }));
  }
  TGraph g;
  tlayoutsettings layout;
  tgroupwindowhooks hooks;
  int effects = 0;
};

struct boxrow {
  const char* box;
  const char* caption;  // what the refusal calls it
  const char* range;    // "lo to hi" of a whole-number box; nullptr for a real one
  // Gives the box the text and runs what the box serves; true when it ran.
  std::function<bool(numericboxes&, const std::string&)> drive;
  const char* outside = nullptr;  // a whole number just past the range, refused
  bool seed = false;              // the whole 32-bit range is meant
};

const char* const whole = "-2147483648 to 2147483647";
const char* const fromzero = "0 to 2147483647";
const char* const fromone = "1 to 2147483647";

// A tool window's box and the button that acts on it; it ran when the
// window redrew, refreshed or wrote a line.
template <class window>
bool press(numericboxes& t, window& w, const std::string& box, const std::string& text, const std::string& button) {
  w.set(box, text);
  const int before = t.effects;
  w.press(button);
  return t.effects > before;
}

// The fixture's network on a main window, as opened; and the window's
// network and settings back into the fixture after a run, so that what the
// run changed is the fixture's state.
void open(numericboxes& t, TMainForm& m) {
  tdrawsession& s = m.session();
  s.graph.copy(t.g);
  s.graph.alist = t.g.alist;  // the copy takes the nodes' values, not the names
  s.graph.settings = t.g.settings;
  s.layout = t.layout;
  s.files.networkloaded = true;
}
void back(numericboxes& t, TMainForm& m) {
  tdrawsession& s = m.session();
  t.g.copy(s.graph);
  t.g.alist = s.graph.alist;
  t.g.settings = s.graph.settings;
  t.layout = s.layout;
  forms::resetscript();
}

using sets = std::vector<std::pair<std::string, std::string>>;

// An entry of the main window whose modal dialog cls has the box: the
// controls set, the box given the text and ok pressed (a refused press,
// the dialog staying open, then cancelled); it ran when ok closed it.
bool modalentry(numericboxes& t, const std::string& entry, const std::string& cls, const sets& before,
                const std::string& box, const std::string& text, const std::string& ok = "OKBtn") {
  TMainForm m;
  open(t, m);
  bool accepted = false;
  forms::queue(forms::answerform(cls, [&](forms::tform& f) {
    for (const auto& [k, v] : before) f.set(k, v);
    f.set(box, text);
    const int r = f.press(ok);
    accepted = r == sys::mrok;
    return r == sys::mrnone ? sys::mrcancel : r;
  }));
  m.run(entry);
  EXPECT_EQ(forms::pendinganswers(), 0u) << entry << ": " << cls << " never showed";
  back(t, m);
  return accepted;
}

boxrow modalrow(const char* entry, const char* cls, sets before, const char* box, const char* caption,
                const char* range, const char* outside = nullptr, const char* ok = "OKBtn") {
  return {box, caption, range,
          [=](numericboxes& t, const std::string& s) { return modalentry(t, entry, cls, before, box, s, ok); },
          outside};
}

// An entry that opens a tool window (which) with the box: the controls
// set, the box given the text and the button pressed; it ran when the
// network or its settings changed.
template <class window>
boxrow toolrow(const char* entry, std::function<window&(TMainForm&)> which, sets before, const char* box,
               const char* caption, const char* range, const char* button, const char* outside = nullptr) {
  return {box, caption, range,
          [=](numericboxes& t, const std::string& s) {
            TMainForm m;
            open(t, m);
            m.run(entry);
            window& w = which(m);
            const std::string was = numericboxes::stateof(m.session().graph);
            for (const auto& [k, v] : before) w.set(k, v);
            w.set(box, s);
            w.press(button);
            const bool ran = numericboxes::stateof(m.session().graph) != was;
            back(t, m);
            return ran;
          },
          outside};
}

// Girvan-Newman's modal dialog: its Run button writes the divisions into
// its memo and the dialog stays open until closed; it ran when they were written.
bool girvannewman(numericboxes& t, const std::string& box, const std::string& text) {
  TMainForm m;
  open(t, m);
  bool wrote = false;
  forms::queue(forms::answerform("TNewmanGirvan", [&](forms::tform& f) {
    f.set(box, text);
    f.press("BitBtn1");
    wrote = !m.groupwindows().girvannewman().Memo1->lines().empty();
    return sys::mrcancel;
  }));
  m.run("GirvanNewman1");
  back(t, m);
  return wrote;
}

// A prompt of the main window's Properties or Default properties menu (an
// input box that comes back after a refusal, then cancelled), on the
// fixture's network; it ran when the network or its settings changed.
bool prompt(numericboxes& t, const std::string& entry, const std::string& text) {
  TMainForm m;
  open(t, m);
  const std::string before = numericboxes::stateof(m.session().graph);
  forms::queue({forms::answerinput(text), forms::answercancel()});
  m.run(entry);
  const bool ran = numericboxes::stateof(m.session().graph) != before;
  back(t, m);
  return ran;
}

// A row of each of those prompts.
boxrow promptrow(const char* entry, const char* caption, const char* range, const char* outside) {
  return {entry, caption, range, [entry](numericboxes& t, const std::string& s) { return prompt(t, entry, s); },
          outside};
}

const std::vector<boxrow>& rows() {
  static const std::vector<boxrow> r = {
      modalrow("SpringEmbedding1", "TMdsDlg", {}, "pMaxit", "No. of iterations:", fromzero, "-1"),
      modalrow("SpringEmbedding1", "TMdsDlg", {}, "pcompdist", "Distance between components:", fromzero, "-1"),
      modalrow("Random1", "Trandomgraphfrm", {}, "pNumNodes", "Number of Nodes:", fromone, "0"),
      // The form opens with no nodes.
      modalrow("Random1", "Trandomgraphfrm", {{"pNumNodes", "4"}}, "pNumTies", "Number of Ties:", fromzero, "-1"),
      modalrow("Reciprocalties1", "TReciprocalTiesDlg", {}, "Edit1", "Reciprocal Ties: Line thickness:", "1 to 100",
               "101"),
      modalrow("Reciprocalties1", "TReciprocalTiesDlg", {}, "Edit2", "Non-Reciprocal Ties: Line thickness:", "1 to 100",
               "0"),
      modalrow("NodeSizeGeneral1", "TAskNodeSize", {}, "LabeledEdit1", "Size of nodes (in points):", "0 to 500", "501"),
      modalrow("NodeSizeAttrib1", "Tattribsizedlg", {{"ComboBox1", "v"}}, "pMinSize", "Minimum node size:", "0 to 500",
               "-1"),
      modalrow("NodeSizeAttrib1", "Tattribsizedlg", {{"ComboBox1", "v"}}, "pMaxSize", "Maximum node size:", "0 to 500",
               "501"),
      modalrow("LabelPosition1", "Tlabelpositiondlg", {}, "pGapX", "Horizontal offset:", "-1000 to 1000", "-1001"),
      modalrow("LabelPosition1", "Tlabelpositiondlg", {}, "pGapY", "Vertical offset:", "-1000 to 1000", "1001"),
      modalrow("LabelSizeGeneral1", "TAskLabelSize", {}, "LabeledEdit1", "Size of labels (in points):", "1 to 200",
               "0"),
      modalrow("LabelSizeAttrib1", "Tlabelsizebyattribdlg", {{"ComboBox1", "v"}}, "pMaxSize",
               "Maximum label size:", "0 to 200", "201"),
      modalrow("LineSizeStrength1", "Tlinewidthdlg", {{"ComboBox1", "r"}}, "pMinSize",
               "Minimum line width:", "0 to 100", "-1"),
      modalrow("ArrowSizeStrength1", "TArrowSizeByAttr", {{"ComboBox1", "r"}}, "pMaxSize", "Maximum size:", "0 to 500",
               "501"),
      {"LabeledEdit1", "Width of lines:", "0 to 100",
       [](numericboxes& t, const std::string& s) {
         // Its button applies and the dialog stays open until closed.
         TMainForm m;
         open(t, m);
         const std::string before = numericboxes::stateof(m.session().graph);
         forms::queue(forms::answerform("TAskLineSize", [=](forms::tform& f) {
           f.set("LabeledEdit1", s);
           f.press("BitBtn1");
           return sys::mrcancel;
         }));
         m.run("LineSizeAll1");
         const bool ran = numericboxes::stateof(m.session().graph) != before;
         back(t, m);
         return ran;
       },
       "101"},
      promptrow("RimSize1", "Size of rims around nodes (in points):", "0 to 100", "101"),
      promptrow("ArrowSizeGeneral1", "Size of arrowhead (in points):", "0 to 500", "501"),
      promptrow("ArrowSharpness1", "Sharpness of arrow head (in degrees):", "0 to 180", "181"),
      promptrow("DefNodeSize1", "Size of nodes (in points):", "0 to 500", "-1"),
      promptrow("DefLabelSize1", "Size of font (in points):", "1 to 200", "0"),
      promptrow("DefRimSize1", "Size of rims around nodes (in points):", "0 to 100", "-1"),
      promptrow("DefLineSize1", "Width of line (in points):", "0 to 100", "101"),
      promptrow("DefArrowSize1", "Size of arrowhead (in points):", "0 to 500", "-1"),
      promptrow("DefArrowSharpness1", "Sharpness of arrow head (in degrees):", "0 to 180", "-1"),
      // Girvan-Newman: its Run button writes the divisions and the dialog stays open.
      {"pMaximum", "Maximum:", fromone,
       [](numericboxes& t, const std::string& s) { return girvannewman(t, "pMaximum", s); }, "0"},
      {"pMinimum", "Minimum:", fromone,
       [](numericboxes& t, const std::string& s) { return girvannewman(t, "pMinimum", s); }, "0"},
      toolrow<TFactionsDlg>(
          "Factions1", [](TMainForm& m) -> TFactionsDlg& { return m.groupwindows().factions(); }, {}, "pNGroups",
          "No. of groups desired:", fromone, "Button1", "0"),
      toolrow<TPolishClustering>(
          "Polish1", [](TMainForm& m) -> TPolishClustering& { return m.groupwindows().polish(); },
          {{"RandomInitial", "true"}}, "MaxIterations", "Maximum Iterations", fromzero, "BitBtn1", "-1"),
      modalrow("Zintrelmetrics1", "TZintrelMetricsDlg", {}, "pAlpha", "Alpha:", nullptr, nullptr, "OkBtn"),
      modalrow("ProspectsandLevers1", "TProspectsAndLeversDlg", {}, "pAlpha", "Alpha:", nullptr, nullptr, "OkBtn"),
      toolrow<TRotateDlg>(
          "MoveRotate1", [](TMainForm& m) -> TRotateDlg& { return m.layouttools().rotate(); }, {}, "pzoomratio", "Zoom",
          nullptr, "UpDown1Right"),
      toolrow<TRotateDlg>(
          "MoveRotate1", [](TMainForm& m) -> TRotateDlg& { return m.layouttools().rotate(); }, {}, "pshiftamt",
          "Shift Network", "-1000 to 1000", "UpDown3Right", "1001"),
      toolrow<TRotateDlg>(
          "MoveRotate1", [](TMainForm& m) -> TRotateDlg& { return m.layouttools().rotate(); }, {}, "pdegrees", "Rotate",
          nullptr, "UpDown4Left"),
      toolrow<TRelationDlg>(
          "Multirelationselection1", [](TMainForm& m) -> TRelationDlg& { return m.layouttools().relations(); }, {},
          "pIncrement", "Increment:", "1 to 32767", "UpDown1Up", "0"),
      toolrow<TRelationDlg>(
          "Multirelationselection1", [](TMainForm& m) -> TRelationDlg& { return m.layouttools().relations(); }, {},
          "pCutoff", "Cut-off", nullptr, "StepButton"),
      // With no relation ticked every line is multiplex: a window of its own,
      // as the main window's relation tab ticks the shown relation.
      {"MultiplexSize", "Thickness:", "0 to 100",
       [](numericboxes& t, const std::string& s) {
         Tcolorlinesbyrelationdlg d;
         d.activate(t.g, trelationchoice{});
         d.redraw = [&t] { ++t.effects; };
         return press(t, d, "MultiplexSize", s, "ApplyBtn");
       },
       "-1"},
      // Until an ego is chosen the viewer only redraws: a window of its own.
      {"FromValue", "Geodesic distance FROM ego:", "0 to 32767",
       [](numericboxes& t, const std::string& s) {
         TEgoNetViewer d(t.g, t.hooks);
         d.showviewer();
         const int before = t.effects;
         d.set("FromValue", s);
         return t.effects > before;
       },
       "32768"},
      toolrow<TPropertiesDlg>(
          "General1", [](TMainForm& m) -> TPropertiesDlg& { return m.transformwindows().properties(); }, {},
          "pLeftMargin", "Left Margin:", "0 to 10000", "ApplyBtn", "10001"),
  };
  return r;
}

TEST_F(numericboxes, EveryBoxUsesTheValueOrRefusesItByName) {
  for (const boxrow& row : rows()) {
    const bool real = row.range == nullptr;
    if (!real && !row.seed) {
      EXPECT_STRNE(row.range, whole) << row.caption << " refuses with the 32-bit range";
    }
    std::vector<std::string> texts = {"3", "2.5", "2147483648", "abc"};
    if (row.outside) texts.emplace_back(row.outside);
    for (const std::string& text : texts) {
      if (real && text == "2147483648") continue;  // a number like any other
      SCOPED_TRACE(std::string(row.caption) + " " + row.box + " = " + text);
      const bool refused = text == "abc" || (!real && text != "3");
      build();  // each text from the fixture's network
      sys::scriptedhandler().clear();
      const std::string before = state();
      effects = 0;
      const bool ran = row.drive(*this, text);
      if (!refused) {
        EXPECT_TRUE(ran);
        continue;
      }
      const std::string what = real ? "a number" : std::string("a whole number from ") + row.range;
      const std::string caption = row.caption;
      const std::string named = caption + (caption.back() == ':' ? " " : ": ");
      EXPECT_EQ(said(), std::vector<std::string>{named + "not " + what + ": " + text});
      EXPECT_FALSE(ran);
      EXPECT_EQ(state(), before);
    }
  }
}

}  // namespace
}  // namespace vt::drawing
