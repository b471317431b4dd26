// The algebra evaluator without its window: line syntax, nesting into
// temporary datasets, the lookup of function words, and the functions on one
// dataset and the cellwise combinations on small matrices worked by hand.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "platform/system/scripted.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"
#include "workbench/analysis/statistics/algebra/algebra.h"

namespace vt::test {
namespace {

// Stands for a missing cell in inputs and expected results. Stored in single precision it comes
// back as the nearest float, not as this double, so the checks below ask for at least 1E37 instead
// of equality.
constexpr double na = 1E38;

// Answers the average dialog with a fixed item and counts the questions.
class fixedaverage : public algebrainteraction {
 public:
  // Returned unchanged to the session when it has to ask which average is meant. AverageKind uses
  // 0 for the average within a dataset, 1 for the one across datasets and -1 for a cancelled
  // dialog.
  int answer = 0;
  int asked = 0;
  int chooseaverage() override {
    ++asked;
    return answer;
  }
  std::string chosen;  // the open dialog's answer; "" cancels
  // Counts the requests for a file name, so DisplayAndFolders can tell that DIR without a name and
  // DISPLAY * each went through the dialog once.
  int browsed = 0;
  std::string choosedataset() override {
    ++browsed;
    return chosen;
  }
};

// Gives each test a folder of its own as current folder, a scratch folder inside it and a new
// session. The evaluator also works on globals (current folder, scratchfolder, tempcounter,
// scripted mode), so SetUp saves or resets them and TearDown puts the saved ones back. A test that
// changes another global, such as globalseed, leaves it changed.
class algebra : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path is resolved before use because several tests compare messages naming the current
    // folder with base as text. A symbolic link left in the temporary path could make two
    // spellings of one folder differ.
    base = std::filesystem::canonical(root.path()).string();
    oldcwd = sys::currentfolder();
    sys::setcurrentfolder(base);
    oldscratch = scratchfolder;
    // Kept below base so that the temporaries of nested calls land in the test's own tree. It has
    // to exist before a nested call runs, hence the directory is made here.
    scratchfolder = base + "/Scratch";
    std::filesystem::create_directories(scratchfolder);
    wasscripted = sys::scriptedmode();
    // Message boxes are then recorded rather than shown, which is what lets a test read them
    // through shownmessages(). Clearing the handler next drops messages an earlier test left
    // behind.
    sys::setscriptedmode(true);
    sys::scriptedhandler().clear();
    // Temporary names are built from this global count. Tests that look for temp#1 by name, or
    // expect a given number of nested calls, need it to start from zero.
    tempcounter = 0;
  }
  void TearDown() override {
    // Temporaries are deleted while scratchfolder still names this test's folder; after it is
    // restored below they could no longer be found there. The current folder is moved back last,
    // before root is destroyed along with the fixture.
    algebrasession::deletetemporaries();
    removeprocesstempfolders();
    sys::scriptedhandler().clear();
    sys::setscriptedmode(wasscripted);
    scratchfolder = oldscratch;
    sys::setcurrentfolder(oldcwd);
  }

  void put(const std::string& name, const levels& cells, const std::vector<std::string>& rows = {},
           const std::vector<std::string>& cols = {}, const std::vector<std::string>& mats = {},
           datatype dt = nodt) const {
    writeliteraldataset(base + "/" + name, cells, rows, cols, mats, dt);
  }
  dsvalues get(const std::string& name) const { return readliteraldataset(base + "/" + name); }
  // Reads the title through smatrix, since the tests take nothing but cells, labels, counts and
  // type from dsvalues. A dataset that fails to load yields a text that no expected title equals,
  // so the comparison reports it.
  std::string title(const std::string& name) const {
    smatrix m;
    return m.load(base + "/" + name) == 0 ? m.title : std::string("(unreadable)");
  }
  // Looks at the header file alone. That is why tests clear an earlier result by removing just its
  // .##h file before running a line that should fail.
  bool exists(const std::string& name) const { return std::filesystem::exists(base + "/" + name + ".##h"); }
  // The pane after the line, from its echo on.
  std::vector<std::string> run(const std::string& line) {
    // The pane grows over the whole life of the session, so its length is noted first and the
    // lines added since are returned. Element 0 is the echo, "->" and the line as typed, and
    // messages start at element 1.
    const std::size_t from = s.pane.size();
    s.runbox(line);
    return std::vector<std::string>(s.pane.begin() + static_cast<std::ptrdiff_t>(from), s.pane.end());
  }
  // Compares whole lines, blanks included. Where part of a line is not known beforehand the tests
  // search with any_of and a prefix instead.
  static bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Values of level 1 row by row.
  std::vector<double> cells(const std::string& name, std::int32_t level = 1) const {
    dsvalues v = get(name);
    std::vector<double> out;
    // A result with too few levels gives an empty vector, which expectcells then reports as a
    // wrong size; no cell of an absent level is read.
    if (v.nm < level) return out;
    for (std::int32_t i = 1; i <= v.nr; ++i)
      for (std::int32_t j = 1; j <= v.nc; ++j) out.push_back(v.at(level, i, j));
    return out;
  }
  // The tolerance is 1E-5 relative to the expected value, but never below 1E-5: 3E10 may be off by
  // 3E5, and 1E-8 may be off by 1E-5. Cells far below 1 therefore need a comparison of their own,
  // as in Products and Inverses.
  static void expectcells(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
    // The assertion returns from this helper, not from the test, so the loop below cannot index
    // past a short result while the test goes on with its next line.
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
    // A case must read its input from datasets other than Y, since Y's header is gone by the time
    // the line runs. N is deduced from the table, so adding a case needs no count elsewhere.
    for (const linecells& c : cases) {
      std::filesystem::remove(base + "/Y.##h");
      run(c.line);
      EXPECT_EQ(s.status, 0) << c.line;
      expectcells(cells("Y"), c.want, c.line);
    }
  }

  // Members are built in this order and destroyed in reverse: the folder outlives the session, and
  // average exists before s takes its address and until s is gone.
  tempfolder root{"algebra"};
  std::string base, oldcwd, oldscratch;
  bool wasscripted = false;
  fixedaverage average;
  algebrasession s{&average};
};

// Entry 0 means the word is no function. Extra letters are accepted for some entries and not for
// others: SQUARE finds entry 20 like SQR, while EXPO finds nothing although EXP is entry 5. Near
// relatives must stay apart, as SQR 20 and SQRT 21, or LE 31 and LEVELS 65.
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

// Comma or blank between arguments, parentheses or none, a leading LET and lower case must all
// reach the same call. Removing X before each form keeps the result of the previous one from
// passing for it.
TEST_F(algebra, OneCallWrittenManyWays) {
  put("A", {{{1, 2}, {3, 4}}});
  put("B", {{{10, 20}, {30, 40}}});
  for (const char* line : {"X = ADD(A, B)", "X=ADD(A B)", "X = ADD A B", "LET X = ADD(A B)", "let x = add(a,b)"}) {
    std::filesystem::remove(base + "/X.##h");
    run(line);
    EXPECT_EQ(s.status, 0) << line;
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
  // A dataset MAXIMUM exists, yet the word is looked up as a function first, so the line runs it
  // without arguments and is refused instead of copying 5 5 to Y.
  auto pane = run("Y = MAXIMUM");
  EXPECT_TRUE(has(pane, "ERROR: At least 2 datasets are required for this procedure.")) << pane.size();
  EXPECT_FALSE(exists("Y"));

  // A destination matching a command word runs that command.
  pane = run("CD = NEG(A)");
  EXPECT_TRUE(has(pane, "Drive/directory remains " + base));
  EXPECT_EQ(cells("CD"), (std::vector<double>{5, 5}));
  // QRRX begins with the command word QRR, so the line goes to that command, fails, and leaves no
  // dataset called QRRX.
  pane = run("QRRX = NEG(A)");
  EXPECT_NE(s.status, 0);
  EXPECT_FALSE(exists("QRRX"));

  pane = run("Z = NOSUCH(A)");
  EXPECT_TRUE(has(pane, "ERROR:  Function NOSUCH not recognized."));
  EXPECT_EQ(s.status, 1);
}

TEST_F(algebra, MisplacedParenthesesAndEmptyLines) {
  put("A", {{{1}}});
  put("B", {{{2}}});
  // A blank before "(" leaves the nested call without a name; its failure
  // ends the line, so the outer call neither runs on a cut list nor adds a
  // message of its own.
  auto pane = run("X = ADD (A B)");
  ASSERT_EQ(pane.size(), 2u);
  EXPECT_EQ(pane[0], "->X = ADD (A B)");
  EXPECT_EQ(pane[1], "ERROR:  Function not specified.");
  // The nameless nested call took a temporary number before it failed, so the counter moved
  // although the line gave no result.
  EXPECT_EQ(tempcounter, 1);
  EXPECT_FALSE(exists("X"));

  // The failed nested call stops the command before it reads anything.
  pane = run("SVD(A)");
  ASSERT_GE(pane.size(), 2u);
  EXPECT_EQ(pane[1], "ERROR:  Function not specified.");
  // The decomposition reports a line with the word rank when it runs, as
  // SingularValueDecomposition shows, so the absence of one proves that SVD was not started.
  EXPECT_EQ(std::count_if(pane.begin(), pane.end(), [](const std::string& l) { return l.find("rank") != l.npos; }), 0);
  EXPECT_FALSE(exists("U"));

  pane = run("X");
  EXPECT_EQ(pane.back(), "ERROR:  Function not specified.");
  // An empty line, one made of separators and a lone LET hold no word to run. They are echoed and
  // nothing else is said, in contrast to the lone X above.
  for (const char* line : {"", " , ; ", "LET"})
    EXPECT_EQ(run(line), std::vector<std::string>{std::string("->") + line});
  // Six lines were run so far: the two with misplaced parentheses, X, the empty one, the
  // separators and LET. Without the empty one, five remain.
  EXPECT_EQ(s.history.size(), 5u);  // the empty box is not kept

  // The command merely raises the flag. The session has no window of its own, so closing is left
  // to whoever owns it.
  run("QUIT");
  EXPECT_TRUE(s.quitflag);
}

TEST_F(algebra, QuotedNamesStayOneToken) {
  // The stored name is in capitals and holds a blank, so finding it from "my data" takes both the
  // quotes, which keep the blank from separating arguments, and a match that ignores case.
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
  EXPECT_EQ(s.status, 0);
  // The product is 2, 4, missing, 2, since 3 times a missing cell is missing. Adding 10 gives 12,
  // 14, missing, 12, so the missing cell has to survive the trip through the temporary file.
  expectcells(cells("X"), {12, 14, na, 12}, "A*B + C");
  EXPECT_EQ(tempcounter, 1);
  const std::string temp = processtempfolder(scratchfolder) + "/temp#1";
  // The indexes into cells start at 0, so this is level 1, row 2 of the inner product: the missing
  // cell and 4 * 0.5 = 2.
  expectcells(readliteraldataset(temp).cells.at(0).at(1), {na, 2}, "temp#1");

  // Inner logs come first, in order; a failed inner call cuts the list there.
  pane = run("Y = ADD(FOO(A) NEG(A) C)");
  ASSERT_GE(pane.size(), 2u);
  EXPECT_EQ(pane[1], "ERROR:  Function FOO not recognized.");
  EXPECT_FALSE(exists("Y"));
  // The count runs on across lines: 1 from the line before and 1 taken by FOO before it was
  // refused. Had NEG been evaluated too, it would be 3.
  EXPECT_EQ(tempcounter, 2);  // NEG was never reached

  // Deletes the files and sets the counter back, so that the next nested call may use temp#1
  // again. Header and data file are both checked, as either could be left alone.
  algebrasession::deletetemporaries();
  EXPECT_EQ(tempcounter, 0);
  EXPECT_FALSE(std::filesystem::exists(temp + ".##h"));
  EXPECT_FALSE(std::filesystem::exists(temp + ".##d"));
}

// The temporaries live in a folder of this program inside the scratch
// folder: another program's temp#n there is neither read nor deleted, a
// typed temp#n of the scratch folder is this program's, and the folders of
// programs that have ended go when this one's is made.
TEST_F(algebra, TemporariesArePrivateToTheProgram) {
  long dead = 4194305;  // a process id surely not running: the highest allowed, plus one
  // If the file cannot be opened, the extraction fails without touching dead and the fallback
  // above stays. Otherwise the number read is the system's limit, and one more lies outside what
  // it hands out.
  if (std::ifstream in("/proc/sys/kernel/pid_max"); in >> dead) ++dead;
  const std::string stale = scratchfolder + "/temp#.~" + std::to_string(dead) + "-1";
  // The parent process surely runs while the test does, so a folder carrying its id stands for
  // another live program. The clean-up must tell it from the stale one by the process id in the
  // name.
  const std::string live = scratchfolder + "/temp#.~" + std::to_string(::getppid()) + "-1";
  for (const std::string& f : {stale, live}) {
    std::filesystem::create_directories(f);
    writeliteraldataset(f + "/temp#1", {{{5}}});
  }
  // The stray datasets hold 5 and 7 in a single cell, while this program's own temp#1 will hold -1
  // and -2. Reading or overwriting the wrong one would therefore show in the values.
  writeliteraldataset(scratchfolder + "/temp#1", {{{7}}});  // another program's, in the folder itself
  put("A", {{{1, 2}}});
  run("X = ADD(NEG(A) A)");
  EXPECT_EQ(s.status, 0);
  expectcells(cells("X"), {0, 0}, "-A + A");

  // Asking again returns the folder the nested call used. The name is checked up to the dash
  // behind the process id; what follows is left open.
  const std::string mine = processtempfolder(scratchfolder);
  EXPECT_EQ(folderof(mine), scratchfolder);
  EXPECT_EQ(nameonly(mine).rfind("temp#.~" + std::to_string(::getpid()) + "-", 0), 0u) << mine;
  expectcells(readliteraldataset(mine + "/temp#1").cells.at(0).at(0), {-1, -2}, "this program's temp#1");
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(live + "/temp#1.##h"));

  // Typed with the scratch folder current, or with its folder named: this
  // program's; from another folder, a dataset of that folder.
  sys::setcurrentfolder(scratchfolder);
  // NEG turns the stored -1 -2 into 1 2. Had the name been taken literally, the dataset in the
  // scratch folder itself would have given -7.
  run("Y = NEG(temp#1)");
  expectcells(readliteraldataset(scratchfolder + "/Y").cells.at(0).at(0), {1, 2}, "temp#1 typed");
  run("Z = NEG(\"" + scratchfolder + "/TEMP#1\")");
  expectcells(readliteraldataset(scratchfolder + "/Z").cells.at(0).at(0), {1, 2}, "the scratch folder's TEMP#1");
  sys::setcurrentfolder(base);
  // With base current, the same word means a dataset temp#1 in base. There is none, so the line
  // fails although this program's temporary still exists.
  run("W = NEG(temp#1)");
  EXPECT_EQ(s.status, 1);
  EXPECT_FALSE(exists("W"));

  // Closing deletes this program's temporaries alone; the end, its folder.
  algebrasession::deletetemporaries();
  EXPECT_FALSE(std::filesystem::exists(mine + "/temp#1.##h"));
  EXPECT_FALSE(std::filesystem::exists(mine + "/temp#1.##d"));
  EXPECT_EQ(readliteraldataset(scratchfolder + "/temp#1").cells.at(0).at(0), std::vector<double>{7});
  EXPECT_TRUE(std::filesystem::exists(live + "/temp#1.##h"));
  // The folder is still there after its temporaries are deleted; this call removes it. The
  // parent's folder must remain even now, since that process has not ended.
  removeprocesstempfolders();
  EXPECT_FALSE(std::filesystem::exists(mine));
  EXPECT_TRUE(std::filesystem::exists(live));
}

