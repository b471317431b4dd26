// The case-by-variable table, on a form of its own in scripted mode: keyword
// columns, missing codes, sorts through the prompt, paste, text in and out,
// and star-command files read into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/matrices/utsmat.h"
#include "platform/forms/components.h"
#include "platform/forms/forms.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/testsupport.h"
#include "textforms/ustringdb.h"
#include "textio/ustarcommand.h"

using namespace vt;

namespace {

using table = std::vector<std::vector<std::string>>;

// Tables live on one form held by the fixture, so a test can use several at once and keep plain
// references to them until TearDown.
class StringDb : public test::scriptedformtest {
 protected:
  StringDb() : scriptedformtest("stringdb") {}
  std::unique_ptr<forms::tform> holder;
  // The first call creates the form and later calls add to it. The form owns the table, so the
  // caller must not delete the pointer.
  tstringdb* make() {
    if (!holder) holder = std::make_unique<forms::tform>("TStringDbHolder");
    return holder->add<tstringdb>();
  }
  void TearDown() override {
    // The form and its tables go before the base fixture undoes its own set-up, not after it.
    holder.reset();
    scriptedformtest::TearDown();
  }
  // Row 0 is the header row. The width comes from rows[0], so the list must not be empty and no
  // row may be longer than the first; a shorter row leaves its last cells as they were. Note that
  // setvalue takes the column before the row.
  static void fill(tstringdb& t, const table& rows) {
    t.setrowcount(static_cast<int>(rows.size()));
    t.setcolcount(static_cast<int>(rows[0].size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c) t.setvalue(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
  }
  static table cells(const tstringdb& t) {
    table out;
    for (int r = 0; r < t.rowcount(); ++r) {
      out.emplace_back();
      for (int c = 0; c < t.colcount(); ++c) out.back().push_back(t.getvalue(c, r));
    }
    return out;
  }
  // Binary mode keeps CR LF as it is on disk, so the expected strings can check line ends.
  static std::string readall(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace

TEST_F(StringDb, KeywordColumnsAndMissingCodes) {
  tstringdb& t = *make();
  fill(t, {{"ID", "Ego", "from", "Receiver", "ActiveNow"},
           {"1", "e", "a", "b", "Yes"},
           {"", "?", ".i", ".A", "NA"},
           {"??", "N/A", "x", "y", "yes"}});
  EXPECT_EQ(t.lookupidcol(9), 0);
  EXPECT_EQ(t.getegocol(), 1);
  EXPECT_EQ(t.getfromcol(), 2);
  // Receiver is not taken as a to column, which is why tocol is set by hand before findfromto
  // below.
  EXPECT_EQ(t.gettocol(), -1);
  EXPECT_EQ(t.getvarnum("active", false, true), 4);
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(t.ismissing(c, 2)) << c;
  EXPECT_FALSE(t.ismissing(0, 3));
  EXPECT_FALSE(t.ismissing(1, 3));
  t.tocol = 3;
  // The result is the table row, 3 for x and y. Names must match in case: row 1 holds a and b, so
  // asking for a and B gives -1.
  EXPECT_EQ(t.findfromto("x", "y"), 3);
  EXPECT_EQ(t.findfromto("a", "B"), -1);
  t.activecol = 4;
  EXPECT_TRUE(t.isactive(1));
  // Row 3 holds yes in small letters, which does not count as active, while Yes in row 1 does.
  EXPECT_FALSE(t.isactive(3));
  EXPECT_EQ(t.getvarnum("from/w", false, false), 2);
  EXPECT_EQ(t.getvarnum("from/w", false, true), -1);
}

TEST_F(StringDb, NumericVariablesByMarkOrCells) {
  tstringdb& t = *make();
  fill(t, {{"id", "$age", "#code", "n"}, {"1", "23", "x", "NA"}, {"2", "40", "y", ""}});
  // A mark in the header outweighs the cells: $age is not numeric although it holds 23 and 40, and
  // #code is numeric although it holds x and y. Without a mark the cells decide, and n, with just
  // NA and an empty cell, passes as numeric.
  EXPECT_FALSE(t.isnumericvar(1));
  EXPECT_TRUE(t.isnumericvar(2));
  EXPECT_TRUE(t.isnumericvar(3));
  EXPECT_FALSE(t.isnumeric(2, 1));
  tsmat m;
  t.setvalue(1, 1, "abc");
  ASSERT_TRUE(t.converttotsmat(m));
  // The header row and column 0 become labels, so table row r and column c land at matrix cell (r,
  // c). The text abc becomes 0, while the NA in column n becomes the missing value 1E38.
  EXPECT_EQ(m.fget(1, 1), 0);
  EXPECT_FLOAT_EQ(static_cast<float>(m.fget(1, 3)), 1E38f);
  EXPECT_EQ(m.getrowlabel(2), "2");
  EXPECT_EQ(m.getcollabel(3), "n");
}

TEST_F(StringDb, SortRowsThroughThePrompt) {
  tstringdb& t = *make();
  struct kase {
    const char* answer;
    std::vector<std::string> order;
  };
  // The values sort as text, not as numbers: 10, 100, 9 upwards. An empty answer sorts like a, and
  // Descending gives the reverse.
  const kase cases[] = {
      {"input a", {"10", "100", "9"}}, {"input \"\"", {"10", "100", "9"}}, {"input Descending", {"9", "100", "10"}}};
  for (const kase& k : cases) {
    fill(t, {{"id", "v"}, {"r1", "10"}, {"r2", "9"}, {"r3", "100"}});
    // The current cell picks the sort column: column 1, with the cursor in its header.
    t.setcurrent(1, 0);
    forms::queueanswers(std::string(k.answer) + "\n");
    t.dblclick();
    EXPECT_EQ((std::vector<std::string>{t.getvalue(1, 1), t.getvalue(1, 2), t.getvalue(1, 3)}), k.order) << k.answer;
  }
  EXPECT_EQ(t.getvalue(0, 1), "r2");  // rows move whole
  t.setediting(false);
  // No answer is queued for this prompt, so it ends without one.
  t.dblclick();  // cancelled: editing on, order kept
  EXPECT_TRUE(t.editing());
  EXPECT_EQ(t.getvalue(1, 1), "9");

  fill(t, {{"id", "b", "A", "c"}, {"1", "b1", "A1", "c1"}});
  t.sortcolumnsalphabetically();
  // Cells move with their headers, and id stays first although it would sort after c.
  EXPECT_EQ(cells(t), (table{{"id", "A", "b", "c"}, {"1", "A1", "b1", "c1"}}));
}

TEST_F(StringDb, PasteKeepsColumnZeroAndGrows) {
  tstringdb& t = *make();
  fill(t, {{"id", "x", "y", "z"}, {"k1", "o", "o", "o"}});
  // The paste starts at column 1, row 1. Two fields by two lines then make a table of 1 + 2
  // columns and 1 + 2 rows: z is dropped, a row is added, and the headers x and y are emptied.
  t.setcurrent(1, 1);
  forms::clipboard().setastext("a\tb\nc");
  // Control keys arrive as the letter's place in the alphabet: V is 22 and C is 3.
  char32_t ctrlv = 22;
  t.keypress(ctrlv);
  EXPECT_EQ(t.colcount(), 3);
  EXPECT_EQ(t.rowcount(), 3);
  EXPECT_EQ(cells(t), (table{{"id", "", ""}, {"k1", "a", "b"}, {"", "c", ""}}));

  t.setselection({1, 1, 2, 2});
  char32_t ctrlc = 3;
  t.keypress(ctrlc);
  // Copied rows are parted by a lone CR with none at the end, and the empty last cell still gets
  // its tab.
  EXPECT_EQ(forms::clipboard().astext(), "a\tb\rc\t");
  t.mousedown(2, 1, 1);
  EXPECT_EQ(test::shownmessages(), std::vector<std::string>{"Menu pops up here"});
}

TEST_F(StringDb, TextOutAndIn) {
  tstringdb& t = *make();
  fill(t, {{"id", "x"}, {"1", "5"}});
  ASSERT_TRUE(t.SaveToText(file("out.txt")));
  // A tab follows each cell, the last one in a row included, and lines end in CR LF.
  EXPECT_EQ(readall(file("out.txt")), "\"id\"\t\"x\"\t\r\n\"1\"\t\"5\"\t\r\n");

  std::filesystem::create_directory(file("scratch"));
  scratchfolder = file("scratch");
  std::ofstream(file("in.txt")) << "a b c d e f g\n\n1 2\n";
  t.loadfromtext(file("in.txt"), 0, 0, nullptr);
  // Five of the seven fields are kept, the blank line gives no row, and the short line is filled
  // up with empty cells.
  EXPECT_EQ(cells(t), (table{{"a", "b", "c", "d", "e"}, {"1", "2", "", "", ""}}));
  EXPECT_EQ(readall(file("scratch/diag.txt")), "|a|b|c|d|e\r\n|1|2|||\r\n");
  // The diagnostic copy belongs in the scratch folder, not beside the input.
  EXPECT_FALSE(std::filesystem::exists(file("diag.txt")));

  t.loadfromtext(file("absent.txt"), 0, 0, nullptr);
  EXPECT_EQ(test::shownmessages().back(), "ERROR: Unable to open file " + file("absent.txt") + " for INPUT.");
}

// The diagnostic copy cannot be written (a full disk): the rows read so far
// stay, and the reason is said once.
TEST_F(StringDb, AFailedDiagnosticCopyIsSaid) {
  tstringdb& t = *make();
  std::filesystem::create_directory(file("scratch"));
  scratchfolder = file("scratch");
  {
    // The inner block closes the stream, so all 200000 bytes are on disk before the table reads
    // them and before the size limit starts.
    std::ofstream in(file("long.txt"));
    for (int i = 0; i < 20000; ++i) in << "a b c d e\n";
  }
  const std::size_t before = test::shownmessages().size();
  {
    // The limit ends with this block, so it covers the load and not the checks after it.
    test::filesizelimit full;
    full.on(100);
    t.loadfromtext(file("long.txt"), 0, 0, nullptr);
  }
  ASSERT_EQ(test::shownmessages().size(), before + 1);
  const std::string said = test::shownmessages().back();
  // The row count in the message must equal the rows the table kept, so it is built from rowcount
  // and not from a fixed number.
  const std::string prefix = "ERROR: Reading " + file("long.txt") + " stopped after " + std::to_string(t.rowcount());
  EXPECT_EQ(said.rfind(prefix, 0), 0u) << said;
  EXPECT_NE(said.find("Unable to write file"), std::string::npos) << said;
  EXPECT_LT(t.rowcount(), 20000);
}

// The ego program's Save as Excel: a workbook that a full disk stops (a
// file-size limit here) is a failure with its reason, said once: in why
// when the caller asks for it, else in a box; the old workbook stays.
TEST_F(StringDb, AWorkbookStoppedByAFullDiskIsAFailureWithItsReason) {
  tstringdb& t = *make();
  // 120000 different numbers, because the workbook has to outgrow the limit of 1048576 bytes set
  // below for the save to fail.
  table rows(20000, std::vector<std::string>(6));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) rows[r][c] = std::to_string(r * 6 + c);
  fill(t, rows);
  std::ofstream(file("egos.xlsx")) << "old";
  const std::size_t before = test::shownmessages().size();
  std::string saved, why;
  // The first pass asks for the reason through why and the second passes null, so the two failures
  // together add one message box, with the same text.
  for (std::string* asked : {&why, static_cast<std::string*>(nullptr)}) {
    test::filesizelimit full;
    full.on(1 << 20);
    EXPECT_FALSE(t.savetoexcel(file("egos.xlsx"), saved, asked));
  }
  EXPECT_EQ(why.rfind("Unable to write " + file("egos.xlsx") + ": ", 0), 0u) << why;
  EXPECT_NE(why.find("File too large"), std::string::npos) << why;
  EXPECT_EQ(test::shownmessages().size(), before + 1);
  EXPECT_EQ(test::shownmessages().back(), why);
  EXPECT_EQ(readall(file("egos.xlsx")), "old");
}

// A grid saved as text replaces the file whole: past a file-size limit (a
// full disk) the old file stays byte for byte and the reason is said once.
TEST_F(StringDb, ATextSaveThatFailsKeepsTheOldFile) {
  tstringdb& t = *make();
  fill(t, {{"id", "x"}, {"1", "5"}});
  // The extra rows make the text long enough for the size limit to stop the save.
  t.setrowcount(3000);
  const std::string fn = file("grid.txt");
  std::ofstream(fn, std::ios::binary) << "old grid\r\n";
  const std::vector<std::string> said = test::messagesinchild([&] { t.SaveToText(fn); }, 100);
  EXPECT_EQ(readall(fn), "old grid\r\n");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "Unable to write file " + fn + ": File too large");
  // The failed save must not leave its half-written temporary file in the folder either.
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(fn).parent_path()))
    EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
}

TEST_F(StringDb, EditingHelpers) {
  tstringdb& t = *make();
  fill(t, {{"id", "a b", "c"}, {"1", "x", "y"}});
  t.cleanvarnames();
  EXPECT_EQ(t.getvarname(1), "a_b");
  t.deletevariable("id");  // column 0 stays
  EXPECT_EQ(t.colcount(), 3);
  t.deletevariable("c");
  EXPECT_EQ(cells(t), (table{{"id", "a_b"}, {"1", "x"}}));
  EXPECT_TRUE(t.addcase("2", "Yes"));
  EXPECT_EQ(t.getvalue(0, 2), "2");
  EXPECT_EQ(t.getvalue(1, 2), "Yes");

  tstringdb& other = *make();
  fill(other, {{"id"}, {"p"}, {"q"}});
  t.setselection({1, 0, 1, 2});  // one column wide: every column from 1 on
  t.moveselectionto(other);
  // Rows are matched by position, not by id: p and q receive x and Yes, and the moved header lands
  // in row 0.
  EXPECT_EQ(cells(other), (table{{"id", "a_b"}, {"p", "x"}, {"q", "Yes"}}));

  tstringdb& merged = *make();
  // The rows start with empty ids, so the merge has to fill them in place; rows added below would
  // make the two tables differ.
  fill(merged, {{"id", "a_b"}, {"", ""}, {"", ""}});
  merged.mergefrom(other);
  EXPECT_EQ(cells(merged), cells(other));
  t.setcolwidth(1, 10);
  // The width is read back in another unit than it was set in: 10 is answered as 77.
  EXPECT_EQ(t.colwidth(1), 77);
  EXPECT_EQ(t.setautowidth(1), 3);
  t.setcolwidth(9, 3);
  EXPECT_EQ(test::shownmessages().back(), "Can't change column size");
}

TEST_F(StringDb, StarFileIntoTables) {
  // The second node line is one field short, to show that AGE is left empty and not taken from the
  // next line.
  std::ofstream(file("s.txt")) << "*Node data\nID GENDER AGE\n1 M 23\n2 F\n*Tie data\nFROM TO STRENGTH\n1 2 3\n";
  tstringdb &nodes = *make(), &props = *make(), &ties = *make(), &tprops = *make();
  std::array<bool, starcommandcount> flags{};
  readstarfile(file("s.txt"), nodes, props, ties, tprops, flags, {stnodedata, sttiedata});
  EXPECT_EQ(cells(nodes), (table{{"ID", "GENDER", "AGE"}, {"1", "M", "23"}, {"2", "F", ""}}));
  EXPECT_EQ(cells(ties), (table{{"FROM", "TO", "STRENGTH"}, {"1", "2", "3"}}));
  EXPECT_TRUE(flags[stnodedata] && flags[sttiedata]);
  // Here both headers are recognised, so findfromto works without setting tocol by hand.
  EXPECT_EQ(ties.getfromcol(), 0);
  EXPECT_EQ(ties.gettocol(), 1);
  EXPECT_EQ(ties.findfromto("1", "2"), 1);
}
