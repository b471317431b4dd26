// The whole-matrix operations of the matrix base, on small hand-worked
// matrices of the test kinds.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/vectors/utdvec.h"
#include "core/vectors/utivec.h"
#include "core/matrices/utmat.h"
#include "platform/system/messages.h"
#include "corefixture.h"
#include "testmat.h"
#include "../support/testsupport.h"

using namespace vt;
using vt::test::setlabels;
using vt::test::tdtestmat;
using vt::test::titestmat;
using vt::test::tstestmat;

namespace {

using test::NAD;

// The missing marker as the double cells of the test kind hold it.
using grid = std::vector<std::vector<extended>>;

// Collects the cells in 1..nr by 1..nc through fget. Comparisons against a grid are therefore
// exact, and a missing cell matches only the marker value.
grid cells(const tmat& m) {
  grid g;
  for (std::int32_t i = 1; i <= m.nr; ++i) {
    g.emplace_back();
    for (std::int32_t j = 1; j <= m.nc; ++j) g.back().push_back(m.fget(i, j));
  }
  return g;
}

// The caller passes the count, so labels can be read for a whole dimension without relying on the
// length of the label list.
std::vector<std::string> labels(const tstrvec& v, std::int32_t count) {
  std::vector<std::string> t;
  for (std::int32_t k = 1; k <= count; ++k) t.push_back(v.lget(k));
  return t;
}

// Positions start at 1, hence the increment before each write. The vector is sized once, so it has
// exactly as many cells as the list has values.
tdvec dvec(std::initializer_list<extended> x) {
  tdvec v;
  v.allocsize(static_cast<std::int32_t>(x.size()));
  std::int32_t k = 0;
  for (extended a : x) v.setvalue(++k, static_cast<double>(a));
  return v;
}

// The integer counterpart of dvec, used mainly for row and column orders.
tivec ivec(std::initializer_list<std::int32_t> x) {
  tivec v;
  v.allocsize(static_cast<std::int32_t>(x.size()));
  std::int32_t k = 0;
  for (std::int32_t a : x) v.setvalue(++k, a);
  return v;
}

class MatOps : public test::coretest {};

}  // namespace

// ---- copies and transposes -----------------------------------------------------------

