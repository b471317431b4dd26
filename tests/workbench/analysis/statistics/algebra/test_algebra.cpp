// The algebra evaluator without its window: line syntax, nesting into
// temporary datasets, the lookup of function words, and the functions on one
// dataset and the cellwise combinations on small matrices worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"
#include "workbench/analysis/statistics/algebra/algebra.h"

namespace vt::test {
namespace {

constexpr double na = 1E38;

// Answers the average dialog with a fixed item and counts the questions.
class fixedaverage : public algebrainteraction {
 public:
  int answer = 0;
  int asked = 0;
  int chooseaverage() override {
    ++asked;
    return answer;
  }
};

class algebra : public ::testing::Test {
 protected:
  void SetUp() override {
    base = std::filesystem::canonical(root.path()).string();
    oldcwd = sys::currentfolder();
    sys::setcurrentfolder(base);
    oldscratch = scratchfolder;
    scratchfolder = base + "/Scratch";
    std::filesystem::create_directories(scratchfolder);
    wasscripted = sys::scriptedmode();
    sys::setscriptedmode(true);
    sys::scriptedhandler().clear();
    tempcounter = 0;
  }
  void TearDown() override {
    algebrasession::deletetemporaries();
    sys::scriptedhandler().clear();
    sys::setscriptedmode(wasscripted);
    scratchfolder = oldscratch;
    sys::setcurrentfolder(oldcwd);
  }

  void put(const std::string& name, const levels& cells) const { writeliteraldataset(base + "/" + name, cells); }
  dsvalues get(const std::string& name) const { return readliteraldataset(base + "/" + name); }
  bool exists(const std::string& name) const { return std::filesystem::exists(base + "/" + name + ".##h"); }
  // The pane after the line, from its echo on.
  std::vector<std::string> run(const std::string& line) {
    const std::size_t from = s.pane.size();
    s.runbox(line);
    return std::vector<std::string>(s.pane.begin() + static_cast<std::ptrdiff_t>(from), s.pane.end());
  }
  static bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Values of level 1 row by row.
  std::vector<double> cells(const std::string& name, std::int32_t level = 1) const {
    dsvalues v = get(name);
    std::vector<double> out;
    if (v.nm < level) return out;
    for (std::int32_t i = 1; i <= v.nr; ++i)
      for (std::int32_t j = 1; j <= v.nc; ++j) out.push_back(v.at(level, i, j));
    return out;
  }
  static void expectcells(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < got.size(); ++k) {
      if (want[k] >= 1E37) {
        EXPECT_GE(got[k], 1E37) << what << " cell " << k;
      } else {
        EXPECT_NEAR(got[k], want[k], 1E-5 * std::max(1.0, std::fabs(want[k]))) << what << " cell " << k;
      }
    }
  }

  // A line and the cells it leaves in Y.
  struct linecells {
    const char* line;
    std::vector<double> want;
  };
  // Each line run with Y's header removed first, so a failed write cannot pass.
  template <std::size_t N>
  void expectlines(const linecells (&cases)[N]) {
    for (const linecells& c : cases) {
      std::filesystem::remove(base + "/Y.##h");
      run(c.line);
      EXPECT_EQ(statuscode, 0) << c.line;
      expectcells(cells("Y"), c.want, c.line);
    }
  }

