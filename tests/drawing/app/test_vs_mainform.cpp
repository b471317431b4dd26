// The main window under the offscreen platform: caption and settings at
// start and exit, the dispatch table of menu items and buttons, the guards
// and the commands that run on a loaded network.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/names/uregistry.h"
#include "drawing/app/vs_filedialogs.h"
#include "drawing/app/vs_layouttools.h"
#include "drawing/app/vs_layoutwindows.h"
#include "drawing/app/vs_mainform.h"
#include "drawing/app/vs_nodeworkbook.h"
#include "drawing/app/vs_registry.h"
#include "drawing/app/vs_selectorpanels.h"
#include "drawing/app/vs_styledialogs.h"
#include "drawing/app/vs_stylewindows.h"
#include "drawing/model/vs_analyses.h"
#include "drawing/model/utgraph2layouts.h"
#include "drawing/model/vs_datasetfiles.h"
#include "platform/excel/workbook.h"
#include "platform/forms/application.h"
#include "platform/forms/components.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/graphics.h"
#include "platform/forms/imagebox.h"
#include "platform/forms/menus.h"
#include "platform/forms/script.h"
#include "platform/forms/toolbars.h"
#include "platform/system/files.h"
#include "platform/system/folders.h"
#include "platform/system/process.h"
#include "platform/system/registry.h"
#include "platform/system/scripted.h"
#include "tests/drawing/app/vsapptest.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"

namespace vt::drawing {
namespace {

class vsmainform : public test::vsapptest {
 protected:
  vsmainform() : vsapptest("vsmainform") {}
  void SetUp() override {
    vsapptest::SetUp();
    vt::test::writeliteraldataset(file("net"), {{{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}}}, labels,
                                  labels);
    vt::test::writeliteraldataset(file("lonely"), {{{0, 0}, {0, 0}}}, {"p", "q"}, {"p", "q"});
  }
  // frame: what the window manager's frame adds to the height.
  // The "Open Data File" dialog answered with a name and OK.
  static void answeropen(const std::string& name) {
    forms::queue(forms::answerform("TOpenFileDlg", [name](forms::tform& f) {
      f.set("pFilename", name);
      return f.press("OKBtn");
    }));
  }
  std::unique_ptr<TMainForm> start(std::vector<std::string> args = {}, int frame = 0) {
    auto m = std::make_unique<TMainForm>(std::move(args));
    m->screensize = [](int& w, int& h) {
      w = 1024;
      h = 768;
    };
    m->framesize = [frame](int& w, int& h) {
      w = 0;
      h = frame;
    };
    m->show();
    m->FormActivate();  // the offscreen platform may not activate a window
    return m;
  }
  static std::string lastmessage() {
    auto m = vt::test::shownmessages();
    return m.empty() ? std::string() : m.back();
  }
  static std::string ini() { return vsapptest::ini(drawingkey); }
  std::vector<std::string> labels = {"a", "b", "c", "d"};
};

TEST_F(vsmainform, captionatstartandsettingsatexit) {
  auto m = start();
  const std::string caption = m->form().caption();
  EXPECT_EQ(caption, "Vistane " + versionstring() + " - Network Visualization Software");
  // Major version, a point and the build in three digits.
  const std::string v = versionstring();
  ASSERT_NE(v.find('.'), std::string::npos);
  EXPECT_GE(v.size() - v.find('.') - 1, 3u);
  m->run("Exit1");
  const std::string text = ini();
  for (const char* name : {"Top=", "Left=", "Width=", "Height=", "State=", "DefaultFolder="})
    EXPECT_NE(text.find(name), std::string::npos) << name;
}

// In a process of its own: File > Exit leaves the message loop, so the
// program ends as it does when the close box is pressed.
TEST_F(vsmainform, exitendstheprogram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto m = start();
        forms::ttimer t(nullptr, "", 20);
        t.ontimer = [&] {
          t.setenabled(false);
          m->run("Exit1");
        };
        t.setenabled(true);
        // A loop that Exit does not end is cut short with another status.
        std::thread([] {
          std::this_thread::sleep_for(std::chrono::seconds(20));
          std::_Exit(7);
        }).detach();
        const int code = forms::application::run();
        std::_Exit(code == 0 && !m->form().showing() ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(vsmainform, astoredplacementfromalargerscreenstaysreachable) {
  savewindowplacement({100, 3000, 1600, 1200, 0});
  auto m = start();
  EXPECT_EQ(m->form().left(), 0);
  EXPECT_EQ(m->form().top(), 0);
}

// The frame's title bar counts: the window's bottom edge stays on the screen,
// whether the placement is the first one or a stored one.
TEST_F(vsmainform, thewholeframestaysonthescreen) {
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored);
    if (stored) savewindowplacement({10, 10, 900, 758, 0});
    auto m = start({}, 23);
    EXPECT_LE(m->form().top() + m->form().height() + 23, 768);
    EXPECT_GE(m->form().height(), 700);
  }
}

// At the first start's size every control of the tool bar and of both pages
// of the side panel lies inside the window and is as wide as its text needs.
TEST_F(vsmainform, toolbarandsidepanelcontrolsarewholeatthedefaultsize) {
  auto m = start();
  QWidget* w = m->form().window();
  w->show();  // laid out as on a screen: scripted runs show no window
  auto* pages = qobject_cast<QTabWidget*>(m->PageControl1->widget());
  ASSERT_NE(pages, nullptr);
  std::size_t checked = 0;
  for (int page = 0; page < pages->count(); ++page) {
    pages->setCurrentIndex(page);
    QApplication::processEvents();
    for (QWidget* area : std::vector<QWidget*>{m->ToolBar1->widget(), pages->currentWidget()})
      for (QWidget* c : area->findChildren<QWidget*>()) {
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(c)) text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(c)) text = l->text();
        if (text.isEmpty() || !c->isVisibleTo(w)) continue;
        ++checked;
        const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
        EXPECT_TRUE(w->rect().contains(r)) << text.toStdString();
        // A push button's hint has a floor of its own; its caption needs less.
        const int needs =
            qobject_cast<QPushButton*>(c) ? c->fontMetrics().horizontalAdvance(text) + 4 : c->sizeHint().width();
        EXPECT_GE(c->width(), needs) << text.toStdString();
      }
  }
  EXPECT_GT(checked, 40u);
}

