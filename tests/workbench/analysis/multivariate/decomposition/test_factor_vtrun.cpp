// End to end: factor analysis through the test driver, on correlation
// matrices and raw data whose eigenvalues and loadings are worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class factorvtrun : public analysisvtrun {
 protected:
  // The dialog's answers; an empty value leaves the remembered one.
  static std::string answers(const std::string& input, const std::string& type, const std::string& method,
                             const std::string& rotation, const std::string& factors, const std::string& mineigen) {
    std::string a = "form TFactorsDlg\nset InputFn = " + input + "\nset pinputtype = " + type +
                    "\nset Method = " + method + "\nset Rotation = " + rotation + "\n";
    if (!factors.empty()) a += "set NoFactors = " + factors + "\n";
    if (!mineigen.empty()) a += "set MinEigenStr = " + mineigen + "\n";
    return a + "press OK\n";
  }
  static constexpr const char* corr = "1-mode correlation matrix";
  static constexpr const char* rawdata = "2-mode raw data matrix";
};

TEST_F(factorvtrun, PrincipalComponentsOfTwoVariables) {
  // r = 0.6: eigenvalues 1 +- 0.6, the first vector (1, 1) / sqrt 2, so
  // both load sqrt(1.6 / 2) = 0.894; 0.4 is below the minimum of 1.
  writedataset("r", {{{1, 0.6}, {0.6, 1}}}, {"a", "b"}, {"a", "b"});
  const result r = runanswers(answers("r", corr, "Principal Components", "None", "2", "1"), {"FactorAnalysis1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const dsvalues l = readdataset("Loadings");
  ASSERT_EQ(l.nr, 2);
  ASSERT_EQ(l.nc, 1);
  EXPECT_NEAR(l.at(1, 1, 1), std::sqrt(0.8), 1e-5);
  EXPECT_NEAR(l.at(1, 2, 1), std::sqrt(0.8), 1e-5);
  EXPECT_EQ(l.rows, (std::vector<std::string>{"a", "b"}));
  const dsvalues e = readdataset("Eigen");
  ASSERT_EQ(e.nr, 2);
  EXPECT_NEAR(e.at(1, 1, 1), 1.6, 1e-5);
  EXPECT_NEAR(e.at(1, 2, 1), 0.4, 1e-5);
  EXPECT_FALSE(exists("Scores"));
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Unrotated Factor Loadings")) << log;
  EXPECT_FALSE(has(log, "Rotated Factor Loadings"));
  EXPECT_TRUE(has(log, "Method of extraction:                   PRINCIPAL COMPONENTS")) << log;
}

TEST_F(factorvtrun, TwoBlocksRotated) {
  // Correlation 0.8 within (1, 2) and (3, 4), 0 across: eigenvalues 1.8,
  // 1.8, 0.2, 0.2, so two of the ten requested factors reach 1; rotated,
  // each variable loads sqrt(0.9) = 0.949 on one factor and 0 on the other.
  writedataset("blocks", {{{1, 0.8, 0, 0}, {0.8, 1, 0, 0}, {0, 0, 1, 0.8}, {0, 0, 0.8, 1}}});
  const result r = runanswers(answers("blocks", corr, "Principal Components", "Varimax", "10", "1") +
                                  answers("blocks", corr, "Principal Components", "Quartimax", "10", "1"),
                              {"FactorAnalysis1Click", "FactorAnalysis1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(logtext(r.out, 1), "Rotated Factor Loadings")) << r.out;
  EXPECT_TRUE(has(logtext(r.out, 2), "QUARTIMAX"));
  const dsvalues l = readdataset("Loadings");
  ASSERT_EQ(l.nc, 2);
  for (int i = 1; i <= 4; ++i) {
    const double a = std::fabs(l.at(1, i, 1)), b = std::fabs(l.at(1, i, 2));
    EXPECT_NEAR(std::max(a, b), std::sqrt(0.9), 1e-4) << i;
    EXPECT_NEAR(std::min(a, b), 0, 1e-4) << i;
  }
  // Each pair loads on one factor, the two pairs on different ones (which
  // is first is the decomposition's choice: the two values are equal).
  auto same = [&](int i, int j) { return std::fabs(l.at(1, i, 1) * l.at(1, j, 1) + l.at(1, i, 2) * l.at(1, j, 2)); };
  EXPECT_GT(same(1, 2), 0.5);
  EXPECT_GT(same(3, 4), 0.5);
  EXPECT_LT(same(1, 3), 1e-4);
}

TEST_F(factorvtrun, RawDataScores) {
  // x1 = 1..4, x2 = (1, 3, 2, 4): r = 4 / 5 = 0.8, one factor of 1.8
  // loading sqrt(0.9) on both. Unrotated components: coefficients
  // 0.949 / 1.8 = 0.527; z (divisor n) of case 1 is -1.342 on both, so its
  // score is -2.683 * 0.527 = -sqrt 2. With rotation the regression formula
  // R^-1 L gives the same coefficients here, since L is R's eigenvector.
  writedataset("raw", {{{1, 1}, {2, 3}, {3, 2}, {4, 4}}}, {"c1", "c2", "c3", "c4"}, {"x1", "x2"});
  const result r = runanswers(answers("raw", rawdata, "Principal Components", "None", "2", "1") +
                                  "form TFactorsDlg\nset InputFn = raw\nset Rotation = Varimax\nset OutputFn = "
                                  "coefs2\nset OutputScores = scores2\npress OK\n",
                              {"FactorAnalysis1Click", "FactorAnalysis1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  for (const char* names : {"Coefs", "coefs2"}) {
    const dsvalues c = readdataset(names);
    ASSERT_EQ(c.nr, 2) << names;
    ASSERT_EQ(c.nc, 1);
    EXPECT_NEAR(c.at(1, 1, 1), std::sqrt(0.9) / 1.8, 1e-5) << names;
    EXPECT_NEAR(c.at(1, 2, 1), std::sqrt(0.9) / 1.8, 1e-5);
    EXPECT_EQ(c.rows, (std::vector<std::string>{"x1", "x2"}));
    EXPECT_EQ(c.cols, std::vector<std::string>{"F1"});
  }
  for (const char* names : {"Scores", "scores2"}) {
    const dsvalues s = readdataset(names);
    ASSERT_EQ(s.nr, 4) << names;
    EXPECT_NEAR(s.at(1, 1, 1), -std::sqrt(2.0), 1e-4) << names;
    EXPECT_NEAR(s.at(1, 2, 1), 0, 1e-5);
    EXPECT_NEAR(s.at(1, 3, 1), 0, 1e-5);
    EXPECT_NEAR(s.at(1, 4, 1), std::sqrt(2.0), 1e-4);
    EXPECT_EQ(s.rows, (std::vector<std::string>{"c1", "c2", "c3", "c4"}));
  }
  EXPECT_TRUE(has(logtext(r.out, 1), "Factor scores saved as dataset ")) << r.out;
}

// The same raw data in units of 1e-8 and 1e8, and 2000 added: the same r =
// 0.8 and loadings sqrt 0.9 (a fixed cut on the variance refused the small
// unit as "no variance").
TEST_F(factorvtrun, RawDataAtEveryUnit) {
  const double x1[] = {1, 2, 3, 4}, x2[] = {1, 3, 2, 4};
  const struct {
    const char* name;
    double scale, shift;
  } units[] = {{"small", 1e-8, 0}, {"large", 1e8, 0}, {"shifted", 1, 2000}};
  std::string all;
  std::vector<std::string> handlers;
  for (const auto& u : units) {
    matrixrows rows;
    for (int i = 0; i < 4; ++i) rows.push_back({x1[i] * u.scale + u.shift, x2[i] * u.scale + u.shift});
    writedataset(u.name, {rows});
    all += "form TFactorsDlg\nset InputFn = " + std::string(u.name) + "\nset pinputtype = " + rawdata +
           "\nset Method = Principal Components\nset Rotation = None\nset NoFactors = 2\nset MinEigenStr = "
           "1\nset OutputLoadings = L" +
           u.name + "\npress OK\n";
    handlers.push_back("FactorAnalysis1Click");
  }
  const result r = runanswers(all, handlers);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(has(r.out, "has no variance")) << r.out;
  for (const auto& u : units) {
    const dsvalues l = readdataset(std::string("L") + u.name);
    ASSERT_EQ(l.nr, 2) << u.name;
    EXPECT_NEAR(std::fabs(l.at(1, 1, 1)), std::sqrt(0.9), 1e-5) << u.name;
    EXPECT_NEAR(std::fabs(l.at(1, 2, 1)), std::sqrt(0.9), 1e-5) << u.name;
  }
}

TEST_F(factorvtrun, RawDataWithAGap) {
  // x2 misses case 5: the correlation is taken over the four common cases
  // (0.8 again), each column is standardised over its own valid cases (x1:
  // mean 3, sd sqrt 2; x2: mean 2.5, sd sqrt 1.25), and case 5 scores
  // missing. Case 1: (-2 / sqrt 2 - 1.5 / sqrt 1.25) x 0.527 = -1.4525.
  writedataset("gap", {{{1, 1}, {2, 3}, {3, 2}, {4, 4}, {5, 1E38}}});
  const result r =
      runanswers(answers("gap", rawdata, "Principal Components", "None", "2", "1"), {"FactorAnalysis1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NEAR(readdataset("Loadings").at(1, 1, 1), std::sqrt(0.9), 1e-5);
  const dsvalues s = readdataset("Scores");
  ASSERT_EQ(s.nr, 5);
  const double c = std::sqrt(0.9) / 1.8;
  EXPECT_NEAR(s.at(1, 1, 1), (-2 / std::sqrt(2.0) - 1.5 / std::sqrt(1.25)) * c, 1e-4);
  EXPECT_GE(s.at(1, 5, 1), 1E37);
}

TEST_F(factorvtrun, GoldenLog) {
  // The numbers of RawDataScores: eigenvalues 1.8 and 0.2 (ratio 9), both
  // loadings 0.949, scores -sqrt 2, 0, 0, sqrt 2. Cancel shows nothing.
  writedataset("raw", {{{1, 1}, {2, 3}, {3, 2}, {4, 4}}}, {"c1", "c2", "c3", "c4"}, {"x1", "x2"});
  const result r =
      run(std::string(VT_DECOMPOSITIONGOLDEN) + "/factor.answers", {"FactorAnalysis1Click", "FactorAnalysis1Click"});
  expectclean(r, std::string(VT_DECOMPOSITIONGOLDEN) + "/factor.out");
}

TEST_F(factorvtrun, MinimumResiduals) {
  // Two variables at r = 0.6: the first factor loads sqrt(0.6) on both
  // (eigenvalue 1.2); its residual is 0, whose half-steps meet at 0 with
  // opposite signs, which ends the extraction but not the run. Ten factors
  // asked of two variables leave two remembered: the next run keeps two of
  // the three unit eigenvalues of the identity.
  writedataset("r", {{{1, 0.6}, {0.6, 1}}});
  writedataset("id3", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}});
  const result r = runanswers(answers("r", corr, "Minimum Residuals", "None", "10", "1") +
                                  answers("id3", corr, "Principal Components", "None", "", "0.5"),
                              {"FactorAnalysis1Click", "FactorAnalysis1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Opposite sign convergence: TRUE")) << r.out;
  EXPECT_TRUE(has(logtext(r.out, 1), "MINIMUM RESIDUALS")) << r.out;
  EXPECT_TRUE(has(logtext(r.out, 1), "Factor loadings saved as dataset")) << r.out;
  const dsvalues id = readdataset("Loadings");
  EXPECT_EQ(id.nc, 2);
}

TEST_F(factorvtrun, MinimumResidualsWithoutConvergence) {
  // The first factor of this matrix converges; the second, on the
  // residuals, is still moving after the 50 iterations: a box, and the run
  // goes on with the one factor.
  writedataset("r4", {{{1, 0.7, 0.3, 0.5}, {0.7, 1, -0.05, 0.55}, {0.3, -0.05, 1, 0.2}, {0.5, 0.55, 0.2, 1}}});
  const result r = runanswers(answers("r4", corr, "Minimum Residuals", "None", "4", "1"), {"FactorAnalysis1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message Warning: MINRES procedure failed to converge.")) << r.out;
  const dsvalues l = readdataset("Loadings");
  ASSERT_EQ(l.nc, 1);
  // The eigenvalue is the loadings' sum of squares.
  double ss = 0;
  for (int i = 1; i <= 4; ++i) ss += l.at(1, i, 1) * l.at(1, i, 1);
  const dsvalues e = readdataset("Eigen");
  EXPECT_NEAR(e.at(1, 1, 1), ss, 1e-4);
  EXPECT_GT(ss, 1);
  EXPECT_EQ(e.at(1, 2, 1), 0);
}

TEST_F(factorvtrun, MinimumResidualsLoadings) {
  writedataset("r", {{{1, 0.6}, {0.6, 1}}});
  const result r = runanswers(answers("r", corr, "Minimum Residuals", "None", "1", "1"), {"FactorAnalysis1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const dsvalues l = readdataset("Loadings");
  ASSERT_EQ(l.nc, 1);
  EXPECT_NEAR(l.at(1, 1, 1), std::sqrt(0.6), 1e-3);
  EXPECT_NEAR(l.at(1, 2, 1), std::sqrt(0.6), 1e-3);
  EXPECT_NEAR(readdataset("Eigen").at(1, 1, 1), 1.2, 1e-3);
}

// A missing correlation, in the only matrix or in the second of two, is
// refused by name: the outputs of the earlier run stay byte for byte.
TEST_F(factorvtrun, MissingCorrelationIsRefused) {
  writedataset("r", {{{1, 0.6}, {0.6, 1}}}, {"a", "b"}, {"a", "b"});
  writedataset("rgap", {{{1, 0.6, 0.2}, {0.6, 1, 1E38}, {0.2, 1E38, 1}}});
  writedataset("later", {{{1, 0.6}, {0.6, 1}}, {{1, 1E38}, {1E38, 1}}}, {}, {}, {"p", "q"});
  const std::string pc = "Principal Components";
  const result first = runanswers(answers("r", corr, pc, "None", "2", "1"), {"FactorAnalysis1Click"});
  ASSERT_EQ(first.code, 0) << first.err;
  const std::string loadings = pairbytes("Loadings"), eigen = pairbytes("Eigen");
  const result r = runanswers(answers("rgap", corr, pc, "None", "2", "1") + answers("later", corr, pc, "None", "2", ""),
                              {"FactorAnalysis1Click", "FactorAnalysis1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(occurrences(r.out,
                        "=== message ERROR: The correlation of variables 2 and 3 in rgap is missing; factor "
                        "analysis needs every correlation. Nothing was saved."),
            1u)
      << r.out;
  EXPECT_TRUE(has(r.out,
                  "=== message ERROR: The correlation of variables 1 and 2 in later (matrix 2) is missing; "
                  "factor analysis needs every correlation. Nothing was saved."))
      << r.out;
  EXPECT_FALSE(has(r.out, "1" + std::string(37, '0'))) << "no eigenvalue of the missing value's size";
  EXPECT_EQ(pairbytes("Loadings"), loadings);
  EXPECT_EQ(pairbytes("Eigen"), eigen);
}

TEST_F(factorvtrun, LevelsAndRefusals) {
  // Two levels: the minimum is ignored (and stays 0), so both components
  // of each level are kept. A constant third column ends the run with its
  // log; Cancel and a bad number of factors (refused on OK) run nothing.
  writedataset("two", {{{1, 0.6}, {0.6, 1}}, {{1, 0}, {0, 1}}}, {}, {}, {"p", "q"});
  writedataset("flat", {{{1, 2, 5}, {2, 1, 5}, {3, 3, 5}}});
  const result r = runanswers(
      answers("two", corr, "Principal Components", "None", "2", "1") +
          answers("flat", rawdata, "Principal Components", "None", "2", "") + "form TFactorsDlg\npress Cancel\n" +
          answers("two", corr, "Principal Components", "None", "ten", "") + "press Cancel\n",
      {"FactorAnalysis1Click", "FactorAnalysis1Click", "FactorAnalysis1Click", "FactorAnalysis1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string two = logtext(r.out, 1);
  EXPECT_TRUE(has(two, "Mineigen condition ignored for datasets with multiple layers.")) << two;
  EXPECT_TRUE(has(two, "Matrix q in dataset two"));
  const dsvalues l = readdataset("Loadings");
  ASSERT_EQ(l.nm, 2);
  ASSERT_EQ(l.nc, 2);
  EXPECT_NEAR(l.at(1, 1, 1), std::sqrt(0.8), 1e-5);
  EXPECT_NEAR(std::fabs(l.at(1, 1, 2)), std::sqrt(0.2), 1e-5);
  EXPECT_EQ(l.mats, (std::vector<std::string>{"p", "q"}));
  const std::string flat = logtext(r.out, 2);
  EXPECT_TRUE(has(flat, "Minimum eigenvalue to retain:           0\n")) << flat;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Variable 3 has no variance.")) << r.out;
  EXPECT_FALSE(has(flat, "saved as dataset"));
  EXPECT_FALSE(exists("Scores"));
  EXPECT_EQ(logtext(r.out, 3), "");
  EXPECT_TRUE(has(r.out, "=== message Number of factors: not a whole number from 1 to 32767: ten")) << r.out;
}

}  // namespace
}  // namespace vt::test
