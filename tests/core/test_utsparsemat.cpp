// Sparse matrices: the cell rules, rows in stored order with their column
// index, the products and squaring against hand-worked matrices, the
// conversions with tsmat, the dataset bodies (round trips, node lists,
// corrupt files, refused sizes) and the sparse stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utsmatds.h"
#include "core/matrices/utsparsemat.h"
#include "core/matrices/utsparsemat3.h"
#include "core/datasets/utsparsematds.h"
#include "core/datasets/utvtdataset.h"
#include "foundation/uglobalrandom.h"
#include "platform/system/clock.h"
#include "platform/system/messages.h"
#include "tests/core/corefixture.h"
#include "tests/core/testbytes.h"
#include "tests/support/testsupport.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

using test::bb;
using test::bytes;
using test::readbytes;
using test::writebytes;
using rowcells = std::vector<std::pair<std::int32_t, float>>;  // (column, value) in stored order

// A dated header of an nr x nc matrix stored as dt, no title, no labels.
bb matheader(datatype dt, std::int32_t nr, std::int32_t nc) {
  bb h;
  h.dated(3).u8(dt).i16(2).i16(nc).i16(nr).shorttext("").u8(0).u8(0);
  return h;
}

using test::setlabels;

rowcells rowof(const tsparsemat& m, std::int32_t i) {
  rowcells c;
  for (const telement& e : m.rowcells(i)) c.emplace_back(e.col, e.val);
  return c;
}

rowcells rowof(const tsparsemat3& m, std::int32_t k, std::int32_t i) {
  rowcells c;
  for (const tcell& e : m.rowcells(k, i)) c.emplace_back(e.c, e.v);
  return c;
}

// The matrix as dense rows of fget.
std::vector<std::vector<float>> dense(const tmat& m) {
  std::vector<std::vector<float>> d(static_cast<std::size_t>(m.nr));
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) d[i - 1].push_back(static_cast<float>(m.fget(i, j)));
  return d;
}

// A sparse matrix from dense rows, rowcells stored by ascending column.
void fill(tsparsemat& m, const std::vector<std::vector<float>>& rows) {
  const auto r = static_cast<std::int32_t>(rows.size());
  m.allocsize(r, r > 0 ? static_cast<std::int32_t>(rows[0].size()) : 0);
  for (std::int32_t i = 1; i <= r; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) m.setcellval(i, j, rows[i - 1][j - 1]);
}

void fill(tsmat& m, const std::vector<std::vector<float>>& rows) {
  const auto r = static_cast<std::int32_t>(rows.size());
  m.allocsize(r, r > 0 ? static_cast<std::int32_t>(rows[0].size()) : 0);
  for (std::int32_t i = 1; i <= r; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) m.setvalue(i, j, rows[i - 1][j - 1]);
}

std::vector<std::string> labelsof(const tstrvec& v, std::int32_t n) {
  std::vector<std::string> l;
  for (std::int32_t i = 1; i <= n; ++i) l.push_back(v.lget(i));
  return l;
}

}  // namespace

// ---- rowcells ---------------------------------------------------------------------

TEST(SparseCells, StorageRulesOfSingleCells) {
  tsparsemat m;
  ASSERT_TRUE(m.allocsize(2, 3));
  EXPECT_EQ(m.allocnc, -1);

  EXPECT_EQ(m.newcell(1, 2, 5), 1);  // the cell's position on an empty row
  EXPECT_EQ(m.newcell(1, 3, 0), 0);  // zero is never stored
  EXPECT_EQ(m.newcell(1, 2, 7), 0);  // a column is stored once
  EXPECT_EQ(m.newcell(1, 0, 7), 0);  // columns start at 1
  EXPECT_EQ(rowof(m, 1), (rowcells{{2, 5.0f}}));

  m.setcellval(2, 2, 0.0000005);  // below 1E-6 on an absent cell: nothing
  EXPECT_EQ(m.getcount(2), 0);
  m.setcellval(1, 2, 0.0000005);  // on a stored cell: removed
  EXPECT_EQ(m.getcount(1), 0);
  m.setcellval(1, 2, 4);
  m.setcellval(1, 2, 1E38);  // missing: removed
  EXPECT_EQ(m.getcount(1), 0);
  m.setcellval(1, 2, std::nan(""));
  EXPECT_EQ(m.getcount(1), 0);

  EXPECT_FLOAT_EQ(m.sumcell(1, 1, 2), 2);
  EXPECT_FLOAT_EQ(m.sumcell(1, 1, 2), 4);
  m.divcell(1, 1, 2);
  EXPECT_FLOAT_EQ(m.getcellval(1, 1), 2);
  EXPECT_FLOAT_EQ(m.sumcell(1, 1, -2), 0);  // the sum 0 is an absent cell
  EXPECT_EQ(m.findcellpos(1, 1), 0);
  m.divcell(1, 3, 2);  // absent: nothing
  EXPECT_EQ(m.getcount(1), 0);

  // Absent rowcells and rows outside the matrix read as the null element.
  EXPECT_EQ(m.getcell(2, 3).col, 0);
  EXPECT_EQ(m.getcell(99, 1).val, 0.0f);
  EXPECT_EQ(m.getcellval(0, 1), 0.0f);
  EXPECT_EQ(m.newcell(0, 1, 3), 0);
  EXPECT_EQ(m.newcell(-4, 1, 3), 0);
}

