// The matrix base: creation, allocation, cell access, missing values, labels,
// shape tests and the load and save entry points.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

#include "core/datasets/ufile.h"
#include "core/matrices/utmat.h"
#include "core/matrices/utmat3.h"
#include "platform/system/messages.h"
#include "corefixture.h"
#include "testmat.h"
#include "../support/testsupport.h"

using namespace vt;
using vt::test::setlabels;
using vt::test::tdtestmat;
using vt::test::titestmat;

namespace {

using test::NAD;

// The missing marker as the double cells of the test kind hold it.

class MatBase : public test::coretest {};

// Returns columns 1..nc of one row as read by fget, so a missing cell appears as its marker value
// and can be compared directly.
std::vector<extended> row(const tmat& m, std::int32_t i) {
  std::vector<extended> r;
  for (std::int32_t j = 1; j <= m.nc; ++j) r.push_back(m.fget(i, j));
  return r;
}

}  // namespace

TEST_F(MatBase, NewMatrixStartsEmptyWithItsDefaults) {
  tmat m;
  EXPECT_EQ(m.nr, 0);
  EXPECT_EQ(m.nc, 0);
  // A new matrix already counts one level although nothing is allocated.
  EXPECT_EQ(m.nm, 1);
  EXPECT_EQ(m.nd, 2);
  EXPECT_EQ(m.nways, 3);
  EXPECT_EQ(m.nmodes, 3);
  EXPECT_EQ(m.allocnr + m.allocnc + m.allocnm, 0);
  EXPECT_EQ(m.dt, nodt);
  EXPECT_EQ(m.mt, mt_unknown);
  EXPECT_EQ(m.currentmat, 0);
  EXPECT_EQ(m.simdissim, 0);
  EXPECT_TRUE(m.vmissing == tvariant(3.4E38L));
  EXPECT_EQ(m.rdvn.name, "row");
  EXPECT_EQ(m.cdvn.name, "column");
  EXPECT_EQ(m.mdvn.name, "relation");
  EXPECT_EQ(m.comments.delimiter, '|');
  EXPECT_EQ(m.vptr, nullptr);
  EXPECT_FALSE(m.binary);
  EXPECT_TRUE(m.writerownumbers && m.writecolnumbers && m.writedimensions);
  EXPECT_FALSE(m.hasval());

  // The virtual constructor makes the caller's kind.
  tdtestmat d;
  // create is called through the base type, so the object's real kind must decide what is built.
  auto made = static_cast<const tmat&>(d).create();
  EXPECT_NE(dynamic_cast<tdtestmat*>(made.get()), nullptr);
  tmat3 t3;
  // The temporary owner lives until the end of the full expression, so the raw pointer is still
  // valid inside the cast.
  EXPECT_NE(dynamic_cast<tmat3*>(static_cast<const tmat&>(t3).create().get()), nullptr);
}

TEST_F(MatBase, AbstractOperationsOfTheBaseSayWhatIsWrong) {
  tmat m;
  EXPECT_FALSE(m.allocsize(2));
  m.dealloc();
  ufile f;
  EXPECT_FALSE(m.savemat(f));
  m.swaprows(1, 2);
  EXPECT_EQ(shown(), (std::vector<std::string>{"wtf??", "Something's wrong. This should not be happening. Seriously.",
                                               "stupid error", "must override"}));
  EXPECT_EQ(m.fget(1, 1), 0);
  EXPECT_EQ(m.iget(1, 1), 0);
  EXPECT_TRUE(m.vget(1, 1).isempty());
  EXPECT_FALSE(m.resizerowsto(3, true));
}

