// First-generation matrices and the dataset files: round trips with the
// second generation, refused sizes, write-then-rename saves, corrupt files,
// and the conversions between the generations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/firstgen/ubmatrix.h"
#include "core/firstgen/uematrix.h"
#include "core/names/ufilenames.h"
#include "core/firstgen/ugenconvert.h"
#include "core/firstgen/ulmatrix.h"
#include "core/firstgen/umatrix.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utsmatds.h"
#include "platform/system/clock.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "tests/core/corefixture.h"
#include "tests/core/testbytes.h"
#include "tests/support/pacedstop.h"
#include "tests/support/testsupport.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

using test::bytes;
using test::readbytes;
using test::writebytes;

using test::setlabels;

// An unlabelled vector gives an empty list instead of the labels sget would make up from the
// prefix, so a test can tell missing labels from stored ones.
std::vector<std::string> labelsof(const lvector& v) {
  std::vector<std::string> l;
  if (v.hasval())
    for (std::int32_t i = 1; i <= v.n; ++i) l.push_back(v.sget(i));
  return l;
}

// The second generation's counterpart, with the same rule that no labels means an empty list, so
// label sets of both generations compare as plain vectors.
std::vector<std::string> labelsof(const tstrvec& v) {
  std::vector<std::string> l;
  if (v.hasval(0))
    for (std::int32_t i = 1; i <= v.n; ++i) l.push_back(v.getvalue(i));
  return l;
}

using test::rows;
using test::valuesof;

// Matrix indices run from 1 and the nested vectors from 0, hence the i - 1 and j - 1. Cells become
// doubles, so one expected table serves matrices of either generation.
rows valuesof(const tsmat& m) {
  rows v(static_cast<std::size_t>(m.nr), std::vector<double>(static_cast<std::size_t>(m.nc)));
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) v[i - 1][j - 1] = m.getvalue(i, j);
  return v;
}

class Matrix1Dataset : public test::corefiletest {
 protected:
  Matrix1Dataset() : corefiletest("vt_matrix1") {}
  // 3 x 4, cells 10 i + j, row and column labels, title "T".
  template <class M>
  void threebyfour(M& m) {
    // A failed ASSERT returns from this helper only; the calling test runs on with whatever the
    // matrix then holds.
    ASSERT_EQ(m.allocsize(3, 4), 0);
    for (std::int32_t i = 1; i <= 3; ++i)
      for (std::int32_t j = 1; j <= 4; ++j) m.fput(i, j, 10 * i + j);
    setlabels(m.rdvn, {"r1", "r2", "r3"});
    // The fourth label is one character of two UTF-8 bytes, so label lengths counted in characters
    // and in bytes differ, and a mix-up would show in the round trips.
    setlabels(m.cdvn, {"a", "b", "c", "\xCE\xA9"});
    m.title = "T";
  }
  // What threebyfour puts in: cell (2, 3) is 10 * 2 + 3 = 23. All twelve values fit a byte and are
  // exact in every cell type, so one table checks every kind.
  const rows want34 = {{11, 12, 13, 14}, {21, 22, 23, 24}, {31, 32, 33, 34}};
};

// ---- both generations read each other's datasets -------------------------------

TEST_F(Matrix1Dataset, SavedHereLoadsThroughTsmatdsByteForByte) {
  smatrix m;
  threebyfour(m);
  ASSERT_EQ(m.save(ds("one")), 0);
  tsmatds t;
  ASSERT_TRUE(t.load(ds("one")));
  EXPECT_EQ(valuesof(t), want34);
  EXPECT_EQ(labelsof(t.rdvn), (std::vector<std::string>{"r1", "r2", "r3"}));
  EXPECT_EQ(labelsof(t.cdvn), (std::vector<std::string>{"a", "b", "c", "\xCE\xA9"}));
  EXPECT_EQ(t.title, "T");
  EXPECT_EQ(t.nm, 1);
  // The same dataset written by the second generation has the same bytes.
  tsmatds s;
  s.allocsize(3, 4);
  for (std::int32_t i = 1; i <= 3; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) s.setvalue(i, j, static_cast<float>(10 * i + j));
  setlabels(s.rdvn, {"r1", "r2", "r3"});
  setlabels(s.cdvn, {"a", "b", "c", "\xCE\xA9"});
  s.title = "T";
  // The stored type must be the one smatrix writes for itself, singles, or the byte comparison
  // below could not hold.
  ASSERT_TRUE(s.save(ds("two"), singledt));
  EXPECT_EQ(readbytes(ds("one.##h")), readbytes(ds("two.##h")));
  EXPECT_EQ(readbytes(ds("one.##d")), readbytes(ds("two.##d")));
  // The exact listing also shows that neither save left a temporary file behind.
  EXPECT_EQ(files(), (std::vector<std::string>{"one.##d", "one.##h", "two.##d", "two.##h"}));
}