TEST(SparseCells, RowsKeepStoredOrderAndFindByColumn) {
  tsparsemat m;
  m.allocsize(1, 10);
  for (std::int32_t j : {7, 2, 9, 4}) m.newcell(1, j, static_cast<float>(j) * 10);
  EXPECT_EQ(rowof(m, 1), (rowcells{{7, 70}, {2, 20}, {9, 90}, {4, 40}}));
  EXPECT_EQ(m.findcellpos(1, 9), 3);
  EXPECT_EQ(m.findcellpos(1, 5), 0);

  // Removing the second of the rowcells keeps the others in order; later
  // positions move up by one and lookups follow.
  m.removecell(1, 2);
  EXPECT_EQ(rowof(m, 1), (rowcells{{7, 70}, {9, 90}, {4, 40}}));
  EXPECT_EQ(m.findcellpos(1, 9), 2);
  EXPECT_EQ(m.findcellpos(1, 4), 3);
  m.removejth(1, 0);  // no position: nothing
  m.removejth(1, 4);
  EXPECT_EQ(m.getcount(1), 3);

  m.setcount(1, 1);
  EXPECT_EQ(rowof(m, 1), (rowcells{{7, 70}}));
  EXPECT_EQ(m.findcellpos(1, 9), 0);
  m.setcount(1, 5);  // no rowcells to uncover
  EXPECT_EQ(m.getcount(1), 1);

  for (std::int32_t j = 1; j <= 5; ++j) m.setcellval(1, j, 1);
  EXPECT_EQ(m.getcount(1), 6);
  m.ZeroFill();
  EXPECT_EQ(m.getcount(1), 0);
  EXPECT_EQ(m.nr, 1);
  EXPECT_EQ(m.nc, 10);
}

// The column index against a plain model of a row (a list in stored order)
// over a long random series of writes and removals.
TEST(SparseCells, IndexAgreesWithAListModel) {
  tsparsemat m;
  m.allocsize(1, 60);
  std::vector<std::pair<std::int32_t, float>> model;
  auto pos = [&](std::int32_t j) {
    for (std::size_t k = 0; k < model.size(); ++k)
      if (model[k].first == j) return static_cast<std::int32_t>(k + 1);
    return 0;
  };
  globalseed = 4711;
  for (int step = 0; step < 4000; ++step) {
    const std::int32_t j = 1 + static_cast<std::int32_t>(randombelow(60));
    const std::int32_t p = pos(j);
    switch (randombelow(4)) {
      case 0:
      case 1: {
        const float v = static_cast<float>(1 + randombelow(9));
        m.setcellval(1, j, v);
        if (p) model[p - 1].second = v;
        else model.emplace_back(j, v);
        break;
      }
      case 2:
        m.removecell(1, j);
        if (p) model.erase(model.begin() + (p - 1));
        break;
      default:
        m.setcellval(1, j, 0);
        if (p) model.erase(model.begin() + (p - 1));
        break;
    }
    ASSERT_EQ(m.findcellpos(1, j), pos(j)) << "step " << step;
  }
  EXPECT_EQ(rowof(m, 1), model);
  for (std::int32_t j = 1; j <= 60; ++j) EXPECT_EQ(m.findcellpos(1, j), pos(j));
}

TEST(SparseCells, RowsGrowToTheCellWrittenBeyondThem) {
  tsparsemat m;
  m.allocsize(2, 5);
  EXPECT_EQ(m.newcell(3, 1, 1), 1);
  EXPECT_EQ(m.allocnr, 12);           // egoinc rows added
  EXPECT_EQ(m.newcell(40, 2, 1), 1);  // far beyond: as far as the row written
  EXPECT_GE(m.allocnr, 40);
  EXPECT_EQ(m.nr, 2);
  EXPECT_FLOAT_EQ(m.getcellval(40, 2), 1);
}

