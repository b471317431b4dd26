// The string grid as a person uses it: a block selected with the mouse, a
// press and a double click on a cell, columns and rows deleted while the
// fixed cells keep their look, typed edits reported, and ten thousand rows
// filled and read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QItemSelectionModel>
#include <QTableView>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/system/scripted.h"

using namespace vt::forms;

namespace {

struct gridform {
  gridform() {
    application::ensure();
    g = f.add<tstringgrid>("grid", 4, 3);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) g->setcell(c, r, std::to_string(c) + std::to_string(r));
    t = static_cast<QTableView*>(g->widget());
  }
  tform f{"TGridTest"};
  tstringgrid* g;
  QTableView* t;
  // Whether the person may edit the cell.
  bool editable(int col, int row) const { return t->model()->flags(t->model()->index(row, col)) & Qt::ItemIsEditable; }
};

}  // namespace

TEST(StringGrid, SelectionFromTheMouseAndFromCode) {
  gridform w;
  w.g->setcurrent(2, 1);
  EXPECT_EQ(w.g->selection(), (tgridrect{2, 1, 2, 1}));  // the current cell
  w.g->setrangeselect(true);
  w.t->selectionModel()->select(QItemSelection(w.t->model()->index(1, 1), w.t->model()->index(2, 3)),
                                QItemSelectionModel::Select);  // as a drag would
  EXPECT_EQ(w.g->selection(), (tgridrect{1, 1, 3, 2}));
  w.g->setselection({0, 0, 1, 2});
  EXPECT_EQ(w.g->selection(), (tgridrect{0, 0, 1, 2}));
  w.g->setcurrent(3, 2);
  EXPECT_EQ(w.g->selection(), (tgridrect{3, 2, 3, 2}));
}

TEST(StringGrid, MousePressAndDoubleClickReachTheHandlers) {
  gridform w;
  w.f.show();
  int button = 0, col = -2, row = -2, dbl = 0;
  w.g->onmousedown = [&](int b, int c, int r) { button = b, col = c, row = r; };
  w.g->ondblclick = [&] { ++dbl; };
  QRect cell = w.t->visualRect(w.t->model()->index(1, 2));
  QPointF at = cell.center();
  QMouseEvent press(QEvent::MouseButtonPress, at, w.t->viewport()->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w.t->viewport(), &press);
  EXPECT_EQ(button, 2);
  EXPECT_EQ(col, 2);
  EXPECT_EQ(row, 1);
  QMouseEvent twice(QEvent::MouseButtonDblClick, at, w.t->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w.t->viewport(), &twice);
  EXPECT_EQ(dbl, 1);
  w.f.hide();
}

TEST(StringGrid, DeletingKeepsTheFixedCellsFixed) {
  gridform w;
  w.g->deletecolumn(0);
  w.g->deleterow(0);
  ASSERT_EQ(w.g->colcount(), 3);
  ASSERT_EQ(w.g->rowcount(), 2);
  EXPECT_EQ(w.g->cell(0, 0), "11");
  // Column 0 and row 0 are the fixed ones again: not editable.
  EXPECT_FALSE(w.editable(0, 0));
  EXPECT_FALSE(w.editable(0, 1));
  EXPECT_TRUE(w.editable(1, 1));
  w.g->deletecolumn(7);  // outside: nothing
  EXPECT_EQ(w.g->colcount(), 3);
}

TEST(StringGrid, KeyboardExtendedBlockIsTheSelection) {
  gridform w;
  w.g->setrangeselect(true);
  w.g->setcurrent(1, 1);
  w.f.show();
  w.t->setFocus();
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
  QApplication::sendEvent(w.t, &down);
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
  QApplication::sendEvent(w.t, &right);
  EXPECT_EQ(w.g->col(), 2);
  EXPECT_EQ(w.g->row(), 2);
  EXPECT_EQ(w.g->selection(), (tgridrect{1, 1, 2, 2}));
  w.f.hide();
}

TEST(StringGrid, LargeGridFillsAndReadsBack) {
  application::ensure();
  tform f{"TGridTest"};
  auto* g = f.add<tstringgrid>("grid", 20, 2);
  g->setrowcount(10001);
  ASSERT_EQ(g->rowcount(), 10001);
  for (int r = 1; r <= 10000; ++r)
    for (int c = 1; c < 20; ++c) g->setcell(c, r, std::to_string(r * 100 + c));
  // Every text is where it was put, the untouched fixed column empty.
  long long sum = 0;
  bool placed = true;
  for (int r = 1; r <= 10000; ++r)
    for (int c = 1; c < 20; ++c) {
      std::string t = g->cell(c, r);
      placed = placed && t == std::to_string(r * 100 + c);
      sum += std::stoll(t);
    }
  EXPECT_TRUE(placed);
  // sum over r,c of 100r + c = 19 * 100 * 50005000 + 10000 * 190
  EXPECT_EQ(sum, 95009500000LL + 1900000LL);
  EXPECT_EQ(g->cell(0, 5000), "");
  EXPECT_EQ(g->cell(25, 5000), "");  // outside the grid reads empty
  EXPECT_THROW(g->setcell(20, 0, "x"), std::out_of_range);
  g->deleterow(1);
  EXPECT_EQ(g->cell(7, 1), "207");
  EXPECT_EQ(g->cell(7, 9999), "1000007");
  EXPECT_EQ(g->rowcount(), 10000);
}

