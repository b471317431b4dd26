// End to end: SVD, correspondence analysis and the nonsymmetric
// eigen-decomposition through the test driver, on datasets written from
// literal matrices; values checked against hand-worked decompositions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/karate.h"
#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class decompositionvtrun : public analysisvtrun {
 protected:
  static std::string svdanswers(const std::string& input, const std::string& factors, const std::string& scale,
                                const std::string& recon, const std::string& prefix = "") {
    return "form TSVDDialog\nset InputFn = " + input + "\nset NoFactors = " + factors + "\nset HowToScale = " + scale +
           "\nset Reconstruct = " + recon + "\nset prefix = \"" + prefix + "\"\npress OK\n";
  }
  static std::string caanswers(const std::string& input, const std::string& factors, const std::string& scale,
                               const std::string& recon, const std::string& trivial, const std::string& out = "") {
    return "form TCorrespondenceDlg\nset InputFn = " + input + "\nset NoFactors = " + factors +
           "\nset HowToScale = " + scale + "\nset Reconstruct = " + recon + "\nset KeepTrivial = " + trivial +
           "\nset OutputRow = " + out + "r\nset OutputCol = " + out + "c\nset OutputSV = " + out +
           "sv\nset OutputMat = " + out + "rec\nset OutputComb = " + out + "rc\npress OK\n";
  }
};

TEST_F(decompositionvtrun, SvdOfADiagonalTable) {
  writedataset("x", {{{3, 0}, {0, 2}, {0, 0}}});
  const result r = runanswers(svdanswers("x", "2", "Coordinates", "Yes", "col_"), {"SVD1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Principal Coordinates (vectors multiplied by singular values)")) << log;
  EXPECT_TRUE(has(log, "Matrix rank is 2")) << log;
  const dsvalues sv = readdataset("x-sing");
  ASSERT_EQ(sv.nr, 2);
  EXPECT_NEAR(sv.at(1, 1, 1), 3, 1e-6);
  EXPECT_NEAR(sv.at(1, 2, 1), 2, 1e-6);
  // Coordinates: U w and V w, so row 1 scores 3 on factor 1 and column 1 too,
  // with one sign for both.
  const dsvalues rs = readdataset("x-rscores"), cs = readdataset("x-cscores");
  ASSERT_EQ(rs.nc, 2);
  EXPECT_NEAR(std::fabs(rs.at(1, 1, 1)), 3, 1e-5);
  EXPECT_NEAR(rs.at(1, 1, 1) * cs.at(1, 1, 1), 9, 1e-4);
  EXPECT_NEAR(rs.at(1, 2, 2) * cs.at(1, 2, 2), 4, 1e-4);
  EXPECT_NEAR(rs.at(1, 3, 1), 0, 1e-6);
  EXPECT_EQ(rs.cols, (std::vector<std::string>{"R1", "R2"}));
  EXPECT_EQ(cs.cols, (std::vector<std::string>{"C1", "C2"}));
  const dsvalues rc = readdataset("x-rcscores");
  EXPECT_EQ(rc.rows, (std::vector<std::string>{"R1", "R2", "R3", "col_C1", "col_C2"}));
  // Rank 1 rebuilds the 3 alone: r^2 of (3,0,0,2,0,0) with (3,0,0,0,0,0) is
  // S_xm^2 / (S_xx S_mm) = 6.5^2 / (53/6 * 7.5) = 0.6377; rank 2 is exact.
  EXPECT_TRUE(has(log, "    1 60.000     0.638         0.0")) << log;
  EXPECT_TRUE(has(log, "    2100.000     1.000         0.0")) << log;
  const dsvalues rec = readdataset("x-recon");
  EXPECT_NEAR(rec.at(1, 1, 1), 3, 1e-5);
  EXPECT_NEAR(rec.at(1, 2, 2), 2, 1e-5);
}

