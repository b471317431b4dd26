// The string grid as a person uses it: a block selected with the mouse, a
// press and a double click on a cell, and columns and rows deleted while the
// fixed cells keep their look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>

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
    t = static_cast<QTableWidget*>(g->widget());
  }
  tform f{"TGridTest"};
  tstringgrid* g;
  QTableWidget* t;
};

}  // namespace

TEST(StringGrid, SelectionFromTheMouseAndFromCode) {
  gridform w;
  w.g->setcurrent(2, 1);
  EXPECT_EQ(w.g->selection(), (tgridrect{2, 1, 2, 1}));  // the current cell
  w.g->setrangeselect(true);
  w.t->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 3), true);  // as a drag would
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
  QMouseEvent twice(QEvent::MouseButtonDblClick, at, w.t->viewport()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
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
  EXPECT_FALSE(w.t->item(0, 0)->flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(w.t->item(1, 0)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(w.t->item(1, 1)->flags() & Qt::ItemIsEditable);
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