TEST_F(MatBase, AllocationFormsSetSizesOnlyWhenTheySaySo) {
  tdtestmat m;
  // A column count of -1 asks for a square matrix, so 5 rows give 5 columns.
  ASSERT_TRUE(m.allocsize(5, -1));
  EXPECT_EQ(m.nr, 5);
  EXPECT_EQ(m.nc, 5);
  EXPECT_EQ(m.allocnr, 5);
  EXPECT_TRUE(m.hasval());

  tdtestmat a;
  // alloc only reserves cells and leaves nr and nc at 0. Passing true as the third argument makes
  // it set them too.
  ASSERT_TRUE(a.alloc(5, 3));
  EXPECT_EQ(a.allocnr, 5);
  EXPECT_EQ(a.allocnc, 3);
  EXPECT_EQ(a.nr, 0);
  EXPECT_EQ(a.nc, 0);
  ASSERT_TRUE(a.alloc(4, 2, true));
  EXPECT_EQ(a.nr, 4);
  EXPECT_EQ(a.nc, 2);

  // reallocsize keeps the values that fit and sets the sizes.
  m.fput(2, 3, 7.5);
  ASSERT_TRUE(m.reallocsize(3, 4));
  EXPECT_EQ(m.nr, 3);
  EXPECT_EQ(m.nc, 4);
  EXPECT_EQ(m.fget(2, 3), 7.5);

  // dealloc frees the cells but keeps the sizes.
  m.dealloc();
  // After dealloc, nr is still 3, so a positive size does not prove that cells exist; hasval does.
  EXPECT_FALSE(m.hasval());
  EXPECT_EQ(m.nr, 3);
  EXPECT_EQ(m.allocnr, 0);

  // clear resets the sizes and keeps the storage.
  a.clear();
  // The number of levels drops to 0 here, although a new matrix starts with 1. allocnr still shows
  // the old four rows.
  EXPECT_EQ(a.nr + a.nc + a.nm, 0);
  EXPECT_EQ(a.nd, 2);
  EXPECT_EQ(a.allocnr, 4);
}

TEST_F(MatBase, CellCountIsSixtyFourBitAndOversizedAllocationFailsCleanly) {
  tdtestmat m;
  // Only the sizes are set, and no cells are allocated. 50000 * 50000 = 2500000000 is more than a
  // 32-bit integer can hold.
  m.nr = 50000;
  m.nc = 50000;
  EXPECT_EQ(m.ncells(), 2500000000LL);

  tdtestmat big;
  big.set({{1, 2}, {3, 4}});
  // About 4.6E18 cells cannot be allocated. The failed request also gives up the former 2 x 2
  // cells and leaves the allocated sizes at 0, so the matrix is empty and not half updated.
  EXPECT_FALSE(big.allocsize(INT32_MAX, INT32_MAX));
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(big.allocnr, 0);
  EXPECT_EQ(big.allocnc, 0);
  EXPECT_FALSE(big.hasval());

  EXPECT_FALSE(big.allocsize(-2, 3));
  EXPECT_EQ(statuscode, 1);
  // A successful allocation sets statuscode back to 0, so an earlier failure does not linger.
  ASSERT_TRUE(big.allocsize(1, 1));
  EXPECT_EQ(statuscode, 0);
}

TEST_F(MatBase, SafeIputIgnoresNonPositiveIndicesAndGrowsKeepingValues) {
  tdtestmat m;
  m.allocsize(5, 5);
  m.fput(5, 5, 9);
  // An index of 0 or below leaves both the size and the cells alone.
  m.safeiput(0, 3, 1);
  m.safeiput(2, -1, 1);
  EXPECT_EQ(m.nr, 5);
  for (std::int32_t i = 1; i <= 5; ++i)
    for (std::int32_t j = 1; j <= 5; ++j) EXPECT_EQ(m.fget(i, j), i == 5 && j == 5 ? 9 : 0);

  // Row 7 lies outside the five rows, so the rows grow to 7. Column 2 exists already, so the width
  // stays 5.
  m.safeiput(7, 2, 1);
  EXPECT_EQ(m.nr, 7);
  EXPECT_EQ(m.nc, 5);
  EXPECT_EQ(m.fget(5, 5), 9);
  EXPECT_EQ(m.fget(7, 2), 1);
}