TEST_F(decompositionvtrun, GoldenLogs) {
  // SVD: w = 3, 2 (60 and 40 percent); PRE from the unit vectors: e_f =
  // mean(u_f) w_f mean(v_f) = 1/2 and 1/3, var = 13/6 - (5/6)^2, so PRE 1 =
  // (9/6 - 1/2 (1/2 + 2/3)) / var = 0.623. Correspondence of (2 1 / 1 2): one
  // value 1/3, coordinates w u / sqrt(1/2) = 1/3, rebuilt exactly.
  writedataset("x", {{{3, 0}, {0, 2}, {0, 0}}});
  writedataset("two", {{{2, 1}, {1, 2}}}, {"a", "b"}, {"p", "q"});
  const result r = run(std::string(VT_DECOMPOSITIONGOLDEN) + "/twomode.answers", {"SVD1Click", "Correspondence1Click"});
  expectclean(r, std::string(VT_DECOMPOSITIONGOLDEN) + "/twomode.out");
  const dsvalues rec = readdataset("two-rec");
  EXPECT_NEAR(rec.at(1, 1, 1), 2, 1e-5);
  EXPECT_NEAR(rec.at(1, 1, 2), 1, 1e-5);
}

// The rows of the singular-value table in a log: value, percent, cum %, PRE
// and CUM PRE of each factor, read from the right by the fixed widths of 8.
std::vector<std::vector<double>> singularvaluerows(const std::string& log) {
  std::vector<std::vector<double>> rows;
  std::size_t at = log.find("SINGULAR VALUES\n");
  if (at == std::string::npos) return rows;
  at = log.find(" -------", at);
  at = log.find('\n', at) + 1;
  while (at < log.size() && log.compare(at, 8, " =======") != 0) {
    const std::size_t end = log.find('\n', at);
    const std::string line = log.substr(at, end - at);
    const std::size_t n = line.size();
    if (n < 9 + 5 * 8) break;
    auto field = [&](std::size_t from, std::size_t len) { return std::stod(line.substr(from, len)); };
    rows.push_back({field(9, n - 9 - 5 * 8), field(n - 40, 8), field(n - 32, 8), field(n - 16, 8), field(n - 8, 8)});
    at = end + 1;
  }
  return rows;
}

