// The first-generation matrix: whole-matrix operations, the typed kinds'
// cell rules and products, and the labelled display.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/firstgen/ubmatrix.h"
#include "core/firstgen/uematrix.h"
#include "core/firstgen/ulmatrix.h"
#include "core/firstgen/umatrix.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "platform/system/parallel.h"
#include "tests/core/corefixture.h"

using namespace vt;

namespace {

using test::rows;
using test::setlabels;
using test::valuesof;

// The column count comes from the first row, so the other rows must be at least as long. Cells
// count from 1 and the vectors from 0. A failed ASSERT leaves this helper but not the test that
// called it.
template <class M>
void fillcells(M& m, const rows& v) {
  const auto r = static_cast<std::int32_t>(v.size());
  const auto c = r > 0 ? static_cast<std::int32_t>(v[0].size()) : 0;
  ASSERT_EQ(m.allocsize(r, c), 0);
  for (std::int32_t i = 1; i <= r; ++i)
    for (std::int32_t j = 1; j <= c; ++j) m.fput(i, j, v[i - 1][j - 1]);
}

// Fills a selection list with positions that count from 1. The list is sized first, and the order
// given is kept, since several tests depend on whether a method respects or sorts it.
void setlist(dslvector& v, const std::vector<std::int32_t>& l) {
  ASSERT_EQ(v.allocsize(static_cast<std::int32_t>(l.size())), 0);
  for (std::size_t k = 0; k < l.size(); ++k) v.iput(static_cast<std::int32_t>(k + 1), l[k]);
}

std::vector<std::string> labeltexts(const lvector& v) {
  std::vector<std::string> l;
  for (std::int32_t i = 1; i <= v.n; ++i) l.push_back(v.sget(i));
  return l;
}

std::vector<std::int32_t> listof(const dslvector& v) {
  std::vector<std::int32_t> l;
  for (std::int32_t i = 1; i <= v.n; ++i) l.push_back(v.iget(i));
  return l;
}

// Settings such as missingsymbol, decimals and columnwidth are globals that the display tests
// change and do not put back. The reset before each test keeps one test's settings out of the
// next.
class Matrix1 : public ::testing::Test {
 protected:
  void SetUp() override {
    statuscode = 0;
    resetsettings();
  }
};

// ---- copies and sizes ----------------------------------------------------------

TEST_F(Matrix1, CopyvalCopiesTheCommonArea) {
  // The target keeps its own 2 by 4 shape. The shared area is 2 by 3, so row 3 of the source is
  // dropped and the -1 in column 4 stays.
  smatrix from, to;
  fillcells(from, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  fillcells(to, {{0, 0, 0, -1}, {0, 0, 0, -1}});
  EXPECT_EQ(to.copyval(from), 0);
  EXPECT_EQ(valuesof(to), (rows{{1, 2, 3, -1}, {4, 5, 6, -1}}));
}

TEST_F(Matrix1, CopyIntoSmallerCellsGrowsThem) {
  // The definition brings x's sizes; the cells must hold them before values go in.
  smatrix from, to;
  fillcells(from, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  setlabels(from.rdvn, {"a", "b", "c"});
  fillcells(to, {{5}});
  EXPECT_EQ(to.copy(from), 0);
  EXPECT_EQ(valuesof(to), valuesof(from));
  EXPECT_EQ(labeltexts(to.rdvn), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Matrix1, ReallocsizeKeepsTheCommonValues) {
  smatrix m;
  fillcells(m, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  // Going from 3 by 3 to 2 by 5 drops row 3 and fills the two new columns with 0.
  EXPECT_EQ(m.reallocsize(2, 5), 0);
  EXPECT_EQ(m.allocnr, 2);
  EXPECT_EQ(m.allocnc, 5);
  EXPECT_EQ(valuesof(m), (rows{{1, 2, 3, 0, 0}, {4, 5, 6, 0, 0}}));
}

TEST_F(Matrix1, CopydWithoutLabelsCopiesTheSelection) {
  // x without labels: the selected part is copied all the same.
  smatrix x, y;
  fillcells(x, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  setlist(x.rdsl, {3, 1});
  setlist(x.cdsl, {2});
  // Rows {3, 1} of column 2 are the cells 8 and 2, in list order. The target starts empty and
  // takes its size from the lists.
  EXPECT_EQ(y.copyd(x), 0);
  EXPECT_EQ(valuesof(y), (rows{{8}, {2}}));
  EXPECT_FALSE(y.rdvn.hasval());
}

TEST_F(Matrix1, CopydTakesTheSelectedLabelsInListOrder) {
  smatrix x, y;
  fillcells(x, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  setlabels(x.rdvn, {"a", "b", "c"});
  // With no column list, all the columns are copied. Labels follow the rows, so "c" comes before
  // "a".
  setlist(x.rdsl, {3, 1});
  EXPECT_EQ(y.copyd(x), 0);
  EXPECT_EQ(valuesof(y), (rows{{7, 8, 9}, {1, 2, 3}}));
  EXPECT_EQ(labeltexts(y.rdvn), (std::vector<std::string>{"c", "a"}));
}

TEST_F(Matrix1, ASelectionOutsideTheMatrixIsRefused) {
  smatrix x, y;
  fillcells(x, {{1, 2}, {3, 4}});
  setlist(x.rdsl, {1, 3});
  // Row 3 of a matrix with 2 rows is refused by both methods with a return of 1, and submatrix,
  // which works in place, must find that out before it moves a cell.
  EXPECT_EQ(y.copyd(x), 1);
  EXPECT_EQ(x.submatrix(), 1);
  EXPECT_EQ(valuesof(x), (rows{{1, 2}, {3, 4}}));
}

// ---- reordering ------------------------------------------------------------------

TEST_F(Matrix1, SubmatrixExtractsTheSortedSelection) {
  smatrix m;
  fillcells(m, {{11, 12, 13}, {21, 22, 23}, {31, 32, 33}});
  setlabels(m.rdvn, {"r1", "r2", "r3"});
  setlabels(m.cdvn, {"c1", "c2", "c3"});
  setlist(m.rdsl, {3, 1});
  setlist(m.cdsl, {2});
  // Unlike copyd, submatrix sorts the list: {3, 1} is taken as rows 1 and 3, giving 12 and 32.
  // Both lists are emptied afterwards, because their positions belonged to the larger matrix.
  EXPECT_EQ(m.submatrix(), 0);
  EXPECT_EQ(valuesof(m), (rows{{12}, {32}}));
  EXPECT_EQ(labeltexts(m.rdvn), (std::vector<std::string>{"r1", "r3"}));
  EXPECT_EQ(labeltexts(m.cdvn), (std::vector<std::string>{"c2"}));
  EXPECT_FALSE(m.rdsl.hasval());
  EXPECT_FALSE(m.cdsl.hasval());
}

TEST_F(Matrix1, SubmatrixWithARepeatedEntryReadsTheOldRows) {
  // In place, row 3 would read row 2 after row 2 had taken row 1's values.
  smatrix m;
  fillcells(m, {{1}, {2}, {3}});
  setlist(m.rdsl, {1, 1, 2});
  EXPECT_EQ(m.submatrix(), 0);
  // New row 3 is old row 2, so it holds 2. Had the rows been overwritten in turn, the result would
  // be 1, 1, 1.
  EXPECT_EQ(valuesof(m), (rows{{1}, {1}, {2}}));
}

TEST_F(Matrix1, ReorderRowsAndColumns) {
  smatrix m;
  fillcells(m, {{1, 2, 3}, {4, 5, 6}});
  dslvector o;
  setlist(o, {2, 1});
  EXPECT_EQ(m.reorderrows(o), 0);
  EXPECT_EQ(valuesof(m), (rows{{4, 5, 6}, {1, 2, 3}}));
  // Entry k of the list names the old position of new column k: {3, 1, 2} turns 4 5 6 into 6 4 5.
  // Read the other way round it would give 5 6 4.
  setlist(o, {3, 1, 2});
  EXPECT_EQ(m.reordercols(o), 0);
  EXPECT_EQ(valuesof(m), (rows{{6, 4, 5}, {3, 1, 2}}));
  setlist(o, {1, 4, 2});  // 4 is no column
  EXPECT_EQ(m.reordercols(o), 1);
  EXPECT_EQ(valuesof(m), (rows{{6, 4, 5}, {3, 1, 2}}));
}

TEST_F(Matrix1, TransposesquareExchangesMirroredCells) {
  simatrix m;
  fillcells(m, {{1, 2}, {3, 4}});
  EXPECT_EQ(m.transposesquare(), 0);
  EXPECT_EQ(valuesof(m), (rows{{1, 3}, {2, 4}}));
  smatrix r;
  fillcells(r, {{1, 2, 3}, {4, 5, 6}});
  // Mirrored cells exist only in a square matrix, so a 2 by 3 one returns 1 and keeps its values.
  EXPECT_EQ(r.transposesquare(), 1);
  EXPECT_EQ(valuesof(r), (rows{{1, 2, 3}, {4, 5, 6}}));
}

TEST_F(Matrix1, SortrowsOrdersTheSelectionOnly) {
  smatrix m;
  fillcells(m, {{5, 0}, {9, 0}, {1, 0}});
  // No cell moves; the result is a row list. Column 1 holds 5, 9 and 1, so descending order gives
  // rows 2, 1, 3. The order letter works in either case.
  EXPECT_EQ(m.sortrows(1, 'd'), 0);
  EXPECT_EQ(listof(m.rdsl), (std::vector<std::int32_t>{2, 1, 3}));
  EXPECT_EQ(valuesof(m), (rows{{5, 0}, {9, 0}, {1, 0}}));
  // A list already given is sorted by the values of its own rows.
  setlist(m.rdsl, {3, 1});
  // Rows 3 and 1 hold 1 and 5, so ascending order leaves the list as {3, 1}. Row 2 is not in the
  // list and is not brought in.
  EXPECT_EQ(m.sortrows(1, 'A'), 0);
  EXPECT_EQ(listof(m.rdsl), (std::vector<std::int32_t>{3, 1}));
  EXPECT_EQ(m.sortrows(1, 'D'), 0);
  EXPECT_EQ(listof(m.rdsl), (std::vector<std::int32_t>{1, 3}));
}

// ---- tests and recodes -----------------------------------------------------------

TEST_F(Matrix1, ChecksymmetryToleratesLessThan0003) {
  smatrix m;
  fillcells(m, {{0, 1}, {1.0002, 0}});
  bool sym = false;
  EXPECT_EQ(m.checksymmetry(sym), 0);
  EXPECT_TRUE(sym);
  m.fput(2, 1, 1.0004);  // 0.0004 apart: single precision cannot hold 1.0003 exactly
  EXPECT_EQ(m.checksymmetry(sym), 0);
  EXPECT_FALSE(sym);
  smatrix r;
  fillcells(r, {{1, 2}});
  // A matrix that is not square has no pairs to compare and is answered with a return of 1, not
  // with a symmetry of false.
  EXPECT_EQ(r.checksymmetry(sym), 1);
}

TEST_F(Matrix1, SymmetrizeMethodsAndMissingPairs) {
  struct tcase {
    // For the pair 1 and 2, method 1 keeps the larger value, method 2 the smaller and method 3 the
    // mean, 1.5.
    smallint method;
    double both;
  } cases[] = {{1, 2}, {2, 1}, {3, 1.5}};
  for (auto c : cases) {
    smatrix m;
    fillcells(m, {{0, 1}, {2, 0}});
    float sym = -1;
    EXPECT_EQ(m.symmetrize(sym, c.method), 0);
    EXPECT_EQ(valuesof(m), (rows{{0, c.both}, {c.both, 0}})) << c.method;
    // sym is the share of pairs that agreed before the change. The one pair here differs, so it is
    // 0 although the matrix is now symmetric.
    EXPECT_EQ(sym, 0.0f);
  }
  smatrix m;
  // The pair 1E38 and 5 has one missing side, so both cells become missing and the pair is left
  // out of the share.
  fillcells(m, {{0, 1, 4}, {1, 0, 1E38}, {4, 5, 0}});
  float sym = 0;
  EXPECT_EQ(m.symmetrize(sym, 1), 0);
  EXPECT_GE(m.fget(2, 3), missingthreshold);
  EXPECT_GE(m.fget(3, 2), missingthreshold);
  EXPECT_FLOAT_EQ(sym, 1.0f);  // both pairs with two values agree
  // An unknown method returns 2.
  EXPECT_EQ(m.symmetrize(sym, 4), 2);
}

TEST_F(Matrix1, BinarizeBaseAndSixteenBitRules) {
  smatrix m;
  fillcells(m, {{0, 2, -3}});
  bool bin = true;
  // Values above 0 become 1 and the rest 0, so 2 turns into 1 and -3 into 0. Both were recoded,
  // and bin turns false.
  m.binarize(bin, true);
  EXPECT_EQ(valuesof(m), (rows{{0, 1, 0}}));
  EXPECT_FALSE(bin);
  smatrix z;
  fillcells(z, {{0, 0}, {0, 0}});
  z.binarize(bin, false);
  EXPECT_TRUE(bin);
  // The 16-bit kind keeps a matrix of zeros and ones binary.
  simatrix s;
  fillcells(s, {{5, 1}, {-2, 0}});
  // With the diagonal left out, the 5 stays and -2 becomes 0, so the first call reports a change.
  // The second finds nothing left to recode and sets bin to true, in spite of the 5.
  s.binarize(bin, false);
  EXPECT_EQ(valuesof(s), (rows{{5, 1}, {0, 0}}));
  EXPECT_FALSE(bin);
  s.binarize(bin, false);
  EXPECT_TRUE(bin);
}

// bin tells whether anything was recoded: 0/1 matrices, with or without
// missing cells, are binary in every kind that keeps the base rule.
template <class M>
void binarizecases() {
  struct binarizecase {
    const char* what;
    rows in;
    bool diagok;
    rows out;
    bool bin;
  };
  const binarizecase cases[] = {
      {"zeros and ones", {{0, 1}, {1, 0}}, false, {{0, 1}, {1, 0}}, true},
      {"ones everywhere, diagonal counted", {{1, 1}, {1, 1}}, true, {{1, 1}, {1, 1}}, true},
      {"a 2 on the diagonal left out", {{2, 1}, {0, 0}}, false, {{2, 1}, {0, 0}}, true},
      {"a 2 on the diagonal counted", {{2, 1}, {0, 0}}, true, {{1, 1}, {0, 0}}, false},
      {"a value off the diagonal", {{0, 3}, {1, 0}}, false, {{0, 1}, {1, 0}}, false},
      {"a negative value", {{0, -1}, {1, 0}}, false, {{0, 0}, {1, 0}}, false},
      {"a rectangle of ones", {{1, 0, 1}}, true, {{1, 0, 1}}, true},
  };
  for (const binarizecase& c : cases) {
    // The byte kind stores -1 as 0, so its input would already be binary and the expected false
    // could not come out.
    if (std::is_same_v<M, bmatrix> && c.in[0].size() == 2 && c.in[0][1] < 0) continue;  // bytes hold no negatives
    M m;
    fillcells(m, c.in);
    // bin starts as the opposite of the expected answer, so a binarize that never set it would
    // fail.
    bool bin = !c.bin;
    m.binarize(bin, c.diagok);
    EXPECT_EQ(valuesof(m), c.out) << c.what;
    EXPECT_EQ(bin, c.bin) << c.what;
  }
}

TEST_F(Matrix1, BinarizeSaysBinaryOnlyWhenNothingWasRecoded) {
  binarizecases<smatrix>();
  binarizecases<ematrix>();
  binarizecases<bmatrix>();
  binarizecases<lmatrix>();
  binarizecases<simatrix>();
  // A missing cell is neither recoded nor a reason to call the data valued.
  smatrix m;
  fillcells(m, {{0, 1E38}, {1, 0}});
  bool bin = false;
  m.binarize(bin, false);
  EXPECT_TRUE(bin);
  EXPECT_GE(m.fget(1, 2), missingthreshold);
}

// The byte kind checks through its rows; both kinds must agree.
template <class M>
void checkbinsymcases() {
  M m;
  // The last argument of checkbinsym says whether the diagonal counts. The 7 is on the diagonal,
  // so it makes the matrix valued only when that argument is true.
  fillcells(m, {{7, 1}, {1, 0}});
  bool binary = false, symmetric = false;
  m.checkbinsym(binary, symmetric, false);
  EXPECT_TRUE(binary);  // the diagonal 7 is left out
  EXPECT_TRUE(symmetric);
  m.checkbinsym(binary, symmetric, true);
  EXPECT_FALSE(binary);
  m.checkbinary(binary, false);
  EXPECT_TRUE(binary);
  M r;
  // A matrix with 1 row and 3 columns can be binary but is never called symmetric.
  fillcells(r, {{0, 1, 1}});
  r.checkbinsym(binary, symmetric, false);
  EXPECT_TRUE(binary);
  EXPECT_FALSE(symmetric);
  // A valued, one-way pair beyond the first block of 64 rows.
  M big;
  ASSERT_EQ(big.allocsize(70, 70), 0);
  // The mirror cell (3, 70) is still 0, so this single 2 breaks both rules at once.
  big.fput(70, 3, 2);
  big.checkbinsym(binary, symmetric, false);
  EXPECT_FALSE(binary);
  EXPECT_FALSE(symmetric);
  // Filling the mirror cell restores symmetry while the 2 still keeps the matrix from being
  // binary, which shows that the two answers are worked out apart.
  big.fput(3, 70, 2);
  big.checkbinsym(binary, symmetric, false);
  EXPECT_FALSE(binary);
  EXPECT_TRUE(symmetric);
}

TEST_F(Matrix1, CheckbinsymAndCheckbinary) {
  checkbinsymcases<smatrix>();
  checkbinsymcases<bmatrix>();
}

TEST_F(Matrix1, GetmaxminwholeOverTheSelection) {
  // The missing cell in the first case does not count against wholeness. A matrix of nothing but
  // zeros gives false, so false does not prove that there is a fraction.
  struct tcase {
    rows v;
    bool whole;
  } cases[] = {{{{1, -3}, {2, 1E38}}, true}, {{{0.5, 2}}, false}, {{{0, 0}}, false}};
  for (auto& c : cases) {
    smatrix m;
    fillcells(m, c.v);
    extended mx = 0, mn = 0;
    bool whole = !c.whole;
    m.getmaxminwhole(mx, mn, whole);
    EXPECT_EQ(whole, c.whole);
  }
  smatrix m;
  fillcells(m, {{1, -3}, {2, 1E38}});
  extended mx = 0, mn = 0;
  bool whole = false;
  m.getmaxminwhole(mx, mn, whole);
  EXPECT_EQ(mx, 2);
  EXPECT_EQ(mn, -3);
  // The scan obeys the row list: with row 1 alone the maximum falls from 2 to 1.
  setlist(m.rdsl, {1});
  m.getmaxminwhole(mx, mn, whole);
  EXPECT_EQ(mx, 1);
}

// A matrix large enough to be scanned on every core: the extremes and
// wholeness of its cells, including a half far above the range of 64-bit
// integers' halves and a fraction in the last row.
TEST_F(Matrix1, GetmaxminwholeOfALargeMatrix) {
  // The same cells are scanned on one thread and on four, and the answers must not depend on the
  // split.
  for (int threads : {1, 4}) {
    sys::setthreadcount(threads);
    ematrix m;
    ASSERT_EQ(m.allocsize(400, 400), 0);
    // The remainder runs from 0 to 999, so the cells lie between -500 and 499, the two extremes
    // expected below.
    for (std::int32_t i = 1; i <= 400; ++i)
      for (std::int32_t j = 1; j <= 400; ++j) m.fput(i, j, (i * 7 + j * 13) % 1000 - 500);
    m.fput(250, 3, 1E38);  // missing: never counted
    extended mx = 0, mn = 0;
    bool whole = false;
    m.getmaxminwhole(mx, mn, whole);
    EXPECT_EQ(mx, 499);
    EXPECT_EQ(mn, -500);
    EXPECT_TRUE(whole);
    // The integer part needs 63 bits and the half one more, 64 in all. A double has 53, so the
    // value must stay extended all the way for the half to be seen.
    m.fput(17, 17, 6917529027641081856.5L);  // 1.5 x 2^62: still has a half
    m.getmaxminwhole(mx, mn, whole);
    EXPECT_FALSE(whole) << threads;
    EXPECT_EQ(mx, 6917529027641081856.5L);
    // The large value is taken out first, so that the fraction in the very last cell is the only
    // thing that can make whole false.
    m.fput(17, 17, 0);
    m.fput(400, 400, -0.25L);
    m.getmaxminwhole(mx, mn, whole);
    EXPECT_FALSE(whole) << threads;
  }
  sys::setthreadcount(0);
}

TEST_F(Matrix1, FindlargestAndNextalter) {
  smatrix m;
  fillcells(m, {{9, 3, 0}, {3, 1E38, 5}, {0, 5, 0}});
  std::int32_t i = 0, j = 0;
  // The last argument says whether the diagonal counts. Left out, the 9 at (1, 1) gives way to the
  // 5s; counted, it wins.
  m.findlargest(i, j, false);
  EXPECT_EQ(i, 2);  // the first of the equal 5s in row order; the missing cell never counts
  EXPECT_EQ(j, 3);
  m.findlargest(i, j, true);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(j, 1);
  // A missing start cell does not hide the largest value.
  smatrix s;
  // 1E38 is the first cell off the diagonal. If it were kept as the starting best, no real value
  // could beat it, and 4 would never be found.
  fillcells(s, {{0, 1E38}, {4, 0}});
  s.findlargest(i, j, false);
  EXPECT_EQ(i, 2);
  EXPECT_EQ(j, 1);
  std::int32_t alter = 0;
  // alter carries the position from call to call and starts at 0. Row 1 is 9, 3, 0, so the calls
  // give columns 1 and 2, then 0 for no more. The diagonal cell counts too.
  EXPECT_EQ(m.nextalter(1, alter), 1);
  EXPECT_EQ(m.nextalter(1, alter), 2);
  EXPECT_EQ(m.nextalter(1, alter), 0);
}

// ---- the typed kinds -------------------------------------------------------------

TEST_F(Matrix1, CellRulesOfTheKinds) {
  struct tcase {
    const char* what;
    matrix* m;
    extended in;
    extended stored;
  };
  simatrix si;
  bmatrix b;
  lmatrix l;
  smatrix s;
  for (matrix* m : std::initializer_list<matrix*>{&si, &b, &l, &s}) ASSERT_EQ(m->allocsize(1, 1), 0);
  // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. What does not fit after
  // rounding is stored as 0: 255.6 becomes 256 and then 0. The lowest 32-bit number is refused as
  // well, while the lowest 16-bit number, -32768, is kept.
  tcase cases[] = {
      {"16-bit 40000", &si, 40000, 0},
      {"16-bit 2.5", &si, 2.5, 2},
      {"16-bit 3.5", &si, 3.5, 4},
      {"16-bit -32768", &si, -32768, -32768},
      {"byte 255.6", &b, 255.6, 0},
      {"byte -0.4", &b, -0.4, 0},
      {"byte 254.5", &b, 254.5, 254},
      {"byte missing", &b, 1E38, 0},
      {"32-bit -2147483647", &l, -2147483647.0L, -2147483647.0L},
      {"32-bit -2147483648", &l, -2147483648.0L, 0},
      {"32-bit 2147483648", &l, 2147483648.0L, 0},
      {"single 0.1", &s, 0.1L, static_cast<extended>(0.1f)},
  };
  for (auto& c : cases) {
    c.m->fput(1, 1, c.in);
    EXPECT_EQ(c.m->fget(1, 1), c.stored) << c.what;
  }
  // Integer writes follow the same range rule as fput. The value is written as a subtraction
  // because 2147483648 does not fit an int before the minus sign is applied.
  l.iput(1, 1, -2147483647 - 1);
  EXPECT_EQ(l.iget(1, 1), 0);
  si.iput(1, 1, 40000);
  EXPECT_EQ(si.iget(1, 1), 0);
  s.fput(1, 1, 2.5);
  EXPECT_EQ(s.iget(1, 1), 2);
  s.fput(1, 1, 1E38);
  EXPECT_EQ(s.iget(1, 1), 2147483647);  // missing, not a wrapped integer
}

TEST_F(Matrix1, SixteenBitSumsStopAtTheRange) {
  simatrix m;
  fillcells(m, {{32760}});
  // 32760 + 10 would be 32770. Adding stops at the top of the range, whereas iput stores 0 for a
  // value that is too large.
  m.iaddto(1, 1, 10);
  EXPECT_EQ(m.iget(1, 1), 32767);
}

TEST_F(Matrix1, ByteAdjAndTied) {
  bmatrix m;
  fillcells(m, {{2, 1}});
  EXPECT_FALSE(m.adj(1, 1));
  EXPECT_TRUE(m.tied(1, 1));
  EXPECT_TRUE(m.adj(1, 2));
}

TEST_F(Matrix1, NafillThenRecodena) {
  smatrix m;
  fillcells(m, {{1, 2}, {3, 4}});
  m.nafill();
  // Just the cell at row 1, column 1 gets the 0; the others stay missing.
  m.recodena(1, 1, 0);
  EXPECT_EQ(m.fget(1, 1), 0);
  EXPECT_GE(m.fget(1, 2), missingthreshold);
  EXPECT_GE(m.fget(2, 2), missingthreshold);
  ematrix e;
  fillcells(e, {{1}});
  e.nafill();
  // The extended kind gives back missingvalue exactly. For singles the test compares with the
  // threshold instead, since storing 1E38 as a single can change it slightly.
  EXPECT_EQ(e.fget(1, 1), missingvalue);
  bmatrix b;
  fillcells(b, {{3}});
  b.nafill();
  // Bytes have no missing value, so the fill leaves 0.
  EXPECT_EQ(b.fget(1, 1), 0);
}

TEST_F(Matrix1, SixteenBitSymmetrize) {
  simatrix m;
  fillcells(m, {{0, 1}, {2, 0}});
  float sym = -1;
  EXPECT_EQ(m.symmetrize(sym, 3), 0);
  EXPECT_EQ(valuesof(m), (rows{{0, 2}, {2, 0}}));  // 1.5 rounds to 2
  EXPECT_EQ(sym, 0.0f);
  EXPECT_EQ(m.symmetrize(sym, 0), 2);
  simatrix t;
  fillcells(t, {{0, 3, 1}, {3, 0, 3}, {0, 3, 0}});
  // Method 2 keeps the smaller value, so the pair 1 and 0 becomes 0. The other two pairs agreed
  // from the start, which makes the share 2/3.
  EXPECT_EQ(t.symmetrize(sym, 2), 0);
  EXPECT_EQ(valuesof(t), (rows{{0, 3, 0}, {3, 0, 3}, {0, 3, 0}}));
  EXPECT_FLOAT_EQ(sym, 2.0f / 3.0f);
}

TEST_F(Matrix1, ProductOfAHandWorkedPair) {
  // [1 2 0; 0 1 3] x [1 0; 2 1; 0 4] = [5 2; 2 13]
  smatrix a, b, c;
  fillcells(a, {{1, 2, 0}, {0, 1, 3}});
  fillcells(b, {{1, 0}, {2, 1}, {0, 4}});
  EXPECT_EQ(c.product(a, b), 0);
  EXPECT_EQ(c.nr, 2);
  EXPECT_EQ(c.nc, 2);
  EXPECT_EQ(valuesof(c), (rows{{5, 2}, {2, 13}}));
  // Not conformable: nothing changes.
  smatrix d;
  fillcells(d, {{1, 2}, {3, 4}});
  statuscode = 0;
  // a has 3 columns and d has 2 rows, so they can't be multiplied. The call still returns 0 and c
  // keeps its old cells, so a return of 0 alone does not show that a product was made.
  EXPECT_EQ(c.product(a, d), 0);
  EXPECT_EQ(valuesof(c), (rows{{5, 2}, {2, 13}}));
  // The result may be an operand: a := a x b.
  EXPECT_EQ(a.product(a, b), 0);
  EXPECT_EQ(valuesof(a), (rows{{5, 2}, {2, 13}}));
  ematrix e, ea, eb;
  fillcells(ea, {{1, 2, 0}, {0, 1, 3}});
  fillcells(eb, {{1, 0}, {2, 1}, {0, 4}});
  EXPECT_EQ(e.product(ea, eb), 0);
  EXPECT_EQ(valuesof(e), (rows{{5, 2}, {2, 13}}));
}

TEST_F(Matrix1, ProductPastTheSixteenBitBufferLimit) {
  // 20000 columns of singles (80000 bytes) and 7000 of extended overflow a 16-bit byte count.
  for (std::int32_t cols : {20000, 7000}) {
    smatrix a, b, c;
    fillcells(a, {{2}});
    ASSERT_EQ(b.allocsize(1, cols), 0);
    for (std::int32_t k = 1; k <= cols; ++k) b.fput(1, k, k);
    ASSERT_EQ(c.product(a, b), 0);
    ASSERT_EQ(c.nc, cols);
    EXPECT_EQ(c.fget(1, 1), 2);
    EXPECT_EQ(c.fget(1, cols), 2.0 * cols);
    ematrix e;
    ASSERT_EQ(e.product(a, b), 0);
    EXPECT_EQ(e.fget(1, cols), 2.0L * cols);
  }
}

TEST_F(Matrix1, CrossProductsLeaveOutZeroTerms) {
  // x = [1 2; 0 3; 4 1]: xᵀx = [17 6; 6 14], x xᵀ = [5 6 6; 6 9 3; 6 3 17]
  smatrix x, p, q;
  fillcells(x, {{1, 2}, {0, 3}, {4, 1}});
  EXPECT_EQ(p.xtx(x), 0);
  EXPECT_EQ(valuesof(p), (rows{{17, 6}, {6, 14}}));
  EXPECT_EQ(q.xxt(x), 0);
  EXPECT_EQ(valuesof(q), (rows{{5, 6, 6}, {6, 9, 3}, {6, 3, 17}}));
  // A missing value multiplied by 0 stays out rather than making the sum missing.
  smatrix y, r;
  fillcells(y, {{1, 1E38}, {2, 0}});
  EXPECT_EQ(r.xxt(y), 0);
  // The sum is 1 x 2 plus 1E38 x 0. The second term is skipped because one factor is 0, and 2
  // remains.
  EXPECT_EQ(r.fget(2, 1), 2);
  ematrix e, ex;
  // Five columns give 1 + 4 + 0 + 1 + 1 = 7 for the first row with itself, 3 + 1 + 2 = 6 across
  // the rows and 9 + 1 + 1 + 4 = 15 for the second.
  fillcells(ex, {{1, 2, 0, 1, 1}, {3, 0, 1, 1, 2}});
  EXPECT_EQ(e.xxt(ex), 0);
  EXPECT_EQ(valuesof(e), (rows{{7, 6}, {6, 15}}));
}

TEST_F(Matrix1, TransposeOfTheKinds) {
  smatrix m;
  fillcells(m, {{1, 2, 3}, {4, 5, 6}});
  setlabels(m.rdvn, {"r1", "r2"});
  setlabels(m.cdvn, {"a", "b", "c"});
  setlist(m.cdsl, {3});
  // Labels and selection lists change sides with the cells: the column list {3} becomes the row
  // list, and the column list is left empty.
  EXPECT_EQ(m.transpose(), 0);
  EXPECT_EQ(m.nr, 3);
  EXPECT_EQ(m.nc, 2);
  EXPECT_EQ(valuesof(m), (rows{{1, 4}, {2, 5}, {3, 6}}));
  EXPECT_EQ(labeltexts(m.rdvn), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(labeltexts(m.cdvn), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(listof(m.rdsl), (std::vector<std::int32_t>{3}));
  EXPECT_FALSE(m.cdsl.hasval());
  // An untitled matrix gets the bare word, a titled one "Transpose of" and its title. The byte
  // kind transposes its cells but leaves the title alone.
  EXPECT_EQ(m.title, "Transpose");
  m.title = "A";
  m.transpose();
  EXPECT_EQ(m.title, "Transpose of A");
  bmatrix b;
  fillcells(b, {{1, 0, 1}});
  b.title = "B";
  EXPECT_EQ(b.transpose(), 0);
  EXPECT_EQ(valuesof(b), (rows{{1}, {0}, {1}}));
  EXPECT_EQ(b.title, "B");
}

TEST_F(Matrix1, CopyvecascolChecksItsColumnAndCount) {
  smatrix m;
  fillcells(m, {{0, 0}, {0, 0}});
  svector v;
  ASSERT_EQ(v.allocsize(2), 0);
  v.fput(1, 7);
  v.fput(2, 8);
  EXPECT_EQ(m.copyvecascol(v, 2), 0);
  EXPECT_EQ(valuesof(m), (rows{{0, 7}, {0, 8}}));
  // Column 3 is past the 2 columns. The last call has a valid column but just 1 value for 2 rows,
  // and is refused too.
  EXPECT_EQ(m.copyvecascol(v, 3), 1);
  v.setsize(1);
  EXPECT_EQ(m.copyvecascol(v, 1), 1);
}

// ---- display ---------------------------------------------------------------------

struct lines {
  std::vector<std::string> l;
  // Each line is copied, because a string_view does not own the text it points to.
  void writeline(std::string_view s) { l.emplace_back(s); }
};

TEST_F(Matrix1, DisplayCutsTenColumnsIntoBlocks) {
  // Row label field 2 + 2 = 4, so each line starts with 5 + 4 + 1 = 10
  // characters and a block holds (40 - 4 - 4) div 5 = 6 columns.
  smatrix m;
  rows v(2, std::vector<double>(10));
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 10; ++j) v[i][j] = (i + 1) + (j + 1) / 10.0;
  fillcells(m, v);
  setlabels(m.rdvn, {"a", "bb"});
  m.title = "T";
  lines out;
  // The arguments after the sink are line width, column width and decimals. Six columns of 5 after
  // the 10 leading characters fill the 40 exactly, and columns 7 to 10 go into a second block with
  // its own heading.
  m.display(out, 40, 5, 1);
  const std::string lead(10, ' ');
  std::vector<std::string> want = {
      "",
      "T",
      "",
      lead + "    1    2    3    4    5    6",
      lead + " ---- ---- ---- ---- ---- ----",
      "    1   a   1.1  1.2  1.3  1.4  1.5  1.6",
      "    2  bb   2.1  2.2  2.3  2.4  2.5  2.6",
      "",
      lead + "    7    8    9   10",
      lead + " ---- ---- ---- ----",
      "    1   a   1.7  1.8  1.9  2.0",
      "    2  bb   2.7  2.8  2.9  3.0",
      "",
  };
  EXPECT_EQ(out.l, want);
}

TEST_F(Matrix1, DisplayWritesNarrowColumnNumbersDownwards) {
  // Width 2 is below the 2 digits of 12 plus one: the numbers go down, one
  // line per digit; labels are cut to one character.
  smatrix m;
  rows v(1, std::vector<double>(12, 0));
  v[0][11] = 1;
  fillcells(m, v);
  std::vector<std::string> c;
  for (int j = 1; j <= 12; ++j) c.push_back("L" + std::to_string(j));
  setlabels(m.cdvn, c);
  missingsymbol = "NA";
  // The two letters of "NA" fill the whole column width, so no blank is left in front of them.
  m.fput(1, 1, 1E38);
  lines out;
  // At a line width of 1000 all 12 columns fit into one block. The tens digits stand on a line
  // above, blank for columns 1 to 9.
  m.display(out, 1000, 2, 0);
  const std::string lead(7, ' ');
  std::vector<std::string> want = {
      "",
      lead + "                   1 1 1",
      lead + " 1 2 3 4 5 6 7 8 9 0 1 2",
      lead + " L L L L L L L L L L L L",
      lead + " - - - - - - - - - - - -",
      "    1  NA 0 0 0 0 0 0 0 0 0 0 1",
      "",
  };
  EXPECT_EQ(out.l, want);
}

TEST_F(Matrix1, DisplaySizesWidthZeroToTheValues) {
  // Width 0 (the "ColumnWidth" setting's value unless set) is sized to the
  // values: at 3 decimals -2.000 needs 7 characters with its blank.
  smatrix m;
  fillcells(m, {{1.5, -2}, {3, 40}});
  m.comment.append(std::string("note"));
  lines zero, negative;
  m.display(zero, 80, 0, 3);
  // A negative width or number of decimals means that the setting is used, so with the settings at
  // their reset values this call must give the same text as the one with 0 and 3.
  m.display(negative, 80, -1, -1);
  std::vector<std::string> want = {
      "",
      std::string(7, ' ') + "      1      2",
      std::string(7, ' ') + " ------ ------",
      "    1    1.500 -2.000",
      "    2    3.000 40.000",
      "",
      "note",
  };
  EXPECT_EQ(zero.l, want);
  EXPECT_EQ(negative.l, want);
  // Automatic decimals too (a negative setting): all whole, so none, and the
  // width of "40" plus a blank.
  vt::decimals = -3;
  smatrix w;
  fillcells(w, {{1, 40}});
  lines whole;
  w.display(whole, 80, -1, -1);
  EXPECT_EQ(whole.l[1], "         1  2");
  EXPECT_EQ(whole.l[3], "    1    1 40");
  // A column width setting wider than the values wins.
  columnwidth = 5;
  lines wide;
  // A width of 0 takes the wider of the setting and the values, so 5 wins over the 3 characters
  // that 40 needs.
  w.display(wide, 80, 0, 0);
  EXPECT_EQ(wide.l[3], "    1      1   40");
}

TEST_F(Matrix1, DisplayOf150ColumnsInBlocksOf18) {
  smatrix m;
  ASSERT_EQ(m.allocsize(1, 150), 0);
  lines out;
  // 7 leading characters and 18 columns of 4 make 79; another column would pass the 80.
  m.display(out, 80, 4, 0);
  std::vector<std::string> heads;
  // A heading is found as the line just above a rule, so the loop stops one line before the end to
  // keep k + 1 in range.
  for (std::size_t k = 0; k + 1 < out.l.size(); ++k)
    if (out.l[k + 1].find("---") != std::string::npos) heads.push_back(out.l[k]);
  ASSERT_EQ(heads.size(), 9u);  // 8 blocks of 18 and one of 6
  EXPECT_EQ(heads[0].size(), 7u + 18 * 4);
  EXPECT_EQ(heads[0].substr(heads[0].size() - 4), "  18");
  EXPECT_EQ(heads[8], std::string(7, ' ') + " 145 146 147 148 149 150");
}

// A table large enough to be made on every core: each row line in row order,
// as on one core.
TEST_F(Matrix1, DisplayOfALargeTableKeepsTheRowOrder) {
  ematrix m;
  ASSERT_EQ(m.allocsize(300, 300), 0);
  for (std::int32_t i = 1; i <= 300; ++i)
    for (std::int32_t j = 1; j <= 300; ++j) m.fput(i, j, i * 1000 + j);
  for (int threads : {1, 4}) {
    sys::setthreadcount(threads);
    lines out;
    // 300 columns of 8 and 7 leading characters need 2407, well under 10000, so the table is one
    // block and has one heading.
    m.display(out, 10000, 8, 0);
    ASSERT_EQ(out.l.size(), 1u + 2 + 300 + 1) << threads;  // blank, numbers and rule, rows, blank
    for (std::int32_t i = 1; i <= 300; ++i) {
      // The row number is set right in 5 characters and followed by 2 blanks, the space left for
      // row labels when there are none.
      std::string expected = std::string(5 - std::to_string(i).size(), ' ') + std::to_string(i) + "  ";
      for (std::int32_t j = 1; j <= 300; ++j) {
        const std::string v = std::to_string(i * 1000 + j);
        expected += std::string(8 - v.size(), ' ') + v;
      }
      // Three lines stand before the first row, so row i is at index 2 + i.
      ASSERT_EQ(out.l[static_cast<std::size_t>(2 + i)], expected) << threads << " row " << i;
    }
    // A sink that takes whole lines gets the same text, its rows in blocks.
    struct wholelines {
      std::string text;
      int blocks = 0;
      void writeline(std::string_view s) { text.append(s).append("|"); }
      // Text passed to write already contains its line ends, so it is added as it is, while
      // writeline adds the end itself. Counting the calls shows that the rows came in at least two
      // pieces.
      void write(std::string_view s) {
        text.append(s);
        ++blocks;
      }
      // display puts this mark after each line it passes to write. It matches the one added in
      // writeline, so both paths can be compared as one string.
      static constexpr std::string_view lineend() { return "|"; }
    } whole;
    m.display(whole, 10000, 8, 0);
    std::string joined;
    for (const std::string& l : out.l) joined.append(l).append("|");
    EXPECT_EQ(whole.text, joined) << threads;
    EXPECT_GE(whole.blocks, 2) << threads;
  }
  sys::setthreadcount(0);
}

}  // namespace
