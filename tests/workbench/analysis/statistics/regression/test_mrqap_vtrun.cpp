// End to end: the four MRQAP commands through the test driver on a 6-node
// fixture, their coefficients and fit checked against a least-squares fit
// worked independently (exact rational arithmetic over the vectorised
// off-diagonal cells), their permutation counts where they can be known,
// and every refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

const double na = 1E38;

// Y = 2 X1 - X2 + 3 off the diagonal; Yn the same with integer noise.
const matrixrows mrqapx1 = {{0, 4, 2, 5, 2, 5}, {5, 0, 5, 4, 0, 3}, {1, 5, 0, 0, 1, 0},
                            {2, 3, 1, 0, 3, 4}, {0, 4, 1, 0, 0, 5}, {1, 3, 2, 1, 3, 0}};
const matrixrows mrqapx2 = {{0, 1, 0, 1, 4, 4}, {3, 0, 1, 1, 0, 0}, {1, 1, 0, 1, 1, 2},
                            {2, 1, 4, 0, 1, 1}, {1, 3, 2, 0, 0, 2}, {3, 1, 1, 2, 0, 0}};
const matrixrows mrqapyx = {{0, 10, 7, 12, 3, 9}, {10, 0, 12, 10, 3, 9}, {4, 12, 0, 2, 4, 1},
                            {5, 8, 1, 0, 8, 10},  {2, 8, 3, 3, 0, 11},   {2, 8, 6, 3, 9, 0}};
const matrixrows mrqapyn = {{0, 10, 7, 14, 5, 7}, {12, 0, 12, 8, 3, 9}, {4, 13, 0, 2, 3, 2},
                            {6, 7, -1, 0, 8, 8},  {2, 9, 1, 5, 0, 12},  {2, 9, 8, 1, 10, 0}};

// The least-squares fits of Yn: b1, b2, intercept, R-square, adjusted
// R-square, the two standardized coefficients (population deviations), N.
struct mrqapols {
  double b1, b2, b0, rsq, adj, beta1, beta2;
  int n;
};
// Every off-diagonal cell.
const mrqapols olsnoisy = {2.081328451882845,  -1.1472280334728033, 3.117520920502092,    0.8919158020230196,
                           0.8839095651358359, 0.9232263909594444,  -0.33902801211393246, 30};
// Without the dyads (1, 2) and (3, 4).
const mrqapols olsdropped = {2.08768315018315,  -1.1517857142857142, 3.11790293040293,     0.8841238005348435,
                             0.874853704577631, 0.9148738382692272,  -0.35047157335687606, 28};
// X1(1, 2) and Yn(3, 4) replaced by the means of their other off-diagonal cells.
const mrqapols olsimputed = {1.9652094413936003, -1.2203159667091517, 3.777719800444913,   0.8255247203204833,
                             0.8126006255294079, 0.8813385229433258,  -0.3692313149788522, 30};

// The handlers of the four commands, in the order the answers are given.
const std::vector<std::string> everyvariant = {"QAPRegressionwmissing1Click", "FullPartialling1Click",
                                               "DekkerPartialling1Click", "NewSemiPartiallingMRQAP1Click"};

