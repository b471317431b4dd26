// Data > Import text file > Raw matrix, both routines: free-format reading,
// the first-line guess, the refusal of a short file by either routine, the
// field split with kept empty fields, the locale's decimal separator, and
// the dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "platform/forms/forms.h"
#include "platform/forms/script.h"
#include "platform/system/localenumbers.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"
#include "tests/workbench/exchange/exchangelog.h"
#include "workbench/exchange/ximportraw.h"
#include "workbench/exchange/ximportrawform.h"

namespace vt::test {
namespace {

using namespace vt::forms;

// Checks the two raw matrix imports by writing a small text, importing it and reading the saved
// dataset back. oldimport() passes numeric sizes and a cell type to importrawfile, while
// newimport() passes sizes as text and separator flags to importrawmatrix. Both reuse the same
// input and output names, so each successful call replaces the dataset of the one before. Cells
// are compared through level(), which turns missing values into this constant so that whole
// matrices can be tested for equality.
constexpr double rawimportna = 1e38;

class rawimporttest : public scriptedformtest {
 protected:
  rawimporttest() : scriptedformtest("rawimport") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    outputfolder.clear();
    importraw = importrawsettings{};
  }
  void TearDown() override {
    importraw = importrawsettings{};
    // The decimal separator is global and SetUp does not touch it, so a test that changes it
    // relies on this reset to keep later tests unaffected.
    sys::setdecimalseparator(0);
    scriptedformtest::TearDown();
  }
  // Binary mode writes the text byte for byte, which matters where a refusal quotes the file's
  // size. The path is returned so that a call can stand where a file name is wanted.
  std::string writeinput(const std::string& text) {
    std::ofstream(file("in.txt"), std::ios::binary) << text;
    return file("in.txt");
  }
  // The cells of level k, missing values as rawimportna.
  static matrixrows level(const dsvalues& v, std::int32_t k = 1) {
    // Levels are counted from 1 here, as in dsvalues::at, while the cells vector starts at 0.
    matrixrows out = v.cells.at(static_cast<std::size_t>(k - 1));
    // The limit lies below 1e38 because a missing value that has passed through single precision
    // need not equal the double constant exactly.
    for (auto& row : out)
      for (double& x : row)
        if (x >= 1e37) x = rawimportna;
    return out;
  }
  // The type codes are those of rawtypename: 1 for Byte, 2 for integer and 3, the default, for
  // Real.
  dsvalues oldimport(const std::string& text, std::int32_t nr, std::int32_t nc, std::int32_t type = 3) {
    importrawsettings s;
    s.inputfn = writeinput(text);
    s.nr = nr;
    s.nc = nc;
    s.type = type;
    s.outputfn = file("raw");
    EXPECT_TRUE(importrawfile(s));
    return readliteraldataset(file("raw"));
  }
  // By default all six separator flags are on and one matrix is asked for. The sizes stay text so
  // that tests can pass something that is no number.
  dsvalues newimport(const std::string& text, const std::string& rows, const std::string& cols,
                     const std::string& mats = "1", std::vector<bool> seps = std::vector<bool>(6, true)) {
    importrawmatrixsettings s;
    s.inputfn = writeinput(text);
    s.outputfn = file("raw");
    s.rows = rows;
    s.cols = cols;
    s.mats = mats;
    s.separators = std::move(seps);
    EXPECT_TRUE(importrawmatrix(s));
    return readliteraldataset(file("raw"));
  }
};

TEST_F(rawimporttest, OldRoutineReadsFreeFormat) {
  struct row {
    const char* what;
    std::string text;
    std::int32_t nr, nc;
    matrixrows cells;
  };
  const std::vector<row> cases = {
      {"rows as written", "1 2 3\n4 5 6\n", 2, 3, {{1, 2, 3}, {4, 5, 6}}},
      {"any line layout", "1\n2 3\t4\n\n5 6", 2, 3, {{1, 2, 3}, {4, 5, 6}}},
      {"a word that is no number is missing", "1 x -2.5\n", 1, 3, {{1, rawimportna, -2.5}}},
  };
  for (const row& c : cases) EXPECT_EQ(level(oldimport(c.text, c.nr, c.nc)), c.cells) << c.what;
  // 255 is the largest value a Byte cell takes, so this import must pass without a note in the
  // log.
  const dsvalues v = oldimport("1 255 2\n", 1, 3, 1);
  EXPECT_EQ(v.dt, bytedt);
  EXPECT_EQ(level(v), (matrixrows{{1, 255, 2}}));
  // The level's label matches the output name, not the input file, which is called in.txt.
  EXPECT_EQ(v.mats, (std::vector<std::string>{"raw"}));
  EXPECT_EQ(lastlogtext(base).find("NOTE: "), std::string::npos);
  // Whole cells without a missing value: "x" is stored as 0 and 2.5 as 2
  // (halves to even), each said once in the log.
  EXPECT_EQ(level(oldimport("x 2.5 7\n", 1, 3, 2)), (matrixrows{{0, 2, 7}}));
  // Kept in a variable now, because lastlogtext gives the latest log and more imports follow.
  const std::string notes = lastlogtext(base);
  for (const char* note : {"NOTE: 1 missing cell stored as 0: Smallint cells have no missing value.\n",
                           "NOTE: 1 fractional value rounded to a whole number: Smallint cells hold whole numbers.\n"})
    EXPECT_NE(notes.find(note), std::string::npos) << notes;
  // A value that Byte or small integer cells cannot hold (300 and -1 as
  // Byte, 70000 as Smallint) is refused naming the file, the range and the
  // value, once, and the dataset already there stays byte for byte.
  const std::string before = readfile(file("raw.##h")) + readfile(file("raw.##d"));
  // A file holding fewer numbers than the matrix asked is refused the
  // same way, rather than saved with zeros for the cells it lacks: told by
  // its size when that cannot hold them, else once its numbers run out.
  struct {
    const char* text;
    std::int32_t type, nr, nc;
    // The part of the message that follows the file name. It may stop short of the end, since it
    // is searched for and not compared whole.
    const char* box;
  } refused[] = {
      {"1 300 -1\n", 1, 1, 3, " holds 300, outside the range 0 to 255 of Byte cells (with 1 more such values)"},
      {"-1 2 3\n", 1, 1, 3, " holds -1, outside the range 0 to 255 of Byte cells: nothing was saved"},
      {"70000 -1 3\n", 2, 1, 3,
       " holds 70000, outside the range -32768 to 32767 of Smallint cells: nothing was saved. "
       "Import it as Real."},
      {"1 2 3\n4 5 6\n      ", 3, 3, 3, " holds 6 numbers, where the 3 x 3 matrix asked needs 9: nothing was saved."},
      {"1 2 3\n4 5 6\n", 3, 3, 3, " is too short: 12 bytes cannot hold the 9 numbers of the 3 x 3 matrix asked"},
      {"1 2\n", 3, 100, 100,
       " is too short: 4 bytes cannot hold the 10000 numbers of the 100 x 100 matrix asked: nothing was saved."},
  };
  // The first 3 x 3 case differs from the second only by six trailing blanks. Nine numbers need at
  // least 17 bytes, nine digits and eight separators. The 12-byte text is refused by its size,
  // while the 18-byte one passes that check and is refused after 6 numbers are counted. In the
  // first Byte case 300 is named and -1 is the one more; in the Smallint case -1 fits, so no
  // further values are mentioned.
  for (const auto& c : refused) {
    importrawsettings s;
    s.inputfn = writeinput(c.text);
    s.nr = c.nr;
    s.nc = c.nc;
    s.type = c.type;
    s.outputfn = file("raw");
    sys::scriptedhandler().clear();
    EXPECT_FALSE(importrawfile(s)) << c.text;
    // This has to be an ASSERT, because the next check reads the first message and must not run
    // when there is none.
    ASSERT_EQ(sys::scriptedhandler().shown.size(), 1u) << c.text;
    EXPECT_NE(sys::scriptedhandler().shown[0].text.find("ERROR: " + file("in.txt") + c.box), std::string::npos)
        << sys::scriptedhandler().shown[0].text;
    EXPECT_EQ(readfile(file("raw.##h")) + readfile(file("raw.##d")), before) << c.text;
  }
  // A valid import after the refusals replaces the dataset that they had to leave alone.
  EXPECT_EQ(oldimport("7\n", 1, 1, 2).dt, smallintdt);
  smatrix m;
  ASSERT_EQ(m.load(file("raw")), 0);
  EXPECT_EQ(m.title, "Imported from " + file("in.txt"));
  EXPECT_EQ(lastoutput, file("raw"));
  const std::string log = lastlogtext(base);
  // The label's 16 characters and 24 blanks place the type name after column 40. The log uses the
  // name "integer" where messages and the dialog say Smallint.
  EXPECT_NE(log.find("Output datatype:" + std::string(24, ' ') + "integer\n"), std::string::npos) << log;
}

TEST_F(rawimporttest, FirstLineGuess) {
  struct row {
    std::string line;
    std::int32_t count, type;
  };
  // Only the first line counts: "5 5" does not alter the 3 fields found above it. 255 still fits
  // Byte and 300 needs integer, while a fraction, a negative number or a word that is no number
  // gives Real. So "-1 2" is guessed as Real although Smallint cells could hold it.
  const std::vector<row> cases = {{"0 1 300\n5 5\n", 3, 2}, {"0 1.5", 2, 3},  {"0 1\n", 2, 1},
                                  {"-1 2", 2, 3},           {"0 NA 1", 3, 3}, {"255 0", 2, 1}};
  for (const row& c : cases) {
    // Starting from -1, which no case expects, shows up a guess that returns true without setting
    // its results.
    std::int32_t count = -1, type = -1;
    ASSERT_TRUE(guessrawfirstline(writeinput(c.line), count, type)) << c.line;
    EXPECT_EQ(count, c.count) << c.line;
    EXPECT_EQ(type, c.type) << c.line;
  }
  EXPECT_EQ(rawtypename(1), "Byte");
  EXPECT_EQ(rawtypename(2), "integer");
  EXPECT_EQ(rawtypename(3), "Real");
  EXPECT_EQ(rawtypename(0), "Unknown");
}

TEST_F(rawimporttest, OldDialogGuessesAndKeepsABadCount) {
  writeinput("0 1 300\n");
  // Choosing the input file triggers the guess: 3 fields in the first line, and Smallint because
  // of 300. The first OK is refused for the count "two", and the second answer goes on in the same
  // dialog.
  queue({answerform("TImportRawDlg",
                    [this](tform& f) {
                      f.set("InputFn", file("in.txt"));
                      EXPECT_EQ(dynamic_cast<tedit&>(f.find("nrf")).text(), "3");
                      EXPECT_EQ(dynamic_cast<tcombobox&>(f.find("OutputType")).text(), "Smallint");
                      f.set("ncf", "two");
                      return f.press("OkBtn");
                    }),
         answerform("", [this](tform& f) {
           f.set("ncf", "1");
           f.set("OutputFn", file("raw"));
           return f.press("OkBtn");
         })});
  runimportraw();
  // The text entered in ncf is what the row message quotes, and it is also what importraw.nr
  // receives below.
  EXPECT_EQ(shownmessages(), (std::vector<std::string>{"# of rows: not a whole number from 1 to 32767: two"}));
  EXPECT_EQ(importraw.nr, 1);
  // The script never sets the type, so this 2 is the guess made from the first line.
  EXPECT_EQ(importraw.type, 2);
  // One cell is saved although nrf first showed 3 and the script changes only ncf, so both sizes
  // followed that entry. The numbers left over, 1 and 300, are no error.
  EXPECT_EQ(level(readliteraldataset(file("raw"))), (matrixrows{{0}}));
  EXPECT_EQ(pendinganswers(), 0u);
}

TEST_F(rawimporttest, NewReaderSplitsFields) {
  const std::vector<bool> commaonly = {true, false, false, false, false, false};
  // Two commas side by side enclose an empty field, which is kept; dropping it would move 2 into
  // the second column.
  EXPECT_EQ(rawmatrixfields("1,,2", commaonly), (std::vector<std::string>{"1", "", "2"}));
  // Blanks and line ends separate whatever is checked; the first checked
  // separator is the delimiter.
  EXPECT_EQ(rawmatrixfields("1;2 3\n4", {false, true, false, true, false, false}),
            (std::vector<std::string>{"1;2", "3", "4"}));
  // Commas separate within a line and the line end separates 3 from 4, although only the comma is
  // checked.
  EXPECT_EQ(level(newimport("1,2,3\n4,5,6\n", "2", "3", "1", commaonly)), (matrixrows{{1, 2, 3}, {4, 5, 6}}));
  // The empty field becomes a missing cell. A matrix count that is no number, here "x", is taken
  // as 1.
  EXPECT_EQ(level(newimport("1,,2\n", "1", "3", "x", commaonly)), (matrixrows{{1, rawimportna, 2}}));
  // The numbers fill one matrix after another, each row by row: 1 to 4 go to the first level, so
  // the second starts at 5.
  const dsvalues two = newimport("1 2 3 4 5 6 7 8", "2", "2", "2");
  ASSERT_EQ(two.nm, 2);
  EXPECT_EQ(level(two, 2), (matrixrows{{5, 6}, {7, 8}}));
}

// A file short of the cells asked is refused as the old routine refuses it,
// naming the file and the counts; nothing is saved.
TEST_F(rawimporttest, NewReaderRefusesAShortFile) {
  struct row {
    std::string text, rows, cols, mats;
    std::string says;
  };
  // The wording follows the number of matrices: 3 x 3 needs 9 numbers, and 2 x 2 x 2 needs 8 and
  // speaks of matrices. The first text has only 14 bytes, too few for nine numbers, yet this
  // reader reports the count of numbers and not the size.
  const std::vector<row> cases = {
      {"1 2 3\n4 5 6\n7\n", "3", "3", "1",
       " holds 7 numbers, where the 3 x 3 matrix asked needs 9: nothing was saved."},
      {"1 2 3 4 5 6 7", "2", "2", "2",
       " holds 7 numbers, where the 2 x 2 x 2 matrices asked need 8: nothing was saved."},
  };
  for (const row& c : cases) {
    SCOPED_TRACE(c.text);
    sys::scriptedhandler().clear();
    importrawmatrixsettings s;
    s.inputfn = writeinput(c.text);
    // No successful import in this test writes this name, so finding its header file would mean
    // that a refused import had saved something.
    s.outputfn = file("short");
    s.rows = c.rows;
    s.cols = c.cols;
    s.mats = c.mats;
    EXPECT_FALSE(importrawmatrix(s));
    EXPECT_EQ(shownmessages(), std::vector<std::string>{"ERROR: " + file("in.txt") + c.says});
    EXPECT_FALSE(std::filesystem::exists(file("short.##h")));
    const std::string log = lastlogtext(base);
    EXPECT_NE(log.find("ERROR: " + file("in.txt") + c.says), std::string::npos) << log;
  }
  // Missing counts are logged, and no cells asked saves nothing.
  sys::scriptedhandler().clear();
  importrawmatrixsettings s;
  s.inputfn = writeinput("1 2\n");
  s.outputfn = file("short");
  // An empty row count is read as 0, which leaves a 0 x 2 matrix without cells. The log names the
  // missing rows only, since the columns were given.
  s.rows = "";
  s.cols = "2";
  EXPECT_FALSE(importrawmatrix(s));
  EXPECT_EQ(shownmessages(), std::vector<std::string>{"ERROR: The 0 x 2 matrix asked of " + file("in.txt") +
                                                      " holds no cells: nothing was saved."});
  const std::string log = lastlogtext(base);
  EXPECT_NE(log.find("\nNo rows specified.\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("No columns specified."), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(file("short.##h")));
}

TEST_F(rawimporttest, NewReaderTakesTheLocalesDecimalSeparator) {
  // Only the semicolon is checked, so a comma is not taken as a field separator and can serve as
  // the decimal sign.
  const std::vector<bool> semicolon = {false, false, false, true, false, false};
  EXPECT_EQ(level(newimport("1.5;2\n", "1", "2", "1", semicolon)), (matrixrows{{1.5, 2}}));
  sys::setdecimalseparator(',');
  // With the comma as decimal separator "1,5" reads as 1.5 and "-0,25" as -0.25, while "1.5" is no
  // longer a number and becomes missing.
  EXPECT_EQ(level(newimport("1,5;2\n-0,25;1.5\n", "2", "2", "1", semicolon)),
            (matrixrows{{1.5, 2}, {-0.25, rawimportna}}));
}

TEST_F(rawimporttest, NewDialogNeedsAnInputFileAndGuessesColumns) {
  writeinput("1,2,3,4\n5,6,7,8\n");
  // The first answer names a file that does not exist, so OK is refused and the dialog stays open
  // for the second answer.
  queue({answerform("TImportRawMatrix",
                    [this](tform& f) {
                      f.set("InputFn", file("missing.txt"));
                      return f.press("OKBtn");
                    }),
         answerform("", [this](tform& f) {
           f.set("InputFn", file("in.txt"));
           // Choosing an existing file fills in the column count from its first line, "1,2,3,4",
           // and proposes an output name without the extension.
           EXPECT_EQ(dynamic_cast<tedit&>(f.find("Cols")).text(), "4");
           EXPECT_EQ(dynamic_cast<tedit&>(f.find("OutputFn")).text(), file("in"));
           // Entering the rows overwrites the columns with the same number, so the guessed 4 turns
           // into 2. The script therefore has to set Cols after Rows to get the 2 x 4 matrix.
           f.set("Rows", "2");
           EXPECT_EQ(dynamic_cast<tedit&>(f.find("Cols")).text(), "2");
           f.set("Cols", "4");
           return f.press("OKBtn");
         })});
  importrawmatrixform().showmodal();
  EXPECT_EQ(shownmessages(), (std::vector<std::string>{"Input file does not exist."}));
  // The dataset is read under the proposed name, which the script left unchanged.
  EXPECT_EQ(level(readliteraldataset(file("in"))), (matrixrows{{1, 2, 3, 4}, {5, 6, 7, 8}}));
  EXPECT_EQ(pendinganswers(), 0u);
}

}  // namespace
}  // namespace vt::test
