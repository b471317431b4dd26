// End to end: the statistic commands give the same result whatever the
// data's unit (times 1E-8 or 1E8) and, where the statistic does not depend
// on the origin, shifted by 2000. Each row names its command by its menu
// handler; every version of the data runs in one driver process. These are
// the hand-worked cases beside the table of every command
// (shell/test_commandtable.cpp), whose rows declare how each command's
// outputs follow the unit and which runs every one of them on its own
// fixture; each test checks that it ran the commands it is said to cover.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

// The numbers after the label on the first line of log that starts (after
// blanks) with it and a blank; after skip such lines when asked.
std::vector<double> numbersafter(const std::string& log, const std::string& label, int skip = 0) {
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    const std::size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos || line.compare(at, label.size() + 1, label + " ") != 0) continue;
    if (skip-- > 0) continue;
    std::istringstream rest(line.substr(at + label.size()));
    std::vector<double> v;
    for (double x; rest >> x;) v.push_back(x);
    return v;
  }
  return {};
}

// The numbers after text on the first line of log that holds it.
std::vector<double> numbersbehind(const std::string& log, const std::string& text) {
  const std::size_t at = log.find(text);
  if (at == std::string::npos) return {};
  const std::size_t from = at + text.size();
  std::istringstream rest(log.substr(from, log.find('\n', from) - from));
  std::vector<double> v;
  for (double x; rest >> x;) v.push_back(x);
  return v;
}

// One value of a report: where it stands (label, which number after it)
// and how it follows the data: by the unit to this power, or not at all.
struct reading {
  std::string label;
  std::size_t at;
  int power;  // 0: the same whatever the unit; 1 or 2: times unit or unit^2
};
// A version of the data: its unit, whether it is shifted, and the answers
// that run the command on it.
struct version {
  double unit;
  std::string answers;
};
struct unitsrow {
  std::string handler;
  std::vector<reading> readings;
  std::vector<version> versions;  // the first in unit 1, unshifted
  std::vector<double> expected;   // of the first, worked independently
  double tolerance;               // relative: what the report's digits carry
};

// The test that runs each command's case.
const std::map<std::string, std::string> cases = {
    {"Anova1Click", "StatisticsDoNotFollowTheUnitOrTheOrigin"},
    {"TTest1Click", "StatisticsDoNotFollowTheUnitOrTheOrigin"},
    {"QAPRegressionwmissing1Click", "RegressionCoefficientsFollowTheUnits"},
    {"FullPartialling1Click", "RegressionCoefficientsFollowTheUnits"},
    {"DekkerPartialling1Click", "RegressionCoefficientsFollowTheUnits"},
    {"CategoricalAttributes1Click", "AnovaDensityDoesNotFollowTheUnitOrTheOrigin"},
    {"SVD1Click", "SingularValuesKeepTheirDigits"},
    {"QAPCorrelation1Click", "QapCorrelationDoesNotFollowTheUnitOrTheOrigin"},
    {"QAPCorrelation2Click", "QapCorrelationDoesNotFollowTheUnitOrTheOrigin"},
    {"Similarities1Click", "SimilarityCorrelationsDoNotFollowTheUnitOrTheOrigin"},
    {"Metric2Click", "ScalingAndDecompositionsDoNotFollowTheUnit"},
    {"NonMetric1Click", "ScalingAndDecompositionsDoNotFollowTheUnit"},
    {"NewNonMetricMDS1Click", "ScalingAndDecompositionsDoNotFollowTheUnit"},
    {"FactorAnalysis1Click", "ScalingAndDecompositionsDoNotFollowTheUnit"},
    {"Correspondence1Click", "ScalingAndDecompositionsDoNotFollowTheUnit"},
    {"EigenvectorsEigenvalues1Click", "ScalingAndDecompositionsDoNotFollowTheUnit"},
    {"Correlationsamongcolumnsacrossdatasets1Click", "ScalingAndDecompositionsDoNotFollowTheUnit"},
    {"Regression2Click", "TestsOfHypothesesDoNotFollowTheUnit"},
    {"NewSemiPartiallingMRQAP1Click", "TestsOfHypothesesDoNotFollowTheUnit"},
    {"IntervalAttributes1Click", "TestsOfHypothesesDoNotFollowTheUnit"},
    {"Pairedsamenodes1Click", "TestsOfHypothesesDoNotFollowTheUnit"},
    {"Independentdifferentnodes1Click", "TestsOfHypothesesDoNotFollowTheUnit"},
    {"QAPRelationalCrosstabs1Click", "TestsOfHypothesesDoNotFollowTheUnit"},
    {"Profit1Click", "TestsOfHypothesesDoNotFollowTheUnit"},
    {"ICTIndividualChangeTendencies1Click", "ChangeTendenciesDoNotFollowTheAttributesUnit"},
    {"Partition2Click", "ProximityComparisonsDoNotFollowTheUnit"},
    {"OverlappingGroups1Click", "ProximityComparisonsDoNotFollowTheUnit"},
};

class unitsvtrun : public analysisvtrun {
 protected:
  // The driver as the base runs it; the handlers of a whole run are noted
  // as run.
  result runanswers(const std::string& answers, const std::vector<std::string>& handlers) const {
    result r = analysisvtrun::runanswers(answers, handlers);
    if (r.code == 0) ran_.insert(handlers.begin(), handlers.end());
    return r;
  }
  // Each command this test is said to cover ran.
  void TearDown() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (const auto& [handler, owner] : cases)
      if (owner == test) {
        EXPECT_TRUE(ran_.count(handler)) << "the case of " << handler << " did not run";
      }
    analysisvtrun::TearDown();
  }
  void check(const unitsrow& row) const {
    SCOPED_TRACE(row.handler);
    std::string answers;
    for (const version& v : row.versions) answers += v.answers;
    const result r = runanswers(answers, std::vector<std::string>(row.versions.size(), row.handler));
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<double> base;
    for (std::size_t k = 0; k < row.versions.size(); ++k) {
      SCOPED_TRACE(testing::Message() << "version " << k << " unit " << row.versions[k].unit);
      const std::string log = logtext(r.out, static_cast<int>(k) + 1);
      for (std::size_t i = 0; i < row.readings.size(); ++i) {
        const reading& g = row.readings[i];
        const std::vector<double> v = numbersafter(log, g.label);
        ASSERT_GT(v.size(), g.at) << g.label << "\n" << log;
        const double got = v[g.at] / std::pow(row.versions[k].unit, g.power);
        const double want = row.expected[i];
        EXPECT_NEAR(got, want, row.tolerance * std::max(1.0, std::fabs(want))) << g.label << " " << g.at;
      }
    }
  }
  mutable std::set<std::string> ran_;
};