TEST_F(Matrix1Dataset, SavedByTsmatdsLoadsIntoEveryKind) {
  tsmatds s;
  s.allocsize(3, 4);
  for (std::int32_t i = 1; i <= 3; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) s.setvalue(i, j, static_cast<float>(10 * i + j));
  setlabels(s.rdvn, {"r1", "r2", "r3"});
  s.title = "From the second generation";
  ASSERT_TRUE(s.save(ds("net"), singledt));
  smatrix sm;
  simatrix si;
  bmatrix b;
  ematrix e;
  lmatrix l;
  // The loop goes through the base class, so each kind's own load runs and converts the same
  // stored singles to its own cells.
  for (matrix* m : std::initializer_list<matrix*>{&sm, &si, &b, &e, &l}) {
    m->cdvn.prefix = "C";  // how this matrix's missing labels read survives the load
    ASSERT_EQ(m->load(ds("net")), 0);
    EXPECT_EQ(m->cdvn.sget(2), "C2");
    EXPECT_EQ(valuesof(*m), want34);
    EXPECT_EQ(labelsof(m->rdvn), (std::vector<std::string>{"r1", "r2", "r3"}));
    // The dataset has no column labels, so "C2" above was made from the prefix and the index, and
    // the load must not turn such labels into stored ones.
    EXPECT_FALSE(m->cdvn.hasval());
    EXPECT_EQ(m->title, "From the second generation");
    EXPECT_EQ(m->df.nl, 1);
    // This is the type found in the file, singles for all five kinds, whatever cell type the
    // matrix itself holds.
    EXPECT_EQ(m->df.indf.dt, singledt);
  }
  EXPECT_TRUE(shown().empty());
}

// Only the cells with non-zero stored bytes are handed, each converted as
// the whole load converts it, whatever the stored type and the kind.
template <class M>
void expectnonzerorowsasload(const std::string& name, const std::string& what) {
  // The first matrix takes the ordinary load and is the reference; the second gets only the size
  // and row labels, its cells going to the callback. The name rows hides the alias of the nested
  // vector type within this function.
  M whole, rows;
  ASSERT_EQ(whole.load(name), 0) << what;
  // Counts the rows handed. Each call must bring exactly the next row, so rows must come in order
  // with none skipped, even a row with no cells, which arrives with a count of 0.
  std::int32_t next = 1;
  ASSERT_EQ(rows.loadnonzerorows(
                name,
                [&](std::int32_t i, const std::int32_t* cols, const typename M::celltype* cells, std::int32_t count) {
                  EXPECT_EQ(i, next++) << what;
                  // k walks the handed columns while j walks all of them, which works only if cols
                  // ascends. With columns {2, 5} of 5, k becomes 1 at j = 2 and 2 at j = 5, equal
                  // to count. A column out of order, repeated or beyond nc leaves k behind and
                  // fails the check after the loop.
                  std::int32_t k = 0;
                  for (std::int32_t j = 1; j <= whole.nc; ++j) {
                    if (k < count && cols[k] == j) {
                      // A handed cell may itself be zero: a negative zero has a non-zero byte in
                      // the file, yet equals 0 once loaded.
                      EXPECT_EQ(cells[k], whole.getvalue(i, j)) << what << " " << i << "," << j;
                      ++k;
                    } else {
                      EXPECT_EQ(whole.getvalue(i, j), 0) << what << " " << i << "," << j;
                    }
                  }
                  EXPECT_EQ(k, count) << what << " row " << i;
                }),
            0)
      << what;
  // Catches a load that stops early: after nr rows next stands at nr + 1.
  EXPECT_EQ(next, whole.nr + 1) << what;
  EXPECT_EQ(rows.nr, whole.nr);
  EXPECT_EQ(labelsof(rows.rdvn), labelsof(whole.rdvn));
}