TEST_F(algebra, ScratchFolderWithABlank) {
  // The result of ABS is passed to NEG by its path, and a blank normally separates arguments. The
  // path must therefore reach the outer call as one name, or NEG would look for a dataset whose
  // path ends at the blank.
  scratchfolder = base + "/My Scratch";
  std::filesystem::create_directories(scratchfolder);
  put("A", {{{1, 2}}});
  run("X = NEG(ABS(A))");
  EXPECT_EQ(s.status, 0);
  expectcells(cells("X"), {-1, -2}, "through a scratch folder with a blank");
}

TEST_F(algebra, AverageKind) {
  // The choice is made from the argument list. One name is an average within the dataset and
  // several names one across datasets, neither with a question. A dimension word beside a name is
  // ambiguous, as it could be a dataset's name, so the user is asked.
  EXPECT_EQ(s.chooseaveragekind("X"), algebrawithinaverage);
  EXPECT_EQ(s.chooseaveragekind("X Y Z"), algebraacrossaverage);
  EXPECT_EQ(average.asked, 0);
  average.answer = 1;
  EXPECT_EQ(s.chooseaveragekind("X ROWS"), algebraacrossaverage);
  average.answer = 0;
  EXPECT_EQ(s.chooseaveragekind("X,cols"), algebrawithinaverage);
  average.answer = -1;
  // A cancelled dialog gives kind 0, which is neither of the two averages. The question was put
  // for the three lists with a dimension word, hence the count of 3 below.
  EXPECT_EQ(s.chooseaveragekind("X LEVELS"), 0);
  EXPECT_EQ(average.asked, 3);

  put("A", {{{1, 2}}});
  put("B", {{{3, na}}});
  put("C", {{{5, 4}}});
  run("M = AVERAGE(A B C)");
  // The first cell is (1 + 3 + 5) / 3 = 3. The second has a missing value in B, and the average
  // across datasets does not skip it but becomes missing.
  expectcells(cells("M"), {3, na}, "across");
}

TEST_F(algebra, FunctionsOnOneDataset) {
  // The cells are chosen for their edges: 0 has no logarithm or reciprocal, 2.5 and 3.5 lie
  // halfway between integers, -2.7 has no logarithm or square root, one cell is missing, and 4 has
  // an exact root.
  put("X", {{{0, 2.5, 3.5, -2.7, na, 4}}});
  const double ln25 = std::log(2.5), ln35 = std::log(3.5);
  // For most functions a second number is added before the function is applied: LN(X 1) of 2.5 is
  // ln 3.5, and NEG(X 1) of -2.7 is -(-1.7) = 1.7. RND takes halves to the even integer, 2.5 to 2
  // and 3.5 to 4. LIN(X 2 1) is 2x + 1, so -2.7 gives -4.4, and left out or given as NO its
  // numbers are 1 and 0.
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
  // Arguments are upper-cased before they are read, so the message names ABC. Without an argument
  // the name in the message is empty, which leaves the two blanks expected further down.
  auto pane = run("Y = DIVC(X abc)");
  EXPECT_TRUE(has(pane, "ERROR: ABC was supposed to be a number."));
  EXPECT_EQ(s.status, 1);
  pane = run("Y = DIVC(X)");
  EXPECT_TRUE(has(pane, "ERROR:  was supposed to be a number."));
  // The optional addend of NEG is reported through a message box, not in the pane as DIVC's
  // divisor is, so the text is looked for among the shown messages.
  run("Y = NEG(X abc)");
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(shownmessages().back(), "'ABC' is not a valid floating point value");
  EXPECT_FALSE(exists("Y"));
  pane = run("Y = DICH()");
  EXPECT_TRUE(has(pane, "Syntax is <outfile> = DICHOTOMIZE(<infile><operator><value>)"));
  EXPECT_TRUE(has(pane, "Example: y = DICH(camp92 le 3)"));
  run("Y = NEG(NOSUCHSET)");
  EXPECT_NE(s.status, 0);  // the reader's code
  EXPECT_FALSE(exists("Y"));
}

TEST_F(algebra, DivideByLargest) {
  // Level 1 has the largest cell 4, with the missing one not counted. The largest of level 2 is 0,
  // and dividing by a largest that is not positive is left out.
  put("X", {{{1, 2}, {4, na}}, {{-1, -2}, {0, -3}}});
  run("Y = DIVBYL(X)");
  expectcells(cells("Y", 1), {0.25, 0.5, 1, na}, "level 1 by 4");
  expectcells(cells("Y", 2), {-1, -2, 0, -3}, "largest not positive: unchanged");
  run("Z = DIVBYL(X row lev)");
  // Row 1 is divided by 2 and gives 0.5, 1; row 2 is divided by 4 and gives 1, with the missing
  // cell kept.
  expectcells(cells("Z", 1), {0.5, 1, 1, na}, "each row by its own");
  run("W = DIVBYL(X col lev)");
  expectcells(cells("W", 1), {1, 2, 4, na}, "other modes: unchanged");
}

TEST_F(algebra, DichotomizeSquareZeroesDiagonal) {
  put("X", {{{5, 5, 0}, {1, 5, 5}, {na, 9, 5}}});
  run("Y = DICH(X GT 3)");
  // All three diagonal cells are 5 and would pass the test "greater than 3", yet come out 0
  // because the matrix is square. Off the diagonal 5, 5 and 9 become 1. The one-row X of
  // FunctionsOnOneDataset has no such rule applied to it.
  expectcells(cells("Y"), {0, 1, 0, 0, 0, 1, 0, 1, 0}, "diagonal 0, missing 0");
}

TEST_F(algebra, StorageTypeOfTheResult) {
  // The input is stored as small integers. Dichotomizing, recoding and the laplacian keep that
  // type here, while NEG goes to single precision, so the type depends on the function and not on
  // whether the values happen to be whole.
  writeliteraldataset(base + "/I", {{{1, 5}, {7, 2}}}, {}, {}, {}, smallintdt);
  run("D = DICH(I GT 3)");
  run("R = RECO(I 5 0)");
  run("L = LAP(I)");
  run("N = NEG(I)");
  EXPECT_EQ(get("D").dt, smallintdt);
  EXPECT_EQ(get("R").dt, smallintdt);
  EXPECT_EQ(get("L").dt, smallintdt);
  EXPECT_EQ(get("N").dt, singledt);
  // The diagonal becomes minus the sum of the other cells in its row: -5 in row 1 and -7 in row 2.
  // The old diagonal 1 and 2 play no part.
  expectcells(cells("L"), {-5, 5, 7, -7}, "laplacian in integers");
}

TEST_F(algebra, ReplaceMissing) {
  put("A", {{{na, 1}, {2, na}}, {{7, 7}, {7, 7}}});
  put("B", {{{9, 8}, {7, na}}});
  run("Y = REP(A B)");
  EXPECT_EQ(s.status, 0);
  dsvalues y = get("Y");
  EXPECT_EQ(y.nm, 1);  // the first matrix only
  // The missing cell (1,1) takes B's 9. Cell (2,2) is missing in both and stays so, and the valid
  // 1 and 2 are kept although B differs there.
  expectcells(cells("Y"), {9, 1, 2, na}, "from B, missing where B is");

  put("P", levels(1, matrixrows(5, std::vector<double>(5, 1))));
  // Five rows of four against five rows of five: the row counts agree, so the refusal has to come
  // from comparing the columns as well.
  put("Q", levels(1, matrixrows(5, std::vector<double>(4, 1))));
  auto pane = run("Z = REP(P Q)");
  EXPECT_TRUE(has(pane, "ERROR: Matrices not conformable."));
  EXPECT_EQ(s.status, 2);
  EXPECT_FALSE(exists("Z"));
  pane = run("Z = REP()");
  EXPECT_TRUE(has(pane, "Syntax: y:= replacena(A B)"));
}

