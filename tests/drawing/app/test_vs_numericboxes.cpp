// Every numeric box of the drawing program's dialogs and tool windows given
// a fraction, a number past 32 bits, a word and a whole number just past
// its range (a count below its meaning): a whole-number box refuses
// each in one message naming the box, its range and the text, and nothing
// runs (a modal dialog stays open: its OK gives no result); a real box
// refuses the word and uses the fraction; every box uses a 3. A range is
// what the box means (what the drawing can show), never the whole 32-bit
// range unless the box holds a seed.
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

// A prompt of the main window's Properties or Default properties menu (an
// input box that comes back after a refusal, then cancelled), on the
// fixture's network; it ran when the network or its settings changed.
bool prompt(numericboxes& t, const std::string& entry, const std::string& text) {
  TMainForm m;
  TGraph& g = m.session().graph;
  g.copy(t.g);
  g.settings = t.g.settings;
  const std::string before = numericboxes::stateof(g);
  forms::queue({forms::answerinput(text), forms::answercancel()});
  m.run(entry);
  forms::resetscript();
  return numericboxes::stateof(g) != before;
}

// A row of each of those prompts.
boxrow promptrow(const char* entry, const char* caption, const char* range, const char* outside) {
  return {entry, caption, range, [entry](numericboxes& t, const std::string& s) { return prompt(t, entry, s); },
          outside};
}

// A dialog of sizes from and to by an attribute or a relation.
boxrow rangerow(trangekind k, const char* cls, const char* box, const char* caption, const char* range,
                const char* outside) {
  return {box, caption, range,
          [k, cls, box](numericboxes& t, const std::string& s) {
            trangedlg d(k);
            tstylesettings st;
            numericboxes::answer(cls, box, s);
            if (k == trangekind::labelsize) return runlabelsizes(t.g, d, st);
            if (k == trangekind::linewidth) return runlinewidths(t.g, d, st);
            return runarrowsizes(t.g, d, st);
          },
          outside};
}