class mrqapvtrun : public analysisvtrun {
 protected:
  void writefixture(const matrixrows& y) const {
    writedataset("X1", {mrqapx1});
    writedataset("X2", {mrqapx2});
    writedataset("Y", {y});
  }
  // The shared dialog of the older three.
  static std::string qap2(const std::string& dep, const std::string& ind, const std::string& nperm,
                          const std::string& seed, const std::string& diag = "No", const std::string& out = "pred") {
    return "form TQAP2Dialog\nset InputDep = " + dep + "\nset InputInd = \"" + ind + "\"\nset NoPerms = " + nperm +
           "\nset RandomSeed = " + seed + "\nset Diagonal = " + diag + "\nset dlg_efn = " + out + "\npress OK\n";
  }
  static std::string dekker(const std::string& dep, const std::string& ind, const std::string& nperm,
                            const std::string& seed, const std::string& method = "T-Statistics",
                            const std::string& partition = "") {
    return "form Tmrqapdlg\nset inputdep = " + dep + "\nset InputInd = \"" + ind + "\"\nset noperms = " + nperm +
           "\nset randomseed = " + seed + "\nset pMethod = \"" + method + "\"\nset PartitionFn = \"" + partition +
           "\"\nset dlg_efn = " + dep + "-mrpred\nset ModelFitFn = " + dep + "-mrfit\nset CoefficientsFn = " + dep +
           "-mrcoef\npress OK\n";
  }
  // The numbers after the label on the first line that starts (after
  // blanks) with it and a blank.
  static std::vector<double> row(const std::string& log, const std::string& label) {
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
      const std::size_t at = line.find_first_not_of(' ');
      if (at == std::string::npos || line.compare(at, label.size() + 1, label + " ") != 0) continue;
      std::istringstream rest(line.substr(at + label.size()));
      std::vector<double> v;
      for (double x; rest >> x;) v.push_back(x);
      return v;
    }
    return {};
  }
  // The numbers on the line two below the header that starts with "R-square".
  static std::vector<double> modelfit(const std::string& log) {
    const std::size_t at = log.find("R-square ");
    if (at == std::string::npos) return {};
    std::size_t line = log.find('\n', log.find('\n', at) + 1) + 1;
    std::istringstream rest(log.substr(line, log.find('\n', line) - line));
    std::vector<double> v;
    for (double x; rest >> x;) v.push_back(x);
    return v;
  }
  // The report of the three older commands against a fit: the intercept and
  // the two coefficients with their standardized values, R-square, adjusted
  // R-square and the number of dyads.
  static void expectreport(const std::string& log, const mrqapols& f, const char* what) {
    SCOPED_TRACE(what);
    const std::vector<double> fit = modelfit(log);
    ASSERT_GE(fit.size(), 3u) << log;
    EXPECT_NEAR(fit[0], f.rsq, 5e-4);
    EXPECT_NEAR(fit[1], f.adj, 5e-4);
    EXPECT_EQ(fit.back(), f.n);
    const std::vector<double> b0 = row(log, "Intercept"), b1 = row(log, "X1"), b2 = row(log, "X2");
    ASSERT_GE(b0.size(), 2u);
    ASSERT_GE(b1.size(), 2u);
    ASSERT_GE(b2.size(), 2u);
    EXPECT_NEAR(b0[0], f.b0, 2e-5);
    EXPECT_EQ(b0[1], 0);
    EXPECT_NEAR(b1[0], f.b1, 2e-5);
    EXPECT_NEAR(b1[1], f.beta1, 2e-5);
    EXPECT_NEAR(b2[0], f.b2, 2e-5);
    EXPECT_NEAR(b2[1], f.beta2, 2e-5);
  }
  // The Double Dekker coefficients dataset against a fit.
  void expectcoefficients(const std::string& name, const mrqapols& f) const {
    const dsvalues c = readdataset(name);
    ASSERT_EQ(c.nr, 3);
    ASSERT_EQ(c.nc, 6);
    EXPECT_EQ(c.rows, (std::vector<std::string>{"X1", "X2", "Intercept"}));
    EXPECT_EQ(c.cols,
              (std::vector<std::string>{"Un-Stdized", "Stdized Coef", "P-value", "As Large", "As Small", "Std Err"}));
    EXPECT_NEAR(c.at(1, 1, 1), f.b1, 1e-5);
    EXPECT_NEAR(c.at(1, 2, 1), f.b2, 1e-5);
    EXPECT_NEAR(c.at(1, 3, 1), f.b0, 1e-5);
    EXPECT_NEAR(c.at(1, 1, 2), f.beta1, 1e-5);
    EXPECT_NEAR(c.at(1, 2, 2), f.beta2, 1e-5);
    for (int j = 2; j <= 6; ++j) EXPECT_EQ(c.at(1, 3, j), 0) << j;  // the intercept row
    const dsvalues fit = readdataset("Y-mrfit");
    ASSERT_EQ(fit.nc, 5);
    EXPECT_EQ(fit.rows, std::vector<std::string>{"Model"});
    EXPECT_EQ(fit.cols, (std::vector<std::string>{"R-Square", "Adj R-Sqr", "P-Value", "Obs", "Perms"}));
    EXPECT_NEAR(fit.at(1, 1, 1), f.rsq, 1e-5);
    EXPECT_NEAR(fit.at(1, 1, 2), f.adj, 1e-5);
    EXPECT_EQ(fit.at(1, 1, 4), f.n);
  }
};