TEST_F(Matrix1Dataset, NonzeroRowsConvertAsTheWholeLoad) {
  // Long zero runs, a negative zero, fractions either side of a half, values
  // beyond a byte and a small integer, negatives and the missing value.
  tsmatds s;
  const std::int32_t n = 70;
  s.allocsize(3, n);
  const float odd[] = {-0.0f, 0.3f, 0.5f, 1.5f, 2.5f, -1.0f, 1.0f, 300.0f, 70000.0f, 1e38f, -2.7f, 255.0f};
  // The values are spread over the three rows, at columns that never coincide because 37 and 70
  // share no factor. For k = 7, the 300 lands in row 1 + 1 = 2, column 1 + 259 % 70 = 50.
  for (std::int32_t k = 0; k < 12; ++k) s.setvalue(1 + k % 3, 1 + (k * 37) % n, odd[k]);
  // A cell in the very last column, so that one row ends on a value and not on a run of zeros.
  s.setvalue(2, n, 1);
  setlabels(s.rdvn, {"r1", "r2", "r3"});
  ASSERT_TRUE(s.save(ds("odd"), singledt));
  // Reads one file into all five cell types; the label says which stored type and which conversion
  // a failure belongs to.
  auto readers = [this](const std::string& name, const std::string& what) {
    expectnonzerorowsasload<bmatrix>(ds(name), what + " to bytes");
    expectnonzerorowsasload<simatrix>(ds(name), what + " to small integers");
    expectnonzerorowsasload<lmatrix>(ds(name), what + " to integers");
    expectnonzerorowsasload<smatrix>(ds(name), what + " to singles");
    expectnonzerorowsasload<ematrix>(ds(name), what + " to extended");
  };
  readers("odd", "singles");
  // The same cells as each kind holds and stores them.
  bmatrix b;
  simatrix si;
  lmatrix l;
  ematrix e;
  // Each pass saves over "kind" in the matrix's own type and reads that back into every kind.
  // Singles are left out because "odd" already is a file of singles.
  for (matrix* m : std::initializer_list<matrix*>{&b, &si, &l, &e}) {
    ASSERT_EQ(m->load(ds("odd")), 0);
    ASSERT_EQ(m->save(ds("kind")), 0);
    // Byte 16 of the header holds the stored type, used here to name the type in failure messages.
    readers("kind", datatypename[readbytes(ds("kind.##h"))[16]]);
  }
}

TEST_F(Matrix1Dataset, NonzeroRowsOfManyBlocksComeInOrder) {
  // Rows of 12,000 stored bytes: a few dozen to a read, so 300 rows take
  // several reads, some rows with no cell, some with one at either end.
  tsmatds s;
  const std::int32_t rows = 300, n = 3000;
  s.allocsize(rows, n);
  for (std::int32_t i = 1; i <= rows; ++i) {
    // Every seventh row stays all zero and must still be handed, with no cells.
    if (i % 7 == 0) continue;
    // The value runs from 1 to 5, never 0, so the cell is always among those handed.
    s.setvalue(i, 1 + (i * 97) % n, static_cast<float>(i % 5 + 1));
    // Even rows get a cell in the last column, odd rows in the first. Neither position meets the
    // column set above for these 300 rows, so each filled row has exactly two cells.
    s.setvalue(i, i % 2 == 0 ? n : 1, 2.5f);
  }
  ASSERT_TRUE(s.save(ds("tall"), singledt));
  expectnonzerorowsasload<smatrix>(ds("tall"), "singles");
  expectnonzerorowsasload<bmatrix>(ds("tall"), "bytes");
  EXPECT_TRUE(shown().empty());
}

// The block reads go past readraw: each block answers Stop on its own, so a
// Stop at the last check ends the load with the last block unhanded.
TEST_F(Matrix1Dataset, NonzeroRowsAnswerStopAtEveryBlock) {
  // Rows of 12,000 stored bytes, 43 to a read of 512 KB: 300 rows in 7 reads.
  tsmatds s;
  const std::int32_t rows = 300, n = 3000;
  s.allocsize(rows, n);
  for (std::int32_t i = 1; i <= rows; ++i) s.setvalue(i, 1 + (i * 97) % n, 1);
  ASSERT_TRUE(s.save(ds("tall"), singledt));
  std::int32_t handed = 0;
  auto each = [&handed](std::int32_t, const std::int32_t*, const float*, std::int32_t) { ++handed; };
  auto checksof = [&](std::int32_t stopat) {
    // Asks for Stop at check number stopat and counts the checks made. A number as large as 1 <<
    // 30 is never reached, so that run only counts.
    test::pacedstop stop(stopat);
    sys::progressscope wait("Reading", 0);
    smatrix m;
    // Reset on each call, so handed afterwards speaks of the latest run alone; the checks on it
    // below depend on that order.
    handed = 0;
    // Real check counts here are far below 1000, so the limit only separates the counting run from
    // the one that must be stopped.
    if (stopat > 1000) EXPECT_EQ(m.loadnonzerorows(ds("tall"), each), 0);
    else EXPECT_THROW(m.loadnonzerorows(ds("tall"), each), sys::stoprequested);
    return stop.checks;
  };
  const int all = checksof(1 << 30);
  EXPECT_EQ(handed, rows);
  // Reading the header makes checks of its own. They are counted separately and taken off, leaving
  // those made while the rows are read.
  const int headerchecks = [&] {
    test::pacedstop counting(1 << 30);
    sys::progressscope wait("Reading", 0);
    smatrix m;
    EXPECT_EQ(m.loadhdr(ds("tall")), 0);
    return counting.checks;
  }();
  EXPECT_GE(all - headerchecks, 7);  // one check a block at least
  // Stopping at the last check of a full run must end on that same check, so both counts agree.
  EXPECT_EQ(checksof(all), all);
  // A read takes 524288 / 12000 = 43 whole rows. Six reads hand 258 rows; the seventh holds the
  // other 42, and its check comes before any of them is handed.
  EXPECT_EQ(handed, 6 * 43);
}

