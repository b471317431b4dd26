// End to end: a numeric box given a fraction or a number past 32 bits is
// refused by one message naming the box, its range and the text typed; the
// dialog comes back (Cancel then ends it) and nothing runs, reads or writes.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// Helpers for tests that run the program on a script of answers and then judge it by its exit
// code, its output and the files in the work folder.
class numericboxes : public vtrunner {
 protected:
  // Maps each file name in the work folder to its full contents, so comparing two snapshots shows
  // a file added, removed or changed. Subfolders are not entered, and a file rewritten with the
  // same bytes goes unnoticed.
  std::map<std::string, std::string> workfiles() const {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(path("work"))) out[e.path().filename().string()] = readfile(e.path());
    return out;
  }
  // Each call replaces the previous script. The temporary stream closes at the end of the
  // statement, so the text is on disk before a run reads it. The script lies outside the work
  // folder and so does not disturb the snapshots.
  void answers(const std::string& text) const { std::ofstream(path("answers.txt"), std::ios::binary) << text; }
};

// One numeric box and what is needed to reach it. The tables fill the members by position, so a
// row that names its button must give emptyrefused first, as Paths1Click does. An empty range
// stands for a real box without a stated limit.
struct boxcase {
  const char* handler;
  const char* form;
  const char* sets;           // answer lines before the box (an input the form checks first)
  const char* box;            // the box's control name
  const char* caption;        // what the refusal calls it
  const char* range;          // "lo to hi"
  bool emptyrefused = false;  // an empty box, taken by some as the default, is refused too
  const char* ok = "OK";      // the button that runs the command
};

// The ranges are text because they are compared with the wording of the message, and the test also
// reads the lower limit from their first characters. This one is the full signed 32-bit range,
// whose upper end is one below the 2147483648 that the test types.
const char* const whole = "-2147483648 to 2147483647";
const char* const fromone = "1 to 2147483647";
const char* const fromzero = "0 to 2147483647";
const char* const datasetsize = "1 to 32767";

// A form with two boxes under test has two rows, like DekkerPartialling1Click. Captions must match
// the message to the letter, colon and inner quotes included.
const boxcase boxcases[] = {
    {"DekkerPartialling1Click", "TQAP2Dialog", "set InputInd = abc\n", "NoPerms",
     "No. of random permutations:", fromone},
    {"DekkerPartialling1Click", "TQAP2Dialog", "set InputInd = abc\n", "RandomSeed", "Random Number Seed:", whole},
    {"Matrixwfixedmarginals1Click", "TRandomBinaryFixedDlg", "set inputfn = abc\n", "pNmat",
     "No. of random matrices to create:", fromone},
    {"Semigroup1Click", "TSemigroupsDlg", "", "MaxLen", "Maximum length of \"words\":", "0 to 255"},
    {"Coreness1Click", "TCorenessDlg", "set InputFn = abc\n", "MaxIteration", "Max # of iterations:", fromzero},
    {"ContinuousTrophicLevel1Click", "TAskTrophicLevel", "set InputFn = abc\n", "MaxIteration",
     "Max # of iterations:", fromone},
    {"Hierarchical1Click", "THierarchicalDlg", "", "pSuppress", "Maximum label length:", "0 to 16383"},
    {"Normalize1Click", "TNormalizeDlg", "", "MaxIt", "(For iterative norm.) Max # of iterations:", fromzero},
    {"Partition2Click", "TCompareagproxdlg", "set Inputfn = abc\n", "Permutations", "No. of permutations:", fromzero},
    {"MultipleMeasuresNew1Click", "TMultipleCentrality", "", "MaxSteps", "K:", fromone, true},
    {"Test1Click", "TGroupCentrality", "", "MaxSteps", "K:", fromone, true},
    {"Paths1Click", "TTracePaths", "", "pCutoff", "Value of K:", fromone, true, "Run"},
    {"EIIndex1Click", "TEiIndexDialog", "set Inputfn = abc\n", "NoPerms", "Number of random perms:", fromzero},
    {"KPlex1Click", "TKPlexDlg", "", "ValueK", "Value of K:", fromone},
    {"HubsAuthorities1Click", "THubsAndAuthorities", "", "dimensions", "No. of dimensions:", fromone},
    {"GirvanNewman1Click", "TGirvanNewman", "set InputFn = abc\n", "MaxClus",
     "Output partitions with no more than:", fromone},
    {"Profit1Click", "TProfitDlg", "", "permutations", "Number of permutations for significance test:", fromzero},
    {"Matrix1Click", "TRandomDlg", "", "NoRows", "# of rows:", datasetsize},
    {"ErdosRenyirandomgraph1Click", "Terdosrenyidlg", "", "pNumNodes", "Number of nodes:", "0 to 32767"},
    {"Pairedsamenodes1Click", "Tcomparedensitiespaireddlg", "", "nsdlg", "Number of samples:", fromone},
    {"QAPRelationalCrosstabs1Click", "TRelationalXtabDlg", "", "pNumPerm", "Number of Permutations:", fromzero},
    {"QAPCorrelation2Click", "Tqapcorrdlg", "", "pNumPerm", "Number of Permutations:", fromzero},
    {"Contribution1Click", "TContributionCentrality", "", "kvalue", "Value of K:", fromzero},
    {"otalCentralitydecomposition1Click", "TTotalCentrality", "", "MaxSteps", "K:", fromone},
    {"Reshape1Click", "TReshapeDlg", "", "Rows", "# of rows desired:", datasetsize},
    {"MarkovClustering1Click", "TMarkovClustering", "set InputFn = abc\n", "MaxitParam",
     "Maximum Iterations:", fromone},
    {"Matrixwfixedcolumnmarginals1Click", "TFixedColumnMarginalsDlg", "", "pNrows", "Number of rows:", datasetsize},
    {"Makestargraph1Click", "TStarGraph", "", "pNumNodes", "Number of nodes:", "0 to 32767"},
    {"Rewire1Click", "TRewireDlg", "", "pMaxChanges", "Number of changes to make:", fromzero},
    {"MovingWindows1Click", "TMovingWindows", "", "SlicesPerWindow", "Number of slices per window:", "1 to 2147483647"},
    {"Corvathpower1Click", "TCorvathPower", "set NetFn = abc\n", "Iterations", "Max distance:", fromzero},
    {"OverlappingGroups1Click", "TCompareOvagproxdlg", "set Inputfn = abc\n", "Permutations",
     "No. of permutations:", fromzero},
    {"Partition1Click", "TSimpleCoreDlg", "set InputFn = abc\n", "MaxIterations", "Maximum # of iterations:", fromone},
};