// The welcome text shows on the empty canvas only, never over a network.
TEST_F(vsmainform, thewelcometextisnotdrawnoveranetwork) {
  auto m = start({file("net")});
  ASSERT_EQ(m->session().graph.np, 4);
  const auto shown = m->Image1->picture().pixels();
  m->drawgraph();
  EXPECT_EQ(m->Image1->picture().pixels(), shown);
}

TEST_F(vsmainform, handoverstartstheopendialoginthefolderwithnofile) {
  const std::string handed = base + "/handed";
  std::filesystem::create_directories(handed);
  writedrawregstr("LastFile", file("net"));
  givevantorfolder(handed);
  auto m = start();
  EXPECT_EQ(m->OpenVantorDlg->initialdir, handed);
  EXPECT_EQ(m->OpenVantorDlg->filename, "");
  EXPECT_EQ(ini().find("VantorFolder"), std::string::npos);
  m->run("Exit1");
  EXPECT_EQ(regreadstring("DefaultFolder", ""), handed);
}

// Menu path, caption, hint or shortcut and visibility as the window shows them.
TEST_F(vsmainform, dispatchtableholdsthecaptionsandhints) {
  auto m = start();
  struct row {
    const char* name;
    const char* caption;
    const char* hint;
    bool visible;
  };
  const std::vector<row> rows = {{"SpeedButton4", "", "New -- reset variables, start fresh", true},
                                 {"OpenAttrBtn", "A", "Open VANTOR attribute dataset", true},
                                 {"ResizeButton", "R", "Resize to fill area", true},
                                 {"ZoomInBtn", "Z", "Zoom in", true},
                                 {"SpeedButton2", "z", "Zoom out", true},
                                 {"MdsNrPlusEel", "=", "Layout w/ node repulsion and equal edge length bias", true},
                                 {"IsolatesButton", "Iso", "Delete isolates", true},
                                 {"SpeedButton8", "~Node", "Remove/restore nodes", true},
                                 {"nodesymbolsizebutton", "S=", "Set size of node symbol for all active nodes", true},
                                 {"LabelsButton", "L", "Toggle labels on/off", true},
                                 {"CrossedLines1", "Crossed Lines", "", false},
                                 {"Consensus1", "Consensus", "", false},
                                 {"LinkEditor1", "Link Editor", "", false},
                                 {"Movie1", "Movie", "", false},
                                 {"Resize1", "Resize", "", true}};
  for (const auto& r : rows) {
    const tdispatchentry* e = m->findentry(r.name);
    ASSERT_NE(e, nullptr) << r.name;
    EXPECT_EQ(e->caption, r.caption) << r.name;
    EXPECT_EQ(e->hint, r.hint) << r.name;
    EXPECT_EQ(e->visible, r.visible) << r.name;
  }
  EXPECT_EQ(m->findentry("Copy1")->shortcut, "Ctrl+C");
  EXPECT_EQ(m->findentry("Copy1")->path, "Edit > Copy");
  EXPECT_TRUE(m->findentry("LabelsButton")->down);
  EXPECT_TRUE(m->findentry("ArrowHeadsButton")->down);
  EXPECT_FALSE(m->findentry("EdgeWeightButton")->down);
  // Every item without sub-items has its entry, and so its handler.
  std::vector<forms::tmenuholder*> open = {m->MainMenu1, m->PopupMenu1};
  std::size_t leaves = 0;
  while (!open.empty()) {
    forms::tmenuholder* h = open.back();
    open.pop_back();
    for (int i = 0; i < h->count(); ++i) {
      forms::tmenuitem* it = h->item(i);
      if (it->count() > 0) {
        open.push_back(it);
        continue;
      }
      ++leaves;
      const tdispatchentry* e = m->findentry(it->name);
      ASSERT_NE(e, nullptr) << it->name;
      EXPECT_TRUE(e->run) << it->name;
      EXPECT_EQ(it->visible(), e->visible) << it->name;
    }
  }
  std::size_t buttons = 0;
  for (const auto& e : m->dispatch()) buttons += e.button ? 1 : 0;
  EXPECT_EQ(leaves + buttons, m->dispatch().size());
  EXPECT_EQ(buttons, 29u);  // the toolbar's buttons, left to right
  // Names are unique, so a script reaches each one.
  std::set<std::string> names;
  for (const auto& e : m->dispatch()) EXPECT_TRUE(names.insert(e.name).second) << e.name;
}