TEST_F(Matrix1Dataset, EachKindSavesInItsOwnType) {
  struct tcase {
    matrix* m;
    datatype stored;
  };
  simatrix si;
  bmatrix b;
  ematrix e;
  lmatrix l;
  // Pairs each kind with the type its save must put in the header when no output type is set.
  tcase cases[] = {{&si, smallintdt}, {&b, bytedt}, {&e, extendeddt}, {&l, integerdt}};
  for (auto& c : cases) {
    threebyfour(*c.m);
    ASSERT_EQ(c.m->save(ds("k")), 0);
    EXPECT_EQ(readbytes(ds("k.##h"))[16], c.stored);
    tsmatds t;
    ASSERT_TRUE(t.load(ds("k")));
    EXPECT_EQ(valuesof(t), want34) << datatypename[c.stored];
  }
  // Extended values come back bit for bit.
  ematrix x, y;
  // One third has no finite binary form, so where long double is wider than double, any step
  // through a double would change its last bits.
  ASSERT_EQ(x.allocsize(1, 1), 0);
  x.fput(1, 1, 1.0L / 3.0L);
  ASSERT_EQ(x.save(ds("third")), 0);
  ASSERT_EQ(y.load(ds("third")), 0);
  EXPECT_EQ(y.fget(1, 1), 1.0L / 3.0L);
}

