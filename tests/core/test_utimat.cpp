#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/ufile.h"
#include "core/matrices/utimat.h"
#include "core/datasets/utimatds.h"
#include "core/vectors/utivec.h"
#include "core/datasets/utsmatds.h"
#include "core/vectors/utsvec.h"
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

void fillrows(timat& m, const std::vector<std::vector<std::int32_t>>& rows) {
  m.allocsize(static_cast<std::int32_t>(rows.size()), static_cast<std::int32_t>(rows[0].size()));
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j)
      m.setvalue(static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(j + 1), rows[i][j]);
}

std::vector<std::vector<std::int32_t>> cellsof(const timat& m) {
  std::vector<std::vector<std::int32_t>> r(static_cast<std::size_t>(m.nr));
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) r[i - 1].push_back(m.getvalue(i, j));
  return r;
}

using test::setlabels;

constexpr std::int32_t na = intmissing;

class Timat : public test::corefiletest {
 protected:
  Timat() : corefiletest("vt_timat") {}
};

// ---- cells ----------------------------------------------------------------------

TEST_F(Timat, CellsRoundRealsAndKeepTheMissingValue) {
  timat m;
  EXPECT_EQ(m.dt, integerdt);
  EXPECT_EQ(m.mt, mt_unknown);
  ASSERT_TRUE(m.allocsize(2, 3));
  // reals are rounded, halves to even; missing and out-of-range reals become
  // the missing value rather than a wrapped number
  struct putcase {
    long double x;
    std::int32_t want;
  };
  for (const putcase& c :
       std::vector<putcase>{{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {1E38L, na}, {3E9L, na}, {-3E9L, INT32_MIN}}) {
    m.fput(1, 1, c.x);
    EXPECT_EQ(m.getvalue(1, 1), c.want) << static_cast<double>(c.x);
  }
  m.vput(1, 2, tvariant(std::string("7")));
  EXPECT_EQ(m.getvalue(1, 2), 7);
  m.vput(1, 2, tvariant(4.5L));
  EXPECT_EQ(m.getvalue(1, 2), 4);
  EXPECT_EQ(m.vget(1, 2).kind(), varkind::integer);
  EXPECT_THROW(m.vput(1, 2, tvariant(std::string("x"))), evarianterror);

  // faddtona: a missing cell takes the value, another gets it added
  m.setvalue(2, 1, na);
  m.faddtona(2, 1, 3);
  EXPECT_EQ(m.getvalue(2, 1), 3);
  m.setvalue(2, 1, 4);
  m.faddtona(2, 1, 3);
  EXPECT_EQ(m.getvalue(2, 1), 7);
  m.faddto(2, 1, 2.5L);  // x rounded first
  EXPECT_EQ(m.getvalue(2, 1), 9);
  // the plain adds leave a missing cell missing and never wrap
  m.setvalue(2, 2, na);
  m.faddto(2, 2, -5);
  m.iaddto(2, 2, -5);
  EXPECT_EQ(m.getvalue(2, 2), na);
  m.setvalue(2, 3, 2147483000);
  m.iaddto(2, 3, 1000);
  EXPECT_EQ(m.getvalue(2, 3), na);
  m.vaddtona(2, 2, tvariant(std::int32_t{6}));
  EXPECT_EQ(m.getvalue(2, 2), 6);
  m.vaddtona(2, 2, tvariant(1.5L));  // 7.5 to even
  EXPECT_EQ(m.getvalue(2, 2), 8);

  m.setvalue(1, 3, na);
  EXPECT_FALSE(m.isvalid(1, 3));
  EXPECT_TRUE(m.isna(1, 3));
  EXPECT_EQ(m.sget(1, 3), "");
  EXPECT_EQ(m.sget(1, 2), "4.000");
  EXPECT_EQ(m.iget(1, 3), na);
  EXPECT_EQ(m.fget(1, 3), 2147483647.0L);

  // exact equality, unlike the real kinds' tolerance
  fillrows(m, {{5, 5}, {6, 0}});
  EXPECT_TRUE(m.equal(1, 1, 1, 2));
  EXPECT_FALSE(m.equal(1, 1, 2, 1));
  EXPECT_TRUE(m.adjacent(1, 1));
  EXPECT_FALSE(m.adjacent(2, 2));
  EXPECT_TRUE(m.sameas(1, 1, 1, 2));
  EXPECT_TRUE(m.wholenumbers());
}

TEST_F(Timat, RowsKeepTheirCountInElementZero) {
  timat m;
  ASSERT_TRUE(m.allocsize(3, 4));
  EXPECT_EQ(m.cell.size(), 4u);  // row 0 exists
  m.rowdata(2)[0] = 3;
  m.rowdata(2)[4] = 9;
  EXPECT_EQ(m.count(2), 3);
  EXPECT_EQ(m.getvalue(2, 4), 9);
  EXPECT_EQ(static_cast<std::int32_t*>(m.rptr(2)), m.rowdata(2) + 1);
  EXPECT_EQ(m.rptr(0), nullptr);
  EXPECT_EQ(m.rptr(4), nullptr);

  // a row of its own length, values kept; allocnc stays
  ASSERT_TRUE(m.resizerowsto(6, false));
  EXPECT_EQ(m.cell[2].size(), 7u);
  EXPECT_EQ(m.getvalue(2, 4), 9);
  EXPECT_EQ(m.nc, 4);
  EXPECT_EQ(m.allocnc, 4);
  ASSERT_TRUE(m.resizerowsto(2, true));
  EXPECT_EQ(m.nc, 2);
  EXPECT_EQ(m.count(2), 3);
}

TEST_F(Timat, AllocationClearsUnlessAskedToKeep) {
  timat m;
  fillrows(m, {{1, 2}, {3, 4}});
  ASSERT_TRUE(m.reallocsize(3, 3));  // values kept, new cells 0
  EXPECT_EQ(cellsof(m), (std::vector<std::vector<std::int32_t>>{{1, 2, 0}, {3, 4, 0}, {0, 0, 0}}));
  EXPECT_EQ(m.nm, 1);
  ASSERT_TRUE(m.allocsize(3, 3));  // the zero request is honoured
  EXPECT_EQ(cellsof(m), (std::vector<std::vector<std::int32_t>>{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));

  EXPECT_FALSE(m.allocsize(-1, 2));
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(m.allocnr, 0);
  EXPECT_EQ(m.allocnc, 0);
  EXPECT_EQ(m.mptr(), nullptr);
  m.dealloc();
  EXPECT_FALSE(m.hasval());
}

TEST_F(Timat, FillsWriteTheMissingValueAndZero) {
  timat m;
  fillrows(m, {{1, 2}, {3, 4}});
  m.nafill(false);  // marks missing, not 0; the diagonal kept
  EXPECT_EQ(cellsof(m), (std::vector<std::vector<std::int32_t>>{{1, na}, {na, 4}}));
  m.nafill(true);
  EXPECT_EQ(m.getvalue(1, 1), na);
  m.zerofill(false);  // the diagonal too
  EXPECT_EQ(cellsof(m), (std::vector<std::vector<std::int32_t>>{{0, 0}, {0, 0}}));
}

// ---- graph editing ------------------------------------------------------------------

TEST_F(Timat, GraphEditing) {
  timat m;
  ASSERT_TRUE(m.allocsize(4, 4));
  m.addarc(1, 2);
  m.addedge(3, 4);
  m.addtie(1, 3);
  EXPECT_EQ(cellsof(m),
            (std::vector<std::vector<std::int32_t>>{{0, 1, 1, 0}, {0, 0, 0, 0}, {1, 0, 0, 1}, {0, 0, 1, 0}}));
  m.removearc(1, 3);
  EXPECT_EQ(m.getvalue(3, 1), 1);
  m.removeedge(4, 3);
  EXPECT_EQ(m.getvalue(3, 4) + m.getvalue(4, 3), 0);
  static_cast<tmat&>(m).addtie(2, 4);
  EXPECT_EQ(m.getvalue(4, 2), 1);

  // exchanging two edges of a symmetric matrix keeps it symmetric
  fillrows(m, {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 5}, {0, 0, 5, 0}});
  ASSERT_TRUE(m.IsSymmetric());
  m.swapcells(1, 2, 3, 4, true);
  EXPECT_EQ(m.getvalue(1, 2), 5);
  EXPECT_EQ(m.getvalue(2, 1), 5);
  EXPECT_EQ(m.getvalue(3, 4), 1);
  EXPECT_TRUE(m.IsSymmetric());
  m.swapcells(1, 2, 3, 4, false);
  EXPECT_FALSE(m.IsSymmetric());
}

TEST_F(Timat, RandomlyPermuteNodesShufflesTheRowListOnly) {
  timat m;
  fillrows(m, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}});
  const auto before = cellsof(m);
  globalseed = 12345;
  ASSERT_TRUE(m.randomlypermutenodes());
  // Fisher-Yates on 1..3 with the global generator from 12345: positions 1
  // and 2 exchange (draws 1 of 3, then 0 of 2)
  ASSERT_EQ(m.rdsl.n, 3);  // calcn, the smaller side
  EXPECT_EQ(std::vector<std::int32_t>(m.rdsl.cell.begin() + 1, m.rdsl.cell.begin() + 4),
            (std::vector<std::int32_t>{2, 1, 3}));
  EXPECT_EQ(cellsof(m), before);
  globalseed = 12345;
  timat again;
  fillrows(again, {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  ASSERT_TRUE(again.randomlypermutenodes());
  EXPECT_EQ(again.rdsl.cell, m.rdsl.cell);
}

// ---- columns, copies, transposition ---------------------------------------------------

TEST_F(Timat, TransposeKeepsValuesThroughEitherReference) {
  // The clearing allocation would leave zeros behind the generic in-place
  // transpose; the kind's own transpose serves a tmat reference as well.
  for (bool viabase : {false, true}) {
    SCOPED_TRACE(viabase);
    timat m;
    fillrows(m, {{1, 2, 3}, {4, 5, na}});
    setlabels(m.rdvn, {"r1", "r2"});
    setlabels(m.cdvn, {"a", "b", "c"});
    m.rdsl.allocsize(2);
    m.title = "T";
    ASSERT_TRUE(viabase ? static_cast<tmat&>(m).transpose() : m.transpose());
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.nc, 2);
    EXPECT_EQ(cellsof(m), (std::vector<std::vector<std::int32_t>>{{1, 4}, {2, 5}, {3, na}}));
    EXPECT_EQ(m.rdvn.getvalue(3), "c");
    EXPECT_EQ(m.cdvn.getvalue(2), "r2");
    EXPECT_EQ(m.cdsl.n, 2);
    EXPECT_EQ(m.rdsl.n, 0);
    EXPECT_EQ(m.title, "Transpose of T");
  }
  timat e;
  ASSERT_TRUE(e.allocsize(1, 1));
  ASSERT_TRUE(e.transpose());
  EXPECT_EQ(e.title, "Transpose");
  // the generic square form checks the shape, then transposes
  timat s;
  fillrows(s, {{1, 2}, {3, 4}});
  ASSERT_TRUE(static_cast<tmat&>(s).transposesquarematrix());
  EXPECT_EQ(cellsof(s), (std::vector<std::vector<std::int32_t>>{{1, 3}, {2, 4}}));
}

