// The main window under the offscreen platform: caption and settings at
// start and exit, the dispatch table of menu items and buttons, the guards
// and the commands that run on a loaded network.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/uregistry.h"
#include "drawing/app/vs_mainform.h"
#include "drawing/app/vs_registry.h"
#include "drawing/model/utgraph2layouts.h"
#include "drawing/model/vs_datasetfiles.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/imagebox.h"
#include "platform/forms/menus.h"
#include "platform/forms/script.h"
#include "platform/system/files.h"
#include "platform/system/registry.h"
#include "tests/drawing/app/vsapptest.h"
#include "tests/support/literalds.h"

namespace vt::drawing {
namespace {

class vsmainform : public test::vsapptest {
 protected:
  vsmainform() : vsapptest("vsmainform") {}
  void SetUp() override {
    vsapptest::SetUp();
    vt::test::writeliteraldataset(file("net"), {{{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}}}, labels, labels);
    vt::test::writeliteraldataset(file("lonely"), {{{0, 0}, {0, 0}}}, {"p", "q"}, {"p", "q"});
  }
  std::unique_ptr<TMainForm> start(std::vector<std::string> args = {}) {
    auto m = std::make_unique<TMainForm>(std::move(args));
    m->screensize = [](int& w, int& h) {
      w = 1024;
      h = 768;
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

TEST_F(vsmainform, astoredplacementfromalargerscreenstaysreachable) {
  savewindowplacement({100, 3000, 1600, 1200, 0});
  auto m = start();
  EXPECT_EQ(m->form().left(), 0);
  EXPECT_EQ(m->form().top(), 0);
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
  const std::vector<row> rows = {
      {"SpeedButton4", "", "New -- reset variables, start fresh", true},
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
  std::vector<forms::tmenuholder*> open = {m->MainMenu1};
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

TEST_F(vsmainform, everyentryrunsorsaysitisnotbuilt) {
  auto m = start({file("net")});
  for (const auto& e : m->dispatch()) {
    if (e.name == "Exit1") continue;
    sys::scriptedhandler().clear();
    // Cancel the command's form or file dialog, when it asks one.
    if (e.name == "SpringEmbedding1" || e.name == "SaveVna1")
      forms::queue(forms::answerform("", [](forms::tform&) { return forms::mrcancel; }));
    else
      forms::queue(forms::answercancel());
    ASSERT_TRUE(e.run) << e.name;
    m->run(e.name);
    forms::resetscript();
    const std::string said = lastmessage();
    const bool notbuilt = said.size() > 18 && said.compare(said.size() - 18, 18, " is not built yet.") == 0;
    if (!e.built) {
      EXPECT_TRUE(notbuilt) << e.name << ": " << said;
    } else if (e.name != "CrossedLines1") {
      EXPECT_EQ(said, "") << e.name;
    }
  }
}

TEST_F(vsmainform, layoutsbeforeanetworkshowtheguardandchangenothing) {
  auto m = start();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"SpringEmbedding1", nonetworkmessage}, {"MDS1", nonetworkmessage},
      {"Gower1", nonetworkmessage},           {"PrincipalComponents1", nonetworkmessage},
      {"Circle1", nonetworkmessage},          {"Random2", nonetworkmessage},
      {"Resize1", nonetworkmessage},          {"Recenter1", nonetworkmessage},
      {"Refresh1", nonetworkmessage},         {"CategoricalAttribute1", nonetworkmessage},
      {"ScalingOrdination1", nodyadicmessage}, {"Attribsascoordinates1", nodyadicmessage},
      {"OpenCoordinates1", nocoordsnetmessage}, {"MdsNrPlusEel", nonetworkmessage},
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
  EXPECT_FALSE(networkfilestate().networkloaded);
}

TEST_F(vsmainform, springembeddingneedslinks) {
  auto m = start({file("lonely")});
  ASSERT_EQ(m->session().graph.np, 2);
  ASSERT_TRUE(networkfilestate().networkloaded);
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
  EXPECT_EQ(layoutsettings().iterationlimit, 4);
  m->run("MdsNrPlusEel");
  EXPECT_EQ(lastmessage(), "");
  EXPECT_EQ(forms::pendinganswers(), 0u);
  resetlayoutsettings();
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
  forms::queue(forms::answerfile(file("net")));
  m->run("OpenNetwork1");
  ASSERT_TRUE(networkfilestate().networkloaded);
  EXPECT_EQ(m->session().graph.nl, 4);
  EXPECT_EQ(regreadstring("LastFile", ""), file("net.##h"));
  forms::queue(forms::answerfile(file("copy")));
  m->run("SaveBinaryNetwork1");
  const auto back = vt::test::readliteraldataset(file("copy"));
  ASSERT_EQ(back.cells.size(), 1u);
  EXPECT_EQ(back.cells[0], (vt::test::matrixrows{{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}}));
}

}  // namespace
}  // namespace vt::drawing
