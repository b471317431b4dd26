// The cluster-diagram window on an offscreen picture: the tree of a small
// hand-worked clustering, its layout in pixels, marking and zooming by
// mouse, the zoom fields, saving, printing and the review window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/usimatrix.h"
#include "platform/forms/forms.h"
#include "tests/support/formfixture.h"
#include "textforms/dendrodlg.h"
#include "textforms/plotclus.h"
#include "textforms/plotclus2.h"
#include "textforms/shellservices.h"

using namespace vt;
using forms::clblack;
using forms::clred;
using forms::clwhite;

namespace {

// Nodes x levels of cluster labels, saved as a partition indicator dataset.
void savepartition(const std::string& name, const std::vector<std::vector<int>>& levels,
                   const std::vector<std::string>& nodelabels = {}, const std::vector<std::string>& levellabels = {}) {
  const auto K = static_cast<std::int32_t>(levels.size()), n = static_cast<std::int32_t>(levels[0].size());
  simatrix t;
  ASSERT_EQ(t.alloc(n, K), 0);
  t.setsize(n, K);
  for (std::int32_t k = 1; k <= K; ++k)
    for (std::int32_t i = 1; i <= n; ++i) t.setvalue(i, k, levels[k - 1][i - 1]);
  if (!nodelabels.empty()) {
    ASSERT_EQ(t.rdvn.allocsize(n), 0);
    for (std::int32_t i = 1; i <= n; ++i) t.rdvn.lput(i, nodelabels[i - 1]);
  }
  if (!levellabels.empty()) {
    ASSERT_EQ(t.cdvn.allocsize(K), 0);
    for (std::int32_t k = 1; k <= K; ++k) t.cdvn.lput(k, levellabels[k - 1]);
  }
  t.title = "Partition Indicator Matrix";
  ASSERT_EQ(t.save(name), 0);
}

// {1,2}{3}{4}{5}, then {1,2}{3,4,5}, then everything.
const std::vector<std::vector<int>> fivenodes = {{1, 1, 3, 4, 5}, {1, 1, 3, 3, 3}, {1, 1, 1, 1, 1}};

class PlotCluster : public test::scriptedformtest {
 protected:
  PlotCluster() : scriptedformtest("vtplotclus") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    clearshellservices();
    savepartition(file("five"), fivenodes);
  }
  void TearDown() override {
    plotcluster().close();
    plotcluster().FormClose();
    scriptedformtest::TearDown();
  }
  // The window drawn on a picture of W x H: the form is sized to give it.
  TPlotCluster& drawn(const std::string& name, int kind, int W = 800, int H = 615) {
    TPlotCluster& w = plotcluster();
    w.setsize(W + 5, H + 50);
    drawdendrogram(file(name), false, kind, false);
    EXPECT_EQ(statuscode, 0);
    return w;
  }
  static forms::tcolor at(TPlotCluster& w, int x, int y) { return w.Image1->picture().pixel(x, y); }
  static bool inktween(TPlotCluster& w, int x1, int y1, int x2, int y2) {
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y)
        if (at(w, x, y) != clwhite) return true;
    return false;
  }
};

}  // namespace

TEST_F(PlotCluster, TreeOfTheFiveNodeExample) {
  TPlotCluster& w = drawn("five", 1);
  ASSERT_TRUE(w.tree);
  const clustertree& t = *w.tree;
  EXPECT_EQ(t.levels(), 3);
  EXPECT_EQ(t.depth, 3);
  EXPECT_EQ(t.leaves, 5);
  EXPECT_EQ(t.nodes.size(), 12u);  // root, 2 at level 2, 4 at level 1, 5 leaves
  const treenode& root = t.node(t.root);
  ASSERT_NE(root.child, nonode);
  const treenode& big = t.node(root.child);  // the highest positions first
  ASSERT_NE(big.sibling, nonode);
  const treenode& pair = t.node(big.sibling);
  EXPECT_EQ(pair.sibling, nonode);
  EXPECT_EQ(std::make_pair(big.first, big.last), std::make_pair(3, 5));
  EXPECT_EQ(std::make_pair(pair.first, pair.last), std::make_pair(1, 2));
  // {1,2} stays whole at level 1, then two leaves; 3, 4 and 5 are chains.
  const treenode& pair1 = t.node(pair.child);
  EXPECT_EQ(pair1.sibling, nonode);
  EXPECT_EQ(std::make_pair(pair1.first, pair1.last), std::make_pair(1, 2));
  EXPECT_EQ(t.node(t.node(pair1.child).sibling).sibling, nonode);
  std::vector<int> singles;
  for (std::int32_t c = big.child; c != nonode; c = t.node(c).sibling) {
    singles.push_back(t.node(c).first);
    const treenode& leaf = t.node(t.node(c).child);
    EXPECT_EQ(leaf.child, nonode);
    EXPECT_EQ(leaf.sibling, nonode);
  }
  EXPECT_EQ(singles, (std::vector<int>{5, 4, 3}));
}