TEST(StringGrid, CountsDropAndRegrowEmpty) {
  gridform w;
  w.g->setcolcount(2);
  w.g->setrowcount(2);
  w.g->setcolcount(4);
  w.g->setrowcount(3);
  EXPECT_EQ(w.g->cell(1, 1), "11");
  EXPECT_EQ(w.g->cell(3, 1), "");
  EXPECT_EQ(w.g->cell(1, 2), "");
  w.g->setcolcount(-1);
  EXPECT_EQ(w.g->colcount(), 0);
}

TEST(StringGrid, FixedBlockIsShadedAndNotSelectable) {
  gridform w;
  w.g->setfixedcols(2);
  w.g->setfixedrows(0);
  QAbstractItemModel* m = w.t->model();
  EXPECT_FALSE(w.editable(1, 2));
  EXPECT_TRUE(w.editable(2, 0));
  EXPECT_FALSE(m->flags(m->index(2, 1)) & Qt::ItemIsSelectable);
  EXPECT_TRUE(m->data(m->index(0, 1), Qt::BackgroundRole).isValid());
  EXPECT_FALSE(m->data(m->index(0, 2), Qt::BackgroundRole).isValid());
  // Code may still write a fixed cell.
  w.g->setcell(0, 0, "head");
  EXPECT_EQ(w.g->cell(0, 0), "head");
}

// An edit typed into a cell reaches onsetedittext with the new text stored;
// texts set from code and typing while not editing report nothing.
TEST(StringGrid, TypedEditsAreReported) {
  gridform w;
  std::vector<std::pair<int, int>> edits;
  std::string seen;
  w.g->onsetedittext = [&](int c, int r) {
    edits.push_back({c, r});
    seen = w.g->cell(c, r);
  };
  w.f.show();
  w.t->setFocus();
  w.g->setcurrent(2, 1);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QApplication::sendEvent(w.t, &key);  // not editing: no editor opens
  w.g->setcell(2, 1, "code");
  EXPECT_TRUE(edits.empty());
  w.g->setediting(true);
  ASSERT_TRUE(w.g->editing());
  QApplication::sendEvent(w.t, &key);  // opens the editor with "x"
  auto* editor = w.t->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "x");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  QApplication::processEvents();  // the delegate commits the editor's text queued
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0], (std::pair<int, int>{2, 1}));
  EXPECT_EQ(seen, "x");
  EXPECT_EQ(w.g->cell(2, 1), "x");
  w.f.hide();
}

// Texts stay where they were put as the grid widens past the width whose
// rows it packs and narrows again: a long text, a cell left empty between
// filled ones, a cell rewritten longer and shorter beside its neighbours.
TEST(StringGrid, TextsKeepTheirCellsAsTheGridWidensAndNarrows) {
  application::ensure();
  tform f{"TGridTest"};
  auto* g = f.add<tstringgrid>("grid", 3, 3);
  const std::string longtext(300, 'q');
  g->setcell(0, 1, "a");
  g->setcell(2, 1, longtext);
  g->setcell(1, 1, "middle");
  g->setcell(1, 1, "m");
  g->setcell(1, 2, "b");
  EXPECT_EQ(g->cell(0, 1), "a");
  EXPECT_EQ(g->cell(1, 1), "m");
  EXPECT_EQ(g->cell(2, 1), longtext);
  EXPECT_EQ(g->cell(0, 2), "");
  g->setcolcount(100);
  EXPECT_EQ(g->cell(2, 1), longtext);
  EXPECT_EQ(g->cell(1, 2), "b");
  g->setcell(99, 2, "far");
  g->deletecolumn(0);
  EXPECT_EQ(g->cell(0, 1), "m");
  EXPECT_EQ(g->cell(1, 1), longtext);
  EXPECT_EQ(g->cell(98, 2), "far");
  g->setcolcount(10);  // packed again; the far cell goes with its column
  g->setcolcount(100);
  EXPECT_EQ(g->cell(98, 2), "");
  EXPECT_EQ(g->cell(1, 1), longtext);
  for (int c = 0; c < 100; ++c) g->setcell(c, 0, std::to_string(c));
  for (int c = 99; c >= 10; --c) g->deletecolumn(c);
  ASSERT_EQ(g->colcount(), 10);
  EXPECT_EQ(g->cell(9, 0), "9");
  EXPECT_EQ(g->cell(0, 1), "m");
  EXPECT_EQ(g->cell(1, 1), longtext);
  g->setcell(1, 1, "");
  EXPECT_EQ(g->cell(1, 1), "");
  EXPECT_EQ(g->cell(0, 1), "m");
}
