// End to end: consensus analysis through the test driver, on answers whose
// agreements, competences and keys are worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

constexpr double M = 1E38;  // a missing answer

class consensusvtrun : public analysisvtrun {
 protected:
  static constexpr const char* profiles = "Profiles: A row of data for each respondent";
  static constexpr const char* choice = "Multiple choice";
  static std::string answers(const std::string& input, const std::string& type, const std::string& model,
                             const std::string& extra = "") {
    return "form TConsensusDlg\nset pInputFn = " + input + "\nset pTypeOfData = " + type + "\nset pModel = " + model +
           "\n" + extra + "press BitBtn1\n";
  }
};

TEST_F(consensusvtrun, IdenticalRespondents) {
  // Four respondents give the same answers (1 2 3 4 1 2 ...) to ten items:
  // every pair matches on all, (4 - 1) / (4 - 1) = 1; one factor of
  // loadings 1 (eigenvalue 4) leaves residuals 0, so the ratio is 100.
  std::vector<double> row;
  for (int i = 0; i < 10; ++i) row.push_back(i % 4 + 1);
  writedataset("same", {{row, row, row, row}}, {"r1", "r2", "r3", "r4"});
  const result r = runanswers(answers("same", profiles, choice), {"ConsensusAnalysis1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Largest eigenvalue:              4.000")) << log;
  EXPECT_TRUE(has(log, "2nd largest eigenvalue:          0.000")) << log;
  EXPECT_TRUE(has(log, "Ratio of largest to next:      100.000")) << log;
  EXPECT_TRUE(has(log,
                  "The large eigenratio and the lack of negative competenceetence scores \nindicates a good fit to the "
                  "consensus model."))
      << log;
  // Details: one table per item; item 1 was answered 1 by all four.
  EXPECT_TRUE(has(log, "ITEM 1:  1")) << log;
  EXPECT_TRUE(has(log, "ITEM 10:  10"));
  EXPECT_TRUE(has(log, "           1           4        4.00\n           2           0        0.00")) << log;
  const dsvalues c = readdataset("competence");
  ASSERT_EQ(c.nr, 4);
  EXPECT_EQ(c.cols, std::vector<std::string>{"Competence"});
  EXPECT_EQ(c.rows, (std::vector<std::string>{"r1", "r2", "r3", "r4"}));
  // Clamped below 1 before the logarithms; the saved value is the loading.
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(c.at(1, i, 1), 1, 1e-4) << i;
  const dsvalues a = readdataset("agreement");
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(a.at(1, i, j), 1, 1e-6);
  const dsvalues k = readdataset("answerkey");
  ASSERT_EQ(k.nr, 10);
  ASSERT_EQ(k.nc, 1);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(k.at(1, i, 1), row[static_cast<std::size_t>(i - 1)]) << i;
  EXPECT_EQ(readdataset("loadings_on_2nd_factor").cols, std::vector<std::string>{"2nd_Factor_Loading"});
  EXPECT_TRUE(has(log, "Resp-by-resp agreement matrix saved as: "));
}

TEST_F(consensusvtrun, GoldenLog) {
  // One factor of loadings 1 reproduces the agreements of 1 exactly
  // (eigenvalue 3), leaving residuals 0 (ratio 100); each item's answer has
  // frequency 3 and weighted frequency 3 x 1.
  writedataset("same", {{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}}, {"ann", "bob", "cy"}, {"q1", "q2", "q3"});
  const result r = run(std::string(VT_TOOLSGOLDEN) + "/consensus.answers", {"ConsensusAnalysis1Click"});
  expectclean(r, std::string(VT_TOOLSGOLDEN) + "/consensus.out");
}