TEST_F(vsmainform, everyentryrunswithoutanunexpectedmessage) {
  const vt::test::envguard tmp("TMPDIR", base.c_str());  // the node workbook's folder
  auto m = start({file("net")});
  const std::set<std::string> styleforms = {
      "NodeColorGeneral1",    "NodeSizeGeneral1",  "NodeSizeAttrib1",   "NodeShapeGeneral1", "LabelsVisible1",
      "LabelColorGeneral1",   "LabelSizeGeneral1", "LabelSizeAttrib1",  "LabelPlacement1",   "RimColorGeneral1",
      "LineColorStrength1",   "LineSizeAll1",      "LineSizeStrength1", "ArrowsVisible1",    "ArrowSizeStrength1",
      "Partitioncolors1",     "LabelColorAttrib1", "LineStyleAll1",     "LabelPosition1",    "DefLabelPosition1",
      "nodesymbolsizebutton", "LabelsButton",      "ArrowHeadsButton",  "EdgeWeightButton"};
  const std::set<std::string> transformforms = {"Random1",
                                                "Reciprocalties1",
                                                "Symmetrize1",
                                                "ReverseDirectionsofties1",
                                                "Reversevalues1",
                                                "Scalaradjustment1",
                                                "SpeedButton8",
                                                "RestoreAllButton",
                                                "ContinuousAttribute1",
                                                "CollapseNodesbyattribute1",
                                                "RestoreNodes1",
                                                "RestoreTies1",
                                                "About1",
                                                "LinkEditor1",
                                                "Nodeattributeeditor1"};
  for (const auto& e : m->dispatch()) {
    // New leaves no network for the entries after it; its own test has it.
    if (e.name == "Exit1" || e.name == "New1" || e.name == "SpeedButton4") continue;
    sys::scriptedhandler().clear();
    // Cancel the command's form or file dialog, when it asks one.
    if (e.name == "SpringEmbedding1" || e.name == "SaveVna1" || e.name == "Components1" ||
        e.name == "Centralitymeasures1" || e.name == "PREmeasures1" || e.name == "GirvanNewman1" ||
        e.name == "ProspectsandLevers1" || e.name == "Zintrelmetrics1" ||
        (e.name.rfind("Open", 0) == 0 && e.name != "OpenCoordinates1") || e.name == "LoadVantorBtn" ||
        e.name == "OpenPajekNetwork1" || e.name == "OpenPajekAttributes1" || e.name == "PajekCluFile1" ||
        e.name == "PajekVecFile1" || e.name == "Circle1" || e.name == "LaunchMage1" || e.name == "DefaultFolder1" ||
        styleforms.count(e.name) || transformforms.count(e.name))
      forms::queue(forms::answerform("", [](forms::tform&) { return forms::mrcancel; }));
    else forms::queue(forms::answercancel());
    ASSERT_TRUE(e.run) << e.name;
    m->run(e.name);
    forms::resetscript();
    const std::string said = lastmessage();
    if (e.name == "EgoNetworkModel1") {
      EXPECT_EQ(said, holesdonemessage);
    } else if (e.name == "Consensus1") {
      EXPECT_EQ(said, consensusmessage);
    } else if (e.name != "CrossedLines1") {
      EXPECT_EQ(said, "") << e.name;
    }
  }
}

TEST_F(vsmainform, menuarrowsizeholdsfornewlinksandthelinecolourdoesnot) {
  auto m = start({file("net")});
  TGraph& g = m->session().graph;
  ASSERT_GE(g.np, 2);
  const tcolorref before = g.settings.defaultlinkcolor;
  // A size that is no whole number is refused naming the question, which
  // comes back with the text as typed; the size then typed is used.
  sys::scriptedhandler().clear();
  std::vector<std::string> asked;
  forms::queue({forms::answerinput("2.5"), forms::answerinput("2147483648"), forms::answerinput("12")});
  m->run("ArrowSizeGeneral1");
  for (const auto& shown : sys::scriptedhandler().shown) asked.push_back(shown.text);
  const std::string refused = "Size of arrowhead (in points): not a whole number from 0 to 500: ";
  EXPECT_EQ(asked, (std::vector<std::string>{refused + "2.5", refused + "2147483648"}));
  forms::queue(forms::responder{forms::responder::kind::dialog, "", {}, false, "color", {"#00FF00"}, 0});
  m->run("LineColorGeneral1");
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    if (!g.linkavail(k)) continue;
    EXPECT_EQ(g.link(k).headsize, 12) << k;
    EXPECT_EQ(g.link(k).color, colors::lime) << k;
  }
  const std::int32_t k = g.addlink(1, 2, 1, 1);
  ASSERT_GT(k, 0);
  EXPECT_EQ(g.link(k).headsize, 12);
  EXPECT_EQ(g.link(k).color, before);
  // The toolbar's symbol buttons change every available node by one point.
  const std::int32_t size = g.node(1).size;
  m->run("IncreaseSymbolSize");
  EXPECT_EQ(g.node(1).size, size + 1);
}

TEST_F(vsmainform, layoutsbeforeanetworkshowtheguardandchangenothing) {
  auto m = start();
  const std::vector<std::pair<std::string, std::string>> cases = {{"SpringEmbedding1", nonetworkmessage},
                                                                  {"MDS1", nonetworkmessage},
                                                                  {"Gower1", nonetworkmessage},
                                                                  {"PrincipalComponents1", nonetworkmessage},
                                                                  {"Circle1", nonetworkmessage},
                                                                  {"Random2", nonetworkmessage},
                                                                  {"Resize1", nonetworkmessage},
                                                                  {"Recenter1", nonetworkmessage},
                                                                  {"Refresh1", nonetworkmessage},
                                                                  {"CategoricalAttribute1", nonetworkmessage},
                                                                  {"ScalingOrdination1", nodyadicmessage},
                                                                  {"Attribsascoordinates1", nodyadicmessage},
                                                                  {"OpenCoordinates1", nocoordsnetmessage},
                                                                  {"MdsNrPlusEel", nonetworkmessage},
                                                                  {"ZoomInBtn", nonetworkmessage}};
  const auto before = m->Image1->picture().pixels();
  for (const auto& [name, message] : cases) {
    sys::scriptedhandler().clear();
    m->run(name);
    auto shown = sys::scriptedhandler().shown;
    ASSERT_EQ(shown.size(), 1u) << name;
    EXPECT_EQ(shown[0].text, message) << name;
    EXPECT_EQ(shown[0].kind, sys::msgkind::error) << name;
  }
  EXPECT_EQ(m->Image1->picture().pixels(), before);
  EXPECT_FALSE(m->session().files.networkloaded);
}

TEST_F(vsmainform, springembeddingneedslinks) {
  auto m = start({file("lonely")});
  ASSERT_EQ(m->session().graph.np, 2);
  ASSERT_TRUE(m->session().files.networkloaded);
  m->run("SpringEmbedding1");
  EXPECT_EQ(lastmessage(), nonetworkmessage);
  sys::scriptedhandler().clear();
  m->run("MdsNrPlusEel");
  EXPECT_EQ(lastmessage(), nonetworkmessage);
}