// Each case names a test of this program.
TEST_F(unitsvtrun, EveryCaseNamesATest) {
  std::set<std::string> tests;
  const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
  for (int k = 0; k < suite->total_test_count(); ++k) tests.insert(suite->GetTestInfo(k)->name());
  for (const auto& [handler, test] : cases) EXPECT_TRUE(tests.count(test)) << handler << ": no test " << test;
}

TEST_F(unitsvtrun, StatisticsDoNotFollowTheUnitOrTheOrigin) {
  // y and its versions in columns 1 to 3, whole k and 2000 + k / 256 in 4
  // and 5 (exact in single precision, as the values are kept), three groups
  // of four in 6, two of six in 7. No two choices of cases sum to the same
  // y: 1E-8 times a tie of whole numbers is no tie in single precision.
  const std::vector<double> y = {3.141593, 7.389056,  4.472136,  9.869604, 12.182494, 5.436564,
                                 8.539734, 15.154262, 11.090355, 6.283185, 14.778112, 10.049876};
  const std::vector<double> k = {3, 7, 4, 9, 12, 5, 8, 15, 11, 6, 14, 10};
  levels u(1);
  for (std::size_t c = 0; c < y.size(); ++c)
    u[0].push_back({y[c], y[c] * 1E-8, y[c] * 1E8, k[c], 2000 + k[c] / 256, static_cast<double>(c / 4 + 1),
                    static_cast<double>(c / 6 + 1)});
  writedataset("U", u);
  auto nodal = [](const std::string& form, int column, int groups) {
    return "form " + form + "\nset InputY = \"U COL " + std::to_string(column) + "\"\nset InputX = \"U COL " +
           std::to_string(groups) + "\"\nset NoPerms = \"2000\"\nset RSeed = \"7\"\npress OK\n";
  };
  // Sums of squares about the mean worked in double from y: between
  // 47.6153, within 117.6986, total 165.3140, F = (47.6153 / 2) / (117.6986 / 9);
  // from k as exact fractions: 307 / 6, 227 / 2, 494 / 3, F = 921 / 454.
  const std::vector<reading> anovafields = {{"Treatment", 1, 2}, {"Treatment", 2, 0}, {"Error", 1, 2}, {"Total", 1, 2}};
  check({"Anova1Click",
         anovafields,
         {{1, nodal("TAnovaDialog", 1, 6)}, {1E-8, nodal("TAnovaDialog", 2, 6)}, {1E8, nodal("TAnovaDialog", 3, 6)}},
         {47.61532584768515, 1.8204879251736985, 117.69864735254373, 165.31397320022887},
         1e-4});
  check({"Anova1Click",
         anovafields,
         {{1, nodal("TAnovaDialog", 4, 6)}, {1.0 / 256, nodal("TAnovaDialog", 5, 6)}},
         {307.0 / 6, 921.0 / 454, 227.0 / 2, 494.0 / 3},
         1e-4});
  // The significances of every version are the first one's, to the digit:
  // ANOVA's of k and 2000 + k / 256 (uncentred ties made the latter 1),
  // the t-test's of each version of y and of k and its shift.
  const result r = runanswers(
      nodal("TAnovaDialog", 4, 6) + nodal("TAnovaDialog", 5, 6) + nodal("TTTestDialog", 1, 7) +
          nodal("TTTestDialog", 2, 7) + nodal("TTTestDialog", 3, 7) + nodal("TTTestDialog", 4, 7) +
          nodal("TTTestDialog", 5, 7),
      {"Anova1Click", "Anova1Click", "TTest1Click", "TTest1Click", "TTest1Click", "TTest1Click", "TTest1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<double> shifted = numbersafter(logtext(r.out, 2), "Treatment");
  ASSERT_EQ(shifted.size(), 4u);
  EXPECT_EQ(shifted[3], numbersafter(logtext(r.out, 1), "Treatment").at(3));
  EXPECT_LT(shifted[3], 0.5);
  // The t-test's line under the rule: the difference in means, then the
  // three significances.
  auto ttest = [&](int at) {
    const std::string log = logtext(r.out, at);
    const std::size_t line = log.find('\n', log.find(" ====", log.find("in Means"))) + 1;
    std::istringstream rest(log.substr(line, log.find('\n', line) - line));
    std::vector<double> v;
    for (double x; rest >> x;) v.push_back(x);
    return v;
  };
  auto significances = [](std::vector<double> v) {
    if (!v.empty()) v.erase(v.begin());
    return v;
  };
  const std::vector<double> t = ttest(3);
  ASSERT_EQ(t.size(), 4u) << logtext(r.out, 3);
  // The difference in its own digits at every unit: -3.9006795 from y by
  // hand, -4 from k and -4 / 256 from its shift.
  const double units[] = {1, 1E-8, 1E8};
  for (int at = 3; at <= 5; ++at) {
    const std::vector<double> v = ttest(at);
    ASSERT_EQ(v.size(), 4u) << logtext(r.out, at);
    EXPECT_NEAR(v[0] / units[at - 3], -3.9006795, 1e-3) << logtext(r.out, at);
    // The groups' means in their own digits: 42.491447 / 6 and 65.895524 / 6.
    const std::vector<double> means = numbersbehind(logtext(r.out, at), "Mean");
    ASSERT_EQ(means.size(), 2u) << logtext(r.out, at);
    EXPECT_NEAR(means[0] / units[at - 3], 7.0819078, 1e-3) << logtext(r.out, at);
    EXPECT_NEAR(means[1] / units[at - 3], 10.982587, 1e-3) << logtext(r.out, at);
    EXPECT_EQ(significances(v), significances(t)) << at;
  }
  const std::vector<double> whole = ttest(6), far = ttest(7);
  ASSERT_EQ(whole.size(), 4u) << logtext(r.out, 6);
  ASSERT_EQ(far.size(), 4u) << logtext(r.out, 7);
  EXPECT_EQ(whole[0], -4);
  EXPECT_EQ(far[0], -4.0 / 256) << logtext(r.out, 7);
  EXPECT_EQ(significances(far), significances(whole));
}

// Y = 2 X1 - X2 + 3 with integer noise off the diagonal, its fit worked in
// exact rational arithmetic over the 30 cells: the Y-permutation form's
// coefficients follow Y's unit and X1's unit as least squares do.
TEST_F(unitsvtrun, RegressionCoefficientsFollowTheUnits) {
  const matrixrows x1 = {{0, 4, 2, 5, 2, 5}, {5, 0, 5, 4, 0, 3}, {1, 5, 0, 0, 1, 0},
                         {2, 3, 1, 0, 3, 4}, {0, 4, 1, 0, 0, 5}, {1, 3, 2, 1, 3, 0}};
  const matrixrows x2 = {{0, 1, 0, 1, 4, 4}, {3, 0, 1, 1, 0, 0}, {1, 1, 0, 1, 1, 2},
                         {2, 1, 4, 0, 1, 1}, {1, 3, 2, 0, 0, 2}, {3, 1, 1, 2, 0, 0}};
  const matrixrows yn = {{0, 10, 7, 14, 5, 7}, {12, 0, 12, 8, 3, 9}, {4, 13, 0, 2, 3, 2},
                         {6, 7, -1, 0, 8, 8},  {2, 9, 1, 5, 0, 12},  {2, 9, 8, 1, 10, 0}};
  auto times = [](matrixrows m, double f) {
    for (auto& r : m)
      for (double& v : r) v *= f;
    return m;
  };
  writedataset("X1", {x1});
  writedataset("X1s", {times(x1, 1E-8)});
  writedataset("X2", {x2});
  writedataset("Y", {yn});
  writedataset("Ys", {times(yn, 1E-8)});
  writedataset("Yb", {times(yn, 1E8)});
  auto qap2 = [](const std::string& dep, const std::string& ind) {
    return "form TQAP2Dialog\nset InputDep = " + dep + "\nset InputInd = \"" + ind +
           "\"\nset NoPerms = 50\nset RandomSeed = 11\nset Diagonal = No\nset dlg_efn = pred\npress OK\n";
  };
  const double b1 = 2.081328451882845, b2 = -1.1472280334728033, b0 = 3.117520920502092;
  const double beta1 = 0.9232263909594444;
  // Y's unit scales every coefficient; X1's unit alone would scale b1 by its
  // inverse, so that version reads b1 apart.
  const unitsrow byy = {"QAPRegressionwmissing1Click",
                        {{"Intercept", 0, 1}, {"X1", 0, 1}, {"X2", 0, 1}, {"X1", 1, 0}},
                        {{1, qap2("Y", "X1 X2")}, {1E-8, qap2("Ys", "X1 X2")}, {1E8, qap2("Yb", "X1 X2")}},
                        {b0, b1, b2, beta1},
                        5e-5};
  check(byy);
  // X1 in 1E-8 units, and X1 as 2000 + X1 / 32 (exact in single
  // precision): b1 times 1E8 or 32, the intercept less 2000 times the new
  // slope, the rest the same, in the three forms that share the report.
  matrixrows far = x1;
  for (auto& r : far)
    for (double& v : r) v = 2000 + v / 32;
  writedataset("X1o", {far});
  const std::vector<std::string> forms = {"QAPRegressionwmissing1Click", "FullPartialling1Click",
                                          "DekkerPartialling1Click"};
  std::string answers;
  std::vector<std::string> handlers;
  for (const std::string& h : forms) {
    answers += qap2("Y", "X1 X2") + qap2("Y", "X1s X2") + qap2("Y", "X1o X2");
    handlers.insert(handlers.end(), {h, h, h});
  }
  const result r = runanswers(answers, handlers);
  ASSERT_EQ(r.code, 0) << r.err;
  for (std::size_t f = 0; f < forms.size(); ++f) {
    SCOPED_TRACE(forms[f]);
    const int at = static_cast<int>(3 * f) + 1;
    const std::vector<double> base = numbersafter(logtext(r.out, at), "X1");
    const std::vector<double> small = numbersafter(logtext(r.out, at + 1), "X1s");
    ASSERT_GE(small.size(), 3u) << logtext(r.out, at + 1);
    ASSERT_GE(base.size(), 3u) << logtext(r.out, at);
    EXPECT_NEAR(small[0] * 1E-8, b1, 5e-5 * b1);
    EXPECT_NEAR(small[1], beta1, 1e-6);
    EXPECT_EQ(small[2], base[2]);
    const std::string farlog = logtext(r.out, at + 2);
    const std::vector<double> shifted = numbersafter(farlog, "X1o"), other = numbersafter(farlog, "X2"),
                              intercept = numbersafter(farlog, "Intercept");
    ASSERT_GE(shifted.size(), 3u) << farlog;
    ASSERT_GE(other.size(), 1u) << farlog;
    ASSERT_GE(intercept.size(), 1u) << farlog;
    EXPECT_NEAR(shifted[0], 32 * b1, 1e-5 * 32 * b1);
    EXPECT_NEAR(shifted[1], beta1, 1e-6);
    EXPECT_NEAR(other[0], b2, 1e-5 * std::fabs(b2));
    EXPECT_NEAR(intercept[0], b0 - 2000 * 32 * b1, 1e-5 * 2000 * 32 * b1);
  }
}

// Anova density models: a 4-actor network worked by hand (in-group density
// 1, the rest 1/8, R-square 0.7), and the same cells as 2000 + a / 256 and
// times 1E8. The model fit line (R-square, its significance, N) is the
// first one's, to the digit; the coefficients follow the unit and the
// intercept the origin too.
TEST_F(unitsvtrun, AnovaDensityDoesNotFollowTheUnitOrTheOrigin) {
  const matrixrows a = {{0, 1, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}};
  auto form = [&a](double origin, double unit) {
    matrixrows m = a;
    for (auto& r : m)
      for (double& v : r) v = origin + v * unit;
    return m;
  };
  writedataset("NET", {a});
  writedataset("NETs", {form(2000, 1.0 / 256)});
  writedataset("NETb", {form(0, 1E8)});
  writedataset("ATT", {{{2}, {2}, {5}, {5}}});
  auto answers = [](const std::string& input) {
    return "form TCatAutoCDlg\nset InputFn = \"" + input +
           "\"\nset Attributes = \"ATT col 1\"\nset Model = \"Constant Homophily\"\nset Seed = 7\nset NoPerms = "
           "200\npress OK\n";
  };
  const std::string handler = "CategoricalAttributes1Click";
  const result r = runanswers(answers("NET") + answers("NETs") + answers("NETb"), {handler, handler, handler});
  ASSERT_EQ(r.code, 0) << r.err;
  auto fitline = [&](int k) {
    const std::string log = logtext(r.out, k);
    std::size_t at = log.find("MODEL FIT");
    for (int skip = 0; skip < 4 && at != std::string::npos; ++skip) at = log.find('\n', at) + 1;
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
  };
  const std::string base = fitline(1);
  EXPECT_EQ(base.substr(0, 18), "   0.700     0.670") << logtext(r.out, 1);
  EXPECT_EQ(fitline(2), base) << logtext(r.out, 2);
  EXPECT_EQ(fitline(3), base) << logtext(r.out, 3);
  struct coefficient {
    int log;
    double ingroup, intercept;
  };
  for (const coefficient c : {coefficient{1, 0.875, 0.125}, coefficient{2, 0.875 / 256, 2000 + 0.125 / 256},
                              coefficient{3, 0.875E8, 0.125E8}}) {
    const std::string log = logtext(r.out, c.log);
    const std::vector<double> in = numbersafter(log, "In-group"), b0 = numbersafter(log, "Intercept");
    ASSERT_GE(in.size(), 2u) << log;
    ASSERT_GE(b0.size(), 1u) << log;
    EXPECT_NEAR(in[0], c.ingroup, 1e-6 + 1e-9 * c.ingroup) << log;
    EXPECT_NEAR(b0[0], c.intercept, 1e-6 + 1e-9 * c.intercept) << log;
    EXPECT_EQ(in.at(1), numbersafter(logtext(r.out, 1), "In-group").at(1));
  }
}

// The SVD of a 3 x 2 matrix with singular values 3 and 2 (PRE 0.623 and
// 0.377, as at unit scale), times 1E-8 and 1E8: the values in their own
// digits, the shares and PRE the same.
TEST_F(unitsvtrun, SingularValuesKeepTheirDigits) {
  const matrixrows m = {{3, 0}, {0, 2}, {0, 0}};
  auto times = [&m](double f) {
    matrixrows t = m;
    for (auto& r : t)
      for (double& v : r) v *= f;
    return t;
  };
  writedataset("M", {m});
  writedataset("Ms", {times(1E-8)});
  writedataset("Mb", {times(1E8)});
  auto svd = [](const std::string& input) {
    return "form TSVDDialog\nset InputFn = " + input +
           "\nset NoFactors = 2\nset HowToScale = Axes\nset Reconstruct = No\nset prefix = \"" + input +
           "\"\npress OK\n";
  };
  check({"SVD1Click",
         {{"1:", 0, 1}, {"1:", 1, 0}, {"1:", 4, 0}, {"2:", 0, 1}, {"2:", 3, 0}},
         {{1, svd("M")}, {1E-8, svd("Ms")}, {1E8, svd("Mb")}},
         {3, 60, 0.623, 2, 0.377},
         1e-3});
}

// The older QAP correlation of two 5 x 5 valued matrices over the cells off
// the diagonal (Pearson r = -0.157647 worked in exact fractions), O times
// 2^-27 and 1E8 and as 2000 + O / 256: r, its significance, mean and deviation over
// the permutations and the two proportions are the first version's, to the
// digit.
TEST_F(unitsvtrun, QapCorrelationDoesNotFollowTheUnitOrTheOrigin) {
  const matrixrows o = {{0, 3, 1, 4, 1}, {5, 0, 2, 6, 5}, {3, 5, 0, 8, 9}, {7, 9, 3, 0, 2}, {3, 8, 4, 6, 0}};
  const matrixrows st = {{0, 1, 2, 0, 3}, {2, 0, 1, 1, 0}, {0, 3, 0, 2, 2}, {1, 0, 2, 0, 1}, {3, 1, 0, 2, 0}};
  auto form = [](matrixrows m, double origin, double unit) {
    for (auto& r : m)
      for (double& v : r) v = origin + v * unit;
    return m;
  };
  writedataset("O", {o});
  // 2^-27, about 1E-8, keeps whole numbers' ties exact in single cells.
  writedataset("Os", {form(o, 0, std::ldexp(1.0, -27))});
  writedataset("Ob", {form(o, 0, 1E8)});
  writedataset("Oo", {form(o, 2000, 1.0 / 256)});
  writedataset("S", {st});
  auto answers = [](const std::string& observed, const std::string& structure) {
    return "form TQAPDialog\nset InputData = \"" + observed + "\"\nset InputStruct = \"" + structure +
           "\"\nset NoPerms = 200\nset RandomSeed = 5\npress OK\n";
  };
  const std::string handler = "QAPCorrelation1Click";
  const result r = runanswers(answers("O", "S") + answers("Os", "S") + answers("Ob", "S") + answers("Oo", "S"),
                              std::vector<std::string>(4, handler));
  ASSERT_EQ(r.code, 0) << r.err;
  auto pearson = [&](int k) {
    const std::string log = logtext(r.out, k);
    const std::size_t at = log.find("Pearson Correlation:");
    if (at == std::string::npos) return std::vector<double>{};
    const std::size_t from = at + std::string("Pearson Correlation:").size();
    std::istringstream rest(log.substr(from, log.find('\n', from) - from));
    std::vector<double> v;
    for (double x; rest >> x;) v.push_back(x);
    return v;
  };
  const std::vector<double> base = pearson(1);
  ASSERT_GE(base.size(), 6u) << logtext(r.out, 1);
  EXPECT_NEAR(base[0], -0.157647, 5e-4);
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(pearson(k), base) << logtext(r.out, k);

  // The newer command, fast and detailed, on the same four versions: its
  // correlation dataset holds r (numpy's corrcoef: -0.1576469508615883)
  // and the p-value of the first version in each.
  auto newer = [](const std::string& observed, const std::string& type, const std::string& output) {
    return "form Tqapcorrdlg\nset Memo1 = \"" + observed +
           "\\nS\"\nset \"Number of Permutations:\" = 200\nset \"Random Number Seed:\" = 5\nset \"Type of "
           "analysis to run:\" = \"" +
           type + "\"\nset pResultsFn = \"" + output + "\"\npress OK\n";
  };
  const std::vector<std::string> observed = {"O", "Os", "Ob", "Oo"};
  for (const std::string type : {"Fast: no missing values allowed", "Detailed (missing values ok)"}) {
    SCOPED_TRACE(type);
    std::string script;
    for (const std::string& o : observed) script += newer(o, type, "r" + o);
    const result q = runanswers(script, std::vector<std::string>(observed.size(), "QAPCorrelation2Click"));
    ASSERT_EQ(q.code, 0) << q.err;
    const dsvalues first = readdataset("rO");
    ASSERT_EQ(first.nm, 2);
    for (const std::string& o : observed) {
      const dsvalues v = readdataset("r" + o);
      ASSERT_EQ(v.nm, 2) << o;
      EXPECT_NEAR(v.at(1, 2, 1), -0.1576469508615883, 1e-5) << o;
      EXPECT_EQ(v.at(2, 2, 1), first.at(2, 2, 1)) << o;
    }
  }
}

// Similarities' Pearson correlations among the three columns of a 6 x 3
// matrix (numpy's corrcoef: 0.395638, 0.321211, 0.750824), the cells times
// 1E-8 and 1E8 and as 2000 + w / 256.
TEST_F(unitsvtrun, SimilarityCorrelationsDoNotFollowTheUnitOrTheOrigin) {
  const matrixrows w = {{3, 1, 4}, {1, 5, 9}, {2, 6, 5}, {3, 5, 8}, {9, 7, 9}, {3, 2, 3}};
  auto form = [&w](double origin, double unit) {
    matrixrows m = w;
    for (auto& r : m)
      for (double& v : r) v = origin + v * unit;
    return m;
  };
  const std::vector<std::string> names = {"W", "Ws", "Wb", "Wo"};
  writedataset("W", {w});
  writedataset("Ws", {form(0, 1E-8)});
  writedataset("Wb", {form(0, 1E8)});
  writedataset("Wo", {form(2000, 1.0 / 256)});
  std::string script;
  for (const std::string& n : names)
    script += "form TSimilaritiesDlg\nset InputFn = \"" + n +
              "\"\nset WhichMeasure = \"Correlation\"\nset RowCols = \"Columns\"\nset Diagonal = Yes\npress OK\n";
  const result r = runanswers(script, std::vector<std::string>(names.size(), "Similarities1Click"));
  ASSERT_EQ(r.code, 0) << r.err;
  for (const std::string& n : names) {
    const dsvalues v = readdataset(n + "-Sim");
    ASSERT_EQ(v.nr, 3) << n;
    EXPECT_NEAR(v.at(1, 2, 1), 0.3956384626727193, 1e-5) << n;
    EXPECT_NEAR(v.at(1, 3, 1), 0.3212109878046054, 1e-5) << n;
    EXPECT_NEAR(v.at(1, 3, 2), 0.7508240602452523, 1e-5) << n;
    EXPECT_NEAR(v.at(1, 2, 2), 1, 1e-6) << n;
  }
}

// The rows as origin + unit * each value.
matrixrows scaled(matrixrows m, double unit, double origin = 0) {
  for (auto& r : m)
    for (double& v : r) v = origin + v * unit;
  return m;
}

// The versions of the data a case runs: a suffix of the dataset names, the
// unit and the origin.
struct scale {
  std::string suffix;
  double unit, origin;
};
const std::vector<scale> unitsonly = {{"", 1, 0}, {"s", 1E-8, 0}, {"b", 1E8, 0}};

// Metric and non-metric MDS of five points, factor analysis of seven cases
// of three variables, correspondence analysis and the eigen-decomposition
// of a 3 x 3 table, and the correlations of its columns, times 1E-8 and 1E8
// (and the raw data plus 2000 where the origin does not count): stress,
// coordinates, loadings, singular values and correlations are the first
// version's; eigenvalues and the table's sums follow the unit.
TEST_F(unitsvtrun, ScalingAndDecompositionsDoNotFollowTheUnit) {
  const matrixrows d = {{0, 3, 4, 5, 7}, {3, 0, 5, 4, 6}, {4, 5, 0, 3, 2}, {5, 4, 3, 0, 4}, {7, 6, 2, 4, 0}};
  const matrixrows x = {{3, 1, 4}, {1, 5, 9}, {2, 6, 5}, {3, 5, 8}, {9, 7, 9}, {3, 2, 3}, {8, 4, 6}};
  const matrixrows a = {{1, 2, 0}, {3, 1, 2}, {0, 4, 1}};
  std::vector<scale> raw = unitsonly;
  raw.push_back({"o", 1.0 / 256, 2000});
  std::string script;
  std::vector<std::string> handlers;
  for (const scale& v : raw) {
    const std::string n = v.suffix;
    writedataset("X" + n, {scaled(x, v.unit, v.origin)});
    script += "form TFactorsDlg\nset InputFn = X" + n +
              "\nset Method = Principal Components\nset Rotation = None\nset NoFactors = 2\nset OutputLoadings = L" +
              n + "\npress OK\n";
    script += "form TCorrColsAcrossDatasets\nset Memo1 = \"X" + n + "\"\nset OutputFn = C" + n + "\npress OKBtn\n";
    handlers.insert(handlers.end(), {"FactorAnalysis1Click", "Correlationsamongcolumnsacrossdatasets1Click"});
    if (v.origin != 0) continue;
    writedataset("D" + n, {scaled(d, v.unit)});
    writedataset("A" + n, {scaled(a, v.unit)});
    script += "form TMMDSDialog\nset InputFn = D" + n +
              "\nset NoDims = 1\nset Similarities = Dissimilarities\nset StartConfig = Classic\nset UseEuc = "
              "No\nset OutputFn = mm" +
              n + "\npress OK\n";
    for (const std::string out : {"nm", "nn"})
      script +=
          "form TMDSDialog\nset InputFn = D" + n +
          "\nset Similarities = Dissimilarities\nset NoDims = 1\nset StartConfig = Metric\nset OutputFn = " + out + n +
          "\npress OK\n";
    script += "form TCorrespondenceDlg\nset InputFn = A" + n +
              "\nset NoFactors = 2\nset HowToScale = Coordinates\nset Reconstruct = No\nset KeepTrivial = "
              "No\nset OutputRow = A" +
              n + "r\nset OutputCol = A" + n + "c\nset OutputSV = A" + n + "sv\nset OutputMat = A" + n +
              "rec\nset OutputComb = A" + n + "rc\npress OK\n";
    script += "form TAsymEigenDecomposition\nset InputFn = A" + n + "\nset Extract = \"All eigenvectors\"\npress OK\n";
    handlers.insert(handlers.end(), {"Metric2Click", "NonMetric1Click", "NewNonMetricMDS1Click", "Correspondence1Click",
                                     "EigenvectorsEigenvalues1Click"});
  }
  const result r = runanswers(script, handlers);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(has(r.out, "=== message")) << r.out;
  // Worked in double from the data: the columns' correlations, the first
  // principal component's loadings, the table's singular values, 1 -+ 14^0.5.
  const double correlations[3][3] = {{1, 0.29663452858878175, 0.23872279298742424},
                                     {0.29663452858878175, 1, 0.7515664644844356},
                                     {0.23872279298742424, 0.7515664644844356, 1}};
  const double loadings[] = {0.5315358280472839, 0.9111069336882038, 0.8925735119803188};
  for (const scale& v : raw) {
    SCOPED_TRACE("unit " + std::to_string(v.unit) + " origin " + std::to_string(v.origin));
    const dsvalues c = readdataset("C" + v.suffix), l = readdataset("L" + v.suffix);
    ASSERT_EQ(c.nr, 3);
    ASSERT_EQ(l.nr, 3);
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) EXPECT_NEAR(c.at(1, i, j), correlations[i - 1][j - 1], 1e-5) << i << " " << j;
      EXPECT_NEAR(std::fabs(l.at(1, i, 1)), loadings[i - 1], 1e-5) << i;
    }
  }
  const std::vector<double> singular = {0.5965120909428636, 0.2506473997666174};
  const std::vector<double> eigen = {1 - std::sqrt(14.0), 1, 1 + std::sqrt(14.0)};
  const dsvalues mm = readdataset("mm"), nm = readdataset("nm"), nn = readdataset("nn"), rv = readdataset("A-revecs");
  for (const scale& v : unitsonly) {
    SCOPED_TRACE("unit " + std::to_string(v.unit));
    const std::string n = v.suffix;
    for (const auto& [out, base] : {std::pair{"mm", &mm}, std::pair{"nm", &nm}, std::pair{"nn", &nn}}) {
      const dsvalues c = readdataset(out + n);
      ASSERT_EQ(c.nr, 5) << out;
      for (int i = 1; i <= 5; ++i) EXPECT_NEAR(c.at(1, i, 1), base->at(1, i, 1), 1e-5) << out << " " << i;
    }
    const dsvalues sv = readdataset("A" + n + "sv"), ev = readdataset("A" + n + "-evals"),
                   vecs = readdataset("A" + n + "-revecs");
    ASSERT_GE(sv.nr, 2);
    for (int k = 1; k <= 2; ++k) EXPECT_NEAR(sv.at(1, k, 1), singular[k - 1], 1e-5) << k;
    ASSERT_EQ(ev.nr, 3);
    ASSERT_EQ(vecs.nr, 3);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_NEAR(ev.at(1, k, 1) / v.unit, eigen[k - 1], 1e-5 * 5) << k;
      for (int i = 1; i <= 3; ++i) EXPECT_NEAR(std::fabs(vecs.at(1, i, k)), std::fabs(rv.at(1, i, k)), 1e-5);
    }
  }
  // The logs: the stress, the table's sums and the eigenvalues in the
  // data's own digits.
  // Each run writes one log, in the order of the runs: the log of the
  // handler's k-th run (0-based), of the k-th version.
  auto log = [&](const std::string& handler, std::size_t k) {
    for (std::size_t at = 0; at < handlers.size(); ++at)
      if (handlers[at] == handler && k-- == 0) return logtext(r.out, static_cast<int>(at) + 1);
    return std::string();
  };
  for (std::size_t k = 0; k < unitsonly.size(); ++k) {
    const scale& v = unitsonly[k];
    SCOPED_TRACE("unit " + std::to_string(v.unit));
    const std::string metric = log("Metric2Click", k);
    EXPECT_TRUE(has(metric, "Final Stress = 0.234 after")) << metric;
    const std::string ca = log("Correspondence1Click", k);
    const std::size_t at = ca.find('\n', ca.find("----------\n", ca.find("# of cells"))) + 1;
    std::istringstream line(ca.substr(at, ca.find('\n', at) - at));
    std::vector<double> sums;
    for (double y; line >> y;) sums.push_back(y);
    ASSERT_EQ(sums.size(), 5u) << ca;
    EXPECT_NEAR(sums[1] / v.unit, 4, 1e-4) << ca;
    EXPECT_NEAR(sums[2] / v.unit, 14, 1e-4) << ca;
    EXPECT_NEAR(sums[4] / v.unit, 14.0 / 9, 1e-3) << ca;
    const std::string eig = log("EigenvectorsEigenvalues1Click", k);
    std::vector<double> values;
    for (int k = 1; k <= 3; ++k) {
      const std::vector<double> row = numbersafter(eig, std::to_string(k));
      if (!row.empty()) values.push_back(row[0] / v.unit);
    }
    ASSERT_EQ(values.size(), 3u) << eig;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(values[k], eigen[k], 1e-4) << eig;
  }
}