TEST_F(consensusvtrun, IncalculableAndChanceAgreements) {
  // Two alternatives: r1 and r2 match on two of their four common items,
  // (2 x 1/2 - 1) / (2 - 1) = 0; r3 shares no item with either, so those
  // agreements are set to 0 and said so.
  writedataset("gaps", {{{1, 1, 2, 2, M, M}, {1, 2, 1, 2, M, M}, {M, M, M, M, 1, 2}}});
  // Under the correlation and covariance models a respondent with one
  // answer throughout agrees 0; r2 and r3 are opposite: r = -1, and the
  // covariance is -1 / ((4 - 1) x 0.25) = -4/3 at p = 0.5.
  writedataset("flat", {{{1, 1, 1, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}}});
  const result r =
      runanswers(answers("gaps", profiles, choice) +
                     answers("flat", profiles, "Interval (including ordinal)", "set pAgreementFn = flat-a\n") +
                     answers("flat", profiles, "Covariance model (True/False only)",
                             "set pPropTrue = x\nset pAgreementFn = flat-c\n") +
                     "set pPropTrue = 0.5\npress OK\n",
                 {"ConsensusAnalysis1Click", "ConsensusAnalysis1Click", "ConsensusAnalysis1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string important =
      "IMPORTANT: Agreement among some respondents was not calculable, either because there was no variance in "
      "their responses, or had too many missing values.";
  EXPECT_TRUE(has(logtext(r.out, 1), important)) << r.out;
  const dsvalues g = readdataset("agreement");
  EXPECT_NEAR(g.at(1, 1, 2), 0, 1e-6);
  EXPECT_EQ(g.at(1, 1, 3), 0);
  EXPECT_EQ(g.at(1, 2, 3), 0);
  EXPECT_EQ(g.at(1, 1, 1), 1);
  const dsvalues a = readdataset("flat-a"), c = readdataset("flat-c");
  EXPECT_TRUE(has(logtext(r.out, 2), important));
  EXPECT_EQ(a.at(1, 1, 2), 0);
  EXPECT_EQ(a.at(1, 1, 3), 0);
  EXPECT_NEAR(a.at(1, 2, 3), -1, 1e-6);
  EXPECT_EQ(c.at(1, 1, 2), 0);
  EXPECT_NEAR(c.at(1, 2, 3), -4.0 / 3, 1e-5);
  // A Prop. TRUE that is no number is refused by name; 0.5 then runs.
  EXPECT_TRUE(has(r.out, "=== message Prop. TRUE: not a number from 0 to 1: x\n")) << r.out;
  EXPECT_TRUE(has(logtext(r.out, 3), "Prior proportion of true items:         0.500")) << logtext(r.out, 3);
}

TEST_F(consensusvtrun, IntervalKeyAndNetworks) {
  // Interval: three respondents a constant apart correlate 1, so every
  // competence is 1 and the key is the plain mean per item; no item tables.
  writedataset("steps", {{{1, 2, 3, 4}, {2, 3, 4, 5}, {3, 4, 5, 6}}}, {}, {"i1", "i2", "i3", "i4"});
  // Directed networks, one per respondent, all the same: the key is that
  // network with a missing diagonal.
  const levels net = {
      {{0, 1, 0}, {0, 0, 1}, {1, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 1, 0}}};
  writedataset("nets", net, {"a", "b", "c"}, {"a", "b", "c"}, {"p", "q", "s"});
  const result r = runanswers(answers("steps", profiles, "Interval (including ordinal)") +
                                  answers("nets", "Networks: Square non-symmetric mat for each resp", choice,
                                          "set pAnswerKeyFn = netkey\nset pCompetenceFn = netcomp\n"),
                              {"ConsensusAnalysis1Click", "ConsensusAnalysis1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(has(logtext(r.out, 1), "ITEM 1:")) << logtext(r.out, 1);
  const dsvalues k = readdataset("answerkey");
  ASSERT_EQ(k.nr, 4);
  EXPECT_EQ(k.rows, (std::vector<std::string>{"i1", "i2", "i3", "i4"}));
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(k.at(1, i, 1), i + 1, 1e-4) << i;
  const dsvalues n = readdataset("netkey");
  ASSERT_EQ(n.nr, 3);
  ASSERT_EQ(n.nc, 3);
  EXPECT_EQ(n.mats, std::vector<std::string>{"Key"});
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      if (i == j) EXPECT_GE(n.at(1, i, j), 1E37) << i;
      else EXPECT_EQ(n.at(1, i, j), net[0][static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]) << i << j;
    }
  EXPECT_EQ(readdataset("netcomp").rows, (std::vector<std::string>{"p", "q", "s"}));
  // Details were on (the profiles' default) and follow the model's click:
  // the network run had the box cleared by the type of data.
  EXPECT_FALSE(has(logtext(r.out, 2), "ITEM 1:"));
}

TEST_F(consensusvtrun, ProximitiesAndMatrices) {
  // Respondents in full agreement: the key is their matrix. Proximities
  // take the lower triangle (the key mirrored, its diagonal missing),
  // rectangular matrices every cell.
  const std::vector<std::vector<double>> sym = {{0, 1, 2}, {1, 0, 3}, {2, 3, 0}};
  writedataset("prox", {sym, sym}, {"a", "b", "c"}, {"a", "b", "c"});
  const std::vector<std::vector<double>> rect = {{1, 2, 3}, {3, 2, 1}};
  writedataset("rect", {rect, rect, rect});
  const result r = runanswers(
      answers("prox", "Proximities: Square symmetric matrix for each resp", choice, "set pAnswerKeyFn = proxkey\n") +
          answers("rect", "Matrices: A rectangular matrix for each respondent", choice, "set pAnswerKeyFn = rectkey\n"),
      {"ConsensusAnalysis1Click", "ConsensusAnalysis1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const dsvalues p = readdataset("proxkey");
  ASSERT_EQ(p.nr, 3);
  ASSERT_EQ(p.nc, 3);
  EXPECT_EQ(p.rows, (std::vector<std::string>{"a", "b", "c"}));
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      if (i == j) EXPECT_GE(p.at(1, i, j), 1E37) << i;
      else EXPECT_EQ(p.at(1, i, j), sym[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]) << i << j;
    }
  const dsvalues k = readdataset("rectkey");
  ASSERT_EQ(k.nr, 2);
  ASSERT_EQ(k.nc, 3);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j)
      EXPECT_EQ(k.at(1, i, j), rect[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]) << i << j;
}

TEST_F(consensusvtrun, ReadyAgreementAndLargeGroups) {
  // A ready agreement matrix: a missing cell becomes 0 with a warning, and
  // no answer key is written. 251 respondents: the agreement is saved but
  // not printed.
  writedataset("agree", {{{1, 0.5, M}, {0.5, 1, 0.5}, {M, 0.5, 1}}});
  std::vector<std::vector<double>> many(251, std::vector<double>{1, 2, 1});
  writedataset("many", {many});
  const result r = runanswers(
      answers("agree", "Resp-by-resp similarity matrix", choice, "set pAnswerKeyFn = nokey\nset pAgreementFn = a2\n") +
          answers("many", profiles, choice, "set pAgreementFn = a3\nset pAnswerKeyFn = k3\n"),
      {"ConsensusAnalysis1Click", "ConsensusAnalysis1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string ready = logtext(r.out, 1);
  EXPECT_TRUE(has(ready, "WARNING: The agreement matrix has missing values; they have been set to zero.")) << ready;
  EXPECT_TRUE(has(ready, "No answer key"));
  EXPECT_FALSE(exists("nokey"));
  EXPECT_EQ(readdataset("a2").at(1, 1, 3), 0);
  const std::string large = logtext(r.out, 2);
  EXPECT_FALSE(has(large, "Agreement among respondents")) << large;
  EXPECT_EQ(readdataset("a3").nr, 251);
}

TEST_F(consensusvtrun, SingleAlternativeAndCancel) {
  // Every answer 1: the chance correction would divide by 0; the share of
  // matches (1) is used and the log says so. Cancel runs nothing.
  writedataset("ones", {{{1, 1, 1}, {1, 1, 1}, {1, M, 1}}});
  const result r = runanswers(answers("ones", profiles, choice) + "form TConsensusDlg\npress CancelBtn\n",
                              {"ConsensusAnalysis1Click", "ConsensusAnalysis1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(logtext(r.out, 1), "without the correction for guessing")) << r.out;
  EXPECT_EQ(logtext(r.out, 2), "");
  const dsvalues a = readdataset("agreement");
  EXPECT_NEAR(a.at(1, 1, 3), 1, 1e-6);
  EXPECT_EQ(readdataset("answerkey").at(1, 2, 1), 1);
}

}  // namespace
}  // namespace vt::test
