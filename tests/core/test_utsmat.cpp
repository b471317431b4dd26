/*
 * Checks a matrix of single-precision cells, from access to one cell up to the bytes of its
 * dataset body. Many tests fill a small matrix through fillrows, run an operation and read whole
 * rows or columns back, so a failure shows where the values went. The body tests compare exact
 * bytes, or feed hand-built bytes to a matrix whose nr and nc already give the shape. Indices
 * count from 1, and 1E38 stands for a missing cell. Several refusals are checked by what they
 * leave behind as well as by their result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/ufile.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utsvec.h"
#include "platform/system/messages.h"
#include "tests/core/corefixture.h"
#include "tests/core/testbytes.h"
#include "tests/support/testsupport.h"

using namespace vt;

namespace {

using test::bytes;
using test::readbytes;
using test::writebytes;

// Appends v low byte first, whatever the byte order of the host. The cast to unsigned keeps the
// shift well defined for negative values: 300 gives 2C 01 00 00, and -1 gives four bytes FF.
void le32(bytes& b, std::int32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * k)));
}

// A matrix with the given rows of values.
void fillrows(tsmat& m, const std::vector<std::vector<float>>& rows) {
  // The width comes from the first row, so there must be at least one row, and no later row may be
  // longer than the first.
  m.allocsize(static_cast<std::int32_t>(rows.size()), static_cast<std::int32_t>(rows[0].size()));
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j)
      m.setvalue(static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(j + 1), rows[i][j]);
}

// Collects column j from top to bottom over the nr rows in use; the sort tests read the new row
// order from it.
std::vector<float> column(const tsmat& m, std::int32_t j) {
  std::vector<float> c;
  for (std::int32_t i = 1; i <= m.nr; ++i) c.push_back(m.getvalue(i, j));
  return c;
}

using test::rowof;

using test::setlabels;

class Tsmat : public test::corefiletest {
 protected:
  Tsmat() : corefiletest("vt_tsmat", false) {}
};

TEST_F(Tsmat, CellAccessAndConversions) {
  tsmat m;
  // The cell type is fixed from construction, while the kind stays unknown even though no cell
  // exists yet.
  EXPECT_EQ(m.dt, singledt);
  EXPECT_EQ(m.mt, mt_unknown);
  ASSERT_TRUE(m.allocsize(2, 3));
  EXPECT_EQ(m.nr, 2);
  EXPECT_EQ(m.nc, 3);
  // rows are contiguous singles addressed by pointer
  EXPECT_EQ(static_cast<float*>(m.rptr(2)), static_cast<float*>(m.rptr(1)) + 3);
  EXPECT_EQ(m.mptr(), m.rptr(1));
  m.setvalue(1, 1, 3);
  m.setvalue(1, 2, 2.5f);
  // The missing marker is stored as an ordinary single. The checks below expect an empty text from
  // sget and the largest 32-bit integer from iget for it.
  m.setvalue(1, 3, 1E38f);
  m.setvalue(2, 1, 3.5f);
  m.setvalue(2, 2, 2.25f);
  EXPECT_EQ(m.sget(1, 1), "3");
  EXPECT_EQ(m.sget(1, 2), "2.5");
  // 2.25 lies exactly between 2.2 and 2.3, so the check is on the length of the text and accepts
  // either rounding.
  EXPECT_EQ(m.sget(2, 2).size(), 3u);  // one decimal
  EXPECT_EQ(m.sget(1, 3), "");
  EXPECT_EQ(m.iget(1, 2), 2);  // halves to even
  EXPECT_EQ(m.iget(2, 1), 4);
  EXPECT_EQ(m.iget(1, 3), 2147483647);
  EXPECT_FALSE(m.isvalid(1, 3));
  EXPECT_TRUE(m.isna(1, 3));
  // 0.1 has no exact single form. The extended value read back therefore has to equal 0.1f
  // widened, not 0.1L.
  m.fput(2, 3, 0.1L);
  EXPECT_EQ(m.getvalue(2, 3), 0.1f);  // rounded to single
  EXPECT_EQ(m.fget(2, 3), static_cast<extended>(0.1f));
  m.faddtona(1, 3, 5);  // a missing cell takes the value
  EXPECT_EQ(m.getvalue(1, 3), 5);
  m.faddtona(1, 3, 5);
  EXPECT_EQ(m.getvalue(1, 3), 10);
  // Text in a variant is converted to a number on the way in. 7.5 is exact in binary, so plain
  // equality holds here and after 2 is added.
  m.vput(1, 1, tvariant(std::string("7.5")));
  EXPECT_EQ(m.vget(1, 1).toextended(), 7.5L);
  m.vaddtona(1, 1, tvariant(std::int32_t{2}));
  EXPECT_EQ(m.getvalue(1, 1), 9.5f);
  // The target indices come first: cell (2, 1) held 3.5 and takes the 9.5 of cell (1, 1).
  m.copycell(2, 1, 1, 1);
  EXPECT_EQ(m.getvalue(2, 1), 9.5f);
  m.iput(2, 2, -4);
  m.iaddto(2, 2, 1);
  EXPECT_EQ(m.getvalue(2, 2), -3);
}

TEST_F(Tsmat, ResizeKeepsCellsInBothBounds) {
  tsmat m;
  fillrows(m, {{1, 2}, {3, 4}});
  // Widening from 2 to 3 columns changes the distance between rows, so the old cells have to move:
  // 3 goes from the third place in storage to the fourth. Cells outside the old bounds start at 0.
  ASSERT_TRUE(m.allocsize(3, 3));
  EXPECT_EQ(rowof(m, 1), (std::vector<float>{1, 2, 0}));
  EXPECT_EQ(rowof(m, 2), (std::vector<float>{3, 4, 0}));
  EXPECT_EQ(rowof(m, 3), (std::vector<float>{0, 0, 0}));
  ASSERT_TRUE(m.allocsize(3, 3));  // the zero request keeps the values
  EXPECT_EQ(m.getvalue(2, 2), 4);
  ASSERT_TRUE(m.allocsize(1, 1));
  EXPECT_EQ(m.getvalue(1, 1), 1);
  // A two-dimensional matrix counts as one allocated level.
  EXPECT_EQ(m.allocnm, 1);
  // a size no storage can have fails cleanly
  EXPECT_FALSE(m.allocsize(-1, 2));
  // The failed request does not fall back to the former 1 x 1 storage: the matrix ends with no
  // cells and a null pointer, so earlier pointers into it must not be used.
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(m.allocnr, 0);
  EXPECT_EQ(m.mptr(), nullptr);
  m.dealloc();
  EXPECT_FALSE(m.hasval());
}

TEST_F(Tsmat, FillsAndTests) {
  tsmat m;
  fillrows(m, {{1, 2, 0}, {0, 1, 1}, {1, 0, 1}});
  // With false the diagonal is left out: the ones at (1, 1), (2, 2) and (3, 3) stay and the six
  // other cells become missing.
  m.nafill(false);
  EXPECT_EQ(m.getvalue(1, 1), 1);  // diagonal kept
  EXPECT_TRUE(m.isna(1, 2));
  EXPECT_EQ(m.getvalue(1, 2), 1E38f);
  EXPECT_TRUE(m.wholenumbers());  // 1 and the missing marker are whole
  m.setvalue(2, 1, 0.5f);
  EXPECT_FALSE(m.wholenumbers());
  // IsValued looks for a cell that is something other than 0, 1 or missing. The 0.5 at (2, 1) is
  // such a cell; the argument says whether the diagonal is searched too.
  EXPECT_TRUE(m.IsValued(true));
  m.setvalue(2, 1, 0.0001f);  // nearly 0
  EXPECT_FALSE(m.IsValued(true));
  m.setvalue(1, 1, 0.5f);
  EXPECT_FALSE(m.IsValued(false));  // only on the skipped diagonal
  EXPECT_TRUE(m.IsValued(true));
  m.zerofill(false);  // clears the diagonal as well
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_EQ(rowof(m, i), (std::vector<float>{0, 0, 0}));
}

// The same call gives different answers on a tsmat and on a tmat reference to it, so code that
// works through the base must test for missing cells itself.
TEST_F(Tsmat, IstieTreatsMissingAsNoTieOnlyThroughTheKind) {
  tsmat m;
  fillrows(m, {{1E38f, 2.0002f, 2}});
  EXPECT_FALSE(m.istie(1, 1, cmp_greater, 1));
  EXPECT_TRUE(static_cast<tmat&>(m).istie(1, 1, cmp_greater, 1));  // the generic form compares 1E38
  // 2.0002 lies within the tolerance of nearly equal. The next check shows that notequal uses a
  // tolerance too, since an exact comparison would call the two values different.
  EXPECT_TRUE(m.istie(1, 2, cmp_nearlyequal, 2));
  EXPECT_FALSE(m.istie(1, 2, cmp_notequal, 2));
  EXPECT_TRUE(m.istie(1, 3, cmp_lessequal, 2));
  EXPECT_FALSE(m.istie(1, 3, cmp_less, 2));
  // A comparison code of 9 gives no tie, although the cell holds exactly the 2 it is compared
  // with.
  EXPECT_FALSE(m.istie(1, 3, 9, 2));
}

TEST_F(Tsmat, SortsAreAscendingWhateverTheDirection) {
  tsmat m;
  fillrows(m, {{3, 10}, {1E38f, 20}, {1, 30}});
  setlabels(m.rdvn, {"x", "y", "z"});
  // 'D' is passed and the order is still ascending. The missing cell takes part as the number
  // 1E38, which puts its row last.
  m.sortrowsbycol(1, 'D');
  EXPECT_EQ(column(m, 1), (std::vector<float>{1, 3, 1E38f}));
  EXPECT_EQ(column(m, 2), (std::vector<float>{30, 10, 20}));  // whole rows move
  EXPECT_EQ(m.rdvn.getvalue(1), "x");                         // labels stay
  m.sortrowsbycol(7, 'A');                                    // no such column: nothing happens
  EXPECT_EQ(column(m, 1), (std::vector<float>{1, 3, 1E38f}));

  tsmat c;
  fillrows(c, {{1, 2, 3}, {4, 5, 6}});
  setlabels(c.cdvn, {"b", "a", "c"});
  // Unlike the sort by a column's values, a sort by label carries the labels along: b, a, c
  // becomes a, b, c, and columns 1 and 2 change places in both rows.
  c.sortcolsbylabel('D');
  EXPECT_EQ(c.cdvn.getvalue(1), "a");
  EXPECT_EQ(c.cdvn.getvalue(2), "b");
  EXPECT_EQ(c.cdvn.getvalue(3), "c");
  EXPECT_EQ(rowof(c, 1), (std::vector<float>{2, 1, 3}));
  EXPECT_EQ(rowof(c, 2), (std::vector<float>{5, 4, 6}));
}

TEST_F(Tsmat, LabelSortComparesUtf16CodeUnits) {
  tsmat m;
  fillrows(m, {{1}, {2}, {3}, {4}, {5}});
  // U+FF21 is one unit 0xFF21; U+1F600 starts with the unit 0xD83D, so it
  // sorts before (byte order of UTF-8 would put it after). Upper case first, empty first.
  setlabels(m.rdvn, {"\xEF\xBC\xA1", "a", "\xF0\x9F\x98\x80", "B", ""});
  // By first unit the order is empty, B (0x42), a (0x61), 0xD83D, 0xFF21, which are the rows 5, 4,
  // 2, 3, 1. The labels move with their rows.
  m.sortrowsbylabel('D');
  EXPECT_EQ(column(m, 1), (std::vector<float>{5, 4, 2, 3, 1}));
  EXPECT_EQ(m.rdvn.getvalue(1), "");
  EXPECT_EQ(m.rdvn.getvalue(2), "B");
  EXPECT_EQ(m.rdvn.getvalue(4), "\xF0\x9F\x98\x80");
  // column 0 sorts by label too
  tsmat k;
  fillrows(k, {{1}, {2}});
  setlabels(k.rdvn, {"q", "p"});
  k.sortrowsbycol(0, 'A');
  EXPECT_EQ(column(k, 1), (std::vector<float>{2, 1}));
}

TEST_F(Tsmat, SortByAttributeLeavesTheVectorAlone) {
  tsmat m;
  fillrows(m, {{10}, {20}, {30}, {40}});
  tsvec v;
  v.allocsize(4);
  // Ascending keys 1, 2, 3, 4 belong to rows 2, 4, 1, 3, hence 20, 40, 10, 30. A sort that
  // exchanged the keys inside v would leave 1 first and 4 last; the reads after it still find 3
  // and 2.
  float keys[] = {3, 1, 4, 2};
  for (int i = 0; i < 4; ++i) v.fput(i + 1, keys[i], 0);
  m.sortrowsbyattribute(v, 'D');
  EXPECT_EQ(column(m, 1), (std::vector<float>{20, 40, 10, 30}));
  EXPECT_EQ(v.fget(1), 3);
  EXPECT_EQ(v.fget(4), 2);
}

TEST_F(Tsmat, ShellSortIsNotStable) {
  // Keys (2, 1, 1, 0). Gap 2: 1 < 2 exchanges positions 1 and 3, 0 < 1
  // exchanges 2 and 4: (1, 0, 2, 1). Gap 1: (0, 1, 2, 1), then the last 1
  // moves before the 2 but not before the equal 1: (0, 1, 1, 2) holding the
  // rows 4, 3, 2, 1, so the two rows keyed 1 end in reverse order.
  tsmat m;
  // Column 2 numbers the rows in their first order, which makes the order of the two equal keys
  // visible after the sort.
  fillrows(m, {{2, 10}, {1, 20}, {1, 30}, {0, 40}});
  m.sortrowsbycol(1, 'A');
  EXPECT_EQ(column(m, 1), (std::vector<float>{0, 1, 1, 2}));
  EXPECT_EQ(column(m, 2), (std::vector<float>{40, 30, 20, 10}));
}

TEST_F(Tsmat, TransposesExchangeLabelsAndLists) {
  tsmat m;
  fillrows(m, {{1, 2, 3}, {4, 5, 6}});
  setlabels(m.rdvn, {"r1", "r2"});
  setlabels(m.cdvn, {"c1", "c2", "c3"});
  m.rdsl.allocsize(2);
  m.rdsl.setvalue(1, 2);
  m.rdsl.setvalue(2, 1);
  // The shape turns from 2 x 3 to 3 x 2 in place. Row and column labels change sides, and so do
  // the selection lists: the row list (2, 1) becomes the column list.
  ASSERT_TRUE(m.transpose());
  EXPECT_EQ(m.nr, 3);
  EXPECT_EQ(m.nc, 2);
  EXPECT_EQ(rowof(m, 1), (std::vector<float>{1, 4}));
  EXPECT_EQ(rowof(m, 3), (std::vector<float>{3, 6}));
  EXPECT_EQ(m.rdvn.getvalue(3), "c3");
  EXPECT_EQ(m.cdvn.getvalue(2), "r2");
  EXPECT_EQ(m.cdsl.n, 2);
  EXPECT_EQ(m.cdsl.getvalue(1), 2);

  // m is now 3 x 2, so the square form refuses it, reports through the message handler and leaves
  // the cells alone.
  EXPECT_FALSE(m.transposesquarematrix());
  EXPECT_EQ(statuscode, 1);
  ASSERT_EQ(sys::scriptedhandler().shown.size(), 1u);
  EXPECT_EQ(sys::scriptedhandler().shown[0].text, "Not square");
  EXPECT_EQ(rowof(m, 1), (std::vector<float>{1, 4}));  // unchanged

  tsmat q;
  fillrows(q, {{1, 2}, {3, 4}});
  setlabels(q.rdvn, {"a", "b"});
  // Only the rows had labels. Afterwards the columns carry them and the rows have none, so the
  // exchange also moves an empty side.
  ASSERT_TRUE(q.transposesquarematrix());
  EXPECT_EQ(rowof(q, 1), (std::vector<float>{1, 3}));
  EXPECT_EQ(q.cdvn.getvalue(2), "b");
  EXPECT_FALSE(q.rdvn.hasval(0));

  tsmat t;
  t.title = "old";
  // Turning the 3 x 2 matrix again restores the first shape, labels and row list. The new title is
  // built from the target's own old title; u, which had none, gets the bare word although its
  // source t has a title.
  ASSERT_TRUE(t.transposeof(m));
  EXPECT_EQ(t.nr, 2);
  EXPECT_EQ(t.nc, 3);
  EXPECT_EQ(rowof(t, 2), (std::vector<float>{4, 5, 6}));
  EXPECT_EQ(t.rdvn.getvalue(1), "r1");
  EXPECT_EQ(t.cdvn.getvalue(3), "c3");
  EXPECT_EQ(t.rdsl.getvalue(1), 2);
  EXPECT_EQ(t.title, "Transpose of old");
  tsmat u;
  u.transposeof(t);
  EXPECT_EQ(u.title, "Transpose");
  EXPECT_EQ(rowof(u, 3), (std::vector<float>{3, 6}));

  tsmat v;
  ASSERT_TRUE(v.copyvaltransposed(u));  // sizes come from the allocation only
  EXPECT_EQ(v.nr, 2);
  EXPECT_EQ(rowof(v, 1), (std::vector<float>{1, 2, 3}));
}

TEST_F(Tsmat, CopiesMarginalsAndSums) {
  tsmat a;
  fillrows(a, {{1, 2}, {3, 1E38f}});
  tsmat b;
  ASSERT_TRUE(b.copyval(a));
  EXPECT_EQ(rowof(b, 2), (std::vector<float>{3, 1E38f}));
  tsmat c;
  ASSERT_TRUE(c.copyvalues(a));
  EXPECT_EQ(rowof(c, 1), (std::vector<float>{1, 2}));
  EXPECT_TRUE(c.sameas(1, 1, 1, 1));
  EXPECT_FALSE(c.sameas(1, 1, 1, 2));
  c.swapcells(1, 1, 1, 2);
  EXPECT_EQ(rowof(c, 1), (std::vector<float>{2, 1}));

  tdvec r, col;
  // Replaces the missing cell of a, so the sums stay small: rows 1 + 2 and 3 + 4, or 2 and 3
  // without the diagonal. b keeps its 1E38 for the addition further down.
  a.setvalue(2, 2, 4);
  a.getmarginals(r, col, false);
  // The marginal vectors are read from cell[1] on, so cell[1] belongs to row or column 1.
  EXPECT_EQ(r.cell[1], 2);  // diagonal skipped: row 1 keeps 2, row 2 keeps 3
  EXPECT_EQ(r.cell[2], 3);
  EXPECT_EQ(col.cell[1], 3);
  EXPECT_EQ(col.cell[2], 2);
  a.getmarginals(r, col, true);
  EXPECT_EQ(r.cell[2], 7);
  EXPECT_EQ(a.rowsum(2), 7);

  a.add(b);  // missing values added as numbers
  EXPECT_EQ(a.getvalue(1, 2), 4);
  // 4 + 1E38 is stored as a plain sum. The result is still at least 1E38 and so goes on reading as
  // missing.
  EXPECT_GE(a.getvalue(2, 2), 1E38f);

  tsmat top;
  fillrows(top, {{1, 2}});
  setlabels(top.rdvn, {"one"});
  tsmat more;
  fillrows(more, {{5, 6}, {7, 8}});
  setlabels(more.rdvn, {"five", "seven"});
  // The rows are added below the existing one, 1 + 2 = 3, and their labels come with them, which
  // the lookups by row label after this depend on.
  top.appendrows(more);
  EXPECT_EQ(top.nr, 3);
  EXPECT_EQ(rowof(top, 3), (std::vector<float>{7, 8}));
  EXPECT_EQ(top.rdvn.getvalue(1), "one");
  EXPECT_EQ(top.rdvn.getvalue(2), "five");
  EXPECT_EQ(top.getvbrn("seven", 2), 8);
  // An unknown label gives 0, the same as a stored 0, so the result does not tell a caller whether
  // the row exists.
  EXPECT_EQ(top.getvbrn("none", 2), 0);
  top.setvbrn("five", 1, 9);
  EXPECT_EQ(top.getvalue(2, 1), 9);
  top.swaprows(1, 3);
  EXPECT_EQ(rowof(top, 1), (std::vector<float>{7, 8}));
  EXPECT_EQ(top.rdvn.getvalue(1), "one");  // labels are not touched
}

TEST_F(Tsmat, BodyWritersPerDatatype) {
  tsmat m;
  // Columns 2 and 4 are above 0, which gives the count 2 and then 2 and 4. The strength 2.5 is not
  // stored, so reading the list back gives 1 there.
  fillrows(m, {{0, 2.5f, 0, 1}});
  // node list: the count, then the columns above 0
  bytes expect;
  le32(expect, 2);
  le32(expect, 2);
  le32(expect, 4);
  EXPECT_EQ(body(m, nodelistdt), expect);
  tsmat back;
  back.allocsize(1, 4);
  // Starting from missing cells proves that the reader writes the zeros of unlisted columns itself
  // and does not rely on a cleared matrix.
  back.nafill(true);
  ASSERT_TRUE(loadfrom(back, expect, nodelistdt));
  EXPECT_EQ(rowof(back, 1), (std::vector<float>{0, 1, 0, 1}));

  tsmat b;
  fillrows(b, {{300, 1E38f, -1, 2.5f}});
  EXPECT_EQ(body(b, bytedt), (bytes{44, 0, 255, 2}));  // low byte of the rounded value, missing as 0
  // Two bytes a cell, low byte first: 300 is 0x012C, and -1 is FF FF.
  EXPECT_EQ(body(b, smallintdt), (bytes{0x2C, 0x01, 0, 0, 0xFF, 0xFF, 2, 0}));
  bytes ints;
  for (std::int32_t v : {300, 0, -1, 2}) le32(ints, v);
  EXPECT_EQ(body(b, integerdt), ints);
  bytes singles = body(b, singledt);
  ASSERT_EQ(singles.size(), 16u);
  float first;
  std::memcpy(&first, singles.data(), 4);
  EXPECT_EQ(first, 300);

  // no writer for extended: nothing written, status 1
  std::string fn = dir.file("ext.bin");
  ufile f;
  ASSERT_EQ(f.open(fn, 'W'), 0);
  // The writer is chosen by the datatype of the file, not by that of the matrix.
  f.dt = extendeddt;
  EXPECT_FALSE(b.savemat(f));
  EXPECT_EQ(statuscode, 1);
  f.closeufile();
  EXPECT_TRUE(readbytes(fn).empty());
}

TEST_F(Tsmat, SelectedPartInListOrder) {
  tsmat m;
  fillrows(m, {{1, 2, 3}, {4, 5, 6}, {0, 7, 0}});
  // Row 3 then row 1, columns 3 then 2: row 3 gives (0, 7) and row 1 gives (3, 2). The order of
  // the lists is the order in the file.
  m.rdsl.allocsize(2);
  m.rdsl.setvalue(1, 3);
  m.rdsl.setvalue(2, 1);
  m.cdsl.allocsize(2);
  m.cdsl.setvalue(1, 3);
  m.cdsl.setvalue(2, 2);
  bytes b = body(m, integerdt, true);
  bytes expect;
  for (std::int32_t v : {0, 7, 3, 2}) le32(expect, v);
  EXPECT_EQ(b, expect);
  // node-list columns are positions in the selection: row 3 gives (0, 7) -> column 2
  bytes nl;
  for (std::int32_t v : {1, 2, 2, 1, 2}) le32(nl, v);
  EXPECT_EQ(body(m, nodelistdt, true), nl);
  // a selection outside the matrix writes nothing
  m.cdsl.setvalue(2, 9);
  std::string fn = dir.file("bad.bin");
  ufile f;
  ASSERT_EQ(f.open(fn, 'W'), 0);
  f.dt = singledt;
  EXPECT_FALSE(m.savematdsl(f));
  f.closeufile();
  EXPECT_TRUE(readbytes(fn).empty());
  // empty lists select nothing
  m.cdsl.setvalue(2, 2);
  m.rdsl.dealloc();
  EXPECT_TRUE(body(m, singledt, true).empty());
}

TEST_F(Tsmat, BodyReadersConvertToSingle) {
  tsmat m;
  // The shape is set without any storage. The reader takes nr and nc from the matrix and allocates
  // the cells itself.
  m.nr = 1;
  m.nc = 3;
  ASSERT_TRUE(loadfrom(m, bytes{200, 0, 7}, bytedt));
  EXPECT_EQ(rowof(m, 1), (std::vector<float>{200, 0, 7}));
  // Signed 16-bit values, low byte first: FF FF is -1, 05 00 is 5, and 00 80 is the lowest value,
  // -32768.
  ASSERT_TRUE(loadfrom(m, bytes{0xFF, 0xFF, 5, 0, 0, 0x80}, smallintdt));
  EXPECT_EQ(rowof(m, 1), (std::vector<float>{-1, 5, -32768}));
  bytes ints;
  // 16777217 is 2^24 + 1, the first whole number a single cannot hold, and it comes back as
  // 16777216.
  for (std::int32_t v : {-7, 16777217, 3}) le32(ints, v);
  ASSERT_TRUE(loadfrom(m, ints, integerdt));
  EXPECT_EQ(rowof(m, 1), (std::vector<float>{-7, 16777216, 3}));
  bytes ext;
  for (long double v : {1.5L, -2.0L, 1E38L}) {
    unsigned char x[10];
    encodeextended(v, x);
    ext.insert(ext.end(), x, x + 10);
  }
  ASSERT_TRUE(loadfrom(m, ext, extendeddt));
  EXPECT_EQ(rowof(m, 1), (std::vector<float>{1.5f, -2, 1E38f}));
  // sparse rows: a count and 8-byte entries; the listed cells become 1
  bytes sp;
  le32(sp, 2);
  // The listed columns need not be ascending: 3 comes before 1. Each is followed by four more
  // bytes, zero here.
  le32(sp, 3);
  le32(sp, 0);
  le32(sp, 1);
  le32(sp, 0);
  ASSERT_TRUE(loadfrom(m, sp, sparsedt));
  EXPECT_EQ(rowof(m, 1), (std::vector<float>{1, 0, 1}));
  // Booleans are a byte per cell; a type no row record has is refused
  // before the cells change.
  ASSERT_TRUE(loadfrom(m, bytes{1, 0, 1}, booleandt));
  EXPECT_EQ(rowof(m, 1), (std::vector<float>{1, 0, 1}));
  // 64 bytes are more than three cells of eight bytes need, so the refusal comes from the type and
  // not from a short file.
  for (datatype d : {nodt, setdt, doubledt, static_cast<datatype>(200)}) {
    EXPECT_THROW(loadfrom(m, bytes(64, 2), d), einouterror) << static_cast<int>(d);
    EXPECT_EQ(rowof(m, 1), (std::vector<float>{1, 0, 1}));
  }
}

TEST_F(Tsmat, ShortOrCorruptBodiesRaiseBeforeGrowing) {
  tsmat m;
  m.nr = 1000000;
  m.nc = 1000000;  // 4 TB of cells: the file is checked first
  EXPECT_THROW(loadfrom(m, bytes(16, 0), singledt), einouterror);
  EXPECT_EQ(m.allocnr, 0);
  tsmat n;
  n.nr = 1;
  n.nc = 4;
  bytes nl;
  // The body has its full length, one count and one column; what fails is column 5 in a matrix of
  // four. The sparse row below fails in the same way with column 9.
  for (std::int32_t v : {1, 5}) le32(nl, v);
  EXPECT_THROW(loadfrom(n, nl, nodelistdt), einouterror);
  bytes sp;
  for (std::int32_t v : {1, 9, 0}) le32(sp, v);
  EXPECT_THROW(loadfrom(n, sp, sparsedt), einouterror);
}

TEST_F(Tsmat, DisplaysCutLabelsToTenCharacters) {
  tsmat m;
  fillrows(m, {{1.5f, 1E38f}, {-2, 0}});
  m.title = "Values";
  setlabels(m.rdvn, {"abcdefghijkl", "b"});
  std::ostringstream o;
  // Each cell is 6 wide and followed by a space. With -1 for the decimals two are shown, and the
  // missing cell is printed as blanks of the same width, which keeps the columns aligned.
  m.display(o, 6, -1);
  EXPECT_EQ(o.str(),
            "Values\n\n"
            "    1 abcdefghij   1.50        \n"
            "    2          b  -2.00   0.00 \n"
            "\n");
  std::vector<std::string> memo;
  // The memo form differs from the stream form: it ends cells with a tab, does not pad the label
  // b, and prints the missing cell as a number.
  m.displaytomemo(memo);
  ASSERT_EQ(memo.size(), 5u);
  EXPECT_EQ(memo[0], "Values");
  EXPECT_EQ(memo[1], "");
  EXPECT_EQ(memo[2], "1 abcdefghij  1.500\t 9.99999968028569E37\t");  // the single 1E38 in general form
  EXPECT_EQ(memo[3], "2 b  -2.000\t 0.000\t");
  EXPECT_EQ(memo[4], "");
}

TEST_F(Tsmat, CreateMakesTheSameKind) {
  tsmat m;
  // The result is owned through the base class, so the cast is what proves that the object behind
  // it is a tsmat.
  std::unique_ptr<tmat> k = m.create();
  ASSERT_NE(dynamic_cast<tsmat*>(k.get()), nullptr);
  EXPECT_EQ(k->dt, singledt);
  // generic operations of the base run on the kind's cells
  ASSERT_TRUE(k->allocsize(2, 2));
  k->fput(1, 2, 3);
  // Cell (1, 2) holds 3 and (2, 1) holds 0. Finding 3 at (2, 1) shows that the base code reaches
  // the cells of the derived kind.
  k->symmetrize(1);
  EXPECT_EQ(k->fget(2, 1), 3);
}

}  // namespace

// Adopting replaces both the shape and the storage of a matrix already in use, here a 3 x 2 one.
TEST(TsmatAdopt, CellsBecomeTheStorageUncopied) {
  // Rows back to back: (1, 2, 3) and (4, 5, 6); the block itself is kept.
  tsmat m;
  fillrows(m, {{9, 9}, {9, 9}, {9, 9}});
  std::vector<float> cells{1, 2, 3, 4, 5, 6};
  // Taken before the move, because cells no longer owns the block afterwards. Equal addresses then
  // prove that nothing was copied.
  const float* block = cells.data();
  ASSERT_TRUE(m.adoptcells(2, 3, std::move(cells)));
  EXPECT_EQ(m.nr, 2);
  EXPECT_EQ(m.nc, 3);
  EXPECT_EQ(m.cell.data(), block);
  EXPECT_EQ(m.getvalue(1, 3), 3);
  EXPECT_EQ(m.getvalue(2, 1), 4);
  m.setvalue(2, 2, 7);
  // Cell (2, 2) is at (2 - 1) * 3 + (2 - 1) = 4 in the block, so writing through the matrix shows
  // in the adopted memory.
  EXPECT_EQ(block[4], 7);
  // A count that is not r x c changes nothing.
  std::vector<float> shortcells{1, 2, 3};
  // Three values cannot fill 2 x 2. The matrix keeps its 2 x 3 shape and cells.
  EXPECT_FALSE(m.adoptcells(2, 2, std::move(shortcells)));
  EXPECT_EQ(m.nr, 2);
  EXPECT_EQ(m.getvalue(2, 3), 6);
}