TEST_F(MatBase, SetsizeKeepsSelectionListsReadable) {
  tdtestmat m;
  // setsize also sizes the label lists and fills the selection lists with 1..n. The label lists
  // have a length but no text, so a label falls back to its number.
  m.setsize(3, 2);
  EXPECT_EQ(m.nr, 3);
  EXPECT_EQ(m.nc, 2);
  EXPECT_EQ(m.rdvn.n, 3);
  EXPECT_EQ(m.cdvn.n, 2);
  ASSERT_EQ(m.rdsl.n, 3);
  EXPECT_EQ(m.rdsl[3], 3);
  ASSERT_EQ(m.cdsl.n, 2);
  EXPECT_EQ(m.cdsl[2], 2);
  EXPECT_EQ(m.getrowlabel(3), "3");  // no texts were stored
  // For a 3 x 2 matrix calcn gives the smaller size. setn then makes both sizes 4.
  EXPECT_EQ(m.calcn(), 2);
  m.setn(4);
  EXPECT_TRUE(m.IsSquare());
  // Indices start at 1: (4, 1) is inside a 4 x 4 matrix, while row 5 and column 0 are outside.
  EXPECT_TRUE(m.inrange(4, 1));
  EXPECT_FALSE(m.inrange(5, 1));
  EXPECT_FALSE(m.inrange(1, 0));
}

TEST_F(MatBase, GenericCellOperations) {
  tdtestmat m;
  m.set({{1, 2}, {NAD, 4}});
  m.faddto(1, 1, 2);
  EXPECT_EQ(m.fget(1, 1), 3);
  m.iaddto(1, 2, 3);
  EXPECT_EQ(m.fget(1, 2), 5);
  m.faddtona(2, 1, 6);  // a missing cell starts from the added value
  EXPECT_EQ(m.fget(2, 1), 6);
  m.faddtona(2, 1, 1);
  EXPECT_EQ(m.fget(2, 1), 7);

  m.fput(2, 2, NAD);
  // Adding to a missing cell stores the added value, here 5. The next call finds a real number and
  // adds to it, giving 5.5.
  m.vaddtona(2, 2, tvariant(std::int32_t{5}));
  EXPECT_EQ(m.fget(2, 2), 5);
  m.vaddtona(2, 2, tvariant(0.5));
  EXPECT_EQ(m.fget(2, 2), 5.5);

  // The target comes first: cell (1, 1) receives the 5.5 from cell (2, 2).
  m.copycell(1, 1, 2, 2);
  EXPECT_EQ(m.fget(1, 1), 5.5);
  m.swapcells(1, 1, 1, 2);
  EXPECT_EQ(row(m, 1), (std::vector<extended>{5, 5.5}));

  // equal allows a small difference, so 2 and 2.0002 match, while sameas compares exactly. nonzero
  // and adjacent both treat 0.0002 as 0.
  m.set({{2, 2.0002}, {0.0002, NAD}});
  EXPECT_TRUE(m.equal(1, 1, 1, 2));
  EXPECT_FALSE(m.sameas(1, 1, 1, 2));
  EXPECT_TRUE(m.sameas(1, 1, 1, 1));
  EXPECT_FALSE(m.nonzero(2, 1));
  EXPECT_TRUE(m.nonzero(1, 1));
  EXPECT_TRUE(m.adjacent(1, 1));
  EXPECT_FALSE(m.adjacent(2, 1));
  EXPECT_TRUE(m.isna(2, 2));
  EXPECT_EQ(m.sget(1, 1), "2.000");
  // A missing cell gives empty text, not the digits of its marker.
  EXPECT_EQ(m.sget(2, 2), "");

  // Integers stay integers in the variant sum.
  titestmat k;
  k.set({{4}});
  k.vaddtona(1, 1, tvariant(std::int32_t{3}));
  EXPECT_EQ(k.vget(1, 1).kind(), varkind::integer);
  EXPECT_EQ(k.iget(1, 1), 7);
  // addtie sets the cell to 1; it does not add to the 7 already there.
  k.addtie(1, 1);
  EXPECT_EQ(k.iget(1, 1), 1);
}

