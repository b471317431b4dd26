// End to end: every seeded command started twice with one seed, each time
// in a fresh program, gives one result; 0 and the ends of the range are
// seeds like any other, and the random graphs of s and -s differ.
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

class seedsvtrun : public vtrunner {
 protected:
  void answers(const std::string& text) const { std::ofstream(path("answers.txt"), std::ios::binary) << text; }
  struct outcome {
    std::string log, data;  // the run's output; the bytes of the dataset it saves, if any
    bool operator==(const outcome&) const = default;
  };
  outcome runseeded(const std::string& handler, const std::string& text, const std::string& dataset) const {
    answers(text);
    const result r = run(path("answers.txt"), {handler});
    EXPECT_EQ(r.code, 0) << handler << "\n" << r.err;
    EXPECT_EQ(r.out.find("=== message"), std::string::npos) << handler << "\n" << r.out;
    if (dataset.empty()) return {r.out, ""};
    const outcome o{r.out, readfile(path("work/" + dataset + ".##h")) + readfile(path("work/" + dataset + ".##d"))};
    EXPECT_NE(o.data, "") << handler << " saved no " << dataset;
    return o;
  }
};

struct seededcase {
  const char* handler;
  const char* before;  // the form's answers up to the seed
  const char* seedbox;
  const char* after;    // the answers after the seed, pressing OK
  const char* dataset;  // what the run saves, "" to compare the log only
};

const seededcase seededcases[] = {
    {"Matrix1Click", "form TRandomDlg\nset NoRows = 4\nset NoCols = 4\nset NoLevels = 1\n", "Seed",
     "set Output = out\npress OK\n", "out"},
    {"Bernoulli1Click",
     "form TRandomBDlg\nset NoNodes = 5\nset NoGraphs = 1\nset NoTrials = 1\nset SelfLoops = No\n"
     "set WhatProbs = Matrix\nset ProbTie = 0.5\n",
     "RandSeed", "set OutputFn = out\npress OK\n", "out"},
    {"Multinomial1Click", "form TRandomMDlg\nset NoNodes = 5\nset NoGraphs = 1\nset NoTrials = 10\n", "RandSeed",
     "set OutputFn = out\npress OK\n", "out"},
    {"Sociometric1Click", "form TRandomSocDlg\nset NoNodes = 5\nset NoGraphs = 1\nset NoChoices = 2\n", "RandSeed",
     "set OutputFn = out\npress OK\n", "out"},
    {"QAPCorrelation2Click", "form Tqapcorrdlg\nset Memo1 = \"A\\nB\"\nset \"Number of Permutations:\" = 50\n",
     "\"Random Number Seed:\"", "press OK\n", ""},
    {"FullPartialling1Click",
     "form TQAP2Dialog\nset InputDep = A\nset InputInd = \"B\"\nset NoPerms = 30\nset Diagonal = No\n"
     "set dlg_efn = pred\n",
     "RandomSeed", "press OK\n", ""},
    {"DekkerPartialling1Click",
     "form TQAP2Dialog\nset InputDep = A\nset InputInd = \"B\"\nset NoPerms = 30\nset Diagonal = No\n"
     "set dlg_efn = pred\n",
     "RandomSeed", "press OK\n", ""},
    {"QAPRegressionwmissing1Click",
     "form TQAP2Dialog\nset InputDep = A\nset InputInd = \"B\"\nset NoPerms = 30\nset Diagonal = No\n"
     "set dlg_efn = pred\n",
     "RandomSeed", "press OK\n", ""},
    {"NewSemiPartiallingMRQAP1Click",
     "form Tmrqapdlg\nset inputdep = A\nset InputInd = \"B\"\nset noperms = 30\nset pMethod = \"T-Statistics\"\n"
     "set dlg_efn = A-mrpred\nset ModelFitFn = A-mrfit\nset CoefficientsFn = A-mrcoef\n",
     "randomseed", "press OK\n", "A-mrcoef"},
};

TEST_F(seedsvtrun, EverySeedRepeatsItsRunInAFreshProgram) {
  // Two uniform 5 x 5 matrices for the permutation tests.
  answers(
      "form TRandomDlg\nset NoRows = 5\nset NoCols = 5\nset NoLevels = 1\nset Seed = 5\nset Output = A\npress OK\n"
      "form TRandomDlg\nset NoRows = 5\nset NoCols = 5\nset NoLevels = 1\nset Seed = 6\nset Output = B\npress OK\n");
  ASSERT_EQ(run(path("answers.txt"), {"Matrix1Click", "Matrix1Click"}).code, 0);
  for (const auto& c : seededcases) {
    std::map<std::string, outcome> runs;
    for (const char* seed : {"0", "1", "-1", "2147483647"}) {
      SCOPED_TRACE(std::string(c.handler) + " seed " + seed);
      const std::string text = std::string(c.before) + "set " + c.seedbox + " = " + seed + "\n" + c.after;
      const outcome first = runseeded(c.handler, text, c.dataset);
      EXPECT_TRUE(runseeded(c.handler, text, c.dataset) == first);
      runs[seed] = first;
    }
    // The random graphs draw from the seed as typed, which the log shows:
    // -1 is not 1, nor 0 an unseeded run.
    if (std::string(c.handler) == "Bernoulli1Click" || std::string(c.handler) == "Multinomial1Click") {
      EXPECT_NE(runs["1"].data, runs["-1"].data) << c.handler;
      EXPECT_NE(runs["0"].data, runs["1"].data) << c.handler;
      EXPECT_NE(runs["-1"].log.find("Random seed:                            -1\n"), std::string::npos)
          << c.handler << "\n"
          << runs["-1"].log;
    }
  }
}

}  // namespace
}  // namespace vt::test