// The node regression, MRQAP by double Dekker semi-partialling, Moran's I,
// both density comparisons, relational crosstabs and PROFIT on data of no
// two equal values (a permuted statistic tied with the observed one at unit
// 1 would be no tie in single precision at 1E-8), times 1E-8 and 1E8: fit,
// slopes, standardised coefficients, autocorrelation and every permutation
// significance are the first version's, the intercepts, densities, their
// deviations and the coordinates follow the unit.
TEST_F(unitsvtrun, TestsOfHypothesesDoNotFollowTheUnit) {
  matrixrows w(6, std::vector<double>(6, 0)), v = w;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      if (i != j) {
        w[i][j] = std::sqrt(3.0 + 7 * i + 3 * j + (i * j) % 5);
        v[i][j] = std::sqrt(2.0 + 5 * j + 11 * i + (i + j) % 3);
      }
  // Two relations of few values each, for the crosstabs: the permuted
  // tables depend on the categories alone.
  const matrixrows c1 = {{0, 3, 1, 2, 1, 2}, {2, 0, 2, 3, 0, 1}, {3, 1, 0, 2, 2, 0},
                         {1, 3, 3, 0, 2, 1}, {3, 2, 1, 0, 0, 1}, {2, 1, 0, 3, 1, 0}};
  const matrixrows c2 = {{0, 1, 2, 0, 2, 1}, {2, 0, 1, 1, 0, 2}, {0, 2, 0, 2, 2, 1},
                         {1, 0, 2, 0, 1, 2}, {2, 1, 0, 2, 0, 1}, {1, 2, 1, 0, 2, 0}};
  const matrixrows x = {{3.141593, 1.414214, 2.645751},  {7.389056, 5.196152, 1.732051},
                        {4.472136, 6.324555, 2.236068},  {9.869604, 4.582576, 3.316625},
                        {12.182494, 7.071068, 1.259921}, {5.436564, 2.828427, 3.605551}};
  const matrixrows xy = {{1.1, 2.3}, {3.7, 1.3}, {2.9, 5.3}, {6.1, 4.7}, {5.9, 5.1}, {0.3, 3.1}};
  const std::vector<std::string> order = {
      "Regression2Click",      "NewSemiPartiallingMRQAP1Click",   "IntervalAttributes1Click",
      "Pairedsamenodes1Click", "Independentdifferentnodes1Click", "QAPRelationalCrosstabs1Click",
      "Profit1Click"};
  std::string script;
  std::vector<std::string> handlers;
  for (const scale& u : unitsonly) {
    const std::string n = u.suffix;
    const std::vector<std::pair<std::string, const matrixrows*>> data = {{"W", &w}, {"V", &v}, {"X", &x}, {"XY", &xy}};
    for (const auto& [name, m] : data) writedataset(name + n, {scaled(*m, u.unit)});
    // The crosstabs' correlation ties permuted values with the observed:
    // 2^-27 and 2^27, near the units, keep whole numbers' ties exact.
    const double exact = u.unit == 1 ? 1 : std::ldexp(1.0, u.unit < 1 ? -27 : 27);
    writedataset("C1" + n, {scaled(c1, exact)});
    writedataset("C2" + n, {scaled(c2, exact)});
    const std::string h = u.unit == 1 ? "3" : u.unit < 1 ? "3E-8" : "3E8";
    script += "form TRegressionDlg\nset InputDep = \"X" + n + "\"\nset DepCol = \"1\"\nset InputInd = \"X" + n +
              "\"\nset IndCol = \"2 3\"\nset NoPerms = \"200\"\nset RandomSeed = \"5\"\nset OutputP = \"P" + n +
              "\"\npress OK\n";
    script += "form Tmrqapdlg\nset inputdep = W" + n + "\nset InputInd = \"V" + n +
              "\"\nset noperms = 200\nset randomseed = 5\nset pMethod = \"T-Statistics\"\nset PartitionFn = "
              "\"\"\nset dlg_efn = W" +
              n + "-mrpred\nset ModelFitFn = W" + n + "-mrfit\nset CoefficientsFn = W" + n + "-mrcoef\npress OK\n";
    script += "form TIAutoCDlg\nset InputFn = \"W" + n + "\"\nset Attributes = \"X" + n +
              " COL 1\"\nset Method = Moran\nset NumPerms = 200\nset DiagValid = NO\nset Center = Yes\nset "
              "RandomSeed = 5\nset OutputFn = PAIRS" +
              n + "\npress OK\n";
    script += "form Tcomparedensitiespaireddlg\nset Inputfn = \"W" + n + "\"\nset Inputfn2 = \"V" + n +
              "\"\nset nsdlg = \"20\"\npress OK\n";
    script += "form Tcomparedensitydlg\nset Inputfn = \"W" + n + "\"\nset nsdlg = \"20\"\nset paramdlg = \"" + h +
              "\"\npress OK\n";
    script += "form TRelationalXtabDlg\nset Memo1 = \"C1" + n + "\\nC2" + n +
              "\"\nset \"Number of Permutations:\" = 200\nset \"Random Number Seed:\" = 5\npress OK\n";
    script += "form TProfitDlg\nset inputfn = XY" + n + "\nset attribfn = X" + n +
              "\nset permutations = 200\nset StatsFn = PS" + n + "\npress OK\n";
    handlers.insert(handlers.end(), order.begin(), order.end());
  }
  const result r = runanswers(script, handlers);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(has(r.out, "=== message")) << r.out;
  auto log = [&](const std::string& handler, std::size_t k) {
    for (std::size_t at = 0; at < handlers.size(); ++at)
      if (handlers[at] == handler && k-- == 0) return logtext(r.out, static_cast<int>(at) + 1);
    return std::string();
  };
  // Each reading of a log: its numbers at the first version and at each
  // other, divided by the unit to the power.
  struct readingof {
    std::string handler, text;  // the line holds text (dataset names as "@")
    int power;
    double tolerance;  // relative, to what the report's digits carry
  };
  const std::vector<readingof> readings = {
      {"Regression2Click", "   -----------\n", 0, 1e-3},  // R-square, adjusted, F, probability
      {"Regression2Click", "Intercept", 1, 1e-5},
      {"Regression2Click", "\n           2 ", 0, 1e-5},
      {"Regression2Click", "\n           3 ", 0, 1e-5},
      {"NewSemiPartiallingMRQAP1Click", "      Model ", 0, 1e-3},
      {"NewSemiPartiallingMRQAP1Click", "      Intercept ", 1, 1e-4},
      {"IntervalAttributes1Click", "Autocorrelation:", 0, 1e-3},
      {"IntervalAttributes1Click", "Significance:", 0, 1e-3},
      {"IntervalAttributes1Click", "Permutation average:", 0, 1e-3},
      {"IntervalAttributes1Click", "Proportion as large:", 0, 1e-3},
      {"Pairedsamenodes1Click", "Density of W@ is:", 1, 1e-4},
      {"Pairedsamenodes1Click", "Density of V@ is:", 1, 1e-4},
      {"Pairedsamenodes1Click", "Variance of ties for W@:", 2, 1e-4},
      {"Pairedsamenodes1Click", "Classical standard error of difference:", 1, 1e-4},
      {"Pairedsamenodes1Click", "Classical t-test (indep samples):", 0, 1e-4},
      {"Independentdifferentnodes1Click", "Parameter value is:", 1, 1e-4},
      {"Independentdifferentnodes1Click", "Difference is:", 1, 1e-4},
      {"Independentdifferentnodes1Click", "Classical estimate of SE:", 1, 1e-4},
      {"QAPRelationalCrosstabs1Click", "Chi-Square", 0, 1e-3},
      {"QAPRelationalCrosstabs1Click", "Correlation ", 0, 1e-3},
      {"QAPRelationalCrosstabs1Click", "Jaccard", 0, 1e-3},
      {"Profit1Click", "\n    1 ", 0, 1e-3},  // multiple R, R-square and significance of the first attribute
      {"Profit1Click", "\n  1 1 ", 1, 1e-4},  // the first node's coordinates
  };
  for (const readingof& g : readings) {
    SCOPED_TRACE(g.handler + ": " + g.text);
    auto numbers = [&](std::size_t k) {
      std::string text = g.text;
      if (const std::size_t at = text.find('@'); at != std::string::npos) text.replace(at, 1, unitsonly[k].suffix);
      const std::string l = log(g.handler, k);
      std::vector<double> v = numbersbehind(l, text);
      for (double& y : v) y /= std::pow(unitsonly[k].unit, g.power);
      return v;
    };
    const std::vector<double> base = numbers(0);
    ASSERT_FALSE(base.empty()) << log(g.handler, 0);
    for (std::size_t k = 1; k < unitsonly.size(); ++k) {
      const std::vector<double> got = numbers(k);
      ASSERT_EQ(got.size(), base.size()) << log(g.handler, k);
      for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], base[i], g.tolerance * std::max(1.0, std::fabs(base[i])))
            << "unit " << unitsonly[k].unit << " number " << i << "\n"
            << log(g.handler, k);
    }
  }
  // The first version against values worked in double from the data (as
  // singles): least squares with an intercept, and Moran's I of column 1.
  const std::string regression = log("Regression2Click", 0);
  EXPECT_NEAR(numbersbehind(regression, "   -----------\n").at(0), 0.4235325, 1e-3) << regression;
  EXPECT_NEAR(numbersbehind(regression, "Intercept").at(0), 1.1455985, 1e-5);
  EXPECT_NEAR(numbersbehind(regression, "\n           2 ").at(0), 1.1313346, 1e-5);
  EXPECT_NEAR(numbersbehind(regression, "\n           2 ").at(1), 0.7024647, 1e-5);
  EXPECT_NEAR(numbersbehind(log("IntervalAttributes1Click", 0), "Autocorrelation:").at(0), -0.204375, 1e-3);
  // The datasets: the MRQAP coefficients (slope, standardised, p, as large,
  // as small), the intercept following the unit; PROFIT's fit.
  const dsvalues coef = readdataset("W-mrcoef"), stats = readdataset("PS");
  for (const scale& u : unitsonly) {
    SCOPED_TRACE("unit " + std::to_string(u.unit));
    const dsvalues c = readdataset("W" + u.suffix + "-mrcoef"), p = readdataset("PS" + u.suffix);
    ASSERT_EQ(c.nr, 2);
    ASSERT_EQ(p.nr, stats.nr);
    for (int j = 1; j <= 5; ++j)
      EXPECT_NEAR(c.at(1, 1, j), coef.at(1, 1, j), 1e-5 * std::max(1.0, std::fabs(coef.at(1, 1, j)))) << j;
    EXPECT_NEAR(c.at(1, 2, 1) / u.unit, coef.at(1, 2, 1), 1e-5 * std::fabs(coef.at(1, 2, 1)));
    for (int i = 1; i <= p.nr; ++i)
      for (int j = 1; j <= p.nc; ++j) EXPECT_NEAR(p.at(1, i, j), stats.at(1, i, j), 1e-5) << i << " " << j;
  }
}