TEST_F(MatOps, CopyTakesDefinitionAndValues) {
  tdtestmat src;
  src.set({{1, 2.5, 3}, {4, 3.5, NAD}});
  src.title = "net";
  setlabels(src.rdvn, {"a", "b"});
  setlabels(src.cdvn, {"x", "y", "z"});
  src.rdsl.allocsize(2);
  src.comments.add("made by hand");

  tdtestmat d;
  // Gives the target a level label of its own, to show that a source without level labels does not
  // wipe it.
  setlabels(d.mdvn, {"own"});
  ASSERT_TRUE(d.copy(src));
  EXPECT_EQ(cells(d), cells(src));
  EXPECT_EQ(d.nr, 2);
  EXPECT_EQ(d.nc, 3);
  EXPECT_EQ(labels(d.rdvn, 2), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(labels(d.cdvn, 3), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(d.getmatlabel(1), "own");  // the source has no level labels
  EXPECT_EQ(d.rdsl.n, 2);
  EXPECT_EQ(d.comments.lines, std::vector<std::string>{"made by hand"});
  EXPECT_TRUE(d.title.empty());  // the title is not part of the definition
  // Copying a matrix onto itself succeeds.
  EXPECT_TRUE(d.copy(d));

  // Another datatype goes cell by cell and converts: halves round to even.
  titestmat k;
  ASSERT_TRUE(k.copy(src));
  EXPECT_EQ(k.dt, integerdt);
  EXPECT_EQ(k.iget(1, 2), 2);
  EXPECT_EQ(k.iget(2, 2), 4);
  // The missing marker of the doubles turns into the integer marker, not into a converted number.
  EXPECT_EQ(k.iget(2, 3), intmissing);
}

TEST_F(MatOps, TransposedCopiesExchangeRowsAndColumns) {
  tdtestmat src;
  src.set({{1, 2, 3}, {4, 5, 6}});
  setlabels(src.rdvn, {"a", "b"});
  setlabels(src.cdvn, {"x", "y", "z"});
  tdtestmat d;
  // The definition goes first, so that d has three rows, two columns and the exchanged labels
  // before the values arrive.
  ASSERT_TRUE(d.copydeftransposed(src));
  ASSERT_TRUE(d.copyvaltransposed(src));
  EXPECT_EQ(cells(d), (grid{{1, 4}, {2, 5}, {3, 6}}));
  EXPECT_EQ(labels(d.rdvn, 3), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(labels(d.cdvn, 2), (std::vector<std::string>{"a", "b"}));

  // In place, through the generic square exchange.
  ASSERT_TRUE(src.transpose());
  EXPECT_EQ(cells(src), cells(d));
  EXPECT_EQ(labels(src.rdvn, 3), (std::vector<std::string>{"x", "y", "z"}));

  tdtestmat self;
  self.set({{1, 2, 3}, {4, 5, 6}});
  // Source and target are the same object, so the values have to be read before the 2 x 3 cells
  // are replaced by 3 x 2 ones.
  ASSERT_TRUE(self.copyvaltransposed(self));
  EXPECT_EQ(cells(self), (grid{{1, 4}, {2, 5}, {3, 6}}));
}

TEST_F(MatOps, TransposeSquareRefusesARectangle) {
  tdtestmat m;
  m.set({{1, 2, 3}, {4, 5, 6}});
  // A rectangle is refused with a message and statuscode 1, and its cells stay in place.
  EXPECT_FALSE(m.transposesquarematrix());
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(shown(), std::vector<std::string>{"Not square"});
  EXPECT_EQ(cells(m), (grid{{1, 2, 3}, {4, 5, 6}}));
  tdtestmat s;
  s.set({{1, 2}, {3, 4}});
  ASSERT_TRUE(s.transposesquarematrix());
  EXPECT_EQ(cells(s), (grid{{1, 3}, {2, 4}}));
}

TEST_F(MatOps, SelectionCopiesFollowTheListsAndFillEmptyOnes) {
  tdtestmat src;
  src.set({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  setlabels(src.rdvn, {"a", "b", "c"});
  src.rdsl.allocsize(2);
  // The list order sets the order of the copy: row 3 comes first, then row 1, and the labels
  // follow their rows.
  src.rdsl.setvalue(1, 3);
  src.rdsl.setvalue(2, 1);
  tdtestmat d;
  ASSERT_TRUE(d.copydsl(src));
  EXPECT_EQ(cells(d), (grid{{7, 8, 9}, {1, 2, 3}}));
  EXPECT_EQ(labels(d.rdvn, 2), (std::vector<std::string>{"c", "a"}));
  // copydsl changes its source: selection lists that were empty are filled with 1..n.
  EXPECT_EQ(src.cdsl.n, 3);  // the empty column list of the source now selects all
  EXPECT_EQ(src.mdsl.n, 1);

  // A list entry outside the source is refused.
  src.rdsl.setvalue(1, 4);
  tdtestmat e;
  EXPECT_FALSE(e.copydsl(src));
  EXPECT_EQ(statuscode, 1);
}

// ---- recoding ------------------------------------------------------------------------

TEST_F(MatOps, RecodeSelectsByEachComparisonCodeOffTheDiagonal) {
  using cell = std::pair<int, int>;
  // Each case lists the cells that a code should change when compared with 2. Codes 0 to 4 act as
  // greater, greater or equal, equal, less or equal, and less; 5 is not equal and 6 matches
  // nothing. Only code 2 uses the tolerance and so picks both 2.0002 and 1.9999. Missing counts as
  // a very large number, so codes 0, 1 and 5 select it.
  const std::vector<std::pair<int, std::set<cell>>> cases = {
      {0, {{1, 2}, {2, 1}, {2, 3}}},
      {1, {{1, 2}, {2, 1}, {2, 3}, {3, 2}}},
      {2, {{1, 2}, {3, 1}, {3, 2}}},
      {3, {{1, 3}, {3, 1}, {3, 2}}},
      {4, {{1, 3}, {3, 1}}},
      {5, {{1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}}},  // exact: 2.0002 and missing differ
      {6, {}},
  };
  for (const auto& [op, changed] : cases) {
    tdtestmat m;
    m.set({{2, 2.0002, 1}, {3, 2, NAD}, {1.9999, 2, 2}});
    // Kept so that cells that do not match can be checked as well. The diagonal of 2s would match
    // codes 1, 2 and 3 but must stay, because the second argument is false.
    grid before = cells(m);
    m.recode(op, false, 2, 9);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        EXPECT_EQ(m.fget(i, j), changed.count({i, j}) ? 9 : before[i - 1][j - 1])
            << "op " << op << " cell " << i << "," << j;
  }
  // A non-square matrix has no diagonal to spare.
  tdtestmat r;
  r.set({{2, 1, 2}});
  // Code 1 selects values of at least 2, so both 2s become 0, including the one at (1, 1).
  r.recode(1, false, 2, 0);
  EXPECT_EQ(cells(r), (grid{{0, 1, 0}}));
}

TEST_F(MatOps, IstieUsesTheToleranceForNotEqual) {
  tdtestmat m;
  m.set({{2.0002, 3, NAD}});
  // For code 5, istie applies the tolerance and takes 2.0002 as equal to 2, while recode with the
  // same code compares exactly.
  EXPECT_FALSE(m.istie(1, 1, 5, 2));
  EXPECT_TRUE(m.istie(1, 2, 5, 2));
  EXPECT_TRUE(m.istie(1, 1, 2, 2));
  EXPECT_TRUE(m.istie(1, 3, 0, 2));  // missing compares as the number 1E38
  // Codes 4 and 3 differ at the limit: 3 is not below 3, but it is at most 3.
  EXPECT_FALSE(m.istie(1, 2, 4, 3));
  EXPECT_TRUE(m.istie(1, 2, 3, 3));
  // An unknown code never makes a tie.
  EXPECT_FALSE(m.istie(1, 2, 7, 0));
}

TEST_F(MatOps, DichotomizeChoosesTheDiagonalValue) {
  // Off the diagonal, values of at least 1 become 1: 0.9999 gives 0 because the test is exact, and
  // missing gives 1 as a large number. On the diagonal 0 and 3 give zeros, 1 gives missing, 2
  // gives ones, and 4 treats the cells like the others, so 5, 0, 7 become 1, 0, 1.
  const std::vector<std::pair<int, grid>> cases = {
      {0, {{0, 0, 1}, {1, 0, 1}, {0, 1, 0}}}, {1, {{NAD, 0, 1}, {1, NAD, 1}, {0, 1, NAD}}},
      {2, {{1, 0, 1}, {1, 1, 1}, {0, 1, 1}}}, {3, {{0, 0, 1}, {1, 0, 1}, {0, 1, 0}}},
      {4, {{1, 0, 1}, {1, 0, 1}, {0, 1, 1}}},
  };
  for (const auto& [diags, want] : cases) {
    tdtestmat m;
    m.set({{5, 0.5, 1}, {2, 0, NAD}, {0.9999, 3, 7}});
    m.dichotomize(1, diags, 1, 1, 0);
    EXPECT_EQ(cells(m), want) << "diags " << diags;
  }
  tdtestmat r;
  r.set({{5, 0.5, 1}, {2, 0, NAD}});
  // The diagonal code is 0, but a 2 x 3 matrix has no diagonal, so the 5 at (1, 1) is compared
  // like the rest and becomes 1.
  r.dichotomize(1, 0, 1, 1, 0);
  EXPECT_EQ(cells(r), (grid{{1, 0, 1}, {1, 0, 1}}));
}

TEST_F(MatOps, SymmetrizeByMethodWithMissingPartners) {
  tdtestmat m;
  m.set({{0, 2, 5}, {4, 0, NAD}, {NAD, NAD, 0}});
  // Method 3 averages: 2 and 4 become 3. The 5 whose partner is missing is copied across, and the
  // pair with both members missing stays missing.
  m.symmetrize(3);
  EXPECT_EQ(cells(m), (grid{{0, 3, 5}, {3, 0, NAD}, {5, NAD, 0}}));

  for (int method : {1, 2, 3, 9}) {
    tdtestmat p;
    p.set({{0, 2}, {4, 0}});
    p.symmetrize(method);
    // Method 1 takes the larger of 2 and 4, method 2 the smaller and method 3 the mean. An unknown
    // method such as 9 leaves a complete pair alone.
    extended v = method == 1 ? 4 : method == 2 ? 2 : 3;
    if (method == 9) {
      EXPECT_EQ(cells(p), (grid{{0, 2}, {4, 0}}));
    } else {
      EXPECT_EQ(cells(p), (grid{{0, v}, {v, 0}})) << method;
    }

    // Filling in a missing partner does not depend on the method, so even 9 does it.
    tdtestmat q;  // one missing member: the other value in both cells, any method
    q.set({{0, NAD}, {5, 0}});
    q.symmetrize(method);
    EXPECT_EQ(cells(q), (grid{{0, 5}, {5, 0}})) << method;
  }
  tdtestmat r;
  r.set({{1, 2, 3}, {4, 5, 6}});
  // A rectangle has no mirrored cells and is left unchanged.
  r.symmetrize(1);
  EXPECT_EQ(cells(r), (grid{{1, 2, 3}, {4, 5, 6}}));
}

TEST_F(MatOps, StandardizeUsesThePopulationDeviation) {
  tdtestmat c;
  // Equal values have a deviation of 0, and dividing by it would give no usable number, so the
  // matrix stays as it is.
  c.set({{2, 2}, {2, 2}});
  c.standardize(true);
  EXPECT_EQ(cells(c), (grid{{2, 2}, {2, 2}}));

  tdtestmat m;
  // The three values present give squared deviations 1 + 0 + 1 = 2, divided by 3. Dividing by n -
  // 1 would make the variance 1 and z exactly 1, so this input tells the two formulas apart.
  m.set({{1, 2}, {3, NAD}});
  m.standardize(true);
  const double z = 1 / std::sqrt(2.0 / 3.0);  // mean 2, variance 2/3
  EXPECT_NEAR(m.fget(1, 1), -z, 1e-12);
  EXPECT_NEAR(m.fget(1, 2), 0, 1e-12);
  EXPECT_NEAR(m.fget(2, 1), z, 1e-12);
  EXPECT_EQ(m.fget(2, 2), NAD);

  tdtestmat k;
  k.set({{9, 1}, {3, NAD}});
  // Without the diagonal the values are 1 and 3, with mean 2, so they become -1 and 1. The 9
  // neither enters the mean nor changes.
  k.meancenter(false);
  EXPECT_EQ(cells(k), (grid{{9, -1}, {1, NAD}}));
}

TEST_F(MatOps, ProductSkipsMissingPairsAndTheDiagonal) {
  tdtestmat a, b;
  a.set({{1, 2, 3}, {4, 5, 6}});
  b.set({{7, 8}, {9, 10}, {11, 12}});
  tdtestmat p;
  // Cell (1, 1) is 1*7 + 2*9 + 3*11 = 58. With false in the next product, the diagonal cells are 0
  // and the others are unchanged.
  ASSERT_TRUE(p.product(a, b, true));
  EXPECT_EQ(cells(p), (grid{{58, 64}, {139, 154}}));
  ASSERT_TRUE(p.product(a, b, false));
  EXPECT_EQ(cells(p), (grid{{0, 64}, {139, 0}}));

  // A term with a missing factor is left out: cell (1, 1) becomes 2*9 + 3*11 = 51 and cell (2, 2)
  // only 4*8 = 32. Cell (1, 2) loses all three terms and is therefore missing, not 0.
  a.fput(1, 1, NAD);
  b.fput(2, 2, NAD);
  b.fput(3, 2, NAD);
  ASSERT_TRUE(p.product(a, b, true));
  EXPECT_EQ(cells(p), (grid{{51, NAD}, {139, 32}}));

  // Three columns cannot meet two rows. The failed product also drops the cells p held from the
  // previous call.
  EXPECT_FALSE(p.product(a, a, true));  // 2 x 3 times 2 x 3
  EXPECT_FALSE(p.hasval());

  tdtestmat s;
  s.set({{1, 2}, {3, 4}});
  // The target is also both factors, so its old values are needed until the last cell has been
  // computed.
  ASSERT_TRUE(s.product(s, s, true));
  EXPECT_EQ(cells(s), (grid{{7, 10}, {15, 22}}));
}

// ---- statistics ------------------------------------------------------------------------

TEST_F(MatOps, MarginalsRowSumsAndStatistics) {
  tdtestmat m;
  m.set({{1, 2}, {3, 4}});
  tdvec r, c;
  m.getmarginals(r, c, false);
  // The sums are in the cells even though n is 0, so callers read them by position or set n
  // themselves. Without the diagonal, row 1 sums to 2 and column 1 to 3.
  EXPECT_EQ(r.n, 0);  // the counts stay as the caller left them
  EXPECT_EQ(r.getvalue(1), 2);
  EXPECT_EQ(r.getvalue(2), 3);
  EXPECT_EQ(c.getvalue(1), 3);
  EXPECT_EQ(c.getvalue(2), 2);
  m.getmarginals(r, c, true);
  EXPECT_EQ(r.getvalue(2), 7);
  EXPECT_EQ(c.getvalue(2), 6);
  tdtestmat w;
  w.set({{1, 2, 3}});
  // The diagonal is left out of square matrices only, so here all of 1 + 2 + 3 is counted despite
  // the false.
  w.getmarginals(r, c, false);
  EXPECT_EQ(r.getvalue(1), 6);
  EXPECT_EQ(c.getvalue(1), 1);

  titestmat k;
  k.set({{1, 2}, {3, 4}});
  tvariant s = k.getrowsum(1, false);
  // Sums over an integer matrix stay integers in the variant.
  EXPECT_EQ(s.kind(), varkind::integer);
  EXPECT_EQ(s.toint(), 2);
  EXPECT_EQ(k.getrowsum(2, true).toint(), 7);

  // The missing cell counts in nmiss and is left out of n and the mean: (1 + 2 + 3) / 3 = 2.
  m.fput(2, 2, NAD);
  tstatsrec st = m.getstats(true);
  EXPECT_EQ(st.n, 3);
  EXPECT_EQ(st.nmiss, 1);
  EXPECT_EQ(st.mean, 2);
  EXPECT_EQ(m.getrowstats(1, true).tot, 3);
  // Column 2 without its diagonal cell holds just the 2 from row 1.
  EXPECT_EQ(m.getcolstats(2, false).tot, 2);
}

TEST_F(MatOps, MinMaxStartsFromTheSmallestPositiveValue) {
  tdtestmat m;
  m.set({{-1, -2}, {-3, NAD}});
  extended lo, hi;
  pairofextended p;
  m.getminmax(lo, hi, p, true, false);
  EXPECT_EQ(lo, -3);
  EXPECT_EQ(hi, LDBL_MIN);
  EXPECT_EQ(p.x, -3);
  EXPECT_EQ(p.y, LDBL_MIN);

  tdtestmat s;
  s.set({{1, 2}, {3, 4}});
  // The last argument limits the search to cells below the diagonal, which leaves the single 3.
  // Without it, and without the diagonal, 2 and 3 are compared.
  s.getminmax(lo, hi, p, true, true);  // strict lower triangle only
  EXPECT_EQ(lo, 3);
  EXPECT_EQ(hi, 3);
  s.getminmax(lo, hi, p, false, false);
  EXPECT_EQ(lo, 2);
  EXPECT_EQ(hi, 3);
}

TEST_F(MatOps, MinWidthFitsMagnitudeSignDecimalsAndColumnNumbers) {
  tdtestmat m;
  m.set({{1, -2, 30}, {4, 5, 6}});
  // The sign is reserved for the whole matrix: 30 needs two characters and -2 makes it three. Two
  // decimals add a point and two digits, giving 6.
  EXPECT_EQ(m.getminwidth(0, 3, true), 3);      // two digits and the sign
  EXPECT_EQ(m.getminwidth(2, 3, true), 6);      // "-30.00" has 6
  // The columns must also have room for the largest column number, which here is wider than any
  // value.
  EXPECT_EQ(m.getminwidth(0, 12345, true), 5);  // column numbers to 12345
  tdtestmat small;
  small.set({{0.001}});
  EXPECT_EQ(small.getminwidth(2, 1, true), 4);  // "0.00"
  tdtestmat none;
  none.set({{NAD}});
  // With no value present the width falls back to 1.
  EXPECT_EQ(none.getminwidth(0, 1, true), 1);
}

// ---- text output -------------------------------------------------------------------

TEST_F(MatOps, DisplayOfAnIntegerMatrixInTheNarrowestWidth) {
  tdtestmat m;
  m.set({{1, -2, 30}, {4, 5, 6}});
  m.title = "T";
  std::ostringstream out;
  // Width 0 asks for the narrowest columns that fit, here 3 characters for "-2", "30" and the
  // sign. Decimals of -1 let the display choose, and whole numbers get none.
  m.displayasmatrix(out, 0, -1);
  const std::string pre(8, ' ');  // 5 + 1 + label width 1 + 1
  EXPECT_EQ(out.str(), "T\n\n" + pre + "  1   2   3 \n" + pre + "--- --- --- \n" +
                           "      1   1  -2  30 \n"
                           "      2   4   5   6 \n"
                           "\n\n"
                           "2 rows, 3 columns, 1 levels.\n");
}

TEST_F(MatOps, DisplayCutsLongHeadersAndLeavesMissingCellsBlank) {
  tdtestmat m;
  m.set({{1.3, NAD}, {0, -0.4}});
  setlabels(m.rdvn, {"x", "yy"});
  setlabels(m.cdvn, {"alpha", "b"});
  m.writedimensions = false;
  std::ostringstream out;
  // At width 4, "alpha" does not fit and is continued on a second header row as "a". The missing
  // cell is printed as blanks so that the columns stay aligned.
  m.displayasmatrix(out, 4, 1);
  // One blank more than in the previous test, because the longest row label now has two
  // characters.
  const std::string pre(9, ' ');
  EXPECT_EQ(out.str(), "\n\n" + pre + "   1    2 \n" + pre + "alph    b \n" + pre + "   a      \n" + pre +
                           "---- ---- \n" +
                           "    1  x  1.3      \n"
                           "    2 yy  0.0 -0.4 \n"
                           "\n\n");

  // Without row numbers, and with the settings' decimals for a valued matrix.
  m.writerownumbers = false;
  // A negative width falls back to this global setting, so the value 1.3 takes six characters and
  // is shown as " 1.300".
  columnwidth = 6;
  std::ostringstream out2;
  m.displayasmatrix(out2, -1, -1);
  EXPECT_NE(out2.str().find("       x  1.300        \n"), std::string::npos) << out2.str();
}

TEST_F(MatOps, DisplayToANamedFileReplacesIt) {
  vt::test::tempfolder tmp;
  std::string name = tmp.file("show.txt");
  tdtestmat m;
  m.set({{1}});
  ASSERT_TRUE(m.displayasmatrix(name, 0, -1));
  // The second call must overwrite the file; appending would give the text twice and fail the
  // comparison below.
  ASSERT_TRUE(m.displayasmatrix(name, 0, -1));
  std::ostringstream want;
  m.displayasmatrix(want, 0, -1);
  // Binary mode reads the bytes as they were written, without any translation of line ends.
  std::ifstream in(name, std::ios::binary);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), want.str());
  // A folder that does not exist makes the call return false.
  EXPECT_FALSE(m.displayasmatrix(tmp.file("no/such/folder.txt"), 0, -1));
}

TEST_F(MatOps, CsvQuotesLabelsAndValues) {
  tdtestmat one;
  one.set({{1}});
  setlabels(one.rdvn, {"a"});
  setlabels(one.cdvn, {"b"});
  std::ostringstream out;
  one.writecsv(out);
  // The row label is followed by a comma and a blank, while the other fields are separated by a
  // comma alone.
  EXPECT_EQ(out.str(), "\"ID\",\"b\"\n\"a\", \"1\"\n");

  tdtestmat m;  // labels that are not stored are empty; missing is the number
  m.set({{1.3, NAD}});
  setlabels(m.cdvn, {"alpha"});
  std::ostringstream out2;
  m.writecsv(out2);
  EXPECT_EQ(out2.str(), "\"ID\",\"alpha\",\"\"\n\"\", \"1.3\",\"1E38\"\n");

  // A single 0.1 widened to double is slightly more than 0.1, so the text must be made from the
  // single value to stay "0.1".
  tstestmat s;  // single cells in their shortest form
  s.set({{0.1, 2}});
  std::ostringstream out3;
  s.writecsv(out3);
  EXPECT_EQ(out3.str(), "\"ID\",\"\",\"\"\n\"\", \"0.1\",\"2\"\n");
}

// ---- growing -----------------------------------------------------------------------

TEST_F(MatOps, StoreVariableReplacesOrAppendsByLabel) {
  tdtestmat m;
  m.set({{1, 0}, {2, 1}, {3, 0}});
  setlabels(m.cdvn, {"id", "sex"});
  tdvec age = dvec({30, 40, 50});
  // "age" is not among the labels, so a new third column is added; "sex" is found below and its
  // column 2 is overwritten. The return value is the column used.
  EXPECT_EQ(m.storevariable("age", &age, "%3.0f"), 3);
  EXPECT_EQ(m.nc, 3);
  EXPECT_EQ(cells(m), (grid{{1, 0, 30}, {2, 1, 40}, {3, 0, 50}}));
  EXPECT_EQ(m.getcollabel(3), "age");
  EXPECT_EQ(m.colformat.getvalue(3), "%3.0f");
  tdvec sex = dvec({1, 1, 1});
  EXPECT_EQ(m.storevariable("sex", &sex, ""), 2);
  EXPECT_EQ(cells(m), (grid{{1, 1, 30}, {2, 1, 40}, {3, 1, 50}}));

  // Without stored labels the other columns keep the labels they showed.
  tdtestmat u;
  u.set({{1, 2}, {3, 4}});
  // The vector has three values for two rows, so a row is added and its other cells are 0.
  tdvec v = dvec({5, 6, 7});
  EXPECT_EQ(u.storevariable("age", &v, ""), 3);
  EXPECT_EQ(u.nr, 3);
  EXPECT_EQ(labels(u.cdvn, 3), (std::vector<std::string>{"1", "2", "age"}));
  EXPECT_EQ(cells(u), (grid{{1, 2, 5}, {3, 4, 6}, {0, 0, 7}}));
}

TEST_F(MatOps, AppendColumnGoesAfterTheSmallerSize) {
  tdtestmat m;
  m.set({{1, 2, 3}, {4, 5, 6}});
  tdvec v = dvec({8, 9});
  EXPECT_EQ(m.appendcol("new", &v, ""), 3);  // min(2, 3) + 1
  EXPECT_EQ(cells(m), (grid{{1, 2, 8}, {4, 5, 9}}));

  tdvec w = dvec({7, 7});
  // Column 0 means a new column after the last one, and the returned number says where it went.
  EXPECT_EQ(m.replacecol(0, w, "z", "%5.2f"), 4);
  EXPECT_EQ(m.nc, 4);
  EXPECT_EQ(m.fget(2, 4), 7);
  EXPECT_EQ(m.getcollabel(4), "z");
  EXPECT_EQ(m.colformat.getvalue(4), "%5.2f");
}

TEST_F(MatOps, InsertColumnShiftsTheLaterColumns) {
  tdtestmat m;
  m.set({{1, 2, 3}, {4, 5, 6}});
  setlabels(m.cdvn, {"a", "b", "c"});
  // Without a vector the new column is filled with zeros. Labels move along with their columns.
  EXPECT_EQ(m.insertcol(2, "new", "", nullptr), 2);
  EXPECT_EQ(cells(m), (grid{{1, 0, 2, 3}, {4, 0, 5, 6}}));
  EXPECT_EQ(labels(m.cdvn, 4), (std::vector<std::string>{"a", "new", "b", "c"}));
  tdvec v = dvec({7, 8});
  m.insertcol(1, "", "", &v);
  EXPECT_EQ(cells(m), (grid{{7, 1, 0, 2, 3}, {8, 4, 0, 5, 6}}));
  // An empty label is not shown as blank: the column number takes its place.
  EXPECT_EQ(m.getcollabel(1), "1");
  // Column 0 is refused here, unlike in replacecol: the result is 0 and the width stays 5.
  EXPECT_EQ(m.insertcol(0, "x", "", nullptr), 0);
  EXPECT_EQ(m.nc, 5);
}

TEST_F(MatOps, AppendRowsAndKeyPairs) {
  tdtestmat m;
  m.set({{1, 2}, {3, 4}});
  setlabels(m.rdvn, {"a", "b"});
  tdtestmat x;
  x.set({{5, 6, 7}});
  setlabels(x.rdvn, {"c"});
  // The target has two columns, so the 7 in the third column of the added row is dropped. The row
  // label comes along.
  m.appendrows(x);
  EXPECT_EQ(cells(m), (grid{{1, 2}, {3, 4}, {5, 6}}));
  EXPECT_EQ(labels(m.rdvn, 3), (std::vector<std::string>{"a", "b", "c"}));

  tdtestmat narrow;  // fewer columns: the rest of the new row stays 0
  narrow.set({{9}});
  m.appendrows(narrow);
  EXPECT_EQ(cells(m).back(), (std::vector<extended>{9, 0}));
  // The added matrix stores no labels, so its row arrives with the number it showed there, "1",
  // and not with its new position 4.
  EXPECT_EQ(m.getrowlabel(4), "1");

  // Adds row 5 for the key and puts the value in column 3, which does not exist yet, so both sizes
  // grow. The earlier row labels stay.
  EXPECT_EQ(m.addkeypair("k", tvariant(5.0), 3), 5);
  EXPECT_EQ(m.nc, 3);
  EXPECT_EQ(m.fget(5, 3), 5);
  EXPECT_EQ(m.getrowlabel(5), "k");
  EXPECT_EQ(m.getrowlabel(2), "b");
}

// ---- rows, columns and vectors --------------------------------------------------------

TEST_F(MatOps, ColumnsAndRowsToAndFromVectors) {
  tdtestmat m;
  m.set({{1, 2.5}, {3, 4}});
  tivec iv;
  // The vector gets its length from the matrix, and its kind decides how cells are read: a double
  // vector keeps 2.5, an integer one rounds it to 2.
  ASSERT_TRUE(m.extractcolumn(iv, 2));
  EXPECT_EQ(iv.n, 2);
  EXPECT_EQ(iv[1], 2);  // the integer vector gets iget: halves to even
  tdvec dv;
  ASSERT_TRUE(m.extractcolumn(dv, 2));
  EXPECT_EQ(dv.getvalue(1), 2.5);
  ASSERT_TRUE(m.extractrow(dv, 2));
  EXPECT_EQ(dv.getvalue(2), 4);
  m.copycol2vec(dv, 1);
  EXPECT_EQ(dv.getvalue(2), 3);
  m.copyrow2vec(dv, 1);
  EXPECT_EQ(dv.getvalue(2), 2.5);

  tdvec one = dvec({9});
  m.copyvec2col(one, 1);  // rows beyond the vector keep their cells
  EXPECT_EQ(cells(m), (grid{{9, 2.5}, {3, 4}}));
  // Column 0 appends, just as row 3 of a matrix with two rows adds a row below.
  m.copyvec2col(dvec({5, 6}), 0);
  EXPECT_EQ(cells(m), (grid{{9, 2.5, 5}, {3, 4, 6}}));
  m.copyvec2row(dvec({7, 7, 7}), 3);
  EXPECT_EQ(cells(m).back(), (std::vector<extended>{7, 7, 7}));
}

TEST_F(MatOps, ColumnOrderOperations) {
  tdtestmat m;
  m.set({{1, 2, 3, 4}, {5, 6, 7, 8}});
  setlabels(m.cdvn, {"a", "b", "c", "d"});
  // Values and labels are exchanged together, so each column keeps its name.
  m.reversecols();
  EXPECT_EQ(cells(m), (grid{{4, 3, 2, 1}, {8, 7, 6, 5}}));
  EXPECT_EQ(labels(m.cdvn, 4), (std::vector<std::string>{"d", "c", "b", "a"}));
  m.swapcols(1, 2);
  EXPECT_EQ(cells(m)[0], (std::vector<extended>{3, 4, 2, 1}));
  EXPECT_EQ(m.getcollabel(1), "c");

  tdtestmat one;
  one.set({{1}, {2}});
  // One column, and below no columns at all, leave nothing to exchange.
  one.reversecols();
  EXPECT_EQ(cells(one), (grid{{1}, {2}}));
  tdtestmat none;
  none.allocsize(2, 0);
  none.reversecols();
  EXPECT_EQ(none.nc, 0);

  // The order vector names the old column for each new position: {3, 4, 2, 1} read as columns 4,
  // 3, 2, 1 gives {1, 2, 4, 3}.
  ASSERT_TRUE(m.reordercols(ivec({4, 3, 2, 1})));
  EXPECT_EQ(cells(m)[0], (std::vector<extended>{1, 2, 4, 3}));
  EXPECT_EQ(m.getcollabel(1), "c");  // values only
}

TEST_F(MatOps, ReorderRowsMovesValuesNotLabels) {
  tdtestmat m;
  m.set({{1, 2}, {3, 4}});
  setlabels(m.rdvn, {"a", "b"});
  // New row 1 takes old row 2. The labels keep their positions, so "a" now names the values 3 and
  // 4.
  ASSERT_TRUE(m.reorderrows(ivec({2, 1})));
  EXPECT_EQ(cells(m), (grid{{3, 4}, {1, 2}}));
  EXPECT_EQ(m.getrowlabel(1), "a");
  // There is no row 3. The order is rejected before any cell moves, as the unchanged values below
  // show.
  EXPECT_FALSE(m.reorderrows(ivec({3, 1})));
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(cells(m), (grid{{3, 4}, {1, 2}}));
}

TEST_F(MatOps, SubmatrixKeepsTheSelectedPartInOrder) {
  tdtestmat m;
  m.set({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  setlabels(m.rdvn, {"r1", "r2", "r3"});
  setlabels(m.cdvn, {"c1", "c2", "c3"});
  // Both lists are given in descending order on purpose. submatrix keeps rows 1 and 3 and columns
  // 2 and 3 in matrix order, while copydsl follows the list order.
  m.rdsl.allocsize(2);
  m.rdsl.setvalue(1, 3);
  m.rdsl.setvalue(2, 1);
  m.cdsl.allocsize(2);
  m.cdsl.setvalue(1, 3);
  m.cdsl.setvalue(2, 2);
  m.submatrix();
  EXPECT_EQ(cells(m), (grid{{2, 3}, {8, 9}}));
  EXPECT_EQ(labels(m.rdvn, 2), (std::vector<std::string>{"r1", "r3"}));
  EXPECT_EQ(labels(m.cdvn, 2), (std::vector<std::string>{"c2", "c3"}));
  // The lists are emptied afterwards, since their numbers refer to positions in the larger matrix.
  EXPECT_EQ(m.rdsl.n, 0);
  EXPECT_EQ(m.cdsl.n, 0);

  tdtestmat d;  // a repeated row is read before it is overwritten
  d.set({{1, 2}, {3, 4}});
  d.rdsl.allocsize(2);
  // allocsize filled the list with {1, 2}, so this makes it {2, 2}: row 2 is selected twice.
  d.rdsl.setvalue(1, 2);
  d.cdsl.allocsize(2);
  d.submatrix();
  EXPECT_EQ(cells(d), (grid{{3, 4}, {3, 4}}));
}