TEST_F(Matrix1Dataset, LevelsWrittenHereReadThroughTsmatds) {
  smatrix m;
  ASSERT_EQ(m.allocsize(2, 2), 0);
  // The number of levels has to be set before savehdr, which writes it to the header; one savedata
  // for each level then follows.
  m.df.setnl(3);
  setlabels(m.df.ldvn, {"x", "y", "z"});
  m.title = "Stack";
  ASSERT_EQ(m.savehdr(ds("s")), 0);
  for (int k = 1; k <= 3; ++k) {
    for (std::int32_t i = 1; i <= 2; ++i)
      for (std::int32_t j = 1; j <= 2; ++j) m.fput(i, j, 100 * k + 10 * i + j);
    ASSERT_EQ(m.savedata(ds("s")), 0);
  }
  EXPECT_TRUE(files().size() == 2u);  // only the temporary files so far
  // Only here do both files take their final names, so until now a reader would find no dataset
  // "s".
  ASSERT_EQ(m.closeoutfile(), 0);
  EXPECT_EQ(files(), (std::vector<std::string>{"s.##d", "s.##h"}));
  tsmatds t;
  ASSERT_TRUE(t.loadhdr(ds("s")));
  EXPECT_EQ(t.nm, 3);
  EXPECT_EQ(labelsof(t.mdvn), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(t.title, "Stack");
  for (int k = 1; k <= 3; ++k) {
    // Each call reads the next level, so the loop must follow the order of writing. Level 2 starts
    // with 211, which tells it from the others.
    ASSERT_TRUE(t.loaddat());
    EXPECT_EQ(valuesof(t), (rows{{100.0 * k + 11, 100.0 * k + 12}, {100.0 * k + 21, 100.0 * k + 22}}));
  }
}

TEST_F(Matrix1Dataset, ValuesFirstThenTheHeader) {
  lmatrix m;
  threebyfour(m);
  // With no header written yet, openoutfile starts the save; savehdr comes last and completes the
  // dataset.
  ASSERT_EQ(m.openoutfile(ds("late")), 0);
  ASSERT_EQ(m.savedata(ds("late")), 0);
  ASSERT_EQ(m.closeoutfile(), 0);
  ASSERT_EQ(m.savehdr(ds("late")), 0);  // the values are complete: in place at once
  EXPECT_EQ(files(), (std::vector<std::string>{"late.##d", "late.##h"}));
  tsmatds t;
  ASSERT_TRUE(t.load(ds("late")));
  EXPECT_EQ(valuesof(t), want34);
  // Values wider than any header are refused before a file is opened.
  bmatrix w;
  ASSERT_EQ(w.allocsize(1, 40000), 0);
  sys::scriptedhandler().clear();
  EXPECT_NE(w.savedata(ds("w")), 0);
  EXPECT_EQ(shown().size(), 1u);
  // The refusal is remembered: closing reports failure too, so a caller that checks only
  // closeoutfile still learns of it.
  EXPECT_NE(w.closeoutfile(), 0);
  EXPECT_EQ(files(), (std::vector<std::string>{"late.##d", "late.##h"}));
}

TEST_F(Matrix1Dataset, LevelsWrittenByTsmatdsReadHere) {
  tsmatds s;
  s.allocsize(2, 2);
  // The level count goes into the header, so it is set before savehdr.
  s.nm = 3;
  setlabels(s.mdvn, {"p", "q", "r"});
  ASSERT_TRUE(s.ds.savehdr(ds("s"), s, singledt));
  for (int k = 1; k <= 3; ++k) {
    for (std::int32_t i = 1; i <= 2; ++i)
      for (std::int32_t j = 1; j <= 2; ++j) s.setvalue(i, j, static_cast<float>(-k * (i + j)));
    ASSERT_TRUE(s.savedat("", 0));
  }
  // The writer is closed before the same files are opened for reading.
  s.ds.closeall();
  ematrix m;
  // loadhdr takes the header's file name here and the plain dataset name elsewhere; both must lead
  // to the same dataset.
  ASSERT_EQ(m.loadhdr(headerfilename(ds("s"))), 0);
  EXPECT_EQ(m.df.nl, 3);
  EXPECT_EQ(labelsof(m.df.ldvn), (std::vector<std::string>{"p", "q", "r"}));
  for (int k = 1; k <= 3; ++k) {
    ASSERT_EQ(m.loaddata(ds("s")), 0);
    EXPECT_EQ(valuesof(m), (rows{{-2.0 * k, -3.0 * k}, {-3.0 * k, -4.0 * k}}));
  }
  // A fourth level is not there: the load fails and the values stay.
  EXPECT_NE(m.loaddata(ds("s")), 0);
  // These are level 3's values, -3 * (i + j), left from the last load that succeeded.
  EXPECT_EQ(valuesof(m), (rows{{-6, -9}, {-9, -12}}));
  m.closeinfile();
}

TEST_F(Matrix1Dataset, SelectionsSaveTheSelectedPart) {
  smatrix m;
  threebyfour(m);
  ASSERT_EQ(m.rdsl.allocsize(2), 0);
  // A selection lists indices from 1 in the order they are to be written, so it reorders as well
  // as picks: rows 3 and 1 of column 4 give 34, then 14, and the labels follow their rows.
  m.rdsl.iput(1, 3);
  m.rdsl.iput(2, 1);
  ASSERT_EQ(m.cdsl.allocsize(1), 0);
  m.cdsl.iput(1, 4);
  ASSERT_EQ(m.save(ds("part")), 0);
  tsmatds t;
  ASSERT_TRUE(t.load(ds("part")));
  EXPECT_EQ(valuesof(t), (rows{{34}, {14}}));
  EXPECT_EQ(labelsof(t.rdvn), (std::vector<std::string>{"r3", "r1"}));
  EXPECT_EQ(labelsof(t.cdvn), (std::vector<std::string>{"\xCE\xA9"}));
}

// ---- refused sizes and saves that never destroy the input ---------------------

TEST_F(Matrix1Dataset, FortyThousandColumnsAreRefusedBeforeAnythingIsWritten) {
  smatrix old;
  threebyfour(old);
  ASSERT_EQ(old.save(ds("wide")), 0);
  const bytes h = readbytes(ds("wide.##h")), d = readbytes(ds("wide.##d"));
  // Emptied so that shown() below holds only the messages of the refused save.
  sys::scriptedhandler().clear();
  bmatrix m;
  // The matrix itself may be this wide; the limit belongs to the dataset header, so it is the save
  // that fails and not allocsize.
  ASSERT_EQ(m.allocsize(1, 40000), 0);
  EXPECT_NE(m.save(ds("wide")), 0);
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Cannot save dataset " + ds("wide") +
                                               ": 40000 columns exceed the 32767 a dataset header holds."}));
  EXPECT_EQ(files(), (std::vector<std::string>{"wide.##d", "wide.##h"}));
  EXPECT_EQ(readbytes(ds("wide.##h")), h);
  EXPECT_EQ(readbytes(ds("wide.##d")), d);
  // Rows are refused the same way rather than cut to 32767.
  sys::scriptedhandler().clear();
  bmatrix tall;
  ASSERT_EQ(tall.allocsize(40000, 1), 0);
  EXPECT_NE(tall.save(ds("tall")), 0);
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Cannot save dataset " + ds("tall") +
                                               ": 40000 rows exceed the 32767 a dataset header holds."}));
  EXPECT_EQ(files(), (std::vector<std::string>{"wide.##d", "wide.##h"}));
  // The next save of the same object works again.
  ASSERT_EQ(tall.allocsize(2, 1), 0);
  EXPECT_EQ(tall.save(ds("tall")), 0);
}