// With links, the menu item asks its options and lays out; "=" lays out
// again with the kept options; both redraw the canvas.
TEST_F(vsmainform, springembeddingmovesthenodesandredraws) {
  auto m = start({file("net")});
  auto where = [&] {
    std::vector<std::pair<int, int>> r;
    for (std::int32_t i = 1; i <= m->session().graph.np; ++i)
      r.emplace_back(m->session().graph.node(i).x, m->session().graph.node(i).y);
    return r;
  };
  auto& g = m->session().graph;
  for (std::int32_t i = 1; i <= g.np; ++i) g.node(i).x = g.node(i).y = 10 * i;  // all on one line
  const auto before = where();
  const auto pixels = m->Image1->picture().pixels();
  forms::queue(forms::answerform("TMdsDlg", [](forms::tform& f) {
    f.set("pMaxit", "4");
    return f.press("OKBtn");
  }));
  m->run("SpringEmbedding1");
  EXPECT_EQ(lastmessage(), "");
  EXPECT_NE(where(), before);
  EXPECT_NE(m->Image1->picture().pixels(), pixels);
  EXPECT_EQ(m->session().layout.iterationlimit, 4);
  m->run("MdsNrPlusEel");
  EXPECT_EQ(lastmessage(), "");
  EXPECT_EQ(forms::pendinganswers(), 0u);
}

// A network read without coordinates is laid out with the stop window
// counting; spring embedding shows each pass's picture as it goes.
TEST_F(vsmainform, layoutsshowtheircountandthepictureofeachpass) {
  auto m = start({file("net")});
  EXPECT_EQ(m->stopdlg().IterationsMemo->lines(), std::vector<std::string>{"Begin iterations"});
  EXPECT_EQ(m->stopdlg().IterationLabel->caption().rfind("Iteration ", 0), 0u);
  EXPECT_FALSE(m->stopdlg().showing());
  answeropen(file("net"));
  m->stopdlg().IterationLabel->setcaption("");
  m->run("OpenNetwork1");
  EXPECT_EQ(m->stopdlg().IterationLabel->caption().rfind("Iteration ", 0), 0u);

  auto& g = m->session().graph;
  for (std::int32_t i = 1; i <= g.np; ++i) g.node(i).x = g.node(i).y = 10 * i;
  m->drawgraph();
  const auto before = m->Image1->picture().pixels();
  std::vector<bool> changed;
  auto refresh = m->stopdlg().onpass;
  m->stopdlg().onpass = [&] {
    changed.push_back(m->Image1->picture().pixels() != before);
    refresh();
  };
  forms::queue(forms::answerform("TMdsDlg", [](forms::tform& f) {
    f.set("pMaxit", "3");
    return f.press("OKBtn");
  }));
  m->run("SpringEmbedding1");
  ASSERT_FALSE(changed.empty());
  EXPECT_TRUE(changed[0]);  // the first pass is painted before the layout ends
  EXPECT_EQ(m->stopdlg().IterationLabel->caption(), "Iteration " + std::to_string(changed.size()) + " of 3");
}

TEST_F(vsmainform, resizingbeforeanetworkkeepsthestartupcanvas) {
  auto m = start();
  const auto before = m->Image1->picture().pixels();
  // The start-up text is on the canvas: some pixel is not white.
  bool inked = false;
  for (auto c : before) inked = inked || c != forms::clwhite;
  EXPECT_TRUE(inked);
  m->FormResize(300, 200);
  EXPECT_EQ(m->Image1->picture().pixels(), before);
}

TEST_F(vsmainform, randomlayoutkeepseverynodeonthecanvas) {
  auto m = start({file("net")});
  ASSERT_EQ(m->session().graph.np, 4);
  for (int round = 0; round < 20; ++round) {
    m->run("Random2");
    for (std::int32_t i = 1; i <= m->session().graph.np; ++i) {
      const tnode& n = m->session().graph.node(i);
      EXPECT_GE(n.x, 0);
      EXPECT_GE(n.y, 0);
      EXPECT_LT(n.x, m->Image1->picture().width());
      EXPECT_LT(n.y, m->Image1->picture().height());
    }
  }
}

TEST_F(vsmainform, opensanetworkandsavesitasdatasets) {
  auto m = start();
  answeropen(file("net"));
  m->run("OpenNetwork1");
  ASSERT_TRUE(m->session().files.networkloaded);
  EXPECT_EQ(m->session().graph.nl, 4);
  EXPECT_EQ(regreadstring("LastFile", ""), file("net.##h"));
  forms::queue(forms::answerfile(file("copy")));
  m->run("SaveBinaryNetwork1");
  const auto back = vt::test::readliteraldataset(file("copy"));
  ASSERT_EQ(back.cells.size(), 1u);
  EXPECT_EQ(back.cells[0], (vt::test::matrixrows{{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}}));
}

// File > Open > Vna text file reads what the command line reads: the
// whole network, or the node data as attributes of the network shown.
TEST_F(vsmainform, opensavnafileanditsattributes) {
  std::ofstream(file("club.vna")) << "*Node data\nID age\nann 30\nbob 41\n"
                                  << "*Node properties\nID x y\nann 50 60\nbob 150 90\n"
                                  << "*Tie data\nfrom to strength\nann bob 2\n";
  std::ofstream(file("more.vna")) << "*Node data\nID club\nann red\nbob blue\n";
  auto m = start();
  answeropen(file("club.vna"));
  m->run("OpenVnaComplete1");
  EXPECT_EQ(lastmessage(), "");
  const TGraph& g = m->session().graph;
  ASSERT_EQ(g.np, 2);
  ASSERT_EQ(g.nl, 1);
  EXPECT_EQ(g.node(1).key(), "ann");
  EXPECT_FLOAT_EQ(g.link(1).getweight(1), 2.0f);
  EXPECT_EQ(m->session().files.vnafile, file("club.vna"));
  EXPECT_TRUE(m->session().files.networkloaded);
  EXPECT_EQ(regreadstring("LastFile", ""), file("club.vna"));
  answeropen(file("more.vna"));
  m->run("OpenVnaAttributes1");
  const std::int32_t club = m->session().graph.GetAttributePosition("club", false);
  ASSERT_GT(club, 0);
  EXPECT_EQ(g.attribute(2, club), "blue");
}