TEST(SparseCells, DenseRowsSumsAndBaseAccess) {
  tsparsemat m;
  m.allocsize(3, 4);
  m.setrow(2, {0, 1.5f, 0, 1E38f, -2});  // r[0] unused; zero and missing left out
  EXPECT_EQ(rowof(m, 2), (rowcells{{1, 1.5f}, {4, -2}}));
  m.setcellval(3, 4, 3);
  arrayofsingle r;
  m.getrow(2, r);
  EXPECT_EQ(r, (arrayofsingle{0, 1.5f, 0, 0, -2}));
  EXPECT_DOUBLE_EQ(m.rowsum(2), -0.5);
  EXPECT_DOUBLE_EQ(m.colsum(4), 1);
  EXPECT_DOUBLE_EQ(m.rowsum(1), 0);

  // The generic cell interface sees and writes the same rowcells.
  EXPECT_EQ(m.iget(2, 1), 2);  // 1.5 to even
  EXPECT_EQ(m.vget(2, 4).toextended(), -2);
  EXPECT_FALSE(m.isna(1, 1));
  m.fput(1, 1, 6);
  m.iput(1, 2, 0);
  EXPECT_EQ(rowof(m, 1), (rowcells{{1, 6}}));
  EXPECT_TRUE(m.adjacent(1, 1));

  m.swaprows(1, 2);
  EXPECT_EQ(rowof(m, 1), (rowcells{{1, 1.5f}, {4, -2}}));
  EXPECT_EQ(rowof(m, 2), (rowcells{{1, 6}}));
  EXPECT_FLOAT_EQ(m.getcellval(2, 1), 6);

  m.clear(true);
  EXPECT_EQ(m.getcount(2), 0);
  EXPECT_EQ(m.nr, 3);
  EXPECT_EQ(m.nc, 4);
}

// Allocation afresh empties the rows; a resize keeps what both sizes hold,
// so the generic growing operations of the base keep the rowcells.
TEST(SparseCells, ResizesKeepCellsAllocationsDoNot) {
  tsparsemat m;
  fill(m, {{1, 0, 2}, {0, 3, 0}});
  ASSERT_TRUE(m.reallocsize(3, 2));
  EXPECT_EQ(dense(m), (std::vector<std::vector<float>>{{1, 0}, {0, 3}, {0, 0}}));
  ASSERT_TRUE(m.reallocsize(3, 3));  // the cell cut at column 3 does not come back
  EXPECT_EQ(rowof(m, 1), (rowcells{{1, 1}}));

  tsmat extra;
  fill(extra, {{0, 0, 4}});
  setlabels(extra.rdvn, {"new"});
  m.appendrows(extra);
  EXPECT_EQ(dense(m), (std::vector<std::vector<float>>{{1, 0, 0}, {0, 3, 0}, {0, 0, 0}, {0, 0, 4}}));

  ASSERT_TRUE(m.allocsize(4, 3));
  EXPECT_EQ(m.getcount(1) + m.getcount(2) + m.getcount(4), 0);

  tsparsemat3 s;
  ASSERT_TRUE(s.allocsize(2, 2, 2));
  s.setvalue(2, 2, 1, 5);
  s.setvalue(1, 1, 2, 6);
  ASSERT_TRUE(s.realloc(2, 1, false));
  EXPECT_EQ(rowof(s, 2, 2), (rowcells{{1, 5}}));
  EXPECT_EQ(s.getcount(1, 1), 0);
}

// ---- whole-matrix operations -----------------------------------------------------

TEST(SparseOps, SquareOfHandWorkedMatrices) {
  struct tcase {
    std::vector<std::vector<float>> m, sq;
  };
  const std::vector<tcase> cases = {
      {{{0, 1}, {1, 0}}, {{1, 0}, {0, 1}}},
      {{{1, 1}, {0, 1}}, {{1, 2}, {0, 1}}},
      // rows (1 2 0; 0 0 3; 4 0 0): M^2 = (1 2 6; 12 0 0; 4 8 0)
      {{{1, 2, 0}, {0, 0, 3}, {4, 0, 0}}, {{1, 2, 6}, {12, 0, 0}, {4, 8, 0}}},
      // terms that cancel leave no cell: (1 1; 1 -1)^2 = 2 I
      {{{1, 1}, {1, -1}}, {{2, 0}, {0, 2}}},
  };
  for (const auto& c : cases) {
    tsparsemat m;
    fill(m, c.m);
    ASSERT_TRUE(m.square());
    EXPECT_EQ(dense(m), c.sq);
    for (std::int32_t i = 1; i <= m.nr; ++i)  // new rows by ascending column, zeros absent
      for (std::size_t k = 1; k < rowof(m, i).size(); ++k) EXPECT_LT(rowof(m, i)[k - 1].first, rowof(m, i)[k].first);
  }
  tsparsemat notsquare;
  fill(notsquare, {{1, 2, 3}});
  EXPECT_FALSE(notsquare.square());
  EXPECT_EQ(dense(notsquare), (std::vector<std::vector<float>>{{1, 2, 3}}));
}