TEST_F(Matrix1Dataset, SavingOverTheDatasetBeingReadLevelByLevel) {
  // X = NEG(X): each level is read from the old data while the new one is written.
  tsmatds s;
  s.allocsize(1, 2);
  s.nm = 2;
  ASSERT_TRUE(s.ds.savehdr(ds("x"), s, singledt));
  for (int k = 1; k <= 2; ++k) {
    s.setvalue(1, 1, static_cast<float>(k));
    s.setvalue(1, 2, static_cast<float>(10 * k));
    ASSERT_TRUE(s.savedat("", 0));
  }
  s.ds.closeall();
  smatrix m;
  ASSERT_EQ(m.loadhdr(headerfilename(ds("x"))), 0);
  // Input and output share a name. The new files are written under temporary names, so the old
  // data stays readable until closeoutfile.
  ASSERT_EQ(m.savehdr(ds("x")), 0);
  for (int k = 1; k <= 2; ++k) {
    ASSERT_EQ(m.loaddata(ds("x")), 0);
    for (std::int32_t j = 1; j <= 2; ++j) m.fput(1, j, -m.fget(1, j));
    ASSERT_EQ(m.savedata(ds("x")), 0);
  }
  // Reading ends before closeoutfile puts the new files in the place of the old ones.
  m.closeinfile();
  ASSERT_EQ(m.closeoutfile(), 0);
  EXPECT_EQ(files(), (std::vector<std::string>{"x.##d", "x.##h"}));
  tsmatds t;
  ASSERT_TRUE(t.loadhdr(ds("x")));
  EXPECT_EQ(t.nm, 2);
  ASSERT_TRUE(t.loaddat());
  EXPECT_EQ(valuesof(t), (rows{{-1, -10}}));
  ASSERT_TRUE(t.loaddat());
  EXPECT_EQ(valuesof(t), (rows{{-2, -20}}));
}

TEST_F(Matrix1Dataset, AFailedSaveLeavesTheOldDatasetWhole) {
  smatrix old;
  threebyfour(old);
  ASSERT_EQ(old.save(ds("net")), 0);
  const bytes h = readbytes(ds("net.##h")), d = readbytes(ds("net.##d"));
  // Values that cannot be written as doubles: refused before anything is written.
  smatrix m;
  threebyfour(m);
  // Asks for a stored type other than the matrix's own singles.
  m.df.outdf.dt = doubledt;
  sys::scriptedhandler().clear();
  EXPECT_NE(m.save(ds("net")), 0);
  EXPECT_EQ(shown().size(), 1u);
  EXPECT_EQ(readbytes(ds("net.##h")), h);
  EXPECT_EQ(readbytes(ds("net.##d")), d);
  // The level-by-level form: a failed level drops the whole save at closeoutfile.
  smatrix s;
  threebyfour(s);
  ASSERT_EQ(s.savehdr(ds("net")), 0);
  // This level succeeds, so the failure below comes in the middle of a save, with output already
  // written.
  ASSERT_EQ(s.savedata(ds("net")), 0);
  ASSERT_EQ(s.rdsl.allocsize(1), 0);
  s.rdsl.iput(1, 9);  // no such row
  EXPECT_NE(s.savedata(ds("net")), 0);
  EXPECT_NE(s.closeoutfile(), 0);
  EXPECT_EQ(files(), (std::vector<std::string>{"net.##d", "net.##h"}));
  EXPECT_EQ(readbytes(ds("net.##h")), h);
  EXPECT_EQ(readbytes(ds("net.##d")), d);
}

