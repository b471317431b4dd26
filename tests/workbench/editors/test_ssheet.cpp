#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "platform/excel/workbook.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/editors/ssheet.h"

namespace vt::test {
namespace {

using grid::tcellvalue;
using grid::tgrid;

std::string ssheetbytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ssheettest : public scriptedformtest {
 protected:
  ssheettest() : scriptedformtest("ssheet") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    s().New1Click();
    s().decimals = 0;
    sys::scriptedhandler().clear();
  }
  static TSpreadsheet& s() { return spreadsheet(); }
  static tgrid& g() { return *s().activegrid(); }
  // Rows of texts into the active grid from (0, 0): "" empty, numbers as numbers.
  static void fill(const std::vector<std::vector<std::string>>& rows) {
    tgrid& a = g();
    a.setrowcount(static_cast<int>(rows.size()));
    a.setcolcount(static_cast<int>(rows.at(0).size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        a.setcell(static_cast<int>(c), static_cast<int>(r), grid::valuefromtext(rows[r][c]));
  }
  static std::vector<std::vector<std::string>> cells() {
    std::vector<std::vector<std::string>> out;
    for (int r = 0; r < g().rowcount(); ++r) {
      out.emplace_back();
      for (int c = 0; c < g().colcount(); ++c) out.back().push_back(g().celltext(c, r));
    }
    return out;
  }
  void open(const std::string& name) {
    forms::queue(forms::answerfile(file(name)));
    s().Open1Click();
  }
};

TEST_F(ssheettest, NewMakesOneThirtyByThirtySheet) {
  EXPECT_EQ(s().sheetcount(), 1);
  EXPECT_EQ(s().getactivepage()->caption(), "Matrix 1");
  EXPECT_EQ(g().rowcount(), 31);
  EXPECT_EQ(g().colcount(), 31);
  EXPECT_EQ(s().filename, "untitled");
  EXPECT_EQ(s().caption(), "Vantor Spreadsheet - untitled");
  EXPECT_EQ(s().pNumRows->text(), "30");
  g().setnumber(1, 1, 1.26);
  s().IncreaseDecimalsButtonClick();
  s().IncreaseDecimalsButtonClick();
  s().ReduceDecimalsButtonClick();
  EXPECT_EQ(g().celltext(1, 1), "1.3");
  s().ReduceDecimalsButtonClick();
  s().ReduceDecimalsButtonClick();
  EXPECT_EQ(s().decimals, 0);
  EXPECT_EQ(g().celltext(1, 1), "1");
}

TEST_F(ssheettest, ATwoLevelDatasetOpensIntoSheetsAndSavesBackByteForByte) {
  // Labels outside the single-byte code page come back whole.
  writeliteraldataset(file("two"), {{{1, 0.5}, {2, 3}, {0, 1e38}}, {{4, 5}, {6, 7}, {8, 9}}},
                      {"\xC5\x81ukasz", "Zo\xC3\xAB", "c"}, {"x", "y"}, {"friends", "foes"});
  const std::string before = ssheetbytes(file("two.##d"));
  open("two.##h");
  ASSERT_EQ(s().sheetcount(), 2);
  EXPECT_EQ(s().sheet(0)->caption(), "friends");
  EXPECT_EQ(s().sheet(1)->caption(), "foes");
  EXPECT_EQ(cells(), (std::vector<std::vector<std::string>>{
                         {"", "x", "y"}, {"\xC5\x81ukasz", "1", "0.5"}, {"Zo\xC3\xAB", "2", "3"}, {"c", "0", ""}}));
  std::filesystem::remove(file("two.##d"));
  s().Save1Click();  // the same pair, no dialog
  EXPECT_EQ(ssheetbytes(file("two.##d")), before);
  dsvalues v = readliteraldataset(file("two"));
  EXPECT_EQ(v.mats, (std::vector<std::string>{"friends", "foes"}));
  EXPECT_EQ(v.rows, (std::vector<std::string>{"\xC5\x81ukasz", "Zo\xC3\xAB", "c"}));
  EXPECT_EQ(forms::pendinganswers(), 0u);
}

TEST_F(ssheettest, OpenChoosesTheReaderByExtension) {
  std::ofstream(file("t.csv")) << "x,y\n1,2\n";
  open("t.csv");
  ASSERT_EQ(s().sheetcount(), 1);
  EXPECT_EQ(cells(), (std::vector<std::vector<std::string>>{{"x", "y"}, {"1", "2"}}));
  EXPECT_EQ(shownmessages(), std::vector<std::string>{"File " + file("t.csv") + " imported successfully."});
  sys::scriptedhandler().clear();
  std::ofstream(file("t.dat")) << "1 2\n";
  open("t.dat");
  // Another extension is refused with the reason; the workspace stays.
  ASSERT_EQ(shownmessages().size(), 1u);
  EXPECT_EQ(shownmessages()[0], "The spreadsheet cannot open " + file("t.dat") +
                                    ": it opens datasets (.##h, .##d, .vtr), Excel workbooks (.xls, .xlsx) and .csv "
                                    "files. The workspace is unchanged.");
  EXPECT_EQ(s().sheetcount(), 1);
  EXPECT_EQ(s().filename, file("t.csv"));
  // Every command on the empty workspace says so and does nothing.
  s().Close2Click();
  sys::scriptedhandler().clear();
  s().Transpose1Click();
  s().Save1Click();
  EXPECT_EQ(shownmessages().size(), 2u);
  EXPECT_EQ(shownmessages()[0], "The workspace holds no sheet. Press \"New\" to create a blank sheet.");
}

TEST_F(ssheettest, AFileThatCannotBeReadLeavesTheWorkspace) {
  std::ofstream(file("bad.csv")) << "a,\"open quote\n";
  std::ofstream(file("bad.xlsx")) << "not a workbook";
  // A dataset whose header reads but whose second matrix is cut short.
  writeliteraldataset(file("cut"), {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}}, {"a", "b"}, {"x", "y"}, {"m1", "m2"});
  std::filesystem::resize_file(file("cut.##d"), std::filesystem::file_size(file("cut.##d")) - 4);
  std::ofstream(file("junk.##h"), std::ios::binary) << "this is no header";
  // Two sheets, one of them edited and not saved.
  g().setnumber(1, 1, 42);
  s().buildonesheet(2, 2)->setcaption("mine");
  g().setnumber(2, 2, 7);
  for (const char* name : {"bad.csv", "bad.xlsx", "cut.##h", "junk.##h", "nosuch.##h", "nosuch"}) {
    sys::scriptedhandler().clear();
    open(name);
    ASSERT_EQ(shownmessages().size(), 1u) << name;
    EXPECT_NE(shownmessages()[0].find(std::filesystem::path(name).stem().string()), std::string::npos)
        << shownmessages()[0];
    ASSERT_EQ(s().sheetcount(), 2) << name;
    EXPECT_EQ(s().sheet(0)->grid->celltext(1, 1), "42") << name;
    EXPECT_EQ(s().sheet(1)->caption(), "mine") << name;
    EXPECT_EQ(s().sheet(1)->grid->celltext(2, 2), "7") << name;
    EXPECT_EQ(s().getactivepage(), s().sheet(1)) << name;
    EXPECT_EQ(s().filename, "untitled") << name;
  }
  // A dataset that reads replaces them.
  writeliteraldataset(file("good"), {{{1, 2}, {3, 4}}}, {"a", "b"}, {"x", "y"}, {"m1"});
  open("good.##h");
  ASSERT_EQ(s().sheetcount(), 1);
  EXPECT_EQ(s().sheet(0)->caption(), "m1");
  EXPECT_EQ(s().filename, file("good.##h"));
}

TEST_F(ssheettest, SaveOfANewWorkspaceAsksForANameAndCancelSavesNothing) {
  forms::queue(forms::answercancel());
  s().Save1Click();
  EXPECT_EQ(forms::pendinganswers(), 0u) << "Save went to Save As";
  for (const auto& e : std::filesystem::directory_iterator(base)) EXPECT_NE(e.path().extension(), ".##h");
  // A second sheet without a caption saves as matrix "2".
  fill({{"", "c1"}, {"r1", "5"}});
  s().buildonesheet(1, 1)->grid->setnumber(1, 1, 6);
  s().PageControl1->setactivepageindex(0);
  s().SaveDialog1->filterindex = 1;
  forms::queue(forms::answerfile(file("out")));
  s().SaveAs1Click();
  dsvalues v = readliteraldataset(file("out"));
  ASSERT_EQ(v.nm, 2);
  EXPECT_EQ(v.mats, (std::vector<std::string>{"Matrix 1", "2"}));
  EXPECT_EQ(v.cols, std::vector<std::string>{"c1"});
  EXPECT_EQ(v.at(2, 1, 1), 6);
  EXPECT_EQ(s().filename, file("out.##h"));
}

TEST_F(ssheettest, SheetsLargerThanTheActiveOneAskBeforeLosingCells) {
  s().setfilename(file("sized.##h"));
  tgrid& big = *s().buildonesheet(8, 8)->grid;
  big.setnumber(8, 8, 1);
  big.setnumber(4, 5, 3);
  s().PageControl1->setactivepageindex(0);
  fill({{"", "", "", "", ""},
        {"", "1", "", "", "4"},
        {"", "", "", "", ""},
        {"", "", "", "", ""},
        {"", "", "", "", ""},
        {"", "", "", "", ""}});
  g().setnumber(1, 5, 2);  // used: 5 rows, 4 columns
  forms::queue(forms::answermessage("No"));
  s().Save1Click();
  EXPECT_FALSE(std::filesystem::exists(file("sized.##h")));
  forms::queue(forms::answermessage("Yes"));
  s().Save1Click();
  dsvalues v = readliteraldataset(file("sized"));
  EXPECT_EQ(v.nr, 5);
  EXPECT_EQ(v.nc, 4);
  EXPECT_TRUE(v.rows.empty() || v.rows == std::vector<std::string>(5, "")) << "an empty label column";
  EXPECT_GE(v.at(1, 2, 1), 1e37) << "an empty cell is missing";
  EXPECT_EQ(v.at(1, 5, 1), 2);
  EXPECT_EQ(v.at(2, 5, 4), 3) << "the larger sheet, cut";
}

TEST_F(ssheettest, ExcelAndMultipleFileSaves) {
  fill({{"", "a"}, {"r", "1.5"}});
  s().getactivepage()->setcaption("../up/one");
  s().buildonesheet(1, 1)->setcaption("");
  s().PageControl1->setactivepageindex(0);
  forms::queue(forms::answerfile(file("book.xls")));
  s().SaveDialog1->filterindex = 3;
  s().SaveAs1Click();
  ASSERT_TRUE(std::filesystem::exists(file("book.xlsx")));
  EXPECT_EQ(excel::readworkbook(file("book.xlsx")).sheets.at(0).at(1, 1).number, 1.5);
  EXPECT_NE(shownmessages().back().find("Data exported successfully."), std::string::npos);
  sys::scriptedhandler().clear();
  s().SaveAsmultiplefiles1Click();
  EXPECT_EQ(shownmessages(), std::vector<std::string>{"2 datasets saved to disk."});
  EXPECT_TRUE(std::filesystem::exists(file("upone.##h"))) << "no folder taken from a caption";
  EXPECT_TRUE(std::filesystem::exists(file("2.##h")));
  EXPECT_EQ(readliteraldataset(file("upone")).at(1, 1, 1), 1.5);
}

TEST_F(ssheettest, TransformationsOnSmallSheets) {
  // Reverse: every value negative, so 0 is the largest value.
  fill({{"", "a", "b"}, {"r", "-1", "-3"}, {"s", "-2", "-5"}});
  s().Reverse1Click();
  // Off the diagonal the largest is 0 (not -2), the smallest -3; then
  // 0 - x + (-3) everywhere, the diagonal included.
  EXPECT_EQ(cells()[1], (std::vector<std::string>{"r", "-2", "0"}));
  EXPECT_EQ(cells()[2], (std::vector<std::string>{"s", "-1", "2"}));

  // Symmetrize: only Y = (1, 2) holds 3.
  for (bool choose : {true, false}) {
    fill({{"", "a", "b"}, {"a", "", "3"}, {"b", "", ""}});
    forms::queue(forms::answerform("TssSymmetrizeDlg", [choose](forms::tform& f) {
      f.set("RadioGroup2", choose ? "Choose non-missing" : "Both missing");
      return f.press("OK");
    }));
    s().Symmetrize1Click();
    EXPECT_EQ(g().celltext(2, 1), choose ? "3" : "");
    EXPECT_EQ(g().celltext(1, 2), choose ? "3" : "");
  }
  fill({{"", "a"}, {"a", "1"}, {"b", "2"}});
  forms::queue(forms::answerform("TssSymmetrizeDlg", [](forms::tform& f) { return f.press("OK"); }));
  sys::scriptedhandler().clear();
  s().Symmetrize1Click();
  EXPECT_EQ(shownmessages(), std::vector<std::string>{"Matrix must be square to symmetrize."});

  // Dichotomize "Equal to" 1, after a cutoff that is no number.
  fill({{"", "a", "b"}, {"a", "1", "2"}, {"b", "", "1"}});
  sys::scriptedhandler().clear();
  forms::queue(forms::answerform("TssDichotomizeDlg", [](forms::tform& f) {
    f.set("pOperator", "Equal to");
    f.set("pCutoff", "x");
    EXPECT_EQ(f.press("OK"), forms::mrnone) << "the dialog stays open";
    f.set("pCutoff", "1");
    return f.press("OK");
  }));
  s().Dichotomize1Click();
  EXPECT_EQ(shownmessages(), std::vector<std::string>{"Cutoff value: not a number: x"});
  EXPECT_EQ(cells(), (std::vector<std::vector<std::string>>{{"", "a", "b"}, {"a", "1", "0"}, {"b", "0", "1"}}));

  // Transpose: 3 rows by 5 columns, headers included.
  fill({{"", "c1", "c2", "c3", "c4"}, {"r1", "1", "2", "3", "4"}, {"r2", "5", "6", "7", "8"}});
  s().Transpose1Click();
  EXPECT_EQ(cells(), (std::vector<std::vector<std::string>>{
                         {"", "r1", "r2"}, {"c1", "1", "5"}, {"c2", "2", "6"}, {"c3", "3", "7"}, {"c4", "4", "8"}}));

  // Set Diagonal and the missing cells from their counterparts.
  fill({{"", "a", "b", "c"}, {"a", "", "2", ""}, {"b", "", "", ""}, {"c", "7", "x", ""}});
  s().Missingswithsymmetriccounterparts1Click();
  EXPECT_EQ(cells()[1], (std::vector<std::string>{"a", "", "2", "7"}));
  EXPECT_EQ(cells()[2], (std::vector<std::string>{"b", "2", "", "x"}));
  forms::queue(forms::answerinput("9"));
  s().SetDiagona1Click();
  EXPECT_EQ(cells()[3], (std::vector<std::string>{"c", "7", "x", "9"}));
  // A text that is no number: one message naming the box, the sheet as it
  // was; a cancelled (empty) answer changes nothing and says nothing.
  for (const char* typed : {"abc", "1,5", "nan", "inf", ""}) {
    const auto before = cells();
    sys::scriptedhandler().clear();
    forms::queue(forms::answerinput(typed));
    s().SetDiagona1Click();
    EXPECT_EQ(cells(), before) << typed;
    const auto& shown = sys::scriptedhandler().shown;
    ASSERT_EQ(shown.size(), *typed ? 1u : 0u) << typed;
    if (*typed) {
      EXPECT_EQ(shown[0].text, std::string("Set main diagonal to: not a number: ") + typed);
    }
  }
}

TEST_F(ssheettest, BlanksAreFilledUpToTheCurrentCell) {
  fill({{"", "a", "", "", ""}, {"r", "1", "", "", ""}, {"", "", "", "", ""}, {"", "", "", "", ""}});
  g().setcell(1, 0, "a");
  g().setcurrent(3, 2);  // beyond the used area (1 row, 1 column)
  s().Blanksw0s1Click();
  EXPECT_EQ(cells(),
            (std::vector<std::vector<std::string>>{
                {"", "a", "", "", ""}, {"r", "1", "0", "0", ""}, {"", "0", "0", "0", ""}, {"", "", "", "", ""}}));
}

TEST_F(ssheettest, InsertionAndDeletionReachEverySheet) {
  fill({{"", "a", "b", "c"}, {"r", "1", "2", "3"}});
  tgrid& second = *s().buildonesheet(1, 3)->grid;
  second.setcell(2, 0, "q");
  s().PageControl1->setactivepageindex(0);
  g().setselection({2, 0, 3, 1});
  s().Insert1Click();
  EXPECT_EQ(cells()[0], (std::vector<std::string>{"", "a", "", "", "b", "c"}));
  EXPECT_EQ(second.colcount(), 6);
  EXPECT_EQ(second.celltext(4, 0), "q");
  s().Deleteselectedcolumns1Click();
  EXPECT_EQ(cells()[0], (std::vector<std::string>{"", "a", "b", "c"}));
  EXPECT_EQ(second.celltext(2, 0), "q");
  // Insert sheet: a size that is no number gives a message, no sheet.
  sys::scriptedhandler().clear();
  s().pNumRows->settext("abc");
  s().Insertsheet1Click();
  EXPECT_EQ(s().sheetcount(), 2);
  EXPECT_EQ(shownmessages(), std::vector<std::string>{"Rows: not a whole number from 0 to 32767: abc"});
  // The size boxes, at Insert sheet and at Enter, take what a dataset holds.
  for (const char* text : {"-1", "32768", "1.5"})
    for (const bool cols : {false, true}) {
      SCOPED_TRACE(std::string(cols ? "Cols " : "Rows ") + text);
      const int rows0 = g().rowcount(), cols0 = g().colcount();
      s().pNumRows->settext(cols ? "4" : text);
      s().pNumCols->settext(cols ? text : "2");
      const std::string said = std::string(cols ? "Cols:" : "Rows:") + " not a whole number from 0 to 32767: " + text;
      sys::scriptedhandler().clear();
      s().Insertsheet1Click();
      EXPECT_EQ(s().sheetcount(), 2);
      if (cols) s().pNumColsExit();
      else s().pNumRowsExit();
      EXPECT_EQ(shownmessages(), (std::vector<std::string>{said, said}));
      EXPECT_EQ(g().rowcount(), rows0);
      EXPECT_EQ(g().colcount(), cols0);
    }
  s().pNumRows->settext("4");
  s().pNumCols->settext("2");
  forms::queue(forms::answerinput("third"));
  s().Insertsheet1Click();
  ASSERT_EQ(s().sheetcount(), 3);
  EXPECT_EQ(s().getactivepage()->caption(), "third");
  EXPECT_EQ(g().rowcount(), 5);
  forms::queue(forms::answermessage("Yes"));
  s().Deletesheet1Click();
  EXPECT_EQ(s().sheetcount(), 2);
}

TEST_F(ssheettest, SymmetricModeMirrorsEveryEditAndLabelsCopy) {
  fill({{"", "a", "b"}, {"x", "", ""}, {"y", "", ""}});
  s().ModeGroup->setitemindex(1);
  g().setcell(2, 1, tcellvalue::num(4));
  g().oncellchanged(2, 1);
  EXPECT_EQ(g().cell(1, 2), tcellvalue::num(4));
  g().setcell(1, 2, tcellvalue::str("=B1"));
  g().oncellchanged(1, 2);
  EXPECT_EQ(g().cell(2, 1), tcellvalue::str("=B1")) << "a formula text stays a text";
  s().ModeGroup->setitemindex(0);
  g().setcell(1, 1, tcellvalue::num(8));
  g().oncellchanged(1, 1);
  g().setcell(2, 1, tcellvalue::num(5));
  g().oncellchanged(2, 1);
  EXPECT_EQ(g().cell(1, 2), tcellvalue::str("=B1")) << "normal mode copies nothing";
  s().Copyrowstocolumns1Click();
  EXPECT_EQ(cells()[0], (std::vector<std::string>{"", "x", "y"}));
}

TEST_F(ssheettest, ColumnsFromAFileAreAppendedAndTheSheetPrints) {
  writeliteraldataset(file("cols"), {{{1, 1e38}, {2, 3}, {4, 5}}});
  fill({{"", "a"}, {"r1", "9"}, {"r2", "8"}});  // two rows: the third of the file is dropped
  forms::queue(forms::answerfile(file("cols.##h")));
  s().Insertcolumnsfromfile1Click();
  EXPECT_EQ(cells(), (std::vector<std::vector<std::string>>{
                         {"", "a", "cols1", "cols2"}, {"r1", "9", "1", "1E+38"}, {"r2", "8", "2", "3"}}));
  s().Print1Click();
  EXPECT_NE(forms::transcripttext().find("print \"Matrix 1\": 1 page"), std::string::npos) << forms::transcripttext();
}

}  // namespace
}  // namespace vt::test
