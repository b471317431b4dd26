// The canvas under the mouse and the keys, by Qt Test events on the
// offscreen platform: clicks select, drags move the selection, the rubber
// band selects what it covers, node-creation mode adds one node, and the
// pop-up commands act on the selected nodes and the node under the pointer.
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QTest>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drawing/app/vs_layoutwindows.h"
#include "drawing/app/vs_mainform.h"
#include "drawing/model/utgraph2.h"
#include "platform/forms/imagebox.h"
#include "platform/forms/script.h"
#include "platform/system/messages.h"
#include "tests/drawing/app/vsapptest.h"
#include "tests/support/literalds.h"

namespace vt::drawing {
namespace {

class vscanvasmouse : public test::vsapptest {
 protected:
  vscanvasmouse() : vsapptest("vscanvasmouse") {}
  // a-b, b-c and d alone, placed on a line; nothing selected.
  void SetUp() override {
    vsapptest::SetUp();
    std::vector<std::vector<double>> m(4, std::vector<double>(4, 0));
    m[0][1] = m[1][0] = m[1][2] = m[2][1] = 1;
    vt::test::writeliteraldataset(file("path"), {m}, {"a", "b", "c", "d"}, {"a", "b", "c", "d"});
    w = std::make_unique<TMainForm>(std::vector<std::string>{file("path")});
    w->screensize = [](int& width, int& height) {
      width = 1024;
      height = 768;
    };
    w->framesize = [](int& width, int& height) { width = height = 0; };
    w->show();
    w->FormActivate();
    for (std::int32_t i = 1; i <= g().np; ++i) {
      g().node(i).x = at[i - 1].x();
      g().node(i).y = at[i - 1].y();
    }
    g().unselectall(false);
    w->drawgraph();
  }
  void TearDown() override {
    w.reset();
    vsapptest::TearDown();
  }
  TGraph& g() { return w->session().graph; }
  QWidget* view() { return qobject_cast<QScrollArea*>(w->Image1->widget())->widget(); }
  void click(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(view(), b, {}, p);
    QTest::mouseRelease(view(), b, {}, p);
  }
  void drag(QPoint from, QPoint to) {
    QTest::mousePress(view(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view(), (from + to) / 2);
    QTest::mouseMove(view(), to);
    QTest::mouseRelease(view(), Qt::LeftButton, {}, to);
  }
  std::vector<bool> selected() {
    std::vector<bool> r;
    for (std::int32_t i = 1; i <= g().np; ++i) r.push_back(g().node(i).selected());
    return r;
  }
  QPoint where(std::int32_t i) { return {g().node(i).x, g().node(i).y}; }
  const std::vector<QPoint> at = {{60, 60}, {160, 60}, {260, 60}, {160, 200}};
  std::unique_ptr<TMainForm> w;
};

TEST_F(vscanvasmouse, clicksSelectAddAndClear) {
  click(at[0]);
  EXPECT_EQ(selected(), (std::vector<bool>{true, false, false, false}));
  EXPECT_TRUE(g().someselected());
  click(at[1]);  // joins the selection
  EXPECT_EQ(selected(), (std::vector<bool>{true, true, false, false}));
  click(at[0]);  // a selected node: everything goes
  EXPECT_EQ(selected(), (std::vector<bool>(4, false)));
  click(at[2]);
  click({400, 300});  // empty canvas
  EXPECT_EQ(selected(), (std::vector<bool>(4, false)));
  EXPECT_FALSE(g().someselected());
}

// Every selected node moves by the drag's displacement; dragging an
// unselected node moves it to the release point and the selected ones by as
// much.
TEST_F(vscanvasmouse, dragsMoveTheSelectionWithTheNode) {
  click(at[0]);
  click(at[1]);
  drag(at[0], at[0] + QPoint(20, 30));
  EXPECT_EQ(where(1), at[0] + QPoint(20, 30));
  EXPECT_EQ(where(2), at[1] + QPoint(20, 30));
  EXPECT_EQ(where(3), at[2]);
  drag(at[2], at[2] + QPoint(10, 10));
  EXPECT_EQ(where(3), at[2] + QPoint(10, 10));
  EXPECT_EQ(where(1), at[0] + QPoint(30, 40));
  EXPECT_EQ(where(2), at[1] + QPoint(30, 40));
  EXPECT_EQ(where(4), at[3]);
  EXPECT_EQ(selected(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(vscanvasmouse, rubberBandSelectsWhatItCovers) {
  click(at[3]);
  drag({400, 250}, {500, 350});  // over no node: the selection is gone
  EXPECT_EQ(selected(), (std::vector<bool>(4, false)));
  EXPECT_FALSE(w->Image1->bandshown());
  drag({200, 100}, {30, 30});  // dragged up and left, over a and b
  EXPECT_EQ(selected(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(vscanvasmouse, nodeCreationModeAddsOneNode) {
  const std::int32_t np = g().np;
  w->run("SpeedButton7");
  click({400, 300});
  EXPECT_EQ(g().np, np + 1);
  EXPECT_EQ(where(np + 1), QPoint(400, 300));
  EXPECT_EQ(g().node(np + 1).key(), std::to_string(np + 1));
  EXPECT_FALSE(w->creatingnode);
  click({450, 300});
  EXPECT_EQ(g().np, np + 1);
}

// A right click on a node with nothing selected makes it the one target.
TEST_F(vscanvasmouse, popupTargetsAreTheSelectionAndTheNodeUnderThePointer) {
  click(at[2], Qt::RightButton);
  EXPECT_EQ(w->popuptargets(), (std::vector<std::int32_t>{3}));
  const std::int32_t size = g().node(1).size;
  w->run("PopSize1");
  EXPECT_EQ(g().node(3).size, size + 4);
  EXPECT_EQ(g().node(1).size, size);
  w->run("PopLabelVisible1");
  EXPECT_FALSE(g().node(3).labelvisible);
  click(at[0]);
  click(at[1], Qt::RightButton);
  EXPECT_EQ(w->popuptargets(), (std::vector<std::int32_t>{1, 2}));
  w->run("PopDelete1");
  EXPECT_FALSE(g().node(1).active || g().node(2).active);
  EXPECT_TRUE(g().node(3).active);
  EXPECT_FALSE(g().someselected());
}

TEST_F(vscanvasmouse, egonetOfAnIsolateShowsItAlone) {
  click(at[3], Qt::RightButton);
  w->run("PopEgonet1");
  EXPECT_TRUE(g().node(4).active);
  EXPECT_FALSE(g().node(1).active || g().node(2).active || g().node(3).active);
  click(at[3]);  // select d, then the ego network of a: a and b
  click(at[3]);
  for (std::int32_t i = 1; i <= 4; ++i) g().node(i).active = true;
  click(at[0], Qt::RightButton);
  w->run("PopEgonet1");
  EXPECT_EQ((std::vector<bool>{g().node(1).active, g().node(2).active, g().node(3).active, g().node(4).active}),
            (std::vector<bool>{true, true, false, false}));
}

// Every pair of selected nodes gets a link each way, with value 1 in the
// relation "Tie", which is registered like any other.
TEST_F(vscanvasmouse, addTieLinksEveryPairOfSelectedNodes) {
  const std::int32_t nl = g().nl, nr = g().nr;
  click(at[0]);
  w->run("PopAddTie1");
  EXPECT_EQ(g().nl, nl);
  click(at[2]);
  click(at[3]);
  w->run("PopAddTie1");
  EXPECT_EQ(g().nl, nl + 6);
  const std::int32_t tie = g().getrelationid("Tie", false);
  EXPECT_EQ(g().nr, nr + 1);
  EXPECT_EQ(static_cast<std::int32_t>(g().rlist.size()), g().nr);
  EXPECT_EQ(tie, g().nr);
  for (std::int32_t k = nl + 1; k <= g().nl; ++k) EXPECT_EQ(g().link(k).getweight(tie), 1.0f) << k;
  EXPECT_GT(g().findlink(4, 1), 0);
  EXPECT_GT(g().findlink(1, 4), 0);
  // Lines among the selected nodes go; the others stay.
  w->run("PopDeleteLines1");
  EXPECT_FALSE(g().linkavail(g().findanylink(1, 4)));
  EXPECT_TRUE(g().linkavail(g().findanylink(1, 2)));
  EXPECT_FALSE(g().someselected());
}

TEST_F(vscanvasmouse, deleteKeyOpensTheDeleteWindow) {
  int opened = 0;
  const auto cancel = forms::answerform("TDeleteNodes", [&opened](forms::tform&) {
    ++opened;
    return forms::mrcancel;
  });
  forms::queue(cancel);
  QTest::keyClick(w->form().window(), Qt::Key_Delete);
  EXPECT_EQ(opened, 1);
  forms::queue(cancel);  // again, from the canvas
  QTest::keyClick(view(), Qt::Key_Delete);
  EXPECT_EQ(opened, 2);
}

// Escape reaches the stop window of a running layout from any control.
TEST_F(vscanvasmouse, escapeAsksTheRunningLayoutToStop) {
  w->stopdlg().show();
  QTest::keyClick(view(), Qt::Key_Escape);
  EXPECT_TRUE(w->stopdlg().checkstop());
  EXPECT_FALSE(w->stopdlg().checkstop());  // asked once
  w->stopdlg().hide();
}

}  // namespace
}  // namespace vt::drawing
