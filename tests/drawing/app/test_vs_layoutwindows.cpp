// The layout options, the stop window the layouts report into, and the
// complete VNA save, driven as a person would through their forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "drawing/app/vs_layoutwindows.h"
#include "drawing/model/vs_datasetfiles.h"
#include "platform/forms/script.h"
#include "tests/drawing/model/drawtest.h"
#include "tests/support/formfixture.h"

namespace vt::drawing {
namespace {

class layoutwindows : public vt::test::scriptedformtest {
 protected:
  layoutwindows() : scriptedformtest("layoutwindows") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    g.settings.drawrect = {0, 0, 440, 340};
    test::buildgraph(g, 5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});  // a path
  }
  void TearDown() override { scriptedformtest::TearDown(); }
  std::vector<std::pair<int, int>> positions() const {
    std::vector<std::pair<int, int>> r;
    for (std::int32_t i = 1; i <= g.np; ++i) r.emplace_back(g.node(i).x, g.node(i).y);
    return r;
  }
  TGraph g;
  tnetworkfilestate files;
  tlayoutsettings layout;
};

TEST_F(layoutwindows, SpringEmbeddingKeepsTheOptionsAndReportsIntoTheStopWindow) {
  TMdsDlg dlg;
  TStopButtonDlg stop;
  stop.toolbarheight = [] { return 30; };
  std::string shown;
  forms::queue(forms::answerform("TMdsDlg", [&](forms::tform& f) {
    shown = static_cast<forms::tedit&>(f.find("pMaxit")).text() + "|" +
            static_cast<forms::tedit&>(f.find("pcompdist")).text();
    f.set("pMaxit", "7");
    f.set("pcompdist", "3");
    f.set("pProximities", "squared geodesic distances");
    f.set("pstartingconfig", "Gower scaling");
    return f.press("OKBtn");
  }));
  const auto before = positions();
  ASSERT_TRUE(runspringembedding(g, layout, dlg, stop));
  EXPECT_EQ(shown, "100|10");  // the kept settings fill the edits
  EXPECT_EQ(layout.iterationlimit, 7);
  EXPECT_EQ(layout.componentdistance, 3);
  EXPECT_TRUE(layout.squaredproximities);
  EXPECT_NE(positions(), before);
  EXPECT_EQ(stop.IterationsMemo->lines(), std::vector<std::string>{"Begin iterations"});
  EXPECT_EQ(stop.top(), 31);
  EXPECT_FALSE(stop.showing());
  EXPECT_NE(&sys::progress(), static_cast<sys::progressmonitor*>(&stop));

  // Shown again: squared proximities stay chosen; Cancel moves nothing.
  std::string prox;
  forms::queue(forms::answerform("TMdsDlg", [&](forms::tform& f) {
    prox = static_cast<forms::tcombobox&>(f.find("pProximities")).text();
    return f.press("CancelBtn");
  }));
  const auto after = positions();
  EXPECT_FALSE(runspringembedding(g, layout, dlg, stop));
  EXPECT_EQ(prox, "squared geodesic distances");
  EXPECT_EQ(positions(), after);
}

TEST_F(layoutwindows, StopEndsTheRunOnceAndTheWindowCloses) {
  TStopButtonDlg stop;
  stop.start("Begin iterations", 10, 10);
  EXPECT_FALSE(stop.checkstop());
  stop.StopBtn->click();
  EXPECT_TRUE(stop.checkstop());
  EXPECT_FALSE(stop.checkstop());  // cleared once read
  stop.requeststop();              // Escape in the main window
  stop.done();
  EXPECT_FALSE(stop.showing());
  stop.start("Begin iterations", 10, 10);
  EXPECT_FALSE(stop.checkstop());  // a request left over does not stop the next run
  stop.done();
  EXPECT_EQ(stop.IterationsMemo->lines(),
            std::vector<std::string>{"Begin iterations"});  // the earlier runs' text cleared
}

// The window counts the passes; Stop pressed during a pass ends the layout
// after it with the positions that pass reached, the same as a limit there.
TEST_F(layoutwindows, TheStopWindowCountsThePassesAndStopKeepsThePositionsReached) {
  TGraph ring, limited;
  for (TGraph* h : {&ring, &limited}) {
    h->settings.drawrect = g.settings.drawrect;
    test::buildgraph(*h, 8, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 1}, {1, 5}});
    for (std::int32_t i = 1; i <= h->np; ++i) h->node(i).y = 50 + 7 * i * i;
  }
  TStopButtonDlg stop;
  std::vector<std::string> shown;
  stop.onpass = [&] {
    shown.push_back(stop.IterationLabel->caption());
    if (shown.size() == 2) stop.StopBtn->click();
  };
  runmonitored(stop, [&] { springembedding(ring, layout, true, 10, 50, false); });
  EXPECT_EQ(shown, (std::vector<std::string>{"Iteration 1 of 50", "Iteration 2 of 50"}));
  EXPECT_EQ(stop.IterationLabel->caption(), "Iteration 2 of 50");
  EXPECT_FALSE(stop.showing());
  springembedding(limited, layout, true, 10, 2, false);
  for (std::int32_t i = 1; i <= ring.np; ++i) {
    EXPECT_EQ(ring.node(i).x, limited.node(i).x) << i;
    EXPECT_EQ(ring.node(i).y, limited.node(i).y) << i;
  }
  EXPECT_EQ(iterationtext(0, 100), "Iteration 0 of 100");
}

TEST_F(layoutwindows, SaveCompleteVnaPresetsForOneRelationAndAddsTheExtension) {
  TSaveCompleteVNAdlg dlg;
  int what = -1, delim = -1;
  forms::queue(forms::answerform("TSaveCompleteVNAdlg", [&](forms::tform& f) {
    what = static_cast<forms::tradiogroup&>(f.find("what2savebox")).itemindex();
    delim = static_cast<forms::tradiogroup&>(f.find("DelimiterBox")).itemindex();
    f.set("OutputFn", file("chain.txt"));
    f.set("DelimiterBox", "Spaces");
    return f.press("OKBtn");
  }));
  ASSERT_TRUE(runsavecompletevna(g, files, dlg));
  EXPECT_EQ(what, vnaavailable);  // fewer than 2 relations
  EXPECT_EQ(delim, 1);            // "Commas" at first
  EXPECT_TRUE(std::filesystem::exists(file("chain.vna")));
  EXPECT_FALSE(std::filesystem::exists(file("chain.txt")));

  // The name and delimiter stay; Cancel writes nothing.
  std::string name;
  forms::queue(forms::answerform("TSaveCompleteVNAdlg", [&](forms::tform& f) {
    name = static_cast<forms::tedit&>(f.find("OutputFn")).text();
    delim = static_cast<forms::tradiogroup&>(f.find("DelimiterBox")).itemindex();
    f.set("OutputFn", file("other"));
    return f.press("CancelBtn");
  }));
  EXPECT_FALSE(runsavecompletevna(g, files, dlg));
  EXPECT_EQ(name, file("chain.vna"));
  EXPECT_EQ(delim, 0);
  EXPECT_FALSE(std::filesystem::exists(file("other.vna")));
}

}  // namespace
}  // namespace vt::drawing
