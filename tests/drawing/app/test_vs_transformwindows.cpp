// The Transform menu's dialogs, the random network and the status dialogs
// driven through their controls.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "drawing/app/vs_transformwindows.h"
#include "drawing/model/vs_editortables.h"
#include "platform/grid/sheetgrid.h"
#include "drawing/model/utgraph2.h"
#include "drawing/model/utgraph2layouts.h"
#include "platform/forms/components.h"
#include "platform/forms/script.h"
#include "platform/system/clock.h"
#include "platform/system/messages.h"
#include "tests/drawing/model/drawtest.h"
#include "tests/support/formfixture.h"
#include "core/names/uregistry.h"

namespace vt::drawing {
namespace {

class transformwindows : public vt::test::scriptedformtest {
 protected:
  transformwindows() : scriptedformtest("transformwindows") {}
  static std::vector<std::string> said() {
    std::vector<std::string> r;
    for (const auto& m : sys::scriptedhandler().shown) r.push_back(m.text);
    return r;
  }
  TGraph g;
  tlayoutsettings layout;
};

TEST_F(transformwindows, RandomNetworkFieldsFollowEachOther) {
  ttransformwindows w(g, layout);
  Trandomgraphfrm& d = w.random();
  int cleared = 0;
  d.clear = [&] { ++cleared; };
  std::string density, degree, directedties, directeddegree;
  int refusedok = -1;
  forms::queue(forms::answerform("Trandomgraphfrm", [&](forms::tform& f) {
    f.set("pNumNodes", "10");
    f.set("pNumTies", "5");
    density = d.pDensity->text();
    degree = d.pAverageDegree->text();
    return f.press("OKBtn");
  }));
  ASSERT_TRUE(d.run(g));
  EXPECT_EQ(density, "0.111");
  EXPECT_EQ(degree, "1.000");
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(g.np, 10);
  EXPECT_EQ(g.nl, 10);

  forms::queue(forms::answerform("Trandomgraphfrm", [&](forms::tform& f) {
    f.set("pDensity", "0.5");
    f.set("Directed", "true");
    directedties = d.pNumTies->text();
    directeddegree = d.pAverageDegree->text();
    f.set("pNumTies", "many");
    sys::scriptedhandler().clear();
    refusedok = f.press("OKBtn");
    return sys::mrcancel;
  }));
  EXPECT_FALSE(d.run(g));
  EXPECT_EQ(refusedok, sys::mrnone);  // the form stayed open with the text
  EXPECT_EQ(said(), std::vector<std::string>{"Number of Ties: not a whole number from 0 to 2147483647: many"});
  EXPECT_EQ(directedties, "45");
  EXPECT_EQ(directeddegree, "4.500");
  EXPECT_EQ(cleared, 1);  // refused counts leave the network
  EXPECT_EQ(g.np, 10);
}

TEST_F(transformwindows, SymmetrizeNamesAndStatusMessages) {
  test::buildgraph(g, 3, {{1, 2}, {2, 1}, {2, 3}});
  ttransformwindows w(g, layout);
  std::string name;
  forms::queue(forms::answerform("TSymmetrizeDlg", [&](forms::tform& f) {
    f.set("Method", "Minimum (intersection)");
    name = w.symmetrize().vname->text();
    return f.press("OKBtn");
  }));
  const std::int32_t r = w.symmetrize().run(g);
  EXPECT_EQ(name, "MinSym");
  EXPECT_EQ(g.rlist.at(static_cast<std::size_t>(r) - 1), "MinSym");
  EXPECT_EQ(g.link(3).getweight(r), 0.0f);
  EXPECT_EQ(g.link(1).getweight(r), 1.0f);

  forms::queue(forms::answerform("TDeleteNodes", [](forms::tform& f) {
    f.set("selection", "Dead nodes");
    f.set("Method", "dead");
    return f.press("OKBtn");
  }));
  EXPECT_TRUE(w.deletenodes().run(g));
  EXPECT_EQ(said(), std::vector<std::string>{"Dude, dead nodes are already dead."});
  EXPECT_EQ(w.deletenodes().selection->itemindex(), 2);  // back to the inactive set
  EXPECT_EQ(w.deletenodes().Method->itemindex(), 2);

  g.link(3).selected = true;
  forms::queue(forms::answerform("Tdeleteties", [](forms::tform& f) { return f.press("OKBtn"); }));
  EXPECT_TRUE(w.deleteties().run(g));  // a selected tie preselects "Selected" -> "inactive"
  EXPECT_FALSE(g.link(3).active);
  EXPECT_TRUE(g.link(3).alive);
}

TEST_F(transformwindows, AttributeToRelationFromTheCombo) {
  test::buildgraph(g, 3, {});
  g.alist = {"ID"};
  const std::int32_t a = g.GetAttributePosition("kind", true);
  g.setattributevalue(1, a, "A");
  g.setattributevalue(2, a, "A");
  g.setattributevalue(3, a, "B");
  ttransformwindows w(g, layout);
  TCatAttribToRelation& d = w.attribtorelation();
  int done = 0;
  d.done = [&] { ++done; };
  d.refill();
  EXPECT_EQ(d.attrib->text(), "Select:");
  // "Go!" before an attribute is chosen: refused, nothing made or redrawn.
  const std::size_t attributes = g.alist.size();
  d.press("GoBtn");
  EXPECT_EQ(done, 0);
  EXPECT_EQ(g.nl, 0);
  EXPECT_EQ(g.alist.size(), attributes);
  d.set("attrib", "kind");
  EXPECT_EQ(d.Relation->text(), "Same kind");
  d.press("GoBtn");
  EXPECT_EQ(done, 1);
  EXPECT_EQ(g.nl, 2);
  EXPECT_GT(g.findlink(1, 2), 0);
  EXPECT_GT(g.findlink(2, 1), 0);
}

TEST_F(transformwindows, CanvasMarginsZoomAndDisplaySwitches) {
  test::buildgraph(g, 4, {{1, 2}, {2, 3}, {3, 4}});
  g.settings.drawrect = {0, 0, 440, 340};
  for (std::int32_t i = 1; i <= 4; ++i) g.node(i).y = 10 + 90 * (i % 2);
  ttransformwindows w(g, layout);
  TPropertiesDlg& p = w.properties();
  int redraws = 0;
  p.redraw = [&] { ++redraws; };
  g.settings.zoomfactorx = 1.23456;
  p.refill();
  EXPECT_EQ(p.pZoomX->text(), "1.235");
  EXPECT_EQ(g.settings.zoomfactorx, 1.23456);  // showing it does not round it
  EXPECT_EQ(p.pLeftMargin->text(), "20");
  for (const char* f : {"pLeftMargin", "pRightMargin", "pTopMargin", "pBottomMargin"}) p.set(f, "100");
  p.set("pTopMargin", "abc");  // not an integer: the margin stays, and Apply refuses it
  p.set("pZoomX", "1");
  sys::scriptedhandler().clear();
  EXPECT_FALSE(p.apply());
  EXPECT_EQ(said(), std::vector<std::string>{"Top Margin: not a whole number from 0 to 10000: abc"});
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(g.settings.topmargin, 100);
  p.set("pTopMargin", "100");
  p.press("ApplyBtn");
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(g.settings.topmargin, 100);
  for (std::int32_t i = 1; i <= 4; ++i) {
    EXPECT_GE(g.node(i).x, 100) << i;
    EXPECT_LE(g.node(i).x, 340) << i;
    EXPECT_GE(g.node(i).y, 100) << i;
    EXPECT_LE(g.node(i).y, 240) << i;
  }
  // An emptied zoom field or a missing-value text is refused, not read as 1E38.
  for (const char* t : {"", "?", "1e30", "nan"}) {
    sys::scriptedhandler().clear();
    p.set("pZoomY", t);
    EXPECT_FALSE(p.apply()) << t;
    EXPECT_EQ(said(), std::vector<std::string>{std::string("Zoom Factor Y: not a number from -1000 to 1000: ") + t})
        << t;
    EXPECT_EQ(g.settings.zoomfactory, 1.0) << t;
  }

  TDisplayOptions& d = w.displayoptions();
  d.redraw = [&] { ++redraws; };
  EXPECT_TRUE(d.Arrowheads->grayed());
  d.set("Arrowheads", "false");
  EXPECT_FALSE(g.settings.showarrowheads);
  EXPECT_TRUE(g.link(1).usearrows);
  EXPECT_TRUE(g.settings.shownodelabels);
  d.set("Arrowheads", "grayed");
  EXPECT_TRUE(g.settings.showarrowheads);
  d.set("NodeLabels", "false");
  d.set("Arrowheads", "true");
  EXPECT_FALSE(g.settings.shownodelabels);
  EXPECT_TRUE(g.settings.showarrowheads);

  TAboutBoxDlg& a = w.about();
  EXPECT_NE(a.Version->caption().find(versionstring()), std::string::npos);
}

// A person's edit: the text, then the grid's change event.
void typecell(grid::tgrid& gr, int col, int row, const std::string& text) {
  gr.setcell(col, row, text);
  gr.oncellchanged(col, row);
}

TEST_F(transformwindows, NodeAttributeEditor) {
  test::buildgraph(g, 3, {{1, 2}});
  g.alist = {"ID"};
  for (std::int32_t i = 1; i <= 3; ++i) g.node(i).attribs = {g.node(i).key()};
  ttransformwindows w(g, layout);
  TNodeAttributeEditor& e = w.nodeeditor();
  std::vector<std::string> boxes;
  int rows = 0, cols = 0;
  std::int32_t keptnodes = 0;
  std::string age, header, label;
  forms::queue(forms::answerform("TNodeAttributeEditor", [&](forms::tform& f) {
    forms::queue(forms::answerinput("ID"));
    f.press("Add Attrib");
    boxes = said();
    forms::queue(forms::answerinput("age"));
    f.press("Add Attrib");
    typecell(*e.Grid1, 1, 2, "33");
    age = g.attribute(2, 1);
    typecell(*e.Grid1, 1, 0, "years");  // the header renames at once
    header = g.alist[1];
    typecell(*e.Grid1, 0, 1, "Ann");
    label = g.node(1).labeltext;
    e.Grid1->setcurrent(0, 3);
    forms::queue(forms::answermessage("No"));
    f.press("Del Node");
    keptnodes = g.np;
    e.Grid1->setcurrent(0, 3);
    e.paste("Cy\t5\tx\r\nDot\t6\ty");  // past the last row and column
    rows = e.Grid1->rowcount();
    cols = e.Grid1->colcount();
    return f.press("E&xit");
  }));
  e.showmodal();
  EXPECT_EQ(boxes, std::vector<std::string>{attributeexistsmessage});
  EXPECT_EQ(age, "33");
  EXPECT_EQ(header, "years");
  EXPECT_EQ(label, "Ann");
  EXPECT_EQ(keptnodes, 3);
  EXPECT_EQ(rows, 5);
  EXPECT_EQ(cols, 3);
  // Closing wrote the grid back: the pasted names "Cy" (over C's) and "Dot"
  // are new nodes; C keeps what it had.
  EXPECT_EQ(g.np, 5);
  EXPECT_EQ(g.alist.size(), 3u);
  EXPECT_EQ(g.attribute(4, 1), "5");
  EXPECT_EQ(g.attribute(5, 2), "y");
  EXPECT_EQ(g.attribute(1, 2), "?");
  EXPECT_EQ(g.attribute(3, 2), "");  // its row now names Cy
}

TEST_F(transformwindows, OnePastedNodeIsOneNodeHoweverOftenTheEditorCloses) {
  test::buildgraph(g, 2, {{1, 2}});
  g.alist = {"ID", "age"};
  for (std::int32_t i = 1; i <= 2; ++i) g.node(i).attribs = {g.node(i).key(), "20"};
  ttransformwindows w(g, layout);
  TNodeAttributeEditor& e = w.nodeeditor();
  for (int round = 0; round < 4; ++round) {
    forms::queue(forms::answerform("TNodeAttributeEditor", [&](forms::tform& f) {
      if (round == 0) {
        e.Grid1->setcurrent(0, 3);
        e.paste("newn\t7");
      } else {
        typecell(*e.Grid1, 1, 1, std::to_string(30 + round));  // an edit, so the close writes back
      }
      return f.press("E&xit");
    }));
    e.showmodal();
    SCOPED_TRACE(round);
    EXPECT_EQ(g.np, 3);
    EXPECT_EQ(g.node(3).key(), "newn");
    EXPECT_EQ(g.node(3).labeltext, "newn");
    EXPECT_EQ(g.attribute(3, 0), "newn");
    EXPECT_EQ(g.attribute(3, 1), "7");
  }
  EXPECT_EQ(g.attribute(1, 1), "33");
}

// Clipboard cells split at their tabs and line breaks in the editor's
// window: Ctrl+V on a cell, Ctrl+V in a cell being edited, and the grid's
// "&Paste"; no id ever holds a tab or a line break.
TEST_F(transformwindows, NodeAttributeEditorPastesClipboardCells) {
  test::buildgraph(g, 3, {{1, 2}});
  g.alist = {"ID", "sex", "age"};
  for (std::int32_t i = 1; i <= 3; ++i) g.node(i).attribs = {g.node(i).key(), "?", "?"};
  ttransformwindows w(g, layout);
  TNodeAttributeEditor& e = w.nodeeditor();
  auto* view = qobject_cast<QTableView*>(e.Grid1->widget());
  ASSERT_NE(view, nullptr);
  std::vector<std::string> rows;
  bool editorleft = true;
  forms::queue(forms::answerform("TNodeAttributeEditor", [&](forms::tform& f) {
    f.window()->show();
    f.window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.window()));
    // On C's id: two rows, the second a new one.
    forms::clipboard().setastext("newn\tF\t33\r\nDot\tM\t20");
    e.Grid1->setcurrent(0, 3);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    // In A's sex while it is being edited: A's and B's sex and age.
    forms::clipboard().setastext("M\t40\nF\t50\n");
    e.Grid1->setcurrent(1, 1);
    view->edit(view->model()->index(1, 1));
    QPointer<QLineEdit> cell;  // the editor shown (those of cells left wait for deletion)
    for (QLineEdit* l : view->findChildren<QLineEdit*>())
      if (l->isVisible()) cell = l;
    EXPECT_TRUE(cell && cell->isVisible());
    if (cell) QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    editorleft = cell && cell->isVisible();
    // The menu: newn's sex and age.
    forms::clipboard().setastext("F\t34");
    e.Grid1->setcurrent(1, 3);
    f.press("&Paste");
    for (int r = 0; r < e.Grid1->rowcount(); ++r) {
      std::string line;
      for (int c = 0; c < e.Grid1->colcount(); ++c) line += (c ? "|" : "") + e.Grid1->celltext(c, r);
      rows.push_back(line);
    }
    return f.press("E&xit");
  }));
  e.showmodal();
  EXPECT_FALSE(editorleft);
  EXPECT_EQ(rows, (std::vector<std::string>{"ID|sex|age", "A|M|40", "B|F|50", "newn|F|34", "Dot|M|20"}));
  // Closing wrote the rows back: newn and Dot are new nodes with their values.
  ASSERT_EQ(g.np, 5);
  for (std::int32_t i = 1; i <= g.np; ++i)
    EXPECT_EQ(g.node(i).key().find_first_of("\t\r\n"), std::string::npos) << g.node(i).key();
  EXPECT_EQ(g.node(4).key(), "newn");
  EXPECT_EQ(g.attribute(4, 1), "F");
  EXPECT_EQ(g.attribute(4, 2), "34");
  EXPECT_EQ(g.node(5).key(), "Dot");
  EXPECT_EQ(g.attribute(5, 2), "20");
  EXPECT_EQ(g.attribute(1, 1), "M");
  EXPECT_EQ(g.attribute(2, 2), "50");
}

TEST_F(transformwindows, LinkEditor) {
  test::buildgraph(g, 3, {{1, 2}, {2, 3}});
  ttransformwindows w(g, layout);
  TEdgeListEditor& e = w.linkeditor();
  e.refill();
  ASSERT_EQ(e.Grid1->rowcount(), 3);
  EXPECT_EQ(e.Grid1->celltext(3, 0), "r");
  typecell(*e.Grid1, 3, 0, "friends");
  typecell(*e.Grid1, 3, 1, "much");
  typecell(*e.Grid1, 1, 2, "nobody");
  e.addlink();
  typecell(*e.Grid1, 1, 3, "C");
  typecell(*e.Grid1, 2, 3, "A");
  typecell(*e.Grid1, 3, 3, "2");
  e.update();
  EXPECT_FALSE(e.changed);
  EXPECT_EQ(g.rlist, std::vector<std::string>{"friends"});
  EXPECT_FLOAT_EQ(g.link(1).getweight(1), 1e38f);
  EXPECT_EQ(g.link(2).f, 2);
  ASSERT_EQ(g.nl, 3);
  EXPECT_EQ(g.link(3).getweight(1), 2.0f);
}

}  // namespace
}  // namespace vt::drawing