// Individual change tendencies of six egos over two waves, with an
// intercept, categorical homophily and status difference on an attribute
// of three classes, times 1E-8 and 1E8 and plus 2000: each ego's R-square,
// intercept and homophily are the first version's, the status difference's
// slope follows the inverse of the unit.
TEST_F(unitsvtrun, ChangeTendenciesDoNotFollowTheAttributesUnit) {
  const std::vector<std::pair<int, int>> first = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}};
  std::vector<std::pair<int, int>> second = first;
  second.insert(second.end(), {{1, 3}, {1, 4}, {2, 5}, {3, 1}, {3, 6}, {4, 1}, {4, 2}, {5, 3}, {6, 2}, {6, 4}, {2, 6}});
  levels waves = graph(6, first);
  waves.push_back(graph(6, second)[0]);
  writedataset("T", waves);
  const std::vector<double> a = {1, 1, 2.5, 2.5, 4.25, 4.25};
  std::vector<scale> versions = unitsonly;
  versions.push_back({"o", 1, 2000});
  std::string script;
  for (const scale& v : versions) {
    matrixrows rows;
    for (double x : a) rows.push_back({v.origin + x * v.unit});
    writedataset("A" + v.suffix, {rows});
    script +=
        "form TICT\nset \"Input Network Dataset: (containing multiple time slices)\" = T\nset \"Input "
        "Attribute dataset:\" = A" +
        v.suffix + "\nset \"Parameters\" = 0,8,11\nset \"Output Dataset:\" = ict" + v.suffix + "\npress OK\n";
  }
  const result r = runanswers(script, std::vector<std::string>(versions.size(), "ICTIndividualChangeTendencies1Click"));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(has(r.out, "=== message")) << r.out;
  const dsvalues base = readdataset("ict");
  ASSERT_EQ(base.nr, 6) << r.out;
  ASSERT_GE(base.nc, 3);
  for (const scale& v : versions) {
    SCOPED_TRACE("unit " + std::to_string(v.unit) + " origin " + std::to_string(v.origin));
    const dsvalues m = readdataset("ict" + v.suffix);
    ASSERT_EQ(m.nr, 6);
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 3; ++j) {
        const double want = base.at(1, i, j) / (j == 3 ? v.unit : 1);
        if (base.at(1, i, j) >= 1E37) EXPECT_GE(m.at(1, i, j), 1E37) << i << " " << j;
        else EXPECT_NEAR(m.at(1, i, j), want, 1e-4 * std::max(1.0, std::fabs(want))) << i << " " << j;
      }
  }
  // Ego 2 by hand: alters 1, 4, 5, 6 (3 is tied already), 5 and 6 formed;
  // homophily 1 0 0 0, difference 0 1.5 3.25 3.25: fitted exactly by
  // -6/7 + 6/7 h + 4/7 d.
  EXPECT_NEAR(base.at(1, 2, 1), -6.0 / 7, 1e-5);
  EXPECT_NEAR(base.at(1, 2, 2), 6.0 / 7, 1e-5);
  EXPECT_NEAR(base.at(1, 2, 3), 4.0 / 7, 1e-5);
  // The log shows the slopes in their own digits: 4 / 7 at 1E8 is
  // 5.7143E-09.
  EXPECT_TRUE(has(logtext(r.out, 3), " 5.7143E-09")) << logtext(r.out, 3);
}