TEST_F(algebra, Laplacian) {
  put("A", {{{7, 1, 2}, {0, 7, na}, {3, 3, 7}}, {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}});
  run("L = LAP(A)");
  EXPECT_EQ(s.status, 0);
  // Row 1 gives -(1 + 2) = -3 with the old diagonal 7 ignored. In row 2 the missing cell stays
  // missing but adds nothing, so the diagonal is 0. Row 3 gives -(3 + 3) = -6.
  expectcells(cells("L", 1), {-3, 1, 2, 0, 0, na, 3, 3, -6}, "missing left out of the sum");
  expectcells(cells("L", 2), {-2, 1, 1, 1, -2, 1, 1, 1, -2}, "every matrix");
  put("R", {{{1, 2, 3}, {4, 5, 6}}});
  run("M = LAP(R)");
  EXPECT_EQ(s.status, 1);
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
  // B pairs A with an equal cell, a zero, a value near zero, a valid cell against a missing one,
  // and a value just above. Comparisons are exact: EQ of 1 and 1.0001 is 0. Longer lists work from
  // the left, so SUB(A B C) starts with 1 - 1 - 0.5 = -0.5.
  put("B", {{{1, 0, 1E-10, 1, 1.0001}}});
  put("C", {{{0.5, 0.5, 0.5, 0.5, 0.5}}});
  const linecells cases[] = {
      {"Y = ADD(A A)", {2, 4, 6, na, 2}},
      {"Y = DIV(A B)", {1, na, 3E10, na, 1 / 1.0001}},  // only 0 divides nothing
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
  EXPECT_EQ(s.status, 2);
  // Eleven names, one over the limit. The ten at the end of the test are the largest list allowed
  // and sum to ten times A, 10 and 20.
  pane = run("Y = ADD(A A A A A A A A A A A)");
  EXPECT_TRUE(has(pane, "ERROR: At most 10 datasets are allowed for this procedure."));
  run("Y = ADD(A NOSUCH)");
  EXPECT_NE(s.status, 0);
  // This stands before the successful line on purpose: the failed calls above must leave no Y, and
  // the next one writes it.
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
  // The line names X, yet the existing x must be the dataset written. On a file system that tells
  // the cases apart, a second dataset beside it would show up as this header.
  EXPECT_FALSE(std::filesystem::exists(base + "/X.##h"));
  expectcells(cells("x"), {-1, -2}, "the existing dataset replaced");
  // Every folder of a path is matched ignoring case too, read and written
  // ("/" stands alone, so a path is quoted).
  std::filesystem::create_directories(base + "/Data/sub");
  put("Data/sub/camp92", {{{3, 4}}});
  run("Y = NEG(\"data/SUB/Camp92\")");
  expectcells(cells("Y"), {-3, -4}, "read through folders of another case");
  // A quoted path may stand on the left of "=" too. Its folders are matched with the existing
  // Data/sub, not created anew under the spelling typed.
  run("\"data/SUB/Z\" = NEG(Y)");
  expectcells(cells("Data/sub/Z"), {3, 4}, "written into them");
  run("W = NEG(\"data/NONE/Camp92\")");
  EXPECT_NE(s.status, 0);
  EXPECT_FALSE(exists("W"));
}

TEST_F(algebra, FailedRewriteLeavesTheInputWhole) {
  put("X", {{{1, 2}}, {{3, 4}}});
  // The second matrix cut short: the run fails there.
  std::filesystem::resize_file(base + "/X.##d", std::filesystem::file_size(base + "/X.##d") - 4);
  // Source and destination are the same dataset, and the first level can still be read. Taking
  // both files byte by byte shows that nothing of a half-finished result was put in place of the
  // input.
  const std::string data = readfile(base + "/X.##d"), header = readfile(base + "/X.##h");
  run("X = NEG(X)");
  EXPECT_NE(s.status, 0);
  EXPECT_EQ(readfile(base + "/X.##d"), data);
  EXPECT_EQ(readfile(base + "/X.##h"), header);
}

// A nested result that cannot be written (a full disk) is said once, with
// the write's reason; the enclosing call does not take the function's name
// for a dataset.
TEST_F(algebra, ANestedResultThatCannotBeWrittenIsSaidOnce) {
  // The 1600 cells of the product need far more than the 2000 bytes allowed below at four bytes
  // each. The input is written here, before the limit is on.
  std::vector<std::vector<double>> rows(40, std::vector<double>(40, 1));
  put("A", {rows});
  // The limit on file sizes holds for a whole process, so the attempt is made in a child process
  // and its output comes back as one string. The tests that follow in this process can write
  // freely.
  const std::string said = test::inchild([&] {
    test::filesizelimit full;
    full.on(2000);
    std::string all;
    for (const std::string& l : run("X = NEG(PRO(A, A))")) all += "pane: " + l + "\n";
    // Pane lines and message boxes are joined into the same text, so the count of ERROR below also
    // finds an error said once in each place.
    for (const std::string& m : test::shownmessages()) all += "box: " + m + "\n";
    return all;
  });
  std::size_t errors = 0;
  for (std::size_t at = said.find("ERROR"); at != std::string::npos; at = said.find("ERROR", at + 1)) ++errors;
  EXPECT_EQ(errors, 1u) << said;
  // The file that could not be written and why, never a temporary name of the save.
  EXPECT_NE(said.find("temp#1: Unable to write file "), std::string::npos) << said;
  EXPECT_NE(said.find("/temp#1.##d: File too large."), std::string::npos) << said;
  EXPECT_EQ(said.find("PRO.##h"), std::string::npos) << said;
  EXPECT_FALSE(exists("X"));
}

TEST_F(algebra, HistoryAndBrowse) {
  s.runbox("A");
  s.runbox("B");
  std::string box;
  // The cursor starts on the last entry, B. Up shows the entry there and then steps back, while
  // Down steps forward first. After two Ups the cursor is before A, which is why the first Down
  // shows A again and the second B.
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

  // The extension is dropped, the name is put in quotes, and each quote inside it is doubled so
  // that it does not end the name: camp "92" becomes "camp ""92""". A cancelled dialog gives an
  // empty name and leaves the box as it was.
  EXPECT_EQ(algebrasession::withbrowsed("Y = NEG(", "camp \"92\".##h"), "Y = NEG(\"camp \"\"92\"\"\"");
  EXPECT_EQ(algebrasession::withbrowsed("Y", ""), "Y");
  EXPECT_TRUE(s.changefolder(scratchfolder));
  EXPECT_EQ(s.pane.back(), "New folder is " + scratchfolder);
  EXPECT_FALSE(s.changefolder(base + "/nosuchfolder"));
}

TEST_F(algebra, DeepNestingIsRefused) {
  put("A", {{{1}}});
  std::string line = "X = ";
  // The 200 calls are opened and none is closed, so the line is refused for its depth before the
  // absent parentheses matter. The bound also keeps the recursion from growing with the length of
  // what is typed.
  for (int k = 0; k < 200; ++k) line += "NEG(";
  line += "A";
  auto pane = run(line);
  EXPECT_TRUE(has(pane, "ERROR:  Calls nested more than 64 deep."));
  EXPECT_FALSE(exists("X"));
  // A nesting level takes at most one temporary number here, so the counter cannot pass the depth
  // limit.
  EXPECT_LE(tempcounter, 64);
}

TEST_F(algebra, Aggregates) {
  put("E", {{{na, na}, {na, na}}});
  put("Q", {{{2, 2}, {na, 2}}});
  put("R", {{{1, 2, 3}, {4, 4, 4}, {na, na, na}}});
  put("S", {{{1, 2}, {na, 4}}, {{3, na}, {na, 8}}}, {"a", "b"}, {"c", "d"}, {"m1", "m2"});
  // Dimension words name what is kept, and the rest is summarized over its valid cells. TOT(S COL)
  // is 1 + 3 = 4 and 2 + 4 + 8 = 14, and WAV(S ROW COL) averages over the levels, (4 + 8) / 2 = 6
  // in the last cell. STD divides by the number of cells: 1 2 3 gives the root of 2/3.
  const linecells cases[] = {
      {"Y = WAV(E)", {na}},
      // No valid cell: missing under every function, and it stays missing
      // in later arithmetic (not -1E37 + -1E37).
      {"Y = TOT(E)", {na}},
      {"Y = WMA(E)", {na}},
      {"Y = WMI(E)", {na}},
      {"Y = STD(E)", {na}},
      {"Y = ADD(WMA(E) WMA(E))", {na}},
      {"Y = STD(Q)", {0}},
      {"Y = STD(R ROW)", {std::sqrt(2.0 / 3.0), 0, na}},
      {"Y = WMA(R ROW)", {3, 4, na}},
      {"Y = WMI(R ROW)", {1, 4, na}},
      {"Y = TOT(R ROW)", {6, 12, na}},
      {"Y = TOT(S COL)", {4, 14}},
      {"Y = TOT(S ROW)", {6, 12}},
      {"Y = WAV(S ROW COL)", {2, 2, na, 6}},
      {"Y = WMA(S)", {8}},
      {"Y = WMI(S LEV)", {1}},
      {"Y = AVERAGE(S)", {18.0 / 5}},
  };
  expectlines(cases);
  // Two kept dimensions: the rows are summed away, so the result has one row per level and keeps
  // the column and level labels. Level 1 gives 1 and 2 + 4 = 6.
  run("Y = TOT(S COL LEV)");
  dsvalues y = get("Y");
  ASSERT_EQ(y.nm, 2);
  EXPECT_EQ(y.nr, 1);
  EXPECT_EQ(y.cols, (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(y.mats, (std::vector<std::string>{"m1", "m2"}));
  expectcells(cells("Y", 1), {1, 6}, "level 1 columns");
  expectcells(cells("Y", 2), {3, 8}, "level 2 columns");
  run("Y = WMA(S LEV ROW)");
  expectcells(cells("Y", 2), {3, 8}, "levels and rows");
  EXPECT_EQ(get("Y").rows, (std::vector<std::string>{"a", "b"}));

  std::filesystem::remove(base + "/Z.##h");
  run("Z = WAV(S XYZ)");
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(shownmessages().back(),
            "ERROR: Additional arguments must consist of dimension names, such as \"row\", \"col\", and \"lev\"");
  EXPECT_FALSE(exists("Z"));
}

TEST_F(algebra, Products) {
  put("A", {{{1, 2, 3}, {4, 5, 6}}}, {"r1", "r2"});
  put("B", {{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}}, {}, {"w", "x", "y", "z"});
  run("Y = PRO(A B)");
  EXPECT_EQ(s.status, 0);
  dsvalues y = get("Y");
  EXPECT_EQ(y.nr, 2);
  EXPECT_EQ(y.nc, 4);
  // The result takes its row labels from the left factor and its column labels from the right one.
  // The last column of B is all ones, so it yields the row sums of A, 6 and 15.
  EXPECT_EQ(y.rows, (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(y.cols, (std::vector<std::string>{"w", "x", "y", "z"}));
  expectcells(cells("Y"), {1, 2, 3, 6, 4, 5, 6, 15}, "2 x 3 by 3 x 4");
  auto pane = run("Z = PRO(A A)");
  EXPECT_TRUE(has(pane, "ERROR: Matrices not conformable."));
  EXPECT_EQ(s.status, 2);
  EXPECT_FALSE(exists("Z"));
  pane = run("Z = SPROD(A A)");
  EXPECT_EQ(s.status, 2);

  // Paths of length two in a -> b -> c, a -> c.
  put("G", {{{0, 1, 1}, {0, 0, 1}, {0, 0, 0}}});
  run("Y = BPRO(G G)");
  // Only a to c has a path of exactly two steps, through b. The direct tie from a to c is no path
  // of length two and adds nothing.
  expectcells(cells("Y"), {0, 0, 1, 0, 0, 0, 0, 0, 0}, "boolean square");
  EXPECT_EQ(get("Y").dt, bytedt);
  run("Y = SPROD(A B)");
  expectcells(cells("Y"), {1, 2, 3, 6, 4, 5, 6, 15}, "sparse product");
  // In units of 1e-4 the products are of 1e-8 (numpy's): kept, not read as 0.
  put("P", {{{1e-4, 2e-4}, {3e-4, 4e-4}}});
  put("Q", {{{1e-4, 2e-4}, {1e-4, -0.5e-4}}});
  run("Y = SPROD(P Q)");
  // By hand, in units of 1e-8: 1 + 2 = 3, 2 - 1 = 1, 3 + 4 = 7 and 6 - 2 = 4. These cells are
  // compared to within 1e-14, since expectcells would accept 0 for them.
  const std::vector<double> got = cells("Y"), small = {3e-8, 1e-8, 7e-8, 4e-8};
  ASSERT_EQ(got.size(), small.size());
  for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], small[k], 1e-14) << k;

  // A missing factor makes the cells it enters missing, not an overflow.
  put("M", {{{1, na}, {0, 1}}});
  put("I", {{{1, 0}, {0, 1}}});
  run("Y = PRO(M I)");
  // Cell (1,1) is 1 * 1 plus missing times 0, and stays 1; cell (1,2) has the missing factor times
  // 1 and is missing. A missing factor thus counts where the other factor is not 0.
  expectcells(cells("Y"), {1, na, 0, 1}, "missing left factor");
  run("Y = PRO(I M)");
  expectcells(cells("Y"), {1, na, 0, 1}, "missing right factor");
  // Nor is it a path of the boolean product, which then keeps single precision.
  run("Y = BPRO(M I)");
  expectcells(cells("Y"), {1, na, 0, 1}, "boolean product with a missing factor");
  // The boolean product of G above was saved as bytes, but a byte cannot hold the missing code
  // 1E38, so a result with a missing cell needs the wider type.
  EXPECT_EQ(get("Y").dt, singledt);
}

TEST_F(algebra, Powers) {
  put("X", {{{1, 1}, {1, 0}}});
  // An exponent of 0 returns X itself here, not the identity matrix. The tenth power holds the
  // Fibonacci numbers 89, 55 and 34.
  const linecells cases[] = {
      {"Y = PWR(X 0)", {1, 1, 1, 0}},
      {"Y = PWR(X 1)", {1, 1, 1, 0}},
      {"Y = PWR(X 3)", {3, 2, 2, 1}},  // Fibonacci numbers
      {"Y = POWER(X 10)", {89, 55, 55, 34}},
  };
  expectlines(cases);
  std::filesystem::remove(base + "/Z.##h");
  run("Z = PWR(X 2.5)");
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(shownmessages().back(), "Not a valid small integer: 2.5");
  put("W", {{{1, 2, 3}, {4, 5, 6}}});
  auto pane = run("Z = PWR(W 2)");
  EXPECT_TRUE(has(pane, "ERROR: Matrix must be square."));
  EXPECT_NE(s.status, 0);
  EXPECT_FALSE(exists("Z"));

  // A stop request ends the repeated product with nothing written.
  {
    // The object lives in a block of its own so that the stop request ends with it and does not
    // reach the lines after it.
    sys::testprogress stop(2);
    run("Z = PWR(X 50)");
    EXPECT_NE(s.status, 0);
  }
  EXPECT_FALSE(exists("Z"));
}

TEST_F(algebra, Inverses) {
  // The first matrix has determinant 0 * 0 - 1 * 1 = -1 and can be inverted; the second becomes 2
  // * 0 - 0 * 0 = 0. One failing level is enough for the whole stack to leave no Y.
  put("P", {{{0, 1}, {1, 0}}, {{2, 0}, {0, na}}});
  auto pane = run("Y = INV(P)");
  EXPECT_EQ(s.status, 101);  // the second matrix, its missing cell read as 0, is singular
  EXPECT_TRUE(has(pane, "Determinant = -1.00000000"));
  EXPECT_TRUE(has(pane, "ERROR: Matrix singular. Try generalized inverse GINV."));
  EXPECT_TRUE(has(pane, "Error computing inverse."));
  EXPECT_FALSE(exists("Y"));

  put("A", {{{4, 7}, {2, 6}}}, {"a", "b"}, {"c", "d"});
  pane = run("Y = INV(A)");
  EXPECT_EQ(s.status, 0);
  EXPECT_TRUE(has(pane, "Determinant = 10.00000000"));
  // The determinant is 4 * 6 - 7 * 2 = 10, and the inverse is 6, -7, -2, 4 over 10. Its rows
  // belong to the columns of A, which is why they carry the labels c and d.
  expectcells(cells("Y"), {0.6, -0.7, -0.2, 0.4}, "2 x 2 inverse");
  EXPECT_EQ(get("Y").rows, (std::vector<std::string>{"c", "d"}));

  // X = INV(X) on a singular X leaves X whole.
  put("X", {{{1, 2}, {1, 2}}});
  const std::string data = readfile(base + "/X.##d"), header = readfile(base + "/X.##h");
  run("X = INV(X)");
  EXPECT_EQ(s.status, 101);
  EXPECT_EQ(readfile(base + "/X.##d"), data);
  EXPECT_EQ(readfile(base + "/X.##h"), header);
  put("W", {{{1, 2, 3}, {4, 5, 6}}});
  pane = run("Z = INV(W)");
  EXPECT_TRUE(has(pane, "Matrix not square."));
  EXPECT_FALSE(exists("Z"));

  // The Moore-Penrose inverse of a wide matrix: A G A = A.
  run("G = GINV(W)");
  EXPECT_EQ(s.status, 0);
  dsvalues g = get("G");
  ASSERT_EQ(g.nr, 3);
  ASSERT_EQ(g.nc, 2);
  const double w[2][3] = {{1, 2, 3}, {4, 5, 6}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) {
      // One cell of A G A, with k running over the 3 rows of G and l over its 2 columns. Testing
      // this property avoids writing the inverse out; it needs the shape asserted above, or g.at
      // would be asked for cells that are not there.
      double agA = 0;
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 2; ++l) agA += w[i][k] * g.at(1, k + 1, l + 1) * w[l][j];
      EXPECT_NEAR(agA, w[i][j], 1E-4) << i << "," << j;
    }
  put("O", {{{0, 0, 0}, {0, 0, 0}}});
  run("G = GINV(O)");
  EXPECT_EQ(s.status, 0);
  // Every singular value is 0, so there is nothing to invert. The result is zeros in the
  // transposed shape, 3 x 2, and the call counts as a success where INV would refuse.
  expectcells(cells("G"), {0, 0, 0, 0, 0, 0}, "zero matrix");
  EXPECT_EQ(get("G").nr, 3);
  // Well conditioned with cells near 1e-8: numpy's pinv gives
  // [[3, -1], [-1, 2]] 1e8 / 5, not zeros.
  put("T", {{{2e-8, 1e-8}, {1e-8, 3e-8}}});
  run("G = GINV(T)");
  EXPECT_EQ(s.status, 0);
  // The determinant is (2 * 3 - 1 * 1) 1e-16 = 5e-16, and 3e-8 / 5e-16 = 6e7. The tolerance of 60
  // is one part in a million of that cell, about what single precision allows.
  const double want[4] = {6e7, -2e7, -2e7, 4e7};
  const dsvalues t = get("G");
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(t.at(1, k / 2 + 1, k % 2 + 1), want[k], 60) << k;

  // INV decides singular by its pivots, not by the size of the
  // determinant: the same T (determinant 5e-16) and 0.1 I of order 20
  // (1e-20) are inverted; numpy's inv gives the values above and 10 I.
  // Their determinants keep their digits, not 0.00000000.
  pane = run("Y = INV(T)");
  EXPECT_EQ(s.status, 0);
  EXPECT_TRUE(has(pane, "Determinant = 5.0000E-16"));
  const dsvalues ti = get("Y");
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(ti.at(1, k / 2 + 1, k % 2 + 1), want[k], 60) << k;
  std::vector<std::vector<double>> tenth(20, std::vector<double>(20, 0));
  for (int i = 0; i < 20; ++i) tenth[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = 0.1;
  put("S", {tenth});
  pane = run("Y = INV(S)");
  EXPECT_EQ(s.status, 0);
  EXPECT_TRUE(has(pane, "Determinant = 1.0000E-20"));
  const dsvalues si = get("Y");
  for (int i = 1; i <= 20; ++i)
    for (int j = 1; j <= 20; ++j) EXPECT_NEAR(si.at(1, i, j), i == j ? 10 : 0, 1e-4) << i << "," << j;
  // Six cells near 1E8 on the diagonal: 1E40 x 8.5E7, a number past the
  // missing code, shown, not left blank.
  std::vector<std::vector<double>> large(6, std::vector<double>(6, 0));
  for (int i = 0; i < 6; ++i) large[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = i == 5 ? 8.5e7 : 1e8;
  put("L", {large});
  pane = run("Y = INV(L)");
  EXPECT_EQ(s.status, 0);
  EXPECT_TRUE(has(pane, "Determinant = 8.5000E+47"));
  EXPECT_NEAR(get("Y").at(1, 6, 6), 1 / 8.5e7, 1e-15);
  // Singular whatever the unit: refused. Units of 2^-27 and 2^27 (about
  // 1e-8 and 1e8) keep the single cells exactly singular.
  for (const double unit : {std::ldexp(1.0, -27), 1.0, std::ldexp(1.0, 27)}) {
    put("R", {{{unit, 2 * unit, 3 * unit}, {4 * unit, 5 * unit, 6 * unit}, {7 * unit, 8 * unit, 9 * unit}}});
    pane = run("Y = INV(R)");
    EXPECT_EQ(s.status, 101) << unit;
    EXPECT_TRUE(has(pane, "ERROR: Matrix singular. Try generalized inverse GINV.")) << unit;
  }
}

TEST_F(algebra, Transposes) {
  put("A", {{{1, 2, 3}, {4, 5, 6}}}, {"r1", "r2"}, {"c1", "c2", "c3"});
  run("Y = TRA(A)");
  dsvalues y = get("Y");
  EXPECT_EQ(y.nr, 3);
  EXPECT_EQ(y.rows, (std::vector<std::string>{"c1", "c2", "c3"}));
  EXPECT_EQ(y.cols, (std::vector<std::string>{"r1", "r2"}));
  expectcells(cells("Y"), {1, 4, 2, 5, 3, 6}, "rows and columns");
  // A single word names the dimension that stays, so LEV exchanges rows and columns like the bare
  // call. Two words name the dimensions to be exchanged.
  run("Y = TRA(A LEV)");
  expectcells(cells("Y"), {1, 4, 2, 5, 3, 6}, "one level word");

  // 4 x 5 x 2, cell value 100 m + 10 i + j: columns and levels exchanged.
  levels x(2, matrixrows(4, std::vector<double>(5)));
  for (int m = 0; m < 2; ++m)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 5; ++j) x[m][i][j] = 100 * (m + 1) + 10 * (i + 1) + (j + 1);
  put("X", x);
  run("Y = TRA(X COL LEV)");
  y = get("Y");
  ASSERT_EQ(y.nm, 5);
  EXPECT_EQ(y.nr, 4);
  EXPECT_EQ(y.nc, 2);
  // New level 3 is old column 3 and new column 1 is old level 1, so the cell comes from level 1,
  // row 2, column 3: 100 + 20 + 3. The neighbour in column 2 comes from level 2, 223.
  EXPECT_EQ(y.at(3, 2, 1), 123);
  EXPECT_EQ(y.at(3, 2, 2), 223);
  run("Y = TRA(X COL)");  // rows and levels
  y = get("Y");
  ASSERT_EQ(y.nm, 4);
  EXPECT_EQ(y.nr, 2);
  EXPECT_EQ(y.nc, 5);
  // With rows and levels exchanged, the third level is old row 3 and the second row is old level
  // 2: 200 + 30 + 4.
  EXPECT_EQ(y.at(3, 2, 4), 234);
  std::filesystem::remove(base + "/Z.##h");
  run("Z = TRA(X QQ)");
  EXPECT_FALSE(exists("Z"));
}

TEST_F(algebra, Reshaping) {
  put("S", {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}, {{9, 10}, {11, 12}}});
  run("Y = LEVTOR(S)");
  EXPECT_EQ(s.status, 0);
  dsvalues y = get("Y");
  EXPECT_EQ(y.nr, 6);
  // The labels are the level's number and the row's number joined by a dash. Levels follow one
  // another whole, so 2-1 is the third row, holding 5 and 6.
  EXPECT_EQ(y.rows, (std::vector<std::string>{"1-1", "1-2", "2-1", "2-2", "3-1", "3-2"}));
  expectcells(cells("Y"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "stacked");

  levels actors(3, matrixrows(4, std::vector<double>(4)));
  for (int m = 0; m < 3; ++m)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) actors[m][i][j] = 10 * (m + 1) + j;
  put("L", actors);
  run("Y = ROWLAS(L)");
  expectcells(cells("Y"), {10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33, na, na, na, na}, "row 4 has no matrix");
  put("N", actors, {"a", "b", "c", "d"}, {}, {"c", "a", "x"});
  run("Y = ROWLAS(N)");
  // With labels, row a finds its matrix in the second level and c in the first, while b and d have
  // none and are missing. The matrix x belongs to no row and is not used; taking the levels by
  // position would have given 10 first.
  expectcells(cells("Y"), {20, 21, 22, 23, na, na, na, na, 10, 11, 12, 13, na, na, na, na}, "by matrix label");
  auto pane = run("Y = ROWLAS()");
  EXPECT_TRUE(has(pane, "Syntax is <outfile> = ROWLAS(<infile>)"));

  put("A", {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}}, {"a", "b", "c", "d"}, {"x", "y", "z"});
  // The selection follows the order typed: COL(A 3 1) puts column 3 before column 1, and LAST - 3
  // counts down from row 4 to row 3.
  const linecells cases[] = {
      {"Y = COL(A 3 1)", {3, 1, 6, 4, 9, 7, 12, 10}},
      {"Y = ROW(A 2 TO 4)", {4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"Y = ROW(A LAST - 3)", {10, 11, 12, 7, 8, 9}},
  };
  expectlines(cases);
  run("Y = COL(A 3 1)");
  EXPECT_EQ(get("Y").cols, (std::vector<std::string>{"z", "x"}));
  // Numbers outside the dataset are refused, not read past its cells.
  for (const char* line : {"Z = ROW(A 5 1)", "Z = ROW(A 0)", "Z = COL(A 2 4)", "Z = ROW(A 1 TO 7)"}) {
    std::filesystem::remove(base + "/Z.##h");
    auto refused = run(line);
    EXPECT_NE(s.status, 0) << line;
    EXPECT_TRUE(std::any_of(refused.begin(), refused.end(), [](const std::string& l) {
      return l.rfind("ERROR: A has no ", 0) == 0;
    })) << line;
    EXPECT_FALSE(exists("Z")) << line;
  }

  put("V", {{{5, 6}}}, {}, {"p", "q"});
  run("Y = DIAG(V)");
  expectcells(cells("Y"), {5, 0, 0, 6}, "diagonal");
  EXPECT_EQ(get("Y").rows, (std::vector<std::string>{"p", "q"}));
  std::filesystem::remove(base + "/Z.##h");
  pane = run("Z = DIAG(A)");
  EXPECT_TRUE(has(pane, "Input dataset should be either a row or column vector."));
  EXPECT_FALSE(exists("Z"));

  run("Y = FILL(V 3 3)");
  // Row and column positions wrap separately. Each row starts again at 5 and the single source row
  // is repeated, whereas one running count over all nine cells would start the second row with 6.
  expectcells(cells("Y"), {5, 6, 5, 5, 6, 5, 5, 6, 5}, "cyclic fill");
  pane = run("Z = FILL(V 0 3)");
  EXPECT_TRUE(has(pane, "ERROR: No dimensions specified. (e.g. FILL(X 10 10) )"));
  run("Z = FILL(V 3)");
  // The second number is absent and is read as an empty text, so this goes to a message box; a
  // given 0, as in the line before, is answered in the pane.
  EXPECT_EQ(shownmessages().back(), "Not a valid integer: ");
  EXPECT_FALSE(exists("Z"));
}

TEST_F(algebra, Construction) {
  // The value comes first, then rows and columns. With no argument at all the result is one
  // missing cell, checked below.
  run("Y = MAT(7 2 3)");
  expectcells(cells("Y"), {7, 7, 7, 7, 7, 7}, "constant");
  EXPECT_EQ(get("Y").nr, 2);
  run("Y = MAT()");
  expectcells(cells("Y"), {na}, "missing");
  run("Z = MAT(abc)");
  EXPECT_EQ(s.status, 1);
  EXPECT_FALSE(exists("Z"));
  // A result too large to build is refused before any memory is taken.
  auto pane = run("Z = MAT(1 30000 30000)");
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(has(pane, "ERROR: A result of 30000 x 30000 x 1 cells is more than the algebra holds in memory."));
  EXPECT_FALSE(exists("Z"));

  run("Y = ID(3 2)");
  dsvalues y = get("Y");
  ASSERT_EQ(y.nm, 2);
  // The second number is a count of levels, so the identity matrix of order 3 must appear again in
  // level 2.
  expectcells(cells("Y", 2), {1, 0, 0, 0, 1, 0, 0, 0, 1}, "identity");

  run("Y = RAND(2 2)");
  const std::vector<double> first = cells("Y");
  for (double v : first) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 1);
  }
  // A second call goes on in the same random sequence, so its cells differ. Seeding afresh inside
  // the function would make both calls equal.
  run("Y = RAND(2 2)");
  EXPECT_NE(cells("Y"), first);
  run("Y = RAND(20 10 1 NORMAL)");
  EXPECT_EQ(get("Y").nr, 20);

  put("S", {{{1, 2, 3}, {4, 5, 6}}, {{1, 2, 3}, {4, 5, 6}}});
  run("Y = DIM(S)");
  expectcells(cells("Y"), {2, 2, 3}, "levels, rows, columns");
  EXPECT_EQ(get("Y").rows, (std::vector<std::string>{"Levels", "Rows", "Columns"}));
}