// The colour window follows the network shown: after another network is
// opened it lists that network's attributes with none chosen and no old
// legend, even under the old attribute's name.
TEST_F(vsmainform, thecolourwindowfollowsanothernetwork) {
  std::ofstream(file("two.vna")) << "*Node data\nID age\nann 30\nbob 41\n*Tie data\nfrom to strength\nann bob 1\n";
  std::ofstream(file("three.vna")) << "*Node data\nID age\nx 1\ny 2\nz 3\n*Tie data\nfrom to strength\nx y 1\n";
  auto m = start();
  answeropen(file("two.vna"));
  m->run("OpenVnaComplete1");
  m->run("NodeColorAttrib1");
  Tattribcolorsdlg2& w = m->stylewindows().colorwindow();
  w.set("ComboBox1", "age");
  ASSERT_EQ(w.groups.size(), 2u);
  answeropen(file("three.vna"));
  m->run("OpenVnaComplete1");
  EXPECT_EQ(w.chosen(), -1);
  EXPECT_TRUE(w.groups.empty());
  w.set("ComboBox1", "age");
  EXPECT_EQ(w.groups.size(), 3u);
}

}  // namespace
}  // namespace vt::drawing

namespace vt::drawing {
namespace {

class vsanalysismenu : public vsmainform {
 protected:
  void SetUp() override {
    vsmainform::SetUp();
    // A triangle a-b-c with d hanging on c, and the dyad e-f.
    std::vector<std::vector<double>> m(6, std::vector<double>(6, 0));
    for (auto [i, j] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {0, 2}, {2, 3}, {4, 5}}) m[i][j] = m[j][i] = 1;
    vt::test::writeliteraldataset(file("twoparts"), {m}, names, names);
    // A star: a with three leaves.
    std::vector<std::vector<double>> s(4, std::vector<double>(4, 0));
    for (int j = 1; j < 4; ++j) s[0][j] = s[j][0] = 1;
    vt::test::writeliteraldataset(file("star"), {s}, labels, labels);
  }
  std::string value(TMainForm& m, const std::string& name, std::int32_t i) {
    TGraph& g = m.session().graph;
    const std::int32_t a = g.GetAttributePosition(name, false);
    return a < 0 ? std::string("absent") : g.attribute(i, a);
  }
  std::vector<std::string> names = {"a", "b", "c", "d", "e", "f"};
};

// K-cores colour and size by the cores (min + max x (v - lo) / range: 2
// -> 6 + 20, 1 -> 6); "MC" hides the
// dyad; every analysis raises the attribute counter for the selectors.
TEST_F(vsanalysismenu, partitionsStyleTheNodesAndTheMainComponentHidesTheRest) {
  auto m = start({file("twoparts")});
  TGraph& g = m->session().graph;
  const auto changes = m->session().files.attributechanges;
  m->run("Kcores1");
  EXPECT_EQ(value(*m, "*K-core", 1), "2");
  EXPECT_EQ(value(*m, "*K-core", 4), "1");
  EXPECT_EQ(g.node(1).size, 26);
  EXPECT_EQ(g.node(4).size, 6);
  EXPECT_EQ(g.node(5).size, 6);
  EXPECT_EQ(g.node(1).color, g.node(2).color);
  EXPECT_NE(g.node(1).color, g.node(4).color);
  EXPECT_GT(m->session().files.attributechanges, changes);
  m->run("SpeedButton5");
  EXPECT_EQ(value(*m, "*Main Component", 5), "0");
  EXPECT_FALSE(g.node(5).active || g.node(6).active);
  EXPECT_TRUE(g.node(4).active);
  EXPECT_EQ(lastmessage(), "");
  // Only the available part counts now: one component, which is said.
  forms::queue(forms::answerform("TComponentsDlg", [](forms::tform& f) {
    f.set("ShapeBox", "true");
    return f.press("OKBtn");
  }));
  m->run("Components1");
  EXPECT_EQ(lastmessage(), onecomponentmessage);
  EXPECT_EQ(value(*m, "*Components", 1), "1");
  EXPECT_EQ(value(*m, "*Components", 5), "-999");
  m->run("BlocksCutpoints1");
  EXPECT_EQ(value(*m, "*Cutpoints", 3), "Cutpoint");
  EXPECT_EQ(forms::pendinganswers(), 0u);
}

// Undirected with sizes by "Degree": the centre 2 + 20, a leaf 2; a directed
// run afterwards still sizes by that undirected attribute.
TEST_F(vsanalysismenu, centralityDialogWritesTheFamilyAndSizesByTheChosenAttribute) {
  auto m = start({file("star")});
  TGraph& g = m->session().graph;
  auto answer = [](const std::string& direction) {
    forms::queue(forms::answerform("TCentralityDlg", [direction](forms::tform& f) {
      f.set("pDirection", direction);
      f.set("pNodeSizes", "Degree");
      return f.press("OKBtn");
    }));
  };
  // Cancel computes nothing and says nothing.
  forms::queue(forms::answerform("TCentralityDlg", [](forms::tform& f) { return f.press("CancelBtn"); }));
  m->run("Centralitymeasures1");
  EXPECT_EQ(value(*m, "Degree", 1), "absent");
  EXPECT_TRUE(vt::test::shownmessages().empty());
  answer("Undirected versions");
  m->run("Centralitymeasures1");
  EXPECT_EQ(lastmessage(), centralitydonemessage);
  EXPECT_EQ(value(*m, "Degree", 1), "3");
  EXPECT_NEAR(std::stod(value(*m, "Betweenness", 1)), 3, 1e-3);
  EXPECT_EQ(g.node(1).size, 22);
  EXPECT_EQ(g.node(2).size, 2);
  for (std::int32_t i = 1; i <= g.np; ++i) g.node(i).size = 8;
  answer("Directed versions");
  m->run("Centralitymeasures1");
  EXPECT_EQ(value(*m, "Indegree", 1), "3");
  EXPECT_EQ(g.node(1).size, 22);
  EXPECT_EQ(g.node(2).size, 2);

  forms::queue(forms::answerform("TPREcentralityDlg", [](forms::tform& f) { return f.press("OKBtn"); }));
  m->run("PREmeasures1");
  // Without the centre the three leaves fall apart: 6 pairs, (4 - 2) / 4 each.
  EXPECT_NEAR(std::stod(value(*m, "Length Betweenness", 1)), 3, 1e-3);
  m->run("WholeNetworkmodel1");
  EXPECT_NEAR(std::stod(value(*m, "EffSize", 1)), 3, 1e-3);
  sys::scriptedhandler().clear();
  m->run("EgoNetworkModel1");
  EXPECT_EQ(lastmessage(), holesdonemessage);
  EXPECT_NEAR(std::stod(value(*m, "Constraint", 1)), 1.0 / 3, 1e-3);
  EXPECT_EQ(forms::pendinganswers(), 0u);
}

// File > Default Folder answered with a folder and the box; then the window
// closed and a new one started, as a restart does.
TEST_F(vsmainform, defaultfolderpersistsonlywhensetasdefault) {
  const std::string kept = file("kept"), once = file("once");
  std::filesystem::create_directories(kept);
  std::filesystem::create_directories(once);
  auto choose = [](const std::string& folder, const char* setasdefault) {
    forms::queue(forms::answerform("TDefaultFolderDlg", [folder, setasdefault](forms::tform& f) {
      f.set("DirectoryListBox1", folder);
      f.set("SetAsDefault", setasdefault);
      return f.press("OKBtn");
    }));
  };
  {
    auto m = start();
    choose(kept, "true");
    m->run("DefaultFolder1");
    EXPECT_EQ(sys::currentfolder(), kept);
    choose(once, "false");
    m->run("DefaultFolder1");
    EXPECT_EQ(sys::currentfolder(), once);
    EXPECT_EQ(m->session().defaultfolder, kept);
    forms::queue(forms::answerform("TDefaultFolderDlg", [](forms::tform& f) { return f.press("CancelBtn"); }));
    m->run("DefaultFolder1");
    EXPECT_EQ(sys::currentfolder(), once);
    m->close();
  }
  EXPECT_NE(ini().find("DefaultFolder=" + kept), std::string::npos) << ini();
  sys::setcurrentfolder(base);
  auto again = start();
  EXPECT_EQ(sys::currentfolder(), kept);
  EXPECT_EQ(again->session().opendialogfolder, kept);
}

TEST_F(vsmainform, newleavesnonetworkforthelayouts) {
  auto m = start({file("net")});
  ASSERT_EQ(m->session().graph.np, 4);
  m->run("New1");
  EXPECT_EQ(m->session().graph.np, 0);
  EXPECT_TRUE(m->session().graph.alist.empty());
  m->run("Random2");
  EXPECT_EQ(lastmessage(), nonetworkmessage);
  // File > Random: the caption no longer names the file opened before.
  forms::queue(forms::answerform("Trandomgraphfrm", [](forms::tform& f) {
    f.set("pNumNodes", "5");
    f.set("pNumTies", "3");
    return f.press("OKBtn");
  }));
  m->run("Random1");
  EXPECT_EQ(m->session().graph.np, 5);
  EXPECT_EQ(m->form().caption(), randomnetworkcaption());
  // Cancel keeps the network shown.
  const std::int32_t links = m->session().graph.nl;
  forms::queue(forms::answerform("Trandomgraphfrm", [](forms::tform& f) {
    f.set("pNumNodes", "9");
    return f.press("CancelBtn");
  }));
  m->run("Random1");
  EXPECT_EQ(m->session().graph.np, 5);
  EXPECT_EQ(m->session().graph.nl, links);
}

// The Mage commands. Save Data As asks where the file goes (the network's
// name with ".kin" offered) and saves it with or without a program, saying
// where; Launch writes beside the network and, when no program can be
// found, ends after the finder; a program that runs gets the file as its
// one argument.
TEST_F(vsmainform, magesavewritesthefileandlaunchneedsaprogram) {
  auto m = start({file("net")});
  m->session().magepath = file("nomage");
  sys::clearstartrecords();
  EXPECT_EQ(defaultmagefile(m->session()), file("net.kin"));
  forms::queue(forms::answerfile(file("chosen.kin")));
  forms::queue(forms::answerform("TFindProgramDlg", [](forms::tform& f) {
    EXPECT_EQ(f.caption(), "Find MAGE program");
    return f.press("ExitBtn");
  }));
  m->run("SaveMage1");
  EXPECT_TRUE(std::filesystem::exists(file("chosen.kin")));
  EXPECT_EQ(lastmessage(), "Saved mage file chosen.kin in folder " + base + nomageprogramnote);
  EXPECT_TRUE(sys::startrecords().empty());
  // Cancelled, the save dialog writes nothing.
  forms::queue(forms::answercancel());
  m->run("SaveMage1");
  EXPECT_FALSE(std::filesystem::exists(file("net.kin")));

  forms::queue(forms::answerform("TFindProgramDlg", [](forms::tform& f) { return f.press("ExitBtn"); }));
  m->run("LaunchMage1");
  EXPECT_FALSE(std::filesystem::exists(file("net.kin")));
  EXPECT_FALSE(std::filesystem::exists(file("FromVistane.kin")));

  const std::string viewer = file("viewer.sh");
  std::ofstream(viewer) << "#!/bin/sh\n";
  std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
  forms::queue(forms::answerform("TFindProgramDlg", [viewer](forms::tform& f) {
    f.set("ProgramFn", viewer);
    return f.press("ExitBtn");
  }));
  m->run("LaunchMage1");
  EXPECT_TRUE(std::filesystem::exists(file("net.kin")));
  EXPECT_EQ(lastmessage(), "Saved mage file net.kin in folder " + base);
  EXPECT_EQ(m->session().magepath, viewer);
  // Scripted, the start is recorded: the program and the file as one word.
  ASSERT_FALSE(sys::startrecords().empty());
  EXPECT_EQ(sys::startrecords().back().program, viewer);
  EXPECT_EQ(sys::startrecords().back().args, std::vector<std::string>{file("net.kin")});
}

// The long menu commands report into the stop window: File > Random and the
// Mage export show it, and a Stop there keeps the network and writes no
// file.
TEST_F(vsmainform, randomandmagerununderthestopwindowandstopkeepsthenetwork) {
  auto m = start({file("net")});
  const std::int32_t before = m->session().graph.np;
  std::vector<std::string> started;
  m->stopdlg().onpass = [&] {
    started = m->stopdlg().IterationsMemo->lines();
    m->stopdlg().requeststop();
  };
  forms::queue(forms::answerform("Trandomgraphfrm", [](forms::tform& f) {
    f.set("pNumNodes", "3000");
    f.set("pNumTies", "10");
    return f.press("OKBtn");
  }));
  m->run("Random1");
  EXPECT_EQ(started, std::vector<std::string>{"Create Random Network"});
  EXPECT_EQ(m->session().graph.np, before);
  EXPECT_FALSE(m->stopdlg().showing());

  const std::string viewer = file("viewer.sh");
  std::ofstream(viewer) << "#!/bin/sh\n";
  std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
  m->session().magepath = viewer;
  started.clear();
  sys::clearstartrecords();
  m->run("LaunchMage1");
  EXPECT_EQ(started, std::vector<std::string>{"Begin iterations"});
  EXPECT_FALSE(std::filesystem::exists(file("net.kin")));
  EXPECT_TRUE(sys::startrecords().empty());
  EXPECT_EQ(m->session().graph.np, before);
}

TEST_F(vsmainform, launchpajekonlywritesthenetfile) {
  auto m = start({file("net")});
  sys::clearstartrecords();
  forms::queue(forms::answerfile(file("out.net")));
  m->run("LaunchPajek1");
  EXPECT_TRUE(std::filesystem::exists(file("out.net")));
  EXPECT_TRUE(sys::startrecords().empty());
}

TEST_F(vsmainform, printputsthenetworkonapdfpage) {
  auto m = start({file("net")});
  m->run("Print1");
  const std::string pdf = forms::printer().lastfile();
  ASSERT_FALSE(pdf.empty());
  std::ifstream in(pdf, std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  EXPECT_EQ(head, "%PDF");
}

static std::string pdfhead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  return head;
}

// Both set-up items choose the printer that File > Print then uses; a
// cancelled set-up keeps the earlier choice.
TEST_F(vsmainform, printersetupchoosesthefileprintwrites) {
  auto m = start({file("net")});
  forms::tprinter& p = forms::printer();
  const std::string first = file("first.pdf"), second = file("second.pdf");
  forms::queueanswers("printer \"" + first + "\" portrait 1\n");
  m->run("PrinterSetup1");
  m->run("Print1");
  EXPECT_EQ(p.lastfile(), first);
  EXPECT_EQ(pdfhead(first), "%PDF");
  forms::queueanswers("cancel\n");
  m->run("OptPrintersetup1");
  EXPECT_EQ(p.outputfile(), first);
  forms::queueanswers("printer \"" + second + "\" portrait 1\n");
  m->run("OptPrintersetup1");
  m->run("Print1");
  EXPECT_EQ(p.lastfile(), second);
  EXPECT_EQ(pdfhead(second), "%PDF");
  EXPECT_EQ(lastmessage(), "");
  // The next test prints where it did before.
  p.setoutputfile("");
  p.setprinterindex(-1);
}

// Ctrl+C puts the drawn canvas on the clipboard in place of its text.
TEST_F(vsmainform, copyputsthecanvaspictureontheclipboard) {
  auto m = start({file("net")});
  forms::clipboard().setastext("earlier");
  m->run("Copy1");
  forms::tbitmap got;
  ASSERT_TRUE(forms::clipboard().getbitmap(got));
  const forms::tbitmap& shown = m->Image1->picture();
  EXPECT_EQ(got.width(), shown.width());
  EXPECT_EQ(got.height(), shown.height());
  const auto pixels = got.pixels();
  EXPECT_EQ(pixels, shown.pixels());
  EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](forms::tcolor c) { return c != forms::clwhite; }));
  EXPECT_FALSE(forms::clipboard().hastext());
  forms::clipboard().clear();
}