TEST_F(Timat, NewColumnsKeepTheOtherColumns) {
  timat m;
  fillrows(m, {{1, 2}, {3, 4}});
  tivec v;
  v.allocsize(2);
  v.setvalue(1, 7);
  v.setvalue(2, 8);
  static_cast<tmat&>(m).copyvec2col(v, 3);
  EXPECT_EQ(cellsof(m), (std::vector<std::vector<std::int32_t>>{{1, 2, 7}, {3, 4, 8}}));
  tsvec s;
  s.allocsize(3);
  s.setvalue(1, 2.5f);
  s.setvalue(2, 1E38f);
  s.setvalue(3, 6);
  EXPECT_EQ(static_cast<tmat&>(m).replacecol(5, s, "e", ""), 5);
  EXPECT_EQ(cellsof(m), (std::vector<std::vector<std::int32_t>>{{1, 2, 7, 0, 2}, {3, 4, 8, 0, na}, {0, 0, 0, 0, 6}}));
  EXPECT_EQ(m.cdvn.getvalue(5), "e");
  EXPECT_EQ(m.cdvn.getvalue(4), m.cdvn.lget(4));

  // copyvecascol only writes a column that is there, from a vector of nr values
  EXPECT_FALSE(m.copyvecascol(v, 1));  // 2 values for 3 rows
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(m.getvalue(1, 1), 1);
  v.allocsize(3);
  v.setvalue(3, 9);
  EXPECT_FALSE(m.copyvecascol(v, 6));
  EXPECT_FALSE(m.copyvecascol(v, 0));
  ASSERT_TRUE(m.copyvecascol(v, 4));
  EXPECT_EQ(m.getvalue(3, 4), 9);
}