// ---- corrupt files ---------------------------------------------------------------

TEST_F(Matrix1Dataset, AShortBodyFailsAndLeavesTheMatrixAsItWas) {
  smatrix src;
  threebyfour(src);
  ASSERT_EQ(src.save(ds("short")), 0);
  bytes d = readbytes(ds("short.##d"));
  // Four bytes are one stored single, so the body is short by exactly one cell while the header
  // still promises 3 x 4.
  d.resize(d.size() - 4);
  writebytes(ds("short.##d"), d);
  smatrix m;
  ASSERT_EQ(m.allocsize(1, 1), 0);
  m.fput(1, 1, 5);
  m.title = "mine";
  sys::scriptedhandler().clear();
  EXPECT_NE(m.load(ds("short")), 0);
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Cannot read dataset " + ds("short") +
                                               ": the data file is shorter than its header says."}));
  EXPECT_EQ(valuesof(m), (rows{{5}}));
  EXPECT_EQ(m.title, "mine");
  // The header was intact and holds row labels; none may reach the matrix when the values then
  // fail to load.
  EXPECT_FALSE(m.rdvn.hasval());
}

TEST_F(Matrix1Dataset, ACorruptHeaderFailsCleanly) {
  smatrix src;
  threebyfour(src);
  ASSERT_EQ(src.save(ds("bad")), 0);
  bytes h = readbytes(ds("bad.##h"));
  h.resize(h.size() - 3);  // the last label runs past the end
  writebytes(ds("bad.##h"), h);
  smatrix m;
  sys::scriptedhandler().clear();
  EXPECT_NE(m.load(ds("bad")), 0);
  ASSERT_EQ(shown().size(), 1u);
  // rfind from position 0 tests for a prefix; the reason that follows in the message is left open.
  EXPECT_EQ(shown()[0].rfind("ERROR: Cannot read dataset ", 0), 0u) << shown()[0];
  EXPECT_EQ(m.nr, 0);
  EXPECT_FALSE(m.hasval());
}

TEST_F(Matrix1Dataset, NodeListsLoadAndABadIndexFails) {
  tsmatds s;
  // A node list stores, for each row, the columns of its non-zero cells, which is why only ones
  // are set.
  s.allocsize(2, 3);
  s.setvalue(1, 3, 1);
  s.setvalue(2, 1, 1);
  s.setvalue(2, 2, 1);
  ASSERT_TRUE(s.save(ds("nl"), nodelistdt));
  bmatrix m;
  ASSERT_EQ(m.load(ds("nl")), 0);
  EXPECT_EQ(valuesof(m), (rows{{0, 0, 1}, {1, 1, 0}}));
  // Row 2 lists column 7 of 3.
  bytes d = readbytes(ds("nl.##d"));
  d[d.size() - 4] = 7;
  writebytes(ds("nl.##d"), d);
  sys::scriptedhandler().clear();
  EXPECT_NE(m.load(ds("nl")), 0);
  EXPECT_EQ(shown().size(), 1u);
  // The failed load leaves the cells of the first load in place, including row 1, whose list was
  // still good.
  EXPECT_EQ(valuesof(m), (rows{{0, 0, 1}, {1, 1, 0}}));
}

// ---- conversions ---------------------------------------------------------------