TEST_F(decompositionvtrun, SingularValueTableCoversTheWholeRank) {
  // Fewer factors kept than the rank: the table still has a row per
  // singular value, so its percents and PREs are shares of the matrix.
  // (3 0 / 0 2 / 0 0), one factor: w = 3, 2 (60 and 40 percent); PRE as in
  // the golden log, 0.623 and 0.377. Printing only the kept factor gave
  // 100 percent and a CUM PRE of 1.
  writedataset("x", {{{3, 0}, {0, 2}, {0, 0}}});
  // diag(3, 2, 1), two factors: mean(u_f) = mean(v_f) = 1/3, e_f = w_f / 9,
  // var = 14/9 - (6/9)^2 = 10/9; PRE_1 = (1 - 1/3 (1/3 + 2/3)) / var = 0.6,
  // PRE_2 = (4/9 - 2/9 (2/9 + 2/9)) / var = 0.3111, PRE_3 = 0.0889.
  writedataset("d", {{{3, 0, 0}, {0, 2, 0}, {0, 0, 1}}});
  // Correspondence of (1 1 / 2 0 / 0 2) keeping the trivial factor, one
  // factor: masses 1/3 and 1/2, S = p / sqrt(rc) has S'S = [[5/6, 1/6],
  // [1/6, 5/6]], so w = 1 and sqrt(2/3). The trivial vectors are the square
  // roots of the masses (e_1 = 1 / sqrt 6), the second u has mean 0, var =
  // (5/3) / 6 - 1/6 = 1/9: the trivial factor explains nothing, the second
  // all of the variance.
  writedataset("ct", {{{1, 1}, {2, 0}, {0, 2}}});
  const result r = runanswers(svdanswers("x", "1", "Axes", "No") + svdanswers("d", "2", "Axes", "No") +
                                  caanswers("ct", "1", "Axes", "No", "Yes", "ct"),
                              {"SVD1Click", "SVD1Click", "Correspondence1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const double s23 = std::sqrt(2.0 / 3);
  struct expectedtable {
    int log;
    std::vector<std::vector<double>> rows;  // value, percent, cum %, PRE, CUM PRE
  };
  const std::vector<expectedtable> cases = {
      {1, {{3, 60, 60, 0.623, 0.623}, {2, 40, 100, 0.377, 1}}},
      {2, {{3, 50, 50, 0.6, 0.6}, {2, 33.3, 83.3, 0.311, 0.911}, {1, 16.7, 100, 0.089, 1}}},
      {3, {{1, 100 / (1 + s23), 100 / (1 + s23), 0, 0}, {s23, 100 * s23 / (1 + s23), 100, 1, 1}}},
  };
  for (const expectedtable& c : cases) {
    const std::string log = logtext(r.out, c.log);
    const std::vector<std::vector<double>> rows = singularvaluerows(log);
    ASSERT_EQ(rows.size(), c.rows.size()) << log;
    for (std::size_t f = 0; f < rows.size(); ++f)
      for (std::size_t j = 0; j < 5; ++j)
        EXPECT_NEAR(rows[f][j], c.rows[f][j], j == 1 || j == 2 ? 0.051 : 0.0011) << "log " << c.log << " row " << f;
  }
  // The kept factors alone are saved.
  EXPECT_EQ(readdataset("x-rscores").nc, 1);
  EXPECT_EQ(readdataset("d-rscores").nc, 2);
  EXPECT_EQ(readdataset("ctr").nc, 1);
}

TEST_F(decompositionvtrun, SvdMissingCellsTakeTheMean) {
  // The gap becomes the mean of the other five cells, 1; the full-rank
  // reconstruction of a 3 x 2 matrix is exact against that value.
  writedataset("gap", {{{3, 0}, {0, 2}, {0, 1E38}}});
  const result r = runanswers(svdanswers("gap", "2", "Axes", "Yes"), {"SVD1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(
      has(r.out, "=== message Warning: data contain missing values. These have been recoded to matrix average."))
      << r.out;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "    2100.000     1.000")) << log;
  const dsvalues rec = readdataset("gap-recon");
  EXPECT_NEAR(rec.at(1, 3, 2), 1, 1e-5);
  EXPECT_NEAR(rec.at(1, 1, 1), 3, 1e-5);
}

TEST_F(decompositionvtrun, SvdScalingsAndSigns) {
  // Loadings multiply by sqrt(w), axes leave the unit vectors.
  writedataset("x", {{{3, 0}, {0, 2}, {0, 0}}});
  // Square, first vectors opposite: A v1 = -3 v1, so U's first column is
  // -V's; V is turned to match U.
  writedataset("sq", {{{-3, 0}, {0, 1}}});
  const result r = runanswers(svdanswers("x", "2", "Loadings", "No") + svdanswers("sq", "2", "Axes", "No"),
                              {"SVD1Click", "SVD1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(logtext(r.out, 1), "Factor Loadings (vectors multiplied by sqrt of singular values)"));
  EXPECT_TRUE(has(logtext(r.out, 2), "Principal Axes (vectors not rescaled at all)"));
  const dsvalues rs = readdataset("x-rscores");
  EXPECT_NEAR(std::fabs(rs.at(1, 1, 1)), std::sqrt(3.0), 1e-5);
  EXPECT_NEAR(std::fabs(rs.at(1, 2, 2)), std::sqrt(2.0), 1e-5);
  EXPECT_FALSE(has(logtext(r.out, 1), "RECONSTRUCTION"));
  const dsvalues u = readdataset("sq-rscores"), v = readdataset("sq-cscores");
  EXPECT_NEAR(std::fabs(u.at(1, 1, 1)), 1, 1e-6);
  EXPECT_NEAR(u.at(1, 1, 1), v.at(1, 1, 1), 1e-6);
  EXPECT_NEAR(u.at(1, 2, 1), v.at(1, 2, 1), 1e-6);
  EXPECT_FALSE(has(r.out, "=== message"));
}

TEST_F(decompositionvtrun, SvdRankBelowTheRequestAcrossLevels) {
  // Level 1 has rank 1, so k = 1 also for the full-rank level 2; the
  // singular values keep 3 rows and the combined scores 3 columns.
  writedataset("x", {{{1, 2}, {2, 4}, {3, 6}}, {{1, 0}, {0, 1}, {1, 1}}}, {"a", "b", "c"}, {"p", "q"}, {"one", "two"});
  const result r = runanswers(svdanswers("x", "3", "Axes", "No"), {"SVD1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Matrix one in dataset x")) << log;
  EXPECT_TRUE(has(log, "Matrix two in dataset x"));
  EXPECT_TRUE(has(log, "Matrix rank is 1"));
  EXPECT_TRUE(has(log, "Matrix rank is 2"));
  const dsvalues rs = readdataset("x-rscores"), sv = readdataset("x-sing"), rc = readdataset("x-rcscores");
  ASSERT_EQ(rs.nm, 2);
  EXPECT_EQ(rs.nc, 1);
  ASSERT_EQ(sv.nr, 3);
  // sqrt(70): the one singular value of the rank-one level; level 2's
  // largest is sqrt(3) (X'X = [[2,1],[1,2]]).
  EXPECT_NEAR(sv.at(1, 1, 1), std::sqrt(70.0), 1e-4);
  EXPECT_EQ(sv.at(1, 2, 1), 0);
  EXPECT_EQ(sv.at(1, 3, 1), 0);
  EXPECT_NEAR(sv.at(2, 1, 1), std::sqrt(3.0), 1e-5);
  EXPECT_EQ(sv.at(2, 2, 1), 0);
  EXPECT_EQ(rc.nc, 3);
  EXPECT_EQ(rc.rows, (std::vector<std::string>{"a", "b", "c", "p", "q"}));
  EXPECT_EQ(rc.mats, (std::vector<std::string>{"one", "two"}));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(rc.at(1, i, 2), 0) << i;
}

// Cells near 1e-8 are no rank deficiency: both values count, numpy's
// 3.719e-8 and 1.473e-8.
TEST_F(decompositionvtrun, SvdRankDoesNotDependOnTheScale) {
  writedataset("small", {{{2e-8, 1e-8}, {1e-8, 3e-8}, {0, 1e-8}}});
  const result r = runanswers(svdanswers("small", "2", "Axes", "No"), {"SVD1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Matrix rank is 2")) << log;
  const dsvalues sv = readdataset("small-sing");
  ASSERT_EQ(sv.nr, 2);
  EXPECT_NEAR(sv.at(1, 1, 1), 3.71899869e-08, 1e-13);
  EXPECT_NEAR(sv.at(1, 2, 1), 1.47276883e-08, 1e-13);
}

TEST_F(decompositionvtrun, SvdRefusals) {
  writedataset("x", {{{3, 0}, {0, 2}, {0, 0}}});
  writedataset("wide", {{{1, 2, 3}, {4, 5, 6}}});
  std::vector<std::vector<double>> tall(250, std::vector<double>{1, 0});
  tall[0] = {0, 1};
  writedataset("tall", {tall});
  const result r = runanswers(
      "form TSVDDialog\npress Cancel\n" + svdanswers("x", "0", "Axes", "No") + svdanswers("wide", "2", "Axes", "No") +
          svdanswers("x", "2", "Zzz", "No") + svdanswers("absent", "2", "Axes", "No") +
          svdanswers("x", "two", "Axes", "No") + svdanswers("tall", "2", "Axes", "No"),
      {"SVD1Click", "SVD1Click", "SVD1Click", "SVD1Click", "SVD1Click", "SVD1Click", "SVD1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message No of factors to save: not a whole number from 1 to 32767: 0")) << r.out;
  EXPECT_TRUE(has(r.out,
                  "=== message This procedure requires that the input matrix have at least as many rows as "
                  "columns. Please run Data|Transpose first."));
  EXPECT_TRUE(has(r.out, "=== message No of factors to save: not a whole number from 1 to 32767: two")) << r.out;
  // Only the tall run shows its log; its scores are saved but not printed.
  EXPECT_EQ(logtext(r.out, 2), "");
  const std::string tall250 = logtext(r.out, 1);
  EXPECT_TRUE(has(tall250, "Row scores saved as dataset tall-rscores")) << r.out;
  EXPECT_FALSE(has(tall250, "Row Scores\n"));
  EXPECT_EQ(readdataset("tall-rscores").nr, 250);
  for (const char* name : {"x-rscores", "x-sing", "wide-rscores", "RScores"}) EXPECT_FALSE(exists(name)) << name;
}

TEST_F(decompositionvtrun, CorrespondenceTables) {
  writedataset("id", {{{1, 0}, {0, 1}}});
  writedataset("two", {{{2, 1}, {1, 2}}});
  const result r =
      runanswers(caanswers("id", "1", "Coordinates", "Yes", "No") + caanswers("two", "2", "Optimal", "No", "Yes", "t") +
                     caanswers("two", "1", "CGS", "No", "No", "g"),
                 {"Correspondence1Click", "Correspondence1Click", "Correspondence1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  // (1 0 / 0 1): s = (p - rc) / sqrt(rc) = [[.5,-.5],[-.5,.5]], one singular
  // value 1; its zero cells make the chi-squares unreliable.
  const std::string id = logtext(r.out, 1);
  EXPECT_TRUE(has(id, "Matrix rank is 1")) << id;
  EXPECT_TRUE(has(id, "WARNING: very small values in data matrix can screw up chi-squares.")) << id;
  EXPECT_TRUE(has(id, "    1100.000     1.000         0.0")) << id;
  EXPECT_TRUE(has(id, "    0.000      1.000      2.000          4      0.500"));
  // (2 1 / 1 2) with the trivial factor: p / sqrt(rc) = [[2/3,1/3],[1/3,2/3]],
  // values 1 and 1/3; the first factor is constant (Optimal: u / sqrt(mass)).
  const dsvalues sv = readdataset("tsv");
  EXPECT_NEAR(sv.at(1, 1, 1), 1, 1e-5);
  EXPECT_NEAR(sv.at(1, 2, 1), 1.0 / 3, 1e-5);
  const dsvalues rc = readdataset("trc");
  ASSERT_EQ(rc.nr, 4);
  for (int i = 2; i <= 4; ++i) EXPECT_NEAR(rc.at(1, i, 1), rc.at(1, 1, 1), 1e-5) << i;
  EXPECT_NEAR(std::fabs(rc.at(1, 1, 1)), 1, 1e-5);
  // Without it the one value is 1/3; CGS saves sqrt((1/3 + 1) / 2) and
  // scales by it, while the rank line counts the raw decomposition.
  const std::string cgs = logtext(r.out, 3);
  EXPECT_TRUE(has(cgs, "Carroll-Green-Schaffer Coordinates")) << cgs;
  EXPECT_TRUE(has(cgs, "Matrix rank is 1"));
  EXPECT_TRUE(has(cgs, "      1:  0.816"));
  EXPECT_NEAR(readdataset("gsv").at(1, 1, 1), std::sqrt(2.0 / 3), 1e-5);
  // Row scores w u / sqrt(r): u = (1, -1) / sqrt 2, r = 1/2.
  EXPECT_NEAR(std::fabs(readdataset("gr").at(1, 1, 1)), std::sqrt(2.0 / 3), 1e-5);
}

TEST_F(decompositionvtrun, CorrespondenceDataChecks) {
  writedataset("rank1", {{{1, 2}, {2, 4}}});
  writedataset("zerorow", {{{1, 2}, {0, 0}, {3, 1}}});
  writedataset("gap", {{{2, 1}, {1, 1E38}, {1, 3}}});
  writedataset("neg", {{{2, -1}, {1, 2}}});
  const result r = runanswers(
      caanswers("rank1", "2", "Coordinates", "No", "No") + caanswers("zerorow", "2", "Coordinates", "No", "No") +
          caanswers("gap", "1", "Coordinates", "Yes", "No") + caanswers("neg", "1", "Coordinates", "No", "No"),
      {"Correspondence1Click", "Correspondence1Click", "Correspondence1Click", "Correspondence1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Matrix rank is zero, cannot proceed.")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Correspondence analysis needs non-negative data"));
  const std::string zero = logtext(r.out, 1), gap = logtext(r.out, 2);
  EXPECT_TRUE(has(zero, "WARNING:  Row 2 is approximately zero.")) << zero;
  // The table counts the valid cells only; the gap then takes their mean
  // 8 / 5 = 1.6, so N = 9.6.
  EXPECT_TRUE(has(gap, "    1.000      3.000      8.000          5      1.600")) << gap;
  EXPECT_TRUE(has(r.out,
                  "=== message WARNING: Matrix contains missing values. They will be replaced with the "
                  "overall mean."));
  // The reconstruction at full rank compares with the replaced cell.
  EXPECT_TRUE(has(gap, "    1100.000     1.000         0.0")) << gap;
  EXPECT_NEAR(readdataset("rec").at(1, 2, 2), 1.6, 1e-5);
  EXPECT_EQ(logtext(r.out, 3), "");
}

// (2 1 / 1 2) in units of 1e-10 and 1e8 gives the one value 1/3 of unit 1
// with no warning of small cells; only an all-zero table has no positive sum.
TEST_F(decompositionvtrun, CorrespondenceAtEveryUnit) {
  writedataset("small", {{{2e-10, 1e-10}, {1e-10, 2e-10}}});
  writedataset("large", {{{2e8, 1e8}, {1e8, 2e8}}});
  writedataset("zero", {{{0, 0}, {0, 0}}});
  const result r = runanswers(caanswers("small", "1", "Coordinates", "Yes", "No", "s") +
                                  caanswers("large", "1", "Coordinates", "Yes", "No", "l") +
                                  caanswers("zero", "1", "Coordinates", "No", "No", "z"),
                              {"Correspondence1Click", "Correspondence1Click", "Correspondence1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(occurrences(r.out, "=== message ERROR: Matrix sum is not positive."), 1u) << r.out;
  for (const char* out : {"ssv", "lsv"}) EXPECT_NEAR(readdataset(out).at(1, 1, 1), 1.0 / 3, 1e-5) << out;
  for (int k = 1; k <= 2; ++k) EXPECT_FALSE(has(logtext(r.out, k), "WARNING: very small values")) << logtext(r.out, k);
  EXPECT_FALSE(exists("zsv"));
}

TEST_F(decompositionvtrun, CorrespondenceRefusals) {
  // Cancel, a method of no pattern (the log's header only), a bad count and
  // a bad yes/no: nothing is saved, no log is shown.
  writedataset("two", {{{2, 1}, {1, 2}}});
  const result r = runanswers(
      "form TCorrespondenceDlg\npress Cancel\n" + caanswers("two", "1", "Zzz", "No", "No") +
          caanswers("two", "x", "Coordinates", "No", "No") + caanswers("two", "1", "Coordinates", "No", "perhaps"),
      {"Correspondence1Click", "Correspondence1Click", "Correspondence1Click", "Correspondence1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(has(r.out, "=== log")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message No of factors to save: not a whole number from 1 to 32767: x")) << r.out;
  for (const char* name : {"r", "c", "sv", "rc", "CorrespondenceRScores"}) EXPECT_FALSE(exists(name)) << name;
}

class asymeigenvtrun : public analysisvtrun {
 protected:
  static std::string answers(const std::string& input, const std::string& extract) {
    return "form TAsymEigenDecomposition\nset InputFn = " + input + "\nset Extract = \"" + extract + "\"\npress OK\n";
  }
};

TEST_F(asymeigenvtrun, DirectedThreeCycle) {
  writedataset("cycle", graph(3, {{1, 2}, {2, 3}, {3, 1}}), {"a", "b", "c"});
  const result r = runanswers(answers("cycle", "All eigenvectors"), {"EigenvectorsEigenvalues1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_TRUE(has(log, "Procedure converged.")) << log;
  // The roots of x^3 = 1: 1 and -1/2 +- i sqrt(3)/2, the pair on one row.
  const dsvalues ev = readdataset("cycle-evals");
  ASSERT_EQ(ev.nm, 2);
  EXPECT_EQ(ev.mats, (std::vector<std::string>{"Real", "Imaginary"}));
  int one = 0, pair = 0, zero = 0;
  for (int i = 1; i <= 3; ++i) {
    const double re = ev.at(1, i, 1), im = ev.at(2, i, 1);
    if (std::fabs(re - 1) < 1e-5 && std::fabs(im) < 1e-5) ++one;
    if (std::fabs(re + 0.5) < 1e-5 && std::fabs(im - std::sqrt(0.75)) < 1e-5) ++pair;
    if (re == 0 && im == 0) ++zero;
  }
  EXPECT_EQ(one, 1);
  EXPECT_EQ(pair, 1);
  EXPECT_EQ(zero, 1);
  EXPECT_EQ(ev.at(1, 3, 1), 0);
  for (const char* name : {"cycle-revecs", "cycle-cevecs"}) {
    const dsvalues v = readdataset(name);
    EXPECT_EQ(v.nm, 2) << name;
    EXPECT_EQ(v.mats, (std::vector<std::string>{"Real part", "Imaginary part"}));
    EXPECT_EQ(v.rows, (std::vector<std::string>{"a", "b", "c"}));
  }
}

TEST_F(asymeigenvtrun, RealCasesAndTheirOutputs) {
  // Symmetric: values 3 and 1, vectors (1, 1) / sqrt 2 and (1, -1) / sqrt 2
  // up to a sign that leaves most entries non-negative.
  writedataset("sym", {{{2, 1}, {1, 2}}});
  // A missing cell enters as 0, said in the log, so the triangle's values
  // are its diagonal.
  writedataset("tri", {{{2, 1E38}, {0, 3}}});
  // A rectangle has no eigenvalues: refused, not cut to its leading 2 x 2.
  writedataset("wide", {{{2, 1E38, 7}, {0, 3, 7}}});
  const result r = runanswers(
      answers("sym", "Right eigenvectors") + answers("tri", "Eigenvalues only") + answers("wide", "Eigenvalues only"),
      {"EigenvectorsEigenvalues1Click", "EigenvectorsEigenvalues1Click", "EigenvectorsEigenvalues1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const dsvalues ev = readdataset("sym-evals"), vec = readdataset("sym-revecs");
  ASSERT_EQ(ev.nm, 1);
  EXPECT_EQ(ev.mats, std::vector<std::string>{""});  // the level labels dropped
  ASSERT_EQ(vec.nm, 1);
  EXPECT_FALSE(exists("sym-cevecs"));
  for (int j = 1; j <= 2; ++j) {
    const double x = vec.at(1, 1, j), y = vec.at(1, 2, j);
    EXPECT_NEAR(x * x + y * y, 1, 1e-6);
    EXPECT_TRUE(x >= 0 || y >= 0);
    const double lambda = ev.at(1, j, 1);
    EXPECT_NEAR(2 * x + y, lambda * x, 1e-5);
  }
  const dsvalues w = readdataset("tri-evals");
  ASSERT_EQ(w.nr, 2);
  EXPECT_NEAR(std::min(w.at(1, 1, 1), w.at(1, 2, 1)), 2, 1e-6);
  EXPECT_NEAR(std::max(w.at(1, 1, 1), w.at(1, 2, 1)), 3, 1e-6);
  EXPECT_FALSE(exists("tri-revecs"));
  EXPECT_FALSE(exists("tri-cevecs"));
  EXPECT_TRUE(has(r.out, "=== message ERROR: File wide does not contain a square matrix.\n")) << r.out;
  EXPECT_FALSE(exists("wide-evals"));
  EXPECT_TRUE(has(logtext(r.out, 2), "Output eigenvalues:"));
  EXPECT_TRUE(has(logtext(r.out, 2),
                  "WARNING: Dataset tri has 1 missing value. Can't compute eigenvalues with missing values.\n"
                  "         Missing values recoded to zeros.\n"))
      << logtext(r.out, 2);
  EXPECT_FALSE(has(logtext(r.out, 1), "WARNING")) << logtext(r.out, 1);
  EXPECT_FALSE(has(logtext(r.out, 2), "Output right eigenvectors:"));
}

TEST_F(asymeigenvtrun, KarateIsRealThoughEigenvaluesRepeat) {
  // Symmetric, with the eigenvalue 0 ten times: the solver's imaginary parts
  // there are rounding, so nothing is complex. numpy's eigh gives the
  // largest eigenvalue 6.7256977.
  const matrixrows k = karatematrix(false);
  writedataset("karate", {k});
  const result r = runanswers(answers("karate", "Right eigenvectors"), {"EigenvectorsEigenvalues1Click"});
  ASSERT_EQ(r.code, 0) << r.err;
  const dsvalues ev = readdataset("karate-evals"), vec = readdataset("karate-revecs");
  ASSERT_EQ(ev.nm, 1);
  ASSERT_EQ(vec.nm, 1);
  double top = 0;
  for (int j = 1; j <= 34; ++j) top = std::max(top, static_cast<double>(ev.at(1, j, 1)));
  EXPECT_NEAR(top, 6.7256977, 1e-5);
  // Every column of unit length, A v = lambda v, most entries not negative.
  for (int j = 1; j <= 34; ++j) {
    double ss = 0, residual = 0;
    int negative = 0;
    for (int i = 1; i <= 34; ++i) {
      const double x = vec.at(1, i, j);
      ss += x * x;
      negative += x < 0;
      double av = 0;
      for (int m = 1; m <= 34; ++m)
        av += k[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(m - 1)] * vec.at(1, m, j);
      residual = std::max(residual, std::fabs(av - ev.at(1, j, 1) * x));
    }
    EXPECT_NEAR(ss, 1, 1e-5) << j;
    EXPECT_LT(residual, 1e-4) << j;
    EXPECT_LE(negative, 17) << j;
  }
}

TEST_F(asymeigenvtrun, CancelAndAFailedLoad) {
  // Cancel runs nothing; a failed load still shows the log's header.
  writedataset("sym", {{{2, 1}, {1, 2}}});
  const result r = runanswers(
      "form TAsymEigenDecomposition\nset InputFn = sym\npress Cancel\n" + answers("absent", "All eigenvectors"),
      {"EigenvectorsEigenvalues1Click", "EigenvectorsEigenvalues1Click"});
  EXPECT_FALSE(exists("sym-evals"));
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(logtext(r.out, 1), "In non-symmetric matrices")) << r.out;
  EXPECT_TRUE(has(r.out, "=== message"));
  EXPECT_FALSE(exists("absent-evals"));
}

}  // namespace
}  // namespace vt::test