// Imports abc first, since many of the forms need an existing dataset before they look at the
// number. Then each box gets every text that its range rules out, one run per text.
TEST_F(numericboxes, EveryNumericBoxUsesTheValueOrRefusesItByName) {
  copyin(std::string(VT_SHELLTESTDATA), {"abc.dl"});
  answers("form TImportdldlg\nset \"Input text file in DL format\" = abc.dl\npress OK\n");
  ASSERT_EQ(run(path("answers.txt"), {"DL1Click"}).code, 0);
  // Taken after the import, so that the dataset's own files are part of what must stay unchanged.
  // The next line makes sure that the import really wrote its header file.
  const auto before = workfiles();
  ASSERT_TRUE(before.count("abc.##h"));

  // The texts are a fraction, the first number past 32 bits, two low values and an empty box. A
  // range from 1 gets four runs, or five if empty is refused too; a range from 0 gets three, and
  // the full 32-bit range two.
  for (const auto& c : boxcases)
    for (const char* text : {"2.5", "2147483648", "-1", "0", ""}) {
      // A count below its first meaningful value is refused with its range.
      const std::string t = text, range = c.range;
      if (t.empty() && !c.emptyrefused) continue;
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // range begins with 0 or 1. A box with the full range takes -1 as a valid number and is
      // skipped.
      if (t == "-1" && range.rfind("0 to ", 0) != 0 && range.rfind("1 to ", 0) != 0) continue;
      // Zero is out of range only where the lower limit is 1.
      if (t == "0" && range.rfind("1 to ", 0) != 0) continue;
      SCOPED_TRACE(std::string(c.handler) + " " + c.box + " = " + text);
      // The script names the form twice: once to type the text and press the button, and once more
      // for the dialog that returns after the message, which it closes.
      answers(std::string("form ") + c.form + "\n" + c.sets + "set " + c.box + " = " + text + "\npress " + c.ok +
              "\nform " + c.form + "\nclose\n");
      result r = run(path("answers.txt"), {c.handler});
      EXPECT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(r.err, "");
      // The whole output is compared, so a second message or a line from a command that ran would
      // fail. For 2.5 in MaxSteps it is "=== message K: not a whole number from 1 to 2147483647:
      // 2.5".
      EXPECT_EQ(r.out,
                std::string("=== message ") + c.caption + " not a whole number from " + c.range + ": " + text + "\n");
      // The snapshot from before the loop serves every run, so a file left by one case would also
      // fail the cases after it.
      EXPECT_EQ(workfiles(), before);
    }
}

