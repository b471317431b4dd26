/*
 * Checks a stack of single-precision matrices held as levels, and the dataset that stores it.
 * Calls with three indices name the level first; calls with two act on the level in currentmat,
 * which lets code written for a plain matrix work on one level of the stack. The tests fill small
 * stacks, run an operation and compare whole levels, often including a level that should not have
 * changed. The dataset tests save and reload stacks, compare the files byte for byte and read a
 * stack one level at a time through a two-dimensional matrix.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/ufile.h"
#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/vectors/utsvec.h"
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

using level = std::vector<std::vector<float>>;

using test::setlabels;

// A stack of the given levels (all of one shape).
void filllevels(tsmat3& m, const std::vector<level>& levels) {
  // All three sizes come from the first entries, so there must be at least one level with one
  // non-empty row, and the other levels must be at least as large.
  const auto nm = static_cast<std::int32_t>(levels.size());
  const auto nr = static_cast<std::int32_t>(levels[0].size());
  const auto nc = static_cast<std::int32_t>(levels[0][0].size());
  // A failed ASSERT leaves this helper only; the calling test runs on with the stack it has.
  ASSERT_TRUE(m.allocsize(nr, nc, nm));
  for (std::int32_t k = 1; k <= nm; ++k)
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j) m.setvalue(k, i, j, levels[k - 1][i - 1][j - 1]);
}

// Copies level k out by its number, so currentmat neither matters nor changes.
level levelof(const tsmat3& m, std::int32_t k) {
  level l(static_cast<std::size_t>(m.nr));
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) l[i - 1].push_back(m.getvalue(k, i, j));
  return l;
}

class Tsmat3 : public test::corefiletest {
 protected:
  Tsmat3() : corefiletest("vt_tsmat3") {}
  // Three labelled levels of 2 x 3 values.
  void threelevels(tsmat3& m) {
    // Level 2 holds a fraction and a missing cell, and level 3 ends in 15.5, so a save that rounds
    // to whole numbers shows up in the values read back.
    filllevels(m, {{{1, 2, 3}, {4, 5, 6}}, {{0.25f, 1E38f, -1}, {7, 8, 9}}, {{10, 11, 12}, {13, 14, 15.5f}}});
    setlabels(m.rdvn, {"r1", "r2"});
    setlabels(m.cdvn, {"a", "b", "c"});
    // The last label is the euro sign in UTF-8, three bytes for one character, which tests that
    // labels outside ASCII survive a save.
    setlabels(m.mdvn, {"friend", "advice", "\xE2\x82\xAC"});
    m.title = "Stack";
  }
};

// ---- cells and levels --------------------------------------------------------------

TEST_F(Tsmat3, TwoIndexOperationsActOnTheCurrentLevel) {
  tsmat3 m;
  EXPECT_EQ(m.currentmat, 1);
  EXPECT_EQ(m.mt, mt_tsmat3);
  EXPECT_EQ(m.dt, singledt);
  filllevels(m, {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8.5f}}});
  EXPECT_EQ(m.nm, 2);
  // With two indices and currentmat still 1 this reads level 1. The next call names level 2 itself
  // and needs no switch.
  EXPECT_EQ(m.fget(2, 1), 3);
  EXPECT_EQ(m.vget(2, 2, 2).toextended(), 8.5L);
  m.vput(1, 1, tvariant(std::int32_t{9}));
  EXPECT_EQ(m.getvalue(1, 1, 1), 9);
  m.currentmat = 2;
  EXPECT_EQ(m.fget(2, 2), 8.5L);
  EXPECT_EQ(m.iget(2, 2), 8);  // halves to even
  EXPECT_EQ(static_cast<float*>(m.rptr(2)), m.levelrow(2, 2));
  // generic code that writes through fput and iput reaches the stack
  tmat& t = m;
  // Through the base reference the level is still the current one, 2: (1, 1) becomes 0.5, (1, 2)
  // becomes 3, and 7 + 1 gives 8 at (2, 1).
  t.fput(1, 1, 0.5L);
  t.iput(1, 2, 3);
  t.faddto(2, 1, 1);
  EXPECT_EQ(levelof(m, 2), (level{{0.5f, 3}, {8, 8.5f}}));
  EXPECT_EQ(levelof(m, 1), (level{{9, 2}, {3, 4}}));
  // Values above 5 become 0: 8 and 8.5 change, while 0.5 and 3 stay.
  t.recode(cmp_greater, true, 5, 0);
  EXPECT_EQ(levelof(m, 2), (level{{0.5f, 3}, {0, 0}}));
  EXPECT_EQ(m.getvalue(1, 1, 1), 9);  // other levels untouched

  // missing at or above 1E37
  m.setvalue(1, 1, 1, 1E37f);
  m.setvalue(1, 1, 2, 1E38f);
  // Just below the limit of 1E37, so this very large value still counts as valid.
  m.setvalue(1, 2, 1, 9.9E36f);
  EXPECT_TRUE(m.isna(1, 1, 1));
  EXPECT_TRUE(m.isna(1, 1, 2));
  EXPECT_FALSE(m.isna(1, 2, 1));
  EXPECT_TRUE(m.isvalid(1, 2, 1));
  m.currentmat = 1;
  EXPECT_TRUE(m.isna(1, 2));
  EXPECT_EQ(m.iget(1, 2), intmissing);
  m.faddtona(1, 2, 4);  // a missing cell takes the value
  EXPECT_EQ(m.getvalue(1, 1, 2), 4);
  // The named level 2 is used although currentmat is 1. Its cell (2, 1) was set to 0 by the
  // recode, so the two additions give 1.5 and then 3.
  m.vaddtona(2, 2, 1, tvariant(1.5L));
  EXPECT_EQ(m.getvalue(2, 2, 1), 1.5f);
  m.vaddtona(2, 2, 1, tvariant(1.5L));
  EXPECT_EQ(m.getvalue(2, 2, 1), 3);
}

TEST_F(Tsmat3, ResizingKeepsEveryLevel) {
  tsmat3 m;
  filllevels(m, {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}});
  // Both the row length and the number of levels grow, so the cells of level 2 have to move as
  // well. New cells and the new level start at 0.
  ASSERT_TRUE(m.allocsize(2, 3, 3));
  EXPECT_EQ(levelof(m, 1), (level{{1, 2, 0}, {3, 4, 0}}));
  EXPECT_EQ(levelof(m, 2), (level{{5, 6, 0}, {7, 8, 0}}));
  EXPECT_EQ(levelof(m, 3), (level{{0, 0, 0}, {0, 0, 0}}));
  // Shrinking keeps the first cell of each remaining level: 5 is cell (1, 1) of level 2.
  ASSERT_TRUE(m.allocsize(1, 1, 2));
  EXPECT_EQ(m.getvalue(2, 1, 1), 5);
  EXPECT_EQ(m.allocnm, 2);
  // An impossible level count releases the storage instead of keeping the former stack, so
  // afterwards there are no levels and no cell pointer.
  EXPECT_FALSE(m.allocsize(1, 1, -1));
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(m.allocnm, 0);
  EXPECT_EQ(m.mptr(), nullptr);
}

TEST_F(Tsmat3, LevelOperations) {
  tsmat3 m;
  filllevels(m, {{{1, 1E38f, 0}, {0, 2, 0}, {0, 0, 3}}, {{1, 0, 0}, {0, 2, 1E38f}, {0, 0, 3}}});
  // The result counts the replaced cells over the whole stack: one missing cell off the diagonal
  // in each of the two levels.
  EXPECT_EQ(m.replacena(false, 0), 2);
  EXPECT_EQ(m.getvalue(1, 1, 2), 0);
  m.setvalue(2, 2, 2, 1E38f);
  EXPECT_EQ(m.replacena(false, 7), 0);  // the diagonal only with diagok
  EXPECT_EQ(m.replacena(true, 7), 1);
  // The 7 now on the diagonal cannot disturb symmetry, and the zeros put in for missing cells
  // match their mirror cells.
  EXPECT_TRUE(m.issymmetric());
  m.setvalue(2, 1, 2, 0.0002f);  // nearly 0
  EXPECT_TRUE(m.issymmetric());
  // One uneven pair in level 2 is enough to make the whole stack asymmetric, although level 1
  // still is symmetric.
  m.setvalue(2, 1, 2, 0.5f);
  EXPECT_FALSE(m.issymmetric());
  m.nafill(false);
  EXPECT_EQ(m.getvalue(2, 1, 1), 1);
  EXPECT_TRUE(m.isna(2, 1, 2));
  m.zerofill(true);
  EXPECT_EQ(levelof(m, 2), (level{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));

  tsmat3 d;
  filllevels(d, {{{-1, 0, 0.5f, 1E38f}}, {{2, -3, 0, 0}}});
  // Values above the cutoff become 1 and the others keep what they had, so -1 and -3 are not set
  // to 0. A missing cell is above the cutoff as a number and becomes 1 too.
  d.dichotomize(0);
  EXPECT_EQ(levelof(d, 1), (level{{-1, 0, 1, 1}}));
  EXPECT_EQ(levelof(d, 2), (level{{1, -3, 0, 0}}));
}

TEST_F(Tsmat3, StoreColumnFindsOrAppendsTheName) {
  tsmat3 m;
  filllevels(m, {{{1, 2, 3}, {4, 5, 6}}, {{7, 8, 9}, {10, 11, 12}}});
  setlabels(m.cdvn, {"x", "y", "deg"});
  tsvec v;
  v.allocsize(2);
  v.setvalue(1, 20);
  v.setvalue(2, 21);
  // The name is found at column 3, so its values are overwritten in level 2 alone and no column is
  // added.
  EXPECT_EQ(m.storecolumn(2, "deg", v), 3);
  EXPECT_EQ(levelof(m, 2), (level{{7, 8, 20}, {10, 11, 21}}));
  EXPECT_EQ(levelof(m, 1), (level{{1, 2, 3}, {4, 5, 6}}));
  // An unknown name gets the place after the last column. Storage and labels are shared by the
  // levels, so the allocation grows to 4 columns in the whole stack even though one level receives
  // values.
  EXPECT_EQ(m.storecolumn(1, "new", v), 4);
  EXPECT_EQ(m.nc, 3);  // left for the caller
  // nc is still 3, so until the caller raises it, code that loops up to nc passes over the new
  // column.
  EXPECT_EQ(m.allocnc, 4);
  EXPECT_EQ(m.getvalue(1, 2, 4), 21);
  EXPECT_EQ(m.getvalue(2, 1, 3), 20);  // grown with the values kept

  // columns without stored labels keep their places
  tsmat3 u;
  // Two columns and no labels: the new name must go to place 3 and not to the first place without
  // a label.
  filllevels(u, {{{1, 2}}});
  EXPECT_EQ(u.storecolumn(1, "z", v), 3);
  EXPECT_EQ(u.getvalue(1, 1, 1), 1);
  EXPECT_EQ(u.cdvn.getvalue(3), "z");
  EXPECT_TRUE(shown().empty());
  // There is no level 5. The call still returns the next column, 4, so the message and not the
  // result tells that nothing was stored.
  EXPECT_EQ(u.storecolumn(5, "w", v), 4);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Unable to store results for w for matrix 5"}));
}

// ---- copies and transposition -------------------------------------------------------

TEST_F(Tsmat3, CopiesThroughSelectionLists) {
  tsmat3 s;
  threelevels(s);
  // Levels 3 and 1, columns 3 and 1, and no row list, which stands for every row. Level 3 has the
  // rows (10, 11, 12) and (13, 14, 15.5), so the first copied level is (12, 10) and (15.5, 13).
  s.mdsl.allocsize(2);
  s.mdsl.setvalue(1, 3);
  s.mdsl.setvalue(2, 1);
  s.cdsl.allocsize(2);
  s.cdsl.setvalue(1, 3);
  s.cdsl.setvalue(2, 1);
  tsmat3 c;
  ASSERT_TRUE(c.copyval(s));
  EXPECT_EQ(c.nm, 2);
  EXPECT_EQ(c.nc, 2);
  EXPECT_EQ(levelof(c, 1), (level{{12, 10}, {15.5f, 13}}));
  EXPECT_EQ(levelof(c, 2), (level{{3, 1}, {6, 4}}));
  EXPECT_EQ(s.rdsl.n, 0);  // copyval leaves the source as it is
  // This form completes the lists of its source as a side effect, so a caller that needs s
  // unchanged has to use copyval.
  ASSERT_TRUE(c.copyvaldsl(s));
  EXPECT_EQ(s.rdsl.n, 2);      // the empty row list was filled
  ASSERT_TRUE(c.copyval3(s));  // every cell, the lists aside
  EXPECT_EQ(c.nm, 3);
  EXPECT_EQ(levelof(c, 2), levelof(s, 2));
  // Source and target are the same object, so the cells must not be lost to a resize before they
  // have been read.
  ASSERT_TRUE(c.copyval(c));
  EXPECT_EQ(levelof(c, 2), levelof(s, 2));

  // from a two-dimensional matrix: its selected part into the current level
  tsmat p;
  p.allocsize(2, 2);
  p.setvalue(1, 1, 1);
  p.setvalue(1, 2, 2);
  p.setvalue(2, 1, 3);
  p.setvalue(2, 2, 4);
  // Selects row 2 of p, the values 3 and 4. They go into level 2 of c and shrink the stack to one
  // row and two columns; the first cell of level 1 is kept.
  p.rdsl.allocsize(1);
  p.rdsl.setvalue(1, 2);
  c.currentmat = 2;
  ASSERT_TRUE(c.copyval(p));
  EXPECT_EQ(c.nr, 1);
  EXPECT_EQ(c.nc, 2);
  EXPECT_EQ(c.getvalue(2, 1, 1), 3);
  EXPECT_EQ(c.getvalue(2, 1, 2), 4);
  EXPECT_EQ(c.getvalue(1, 1, 1), s.getvalue(1, 1, 1));
  // and a stack into a single-precision matrix reads its current level
  tsmat q;
  s.currentmat = 2;
  // Setting the counts to 0 empties the three lists, so the whole of level 2 is copied and not an
  // earlier selection.
  s.mdsl.n = s.rdsl.n = s.cdsl.n = 0;
  ASSERT_TRUE(q.copyval(s));
  EXPECT_EQ(q.getvalue(2, 3), 9);

  s.cdsl.allocsize(1);
  s.cdsl.setvalue(1, 4);  // no column 4
  EXPECT_FALSE(c.copyval(s));
}

TEST_F(Tsmat3, TransposeTurnsEveryLevel) {
  // Both passes must give the same result: a call through the base class has to turn the full
  // stack as well, not just the level a plain matrix would see.
  for (bool viabase : {false, true}) {
    SCOPED_TRACE(viabase);
    tsmat3 m;
    threelevels(m);
    // The column list must arrive on the row side, where its length of 3 is checked. The current
    // level is set to 2 to show that levels 1 and 3 are turned regardless.
    m.cdsl.allocsize(3);
    m.currentmat = 2;
    ASSERT_TRUE(viabase ? static_cast<tmat&>(m).transpose() : m.transpose());
    EXPECT_EQ(m.nr, 3);
    EXPECT_EQ(m.nc, 2);
    EXPECT_EQ(m.nm, 3);
    EXPECT_EQ(levelof(m, 1), (level{{1, 4}, {2, 5}, {3, 6}}));
    EXPECT_EQ(levelof(m, 3), (level{{10, 13}, {11, 14}, {12, 15.5f}}));
    EXPECT_EQ(m.rdvn.getvalue(3), "c");
    EXPECT_EQ(m.cdvn.getvalue(1), "r1");
    EXPECT_EQ(m.rdsl.n, 3);
    // Level labels keep their places, since only rows and columns are exchanged.
    EXPECT_EQ(m.mdvn.getvalue(2), "advice");
    EXPECT_EQ(m.title, "Transpose of Stack");
  }
}

// ---- display ---------------------------------------------------------------------------

TEST_F(Tsmat3, DisplayForms) {
  tsmat3 m;
  filllevels(m, {{{1, 2}, {3, 1E38f}}, {{0.5f, 4}, {5, 6}}});
  setlabels(m.rdvn, {"ab", "c"});
  setlabels(m.cdvn, {"x", "yy"});
  setlabels(m.mdvn, {"friend", "foe"});
  m.title = "S";
  std::ostringstream w;
  // Cells are 4 wide with one decimal, and the missing cell prints as blanks. This form adds
  // column heads, a rule and a closing line with the sizes.
  m.displayasmatrix(w, 4, 1);
  EXPECT_EQ(w.str(),
            "S\n\n"
            "Matrix: friend\n\n"
            "             1    2 \n"
            "             x   yy \n"
            "          ---- ---- \n"
            "    1 ab   1.0  2.0 \n"
            "    2  c   3.0      \n"
            "\n"
            "Matrix: foe\n\n"
            "             1    2 \n"
            "             x   yy \n"
            "          ---- ---- \n"
            "    1 ab   0.5  4.0 \n"
            "    2  c   5.0  6.0 \n"
            "\n"
            "\n"
            "2 rows, 2 columns, 2 levels.\n");
  // Printing walks through the levels with currentmat and leaves it on the last one. Code that
  // uses two-index calls afterwards has to set the level again.
  EXPECT_EQ(m.currentmat, 2);
  std::ostringstream t;
  // The text file form prints the same cells without column heads, rule or closing line, and with
  // a wider label field.
  m.displayasmatrix(astextfile, t, 4, 1);
  EXPECT_EQ(t.str(),
            "S\n\n"
            "Matrix: friend\n\n"
            "    1         ab  1.0  2.0 \n"
            "    2          c  3.0      \n"
            "\n"
            "Matrix: foe\n\n"
            "    1         ab  0.5  4.0 \n"
            "    2          c  5.0  6.0 \n"
            "\n");

  // columns in blocks of (1024 - 6 - 8) div 11 = 91 for width 10 and labels of 6
  tsmat3 b;
  ASSERT_TRUE(b.allocsize(1, 100, 1));
  setlabels(b.rdvn, {"abcdef"});
  std::ostringstream o;
  b.displayasmatrix(o, 10, 0);
  std::istringstream in(o.str());
  std::vector<std::size_t> rules;
  for (std::string line; std::getline(in, line);)
    if (line.find("----------") != std::string::npos) rules.push_back(line.size());
  // 100 columns make one block of 91 and one of 9. Each rule line is 14 characters of margin plus
  // 11 for each column: 1015 and 113.
  EXPECT_EQ(rules, (std::vector<std::size_t>{14 + 91 * 11, 14 + 9 * 11}));
  EXPECT_EQ(o.str().find("Matrix:"), std::string::npos);  // one level: no level line
}

// ---- the dataset body ----------------------------------------------------------------

TEST_F(Tsmat3, BodyLevelAfterLevel) {
  tsmat3 m;
  filllevels(m, {{{0, 1}, {1, 0}}, {{1, 1}, {0, 300}}});
  // Rows follow each other without a mark between levels: (0, 1) gives 1, 2; (1, 0) gives 1, 1;
  // then level 2 gives 2, 1, 2 and 1, 2. A reader needs the sizes to find where a level starts.
  EXPECT_EQ(body(m, nodelistdt), (bb().i32(1).i32(2).i32(1).i32(1).i32(2).i32(1).i32(2).i32(1).i32(2).b));
  EXPECT_EQ(body(m, bytedt), (bytes{0, 1, 1, 0, 1, 1, 0, 44}));
  EXPECT_EQ(body(m, singledt), (bb().f32(0).f32(1).f32(1).f32(0).f32(1).f32(1).f32(0).f32(300).b));
  ufile f;
  // The file is opened without a datatype, and the writer refuses it just as it refuses extended.
  // Both leave the file at length 0.
  ASSERT_EQ(f.open(dir.file("x.bin"), 'W'), 0);
  EXPECT_FALSE(m.savemat(f));  // no datatype
  f.dt = extendeddt;
  EXPECT_FALSE(m.savemat(f));
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(f.filesize(), 0);
  f.closeufile();

  // the selected part follows the file's datatype, as savemat does
  m.mdsl.allocsize(1);
  // Level 2 and column 2 with no row list give the cells 1 and 300. As node lists each row has one
  // entry at column 1, its place within the selection.
  m.mdsl.setvalue(1, 2);
  m.cdsl.allocsize(1);
  m.cdsl.setvalue(1, 2);
  EXPECT_EQ(body(m, integerdt, true), (bb().i32(1).i32(300).b));
  EXPECT_EQ(body(m, nodelistdt, true), (bb().i32(1).i32(1).i32(1).i32(1).b));
  EXPECT_EQ(m.rdsl.n, 2);  // filled
  // Level 3 of 2: the selection is checked before anything is written, so the file stays empty.
  m.mdsl.setvalue(1, 3);
  ASSERT_EQ(f.open(dir.file("y.bin"), 'W'), 0);
  f.dt = singledt;
  EXPECT_FALSE(m.savematdsl(f));
  EXPECT_EQ(f.filesize(), 0);

  // loading reads nm levels, converting
  tsmat3 l;
  l.nr = 1;
  l.nc = 2;
  l.nm = 2;
  // Level 1 has one entry, column 2; the count 0 of level 2 makes a row of zeros.
  ASSERT_TRUE(loadfrom(l, bb().i32(1).i32(2).i32(0).b, nodelistdt));
  EXPECT_EQ(levelof(l, 1), (level{{0, 1}}));
  EXPECT_EQ(levelof(l, 2), (level{{0, 0}}));
  ASSERT_TRUE(loadfrom(l, bytes{7, 8, 9, 250}, bytedt));
  EXPECT_EQ(levelof(l, 2), (level{{9, 250}}));
  // a body shorter than its levels fails before the storage grows
  tsmat3 big;
  // A billion cells of four bytes against a body of 16 bytes. The length is compared first, so
  // allocnm stays 0.
  big.nr = 1000;
  big.nc = 1000;
  big.nm = 1000;
  EXPECT_THROW(loadfrom(big, bytes(16, 0), singledt), einouterror);
  EXPECT_EQ(big.allocnm, 0);
  // Three levels of 1 x 2 need six singles. The four given would fill just two levels, and the
  // load has to fail instead of accepting them.
  l.nm = 3;
  EXPECT_THROW(loadfrom(l, bb().f32(1).f32(2).f32(3).f32(4).b, singledt), einouterror);
}

// ---- datasets ------------------------------------------------------------------------------

TEST_F(Tsmat3, DatasetSaveLoadSaveIsByteIdentical) {
  // 'P' is the pair of header and data files, 'U' the single .vtr file. The same content goes
  // through both.
  for (char form : {'P', 'U'}) {
    SCOPED_TRACE(form);
    const std::string a = ds(std::string("a") + form), b = ds(std::string("b") + form);
    auto files = [form](const std::string& n) {
      return form == 'U' ? std::vector<std::string>{n + ".vtr"} : std::vector<std::string>{n + ".##h", n + ".##d"};
    };
    tsmat3ds m;
    threelevels(m);
    if (form == 'U') {
      ASSERT_TRUE(m.ds.savevtr(a, m, singledt));
      m.ds.closeall();
    } else {
      ASSERT_TRUE(m.save(a));
    }
    tsmat3ds r;
    ASSERT_TRUE(r.load(a));
    // The loader records the form it found, and the save below follows it without being told.
    EXPECT_EQ(r.ds.filetype, form);
    EXPECT_EQ(r.nm, 3);
    EXPECT_EQ(r.title, "Stack");
    EXPECT_EQ(r.mdvn.getvalue(3), "\xE2\x82\xAC");
    EXPECT_EQ(levelof(r, 2), levelof(m, 2));
    EXPECT_TRUE(r.isna(2, 1, 2));
    ASSERT_TRUE(r.save(b));  // the form it was read in
    // Comparing each file of the form byte for byte also covers header fields that the checks on
    // single members would miss.
    for (std::size_t k = 0; k < files(a).size(); ++k)
      EXPECT_EQ(readbytes(files(b)[k]), readbytes(files(a)[k])) << files(a)[k];
  }
  // the header: ndim 3, sizes 3, 2, 3, the three label flags
  const bytes h = readbytes(ds("aP.##h"));
  // After the datatype byte come 16-bit fields: the number of dimensions, then columns 3, rows 2
  // and levels 3, so columns stand before rows.
  EXPECT_EQ(bytes(h.begin() + 16, h.begin() + 25), (bb().u8(singledt).i16(3).i16(3).i16(2).i16(3).b));
  EXPECT_EQ(readbytes(ds("aP.##d")).size(), 3u * 2 * 3 * 4);
}

TEST_F(Tsmat3, DatasetSelectedPart) {
  tsmat3ds m;
  threelevels(m);
  m.mdsl.allocsize(2);
  m.mdsl.setvalue(1, 3);
  m.mdsl.setvalue(2, 2);
  m.rdsl.allocsize(1);
  m.rdsl.setvalue(1, 2);
  m.ds.outfile.dt = integerdt;  // an earlier save's datatype; the selected part is singles all the same
  ASSERT_TRUE(m.savedsl(ds("part")));
  tsmat3ds p;
  ASSERT_TRUE(p.load(ds("part")));
  EXPECT_EQ(p.ds.infile.dt, singledt);
  EXPECT_EQ(p.nm, 2);
  EXPECT_EQ(p.nr, 1);
  EXPECT_EQ(p.nc, 3);
  EXPECT_EQ(p.mdvn.getvalue(1), "\xE2\x82\xAC");
  EXPECT_EQ(p.rdvn.getvalue(1), "r2");
  // Level 3 comes first because the list names it first. The 15.5 shows that singles were written,
  // since an integer body would have rounded it.
  EXPECT_EQ(levelof(p, 1), (level{{13, 14, 15.5f}}));
  EXPECT_EQ(levelof(p, 2), (level{{7, 8, 9}}));
  EXPECT_EQ(readbytes(ds("part.##d")).size(), 2u * 1 * 3 * 4);

  // header and values of the selected part in the datatype the header gives
  tsmat3ds q;
  threelevels(q);
  q.mdsl.allocsize(1);
  q.mdsl.setvalue(1, 2);
  // The header comes first and fixes the integer type; savematdsl is given no type of its own and
  // writes its values to match.
  ASSERT_TRUE(q.ds.savehdrdsl(ds("q"), q, integerdt));
  ASSERT_TRUE(q.ds.savematdsl(q));
  q.ds.closeall();
  tsmat3ds r;
  ASSERT_TRUE(r.load(ds("q")));
  EXPECT_EQ(r.ds.infile.dt, integerdt);
  // In the first row 0.25 rounds to 0, the missing cell is written as 0, and -1 is kept. After
  // such a save a missing cell can no longer be told from a zero.
  EXPECT_EQ(levelof(r, 1), (level{{0, 0, -1}, {7, 8, 9}}));  // rounded; missing written as 0
}

TEST_F(Tsmat3, DatasetSizesAndBadBodies) {
  tsmat3ds deep;
  // 40000 levels can be allocated but exceed the largest signed 16-bit number, so the save is
  // refused and no header file appears.
  ASSERT_TRUE(deep.allocsize(1, 1, 40000));
  EXPECT_FALSE(deep.save(ds("deep")));
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Cannot save dataset " + ds("deep") +
                                               ": 40000 levels exceed the 32767 a dataset header holds."}));
  EXPECT_FALSE(fs::exists(ds("deep.##h")));

  tsmat3ds m;
  threelevels(m);
  ASSERT_TRUE(m.save(ds("s")));
  bytes d = readbytes(ds("s.##d"));
  d.resize(d.size() - 4);  // the last level one cell short
  writebytes(ds("s.##d"), d);
  // Forgets the messages so far, so the check below sees those of the failed load alone.
  sys::scriptedhandler().clear();
  tsmat3ds r;
  EXPECT_FALSE(r.load(ds("s")));
  EXPECT_NE(statuscode, 0);
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Cannot read dataset " + ds("s") +
                                               ": the data file is shorter than its header says."}));
  // The failed load must not leave its data file open.
  EXPECT_FALSE(r.ds.infile.isopen);
}

TEST_F(Tsmat3, SingleMatrixFromAStackSavesTheLevelItHolds) {
  tsmat3ds m;
  threelevels(m);
  ASSERT_TRUE(m.save(ds("s3")));
  // read level by level and saved whole: one level, with no level labels
  tsmatds one;
  // After loadhdr each loaddat reads the next level over the one before, so two calls leave level
  // 2 in the matrix.
  ASSERT_TRUE(one.loadhdr(ds("s3")));
  ASSERT_TRUE(one.loaddat());
  ASSERT_TRUE(one.loaddat());
  ASSERT_TRUE(one.save(ds("level2")));
  // The saved dataset declares one level, but nm and the level labels in memory still describe the
  // source, as a level-by-level copy needs them.
  EXPECT_EQ(one.nm, 3);  // the matrix keeps its own
  EXPECT_EQ(one.mdvn.getvalue(3), "\xE2\x82\xAC");
  tsmat3ds l;
  ASSERT_TRUE(l.load(ds("level2")));
  EXPECT_EQ(l.nm, 1);
  EXPECT_FALSE(l.mdvn.hasval(0));
  EXPECT_EQ(levelof(l, 1), levelof(m, 2));
  // One level of 2 x 3 singles is 24 bytes; the other two levels are not in the file.
  EXPECT_EQ(readbytes(ds("level2.##d")).size(), 2u * 3 * 4);
  // the selected part of it, too
  tsmatds part;
  // A plain load stops at the first level, so the saved part is level 1.
  ASSERT_TRUE(part.load(ds("s3")));
  ASSERT_TRUE(part.savedsl(ds("part")));
  ASSERT_TRUE(l.load(ds("part")));
  EXPECT_EQ(l.nm, 1);
  EXPECT_EQ(levelof(l, 1), levelof(m, 1));
  // level by level still declares the levels
  tsmatds copy;
  ASSERT_TRUE(copy.loadhdr(ds("s3")));
  // Each pass reads one level and adds it to the new data file. The header is saved after the loop
  // and takes its level count from nm, which is still 3, so both files equal those of a whole
  // save.
  for (int k = 1; k <= copy.nm; ++k) {
    ASSERT_TRUE(copy.loaddat());
    ASSERT_TRUE(copy.savedat(ds("copy"), 0));
  }
  ASSERT_TRUE(copy.savehdr(ds("copy")));
  EXPECT_EQ(readbytes(ds("copy.##h")), readbytes(ds("s3.##h")));
  EXPECT_EQ(readbytes(ds("copy.##d")), readbytes(ds("s3.##d")));
}

}  // namespace