TEST(SparseOps, ProductsWithDenseAndSparseFactors) {
  // a (2 x 3) = (1 0 2; 0 3 0), b (3 x 2) = (1 2; 0 1; 4 0): a b = (9 2; 0 3)
  tsparsemat a, bs, p1, p2;
  fill(a, {{1, 0, 2}, {0, 3, 0}});
  setlabels(a.rdvn, {"r1", "r2"});
  setlabels(a.cdvn, {"x", "y", "z"});
  tsmat bd;
  fill(bd, {{1, 2}, {0, 1}, {4, 0}});
  setlabels(bd.cdvn, {"c1", "c2"});
  fill(bs, {{1, 2}, {0, 1}, {4, 0}});
  setlabels(bs.cdvn, {"c1", "c2"});

  ASSERT_TRUE(p1.product(a, bd));
  ASSERT_TRUE(p2.product(a, bs));
  for (tsparsemat* p : {&p1, &p2}) {
    EXPECT_EQ(dense(*p), (std::vector<std::vector<float>>{{9, 2}, {0, 3}}));
    EXPECT_EQ(rowof(*p, 2), (rowcells{{2, 3}}));
    EXPECT_EQ(labelsof(p->rdvn, 2), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(labelsof(p->cdvn, 2), (std::vector<std::string>{"c1", "c2"}));
  }

  // A missing cell of the dense factor adds nothing.
  bd.setvalue(3, 2, 1E38f);
  ASSERT_TRUE(p1.product(a, bd));
  EXPECT_EQ(dense(p1), (std::vector<std::vector<float>>{{9, 2}, {0, 3}}));

  // The result may be one of the factors: a := a a^T = (5 0; 0 9).
  tsparsemat at;
  ASSERT_TRUE(at.transpose(a));
  ASSERT_TRUE(a.product(a, at));
  EXPECT_EQ(dense(a), (std::vector<std::vector<float>>{{5, 0}, {0, 9}}));
}

TEST(SparseOps, TransposeSymmetrizeAndPower) {
  tsparsemat m, t;
  fill(m, {{1, 0, 2}, {0, 3, 0}});
  setlabels(m.rdvn, {"a", "b"});
  setlabels(m.cdvn, {"x", "y", "z"});
  ASSERT_TRUE(t.transpose(m));
  EXPECT_EQ(t.nr, 3);
  EXPECT_EQ(t.nc, 2);
  EXPECT_EQ(dense(t), (std::vector<std::vector<float>>{{1, 0}, {0, 3}, {2, 0}}));
  EXPECT_EQ(labelsof(t.rdvn, 3), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(labelsof(t.cdvn, 2), (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(m.transpose());  // in place, through the base's interface
  EXPECT_EQ(dense(m), dense(t));

  tsparsemat s;
  s.allocsize(3, 3);
  s.setcellval(1, 2, 3);
  s.setcellval(2, 1, 5);
  s.setcellval(1, 3, 3);  // one-sided
  s.setcellval(3, 3, 7);
  s.symmetrize();
  EXPECT_EQ(dense(s), (std::vector<std::vector<float>>{{0, 5, 3}, {5, 0, 0}, {3, 0, 7}}));

  tsparsemat h;
  fill(h, {{-3, 0, 0.5f}, {1E20f, -4, 0.0005f}});
  h.HadamardPower(2);  // 1E40 and 2.5E-7 cannot be stored
  EXPECT_EQ(dense(h), (std::vector<std::vector<float>>{{9, 0, 0.25f}, {0, 16, 0}}));
  h.HadamardPower(0.5);
  EXPECT_EQ(dense(h), (std::vector<std::vector<float>>{{3, 0, 0.5f}, {0, 4, 0}}));
  fill(h, {{-4, 0, 2}});
  h.HadamardPower(0.5);  // the root of -4 is no number: the cell goes
  EXPECT_EQ(rowof(h, 1), (rowcells{{3, std::sqrt(2.0f)}}));
  h.HadamardPower(0);  // stored rowcells become 1, absent ones stay 0
  EXPECT_EQ(dense(h), (std::vector<std::vector<float>>{{0, 0, 1}}));
}

TEST(SparseOps, ConversionsWithTheSingleMatrix) {
  tsmat d;
  fill(d, {{0, 1.5f, 1E38f}, {2, 0, 0}});
  d.title = "dense";
  setlabels(d.rdvn, {"p", "q"});
  tsparsemat s;
  ASSERT_TRUE(s.copy(d));
  EXPECT_EQ(rowof(s, 1), (rowcells{{2, 1.5f}}));  // the missing cell is absent
  EXPECT_EQ(rowof(s, 2), (rowcells{{1, 2}}));
  EXPECT_EQ(s.nc, 3);
  EXPECT_EQ(labelsof(s.rdvn, 2), (std::vector<std::string>{"p", "q"}));

  s.setcellval(2, 3, -4);
  tsmat back;
  ASSERT_TRUE(back.copy(s));
  EXPECT_EQ(dense(back), (std::vector<std::vector<float>>{{0, 1.5f, 0}, {2, 0, -4}}));
  EXPECT_EQ(labelsof(back.rdvn, 2), (std::vector<std::string>{"p", "q"}));

  tsparsemat again;
  ASSERT_TRUE(again.copyval(s));
  EXPECT_EQ(rowof(again, 2), (rowcells{{1, 2}, {3, -4}}));
}

TEST(SparseOps, DisplayCutsAndAlignsLabels) {
  tsparsemat m;
  fill(m, {{1, 0}, {0, 2.5f}});
  m.title = "T";
  setlabels(m.rdvn, {"abcdefghijkl", "abc"});
  std::ostringstream o;
  m.display(o, 5, 1);
  EXPECT_EQ(o.str(), "T\n\nabcdefghij   1.0   0.0 \n       abc   0.0   2.5 \n\n");
  std::ostringstream o2;
  m.display(o2, 0, -1);
  EXPECT_EQ(o2.str().substr(3, 22), "abcdefghij 1.00 0.00 \n");
}

// Storage follows the rowcells, not nr x nc: a 200,000-node ring (a dense
// single matrix of it would need 160 GB) squares, transposes and symmetrizes.
TEST(SparseOps, LargeRingStaysSparse) {
  const std::int32_t n = 200000;
  tsparsemat m;
  ASSERT_TRUE(m.allocsize(n, n));
  for (std::int32_t i = 1; i <= n; ++i) m.newcell(i, i % n + 1, 1);  // i -> i + 1
  tsparsemat t;
  ASSERT_TRUE(t.transpose(m));
  EXPECT_EQ(rowof(t, 1), (rowcells{{n, 1}}));
  m.symmetrize();
  EXPECT_EQ(rowof(m, 1), (rowcells{{2, 1}, {n, 1}}));
  ASSERT_TRUE(m.square());  // each node reaches i - 2, itself twice, i + 2
  EXPECT_EQ(rowof(m, 5), (rowcells{{3, 1}, {5, 2}, {7, 1}}));
  EXPECT_EQ(rowof(m, 1), (rowcells{{1, 2}, {3, 1}, {n - 1, 1}}));
  std::int64_t total = 0;
  for (std::int32_t i = 1; i <= n; ++i) total += m.getcount(i);
  EXPECT_EQ(total, 3 * static_cast<std::int64_t>(n));
}

// ---- the sparse stack ---------------------------------------------------------------

TEST(SparseStack, LevelsHoldTheirOwnCells) {
  tsparsemat3 m;
  ASSERT_TRUE(m.allocsize(2, 3, 2));
  EXPECT_EQ(m.nm, 2);
  EXPECT_EQ(m.allocnc, -1);
  EXPECT_NE(m.mptr(), nullptr);
  EXPECT_EQ(m.newcell(1, 1, 3, 5), 1);
  EXPECT_EQ(m.newcell(2, 1, 3, 6), 1);
  EXPECT_EQ(m.newcell(2, 1, 1, 7), 2);
  EXPECT_EQ(m.newcell(2, 1, 1, 8), 0);  // stored already
  EXPECT_EQ(m.newcell(3, 1, 1, 8), 0);  // no level 3
  EXPECT_EQ(m.newcell(1, 3, 1, 8), 0);  // no row 3
  EXPECT_EQ(m.newcell(1, 2, 1, 0), 0);
  EXPECT_FLOAT_EQ(m.getvalue(2, 1, 1), 7);
  EXPECT_FLOAT_EQ(m.fget(1, 3), 5);  // level 1
  EXPECT_FLOAT_EQ(static_cast<float>(m.vget(2, 1, 3).toextended()), 6);

  m.setvalue(2, 1, 3, 9);
  m.setvalue(2, 2, 2, 4);
  EXPECT_EQ(rowof(m, 2, 1), (rowcells{{3, 9}, {1, 7}}));
  m.setvalue(2, 1, 3, 0);  // a zero removes the cell
  EXPECT_EQ(rowof(m, 2, 1), (rowcells{{1, 7}}));
  m.setvalue(2, 1, 1, 1E38);
  EXPECT_EQ(m.getcount(2, 1), 0);

  m.newcell(1, 1, 1, 1);
  m.newcell(1, 1, 2, 2);
  m.removejth(1, 1, 2);
  EXPECT_EQ(rowof(m, 1, 1), (rowcells{{3, 5}, {2, 2}}));
  EXPECT_EQ(m.findcellpos(1, 1, 2), 2);
  m.setcount(1, 1, 1);
  EXPECT_EQ(rowof(m, 1, 1), (rowcells{{3, 5}}));
  m.ZeroFill(true);
  EXPECT_EQ(m.getcount(1, 1) + m.getcount(2, 2), 0);
  m.deallocate();
  EXPECT_EQ(m.mptr(), nullptr);
  EXPECT_EQ(m.allocnm, 0);
}

// ---- datasets --------------------------------------------------------------------

class SparseDataset : public test::corefiletest {
 protected:
  SparseDataset() : corefiletest("vt_sparse") {}
  // 3 x 4: (0 1.5 0 -2; 0 0 0 0; 7 0 0 1), labelled and titled.
  void sample(tsparsemat& m) {
    fill(m, {{0, 1.5f, 0, -2}, {0, 0, 0, 0}, {7, 0, 0, 1}});
    setlabels(m.rdvn, {"a", "b", "c"});
    setlabels(m.cdvn, {"w", "x", "y", "z"});
    m.title = "Sparse";
  }
};

TEST_F(SparseDataset, RoundTripIsByteIdenticalAndMatchesTheDenseWriter) {
  tsparsematds m;
  sample(m);
  ASSERT_TRUE(m.save(ds("s1")));
  EXPECT_EQ(files(), (std::vector<std::string>{"s1.##d", "s1.##h"}));  // no temporary files left
  // The body, row by row: 12 singles.
  bb body;
  for (float x : {0.0f, 1.5f, 0.0f, -2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 7.0f, 0.0f, 0.0f, 1.0f}) body.f32(x);
  EXPECT_EQ(readbytes(ds("s1.##d")), body.b);

  tsparsematds l;
  ASSERT_TRUE(l.load(ds("s1")));
  EXPECT_EQ(l.title, "Sparse");
  EXPECT_EQ(rowof(l, 1), (rowcells{{2, 1.5f}, {4, -2}}));
  EXPECT_EQ(l.getcount(2), 0);
  EXPECT_EQ(labelsof(l.cdvn, 4), (std::vector<std::string>{"w", "x", "y", "z"}));
  ASSERT_TRUE(l.save(ds("s2")));
  EXPECT_EQ(readbytes(ds("s1.##h")), readbytes(ds("s2.##h")));
  EXPECT_EQ(readbytes(ds("s1.##d")), readbytes(ds("s2.##d")));

  // The same matrix saved densely gives the same files.
  tsmatds d;
  ASSERT_TRUE(d.load(ds("s1")));
  ASSERT_TRUE(d.save(ds("d1")));
  EXPECT_EQ(readbytes(ds("d1.##h")), readbytes(ds("s1.##h")));
  EXPECT_EQ(readbytes(ds("d1.##d")), readbytes(ds("s1.##d")));
  EXPECT_TRUE(shown().empty());
}

TEST_F(SparseDataset, StoredTypesInAndOut) {
  // A single body with a missing value: one cell, saved back as 0.
  writebytes(ds("m.##h"), matheader(singledt, 1, 3).b);
  writebytes(ds("m.##d"), bb().f32(0).f32(1E38f).f32(2.5f).b);
  tsparsematds m;
  ASSERT_TRUE(m.load(ds("m")));
  EXPECT_EQ(rowof(m, 1), (rowcells{{3, 2.5f}}));
  ASSERT_TRUE(m.save(ds("m2")));
  EXPECT_EQ(readbytes(ds("m2.##d")), bb().f32(0).f32(0).f32(2.5f).b);

  // A node list: count, then columns in the file's order (one listed twice).
  writebytes(ds("n.##h"), matheader(nodelistdt, 2, 4).b);
  writebytes(ds("n.##d"), bb().i32(3).i32(4).i32(1).i32(4).i32(0).b);
  tsparsematds n;
  ASSERT_TRUE(n.load(ds("n")));
  EXPECT_EQ(rowof(n, 1), (rowcells{{4, 1}, {1, 1}}));
  EXPECT_EQ(n.getcount(2), 0);
  // Saved again as a node list (the datatype of ds.outfile stays): stored
  // order, rowcells above 0 only.
  n.setcellval(2, 3, -1);
  n.setcellval(2, 2, 6);
  n.ds.outfile.dt = nodelistdt;
  ASSERT_TRUE(n.save(ds("n2")));
  EXPECT_EQ(readbytes(ds("n2.##d")), bb().i32(2).i32(4).i32(1).i32(1).i32(2).b);

  // Integer types through the rounding rule: 2.5 and 3.5 to even, -2 as a byte 254.
  tsparsematds i;
  fill(i, {{2.5f, 3.5f, -2}});
  i.ds.outfile.dt = bytedt;
  ASSERT_TRUE(i.save(ds("i")));
  EXPECT_EQ(readbytes(ds("i.##d")), (bytes{2, 4, 254}));
  i.ds.outfile.dt = smallintdt;
  ASSERT_TRUE(i.save(ds("i")));
  EXPECT_EQ(readbytes(ds("i.##d")), bb().i16(2).i16(4).i16(-2).b);
  tsparsematds ib;
  ASSERT_TRUE(ib.load(ds("i")));
  EXPECT_EQ(rowof(ib, 1), (rowcells{{1, 2}, {2, 4}, {3, -2}}));

  // A double body (as double matrices write it) reads as well.
  bb dbl;
  for (double x : {0.0, 0.25, -8.0}) {
    std::uint64_t u;
    std::memcpy(&u, &x, 8);
    for (int k = 0; k < 8; ++k) dbl.u8(static_cast<unsigned>((u >> (8 * k)) & 0xFF));
  }
  writebytes(ds("dd.##h"), matheader(doubledt, 1, 3).b);
  writebytes(ds("dd.##d"), dbl.b);
  tsparsematds dd;
  ASSERT_TRUE(dd.load(ds("dd")));
  EXPECT_EQ(rowof(dd, 1), (rowcells{{2, 0.25f}, {3, -8}}));

  // A datatype no writer supports writes nothing and fails.
  tsparsematds x;
  fill(x, {{1}});
  x.ds.outfile.dt = labeldt;
  EXPECT_FALSE(x.save(ds("x")));
  EXPECT_TRUE(shown().empty());
}

TEST_F(SparseDataset, LevelByLevelAndHeaderThenData) {
  // loaddat reads the next level of a stack; savedat then savehdr writes one.
  bb body;
  for (float x : {1.0f, 0.0f, 0.0f, 2.0f, 0.0f, 3.0f, 0.0f, 0.0f}) body.f32(x);
  writebytes(ds("st.##h"), bb().shorttext("DATE:")
                               .i16(24)
                               .i16(3)
                               .i16(5)
                               .i16(3)
                               .i16(3)
                               .u8(singledt)
                               .i16(3)
                               .i16(2)
                               .i16(2)
                               .i16(2)
                               .shorttext("")
                               .u8(0)
                               .u8(0)
                               .u8(0)
                               .b);
  writebytes(ds("st.##d"), body.b);
  tsparsematds m;
  ASSERT_TRUE(m.loadhdr(ds("st")));
  EXPECT_EQ(m.nm, 2);
  ASSERT_TRUE(m.loaddat());
  EXPECT_EQ(dense(m), (std::vector<std::vector<float>>{{1, 0}, {0, 2}}));
  ASSERT_TRUE(m.loaddat());
  EXPECT_EQ(dense(m), (std::vector<std::vector<float>>{{0, 3}, {0, 0}}));
  m.ds.closeall();

  tsparsematds o;
  fill(o, {{0, 5}, {6, 0}});
  ASSERT_TRUE(o.savedat(ds("o")));
  ASSERT_TRUE(o.savehdr(ds("o")));
  tsparsematds back;
  ASSERT_TRUE(back.load(ds("o")));
  EXPECT_EQ(dense(back), dense(o));
}

TEST_F(SparseDataset, CorruptBodiesFailWithTheReadBox) {
  struct badcase {
    const char* what;
    bytes header, data;
    std::string reason;  // after "Corrupt file <data file>: " unless it starts with '='
  };
  const std::vector<badcase> cases = {
      {"node list column beyond the matrix", matheader(nodelistdt, 1, 3).b, bb().i32(1).i32(5).b,
       "node list index 5 outside 1..3"},
      {"node list column 0", matheader(nodelistdt, 1, 3).b, bb().i32(1).i32(0).b, "node list index 0 outside 1..3"},
      {"node list count above the columns", matheader(nodelistdt, 1, 2).b, bb().i32(3).i32(1).i32(2).i32(1).b,
       "node list count 3 for 2 nodes"},
      {"negative node list count", matheader(nodelistdt, 1, 2).b, bb().i32(-1).b, "node list count -1 for 2 nodes"},
      {"node list shorter than its count", matheader(nodelistdt, 2, 4).b, bb().i32(0).i32(3).i32(1).b,
       "node list shorter than its count 3"},
      {"node list rows missing", matheader(nodelistdt, 3, 4).b, bb().i32(0).b,
       "=the data file is shorter than its header says"},
      {"sparse row column out of range", matheader(sparsedt, 1, 2).b, bb().i32(1).i32(9).i32(0).b,
       "sparse row index 9 outside 1..2"},
      {"sparse row count past the end", matheader(sparsedt, 1, 2).b, bb().i32(1000000).b,
       "sparse row shorter than its count 1000000"},
      {"short dense body", matheader(singledt, 2, 2).b, bb().f32(1).f32(2).f32(3).b,
       "=the data file is shorter than its header says"},
      {"values no matrix holds", matheader(labeldt, 1, 1).b, bytes(16, 0),
       "=values stored as LABEL cannot be read into a sparse matrix"},
  };
  for (const badcase& c : cases) {
    SCOPED_TRACE(c.what);
    sys::scriptedhandler().clear();
    writebytes(ds("bad.##h"), c.header);
    writebytes(ds("bad.##d"), c.data);
    tsparsematds m;
    EXPECT_FALSE(m.load(ds("bad")));
    EXPECT_EQ(statuscode, 1);
    const std::string reason =
        c.reason[0] == '=' ? c.reason.substr(1) : "Corrupt file " + ds("bad.##d") + ": " + c.reason;
    EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Cannot read dataset " + ds("bad") + ": " + reason + "."}));
    EXPECT_FALSE(m.ds.infile.isopen);
    for (std::int32_t i = 1; i <= m.allocnr; ++i)  // whatever was read stays within the matrix
      for (const telement& e : m.rowcells(i)) EXPECT_TRUE(e.col >= 1 && e.col <= m.nc);
  }
}

// The selected part (rows 3 and 1, columns 4 and 2) as the dense matrix writes it.
TEST_F(SparseDataset, SelectedPartMatchesTheDenseWriter) {
  for (datatype dt : {singledt, nodelistdt}) {
    SCOPED_TRACE(static_cast<int>(dt));
    tsparsemat s;
    sample(s);
    tsmat d;
    ASSERT_TRUE(d.copy(s));
    d.title = s.title;  // the definition's copy leaves the title, which both saves keep
    for (tmat* m : {static_cast<tmat*>(&s), static_cast<tmat*>(&d)}) {
      m->rdsl.allocsize(2);
      m->rdsl.cell[1] = 3;
      m->rdsl.cell[2] = 1;
      m->cdsl.allocsize(2);
      m->cdsl.cell[1] = 4;
      m->cdsl.cell[2] = 2;
    }
    tvtdataset a, b;
    a.outfile.dt = b.outfile.dt = dt;
    ASSERT_TRUE(a.savehdrdsl(ds("ps"), s, dt) && a.savematdsl(s));
    a.closeall();
    ASSERT_TRUE(b.savehdrdsl(ds("pd"), d, dt) && b.savematdsl(d));
    b.closeall();
    EXPECT_EQ(readbytes(ds("ps.##d")), readbytes(ds("pd.##d")));
    EXPECT_EQ(readbytes(ds("ps.##h")), readbytes(ds("pd.##h")));
    tsparsematds back;
    ASSERT_TRUE(back.load(ds("ps")));
    EXPECT_EQ(dense(back), (dt == singledt ? std::vector<std::vector<float>>{{1, 0}, {-2, 1.5f}}
                                           : std::vector<std::vector<float>>{{1, 0}, {0, 1}}));
  }
  tsparsemat s;
  sample(s);
  s.cdsl.allocsize(1);
  s.cdsl.cell[1] = 5;  // no column 5
  tvtdataset o;
  o.outfile.dt = singledt;
  o.savehdr(ds("x"), s, singledt);
  EXPECT_FALSE(o.savematdsl(s));
  o.closeall();
}

TEST_F(SparseDataset, SizesTheHeaderCannotHoldAreRefused) {
  tsparsematds old;
  fill(old, {{1}});
  ASSERT_TRUE(old.save(ds("big")));
  const bytes h = readbytes(ds("big.##h")), d = readbytes(ds("big.##d"));

  tsparsematds m;
  ASSERT_TRUE(m.allocsize(40000, 3));
  m.setcellval(40000, 3, 1);
  EXPECT_FALSE(m.save(ds("big")));
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Cannot save dataset " + ds("big") +
                                               ": 40000 rows exceed the 32767 a dataset header holds."}));
  // The old dataset is whole and nothing else was left behind.
  EXPECT_EQ(readbytes(ds("big.##h")), h);
  EXPECT_EQ(readbytes(ds("big.##d")), d);
  EXPECT_EQ(files(), (std::vector<std::string>{"big.##d", "big.##h"}));

  // 32767 nodes still fit, and their sparse node list stays small.
  tsparsematds edge;
  ASSERT_TRUE(edge.allocsize(32767, 32767));
  edge.setcellval(32767, 1, 1);
  edge.ds.outfile.dt = nodelistdt;
  ASSERT_TRUE(edge.save(ds("edge")));
  EXPECT_EQ(fs::file_size(ds("edge.##d")), 4u * 32767 + 4);
  tsparsematds back;
  ASSERT_TRUE(back.load(ds("edge")));
  EXPECT_EQ(rowof(back, 32767), (rowcells{{1, 1}}));
}

TEST_F(SparseDataset, StackLoadsAndSavesItsLevels) {
  // Two levels of 2 x 3 as a node list: four row records.
  tsparsemat3 m;
  ASSERT_TRUE(m.allocsize(2, 3, 2));
  m.newcell(1, 1, 3, 1);
  m.newcell(1, 1, 1, 1);
  m.newcell(2, 2, 2, 1);
  m.title = "stack";
  tvtdataset out;
  out.outfile.dt = nodelistdt;
  ASSERT_TRUE(out.save(ds("st"), m, nodt));
  EXPECT_EQ(readbytes(ds("st.##d")), bb().i32(2).i32(3).i32(1).i32(0).i32(0).i32(1).i32(2).b);

  tsparsemat3 l;
  tvtdataset in;
  ASSERT_TRUE(in.load(ds("st"), l, '?'));
  EXPECT_EQ(l.nm, 2);
  EXPECT_EQ(rowof(l, 1, 1), (rowcells{{3, 1}, {1, 1}}));
  EXPECT_EQ(rowof(l, 2, 2), (rowcells{{2, 1}}));
  EXPECT_EQ(l.getcount(2, 1), 0);
  in.closeall();

  // A level record with a column beyond the matrix fails like the others.
  writebytes(ds("st.##d"), bb().i32(0).i32(0).i32(0).i32(1).i32(4).b);
  tsparsemat3 bad;
  tvtdataset in2;
  EXPECT_FALSE(in2.load(ds("st"), bad, '?'));
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Cannot read dataset " + ds("st") + ": Corrupt file " +
                                               ds("st.##d") + ": node list index 4 outside 1..3."}));
}