// The hidden item writes the available nodes with their attributes, numbers
// as numbers and other texts as they are, and opens the workbook; a second
// one does not replace the first, which may still be open.
TEST_F(vsmainform, nodedatagoestoaworkbookthatisopened) {
  const vt::test::envguard tmp("TMPDIR", base.c_str());
  auto m = start({file("net")});
  TGraph& g = m->session().graph;
  g.addtextattribute("size", {"2", "0.5", "9", "007"}, nullptr);
  g.node(3).active = false;  // c
  sys::clearstartrecords();
  m->run("EditnodedatainExcel1");
  EXPECT_EQ(lastmessage(), "");
  ASSERT_EQ(sys::startrecords().size(), 1u);
  const std::string fn = sys::startrecords().back().program;
  EXPECT_EQ(fn, file("nodedata1.xlsx"));
  const excel::tworkbook book = excel::readworkbook(fn);
  ASSERT_EQ(book.sheets.size(), 1u);
  const excel::tsheet& s = book.sheets[0];
  EXPECT_EQ(s.name, "Sheet1");
  ASSERT_EQ(s.rows(), 4);
  ASSERT_EQ(s.cols(), 2);
  const std::vector<std::vector<std::string>> texts = {{"ID", "size"}, {"a", ""}, {"b", ""}, {"d", "007"}};
  for (std::int32_t r = 0; r < 4; ++r)
    for (std::int32_t c = 0; c < 2; ++c)
      if (!texts[r][c].empty()) {
        EXPECT_EQ(s.at(r, c).kind, excel::cellkind::text) << r << "," << c;
        EXPECT_EQ(s.at(r, c).text, texts[r][c]) << r << "," << c;
      }
  EXPECT_EQ(s.at(1, 1).kind, excel::cellkind::number);
  EXPECT_EQ(s.at(1, 1).number, 2.0);
  EXPECT_EQ(s.at(2, 1).number, 0.5);
  m->run("EditnodedatainExcel1");
  EXPECT_EQ(sys::startrecords().back().program, file("nodedata2.xlsx"));
  EXPECT_TRUE(std::filesystem::exists(fn));

  // A folder that cannot take it: the reason in a box, nothing opened.
  sys::clearstartrecords();
  EXPECT_EQ(opennodeworkbook(g, file("absent/folder")), "");
  EXPECT_NE(lastmessage().find("absent"), std::string::npos) << lastmessage();
  EXPECT_TRUE(sys::startrecords().empty());
}