TEST_F(MatBase, IsSymmetricUsesTheToleranceOfTheKind) {
  tdtestmat one;
  one.set({{5}});
  EXPECT_TRUE(one.IsSymmetric());
  tdtestmat rect;
  rect.set({{0, 0, 0}, {0, 0, 0}});
  EXPECT_FALSE(rect.IsSymmetric());

  tdtestmat m;
  // The pair 1.0002 and 1 is within the tolerance, while 1.0004 and 1 is not. The 9 on the
  // diagonal has no partner and does not matter.
  m.set({{0, 1.0002, 3}, {1, 0, 2}, {3, 2, 9}});
  EXPECT_TRUE(m.IsSymmetric());
  m.fput(1, 2, 1.0004);
  EXPECT_FALSE(m.IsSymmetric());

  // A kind whose equal is exact.
  struct exactmat : tdtestmat {
    // IsSymmetric must compare through the virtual equal for this override to count. With an exact
    // comparison the same 1.0002 and 1 are no longer symmetric.
    bool equal(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) const override {
      return fget(a, b) == fget(c, d);
    }
  } e;
  e.set({{0, 1.0002}, {1, 0}});
  EXPECT_FALSE(e.IsSymmetric());
}

TEST_F(MatBase, Is1modeComparesTheVisibleLabels) {
  tdtestmat m;
  m.allocsize(2, 2);
  EXPECT_TRUE(m.Is1mode());  // numbered defaults on both sides
  // Stored texts "1" and "2" match the numbers shown for rows without labels, since the comparison
  // uses what a reader would see.
  setlabels(m.cdvn, {"1", "2"});
  EXPECT_TRUE(m.Is1mode());
  setlabels(m.rdvn, {"a", "b"});
  setlabels(m.cdvn, {"a", "b"});
  EXPECT_TRUE(m.Is1mode());
  // Case counts: "b" and "B" are different labels.
  setlabels(m.cdvn, {"a", "B"});
  EXPECT_FALSE(m.Is1mode());
  tdtestmat r;
  // Different row and column counts rule out a one-mode matrix.
  r.allocsize(2, 3);
  EXPECT_FALSE(r.Is1mode());
}

TEST_F(MatBase, IsValuedLooksForACellOtherThanZeroOneOrMissing) {
  tdtestmat m;
  // 0.0002 and 0.9998 count as 0 and 1 within the tolerance, and the missing cell is skipped. That
  // leaves the 0.5 at (1, 1), which is looked at only when the diagonal is included.
  m.set({{0.5, 1, 0}, {NAD, 0.0002, 0.9998}, {1, 0, 0}});
  EXPECT_FALSE(m.IsValued(false));  // the only 0.5 is on the diagonal
  EXPECT_EQ(m.currentmat, 1);
  EXPECT_TRUE(m.IsValued(true));

  tdtestmat r;  // not square: no diagonal to skip
  r.set({{0.5, 1}});
  EXPECT_TRUE(r.IsValued(false));

  tdtestmat levels;
  levels.allocsize(2, 2, 3);
  levels.fill(true, 1);
  EXPECT_FALSE(levels.IsValued(true));
  // The scan moves currentmat through the levels and leaves it on the last one it visited. Code
  // that reads cells afterwards has to set the level it wants.
  EXPECT_EQ(levels.currentmat, 3);
}

TEST_F(MatBase, IsIntegerValuedIgnoresMissingAndTinyFractions) {
  tdtestmat m;
  // 2.0000001 passes as a whole number and the missing cell is ignored, so the result depends on
  // the 2.5 on the diagonal.
  m.set({{2.5, 2.0000001}, {NAD, -3}});
  EXPECT_FALSE(m.isintegervalued(true));
  EXPECT_TRUE(m.isintegervalued(false));  // 2.5 is on the skipped diagonal
  m.fput(1, 1, 4);
  EXPECT_TRUE(m.isintegervalued(true));
  tdtestmat r;
  r.set({{2.5, 1, 1}});
  EXPECT_FALSE(r.isintegervalued(false));  // no diagonal in a non-square matrix
}

TEST_F(MatBase, FillsKeepOrWriteTheDiagonal) {
  tdtestmat m;
  m.set({{7, 7, 7}, {7, 7, 7}, {7, 7, 7}});
  // With false the diagonal keeps its 7s, and only the cells off it become missing.
  m.nafill(false);
  for (std::int32_t i = 1; i <= 3; ++i)
    for (std::int32_t j = 1; j <= 3; ++j) {
      EXPECT_EQ(m.fget(i, j), i == j ? 7 : NAD);
      EXPECT_EQ(m.isna(i, j), i != j);
    }
  m.zerofill(false);
  EXPECT_EQ(row(m, 2), (std::vector<extended>{0, 7, 0}));
  // true includes the diagonal, so the last 7s disappear too.
  m.fill(true, 2);
  EXPECT_EQ(row(m, 3), (std::vector<extended>{2, 2, 2}));
}