// A real box takes a fraction and a large number; text that is no number is
// refused by one message naming the box (and its range, "number above 1",
// where it has one), and nothing runs.
const boxcase realcases[] = {
    {"ransitivitynew1Click", "TNetworkTransitivity", "set InputFn = abc\n", "WeakCutoff",
     "1. Valid ties have values greater than ...:", ""},
    {"Distance1Click", "TConnectionsDlg", "set \"Nearness Transformation:\" = Exponential\n", "AttFactor",
     "Attenuation Factor:", ""},
    {"Independentdifferentnodes1Click", "Tcomparedensitydlg", "", "paramdlg", "Expected density:", ""},
    {"Dichotomize1Click", "TDichotomize", "set InputFn = abc\n", "CutoffValue", "Cutoff value:", ""},
    {"Dichotomize1Click", "TDichotomize", "set InputFn = abc\n", "ThenValue", "\"Then\" value:", ""},
    {"Dichotomize1Click", "TDichotomize", "set InputFn = abc\n", "ElseValue", "\"Else\" value:", ""},
    {"SetDiagonal1Click", "TSetDiagonal", "set InputFn = abc\n", "Constant", "Add constant to diagonal:", ""},
    {"DistanceWeightedBetweenness1Click", "TDistanceWeightedBetweenness", "set InputFn = abc\n", "BetaValue",
     "Value of Beta:", ""},
    {"ExtractSubgraph1Click", "TExtractSubgraph", "set NetFn = abc\nset AttribFn = abc\n", "Cutoff",
     "Cutoff value:", ""},
    {"Power1Click", "TBonacichPowerDlg", "set InputFn = abc\n", "pBeta", "Beta coefficient:", ""},
    {"Katz1Click", "TInfluenceDlg", "set InputFn = abc\n", "AttFactor", "Attenuation Factor (Beta):", ""},
    {"MarkovClustering1Click", "TMarkovClustering", "set InputFn = abc\n", "GammaParam",
     "Gamma Inflation Factor:", "number above 1"},
    {"Closeness1Click", "Taskcloseness", "set MethodFrm = Sum of reciprocal distances\n", "gradient", "Gradient:", ""},
    {"FactorAnalysis1Click", "TFactorsDlg", "", "MinEigenStr", "Minimum Eigenvalue:", ""},
};

// Same course as for the whole-number boxes, with a single text, "abc", which is typed into the
// number box here and is not meant as the dataset of that name.
TEST_F(numericboxes, EveryRealBoxRefusesTextThatIsNoNumberByName) {
  copyin(std::string(VT_SHELLTESTDATA), {"abc.dl"});
  answers("form TImportdldlg\nset \"Input text file in DL format\" = abc.dl\npress OK\n");
  ASSERT_EQ(run(path("answers.txt"), {"DL1Click"}).code, 0);
  const auto before = workfiles();
  for (const auto& c : realcases) {
    SCOPED_TRACE(std::string(c.handler) + " " + c.box);
    // OK is written out instead of taken from the row, as every row of realcases leaves the button
    // at its default. A row with another button would need c.ok here.
    answers(std::string("form ") + c.form + "\n" + c.sets + "set " + c.box + " = abc\npress OK\nform " + c.form +
            "\nclose\n");
    result r = run(path("answers.txt"), {c.handler});
    EXPECT_EQ(r.code, 0) << r.err;
    // An empty range makes the message say just "number". GammaParam has one, so its line ends in
    // "not a number above 1: abc".
    EXPECT_EQ(r.err, "");
    // The range, where the box has one, is named with it.
    EXPECT_EQ(r.out, std::string("=== message ") + c.caption + " not a " + (*c.range ? c.range : "number") + ": abc\n");
    EXPECT_EQ(workfiles(), before);
  }
}

// Text that once ran as a number of its own choosing: "nan" and "inf" as 0
// added to a diagonal, an empty "then" box as missing.
TEST_F(numericboxes, RealBoxesRefuseNanInfinityAndAnEmptyBox) {
  copyin(std::string(VT_SHELLTESTDATA), {"abc.dl"});
  answers("form TImportdldlg\nset \"Input text file in DL format\" = abc.dl\npress OK\n");
  ASSERT_EQ(run(path("answers.txt"), {"DL1Click"}).code, 0);
  const auto before = workfiles();
  // The form comes before the handler here, the reverse of boxcase. Both are plain strings, so a
  // swapped pair would still compile.
  const struct {
    const char* form;
    const char* handler;
    const char* box;
    const char* caption;
    const char* text;
  } cases[] = {
      {"TSetDiagonal", "SetDiagonal1Click", "Constant", "Add constant to diagonal:", "nan"},
      {"TSetDiagonal", "SetDiagonal1Click", "Constant", "Add constant to diagonal:", "inf"},
      {"TSetDiagonal", "SetDiagonal1Click", "Constant", "Add constant to diagonal:", "1,5"},
      {"TSetDiagonal", "SetDiagonal1Click", "Constant", "Add constant to diagonal:", ""},
      {"TDichotomize", "Dichotomize1Click", "ThenValue", "\"Then\" value:", ""},
      {"TDichotomize", "Dichotomize1Click", "CutoffValue", "Cutoff value:", "1,5"},
  };
  // The comma in "1,5" is no decimal sign: the text is refused whole and not read as 1. Both forms
  // take their input through InputFn, which is why the script can set it for every case.
  for (const auto& c : cases) {
    // The quotes make an empty text visible in the trace of a failure.
    SCOPED_TRACE(std::string(c.box) + " = '" + c.text + "'");
    answers(std::string("form ") + c.form + "\nset InputFn = abc\nset " + c.box + " = " + c.text + "\npress OK\nform " +
            c.form + "\nclose\n");
    result r = run(path("answers.txt"), {c.handler});
    EXPECT_EQ(r.code, 0) << r.err;
    // The text typed is repeated as it stands, so for an empty box the line ends right after the
    // colon and its space.
    EXPECT_EQ(r.out, std::string("=== message ") + c.caption + " not a number: " + c.text + "\n");
    EXPECT_EQ(workfiles(), before);
  }
}

}  // namespace
}  // namespace vt::test