const std::vector<boxrow>& rows() {
  static const std::vector<boxrow> r = {
      {"pMaxit", "No. of iterations:", fromzero,
       [](numericboxes&, const std::string& s) {
         TMdsDlg d;
         tmdsdialog m;
         numericboxes::answer("TMdsDlg", "pMaxit", s);
         return d.ask(m);
       },
       "-1"},
      {"pcompdist", "Distance between components:", fromzero,
       [](numericboxes&, const std::string& s) {
         TMdsDlg d;
         tmdsdialog m;
         numericboxes::answer("TMdsDlg", "pcompdist", s);
         return d.ask(m);
       },
       "-1"},
      {"pNumNodes", "Number of Nodes:", fromone,
       [](numericboxes& t, const std::string& s) {
         ttransformwindows w(t.g, t.layout);
         numericboxes::answer("Trandomgraphfrm", "pNumNodes", s);
         return w.random().run(t.g);
       },
       "0"},
      {"pNumTies", "Number of Ties:", fromzero,
       [](numericboxes& t, const std::string& s) {
         ttransformwindows w(t.g, t.layout);
         w.random().pNumNodes->settext("4");  // the form opens with none
         numericboxes::answer("Trandomgraphfrm", "pNumTies", s);
         return w.random().run(t.g);
       },
       "-1"},
      {"Edit1", "Reciprocal Ties: Line thickness:", "1 to 100",
       [](numericboxes& t, const std::string& s) {
         TReciprocalTiesDlg d;
         numericboxes::answer("TReciprocalTiesDlg", "Edit1", s);
         return d.run(t.g);
       },
       "101"},
      {"Edit2", "Non-Reciprocal Ties: Line thickness:", "1 to 100",
       [](numericboxes& t, const std::string& s) {
         TReciprocalTiesDlg d;
         numericboxes::answer("TReciprocalTiesDlg", "Edit2", s);
         return d.run(t.g);
       },
       "0"},
      {"LabeledEdit1", "Size of nodes (in points):", "0 to 500",
       [](numericboxes& t, const std::string& s) {
         TAskNodeProperty d(tnodeproperty::nodesize);
         numericboxes::answer("TAskNodeSize", "LabeledEdit1", s);
         return runnodeproperty(t.g, d);
       },
       "501"},
      {"pMinSize", "Minimum node size:", "0 to 500",
       [](numericboxes& t, const std::string& s) {
         trangedlg d(trangekind::nodesize);
         tstylesettings st;
         numericboxes::answer("Tattribsizedlg", "pMinSize", s);
         return runnodesizes(t.g, d, st);
       },
       "-1"},
      {"pMaxSize", "Maximum node size:", "0 to 500",
       [](numericboxes& t, const std::string& s) {
         trangedlg d(trangekind::nodesize);
         tstylesettings st;
         numericboxes::answer("Tattribsizedlg", "pMaxSize", s);
         return runnodesizes(t.g, d, st);
       },
       "501"},
      {"pGapX", "Horizontal offset:", "-1000 to 1000",
       [](numericboxes& t, const std::string& s) {
         Tlabelpositiondlg d;
         numericboxes::answer("Tlabelpositiondlg", "pGapX", s);
         return runlabelposition(t.g, d, true, false);
       },
       "-1001"},
      {"pGapY", "Vertical offset:", "-1000 to 1000",
       [](numericboxes& t, const std::string& s) {
         Tlabelpositiondlg d;
         numericboxes::answer("Tlabelpositiondlg", "pGapY", s);
         return runlabelposition(t.g, d, true, false);
       },
       "1001"},
      {"LabeledEdit1", "Size of labels (in points):", "1 to 200",
       [](numericboxes& t, const std::string& s) {
         TAskNodeProperty d(tnodeproperty::fontsize);
         numericboxes::answer("TAskLabelSize", "LabeledEdit1", s);
         return runnodeproperty(t.g, d);
       },
       "0"},
      rangerow(trangekind::labelsize, "Tlabelsizebyattribdlg", "pMaxSize", "Maximum label size:", "0 to 200", "201"),
      rangerow(trangekind::linewidth, "Tlinewidthdlg", "pMinSize", "Minimum line width:", "0 to 100", "-1"),
      rangerow(trangekind::arrowsize, "TArrowSizeByAttr", "pMaxSize", "Maximum size:", "0 to 500", "501"),
      {"LabeledEdit1", "Width of lines:", "0 to 100",
       [](numericboxes& t, const std::string& s) {
         TAskLineSize d;
         forms::queue(forms::answerform("TAskLineSize", [=](forms::tform& f) {
           f.set("LabeledEdit1", s);
           f.press("BitBtn1");
           return sys::mrcancel;
         }));
         const int before = t.effects;
         runlinesize(t.g, d, [&t] { ++t.effects; });
         return t.effects > before;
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
      {"pMaximum", "Maximum:", fromone,
       [](numericboxes& t, const std::string& s) {
         TNewmanGirvan d(t.g);
         d.set("pMaximum", s);
         d.press("BitBtn1");
         return !d.Memo1->lines().empty();
       },
       "0"},
      {"pMinimum", "Minimum:", fromone,
       [](numericboxes& t, const std::string& s) {
         TNewmanGirvan d(t.g);
         d.set("pMinimum", s);
         d.press("BitBtn1");
         return !d.Memo1->lines().empty();
       },
       "0"},
      {"pNGroups", "No. of groups desired:", fromone,
       [](numericboxes& t, const std::string& s) {
         TFactionsDlg d(t.g, t.hooks);
         return press(t, d, "pNGroups", s, "Button1");
       },
       "0"},
      {"MaxIterations", "Maximum Iterations", fromzero,
       [](numericboxes& t, const std::string& s) {
         TPolishClustering d(t.g, t.hooks);
         d.set("RandomInitial", "true");
         return press(t, d, "MaxIterations", s, "BitBtn1");
       },
       "-1"},
      {"pAlpha", "Alpha:", nullptr,
       [](numericboxes& t, const std::string& s) {
         TZintrelMetricsDlg d(t.g);
         numericboxes::answer("TZintrelMetricsDlg", "pAlpha", s, "OkBtn");
         return d.run();
       }},
      {"pAlpha", "Alpha:", nullptr,
       [](numericboxes& t, const std::string& s) {
         TProspectsAndLeversDlg d(t.g);
         numericboxes::answer("TProspectsAndLeversDlg", "pAlpha", s, "OkBtn");
         return d.run();
       }},
      {"pzoomratio", "Zoom", nullptr,
       [](numericboxes& t, const std::string& s) {
         TRotateDlg d(t.g, [&t] { ++t.effects; });
         return press(t, d, "pzoomratio", s, "UpDown1Right");
       }},
      {"pshiftamt", "Shift Network", "-1000 to 1000",
       [](numericboxes& t, const std::string& s) {
         TRotateDlg d(t.g, [&t] { ++t.effects; });
         return press(t, d, "pshiftamt", s, "UpDown3Right");
       },
       "1001"},
      {"pdegrees", "Rotate", nullptr,
       [](numericboxes& t, const std::string& s) {
         TRotateDlg d(t.g, [&t] { ++t.effects; });
         return press(t, d, "pdegrees", s, "UpDown4Left");
       }},
      {"pIncrement", "Increment:", "1 to 32767",
       [](numericboxes& t, const std::string& s) {
         TRelationDlg d(t.g, t.layout, [&t] { ++t.effects; });
         return press(t, d, "pIncrement", s, "UpDown1Up");
       },
       "0"},
      {"pCutoff", "Cut-off", nullptr,
       [](numericboxes& t, const std::string& s) {
         TRelationDlg d(t.g, t.layout, [&t] { ++t.effects; });
         return press(t, d, "pCutoff", s, "StepButton");
       }},
      {"MultiplexSize", "Thickness:", "0 to 100",
       [](numericboxes& t, const std::string& s) {
         Tcolorlinesbyrelationdlg d;
         d.activate(t.g, trelationchoice{});
         d.redraw = [&t] { ++t.effects; };
         return press(t, d, "MultiplexSize", s, "ApplyBtn");
       },
       "-1"},
      {"FromValue", "Geodesic distance FROM ego:", "0 to 32767",
       [](numericboxes& t, const std::string& s) {
         TEgoNetViewer d(t.g, t.hooks);
         d.showviewer();
         const int before = t.effects;
         d.set("FromValue", s);
         return t.effects > before;
       },
       "32768"},
      {"pLeftMargin", "Left Margin:", "0 to 10000",
       [](numericboxes& t, const std::string& s) {
         ttransformwindows w(t.g, t.layout);
         TPropertiesDlg& p = w.properties();
         p.redraw = [&t] { ++t.effects; };
         p.refill();
         return press(t, p, "pLeftMargin", s, "ApplyBtn");
       },
       "10001"},
  };
  return r;
}

TEST_F(numericboxes, EveryBoxUsesTheValueOrRefusesItByName) {
  for (const boxrow& row : rows()) {
    build();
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