TEST_F(MatBase, LabelsAndComments) {
  tdtestmat m;
  m.allocsize(2, 3);
  EXPECT_EQ(m.getrowlabel(2), "2");
  m.cdvn.prefix = "C";
  EXPECT_EQ(m.getcollabel(3), "C3");
  // Gives each label list the length of its dimension: 2 rows, 3 columns and 1 level.
  ASSERT_TRUE(m.alloclabels(0));
  EXPECT_EQ(m.rdvn.n, 2);
  EXPECT_EQ(m.cdvn.n, 3);
  EXPECT_EQ(m.mdvn.n, 1);

  tdtestmat src;
  src.allocsize(2, 2);
  setlabels(src.rdvn, {"a", "b"});
  setlabels(src.mdvn, {"x", "y", "z"});
  // The source has three level labels, but this matrix has two levels, so only "x" and "y" are
  // taken over.
  m.nm = 2;
  m.copylabels(src);
  EXPECT_EQ(m.getrowlabel(2), "b");
  EXPECT_EQ(m.mdvn.n, 2);
  EXPECT_EQ(m.getmatlabel(2), "y");

  tcommentlist c;
  // Two delimiters in a row stand for an empty comment, which must survive the round trip. Empty
  // text as a whole gives no comments, not one empty comment.
  c.setdelimitedtext("first|second||last");
  EXPECT_EQ(c.lines, (std::vector<std::string>{"first", "second", "", "last"}));
  EXPECT_EQ(c.delimitedtext(), "first|second||last");
  c.setdelimitedtext("");
  EXPECT_TRUE(c.empty());
}

TEST_F(MatBase, DestroyConstituentsFreesTheOwnedParts) {
  tdtestmat m;
  m.set({{1, 2}});
  setlabels(m.rdvn, {"a"});
  m.rdsl.allocsize(1);
  m.comments.add("note");
  m.done();
  EXPECT_FALSE(m.hasval());
  EXPECT_EQ(m.rdvn.n, 0);
  EXPECT_EQ(m.rdsl.n, 0);
  EXPECT_TRUE(m.comments.empty());

  // The base class itself never calls its abstract deallocate.
  tmat b;
  // Pretends that rows are allocated. Destroy must still not reach the base dealloc, which would
  // show a message.
  b.allocnr = 1;
  b.Destroy();
  EXPECT_TRUE(shown().empty());
}

TEST_F(MatBase, LoadReadsRowsThroughTheRowPointersAndDslSaveSizesEmptyLists) {
  vt::test::tempfolder tmp;
  std::string name = tmp.file("body.bin");
  {
    ufile f;
    ASSERT_EQ(f.open(name, 'W'), 0);
    f.dt = singledt;
    // Four singles in row order. They are exactly representable, so the values read back as
    // doubles can be compared without a tolerance.
    float v[] = {1.5f, 2, 3, 4.25f};
    f.savetyped(v, singledt, 4);
    f.closeufile();
  }
  tdtestmat m;
  // The matrix must have its size before loading, because the file holds cell values and no
  // dimensions.
  m.setsize(2, 2);
  ufile f;
  ASSERT_EQ(f.open(name, 'R'), 0);
  f.dt = singledt;
  ASSERT_TRUE(m.loadmat(f));
  EXPECT_EQ(row(m, 1), (std::vector<extended>{1.5, 2}));
  EXPECT_EQ(row(m, 2), (std::vector<extended>{3, 4.25}));
  EXPECT_EQ(m.nr, 2);

  // This kind has no writer: the base savemat answers, after the lists are sized.
  EXPECT_FALSE(m.savematdsl(f));
  EXPECT_EQ(m.rdsl.n, 2);
  EXPECT_EQ(m.rdsl[2], 2);
  EXPECT_EQ(m.cdsl.n, 2);
  EXPECT_EQ(m.mdsl.n, 1);
  EXPECT_EQ(shown(), std::vector<std::string>{"stupid error"});
}