// Aggregate proximities compared by a partition and by overlapping groups
// (three symmetric 3 x 3 relations), times 1E-8 and 1E8: the observed
// correlation is the first version's, the distance follows the unit (the
// permutations draw from the running generator, so they are not compared).
TEST_F(unitsvtrun, ProximityComparisonsDoNotFollowTheUnit) {
  const levels p = {
      {{0, 1, 2}, {1, 0, 3}, {2, 3, 0}}, {{0, 2, 2}, {2, 0, 4}, {2, 4, 0}}, {{0, 3, 0}, {3, 0, 5}, {0, 5, 0}}};
  writedataset("PART", {{{5}, {7}, {9}}});
  writedataset("IND", {{{1, 1}, {0, 1}, {0, 0}}});
  std::string script;
  for (const scale& u : unitsonly) {
    levels l = p;
    for (auto& m : l) m = scaled(m, u.unit);
    writedataset("P" + u.suffix, l, {}, {}, {"r1", "r2", "r3"});
    for (const auto& [form, groups] :
         {std::pair{"TCompareagproxdlg", "PART col 1"}, std::pair{"TCompareOvagproxdlg", "IND"}})
      script += std::string("form ") + form + "\nset Inputfn = \"P" + u.suffix + "\"\nset Partition = \"" + groups +
                "\"\nset Permutations = 10\nset symmetric = Yes\npress OK\n";
  }
  std::vector<std::string> handlers;
  for (std::size_t k = 0; k < unitsonly.size(); ++k)
    handlers.insert(handlers.end(), {"Partition2Click", "OverlappingGroups1Click"});
  const result r = runanswers(script, handlers);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(has(r.out, "=== message")) << r.out;
  for (int form = 0; form < 2; ++form) {
    const std::string first = logtext(r.out, form + 1);
    const std::vector<double> rho = numbersbehind(first, "Observed correlation:"),
                              distance = numbersbehind(first, "Observed euclidean distance:");
    ASSERT_EQ(rho.size(), 1u) << first;
    ASSERT_EQ(distance.size(), 1u) << first;
    // By hand (the partition's): r = 2 / sqrt(6.1667 * 2), distance sqrt(5.5).
    if (form == 0) {
      EXPECT_NEAR(rho[0], 0.569, 1e-3);
      EXPECT_NEAR(distance[0], 2.345, 1e-3);
    }
    for (std::size_t k = 1; k < unitsonly.size(); ++k) {
      const std::string log = logtext(r.out, static_cast<int>(2 * k) + form + 1);
      EXPECT_EQ(numbersbehind(log, "Observed correlation:"), rho) << log;
      const std::vector<double> d = numbersbehind(log, "Observed euclidean distance:");
      ASSERT_EQ(d.size(), 1u) << log;
      EXPECT_NEAR(d[0] / unitsonly[k].unit, distance[0], 1e-3) << log;
    }
  }
}

}  // namespace
}  // namespace vt::test