// Transform > Create New Relation stores which ties show: 1 for a shown
// tie, 0 for the others; an existing name (any letter case) is overwritten
// rather than added, and Cancel changes nothing.
TEST_F(vsmainform, createnewrelationstorestheshownties) {
  auto m = start({file("net")});
  TGraph& g = m->session().graph;
  ASSERT_EQ(g.nr, 1);
  const auto values = [&g](std::int32_t r) {
    std::vector<float> v;
    for (std::int32_t k = 1; k <= g.nl; ++k) v.push_back(g.link(k).getweight(r));
    return v;
  };
  const auto ends = [&g] {
    std::vector<std::string> v;
    for (std::int32_t k = 1; k <= g.nl; ++k) v.push_back(g.node(g.link(k).f).key() + g.node(g.link(k).t).key());
    return v;
  };
  ASSERT_EQ(ends(), std::vector<std::string>({"ab", "bc", "cd", "da"}));
  g.node(3).active = false;  // c: b>c and c>d hide
  forms::queue(forms::answerinput("seen"));
  m->run("CreateNewRelation1");
  ASSERT_EQ(g.nr, 2);
  EXPECT_EQ(g.rlist.back(), "seen");
  EXPECT_EQ(values(2), std::vector<float>({1, 0, 0, 1}));
  EXPECT_EQ(static_cast<forms::tlistbox&>(m->form().find("CheckListBox1")).items(),
            std::vector<std::string>({g.rlist[0], "seen"}));
  g.node(3).active = true;
  forms::queue(forms::answerinput("SEEN"));
  m->run("CreateNewRelation1");
  EXPECT_EQ(g.nr, 2);
  EXPECT_EQ(values(2), std::vector<float>({1, 1, 1, 1}));
  forms::queue(forms::answercancel());
  m->run("CreateNewRelation1");
  EXPECT_EQ(g.nr, 2);
  EXPECT_EQ(lastmessage(), "");

  // Stepping the relations in the "Rel" window: the side panel counts the
  // ties of the relation shown.
  g.node(3).active = false;
  forms::queue(forms::answerinput("seen"));
  m->run("CreateNewRelation1");
  g.node(3).active = true;
  m->run("Multirelationselection1");
  m->layouttools().relations().StepButtonClick();
  EXPECT_EQ(m->RelsStatus->caption(), "2 ties.");
  m->layouttools().relations().StepButtonClick();
  EXPECT_EQ(m->RelsStatus->caption(), "4 ties.");
}