TEST_F(Timat, CopiesThroughSelectionListsAndMarginals) {
  timat t;
  fillrows(t, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  t.rdsl.allocsize(2);
  t.rdsl.setvalue(1, 3);
  t.rdsl.setvalue(2, 1);
  timat c;
  ASSERT_TRUE(c.icopyvaldsl(t));
  EXPECT_EQ(t.cdsl.n, 3);  // the empty list was filled
  EXPECT_EQ(cellsof(c), (std::vector<std::vector<std::int32_t>>{{7, 8, 9}, {1, 2, 3}}));
  ASSERT_TRUE(t.icopyvaldsl(t));  // onto itself
  EXPECT_EQ(t.getvalue(1, 1), 7);
  EXPECT_EQ(t.getvalue(2, 3), 3);
  t.cdsl.setvalue(1, 9);
  EXPECT_FALSE(c.icopyvaldsl(t));

  // every cell counts, diagonal included; a total beyond 32 bits is missing
  timat m;
  fillrows(m, {{1, 2}, {3, na}});
  tivec r, col;
  ASSERT_TRUE(m.getmarginals(r, col));
  EXPECT_EQ(r.n, 2);
  EXPECT_EQ(r.getvalue(1), 3);
  EXPECT_EQ(r.getvalue(2), na);
  EXPECT_EQ(col.getvalue(1), 4);
  EXPECT_EQ(col.getvalue(2), na);
  m.setvalue(2, 2, -2147483000);
  m.setvalue(1, 2, -1000);
  ASSERT_TRUE(m.getmarginals(r, col));
  EXPECT_EQ(col.getvalue(2), INT32_MIN);
  // the generic marginals through a tmat reference
  tdvec dr, dc;
  static_cast<tmat&>(m).getmarginals(dr, dc, true);
  EXPECT_EQ(dr.getvalue(1), -999);
}

// ---- the dataset body ---------------------------------------------------------------

TEST_F(Timat, BodyPerDatatype) {
  timat m;
  fillrows(m, {{0, 5, 0, 1}, {300, -1, na, 16777217}});
  EXPECT_EQ(body(m, nodelistdt), (bb().i32(2).i32(2).i32(4).i32(3).i32(1).i32(3).i32(4).b));
  // low bits; the missing value has none and is written as 0
  EXPECT_EQ(body(m, bytedt), (bytes{0, 5, 0, 1, 44, 255, 0, 1}));
  EXPECT_EQ(body(m, smallintdt), (bb().i16(0).i16(5).i16(0).i16(1).i16(300).i16(-1).i16(0).i16(1).b));
  EXPECT_EQ(body(m, integerdt), (bb().i32(0).i32(5).i32(0).i32(1).i32(300).i32(-1).i32(na).i32(16777217).b));
  // singles: the missing value stays missing (1E38, not 2147483648); above
  // 2^24 an integer takes the nearest single
  EXPECT_EQ(body(m, singledt), (bb().f32(0).f32(5).f32(0).f32(1).f32(300).f32(-1).f32(1E38f).f32(16777216).b));
  EXPECT_EQ(body(m, nodt), body(m, integerdt));

  ufile f;
  ASSERT_EQ(f.open(dir.file("x.bin"), 'W'), 0);
  f.dt = extendeddt;
  EXPECT_FALSE(m.savemat(f));
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(f.filesize(), 0);
  f.closeufile();

  // the selected part in list order; node lists count list positions
  m.rdsl.allocsize(1);
  m.rdsl.setvalue(1, 2);
  m.cdsl.allocsize(2);
  m.cdsl.setvalue(1, 4);
  m.cdsl.setvalue(2, 1);
  EXPECT_EQ(body(m, integerdt, true), (bb().i32(16777217).i32(300).b));
  EXPECT_EQ(body(m, nodelistdt, true), (bb().i32(2).i32(1).i32(2).b));
  m.rdsl.n = 0;  // an empty list selects every row
  EXPECT_EQ(body(m, bytedt, true), (bytes{1, 0, 1, 44}));
  m.cdsl.setvalue(2, 5);
  ASSERT_EQ(f.open(dir.file("y.bin"), 'W'), 0);
  f.dt = integerdt;
  EXPECT_FALSE(m.savematdsl(f));
  EXPECT_EQ(f.filesize(), 0);
}

TEST_F(Timat, LoadConvertsAndKeepsMissingMissing) {
  struct loadcase {
    const char* what;
    datatype d;
    bytes b;
    std::vector<std::int32_t> want;
  };
  const std::vector<loadcase> cases = {
      {"bytes", bytedt, {0, 200, 7}, {0, 200, 7}},
      {"smallints", smallintdt, bb().i16(-3).i16(32767).i16(1).b, {-3, 32767, 1}},
      {"integers", integerdt, bb().i32(na).i32(-7).i32(16777217).b, {na, -7, 16777217}},
      // 2147483648 is how a missing integer came out of older saves
      {"singles", singledt, bb().f32(2.5f).f32(1E38f).f32(2147483648.0f).b, {2, na, na}},
      {"extended", extendeddt, bb().ext(3.5L).ext(1E38L).ext(-4.4L).b, {4, na, -4}},
      {"node list", nodelistdt, bb().i32(2).i32(3).i32(1).b, {1, 0, 1}},
  };
  for (const loadcase& c : cases) {
    SCOPED_TRACE(c.what);
    timat m;
    m.nr = 1;
    m.nc = 3;
    ASSERT_TRUE(loadfrom(m, c.b, c.d));
    EXPECT_EQ(cellsof(m)[0], c.want);
  }
  // a body of another datatype is refused, not read as zeros
  timat o;
  o.nr = 1;
  o.nc = 1;
  EXPECT_THROW(loadfrom(o, bb().i32(5).i32(5).b, doubledt), einouterror);
  EXPECT_FALSE(o.hasval());
}

TEST_F(Timat, CorruptBodiesFailBeforeTheStorageGrows) {
  timat m;
  m.nr = 1000000;
  m.nc = 1000;
  EXPECT_THROW(loadfrom(m, bb().i32(1).b, integerdt), einouterror);
  EXPECT_EQ(m.allocnr, 0);
  m.nr = 2147483647;
  m.nc = 0;  // rows of no bytes: nothing in the file vouches for them
  EXPECT_THROW(loadfrom(m, bytes{}, integerdt), einouterror);
  EXPECT_EQ(m.allocnr, 0);
  m.nr = 1;
  m.nc = 2;
  EXPECT_THROW(loadfrom(m, bb().i32(1).i32(3).b, nodelistdt), einouterror);
  EXPECT_THROW(loadfrom(m, bb().i32(-1).b, nodelistdt), einouterror);
}

// ---- the dataset-bound form ---------------------------------------------------------

TEST_F(Timat, DatasetRoundTrips) {
  timatds m;
  fillrows(m, {{1, -2, 16777216}, {na, 300, 16777217}});
  setlabels(m.rdvn, {"a", "b"});
  m.title = "ints";
  ASSERT_TRUE(m.save(ds("i")));  // singles, as every dataset-bound kind by default
  EXPECT_EQ(readbytes(ds("i.##h"))[16], singledt);
  timatds s;
  ASSERT_TRUE(s.load(ds("i")));
  EXPECT_EQ(s.title, "ints");
  EXPECT_EQ(s.rdvn.getvalue(2), "b");
  EXPECT_EQ(cellsof(s), (std::vector<std::vector<std::int32_t>>{{1, -2, 16777216}, {na, 300, 16777216}}));
  ASSERT_TRUE(s.save(ds("i2")));
  EXPECT_EQ(readbytes(ds("i2.##d")), readbytes(ds("i.##d")));

  // integers kept exactly; a later save without a datatype keeps it
  ASSERT_TRUE(m.save(ds("x"), integerdt));
  ASSERT_TRUE(m.save(ds("x2")));
  EXPECT_EQ(readbytes(ds("x2.##h"))[16], integerdt);
  timatds x;
  ASSERT_TRUE(x.load(ds("x2")));
  EXPECT_EQ(cellsof(x), cellsof(m));
  // a single-precision reader sees missing as missing
  tsmatds r;
  ASSERT_TRUE(r.load(ds("i")));
  EXPECT_TRUE(r.isna(2, 1));
  EXPECT_EQ(r.getvalue(1, 2), -2);
}

TEST_F(Timat, DatasetLevelByLevelAndWholeSaves) {
  // two levels written one by one, the header last
  timatds w;
  fillrows(w, {{1, 2}, {3, 4}});
  ASSERT_TRUE(w.savedat(ds("two")));
  fillrows(w, {{5, 6}, {7, 8}});
  ASSERT_TRUE(w.savedat());
  w.nm = 2;
  setlabels(w.mdvn, {"p", "q"});
  ASSERT_TRUE(w.savehdr(ds("two")));
  EXPECT_EQ(readbytes(ds("two.##h"))[16], integerdt);  // the values were written as integers
  EXPECT_EQ(readbytes(ds("two.##d")).size(), 2u * 2 * 2 * 4);

  timatds r;
  ASSERT_TRUE(r.loadhdr(ds("two")));
  EXPECT_EQ(r.nm, 2);
  ASSERT_TRUE(r.loaddat());
  EXPECT_EQ(r.getvalue(2, 2), 4);
  ASSERT_TRUE(r.loaddat());
  EXPECT_EQ(r.getvalue(1, 1), 5);
  // a whole save holds the one level the matrix has, and says so
  ASSERT_TRUE(r.save(ds("one")));
  EXPECT_EQ(r.nm, 2);  // the matrix still knows its levels
  EXPECT_EQ(r.mdvn.getvalue(2), "q");
  timatds o;
  ASSERT_TRUE(o.load(ds("one")));
  EXPECT_EQ(o.nm, 1);
  EXPECT_FALSE(o.mdvn.hasval(0));
  EXPECT_EQ(readbytes(ds("one.##d")).size(), 2u * 2 * 4);
  EXPECT_EQ(cellsof(o), (std::vector<std::vector<std::int32_t>>{{5, 6}, {7, 8}}));

  // a first level with a missing cell goes to singles: missing to every reader
  timatds h;
  fillrows(h, {{1, intmissing}, {3, 4}});
  ASSERT_TRUE(h.savedat(ds("hole")));
  ASSERT_TRUE(h.savehdr(ds("hole")));
  EXPECT_EQ(readbytes(ds("hole.##h"))[16], singledt);
  tsmatds hs;
  ASSERT_TRUE(hs.load(ds("hole")));
  EXPECT_TRUE(hs.isna(1, 2));
  EXPECT_EQ(hs.getvalue(2, 1), 3);
}

TEST_F(Timat, DatasetSizesAndBadBodies) {
  timatds wide;
  ASSERT_TRUE(wide.allocsize(1, 40000));
  EXPECT_FALSE(wide.save(ds("wide")));
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Cannot save dataset " + ds("wide") +
                                               ": 40000 columns exceed the 32767 a dataset header holds."}));
  EXPECT_FALSE(fs::exists(ds("wide.##h")));
  EXPECT_FALSE(fs::exists(ds("wide.##d")));

  timatds m;
  fillrows(m, {{1, 2}, {3, 4}});
  ASSERT_TRUE(m.save(ds("bad"), nodelistdt));
  writebytes(ds("bad.##d"), bb().i32(1).i32(2).i32(1).i32(7).b);  // column 7 of 2
  sys::scriptedhandler().clear();
  timatds b;
  EXPECT_FALSE(b.load(ds("bad")));
  EXPECT_NE(statuscode, 0);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].rfind("ERROR: Cannot read dataset " + ds("bad") + ": Corrupt file", 0), 0u);
  EXPECT_FALSE(b.ds.infile.isopen);
  writebytes(ds("bad.##d"), bb().i32(0).b);
  sys::scriptedhandler().clear();
  timatds s;
  EXPECT_FALSE(s.load(ds("bad")));
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Cannot read dataset " + ds("bad") +
                                               ": the data file is shorter than its header says."}));
}

}  // namespace