TEST_F(algebra, Intersection) {
  put("P", {{{11, 12, 13}, {21, 22, 23}, {31, 32, 33}}}, {"A", "B", "C"});
  put("Q", {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}, {"C", "D", "A"});
  run("Y = INTERSEC(P Q)");
  EXPECT_EQ(s.status, 0);
  dsvalues y = get("Y");
  ASSERT_EQ(y.nm, 2);
  EXPECT_EQ(y.rows, (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(y.mats, (std::vector<std::string>{"P", "Q"}));
  expectcells(cells("Y", 1), {11, 13, 31, 33}, "first");
  // The common labels follow P's order, A then C, and pick columns as well as rows. In Q, A is
  // third and C first, so its cells are (3,3), (3,1), (1,3), (1,1): 9, 7, 3, 1.
  expectcells(cells("Y", 2), {9, 7, 3, 1}, "second, in the common order");
  put("R", {{{1}}}, {"Z"});
  run("Z = INTERSEC(P R)");
  EXPECT_EQ(shownmessages().back(), "Can't find common labels.");
  EXPECT_FALSE(exists("Z"));
}

TEST_F(algebra, Distances) {
  put("P", {{{0, 1, 0}, {0, 0, 1}, {0, 0, 0}}});
  for (const char* fn : {"GEO", "DIST"}) {
    auto pane = run(std::string("Y = ") + fn + "(P)");
    EXPECT_EQ(s.status, 0) << fn;
    // The graph is the one-way path 1 to 2 to 3. Pairs without a path get 3, one more than the
    // longest distance found, in both functions; they differ in the message, which is chosen here
    // by the function's first letter.
    expectcells(cells("Y"), {0, 1, 2, 3, 0, 1, 3, 3, 0}, fn);
    EXPECT_TRUE(has(pane, fn[0] == 'G' ? "Warning: graph is disconnected -- distance matrix has missing values."
                                       : "Unreachable pairs coded as distance 3"))
        << fn;
  }
  auto pane = run("Y = GEO()");
  EXPECT_TRUE(has(pane, "Syntax is <outfile> = geo(<infile>)"));
}

TEST_F(algebra, RemovalAndCentrality) {
  const matrixrows star = {{0, 1, 1, 1}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
  put("S", {star});
  run("Y = PRCGEO(S)");
  EXPECT_EQ(s.status, 0);
  dsvalues y = get("Y");
  ASSERT_EQ(y.nc, 4);
  EXPECT_EQ(y.cols.back(), "Count Ratios (betweeness)");
  // Removing the hub takes the only geodesic from each of the three leaf pairs, so it scores 3. No
  // geodesic passes through a leaf, hence 0 for the leaves.
  EXPECT_EQ(y.at(1, 1, 4), 3);
  for (int leaf = 2; leaf <= 4; ++leaf) EXPECT_EQ(y.at(1, leaf, 4), 0) << leaf;
  EXPECT_EQ(y.at(1, 1, 3), 3);  // each leaf pair left without a path

  // An isolate (node 4): each pair with it adds 1 to the improvements of the others.
  put("I", {{{0, 1, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}}});
  run("Y = PRCGEO(I)");
  EXPECT_EQ(s.status, 0);
  y = get("Y");
  EXPECT_EQ(y.at(1, 2, 4), 1);  // the path 1-2-3 loses its only geodesic
  EXPECT_EQ(y.at(1, 2, 3), 3);  // pairs (1,3), and 1 and 3 with the isolate
  EXPECT_EQ(y.at(1, 1, 3), 2);  // pairs (2,4), (3,4)
  EXPECT_EQ(y.at(1, 4, 4), 0);

  run("F = FCENT(S)");
  // The figures are the mean reciprocal distance to the other nodes: (1 + 1 + 1) / 3 = 1 for the
  // hub and (1 + 1/2 + 1/2) / 3 = 2/3 for a leaf.
  expectcells(cells("F"), {1, 2.0 / 3, 2.0 / 3, 2.0 / 3}, "star");
  EXPECT_EQ(get("F").cols, (std::vector<std::string>{"F-Cent"}));
}

TEST_F(algebra, PathAlgebraAndRatios) {
  // Widest paths: 1-2 (5), 2-3 (3), 1-3 (1), 3-4 (4); 1 to 4 through 2 and 3 is 3 wide.
  put("W", {{{0, 5, 1, 0}, {5, 0, 3, 0}, {1, 3, 0, 4}, {0, 0, 4, 0}}});
  run("Y = OPP(W MAX MIN)");
  EXPECT_EQ(s.status, 0);
  // The inner function combines the ties along a path and the outer one chooses among paths. From
  // 1 to 4 the path has ties 5, 3 and 4, so its width is 3; from 1 to 3 it goes through 2, min(5,
  // 3) = 3, which beats the direct 1. The diagonal is 0.
  expectcells(cells("Y"), {0, 5, 3, 3, 5, 0, 3, 3, 3, 3, 0, 4, 3, 3, 4, 0}, "max min");
  auto pane = run("Y = OPP(W)");
  EXPECT_TRUE(has(pane, "  choices for outerfunc and innerfunc are: SUM, PROD, MIN, MAX"));
  std::filesystem::remove(base + "/Z.##h");
  run("Z = OPP(W MAX XOR)");
  EXPECT_EQ(s.status, 1);
  EXPECT_FALSE(exists("Z"));

  put("X", {{{5, 2}, {2, 3}}});
  run("Y = SRI(X X)");
  // The cell off the diagonal is 2 / (5 + 3 - 2), and a diagonal one 5 / (5 + 5 - 5) = 1. For Z0
  // the same sum is 1 + 1 - 2 = 0, and a division by zero gives a missing cell.
  expectcells(cells("Y"), {1, 2.0 / 6, 2.0 / 6, 1}, "pairwise ratio");
  put("Z0", {{{1, 2}, {2, 1}}});
  run("Y = SRI(Z0 Z0)");
  expectcells(cells("Y"), {1, na, na, 1}, "zero denominator");
  put("T", {{{1, 2, 3}}});
  run("Y = SRI(T X)");
  EXPECT_EQ(s.status, 2);
}

TEST_F(algebra, MarginalMeasure) {
  // 1 -> 2 (weight 2), 1 -> 3, 2 -> 3: row sums 3, 1, 0; column sums 0, 2, 2.
  put("X", {{{0, 2, 1}, {0, 0, 1}, {0, 0, 0}}});
  run("Y = NWC(X -1)");
  // In(3) = 1 - (1/3 + 1/1) / 2, Out(1) = 1 - (2/2 + 1/2) / 2.
  expectcells(cells("Y"), {1, 0.25, 1 - 1.0 / 3, 0.75, 1 - 2.0 / 3, 1}, "one raw pass");
  run("Y = NWC(X)");
  // All ties now count 1, so the row sums are 2, 1, 0 and the column sums 0, 1, 2. In(3) = 1 -
  // (1/2 + 1) / 2 = 0.25 and In(2) = 1 - (1/2) / 2 = 0.75. A negative argument keeps the raw
  // weights.
  expectcells(cells("Y"), {1, 0.25, 0.75, 0.75, 0.25, 1}, "dichotomized");
  // Second raw pass: terms weighted by the first pass's InNwc of the far node.
  run("Y = NWC(X -2)");
  // The first pass gave In = 1, 2/3, 1/3. Now In(3) = 1 - (1/3 * 1 + 1 * 2/3) / 2 = 0.5 and Out(1)
  // = 1 - (1 * 2/3 + 1/2 * 1/3) / 2 = 7/12.
  expectcells(cells("Y"), {1, 7.0 / 12, 2.0 / 3, 11.0 / 12, 0.5, 1}, "two raw passes");
  EXPECT_EQ(get("Y").cols, (std::vector<std::string>{"InNwc", "OutNwc"}));
  run("Z = NWC(X abc)");
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(shownmessages().back(), "Not a valid integer: ABC");
  EXPECT_FALSE(exists("Z"));
  // A network of one node has no other node to relate to, so the command must fail and write
  // nothing.
  put("O", {{{1}}});
  auto pane = run("Z = NWC(O)");
  EXPECT_NE(s.status, 0);
  EXPECT_FALSE(exists("Z"));
}

TEST_F(algebra, SingularValueDecomposition) {
  put("A", {{{3, 0}, {0, 2}, {0, 0}}}, {"a", "b", "c"}, {"x", "y"});
  auto pane = run("SVD A U D V");
  EXPECT_EQ(s.status, 0);
  EXPECT_TRUE(has(pane, "Matrix rank: 2"));
  EXPECT_TRUE(has(pane, "Row scores saved as U"));
  EXPECT_TRUE(has(pane, "Singular values saved as D"));
  expectcells(cells("D"), {3, 0, 0, 2}, "singular values");
  dsvalues u = get("U"), v = get("V");
  EXPECT_EQ(u.rows, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(v.rows, (std::vector<std::string>{"x", "y"}));
  // U D V' gives A back.
  const double a[3][2] = {{3, 0}, {0, 2}, {0, 0}}, d[2] = {3, 2};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {
      double x = 0;
      for (int k = 0; k < 2; ++k) x += u.at(1, i + 1, k + 1) * d[k] * v.at(1, j + 1, k + 1);
      EXPECT_NEAR(x, a[i][j], 1E-5) << i << "," << j;
    }

  // Rank 1 of 2 columns: one column each and D 1 x 1 (the only value is sqrt(1 + 4 + 4 + 16) = 5).
  put("R", {{{1, 2}, {2, 4}, {0, 0}}});
  // Row 2 is twice row 1, leaving one singular value. The outputs shrink to the rank instead of
  // carrying a column for the zero value.
  pane = run("SVD R RU RD RV");
  EXPECT_TRUE(has(pane, "Matrix rank: 1"));
  EXPECT_EQ(get("RU").nc, 1);
  EXPECT_EQ(get("RV").nc, 1);
  expectcells(cells("RD"), {5}, "rank one");

  // A wide matrix is decomposed through its transpose: U has its rows.
  put("W", {{{3, 0, 0}, {0, 2, 0}}});
  run("SVD W WU WD WV");
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(get("WU").nr, 2);
  EXPECT_EQ(get("WV").nr, 3);
  expectcells(cells("WD"), {3, 0, 0, 2}, "wide");
}

TEST_F(algebra, EigenCommands) {
  put("S", {{{2, 1}, {1, 2}}});
  auto pane = run("EIGEN S V E");
  EXPECT_EQ(s.status, 0);
  expectcells(cells("E"), {3, 1}, "symmetric eigenvalues");
  EXPECT_TRUE(has(pane, "Eigenvalues saved as dataset E"));
  // Elements 0 and 2 are the first column of V, the vector for the eigenvalue 3. It lies along (1,
  // 1), so its two entries agree in size, whatever its sign.
  EXPECT_EQ(std::fabs(cells("V")[0]), std::fabs(cells("V")[2]));

  // The directed 3-cycle: the cube roots of 1.
  put("C", {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}});
  run("QRR C QV QE");
  EXPECT_EQ(s.status, 0);
  dsvalues e = get("QE");
  EXPECT_EQ(e.cols, (std::vector<std::string>{"Real", "Imaginary"}));
  std::vector<std::pair<double, double>> roots;
  for (int i = 1; i <= 3; ++i) roots.emplace_back(e.at(1, i, 1), e.at(1, i, 2));
  // The order in which the roots are returned is not relied on. Sorted by real part and then
  // imaginary part, the conjugate pair at -0.5 comes first, with the negative imaginary part
  // leading, and the real root 1 last.
  std::sort(roots.begin(), roots.end());
  EXPECT_NEAR(roots[0].first, -0.5, 1E-5);
  EXPECT_NEAR(roots[0].second, -std::sqrt(0.75), 1E-5);
  EXPECT_NEAR(roots[1].second, std::sqrt(0.75), 1E-5);
  EXPECT_NEAR(roots[2].first, 1, 1E-5);
  // The eigenvector of 1 is constant; its column follows the value's row.
  dsvalues v = get("QV");
  for (int i = 1; i <= 3; ++i) {
    // The complex roots are passed over. For the root 1 the first entry must be clearly off zero,
    // since otherwise a column of zeros would pass as constant.
    if (std::fabs(e.at(1, i, 1) - 1) > 1E-5) continue;
    EXPECT_GT(std::fabs(v.at(1, 1, i)), 0.1);
    for (int r = 2; r <= 3; ++r) EXPECT_NEAR(v.at(1, r, i), v.at(1, 1, i), 1E-5);
  }
  // Values that cannot be saved are not said to be saved; the vectors still are, and the command failed.
  std::filesystem::remove(base + "/QV.##h");
  pane = run("QRR C QV \"NOFOLDER/QE\"");
  EXPECT_FALSE(has(pane, "Eigenvalues saved as dataset NOFOLDER/QE"));
  EXPECT_TRUE(has(pane, "Eigenvectors saved as dataset QV"));
  EXPECT_TRUE(exists("QV"));
  EXPECT_NE(s.status, 0);

  put("K", {{{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}});
  pane = run("REIGEN K KV");
  EXPECT_TRUE(has(pane, "Eigenvalue: 2.000"));
  expectcells(cells("KV"), {1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)}, "principal");
  // A zero matrix: lambda 0, and the zero vector is still saved.
  put("Z", {{{0, 0}, {0, 0}}});
  pane = run("LEIGEN Z ZV");
  EXPECT_TRUE(has(pane, "Eigenvalue: 0.000"));
  expectcells(cells("ZV"), {0, 0}, "zero vector saved");

  put("N", {{{1, 2, 3}, {4, 5, 6}}});
  for (const char* line : {"EIGEN N", "QRR N", "REIGEN N", "LEIGEN N"}) {
    // Without output names the commands write v, and SVD below also u. Both are removed first so
    // that an earlier command's output is not mistaken for a result of the refused one.
    std::filesystem::remove(base + "/v.##h");
    pane = run(line);
    EXPECT_TRUE(has(pane, "Matrix must be square.")) << line;
    EXPECT_NE(s.status, 0) << line;
    EXPECT_FALSE(exists("v")) << line;
  }
  // A missing cell is refused by name, not decomposed as 1E38.
  put("G", {{{2, 1}, {na, 2}}});
  for (const char* word : {"SVD", "EIGEN", "QRR", "REIGEN", "LEIGEN"}) {
    std::filesystem::remove(base + "/v.##h");
    std::filesystem::remove(base + "/u.##h");
    pane = run(std::string(word) + " G");
    EXPECT_TRUE(has(
        pane, "ERROR: Dataset G has a missing value at row 2, column 1: " + std::string(word) + " needs every cell."))
        << word;
    EXPECT_NE(s.status, 0) << word;
    EXPECT_FALSE(exists("v")) << word;
    EXPECT_FALSE(exists("u")) << word;
  }
}

TEST_F(algebra, DisplayAndFolders) {
  put("S", {{{1, 2}}, {{3, 4}}, {{5, 6}}}, {}, {}, {"one", "two", "three"});
  auto pane = run("DISPLAY S");
  EXPECT_EQ(s.status, 0);
  // Returns the position of a line, or the pane's length if it is absent. The headings of levels 1
  // and 3 are asserted before positions are compared, because an absent last heading would
  // otherwise seem to come after the others.
  const auto at = [&](const std::string& l) { return std::find(pane.begin(), pane.end(), l) - pane.begin(); };
  ASSERT_TRUE(has(pane, "[1] one"));
  ASSERT_TRUE(has(pane, "[3] three"));
  EXPECT_LT(at("[1] one"), at("[2] two"));
  EXPECT_LT(at("[2] two"), at("[3] three"));
  put("T", {{{1, 2}}});
  pane = run("DSP T");
  // A dataset with one level is shown without the numbered heading that the three levels above
  // each received.
  EXPECT_EQ(std::count_if(pane.begin(), pane.end(), [](const std::string& l) { return l.rfind("[1]", 0) == 0; }), 0);

  // No name: the open dialog; cancelled, nothing is read.
  pane = run("DIR");
  EXPECT_EQ(average.browsed, 1);
  EXPECT_NE(s.status, 0);
  // From here the dialog answers with a file. An asterisk in place of a name opens it just as no
  // name does.
  average.chosen = base + "/S.##h";
  pane = run("DISPLAY *");
  EXPECT_EQ(average.browsed, 2);
  EXPECT_TRUE(has(pane, "[2] two"));

  pane = run("DISPLAY NOSUCH");
  EXPECT_TRUE(has(pane, "Nada. Zippo. You sure you know what you're doing?"));

  std::filesystem::create_directories(base + "/Sub");
  pane = run("CD SUB");
  // The folder is typed as SUB but exists as Sub; it is found ignoring case and reported under its
  // real spelling.
  EXPECT_TRUE(has(pane, "New drive/directory is " + base + "/Sub"));
  pane = run("CD NOWHERE");
  EXPECT_TRUE(has(pane, "Drive/directory remains " + base + "/Sub"));
  EXPECT_NE(s.status, 0);
  // An absolute folder is that folder, not the root its "/" begins.
  pane = run("CD " + base);
  EXPECT_TRUE(has(pane, "New drive/directory is " + base));
  pane = run("CD " + base + "/Sub");
  EXPECT_TRUE(has(pane, "New drive/directory is " + base + "/Sub"));
  EXPECT_EQ(s.status, 0);
}

TEST_F(algebra, ColumnCorrelations) {
  // Columns 1 and 2 equal, column 3 constant; Y's column is column 1 reversed.
  put("A", {{{1, 1, 5}, {2, 2, 5}, {4, 4, 5}}}, {}, {"P", "Q", "R"});
  put("B", {{{4}, {2}, {1}, {9}}}, {}, {"S"});
  run("Y = CORR(A)");
  EXPECT_EQ(s.status, 0);
  // Columns 1 and 2 are equal and correlate at 1. Column 3 has no spread, so its correlations are
  // missing, even the one with itself on the diagonal.
  expectcells(cells("Y"), {1, 1, na, 1, 1, na, na, na, na}, "CORR(A)");
  EXPECT_EQ(get("Y").rows, (std::vector<std::string>{"P", "Q", "R"}));
  // Over the first three rows only, x = 1 2 4 against y = 4 2 1: dx = -4/3 -1/3 5/3,
  // dy = 5/3 -1/3 -4/3, sxy = -13/3, sxx = syy = 14/3, r = -13/14.
  run("Y = CORR(A B)");
  expectcells(cells("Y"), {-13.0 / 14, -13.0 / 14, na}, "CORR(A B)");
}

TEST_F(algebra, QapPairsAndRefusals) {
  put("A", {{{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}}});
  put("B", {{{0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}}});
  put("C", {{{0, 2, 0, 2}, {2, 0, 2, 0}, {0, 2, 0, 2}, {2, 0, 2, 0}}});
  put("R", {{{0, 1, 0}, {1, 0, 1}}});
  put("S", {{{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}});
  // The permutations are drawn at random; a fixed seed makes the run repeat, although the checks
  // here are on titles and messages and not on the p-values.
  globalseed = 7;
  auto pane = run("Z = QAP(A B C)");
  EXPECT_EQ(s.status, 0);
  std::vector<std::string> titles;
  for (const std::string& l : pane)
    if (l.rfind("QAP results for ", 0) == 0) titles.push_back(l);
  // Each dataset is paired with those before it in the list, so three datasets give three tables,
  // with the later one named first.
  EXPECT_EQ(titles, (std::vector<std::string>{"QAP results for B * A (10000 permutations)",
                                              "QAP results for C * A (10000 permutations)",
                                              "QAP results for C * B (10000 permutations)"}));
  EXPECT_FALSE(exists("Z"));
  // One dataset: no pair, no table.
  pane = run("Z = QAP(A)");
  // The echo alone: one dataset forms no pair, and that is not treated as an error message.
  EXPECT_EQ(pane.size(), 1U);

  // A non-square dataset or one of another size ends the test; earlier pairs stay.
  pane = run("Z = QAP(A B R)");
  EXPECT_EQ(shownmessages().back(), "Matrix should be square");
  EXPECT_EQ(s.status, 1);
  // A and B are compared before R is reached, so their table is already in the pane. What was
  // printed stays although the line as a whole fails.
  EXPECT_TRUE(has(pane, "QAP results for B * A (10000 permutations)"));
  pane = run("Z = QAP(A B S)");
  EXPECT_EQ(shownmessages().back(), "Matrices S and A are not the same size.");
  EXPECT_TRUE(has(pane, "QAP results for B * A (10000 permutations)"));
}

TEST_F(algebra, ProcrustesFit) {
  // X is Y turned by 90 degrees: (a, b) -> (-b, a).
  put("Y", {{{1, 0}, {2, 1}, {0, 3}}}, {"u", "v", "w"});
  put("X", {{{0, 1}, {-1, 2}, {-3, 0}}}, {"U", "V", "W"});
  auto pane = run("F = CONG(Y X)");
  EXPECT_EQ(s.status, 0);
  EXPECT_TRUE(has(pane, "Proportion reduction in error = 1.000"));
  EXPECT_TRUE(has(pane, "Transformation matrix saved as dataset TMAT"));
  // The first argument is the target and the second is moved onto it, so the fit reproduces Y
  // exactly. The row labels are those of X, in capitals here to tell the two apart.
  expectcells(cells("F"), {1, 0, 2, 1, 0, 3}, "fitted");
  EXPECT_EQ(get("F").rows, (std::vector<std::string>{"U", "V", "W"}));
  // X T = Y: row 1 of X, (0, 1), makes T's row 2 (1, 0); row 2, (-1, 2), then makes row 1 (0, -1).
  expectcells(cells("TMAT"), {0, -1, 1, 0}, "TMAT");

  // Equal matrices leave no error to reduce.
  pane = run("F = CONG(Y Y)");
  // The reduction is relative to the error before fitting. That is 0 when both matrices are the
  // same, so the missing symbol is printed in place of a quotient.
  EXPECT_TRUE(has(pane, "Proportion reduction in error = " + missingsymbol));

  put("Z", {{{1, 0}, {2, 1}}});
  pane = run("F = CONG(Y Z)");
  EXPECT_TRUE(has(pane, "ERROR: matrices must be the same size."));
  pane = run("F = CONG(Y)");
  EXPECT_TRUE(has(pane, "ERROR: syntax is <yhat> = CONGRU(<y-matrix> <x-matrix>)"));
}

TEST_F(algebra, ConcentrationAndRotation) {
  put("K", {{{3, 1}, {1, 1}, {0, 1}, {0, 1}}});
  auto pane = run("T = CONC(K)");
  EXPECT_EQ(s.status, 0);
  // Shares 3/4, 1/4: sum p^2 = 10/16; het = (10/16 - 1/4) / (3/4) = 0.5.
  EXPECT_TRUE(has(pane, "Heterogeneity: 0.500"));
  // Lorenz curve ascending 0 0 1 3: Y = 0, 0, 0.25, 1 at X = .25 .5 .75 1:
  // 1 - 0.25 (0 + 0 + 0.25 + 1.25) = 0.625.
  EXPECT_TRUE(has(pane, "Gini coefficient: 0.625"));
  EXPECT_TRUE(has(pane, "3.000"));
  EXPECT_EQ(get("T").nr, 3);
  // Equal scores in column 2: no concentration.
  pane = run("T = CONC(K 2)");
  EXPECT_TRUE(has(pane, "Gini coefficient: 0.000"));
  pane = run("T = CONC()");
  EXPECT_TRUE(has(pane, "ERROR: syntax is <outputmat> = CONCENT(<coreness> <column number>)"));
  // The scores 1, missing, 2: the missing one is in no sum and no count.
  // Lorenz curve of 1 2: 1 - 0.5 (1/3) - 0.5 (1/3 + 1) = 1/6; shares 1/3,
  // 2/3: het = (5/9 - 1/2) / (1/2) = 1/9. One core size is left.
  put("M", {{{1}, {1E38}, {2}}});
  pane = run("T = CONC(M)");
  EXPECT_EQ(s.status, 0);
  EXPECT_TRUE(has(pane, "Gini coefficient: 0.167"));
  EXPECT_TRUE(has(pane, "Heterogeneity: 0.111"));
  EXPECT_TRUE(has(pane, "1 missing score left out."));
  // The table has one row less than there are scores: three for the four scores of K, and one for
  // the two that remain here.
  EXPECT_EQ(get("T").nr, 1);
  put("N", {{{1E38}, {1E38}}});
  pane = run("T = CONC(N)");
  EXPECT_TRUE(has(pane, "ERROR: Column 1 of N holds no score."));

  put("L", {{{0.8, 0.3}, {0.7, 0.4}, {0.2, 0.9}, {0.3, 0.8}}}, {"a", "b", "c", "d"});
  run("V = ROT(L)");
  EXPECT_EQ(s.status, 0);
  // The title is the sign of which criterion was used. Without a second argument it is varimax,
  // and a lower-case q selects quartimax.
  EXPECT_EQ(title("V"), "VARIMAX rotation");
  run("Q = ROT(L q)");
  EXPECT_EQ(title("Q"), "QUARTIMAX rotation");
  EXPECT_EQ(get("Q").rows, (std::vector<std::string>{"a", "b", "c", "d"}));
  // A rotation keeps each row's length.
  const auto v = cells("V");
  EXPECT_NEAR(v[0] * v[0] + v[1] * v[1], 0.8 * 0.8 + 0.3 * 0.3, 1E-5);
}

// The symmetric 4-cycle 1-2-3-4-1: 8 ties among 12 cells.
const levels cycle4 = {{{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}}};

TEST_F(algebra, DensityBootstrapCommands) {
  put("C", cycle4);
  put("K", {{{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0}}});
  put("R", {{{0, 1, 0}, {1, 0, 1}}});
  put("ONE", {{{0}}});
  // Density 8/12; tie variance (8 (1/3)^2 + 4 (2/3)^2) / 11 = 24/99; classical SE of the
  // difference sqrt(2 (24/99) / 12) = 0.2010.
  auto pane = run("density2 C C 50");
  EXPECT_TRUE(has(pane, "Density of C is: 0.6667"));
  EXPECT_TRUE(has(pane, "Difference in density is: 0.0000"));
  EXPECT_TRUE(has(pane, "Number of bootstrap samples: 50"));
  EXPECT_TRUE(has(pane, "Variance of ties for C: 0.2424"));
  EXPECT_TRUE(has(pane, "Classical standard error of difference: 0.2010"));
  // Both networks are the same and are resampled together, so the difference is 0 in every sample.
  // With no spread there is no t-statistic to print as 0.0000, and every difference of 0 is as
  // large as the observed 0.
  EXPECT_TRUE(has(pane, "Bootstrap SE for the difference (paired samples): 0.0000"));
  EXPECT_FALSE(has(pane, "t-statistic: 0.0000"));
  EXPECT_TRUE(has(pane, "Proportion of differences as large as observed: 1.0000"));
  pane = run("density2 C K 0");
  EXPECT_TRUE(has(pane, "Difference in density is: -0.3333"));
  // With no samples drawn, density2 reports the proportion as 0.0000, whereas density1 with 0
  // samples reports 1.0000 below. Keep the two apart when changing either command.
  EXPECT_TRUE(has(pane, "Proportion of differences as large as observed: 0.0000"));
  EXPECT_TRUE(has(run("density2 C"), "Missing filename."));
  run("density2 C R 10");
  EXPECT_EQ(shownmessages().back(), "Both matrices must be square and the same size.");
  run("density2 ONE ONE 10");
  EXPECT_EQ(shownmessages().back(), "ONE has fewer than 2 nodes: it cannot be resampled.");

  pane = run("density1 C 0.5 0");
  EXPECT_TRUE(has(pane, "Parameter value is: 0.5000"));
  // 8/12 - 0.5 = 0.1667.
  EXPECT_TRUE(has(pane, "Difference is: 0.1667"));
  // sqrt((24/99) / 12) = 0.1421.
  EXPECT_TRUE(has(pane, "Classical estimate of SE: 0.1421"));
  EXPECT_TRUE(has(pane, "Proportion of differences as large as observed: 1.0000"));
  pane = run("density1 K 0.5");
  // The count of samples was left out, so this is the default.
  EXPECT_TRUE(has(pane, "Number of bootstrap samples: 1000"));
  // A complete network resamples to itself: no spread, no z-score.
  EXPECT_TRUE(has(pane, "Average bootstrap density: 1.0000"));
  EXPECT_FALSE(std::any_of(pane.begin(), pane.end(), [](const std::string& l) { return l.rfind("z-score", 0) == 0; }));
  // Without the hypothesised density (or with the missing value typed)
  // there is nothing to test: the syntax line, and no figure at all.
  for (const char* line : {"density1 K", "density1 K 1E38 10"}) {
    pane = run(line);
    EXPECT_TRUE(has(pane, "Syntax is DENSITY1 <filename> <parameter> <iterations>")) << line;
    EXPECT_FALSE(std::any_of(pane.begin(), pane.end(), [](const std::string& l) {
      return l.find("Difference is") != std::string::npos;
    })) << line;
  }
  run("density1 C ABC 10");
  EXPECT_EQ(shownmessages().back(), "Not a valid floating point value: ABC");
  run("density1 R 0.5 10");
  EXPECT_EQ(shownmessages().back(), "R must be a square network.");
  EXPECT_TRUE(has(run("density1"), "Syntax is DENSITY1 <filename> <parameter> <iterations>"));
}

TEST_F(algebra, DistanceAgainstRandomGraphs) {
  put("C", cycle4, {}, {}, {}, smallintdt);
  // Distances 1 1 1 1 2 2: mean 4/3, spread sqrt(2/9). Every graph of 4 ties on 4
  // nodes is a 4-cycle or a triangle with a pendant, both connected at 4/3.
  auto pane = run("dist1 C 20");
  EXPECT_TRUE(has(pane, "Nties = 4"));
  EXPECT_TRUE(has(pane, "Number of ties: 4"));
  EXPECT_TRUE(has(pane, "Avg. Distance: 1.3333"));
  EXPECT_TRUE(has(pane, "SD of Distance: 0.4714"));
  EXPECT_TRUE(has(pane, "Sample size: 20"));
  EXPECT_TRUE(has(pane, "Average of Avg. Distance: 1.3333"));
  EXPECT_TRUE(has(pane, "Proportion with equally small avg. distance: 1.0000"));
  EXPECT_TRUE(has(pane, "Number of matrices with smaller distance: 0"));
  EXPECT_TRUE(has(pane, "Average of SD of Distance: 0.4714"));
  dsvalues d = get("distances");
  // One row is saved for each random graph counted in the sample, here all 20, because each graph
  // of this size is connected.
  EXPECT_EQ(d.nr, 20);
  EXPECT_EQ(d.cols, (std::vector<std::string>{"Eigen1", "Ratio", "Rank", "Rank1", "DegSD", "Dist"}));
  // Sample 1 is the cycle itself: eigenvalues 2, 0, 0, -2; every degree 2.
  EXPECT_NEAR(d.at(1, 1, 1), 2, 1E-4);
  EXPECT_NEAR(d.at(1, 1, 3), 1, 1E-4);
  EXPECT_NEAR(d.at(1, 1, 5), 0, 1E-4);
  EXPECT_NEAR(d.at(1, 1, 6), 4.0 / 3, 1E-4);

  // Two separate ties: the observed average is over the reachable pairs, and no graph
  // of 2 ties on 4 nodes is connected.
  put("M", {{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}}}, {}, {}, {}, smallintdt);
  pane = run("dist1 M 10");
  EXPECT_TRUE(has(pane, "Avg. Distance: 1.0000"));
  // Graphs that are not connected do not enter the sample. The average over no graphs is not
  // checked, but the proportion must still be printed as 1.0000.
  EXPECT_TRUE(has(pane, "Sample size: 0"));
  EXPECT_TRUE(has(pane, "Proportion with equally small avg. distance: 1.0000"));

  // The cycle with a missing chord (1, 3): no tie, so the cycle's numbers,
  // and the log says what was left out.
  put("CM", {{{0, 1, 1E38, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}}});
  pane = run("dist1 CM 5");
  EXPECT_TRUE(has(pane, "1 missing cell is not a tie and was left out."));
  EXPECT_TRUE(has(pane, "Nties = 4"));
  EXPECT_TRUE(has(pane, "Avg. Distance: 1.3333"));
  EXPECT_TRUE(has(pane, "SD of Distance: 0.4714"));

  pane = run("dist1 RANDOM 5 10 5");
  // Five nodes have 5 * 4 / 2 = 10 pairs, so ten ties make the complete graph and every distance
  // is 1. One tie more has no place, which the next line tests.
  EXPECT_TRUE(has(pane, "Avg. Distance: 1.0000"));
  EXPECT_TRUE(has(pane, "Sample size: 5"));
  run("dist1 RANDOM 5 11 5");
  EXPECT_EQ(shownmessages().back(), "A graph of 5 nodes has 10 pairs: it cannot hold 11 ties.");
  run("dist1 C X");
  EXPECT_EQ(shownmessages().back(), "Not a valid integer: X");
  run("dist1");
  EXPECT_EQ(shownmessages().back(), "Syntax is DIST1 <datasetname> <# graphs> or DIST1 RANDOM <n> <t> <graphs>");
}

TEST_F(algebra, RingLookupClumpinessAndQapWords) {
  auto pane = run("lambda4");
  std::int32_t ties = 0;
  for (const std::string& l : pane)
    if (l.size() == 8 && l.find_first_not_of(" 0123456789") == std::string::npos) ++ties;
  // Counts the pane lines of eight characters made of digits and blanks, which hold one tie each.
  // The saved matrix is symmetric and has each tie on both sides, hence 140 cells.
  EXPECT_EQ(ties, 70);
  dsvalues r = get("lambda4");
  std::int32_t tied = 0;
  for (std::int32_t i = 1; i <= 35; ++i)
    for (std::int32_t j = 1; j <= 35; ++j)
      if (r.at(1, i, j) > 0) {
        ++tied;
        EXPECT_EQ(r.at(1, i, j), r.at(1, j, i));
        EXPECT_GE(r.at(1, i, j), 1);
        EXPECT_LT(r.at(1, i, j), 2);
      }
  EXPECT_EQ(tied, 140);

  put("S", {{{1}, {2}, {3}, {4}}}, {"b", "a", "b", "z"});
  put("MASTER", {{{10, 11}, {20, 21}, {30, 31}}}, {"a", "b", "c"});
  pane = run("lookup S MASTER");
  EXPECT_TRUE(has(pane, "error: z: 4"));
  EXPECT_TRUE(has(pane, "Selection vector saved as dataset selected"));
  dsvalues part = get("smallMASTER");
  // The rows follow the order of first appearance in S, b before a, and the second b adds no row.
  // The label z is not in MASTER and is reported with its position, 4.
  EXPECT_EQ(part.rows, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(cells("smallMASTER"), (std::vector<double>{20, 21, 10, 11}));
  // One entry for each row of MASTER in its own order: a and b were asked for, c was not.
  EXPECT_EQ(cells("selected"), (std::vector<double>{1, 1, 0}));
  EXPECT_TRUE(has(run("lookup"), "Syntax is lookupids <smallfile> <masterfile> [<cutdownmasterfile>]"));

  put("K", {{{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0}}});
  put("C", cycle4);
  put("M", {{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}}});
  EXPECT_TRUE(has(run("ci K"), "Clumpiness is:   1.000"));
  // In the complete network any two nodes with a common neighbour are tied themselves, which gives
  // 1. In the cycle opposite nodes share neighbours but are not tied, which gives 0.
  EXPECT_TRUE(has(run("ci C"), "Clumpiness is:   0.000"));
  // No common neighbour anywhere: the missing value, as a number.
  pane = run("ci M");
  EXPECT_TRUE(std::any_of(pane.begin(), pane.end(), [](const std::string& l) {
    // The prefix is 15 characters long, so the number starts at position 15. It is read as a
    // number because its printed digits depend on the rounding of the missing value.
    return l.rfind("Clumpiness is: ", 0) == 0 && std::stod(l.substr(15)) >= 1E37;
  }));
  EXPECT_TRUE(has(run("ci"), "Syntax is CI <dataset> "));

  EXPECT_TRUE(has(run("qap"), "Syntax is QAP <dataset1> <dataset2> ... etc"));
  EXPECT_TRUE(has(run("rqap"), "Syntax is QAP <dataset1> <dataset2> ... etc"));
  globalseed = 3;
  EXPECT_TRUE(has(run("qap C K"), "QAP results for K * C (10000 permutations)"));
  // The last dataset of rqap is a partition, one class for each of the four nodes, not a third
  // network.
  put("G", {{{1}, {1}, {2}, {2}}});
  pane = run("rqap C C G");
  EXPECT_EQ(s.status, 0);
  EXPECT_TRUE(std::any_of(pane.begin(), pane.end(),
                          [](const std::string& l) { return l.rfind("QAP results for x * y", 0) == 0; }));
  EXPECT_FALSE(exists("qapout"));
  // The groups are classes: a missing value, all missing or 1.4 is refused
  // by name, as every partition reader refuses it.
  put("GNA", {{{1}, {na}, {2}, {2}}});
  put("GALL", {{{na}, {na}, {na}, {na}}});
  put("GFR", {{{1}, {1.4}, {2}, {2}}});
  const std::string where = "ERROR: Column 1 of ";
  for (const auto& [name, why] : std::vector<std::pair<std::string, std::string>>{
           {"GNA", "GNA holds a missing value in row 2, and a missing value is no class or code."},
           {"GALL", "GALL holds 4 missing values, the first in row 1, and a missing value is no class or code."},
           {"GFR", "GFR holds 1.4 in row 2, and a class or code is a whole number."}}) {
    // The handler is cleared for each case so that front() below is the first message of this
    // line. The assertion that something was shown comes before it, as front() of an empty vector
    // is undefined.
    sys::scriptedhandler().clear();
    run("rqap C C " + name);
    EXPECT_NE(s.status, 0) << name;
    ASSERT_FALSE(shownmessages().empty()) << name;
    EXPECT_EQ(shownmessages().front(), where + why) << name;
  }
}

}  // namespace
}  // namespace vt::test