TEST_F(PlotCluster, LayoutInPixels) {
  // 800 wide, depth 3: xstep 150; 615 high, 5 leaves: ystep 100.
  TPlotCluster& w = drawn("five", 1);
  const clustertree& t = *w.tree;
  EXPECT_DOUBLE_EQ(t.xstep, 150);
  EXPECT_DOUBLE_EQ(t.ystep, 100);
  const treenode& root = t.node(t.root);
  EXPECT_EQ(root.x, 790);
  // Leaves at y = p * 100 + 15; a parent halfway between its outer children.
  for (const treenode& n : t.nodes)
    if (n.child == nonode) {
      EXPECT_EQ(n.x, 340);
      EXPECT_EQ(n.y, n.first * 100 + 15);
    }
  const treenode& big = t.node(root.child);
  EXPECT_EQ(big.x, 640);
  EXPECT_EQ(big.y, 415);                  // (500 + 300) / 2 + 15
  EXPECT_EQ(t.node(big.sibling).y, 165);  // (200 + 100) / 2 + 15
  EXPECT_EQ(root.y, 290);                 // (400 + 150) / 2 + 15
}

TEST_F(PlotCluster, DendrogramBracketsAndFrame) {
  savepartition(file("named"), fivenodes, {"ann", "bob", "cyd", "dee", "eve"}, {"0.5", "1.0", "2.0"});
  drawn("named", 2).Image1->picture().savetofile(oldcwd + "/plotclus_tree.png");  // for a person to look at
  drawn("named", 1).Image1->picture().savetofile(oldcwd + "/plotclus_dendrogram.png");
  TPlotCluster& w = drawn("five", 1);
  EXPECT_EQ(at(w, 0, 300), forms::clgray);  // the frame
  EXPECT_EQ(at(w, 798, 300), forms::clgray);
  EXPECT_EQ(at(w, 400, 613), forms::clgray);
  EXPECT_EQ(at(w, 700, 290), clblack);  // root to the left
  EXPECT_EQ(at(w, 700, 291), clwhite);
  EXPECT_EQ(at(w, 640, 300), clblack);  // bracket of the two clusters, 165..415
  EXPECT_EQ(at(w, 640, 150), clwhite);
  EXPECT_EQ(at(w, 560, 415), clblack);
  EXPECT_EQ(at(w, 490, 450), clblack);  // bracket of 3, 4, 5
  EXPECT_EQ(at(w, 250, 515), clblack);  // leaf 5 runs on to 190
  EXPECT_EQ(at(w, 180, 515), clwhite);
}

TEST_F(PlotCluster, TreeDiagramLines) {
  TPlotCluster& w = drawn("five", 2);
  // {3,4,5} (point 490, 415) to the root (point 640, 290): a slanted line.
  EXPECT_TRUE(inktween(w, 565, 351, 565, 354));
  EXPECT_FALSE(inktween(w, 565, 340, 565, 348));
  // Single nodes join nothing below level 2: no line from a leaf to its chain parent.
  EXPECT_FALSE(inktween(w, 200, 480, 330, 520));
}

TEST_F(PlotCluster, MarkingZoomingAndUnmarking) {
  struct clickcase {
    int dy;
    bool marks;
  };
  // 14 pixels above {3,4,5} at (640, 415): 196; 15 pixels: 225 > 224.
  for (const clickcase c : {clickcase{14, true}, clickcase{15, false}}) {
    TPlotCluster& w = drawn("five", 1);
    w.Image1MouseDown(forms::mbleft, 640, 415 - c.dy);
    EXPECT_EQ(w.marked, c.marks) << c.dy;
    EXPECT_EQ(at(w, 560, 415), c.marks ? clred : clblack) << c.dy;
    EXPECT_EQ(at(w, 490, 450), c.marks ? clred : clblack) << c.dy;
    EXPECT_EQ(at(w, 700, 290), clblack);  // the rest stays black
    EXPECT_EQ(at(w, 640, 300), clblack);  // its own sibling line too
  }
  TPlotCluster& w = *&plotcluster();
  const std::int32_t big = w.tree->node(w.tree->root).child;
  w.Image1MouseDown(forms::mbright, 10, 10);  // clears the mark
  EXPECT_FALSE(w.marked);
  w.Image1MouseDown(forms::mbleft, 640, 401);
  ASSERT_TRUE(w.marked);
  w.Image1MouseDown(forms::mbleft, 1, 1);  // zooms into it
  EXPECT_EQ(w.tree->zoom, big);
  EXPECT_FALSE(w.marked);
  EXPECT_EQ(w.tree->depth, 2);
  EXPECT_EQ(w.tree->leaves, 3);
  EXPECT_EQ(w.tree->node(big).x, 790);
  w.Image1MouseDown(forms::mbright, 1, 1);  // zooms out
  EXPECT_EQ(w.tree->zoom, nonode);
  EXPECT_EQ(w.tree->depth, 3);
}