TEST_F(mrqapvtrun, ExactFitInEveryVariant) {
  writefixture(mrqapyx);
  const result r = runanswers(qap2("Y", "X1 X2", "20", "3") + qap2("Y", "X1 X2", "20", "3") +
                                  qap2("Y", "X1 X2", "20", "3") + dekker("Y", "X1\\nX2", "20", "3"),
                              everyvariant);
  EXPECT_EQ(r.code, 0) << r.err;
  for (int k = 1; k <= 3; ++k) {
    const std::string log = logtext(r.out, k);
    const std::vector<double> fit = modelfit(log);
    ASSERT_GE(fit.size(), 3u) << log;
    EXPECT_EQ(fit[0], 1) << k;
    EXPECT_EQ(row(log, "Intercept").at(0), 3) << k;
    EXPECT_EQ(row(log, "X1").at(0), 2) << k;
    EXPECT_EQ(row(log, "X2").at(0), -1) << k;
  }
  const dsvalues c = readdataset("Y-mrcoef");
  ASSERT_EQ(c.nr, 3);
  EXPECT_NEAR(c.at(1, 1, 1), 2, 1e-5);
  EXPECT_NEAR(c.at(1, 2, 1), -1, 1e-5);
  EXPECT_NEAR(c.at(1, 3, 1), 3, 1e-5);
  EXPECT_NEAR(readdataset("Y-mrfit").at(1, 1, 1), 1, 1e-6);
}

TEST_F(mrqapvtrun, NoisyFitMatchesLeastSquares) {
  writefixture(mrqapyn);
  const result r = runanswers(qap2("Y", "X1 X2", "50", "11") + qap2("Y", "X1, X2", "50", "11") +
                                  qap2("Y", "X1 X2", "50", "11") + dekker("Y", "X1\\nX2", "50", "11"),
                              everyvariant);
  EXPECT_EQ(r.code, 0) << r.err;
  expectreport(logtext(r.out, 1), olsnoisy, "Y permutation");
  expectreport(logtext(r.out, 2), olsnoisy, "full partialling");
  expectreport(logtext(r.out, 3), olsnoisy, "semi-partialling");
  expectcoefficients("Y-mrcoef", olsnoisy);

  // The fitted values: every off-diagonal cell from the fit, the diagonal
  // the dependent's own (Y permutation) or missing (Double Dekker).
  const dsvalues pred = readdataset("pred"), dd = readdataset("Y-mrpred");
  ASSERT_EQ(pred.nr, 6);
  ASSERT_EQ(dd.nr, 6);
  EXPECT_EQ(pred.rows, dd.rows);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      if (i == j) {
        EXPECT_GE(dd.at(1, i, j), 1E37);
        continue;
      }
      const double fit = olsnoisy.b0 + olsnoisy.b1 * mrqapx1[i - 1][j - 1] + olsnoisy.b2 * mrqapx2[i - 1][j - 1];
      EXPECT_NEAR(pred.at(1, i, j), fit, 1e-4) << i << j;
      EXPECT_NEAR(dd.at(1, i, j), fit, 1e-4) << i << j;
    }
}