  tempfolder root{"algebra"};
  std::string base, oldcwd, oldscratch;
  bool wasscripted = false;
  fixedaverage average;
  algebrasession s{&average};
};

TEST(algebralookup, PrecedenceAndCase) {
  const struct {
    const char* word;
    std::int32_t entry;
  } cases[] = {{"SQR", 20},   {"SQRT", 21},    {"SQUARE", 20}, {"DIVC", 68},    {"DIVIDE", 27}, {"MINUS", 35},
               {"TOTAL", 44}, {"MAV", 33},     {"MATA", 33},   {"MAT", 12},     {"RECO", 61},   {"RECI", 16},
               {"EXPO", 0},   {"EXP", 5},      {"Add", 25},    {"ADD", 25},     {"add", 25},    {"LE", 31},
               {"le", 31},    {"LEVELS", 65},  {"LENGTH", 65}, {"MAXIMUM", 34}, {"ROWLAS", 63}, {"ROWS", 62},
               {"DICH", 71},  {"AVERAGE", 59}, {"AVG", 59},    {"AV", 0}};
  for (const auto& c : cases) EXPECT_EQ(algebralookup(c.word), c.entry) << c.word;
}

TEST_F(algebra, OneCallWrittenManyWays) {
  put("A", {{{1, 2}, {3, 4}}});
  put("B", {{{10, 20}, {30, 40}}});
  for (const char* line : {"X = ADD(A, B)", "X=ADD(A B)", "X = ADD A B", "LET X = ADD(A B)", "let x = add(a,b)"}) {
    std::filesystem::remove(base + "/X.##h");
    run(line);
    EXPECT_EQ(statuscode, 0) << line;
    expectcells(cells("X"), {11, 22, 33, 44}, line);
  }
}

TEST_F(algebra, WordsThatAreNoFunction) {
  put("A", {{{1, -2}}});
  put("MAXIMUM", {{{5, 5}}});
  put("CD", {{{5, 5}}});

  // A dataset's name copies it; a name beginning with an entry's pattern runs the function.
  run("X = A");
  expectcells(cells("X"), {1, -2}, "copy");
  auto pane = run("Y = MAXIMUM");
  EXPECT_TRUE(has(pane, "ERROR: At least 2 datasets are required for this procedure.")) << pane.size();
  EXPECT_FALSE(exists("Y"));

  // A destination matching a command word runs that command.
  pane = run("CD = NEG(A)");
  EXPECT_TRUE(has(pane, "CD is not yet available in this version."));
  EXPECT_EQ(cells("CD"), (std::vector<double>{5, 5}));
  pane = run("QRRX = NEG(A)");
  EXPECT_TRUE(has(pane, "QRRX is not yet available in this version."));
  EXPECT_FALSE(exists("QRRX"));

  pane = run("Z = NOSUCH(A)");
  EXPECT_TRUE(has(pane, "ERROR:  Function NOSUCH not recognized."));
  EXPECT_EQ(statuscode, 1);
  pane = run("Z = INV(A)");
  EXPECT_TRUE(has(pane, "ERROR:  Function INV is not yet available in this version."));
  EXPECT_FALSE(exists("Z"));
}

TEST_F(algebra, MisplacedParenthesesAndEmptyLines) {
  put("A", {{{1}}});
  put("B", {{{2}}});
  // A blank before "(" leaves the nested call without a name; the outer call runs on an empty list.
  auto pane = run("X = ADD (A B)");
  ASSERT_EQ(pane.size(), 3u);
  EXPECT_EQ(pane[0], "->X = ADD (A B)");
  EXPECT_EQ(pane[1], "ERROR:  Function not specified.");
  EXPECT_EQ(pane[2], "ERROR: At least 2 datasets are required for this procedure.");
  EXPECT_EQ(tempcounter, 1);

  pane = run("SVD(A)");
  ASSERT_EQ(pane.size(), 3u);
  EXPECT_EQ(pane[1], "ERROR:  Function not specified.");
  EXPECT_EQ(pane[2], "SVD is not yet available in this version.");

  pane = run("X");
  EXPECT_EQ(pane.back(), "ERROR:  Function not specified.");
  for (const char* line : {"", " , ; ", "LET"})
    EXPECT_EQ(run(line), std::vector<std::string>{std::string("->") + line});
  EXPECT_EQ(s.history.size(), 5u);  // the empty box is not kept

  run("QUIT");
  EXPECT_TRUE(s.quitflag);
}

TEST_F(algebra, QuotedNamesStayOneToken) {
  put("MY DATA", {{{1, 2}}});
  run("X = NEG(\"my data\")");
  expectcells(cells("X"), {-1, -2}, "one blank");
  run("Y = NEG('my   data')");  // blanks collapse to one
  expectcells(cells("Y"), {-1, -2}, "several blanks");
}

TEST_F(algebra, NestedCallsGoThroughTemporaryDatasets) {
  put("A", {{{1, 2}, {3, 4}}});
  put("B", {{{2, 2}, {na, 0.5}}});
  put("C", {{{10, 10}, {10, 10}}});
  auto pane = run("X = ADD(MUL(A B) C)");
  EXPECT_EQ(statuscode, 0);
  expectcells(cells("X"), {12, 14, na, 12}, "A*B + C");
  EXPECT_EQ(tempcounter, 1);
  const std::string temp = scratchfolder + "/temp#1";
  expectcells(readliteraldataset(temp).cells.at(0).at(1), {na, 2}, "temp#1");

  // Inner logs come first, in order; a failed inner call cuts the list there.
  pane = run("Y = ADD(FOO(A) NEG(A) C)");
  ASSERT_GE(pane.size(), 2u);
  EXPECT_EQ(pane[1], "ERROR:  Function FOO not recognized.");
  EXPECT_FALSE(exists("Y"));
  EXPECT_EQ(tempcounter, 2);  // NEG was never reached

  algebrasession::deletetemporaries();
  EXPECT_EQ(tempcounter, 0);
  EXPECT_FALSE(std::filesystem::exists(temp + ".##h"));
  EXPECT_FALSE(std::filesystem::exists(temp + ".##d"));
}

TEST_F(algebra, ScratchFolderWithABlank) {
  scratchfolder = base + "/My Scratch";
  std::filesystem::create_directories(scratchfolder);
  put("A", {{{1, 2}}});
  run("X = NEG(ABS(A))");
  EXPECT_EQ(statuscode, 0);
  expectcells(cells("X"), {-1, -2}, "through a scratch folder with a blank");
}

TEST_F(algebra, AverageKind) {
  EXPECT_EQ(s.chooseaveragekind("X"), algebrawithinaverage);
  EXPECT_EQ(s.chooseaveragekind("X Y Z"), algebraacrossaverage);
  EXPECT_EQ(average.asked, 0);
  average.answer = 1;
  EXPECT_EQ(s.chooseaveragekind("X ROWS"), algebraacrossaverage);
  average.answer = 0;
  EXPECT_EQ(s.chooseaveragekind("X,cols"), algebrawithinaverage);
  average.answer = -1;
  EXPECT_EQ(s.chooseaveragekind("X LEVELS"), 0);
  EXPECT_EQ(average.asked, 3);

  put("A", {{{1, 2}}});
  put("B", {{{3, na}}});
  put("C", {{{5, 4}}});
  run("M = AVERAGE(A B C)");
  expectcells(cells("M"), {3, na}, "across");
}

TEST_F(algebra, FunctionsOnOneDataset) {
  put("X", {{{0, 2.5, 3.5, -2.7, na, 4}}});
  const double ln25 = std::log(2.5), ln35 = std::log(3.5);
  const linecells cases[] = {
      {"Y = LN(X)", {na, ln25, ln35, na, na, std::log(4.0)}},
      {"Y = LN(X 1)", {0, std::log(3.5), std::log(4.5), na, na, std::log(5.0)}},
      {"Y = LOG(X)", {na, std::log10(2.5), std::log10(3.5), na, na, std::log10(4.0)}},
      {"Y = RND(X)", {0, 2, 4, -3, na, 4}},
      {"Y = ROUND(X 0.5)", {0, 3, 4, -2, na, 4}},  // -2.2 rounds to -2, 3.0 and 4.0 exact
      {"Y = TRU(X)", {0, 2, 3, -2, na, 4}},
      {"Y = ABS(X)", {0, 2.5, 3.5, 2.7, na, 4}},
      {"Y = NEG(X 1)", {-1, -3.5, -4.5, 1.7, na, -5}},
      {"Y = RECI(X)", {na, 0.4, 1 / 3.5, -1 / 2.7, na, 0.25}},
      {"Y = SQR(X)", {0, 6.25, 12.25, 7.29, na, 16}},
      {"Y = SQRT(X)", {0, std::sqrt(2.5), std::sqrt(3.5), na, na, 2}},
      {"Y = EXP(X)", {1, std::exp(2.5), std::exp(3.5), std::exp(-2.7), na, std::exp(4.0)}},
      {"Y = SIN(X)", {0, std::sin(2.5), std::sin(3.5), std::sin(-2.7), na, std::sin(4.0)}},
      {"Y = COS(X)", {1, std::cos(2.5), std::cos(3.5), std::cos(-2.7), na, std::cos(4.0)}},
      {"Y = ARCTAN(X)", {0, std::atan(2.5), std::atan(3.5), std::atan(-2.7), na, std::atan(4.0)}},
      {"Y = LIN(X 2 1)", {1, 6, 8, -4.4, na, 9}},
      {"Y = LIN(X)", {0, 2.5, 3.5, -2.7, na, 4}},
      {"Y = LIN(X NO NO)", {0, 2.5, 3.5, -2.7, na, 4}},
      {"Y = DIVC(X 2)", {0, 1.25, 1.75, -1.35, na, 2}},
      {"Y = DIVC(X 0)", {na, na, na, na, na, na}},
      {"Y = RECO(X 3.5)", {0, 2.5, na, -2.7, na, 4}},
      {"Y = RECO(X 3.5 0)", {0, 2.5, 0, -2.7, na, 4}},
      {"Y = RECO(X MISSING 7)", {0, 2.5, 3.5, -2.7, 7, 4}},
      {"Y = DIVBYL(X)", {0, 2.5 / 4, 3.5 / 4, -2.7 / 4, na, 1}},
      {"Y = DICH(X = 3)", {0, 1, 1, 0, 0, 1}},   // "=" separates: greater than 0
      {"Y = DICH(X <= 3)", {1, 1, 0, 1, 0, 0}},  // reads "<"
      {"Y = DICH(X GE 3.5)", {0, 0, 1, 0, 0, 1}},
      {"Y = DICH(X EQ 2.5)", {0, 1, 0, 0, 0, 0}},
      {"Y = DICH(X NE 2.5)", {1, 0, 1, 1, 0, 1}},
  };
  expectlines(cases);
}

TEST_F(algebra, OneDatasetFailures) {
  put("X", {{{1, 2}}});
  auto pane = run("Y = DIVC(X abc)");
  EXPECT_TRUE(has(pane, "ERROR: ABC was supposed to be a number."));
  EXPECT_EQ(statuscode, 1);
  pane = run("Y = DIVC(X)");
  EXPECT_TRUE(has(pane, "ERROR:  was supposed to be a number."));
  run("Y = NEG(X abc)");
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(shownmessages().back(), "'ABC' is not a valid floating point value");
  EXPECT_FALSE(exists("Y"));
  pane = run("Y = DICH()");
  EXPECT_TRUE(has(pane, "Syntax is <outfile> = DICHOTOMIZE(<infile><operator><value>)"));
  EXPECT_TRUE(has(pane, "Example: y = DICH(camp92 le 3)"));
  run("Y = NEG(NOSUCHSET)");
  EXPECT_NE(statuscode, 0);  // the reader's code
  EXPECT_FALSE(exists("Y"));
}

TEST_F(algebra, DivideByLargest) {
  put("X", {{{1, 2}, {4, na}}, {{-1, -2}, {0, -3}}});
  run("Y = DIVBYL(X)");
  expectcells(cells("Y", 1), {0.25, 0.5, 1, na}, "level 1 by 4");
  expectcells(cells("Y", 2), {-1, -2, 0, -3}, "largest not positive: unchanged");
  run("Z = DIVBYL(X row lev)");
  expectcells(cells("Z", 1), {0.5, 1, 1, na}, "each row by its own");
  run("W = DIVBYL(X col lev)");
  expectcells(cells("W", 1), {1, 2, 4, na}, "other modes: unchanged");
}

TEST_F(algebra, DichotomizeSquareZeroesDiagonal) {
  put("X", {{{5, 5, 0}, {1, 5, 5}, {na, 9, 5}}});
  run("Y = DICH(X GT 3)");
  expectcells(cells("Y"), {0, 1, 0, 0, 0, 1, 0, 1, 0}, "diagonal 0, missing 0");
}

TEST_F(algebra, StorageTypeOfTheResult) {
  writeliteraldataset(base + "/I", {{{1, 5}, {7, 2}}}, {}, {}, {}, smallintdt);
  run("D = DICH(I GT 3)");
  run("R = RECO(I 5 0)");
  run("L = LAP(I)");
  run("N = NEG(I)");
  EXPECT_EQ(get("D").dt, smallintdt);
  EXPECT_EQ(get("R").dt, smallintdt);
  EXPECT_EQ(get("L").dt, smallintdt);
  EXPECT_EQ(get("N").dt, singledt);
  expectcells(cells("L"), {-5, 5, 7, -7}, "laplacian in integers");
}

TEST_F(algebra, ReplaceMissing) {
  put("A", {{{na, 1}, {2, na}}, {{7, 7}, {7, 7}}});
  put("B", {{{9, 8}, {7, na}}});
  run("Y = REP(A B)");
  EXPECT_EQ(statuscode, 0);
  dsvalues y = get("Y");
  EXPECT_EQ(y.nm, 1);  // the first matrix only
  expectcells(cells("Y"), {9, 1, 2, na}, "from B, missing where B is");

  put("P", levels(1, matrixrows(5, std::vector<double>(5, 1))));
  put("Q", levels(1, matrixrows(5, std::vector<double>(4, 1))));
  auto pane = run("Z = REP(P Q)");
  EXPECT_TRUE(has(pane, "ERROR: Matrices not conformable."));
  EXPECT_EQ(statuscode, 2);
  EXPECT_FALSE(exists("Z"));
  pane = run("Z = REP()");
  EXPECT_TRUE(has(pane, "Syntax: y:= replacena(A B)"));
}

TEST_F(algebra, Laplacian) {
  put("A", {{{7, 1, 2}, {0, 7, na}, {3, 3, 7}}, {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}});
  run("L = LAP(A)");
  EXPECT_EQ(statuscode, 0);
  expectcells(cells("L", 1), {-3, 1, 2, 0, 0, na, 3, 3, -6}, "missing left out of the sum");
  expectcells(cells("L", 2), {-2, 1, 1, 1, -2, 1, 1, 1, -2}, "every matrix");
  put("R", {{{1, 2, 3}, {4, 5, 6}}});
  run("M = LAP(R)");
  EXPECT_EQ(statuscode, 1);
  EXPECT_FALSE(exists("M"));
}

TEST_F(algebra, EveryMatrixOfAStack) {
  put("S", {{{1, 2}}, {{3, 4}}, {{5, na}}});
  run("T = NEG(S)");
  dsvalues t = get("T");
  ASSERT_EQ(t.nm, 3);
  expectcells(cells("T", 3), {-5, na}, "third matrix");
  run("U = ADD(S S)");
  expectcells(cells("U", 2), {6, 8}, "second matrix");
}

TEST_F(algebra, CellwiseCombinations) {
  put("A", {{{1, 2, 3, na, 1.0}}});
  put("B", {{{1, 0, 1E-10, 1, 1.0001}}});
  put("C", {{{0.5, 0.5, 0.5, 0.5, 0.5}}});
  const linecells cases[] = {
      {"Y = ADD(A A)", {2, 4, 6, na, 2}},
      {"Y = DIV(A B)", {1, na, na, na, 1 / 1.0001}},
      {"Y = EQ(A B)", {1, 0, 0, na, 0}},
      {"Y = GE(A B)", {1, 1, 1, na, 0}},
      {"Y = GT(A B)", {0, 1, 1, na, 0}},
      {"Y = LE(A B)", {1, 0, 0, na, 1}},
      {"Y = LT(A B)", {0, 0, 0, na, 1}},
      {"Y = MAX(A B C)", {1, 2, 3, na, 1.0001}},
      {"Y = MIN(A B C)", {0.5, 0, 1E-10, na, 0.5}},
      {"Y = SQRDIF(A B)", {0, 4, 9, na, 1E-8}},
      {"Y = MUL(A B C)", {0.5, 0, 1.5E-10, na, 0.50005}},
      {"Y = SUB(A B C)", {-0.5, 1.5, 2.5, na, -0.5001}},
      {"Y = GT(A B C)", {0, 1, 1, na, 0}},  // (A > B) > 0.5
      {"Y = AAVG(A B C)", {2.5 / 3, 2.5 / 3, 3.5 / 3, na, 2.5001 / 3}},
  };
  expectlines(cases);
}

TEST_F(algebra, CellwiseFailures) {
  put("A", {{{1, 2}}});
  put("W", {{{1, 2, 3}}});
  auto pane = run("Y = ADD(A)");
  EXPECT_TRUE(has(pane, "ERROR: At least 2 datasets are required for this procedure."));
  pane = run("Y = ADD(A W)");
  EXPECT_TRUE(has(pane, "ERROR: Matrices not conformable."));
  EXPECT_EQ(statuscode, 2);
  pane = run("Y = ADD(A A A A A A A A A A A)");
  EXPECT_TRUE(has(pane, "ERROR: At most 10 datasets are allowed for this procedure."));
  run("Y = ADD(A NOSUCH)");
  EXPECT_NE(statuscode, 0);
  EXPECT_FALSE(exists("Y"));
  run("Y = ADD(A A A A A A A A A A)");
  expectcells(cells("Y"), {10, 20}, "ten datasets");
}

TEST_F(algebra, NamesIgnoreLetterCase) {
  put("camp92", {{{1, 2}}});
  run("Y = NEG(camp92)");
  expectcells(cells("Y"), {-1, -2}, "lower-case file from upper-cased name");
  put("x", {{{4}}});
  run("X = NEG(camp92)");
  EXPECT_FALSE(std::filesystem::exists(base + "/X.##h"));
  expectcells(cells("x"), {-1, -2}, "the existing dataset replaced");
  // Every folder of a path is matched ignoring case too, read and written
  // ("/" stands alone, so a path is quoted).
  std::filesystem::create_directories(base + "/Data/sub");
  put("Data/sub/camp92", {{{3, 4}}});
  run("Y = NEG(\"data/SUB/Camp92\")");
  expectcells(cells("Y"), {-3, -4}, "read through folders of another case");
  run("\"data/SUB/Z\" = NEG(Y)");
  expectcells(cells("Data/sub/Z"), {3, 4}, "written into them");
  run("W = NEG(\"data/NONE/Camp92\")");
  EXPECT_NE(statuscode, 0);
  EXPECT_FALSE(exists("W"));
}

TEST_F(algebra, FailedRewriteLeavesTheInputWhole) {
  put("X", {{{1, 2}}, {{3, 4}}});
  // The second matrix cut short: the run fails there.
  std::filesystem::resize_file(base + "/X.##d", std::filesystem::file_size(base + "/X.##d") - 4);
  const std::string data = readfile(base + "/X.##d"), header = readfile(base + "/X.##h");
  run("X = NEG(X)");
  EXPECT_NE(statuscode, 0);
  EXPECT_EQ(readfile(base + "/X.##d"), data);
  EXPECT_EQ(readfile(base + "/X.##h"), header);
}

TEST_F(algebra, HistoryAndBrowse) {
  s.runbox("A");
  s.runbox("B");
  std::string box;
  s.historyup(box);
  EXPECT_EQ(box, "B");
  s.historyup(box);
  EXPECT_EQ(box, "A");
  s.historyup(box);  // before the first entry: nothing more
  EXPECT_EQ(box, "A");
  s.historydown(box);
  EXPECT_EQ(box, "A");
  s.historydown(box);
  EXPECT_EQ(box, "B");
  s.historydown(box);
  EXPECT_EQ(box, "B");

  EXPECT_EQ(algebrasession::withbrowsed("Y = NEG(", "camp \"92\".##h"), "Y = NEG(\"camp \"\"92\"\"\"");
  EXPECT_EQ(algebrasession::withbrowsed("Y", ""), "Y");
  EXPECT_TRUE(s.changefolder(scratchfolder));
  EXPECT_EQ(s.pane.back(), "New folder is " + scratchfolder);
  EXPECT_FALSE(s.changefolder(base + "/nosuchfolder"));
}

TEST_F(algebra, DeepNestingIsRefused) {
  put("A", {{{1}}});
  std::string line = "X = ";
  for (int k = 0; k < 200; ++k) line += "NEG(";
  line += "A";
  auto pane = run(line);
  EXPECT_TRUE(has(pane, "ERROR:  Calls nested more than 64 deep."));
  EXPECT_FALSE(exists("X"));
  EXPECT_LE(tempcounter, 64);
}

}  // namespace
}  // namespace vt::test