TEST_F(PlotCluster, OnePositionNodesAndLeavesAreNeverMarked) {
  TPlotCluster& w = drawn("five", 1);
  const clustertree& t = *w.tree;
  for (const treenode& n : t.nodes)
    if (n.first == n.last) {
      w.Image1MouseDown(forms::mbleft, n.x, n.y);
      EXPECT_FALSE(w.marked) << n.first << " at " << n.x;
    }
}

TEST_F(PlotCluster, LevelRowStartingWithZeroEndsTheLevels) {
  savepartition(file("cut"), {{1, 1, 3, 4, 5}, {1, 1, 3, 3, 3}, {0, 1, 1, 1, 1}});
  TPlotCluster& w = drawn("cut", 1);
  EXPECT_EQ(w.tree->levels(), 2);
  EXPECT_EQ(w.tree->depth, 2);
}

TEST_F(PlotCluster, NoUsableLevelShowsTheEmptyFrameAndSaysSo) {
  savepartition(file("none"), {{0, 1, 2}});
  TPlotCluster& w = plotcluster();
  w.setsize(805, 665);
  drawdendrogram(file("none"), false, 1, false);
  EXPECT_EQ(statuscode, 1);
  EXPECT_NE(forms::transcripttext().find("has no level to draw."), std::string::npos) << forms::transcripttext();
  EXPECT_EQ(at(w, 0, 300), forms::clgray);
  EXPECT_FALSE(inktween(w, 2, 2, 796, 612));
}

TEST_F(PlotCluster, LabelsAndNodeNumbers) {
  // Without node labels nothing at x = 5 and the numbers at 150 + 10 + 10.
  TPlotCluster& w = drawn("five", 1);
  EXPECT_FALSE(inktween(w, 2, 2, 165, 612));
  EXPECT_TRUE(inktween(w, 170, 108, 185, 130));
  // With them, labels right-aligned from x = 5, numbers further right, level labels on top.
  savepartition(file("named"), fivenodes, {"ann", "bob", "cyd", "dee", "eve"}, {"0.5", "1.0", "2.0"});
  TPlotCluster& v = drawn("named", 1);
  EXPECT_TRUE(inktween(v, 5, 108, 40, 130));
  EXPECT_TRUE(inktween(v, 330, 2, 360, 20));  // the first level label at 150 * 2 + 30
}

TEST_F(PlotCluster, CrowdedLevelValuesAreThinnedNotRunTogether) {
  // 40 nodes joined one at a time: 39 levels, far more values than fit.
  const int n = 40;
  std::vector<std::vector<int>> levels;
  std::vector<std::string> values;
  for (int k = 1; k < n; ++k) {
    std::vector<int> level(n);
    for (int i = 1; i <= n; ++i) level[i - 1] = i <= k + 1 ? 1 : i;
    levels.push_back(level);
    values.push_back(std::to_string(n - k) + ".000");
  }
  savepartition(file("chain"), levels, {}, values);
  TPlotCluster& w = drawn("chain", 1);
  // The ink of the value row in runs, a gap of up to 3 blank columns inside a
  // value: no run is longer than two values side by side would be.
  int longest = 0, run = 0, blank = 0, runs = 0;
  for (int x = 0; x < 800; ++x) {
    if (inktween(w, x, 2, x, 18)) {
      if (run == 0 || blank > 3) {
        ++runs;
        run = 1;
      } else {
        run += blank + 1;
      }
      blank = 0;
      longest = std::max(longest, run);
    } else if (run > 0) {
      ++blank;
    }
  }
  EXPECT_GT(runs, 3);
  EXPECT_LT(longest, 2 * w.Image1->picture().canvas().textwidth("39.000"));
}

TEST_F(PlotCluster, ZoomFieldsAndClampedSizes) {
  TPlotCluster& w = drawn("five", 1);
  w.ZoomX->settext("abc");
  w.ZoomXExit();
  EXPECT_NE(forms::transcripttext().find("ERROR: abc is not a valid number."), std::string::npos);
  EXPECT_EQ(w.ZoomX->text(), "1.0");
  EXPECT_EQ(w.zoomx, 1);
  w.ZoomY->settext("0.5");
  char32_t enter = 13;
  w.ZoomYKeyDown(enter);
  EXPECT_EQ(w.zoomy, 0.5);
  EXPECT_EQ(w.Image1->picture().height(), 665 / 2 - 50);
  w.ZoomX->settext("-2");
  w.ZoomXExit();
  EXPECT_GT(w.Image1->picture().width(), 50);  // clamped, still drawn
  EXPECT_GT(w.tree->xstep, 0);
}

