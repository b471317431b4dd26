/*
 * Runs a sheet's grid through sizing, formats, column lookup, row and column edits, CSV and
 * worksheet loading, pasting, sorting and searching, and checks the resulting cells. Each test
 * gets a fresh form in scripted mode and asks the fixture for a grid of a given size on a new
 * sheet. Grid coordinates are column first and zero based, with headers in row 0 and labels in
 * column 0. Many results are compared as one string holding the whole grid, so a cell that strays
 * shows up as well as a wrong value.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/excel/workbook.h"
#include "platform/forms/application.h"
#include "platform/forms/components.h"
#include "platform/forms/script.h"
#include "platform/grid/sheetgrid.h"
#include "platform/system/scripted.h"
#include "tests/support/testsupport.h"

namespace vt::grid {
namespace {

class cellgridtest : public ::testing::Test {
 protected:
  // The old mode must be read before scripted mode is switched on, or TearDown would have nothing
  // true to put back.
  void SetUp() override {
    was = sys::scriptedmode();
    sys::setscriptedmode(true);
    forms::application::ensure();
    forms::resetscript();
    form = std::make_unique<forms::tform>("TGridTest");
    pages = form->add<forms::tpagecontrol>("Pages");
  }
  // The form is destroyed while scripted mode is still on; the mode found at the start comes back
  // last.
  void TearDown() override {
    form.reset();
    forms::resetscript();
    sys::setscriptedmode(was);
  }
  tgrid& makegrid(int cols, int rows) {
    // The page count is read before the sheet is added, so sheets made in one test get different
    // names.
    tsheet* s = pages->add<tsheet>("S" + std::to_string(pages->pagecount()));
    s->grid->setcolcount(cols);
    s->grid->setrowcount(rows);
    return *s->grid;
  }
  // Every cell's text, row by row, "|" between cells and "/" between rows.
  static std::string dump(const tcellgrid& g) {
    std::string s;
    for (int r = 0; r < g.rowcount(); ++r) {
      if (r) s += "/";
      // An empty cell leaves its separators standing: a row of 0, empty, 10 reads "0||10". Texts
      // that contain "|" or "/" would make the result ambiguous.
      for (int c = 0; c < g.colcount(); ++c) s += (c ? "|" : "") + g.celltext(c, r);
    }
    return s;
  }
  std::unique_ptr<forms::tform> form;
  forms::tpagecontrol* pages = nullptr;
  bool was = false;
};

TEST_F(cellgridtest, UsedDimensionsCountLabelsAndIgnoreEmptyCells) {
  tgrid& g = makegrid(6, 6);
  // Starting at -1 proves that the zeros below were written by the call.
  int nr = -1, nc = -1;
  g.getuseddimensions(nr, nc);
  EXPECT_EQ(nr, 0);
  EXPECT_EQ(nc, 0);
  g.setcell(2, 0, "b");
  // Column 3 stays empty, so the 4 expected below is the index of the last used column, not a
  // count of filled ones.
  g.setcell(4, 0, "d");
  g.getuseddimensions(nr, nc);
  EXPECT_EQ(nr, 0);  // labels only: no data row
  EXPECT_EQ(nc, 4);
  g.setnumber(1, 3, 7);
  g.getuseddimensions(nr, nc);
  EXPECT_EQ(nr, 3);
  EXPECT_EQ(nc, 4);
}

TEST_F(cellgridtest, DecimalsSetTheFormatOfTheDataColumns) {
  tgrid& g = makegrid(3, 2);
  g.setnumber(1, 1, 1.23456);
  g.setnumber(2, 1, -0.0004);
  g.setcolformat(0, "@");
  struct row {
    int d;
    const char* format;
    const char* shown;
    const char* negative;
  };
  // A negative count acts as 0 decimals. With 3, 1.23456 rounds to 1.235 and -0.0004 rounds to
  // zero, which must show without its sign.
  for (const row& t : {row{0, "0", "1", "0"}, row{-2, "0", "1", "0"}, row{3, "0.000", "1.235", "0.000"}}) {
    g.setdecimals(t.d);
    EXPECT_EQ(g.colformat(1), t.format) << t.d;
    EXPECT_EQ(g.colformat(0), "@") << "the label column keeps its own format";
    EXPECT_EQ(g.celltext(1, 1), t.shown) << t.d;
    EXPECT_EQ(g.celltext(2, 1), t.negative) << "no minus sign on a rounded zero";
  }
  g.setformat("");
  EXPECT_EQ(g.celltext(1, 1), "1.23456");
}

TEST_F(cellgridtest, AddColumnFindsAnExistingHeaderBeforeAppending) {
  tgrid& g = makegrid(3, 2);
  g.setcell(1, 0, "a");
  g.setcell(2, 0, "b");
  EXPECT_EQ(g.findcolumn("b"), 2);
  EXPECT_EQ(g.findcolumn("z"), -1);
  EXPECT_EQ(g.addcolumn("a"), 1);
  EXPECT_EQ(g.colcount(), 3);
  EXPECT_EQ(g.addcolumn("c"), 3);
  EXPECT_EQ(g.colcount(), 4);
  EXPECT_EQ(g.celltext(3, 0), "c");
}

TEST_F(cellgridtest, SlowStuffSuspendsSpreadsheetModeAndNests) {
  tgrid& g = makegrid(3, 3);
  g.setspreadsheet(true);
  // Two pushes need two pops: the first pop below leaves the controls disabled, and only the
  // second brings spreadsheet mode back.
  g.pushslowstuff();
  g.pushslowstuff();
  EXPECT_FALSE(g.spreadsheet());
  g.setnumber(1, 1, 5);  // no repaint per cell while suspended
  g.popslowstuff();
  EXPECT_TRUE(g.controlsdisabled());
  EXPECT_FALSE(g.spreadsheet());
  g.popslowstuff();
  EXPECT_FALSE(g.controlsdisabled());
  EXPECT_TRUE(g.spreadsheet());
  EXPECT_EQ(g.celltext(1, 1), "5");
  EXPECT_TRUE(g.options() & pgoAutoIncreaseRowHeights);
}

TEST_F(cellgridtest, InsertAndDeleteMoveTheCells) {
  tgrid& g = makegrid(3, 3);
  // Each value tells where it came from: 21 started in column 2, row 1.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) g.setnumber(c, r, 10 * c + r);
  g.insertcols(1, 2);
  EXPECT_EQ(dump(g), "0|||10|20/1|||11|21/2|||12|22");
  g.insertrows(0, 1);
  // Both empty columns go by deleting index 1 twice, because the second moves into the place of
  // the first.
  g.deletecol(1);
  g.deletecol(1);
  EXPECT_EQ(dump(g), "||/0|10|20/1|11|21/2|12|22");
  g.deleterow(0);
  EXPECT_EQ(dump(g), "0|10|20/1|11|21/2|12|22");
  g.setcolcount(2);
  g.setrowcount(2);
  EXPECT_EQ(dump(g), "0|10/1|11");
}

TEST_F(cellgridtest, CsvFieldsFollowTheQuotingRules) {
  struct row {
    const char* text;
    std::vector<std::vector<std::string>> cells;
  };
  // Rows may differ in length, a leading byte order mark is dropped, a final line break adds no
  // row, and a trailing comma adds an empty field.
  const std::vector<row> rows = {
      {"a,b\r\n1,2\n", {{"a", "b"}, {"1", "2"}}},      {"\xEF\xBB\xBFx,\"y, z\"\n", {{"x", "y, z"}}},
      {"\"say \"\"hi\"\"\",\n", {{"say \"hi\"", ""}}}, {"\"two\nlines\",3", {{"two\nlines", "3"}}},
      {"1\n2,3,4\n", {{"1"}, {"2", "3", "4"}}},        {"", {}},
  };
  for (const row& t : rows) EXPECT_EQ(parsecsv(t.text), t.cells) << t.text;
  EXPECT_THROW(parsecsv("a,\"never ends\n"), egridread);
}

TEST_F(cellgridtest, CsvFileBecomesNumbersAndTexts) {
  test::tempfolder dir("cellgridcsv");
  const std::string path = dir.path().string() + "/t.csv";
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(path) << "name,x\nann,0.5\nbob,-3\n";
  tgrid& g = makegrid(1, 1);
  g.loadfromcsv(path);
  EXPECT_EQ(g.colcount(), 2);
  EXPECT_EQ(g.rowcount(), 3);
  EXPECT_EQ(g.cell(1, 1), tcellvalue::num(0.5));
  EXPECT_EQ(g.cell(1, 2), tcellvalue::num(-3));
  EXPECT_EQ(g.cell(0, 2), tcellvalue::str("bob"));
  EXPECT_THROW(g.loadfromcsv(dir.path().string() + "/none.csv"), egridread);
  EXPECT_EQ(g.rowcount(), 3) << "a failed read leaves the grid";
}

TEST_F(cellgridtest, PasteGrowsTheGridOnlyWhereTheOptionsAllow) {
  tgrid& g = makegrid(3, 3);  // a sheet's grid: it grows on paste
  // Three columns from 1 and two rows from 2 end at column 3, row 3, so the 3 by 3 grid must
  // become 4 by 4. The returned block includes both corners.
  tgridrect b = g.pastetabtext("1\t2\t3\r\n4\t5\t6\r\n", 1, 2);
  EXPECT_EQ(b, (tgridrect{1, 2, 3, 3}));
  EXPECT_EQ(g.colcount(), 4);
  EXPECT_EQ(g.rowcount(), 4);
  EXPECT_EQ(g.tabtext(b), "1\t2\t3\r\n4\t5\t6");
  g.removeoptions(pgoAddColsOnPaste | pgoAddRowsOnPaste);
  // Only columns 2 and 3 of row 3 lie inside the 4 by 4 grid, so "c" and the whole second line are
  // dropped.
  b = g.pastetabtext("a\tb\tc\nd\te\tf\n", 2, 3);
  EXPECT_EQ(g.colcount(), 4);
  EXPECT_EQ(b, (tgridrect{2, 3, 3, 3}));
  EXPECT_EQ(g.celltext(3, 3), "b");
  // Copy and paste through the clipboard.
  g.setselection({1, 2, 2, 2});
  g.copytoclipboard();
  EXPECT_EQ(forms::clipboard().astext(), "1\t2");
  g.cuttoclipboard();
  EXPECT_TRUE(g.isempty(1, 2));
}

TEST_F(cellgridtest, SortKeepsTheHeaderAndPutsEmptyCellsLast) {
  tgrid& g = makegrid(2, 6);
  g.setcell(0, 0, "h");
  // Row 2 gets the empty key. The 2 and 10 tell numeric order from text order, which would put 10
  // first.
  const std::vector<tcellvalue> keys = {
      tcellvalue::num(2), {}, tcellvalue::str("b"), tcellvalue::num(10), tcellvalue::str("A")};
  for (int r = 1; r <= 5; ++r) {
    g.setcell(1, r, keys[static_cast<std::size_t>(r - 1)]);
    g.setnumber(0, r, r);  // the row travels with its key
  }
  g.sortcolumn = 1;
  g.sortdescending = false;
  g.sortrows();
  EXPECT_EQ(dump(g), "h|/1|2/4|10/5|A/3|b/2|");
  g.sortdescending = true;
  g.sortrows();
  // Descending order reverses texts and numbers, yet row 2 with its empty key still comes last.
  EXPECT_EQ(dump(g), "h|/3|b/5|A/4|10/1|2/2|");
}

TEST_F(cellgridtest, FindAndReplaceRespectTheOptions) {
  tgrid& g = makegrid(3, 3);
  g.removeoptions(pgoSelectFixedCols | pgoSelectFixedRows);
  g.setcell(0, 1, "apple");  // a label: searched only with the fixed columns
  g.setcell(1, 1, "Apple pie");
  g.setcell(2, 2, "apple");
  g.setcurrent(0, 0);
  EXPECT_TRUE(g.find("apple", frdown));
  EXPECT_EQ(g.col(), 1);
  EXPECT_EQ(g.row(), 1);
  EXPECT_TRUE(g.find("apple", frdown | frmatchcase | frwholeword));
  EXPECT_EQ(g.col(), 2);
  EXPECT_EQ(g.row(), 2);
  EXPECT_FALSE(g.find("apple", frdown)) << "no wrap at the end";
  EXPECT_TRUE(g.find("apple", 0));  // upwards
  EXPECT_EQ(g.col(), 1);
  // Whole word here means the whole cell text: "Apple pie" is passed over although case is
  // ignored, so only one cell changes.
  EXPECT_EQ(g.findreplace("apple", "7", frreplaceall | frwholeword), 1);
  EXPECT_EQ(g.cell(2, 2), tcellvalue::num(7)) << "a replaced text that is a number becomes one";
  g.addoptions(pgoSelectFixedCols);
  // The label in column 0 now counts along with "Apple pie"; the third cell already holds 7.
  EXPECT_EQ(g.findreplace("APPLE", "pear", frreplaceall), 2);
  EXPECT_EQ(g.celltext(0, 1), "pear");
  EXPECT_EQ(g.celltext(1, 1), "pear pie");
}

TEST_F(cellgridtest, WorksheetCellsFillTheGridUntilAnErrorCell) {
  excel::tsheet ws;
  // The worksheet takes row before column, the reverse of the grid: this text lands in column 1 of
  // the header row.
  ws.put(0, 1, excel::tcell{excel::cellkind::text, 0, "a"});
  ws.put(1, 0, excel::tcell{excel::cellkind::text, 0, "r"});
  ws.put(1, 1, excel::tcell{excel::cellkind::number, 2.5, ""});
  ws.put(2, 0, excel::tcell{excel::cellkind::boolean, 1, ""});
  tgrid& g = makegrid(1, 1);
  g.loadfromworksheet(ws);
  EXPECT_EQ(dump(g), "|a/r|2.5/TRUE|");
  ws.put(2, 1, excel::tcell{excel::cellkind::error, 0, "#NULL!"});
  // The new 3 sits one row above the error cell, so finding it in the grid shows that the failed
  // load had already written that far.
  ws.put(1, 1, excel::tcell{excel::cellkind::number, 3, ""});
  EXPECT_THROW(g.loadfromworksheet(ws), egridread);
  EXPECT_EQ(g.celltext(1, 1), "3") << "cells before the error stay";
}

TEST_F(cellgridtest, TypedTextAndSingleValuesReadAsPeopleExpect) {
  EXPECT_EQ(valuefromtext(""), tcellvalue{});
  EXPECT_EQ(valuefromtext(" 12 "), tcellvalue::num(12));
  EXPECT_EQ(valuefromtext("1e3"), tcellvalue::num(1000));
  EXPECT_EQ(valuefromtext("12a"), tcellvalue::str("12a"));
  EXPECT_EQ(valuefromtext("=A1"), tcellvalue::str("=A1"));
  // Plain widening of 0.1f gives about 0.10000000149; the converted value must print as 0.1 and
  // still narrow to the same float.
  EXPECT_EQ(generaltext(fromsingle(0.1f)), "0.1");
  EXPECT_EQ(static_cast<float>(fromsingle(0.1f)), 0.1f);
}

}  // namespace
}  // namespace vt::grid