// A VNA file opened from the command line with an unknown tie: the window
// counts the known ties from the start, as the relation list does after a
// click.
TEST_F(vsmainform, anunknowntieisnotcountedwhenthefileopens) {
  const std::string fn = file("unknown.vna");
  std::ofstream(fn, std::ios::binary) << "*Tie data\nfrom to w\np1 p3 1\np2 p4 2\np4 p5 ?\np5 p6 4\n";
  auto m = start({fn});
  EXPECT_EQ(m->RelsStatus->caption(), "3 ties.");
  m->selectors().RefreshTieSelector();
  EXPECT_EQ(m->RelsStatus->caption(), "3 ties.");
}

// File > Open > Pajek: the value 0, a negative one and an unknown one are no
// ties from the start, under the cut-off the open dialog gave the panel's
// box; File > New puts "0" in the box as in the graph.
TEST_F(vsmainform, apajekopenshowsonlytiesandnewresetsthecutoffbox) {
  const std::string fn = file("values.net");
  std::ofstream(fn, std::ios::binary) << "*Vertices 4\n*Arcs\n1 2 2\n2 3 0\n3 4 ?\n4 1 -1\n1 3\n";
  auto m = start({file("net")});
  tselectorpanels& p = m->selectors();
  p.pCutoff->settext("3");
  p.ts_apply();
  ASSERT_EQ(m->session().graph.currentcut, "3");
  answeropen(fn);
  m->run("OpenPajekNetwork1");
  ASSERT_EQ(m->session().graph.nl, 5);
  EXPECT_EQ(p.pCutoff->text(), "0.0");
  EXPECT_EQ(m->session().graph.currentcut, "0.0");
  EXPECT_EQ(m->RelsStatus->caption(), "2 ties.");
  p.RefreshTieSelector();
  EXPECT_EQ(m->RelsStatus->caption(), "2 ties.");

  p.pCutoff->settext("1.5");
  p.ts_apply();
  m->run("New1");
  EXPECT_EQ(p.pCutoff->text(), "0");
  EXPECT_EQ(m->session().graph.currentcut, "0");
}

// The 4-cycle has only one-way ties: its minimum symmetrization is empty and
// only that relation shows; "Iso" then hides every node, "Restore all" brings
// back nodes and ties alike.
TEST_F(vsmainform, symmetrizeminimumshowsnotiesandrestoreallundoes) {
  auto m = start({file("net")});
  TGraph& g = m->session().graph;
  auto shown = [&g] {
    std::int32_t c = 0;
    for (std::int32_t k = 1; k <= g.nl; ++k) c += g.linkavail(k) ? 1 : 0;
    return c;
  };
  ASSERT_EQ(shown(), 4);
  forms::queue(forms::answerform("TSymmetrizeDlg", [](forms::tform& f) {
    f.set("Method", "Minimum (intersection)");
    return f.press("OKBtn");
  }));
  m->run("Symmetrize1");
  EXPECT_EQ(g.rlist.back(), "MinSym");
  EXPECT_EQ(shown(), 0);
  m->run("IsolatesButton");
  EXPECT_EQ(g.numnodeavail(), 0);
  m->run("Restorealldeletions1");
  EXPECT_EQ(g.numnodeavail(), 4);
  EXPECT_EQ(shown(), 4);
  EXPECT_EQ(lastmessage(), "");
}

}  // namespace
}  // namespace vt::drawing