TEST_F(PlotCluster, SaveGoesToTheOutputFolder) {
  TPlotCluster& w = drawn("five", 1);
  const std::string out = file("out");
  std::filesystem::create_directory(out);
  outputfolder = out;
  forms::queue(forms::answerfile(file("elsewhere/tree.bmp")));
  w.SaveBtnClick();
  EXPECT_TRUE(std::filesystem::exists(out + "/tree.bmp"));
  // The review window loads it and prints it on one page.
  forms::queueanswers("form TReloadDendrogramDlg\nset \"Input bitmap file name:\" = " + out + "/tree.bmp\npress OK\n");
  forms::queue(forms::answerform("TReviewCluster", [](forms::tform& f) {
    auto& r = static_cast<TReviewCluster&>(f);
    EXPECT_EQ(r.Image1->picture().width(), 800);
    forms::printer().setoutputfile(r.InputFn->text() + ".pdf");
    r.PrintBtnClick();
    return forms::mrok;
  }));
  reviewdendrogram();
  EXPECT_NE(forms::transcripttext().find("print \"Review Cluster Diagram\": 1 page"), std::string::npos)
      << forms::transcripttext();
}

TEST_F(PlotCluster, UnloadableBitmapAsksAgainEmpty) {
  { std::ofstream(file("junk.bmp")) << "not a picture"; }
  forms::queueanswers("form TReloadDendrogramDlg\nset \"Input bitmap file name:\" = " + file("junk.bmp") +
                      "\npress OK\n");
  forms::queue(forms::answerform("TReloadDendrogramDlg", [](forms::tform& f) {
    EXPECT_EQ(static_cast<TReloadDendrogramDlg&>(f).InputFn->text(), "");
    return forms::mrcancel;
  }));
  reviewdendrogram();
  EXPECT_EQ(forms::transcripttext().find("message"), std::string::npos) << forms::transcripttext();
}

TEST_F(PlotCluster, PrintGivesOnePageAndSaysSo) {
  TPlotCluster& w = drawn("five", 1);
  forms::printer().setoutputfile(file("plot.pdf"));
  w.PrintBtnClick();
  const std::string said = forms::transcripttext();
  EXPECT_NE(said.find("print \"Cluster Diagram\": 1 page"), std::string::npos) << said;
  EXPECT_NE(said.find("Printing complete."), std::string::npos) << said;
  EXPECT_TRUE(std::filesystem::exists(file("plot.pdf")));
}

TEST_F(PlotCluster, BadDatasetKeepsWhatTheWindowShowed) {
  TPlotCluster& w = drawn("five", 1);
  const clustertree* before = w.tree.get();
  drawdendrogram(file("missing"), false, 1, false);
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(w.tree.get(), before);
  EXPECT_EQ(w.InputFn->text(), file("five"));
  // With the dialog the dialog comes back with the name as typed.
  forms::queueanswers("form TDendrogramDlg\nset \"Input dataset:\" = " + file("missing") + "\npress OK\n");
  forms::queue(forms::answerform("TDendrogramDlg", [this](forms::tform& f) {
    EXPECT_EQ(static_cast<TDendrogramDlg&>(f).InputFn->text(), file("missing"));
    return forms::mrcancel;
  }));
  drawdendrogram("", true, 1, false);
  EXPECT_EQ(w.tree.get(), before);
}

TEST_F(PlotCluster, ReversedCopyGoesToTheScratchFolder) {
  savepartition(file("named"), fivenodes, {"ann", "bob", "cyd", "dee", "eve"});
  const std::string scratch = file("scratch");
  std::filesystem::create_directory(scratch);
  scratchfolder = scratch;
  TPlotCluster& w = plotcluster();
  w.setsize(805, 665);
  drawdendrogram(file("named"), false, 1, true);
  ASSERT_EQ(statuscode, 0);
  EXPECT_EQ(w.InputFn->text(), scratch + "/rdend");
  simatrix r;
  ASSERT_EQ(r.load(scratch + "/rdend"), 0);
  EXPECT_EQ(r.rdvn.lget(1), "eve");
  EXPECT_EQ(r.iget(1, 1), 5);
  EXPECT_EQ(r.iget(5, 2), 1);
  EXPECT_FALSE(std::filesystem::exists(file("rdend.##h")));
}
