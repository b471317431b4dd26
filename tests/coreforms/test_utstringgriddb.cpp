// The string-grid table and its grid helpers, headless: keywords, edge-list
// identifiers, clipboard text, paste, sorts, cuts, text files, datasets and
// workbooks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "coreforms/utstringgriddb.h"
#include "textio/utextfile.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utsmatds.h"
#include "platform/excel/workbook.h"
#include "platform/forms/components.h"
#include "platform/system/scripted.h"
#include "tests/platform/excel/xlsxparts.h"
#include "tests/support/formfixture.h"

using namespace vt;

namespace {

// Base of the grid tests. fill and cells hold tables as rows of cells, while the grid's own calls
// take the column first and then the row, so the two helpers are where the order is swapped.
class StringGridDb : public test::scriptedformtest {
 protected:
  StringGridDb() : scriptedformtest("griddb") {}
  // The table's cells, row by row.
  static void fill(tstringgriddb& t, const std::vector<std::vector<std::string>>& rows) {
    // The width comes from the first row, so rows must not be empty and no later row may be
    // longer.
    t.grid->setrowcount(static_cast<int>(rows.size()));
    t.grid->setcolcount(static_cast<int>(rows[0].size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c) t.setvalue(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
  }
  static std::vector<std::vector<std::string>> cells(const tstringgriddb& t) {
    std::vector<std::vector<std::string>> out;
    for (int r = 0; r < t.grid->rowcount(); ++r) {
      out.emplace_back();
      for (int c = 0; c < t.grid->colcount(); ++c) out.back().push_back(t.getvalue(c, r));
    }
    return out;
  }
  // Binary mode keeps CR and LF as they are, so line ends can be compared byte for byte.
  static std::string readall(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace

TEST_F(StringGridDb, KeywordsFindColumnsWithTheirRules) {
  tstringgriddb t;
  fill(t,
       {{"Identity", "Id", "Active", "Ego/x", "Alter"}, {"a->b/x", "1", "Yes", "", ""}, {"c->d", "2", "yes", "", ""}});
  // With @ in front the keyword has to match the whole name, so Identity in column 0 is passed
  // over for Id. Without it the beginning is enough, as act for Active. Case does not count in
  // either form.
  EXPECT_EQ(t.getvarnum("@ID", false, true), 1);
  EXPECT_EQ(t.getvarnum("act", false, true), 2);
  EXPECT_EQ(t.getvarnum("@ego", false, true), -1);  // whole names: "Ego/x" is not "ego"
  EXPECT_EQ(t.getvarnum("@ego", false, false), 3);  // cut at "/"
  EXPECT_EQ(t.lookupidcol(7), 1);
  EXPECT_EQ(t.getfromcol(), -1);  // "@from|@ego|..." on whole names: none
  EXPECT_EQ(t.gettocol(), 4);
  // With true as the second argument a keyword that matches nothing becomes a new column. Columns
  // 0 to 4 exist, so it gets number 5.
  EXPECT_EQ(t.getvarnum("weight", true, true), 5);  // added
  EXPECT_TRUE(t.hasvars);
  EXPECT_EQ(t.getvarname(5), "weight");

  // The edge is read from the identifier in column 0. In a->b/x the part from the slash on does
  // not belong to the target, so b finds row 1 and b/x finds nothing.
  EXPECT_EQ(t.findfromto("a", "b"), 1);
  EXPECT_EQ(t.findfromto("c", "d"), 2);
  EXPECT_EQ(t.findfromto("a", "b/x"), -1);
  // Row 0 holds the headers, so it has no source node.
  EXPECT_EQ(t.fromnode(0), "");
  t.activecol = 2;
  EXPECT_TRUE(t.isactive(1));
  EXPECT_FALSE(t.isactive(2));  // "Yes" exactly
}

TEST_F(StringGridDb, MissingNumericAndActive) {
  tstringgriddb t;
  fill(t, {{"id", "#code", "$age", "n"}, {"", "x", "3", "1.5"}, {".", "y", "4", "?"}, {"?", "", "", "NA"}});
  // An empty cell, a single point and a question mark are the missing codes.
  EXPECT_TRUE(t.ismissing(0, 1));
  EXPECT_TRUE(t.ismissing(0, 2));
  EXPECT_TRUE(t.ismissing(0, 3));
  EXPECT_FALSE(t.ismissing(3, 3));  // NA is no missing code here
  // A sign in the header outweighs the content: #code counts as numeric although its cells hold
  // letters, and $age does not although its cells hold numbers. Column n has no sign, so its cells
  // decide, and one unreadable text is enough to change the answer.
  EXPECT_TRUE(t.isnumericvar(1));
  EXPECT_FALSE(t.isnumericvar(2));
  EXPECT_TRUE(t.isnumericvar(3));  // 1.5, "?" and NA read as numbers or missing
  t.setvalue(3, 2, "abc");
  EXPECT_FALSE(t.isnumericvar(3));
  t.setactive("No");
  // There was no such column, so setactive adds one with its header and writes the value into the
  // rows below.
  EXPECT_EQ(t.getvarname(4), "active");
  EXPECT_EQ(t.getvalue(4, 3), "No");
  EXPECT_EQ(t.getvalue(4, 0), "active");
}

TEST_F(StringGridDb, ClipboardCopyAndPaste) {
  tstringgriddb t;
  fill(t, {{"a", "b", "x"}, {"c", "d", "y"}});
  t.grid->setselection({0, 0, 1, 1});
  t.copytoclipboard();
  // Cells are parted by a tab and rows by a lone carriage return, with nothing after the last row.
  EXPECT_EQ(forms::clipboard().astext(), "a\tb\rc\td");

  tstringgriddb p;
  fill(p, {{"h0", "h1", "h2"}, {"k1", "old", "old"}, {"k2", "old", "old"}});
  p.grid->setcurrent(1, 2);
  forms::clipboard().setastext("1\t2\t3\r\n4\t\t6\r\n");
  // 22 is the control character that Ctrl+V produces.
  char32_t ctrlv = 22;
  p.keypress(ctrlv);
  // The paste starts at column 1, row 2 and brings two rows of three cells, so the grid grows to 2
  // + 2 rows and 1 + 3 columns. The line end after the last row adds no further row. Column 0
  // keeps its texts, while the other old cells are emptied, including the headers and row 1 above
  // the paste.
  EXPECT_EQ(p.grid->rowcount(), 4);
  EXPECT_EQ(p.grid->colcount(), 4);
  EXPECT_EQ(cells(p), (std::vector<std::vector<std::string>>{
                          {"h0", "", "", ""}, {"k1", "", "", ""}, {"k2", "1", "2", "3"}, {"", "4", "", "6"}}));
}

TEST_F(StringGridDb, SortCutAndDelete) {
  tstringgriddb t;
  fill(t, {{"id", "b", "A", "c"}, {"1", "b1", "A1", "c1"}});
  t.sortcolumnsalphabetically();
  // Column 0 stays in front whatever its name, and the cells move with their headers.
  EXPECT_EQ(cells(t), (std::vector<std::vector<std::string>>{{"id", "A", "b", "c"}, {"1", "A1", "b1", "c1"}}));
  EXPECT_TRUE(t.columnslessthan(1, 2));
  // Ordinal in UTF-16 code units: capitals first, digits by text, and a
  // character beyond the basic plane (a surrogate pair) before U+FF5E.
  EXPECT_TRUE(ordinalless("A", "a"));
  EXPECT_TRUE(ordinalless("10", "9"));
  EXPECT_TRUE(ordinalless("ab", "abc"));
  EXPECT_FALSE(ordinalless("abc", "abc"));
  // Comparing the UTF-8 bytes would give the opposite answer, since F0 is above EF. In UTF-16 the
  // first unit is D83D, which is below FF5E.
  EXPECT_TRUE(ordinalless("\xf0\x9f\x98\x80", "\xef\xbd\x9e"));
  EXPECT_FALSE(ordinalless("\xef\xbd\x9e", "\xf0\x9f\x98\x80"));
  EXPECT_TRUE(ordinalless("\xed\x9f\xbf", "\xf0\x9f\x98\x80"));  // U+D7FF is below the surrogates

  // A click on the header selects the column; with whole columns selected a cut deletes them.
  t.mousedown(1, 2, 0);
  // The rectangle reads left, top, right, bottom: column 2 from row 0 to row 1.
  EXPECT_EQ(t.grid->selection(), (forms::tgridrect{2, 0, 2, 1}));
  // Columns 2 and 3 over the full height, header included, which makes the cut remove the columns.
  // The single cell selected further down is just emptied, and the grid keeps its two columns.
  t.grid->setselection({2, 0, 3, 1});
  t.cutselection();
  EXPECT_EQ(cells(t), (std::vector<std::vector<std::string>>{{"id", "A"}, {"1", "A1"}}));
  t.grid->setselection({1, 1, 1, 1});
  t.cutselection();
  EXPECT_EQ(t.getvalue(1, 1), "");
  EXPECT_EQ(t.grid->colcount(), 2);
  t.grid->setcurrent(0, 1);
  // -1 stands for the current row, which was set to 1 just before.
  t.deleterow(-1);
  EXPECT_EQ(t.grid->rowcount(), 1);
}

TEST_F(StringGridDb, EventsOfTheGrid) {
  tstringgriddb t;
  fill(t, {{"id", "x"}, {"1", "2"}});
  t.grid->setcurrent(1, 0);
  t.dblclick();
  // A double click in the header row shows a message; in a data row it opens the cell for editing.
  EXPECT_EQ(test::shownmessages(), std::vector<std::string>{"Now pretend your data have been sorted."});
  // Ends any editing first, so that the check after the next double click proves that this click
  // started it.
  t.grid->setediting(false);
  t.grid->setcurrent(1, 1);
  t.dblclick();
  EXPECT_TRUE(t.grid->editing());
  t.moveselectionto(t);  // does nothing
  EXPECT_EQ(cells(t), (std::vector<std::vector<std::string>>{{"id", "x"}, {"1", "2"}}));
}

// A cell with a line break or a tab would split its row or its cell when
// the file is read again: the save is refused by file and cell, and the old
// file stays byte for byte (nothing goes to a caller's writer either).
TEST_F(StringGridDb, ACellThatWouldSplitItsRowIsRefusedByNameAndNothingIsWritten) {
  struct splitcase {
    std::vector<std::vector<std::string>> rows;
    std::string why;
  };
  // Messages count rows and columns from 1 and include the header row, so the cell at index (1, 1)
  // is named as row 2, column 2. A lone CR counts as a line break just like LF or CRLF.
  const std::vector<splitcase> cases = {
      {{{"id", "x"}, {"1", "a\nb"}}, "the cell in row 2, column 2 holds a line break"},
      {{{"id", "x"}, {"1\r", "5"}}, "the cell in row 2, column 1 holds a line break"},
      {{{"id", "x\r\ny"}, {"1", "5"}}, "the cell in row 1, column 2 holds a line break"},
      {{{"id", "x"}, {"1", "5"}, {"2", "a\tb"}}, "the cell in row 3, column 2 holds a tab"},
  };
  const std::string fn = file("t.txt");
  for (const splitcase& k : cases) {
    SCOPED_TRACE(k.why);
    tstringgriddb t;
    fill(t, k.rows);
    // The temporary stream closes at the end of the statement, so the old content is on disk
    // before the save is tried.
    std::ofstream(fn, std::ios::binary) << "old\r\n";
    // Shown messages pile up in the shared handler, so it is cleared before each attempt and
    // exactly one message can be expected.
    sys::scriptedhandler().clear();
    EXPECT_FALSE(t.SaveToText(fn));
    EXPECT_EQ(test::shownmessages(), std::vector<std::string>{"ERROR: Cannot save " + fn + ": " + k.why + "."});
    EXPECT_EQ(readall(fn), "old\r\n");
    // The refused save must not leave a file with .~ in its name in the folder.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(fn).parent_path()))
      EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();

    textfile w;
    w.assign(file("w.txt"));
    ASSERT_EQ(w.rewrite(), 0);
    sys::scriptedhandler().clear();
    EXPECT_FALSE(t.SaveToText(w));
    // Closing flushes the writer, so anything written before the refusal would show up in the file
    // read below.
    w.close();
    EXPECT_EQ(test::shownmessages(),
              std::vector<std::string>{"ERROR: Cannot save " + file("w.txt") + ": " + k.why + "."});
    EXPECT_EQ(readall(file("w.txt")), "");
  }
}

TEST_F(StringGridDb, TextFilesAndDatasets) {
  tstringgriddb t;
  fill(t, {{"id", "\"x\""}, {"1", "5"}});
  ASSERT_TRUE(t.SaveToText(file("t.txt")));
  // Each cell is quoted and followed by a tab, the last one in a row too. Quotes inside a cell are
  // doubled, so "x" with its own quotes ends up with three on either side.
  EXPECT_EQ(readall(file("t.txt")), "\"id\"\t\"\"\"x\"\"\"\t\r\n\"1\"\t\"5\"\t\r\n");

  // Awkward cells come back as written: quotes at either end or inside,
  // a lone quote, blanks at the ends, commas, empty cells.
  const std::vector<std::vector<std::string>> awkward = {
      {"\"a\"", "\"", "", "x\"y", "\"\"", " b ", "c,d", "\"e", "f\""},
      {"", "", "", "", "", "", "", "", ""},
      {"1", "say \"hi\", then", "\"\"\"", ",", " ", "a\"\"b", "\xC3\xA9", "'", "\\"}};
  tstringgriddb w;
  fill(w, awkward);
  ASSERT_TRUE(w.SaveToText(file("awkward.txt")));
  tstringgriddb read;
  // The column count is set beforehand; the number of rows comes from the file.
  read.grid->setcolcount(9);
  ASSERT_TRUE(read.LoadFromText(file("awkward.txt")));
  EXPECT_EQ(cells(read), awkward);
  // A file written before, with its outer quotes dropped, still reads.
  std::ofstream(file("old.txt")) << "\"id\"\t\"x\"\t\r\n\"1\"\t\"5\"\t\r\n";
  tstringgriddb old;
  old.grid->setcolcount(2);
  ASSERT_TRUE(old.LoadFromText(file("old.txt")));
  EXPECT_EQ(cells(old), (std::vector<std::vector<std::string>>{{"id", "x"}, {"1", "5"}}));

  // A comma and a blank both part cells, quotes protect the blank in d e, and two commas in a row
  // leave an empty cell between them.
  std::ofstream(file("in.txt")) << "a,b c\n\"d e\",,f\n";
  tstringgriddb l;
  l.grid->setcolcount(3);
  ASSERT_TRUE(l.LoadFromText(file("in.txt")));
  EXPECT_EQ(cells(l), (std::vector<std::vector<std::string>>{{"a", "b", "c"}, {"d e", "", "f"}}));
  // A read that fails after the open (the process's own memory file opens,
  // and reading its first page fails) is reported once and leaves the grid.
  sys::scriptedhandler().clear();
  EXPECT_FALSE(l.LoadFromText("/proc/self/mem"));
  ASSERT_EQ(sys::scriptedhandler().shown.size(), 1u);
  EXPECT_NE(sys::scriptedhandler().shown[0].text.find("Unable to read file /proc/self/mem"), std::string::npos)
      << sys::scriptedhandler().shown[0].text;
  EXPECT_EQ(cells(l), (std::vector<std::vector<std::string>>{{"a", "b", "c"}, {"d e", "", "f"}}));

  tstringgriddb m;
  fill(m, {{"", "x", "y"}, {"r1", "abc", "NA"}, {"r2", "", "2.5"}});
  tsmat s;
  // Row 0 supplies the column labels and column 0 the row labels, so a 3 by 3 grid gives a 2 by 2
  // matrix. Text that is no number becomes 0, while NA and an empty cell become the missing value
  // 1E38.
  ASSERT_TRUE(m.converttotsmat(s));
  ASSERT_EQ(s.nr, 2);
  ASSERT_EQ(s.nc, 2);
  EXPECT_EQ(s.fget(1, 1), 0);
  EXPECT_FLOAT_EQ(static_cast<float>(s.fget(1, 2)), 1E38f);
  EXPECT_FLOAT_EQ(static_cast<float>(s.fget(2, 1)), 1E38f);
  EXPECT_FLOAT_EQ(static_cast<float>(s.fget(2, 2)), 2.5f);
  EXPECT_EQ(s.getrowlabel(2), "r2");
  EXPECT_EQ(s.getcollabel(2), "y");
  ASSERT_TRUE(m.SaveToVANTOR(file("ds")));
  tsmatds back;
  ASSERT_TRUE(back.load(file("ds")));
  EXPECT_EQ(back.getcollabel(1), "x");
  EXPECT_FLOAT_EQ(static_cast<float>(back.fget(2, 2)), 2.5f);
}

TEST_F(StringGridDb, WorkbooksSavedLoadedAndTransferred) {
  tstringgriddb t;
  fill(t, {{"id", "name", "age", "w"},
           {"1", "Ann", "23", ""},
           {"2", "", "007", "0.5"},
           {"3", "x", "", ""},
           {"4", "", "", "1E+20"}});
  std::string saved;
  ASSERT_TRUE(t.savetoexcel(file("book.xls"), saved));
  // The workbook is written under the xlsx extension whatever was asked for, so callers have to go
  // on with the returned name.
  EXPECT_EQ(saved, file("book.xlsx"));

  tstringgriddb back;
  ASSERT_TRUE(back.loadfromexcel(saved, 0, nullptr, 0));
  // The texts survive the round trip unchanged: 007 keeps its leading zeros and 1E+20 its
  // spelling.
  EXPECT_EQ(cells(back), cells(t));
  EXPECT_EQ(back.grid->row(), 0);
  // With 0 for both numbers the whole sheet came back; with 1 for both, the reading stops after
  // column 1 and row 1.
  ASSERT_TRUE(back.loadfromexcel(saved, 1, nullptr, 1));
  EXPECT_EQ(cells(back), (std::vector<std::vector<std::string>>{{"id", "name"}, {"1", "Ann"}}));

  std::string moved = t.transferToExcel("Node data");
  // The blank in the title becomes an underscore in the file name, while the sheet keeps the title
  // as given.
  EXPECT_EQ(moved, file("Node_data.xlsx"));
  ASSERT_EQ(sys::startrecords().size(), 1u);
  EXPECT_EQ(sys::startrecords()[0].program, moved);
  EXPECT_TRUE(sys::startrecords()[0].document);
  EXPECT_EQ(excel::readworkbook(moved).sheets.at(0).name, "Node data");
  // The list of start records is shared, so it is emptied here to keep this entry out of the tests
  // that follow.
  sys::clearstartrecords();
}

TEST_F(StringGridDb, ErrorCellEndsTheReadingWithRowsKept) {
  // The first cell is of type s, so its 0 is an index into the shared texts and reads as id. The
  // cell of type e holds an error value in the second row.
  ASSERT_TRUE(test::writezip(
      file("err.xlsx"),
      test::onesheetparts(
          "<row><c t=\"s\"><v>0</v></c><c><v>1</v></c></row><row><c><v>2</v></c><c t=\"e\"><v>#NULL!</v></c></row>"
          "<row><c><v>3</v></c></row>",
          {"id"})));
  tstringgriddb t;
  ASSERT_TRUE(t.loadfromexcel(file("err.xlsx"), 0, nullptr, 0));
  EXPECT_EQ(test::shownmessages(), std::vector<std::string>{excelnullmessage});
  EXPECT_EQ(t.grid->rowcount(), 3);
  // Reading ends at the error: the 2 before it is kept, while the 3 in the next row is not read.
  // The grid already has its three rows by then, so the last one stays blank.
  EXPECT_EQ(cells(t), (std::vector<std::vector<std::string>>{{"id", "1"}, {"2", ""}, {"", ""}}));

  std::ofstream(file("bad.xlsx")) << "no zip";
  fill(t, {{"kept"}});
  EXPECT_THROW(t.loadfromexcel(file("bad.xlsx"), 0, nullptr, 0), excel::eworkbook);
  // The exception has to come before the grid is resized or cleared, since the old cell must still
  // be there.
  EXPECT_EQ(cells(t), (std::vector<std::vector<std::string>>{{"kept"}}));
}