// The noisy fixture with X1 as a year (1995 + 2 X1: mean near 2000, small
// spread) and X2 in thousandths: the same fit in other units, b1 / 2, 1000
// b2 and the intercept b0 - 1995 b1 / 2, with R-square and the
// standardized coefficients unchanged.
TEST_F(mrqapvtrun, UnitsOfThePredictorsDoNotChangeTheFit) {
  matrixrows year = mrqapx1, small = mrqapx2;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      year[i][j] = i == j ? 0 : 1995 + 2 * mrqapx1[i][j];
      small[i][j] = mrqapx2[i][j] / 1000;
    }
  writedataset("X1", {year});
  writedataset("X2", {small});
  writedataset("Y", {mrqapyn});
  const result r = runanswers(qap2("Y", "X1 X2", "20", "11") + qap2("Y", "X1 X2", "20", "11") +
                                  qap2("Y", "X1 X2", "20", "11") + dekker("Y", "X1\\nX2", "20", "11"),
                              everyvariant);
  EXPECT_EQ(r.code, 0) << r.err;
  const mrqapols& f = olsnoisy;
  const double b1 = f.b1 / 2, b2 = f.b2 * 1000, b0 = f.b0 - 1995 * f.b1 / 2;
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const std::string log = logtext(r.out, k);
    const std::vector<double> fit = modelfit(log);
    ASSERT_GE(fit.size(), 3u) << log;
    EXPECT_NEAR(fit[0], f.rsq, 5e-4);
    // A wide coefficient fills its field up to the label: "X2-1147.228002".
    auto cells = [&log](const std::string& label) {
      std::istringstream in(log);
      for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find_first_not_of(' ');
        if (at == std::string::npos || line.compare(at, label.size(), label) != 0) continue;
        std::istringstream rest(line.substr(at + label.size()));
        std::vector<double> v;
        for (double x; rest >> x;) v.push_back(x);
        if (!v.empty()) return v;
      }
      return std::vector<double>{};
    };
    const std::vector<double> c0 = cells("Intercept"), c1 = cells("X1"), c2 = cells("X2");
    ASSERT_GE(c0.size(), 1u) << log;
    ASSERT_GE(c1.size(), 2u) << log;
    ASSERT_GE(c2.size(), 2u) << log;
    EXPECT_NEAR(c0[0], b0, 1e-5 * std::fabs(b0));
    EXPECT_NEAR(c1[0], b1, 1e-5 * std::fabs(b1));
    EXPECT_NEAR(c2[0], b2, 1e-5 * std::fabs(b2));
    EXPECT_NEAR(c1[1], f.beta1, 1e-4);
    EXPECT_NEAR(c2[1], f.beta2, 1e-4);
  }
  const dsvalues c = readdataset("Y-mrcoef");
  ASSERT_EQ(c.nr, 3);
  EXPECT_NEAR(c.at(1, 1, 1), b1, 1e-5 * std::fabs(b1));
  EXPECT_NEAR(c.at(1, 2, 1), b2, 1e-5 * std::fabs(b2));
  EXPECT_NEAR(c.at(1, 3, 1), b0, 1e-5 * std::fabs(b0));
  EXPECT_NEAR(c.at(1, 1, 2), f.beta1, 1e-4);
  EXPECT_NEAR(readdataset("Y-mrfit").at(1, 1, 1), f.rsq, 1e-5);
}

TEST_F(mrqapvtrun, MissingCells) {
  matrixrows x1 = mrqapx1, y = mrqapyn;
  x1[0][1] = na;
  y[2][3] = na;
  writedataset("X1", {x1});
  writedataset("X2", {mrqapx2});
  writedataset("Y", {y});
  const result r = runanswers(
      qap2("Y", "X1 X2", "30", "5") + qap2("Y", "X1 X2", "30", "5", "No", "pred2") + dekker("Y", "X1\\nX2", "30", "5"),
      {"QAPRegressionwmissing1Click", "DekkerPartialling1Click", "NewSemiPartiallingMRQAP1Click"});
  EXPECT_EQ(r.code, 0) << r.err;

  // Y permutation: both dyads dropped from the observed fit.
  const std::string ylog = logtext(r.out, 1);
  EXPECT_TRUE(has(ylog, "Number of valid observations among the X variables = 29")) << ylog;
  EXPECT_TRUE(has(ylog, "N = 28"));
  expectreport(ylog, olsdropped, "Y permutation");
  const dsvalues valid = readdataset("mrqap-valid");
  ASSERT_EQ(valid.nr, 6);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(valid.at(1, i, j), (i == j || (i == 1 && j == 2)) ? 0 : 1) << i << j;
  const dsvalues pred = readdataset("pred");
  EXPECT_GE(pred.at(1, 1, 2), 1E37);
  EXPECT_GE(pred.at(1, 3, 4), 1E37);
  EXPECT_EQ(pred.at(1, 2, 2), 0);  // the dependent's diagonal kept
  EXPECT_NEAR(pred.at(1, 2, 1), olsdropped.b0 + olsdropped.b1 * 5 + olsdropped.b2 * 3, 1e-4);

  // Semi-partialling: means in their place.
  expectreport(logtext(r.out, 2), olsimputed, "semi-partialling");

  // Double Dekker: left out of every regression, missing in the predictions.
  const std::string dlog = logtext(r.out, 3);
  EXPECT_TRUE(has(dlog, "1 values missing among the independent data values.")) << dlog;
  EXPECT_TRUE(has(dlog, "1 values missing among the dependent data values."));
  expectcoefficients("Y-mrcoef", olsdropped);
  const dsvalues dd = readdataset("Y-mrpred");
  EXPECT_GE(dd.at(1, 1, 2), 1E37);
  EXPECT_GE(dd.at(1, 3, 4), 1E37);
  EXPECT_NEAR(dd.at(1, 2, 1), pred.at(1, 2, 1), 1e-4);
}