TEST_F(Matrix1Dataset, MatrixtotsmatOfAThreeByTwoByteMatrix) {
  bmatrix b;
  ASSERT_EQ(b.allocsize(3, 2), 0);
  // 0 and 255 are the ends of a byte; 255 would turn negative if the cells were taken as signed.
  const rows v = {{0, 1}, {255, 7}, {3, 0}};
  for (std::int32_t i = 1; i <= 3; ++i)
    for (std::int32_t j = 1; j <= 2; ++j) b.fput(i, j, v[i - 1][j - 1]);
  setlabels(b.rdvn, {"a", "b", "c"});
  setlabels(b.cdvn, {"x", "y"});
  b.title = "Bytes";
  tsmat t;
  ASSERT_TRUE(matrixtotsmat(t, b));
  EXPECT_EQ(t.nr, 3);
  EXPECT_EQ(t.nc, 2);
  EXPECT_EQ(t.nm, 1);
  EXPECT_EQ(valuesof(t), v);
  EXPECT_EQ(labelsof(t.rdvn), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(labelsof(t.cdvn), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(t.title, "Bytes");
}

TEST_F(Matrix1Dataset, LabelConversionsBothWays) {
  tstrvec s;
  setlabels(s, {"keep"});
  lvector empty;
  // An empty source counts as success and leaves the target alone, so a caller that wants the old
  // labels gone must clear them itself.
  EXPECT_TRUE(lvectortotstrvec(s, empty));
  EXPECT_EQ(labelsof(s), (std::vector<std::string>{"keep"}));
  lvector l;
  setlabels(l, {"p", "\xCE\xA9"});
  // A source with labels replaces the target entirely: "keep" disappears and the length grows from
  // 1 to 2.
  ASSERT_TRUE(lvectortotstrvec(s, l));
  EXPECT_EQ(labelsof(s), (std::vector<std::string>{"p", "\xCE\xA9"}));
  lvector back;
  ASSERT_TRUE(tstrvectolvector(back, s));
  EXPECT_EQ(labelsof(back), (std::vector<std::string>{"p", "\xCE\xA9"}));
  tstrvec none;
  EXPECT_TRUE(tstrvectolvector(back, none));
  EXPECT_EQ(labelsof(back), (std::vector<std::string>{"p", "\xCE\xA9"}));
}

// ---- whole loads for the commands that use the values -------------------------

TEST_F(Matrix1Dataset, WholeLoadsTakeWhatTheirCellsHoldAndRefuseTheRestByCell) {
  // Extended cells, so each boundary is stored exactly.
  auto save = [&](const std::string& name, const rows& v) {
    // The table must have at least one row, since its width is taken from v[0], and two rows to
    // match the labels set below.
    ematrix e;
    ASSERT_EQ(e.allocsize(static_cast<std::int32_t>(v.size()), static_cast<std::int32_t>(v[0].size())), 0);
    for (std::size_t i = 0; i < v.size(); ++i)
      for (std::size_t j = 0; j < v[0].size(); ++j)
        e.fput(static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(j + 1), v[i][j]);
    setlabels(e.rdvn, {"a", "b"});
    e.title = "T";
    ASSERT_EQ(e.save(ds(name)), 0);
  };
  // The ends of 16 bits fit, 32767.4 rounds into them; 2.5 is 2 (halves to
  // even), 0.3 a tie of 1 and a missing cell 0.
  save("fits", {{32767, -32768, 32767.4}, {2.5, 0.3, static_cast<double>(missingvalue)}});
  simatrix x;
  ASSERT_EQ(loadwholecells(ds("fits"), x), 0);
  EXPECT_EQ(valuesof(x), (rows{{32767, -32768, 32767}, {2, 1, 0}}));
  EXPECT_EQ(labelsof(x.rdvn), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(x.title, "T");
  EXPECT_TRUE(shown().empty());
  // 32767.5 rounds to 32768 and -32768.6 to -32769: past, in one box.
  save("past", {{0, 32767.5, 1}, {-32768.6, 0, 1}});
  ASSERT_NE(loadwholecells(ds("past"), x), 0);
  // Unlike a plain load, which keeps the old values when it fails, this one leaves the matrix
  // empty, though x held the cells of "fits" just before.
  EXPECT_FALSE(x.hasval());
  ASSERT_EQ(shown().size(), 1u);
  // The message names the first bad cell in row order, (1, 2), and only counts the rest, here the
  // one at (2, 1).
  EXPECT_EQ(shown().back(), "ERROR: " + ds("past") +
                                ": cell (1, 2) holds 32767.500, past the whole counts from -32768 to 32767 that can "
                                "be read (and 1 more such cell).");
  // The same rule from cells already read, their missing ones counted.
  ematrix stored;
  ASSERT_EQ(stored.load(ds("past")), 0);
  // Starts at a value no count can have, so the 1 checked below must come from the call.
  std::int64_t missing = -1;
  EXPECT_FALSE(knownwholecellsof("NET", stored, x, missing));
  // The messages were not cleared, so this is the earlier one plus exactly one more.
  EXPECT_EQ(shown().size(), 2u);
  ASSERT_EQ(stored.load(ds("fits")), 0);
  EXPECT_TRUE(knownwholecellsof("NET", stored, x, missing));
  // The extended matrix keeps the missing cell as missing, so it can still be counted here
  // although it becomes 0 in x.
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(valuesof(x), (rows{{32767, -32768, 32767}, {2, 1, 0}}));
}

}  // namespace