TEST_F(mrqapvtrun, SeedZeroPermutesAndOwnClassesTieEverywhere) {
  writefixture(mrqapyn);
  writedataset("P", {{{1}, {2}, {3}, {4}, {5}, {6}}});
  const result r =
      runanswers(qap2("Y", "X1 X2", "40", "0") + dekker("Y", "X1\\nX2", "40", "9", "Betas", "P") +
                     dekker("Y", "X1\\nX2", "40", "9", "T-Statistics", "P"),
                 {"QAPRegressionwmissing1Click", "NewSemiPartiallingMRQAP1Click", "NewSemiPartiallingMRQAP1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  // Seed 0 is a seed like any other: the permutations move the dependent,
  // so the coefficients spread and are not as large and as small every time.
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Number of permutations performed: 39")) << log;
  EXPECT_LT(modelfit(log).at(2), 1);
  for (const char* name : {"X1", "X2"}) {
    const std::vector<double> v = row(log, name);
    ASSERT_GE(v.size(), 6u) << name;
    EXPECT_LT(std::min(v[3], v[4]), 1) << name;
    EXPECT_GT(v[5], 0) << name;
  }
  // A class for every node: nothing moves, every p-value 1, for both statistics.
  const dsvalues c = readdataset("Y-mrcoef"), fit = readdataset("Y-mrfit");
  for (int i = 1; i <= 2; ++i)
    for (int j = 3; j <= 5; ++j) EXPECT_EQ(c.at(1, i, j), 1) << i << j;
  EXPECT_EQ(c.at(1, 1, 6), 0);
  EXPECT_EQ(fit.at(1, 1, 3), 1);
  EXPECT_EQ(fit.at(1, 1, 5), 40);
}

TEST_F(mrqapvtrun, SameSeedSameResults) {
  writefixture(mrqapyn);
  const std::string a = qap2("Y", "X1 X2", "60", "21") + dekker("Y", "X1\\nX2", "60", "21");
  const result r = runanswers(a + a, {"QAPRegressionwmissing1Click", "NewSemiPartiallingMRQAP1Click",
                                      "QAPRegressionwmissing1Click", "NewSemiPartiallingMRQAP1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  // Past the file name, up to the closing block with its running time.
  auto body = [](const std::string& log) {
    const std::size_t at = log.find('\n');
    return log.substr(at, log.find("Running time") - at);
  };
  EXPECT_EQ(body(logtext(r.out, 1)), body(logtext(r.out, 3)));
  EXPECT_EQ(body(logtext(r.out, 2)), body(logtext(r.out, 4)));
  // The permutations do move things: some proportion is below 1.
  const std::vector<double> x1 = row(logtext(r.out, 1), "X1");
  ASSERT_GE(x1.size(), 5u);
  EXPECT_LT(std::min(x1[3], x1[4]), 1);
  EXPECT_GT(x1[5], 0);
}

TEST_F(mrqapvtrun, SkippedPermutations) {
  // Three nodes: the dependent and the independent valid only on the cells
  // (1, 2), (1, 3) and (2, 1), so every permutation but the identity leaves
  // fewer than 3 dyads, and the completed ones all tie.
  writedataset("X", {{{0, 1, 2}, {4, 0, na}, {na, na, 0}}});
  writedataset("Y", {{{0, 3, 5}, {10, 0, na}, {na, na, 0}}});
  const result r = runanswers(qap2("Y", "X", "60", "4"), {"QAPRegressionwmissing1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  const std::string lead = "Number of regressions skipped due to having fewer than 3 observations: ";
  const std::size_t at = log.find(lead);
  ASSERT_NE(at, std::string::npos) << log;
  const int skipped = std::stoi(log.substr(at + lead.size()));
  const std::string done = "Number of permutations performed: ";
  const std::size_t at2 = log.find(done);
  ASSERT_NE(at2, std::string::npos) << log;
  const int completed = std::stoi(log.substr(at2 + done.size()));
  EXPECT_GT(skipped, 0);
  EXPECT_GE(completed, 2);
  EXPECT_EQ(skipped + completed, 59);
  EXPECT_EQ(modelfit(log).at(2), 1);
  EXPECT_EQ(row(log, "X").at(3), 1);
  EXPECT_EQ(row(log, "X").at(4), 1);
}

TEST_F(mrqapvtrun, BriefReportsAndDiagonal) {
  writefixture(mrqapyn);
  const result r =
      runanswers(qap2("Y", "X1 X2", "2", "1", "Yes") + qap2("Y", "X1 X2", "-3", "1") + qap2("Y", "X1 X2", "1", "1") +
                     dekker("Y", "X1\\nX2", "0", "1") + dekker("Y", "X1\\nX2", "1", "1"),
                 {"QAPRegressionwmissing1Click", "FullPartialling1Click", "NewSemiPartiallingMRQAP1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  // Counts below one permutation are refused, the dialog coming back.
  EXPECT_TRUE(has(r.out, "not a whole number from 1 to 2147483647: -3\n")) << r.out;
  EXPECT_TRUE(has(r.out, "not a whole number from 1 to 2147483647: 0\n")) << r.out;
  // Two permutations requested: one drawn, the brief report; the diagonal
  // valid makes 36 dyads.
  const std::string y = logtext(r.out, 1);
  EXPECT_TRUE(has(y, "N = 36")) << y;
  EXPECT_FALSE(has(y, "Number of permutations performed"));
  EXPECT_TRUE(has(y, "Standardized"));
  EXPECT_EQ(modelfit(y).back(), 36);
  const std::string full = logtext(r.out, 2);
  EXPECT_EQ(row(full, "# of permutations:"), std::vector<double>{1}) << full;
  EXPECT_FALSE(has(full, "Proportion"));
  expectreport(full, olsnoisy, "full partialling, short");
  // Double Dekker with one permutation: the predictions only.
  EXPECT_TRUE(exists("Y-mrpred"));
  EXPECT_FALSE(exists("Y-mrcoef"));
  EXPECT_FALSE(exists("Y-mrfit"));
}

TEST_F(mrqapvtrun, NamesAsTypedAndOneIndependent) {
  writedataset("Y", {mrqapyn});
  writedataset("first independent", {mrqapx1});
  const result r = runanswers(
      qap2("Y.##h", "\\\"first independent.##h\\\"", "30", "2") + qap2("Y", "\\\"first independent\\\"", "30", "2"),
      {"QAPRegressionwmissing1Click", "DekkerPartialling1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  for (int k = 1; k <= 2; ++k) {
    const std::string log = logtext(r.out, k);
    const std::vector<double> b = row(log, "first independent");
    ASSERT_GE(b.size(), 2u) << log;
    EXPECT_NEAR(b[0], 1.9893048128342246, 2e-5);
    EXPECT_NEAR(b[1], 0.8824069556199833, 2e-5);
    EXPECT_NEAR(row(log, "Intercept").at(0), 1.6267379679144385, 2e-5);
    EXPECT_NEAR(modelfit(log).at(0), 0.779, 5e-4);
    // The name column is as wide as the longest name as typed.
    EXPECT_TRUE(has(log, "\n" + std::string(k == 1 ? 21 : 17, ' ') + "  Un-stdized")) << log;
  }
}

TEST_F(mrqapvtrun, Refusals) {
  writefixture(mrqapyn);
  writedataset("R", {{{0, 1, 2}, {1, 0, 3}}});                    // not square
  writedataset("S", {{{0, 1, 2}, {1, 0, 3}, {2, 3, 0}}});         // 3 nodes
  writedataset("C", {matrixrows(6, std::vector<double>(6, 4))});  // constant
  writedataset("P", {{{1}, {2}, {1}}});                           // a partition of 3
  matrixrows allmissing(6, std::vector<double>(6, na));
  for (int i = 0; i < 6; ++i) allmissing[i][i] = 0;
  writedataset("M", {allmissing});
  const result r = runanswers(qap2("R", "X1", "10", "1") + qap2("Y", "X1 S", "10", "1", "No", "p2") +
                                  qap2("S", "X1 X2", "10", "1", "No", "p3") + qap2("Y", "X1 S", "10", "1", "No", "p4") +
                                  dekker("S", "X1\\nX2", "10", "1") + dekker("Y", "X1\\nX2", "10", "1", "Betas", "P") +
                                  "form TQAP2Dialog\npress Cancel\n" + qap2("Y", "X1 M", "10", "1", "No", "p6"),
                              {"QAPRegressionwmissing1Click", "QAPRegressionwmissing1Click", "FullPartialling1Click",
                               "DekkerPartialling1Click", "NewSemiPartiallingMRQAP1Click",
                               "NewSemiPartiallingMRQAP1Click", "FullPartialling1Click", "FullPartialling1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message ERROR: QAP may only be used on square matrices.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message Not all X matrices are the same size."));
  EXPECT_TRUE(has(r.out, "=== message Y matrix not the same size as the X matrices."));
  EXPECT_TRUE(has(r.out, "=== message ERROR: The partition P has 3 values, but the data have 6 nodes."));
  EXPECT_TRUE(has(r.out, "=== message Every value of M is missing."));
  for (const char* name : {"p2", "p3", "p4", "p6", "S-mrpred"}) EXPECT_FALSE(exists(name)) << name;
}

// The partition's values are classes: a missing value, all missing and 1.4
// are refused by name, as the shared partition loaders refuse them.
TEST_F(mrqapvtrun, DekkerPartitionCodesAreWholeAndKnown) {
  writefixture(mrqapyn);
  writedataset("PNA", {{{1}, {1}, {na}, {2}, {2}, {2}}});
  writedataset("PALL", {{{na}, {na}, {na}, {na}, {na}, {na}}});
  writedataset("PFR", {{{1}, {1}, {1.4}, {2}, {2}, {2}}});
  std::string answers;
  for (const char* p : {"PNA", "PALL", "PFR"}) answers += dekker("Y", "X1\\nX2", "10", "1", "Betas", p);
  const std::string h = "NewSemiPartiallingMRQAP1Click";
  const result r = runanswers(answers, {h, h, h});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "PNA holds a missing value in row 3, and a missing value is no class or code.")) << r.out;
  EXPECT_TRUE(has(r.out, "PALL holds 6 missing values, the first in row 1, and a missing value is no class or code."));
  EXPECT_TRUE(has(r.out, "PFR holds 1.4 in row 3, and a class or code is a whole number."));
  EXPECT_FALSE(exists("Y-mrpred"));
}

// A design without a unique least-squares fit (an independent twice
// another, a constant independent, a constant dependent) would give a
// minimum-norm guess and p-values that contradict each other: every variant
// refuses it, naming the culprit, and saves nothing; the datasets of an
// earlier run stay byte for byte.
TEST_F(mrqapvtrun, TooFewDyadsAreRefusedAlike) {
  // A 1 x 1 network has no dyad off the diagonal, a 2 x 2 one two: every
  // variant refuses both with the same box and saves nothing.
  writedataset("Y1", {{{0}}});
  writedataset("X1", {{{0}}});
  writedataset("Y2", {{{0, 1}, {2, 0}}});
  writedataset("X2", {{{0, 3}, {5, 0}}});
  writedataset("pred", {{{7}}});
  const std::string before = readfile(path("work/pred.##d"));
  struct toofew {
    std::string dep, ind, count;
  };
  for (const toofew& c : {toofew{"Y1", "X1", "0"}, toofew{"Y2", "X2", "2"}}) {
    for (const std::string& h : everyvariant) {
      const result r = runanswers(
          h == "NewSemiPartiallingMRQAP1Click" ? dekker(c.dep, c.ind, "20", "3") : qap2(c.dep, c.ind, "20", "3"), {h});
      EXPECT_EQ(r.code, 0) << r.err;
      std::size_t boxes = 0;
      for (std::size_t at = r.out.find("=== message "); at != std::string::npos;
           at = r.out.find("=== message ", at + 1))
        ++boxes;
      EXPECT_EQ(boxes, 1u) << h << "\n" << r.out;
      EXPECT_TRUE(has(r.out, "=== message There are only " + c.count + " valid observations.\n")) << h << "\n" << r.out;
      EXPECT_EQ(readfile(path("work/pred.##d")), before) << h;
      for (const std::string& name :
           {c.dep + "-mrpred", c.dep + "-mrfit", c.dep + "-mrcoef", std::string("mrqap-valid")})
        EXPECT_FALSE(exists(name)) << h << " " << name;
    }
  }
}

TEST_F(mrqapvtrun, SingularDesignsAreRefused) {
  writefixture(mrqapyn);
  matrixrows twice = mrqapx1;
  for (auto& row : twice)
    for (double& v : row) v *= 2;
  writedataset("D", {twice});
  writedataset("C", {matrixrows(6, std::vector<double>(6, 4))});
  writedataset("pred", {{{7}}});
  writedataset("Y-mrcoef", {{{8}}});
  const std::string before = readfile(path("work/pred.##d")) + readfile(path("work/Y-mrcoef.##d"));
  struct singularcase {
    std::string dep, ind, message;
  };
  const singularcase cases[] = {
      {"Y", "X1 D", "D is a linear combination of the other independents"},
      {"Y", "X1 C", "C is constant"},
      {"C", "X1 X2", "the dependent C is constant"},
  };
  std::string answers;
  std::vector<std::string> handlers;
  for (const singularcase& c : cases) {
    for (const std::string& h : everyvariant) {
      // Double Dekker takes one independent a line.
      answers += h == "NewSemiPartiallingMRQAP1Click" ? dekker(c.dep, replaceall(c.ind, " ", "\\n"), "20", "3")
                                                      : qap2(c.dep, c.ind, "20", "3");
      handlers.push_back(h);
    }
  }
  const result r = runanswers(answers, handlers);
  EXPECT_EQ(r.code, 0) << r.err;
  for (const singularcase& c : cases) {
    const std::string box = "=== message ERROR: Singular design: " + c.message + ".\n";
    std::size_t seen = 0;
    for (std::size_t at = r.out.find(box); at != std::string::npos; at = r.out.find(box, at + 1)) ++seen;
    EXPECT_EQ(seen, everyvariant.size()) << c.message << "\n" << r.out;
  }
  EXPECT_EQ(readfile(path("work/pred.##d")) + readfile(path("work/Y-mrcoef.##d")), before);
  for (const char* name : {"Y-mrpred", "Y-mrfit", "C-mrpred", "C-mrfit", "C-mrcoef", "mrqap-valid"})
    EXPECT_FALSE(exists(name)) << name;
}

// Far from 0 with a tiny spread (1000 +- 0.0017 by the parity of i + j, in
// single precision 1000.001709 and 999.998291): it varies, and every form
// fits it as least squares on those values do (exact fractions: slope
// -617.650794, intercept 617657.18254, R-square 0.067527) instead of taking
// it for the intercept.
TEST_F(mrqapvtrun, AFarOriginWithATinySpreadIsFit) {
  writefixture(mrqapyn);
  matrixrows tiny(6, std::vector<double>(6));
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 6; ++j) tiny[i][j] = 1000 + ((i + j) % 2 == 0 ? 0.0017 : -0.0017);
  writedataset("T", {tiny});
  const result r = runanswers(
      qap2("Y", "T", "20", "3") + qap2("Y", "T", "20", "3") + qap2("Y", "T", "20", "3") + dekker("Y", "T", "20", "3"),
      everyvariant);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(has(r.out, "Singular design")) << r.out;
  const double slope = -617.6507936507936, intercept = 617657.1825396825;
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const std::string log = logtext(r.out, k);
    const std::vector<double> fit = modelfit(log);
    ASSERT_GE(fit.size(), 1u) << log;
    EXPECT_NEAR(fit[0], 0.067527, 5e-4);
    const std::vector<double> b0 = row(log, "Intercept"), b1 = row(log, "T");
    ASSERT_GE(b0.size(), 1u) << log;
    ASSERT_GE(b1.size(), 1u) << log;
    EXPECT_NEAR(b1[0], slope, 1e-5 * std::fabs(slope));
    EXPECT_NEAR(b0[0], intercept, 1e-5 * intercept);
  }
  const dsvalues c = readdataset("Y-mrcoef");
  ASSERT_EQ(c.nr, 2);
  EXPECT_NEAR(c.at(1, 1, 1), slope, 1e-5 * std::fabs(slope));
  EXPECT_NEAR(c.at(1, 2, 1), intercept, 1e-5 * intercept);
}

}  // namespace
}  // namespace vt::test
