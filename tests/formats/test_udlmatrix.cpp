// The DL matrix data: the per-matrix step and the full and half matrix
// readers, each case read through both generations (smatrix and tsmat),
// which must agree with the hand-worked values and with each other.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/firstgen/ugenconvert.h"
#include "core/firstgen/usmatrix.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utstrvec.h"
#include "tests/formats/dlread.h"
#include "tests/formats/dltest.h"
#include "formats/dl/udlmatrix.h"
#include "formats/dl/udlsource.h"

namespace vt::test {
namespace {

constexpr float F = -7;  // stands for "the fill" in the expected cells
constexpr float M = 1E38f;

std::vector<float> withfill(std::vector<float> v, float fill) {
  for (float& x : v)
    if (x == F) x = fill;
  return v;
}

class DlMatrix : public dltest {
 protected:
  // Both generations, with the fills 0 and missing, against the expected
  // levels (F marks a cell that keeps the fill).
  void check(const std::string& name, smallint status, const std::vector<std::vector<float>>& expected) {
    for (float fill : {0.0f, M}) {
      dlreadresult a = readfirst(fixture(name), fill);
      dlreadresult b = readsecond(fixture(name), fill);
      for (const dlreadresult* r : {&a, &b}) {
        const char* gen = r == &a ? "first generation" : "second generation";
        EXPECT_EQ(r->status, status) << name << ", " << gen;
        ASSERT_EQ(r->levels.size(), expected.size()) << name << ", " << gen;
        for (std::size_t k = 0; k < expected.size(); ++k)
          EXPECT_EQ(r->levels[k], withfill(expected[k], fill)) << name << ", " << gen << ", matrix " << k + 1;
      }
      EXPECT_EQ(a.rows, b.rows) << name;
      EXPECT_EQ(a.cols, b.cols) << name;
      EXPECT_EQ(a.mats, b.mats) << name;
      EXPECT_EQ(a.problem, b.problem) << name;
      EXPECT_EQ(a.warnings, b.warnings) << name;
      last = a;
    }
  }
  dlreadresult last;
};

TEST_F(DlMatrix, SquareFormats) {
  check("full3.txt", 0, {{0, 1, 2, 3, 0, 4.5, -1, 100, 0}});
  EXPECT_EQ(last.rows, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(last.cols, (std::vector<std::string>{"A", "B", "C"}));
  // Six values; the diagonal keeps the fill.
  check("full3-nodiagonal.txt", 0, {{F, 1, 2, 3, F, 4, 5, 6, F}});
  // 1 + 2 + 3 values into a symmetric matrix.
  check("lowerhalf3.txt", 0, {{1, 2, 4, 2, 3, 5, 4, 5, 6}});
  check("upperhalf3.txt", 0, {{1, 2, 4, 2, 3, 5, 4, 5, 6}});
  EXPECT_TRUE(last.problem.empty());
  EXPECT_TRUE(last.warnings.empty());
  EXPECT_TRUE(shown().empty());
}

TEST_F(DlMatrix, HalfFormatsWithoutDiagonalAndEmbeddedLabels) {
  // 0 + 1 + 2 values; only rows 2 and 3 carry labels.
  check("lowerhalf3-nodiagonal-labels.txt", 0, {{F, 2, 4, 2, F, 5, 4, 5, F}});
  EXPECT_EQ(last.rows, (std::vector<std::string>{"", "b", "c"}));
  // 2 + 1 values; labels of rows 1 and 2 and of columns 2 and 3.
  check("upperhalf3-nodiagonal-labels.txt", 0, {{F, 2, 4, 2, F, 5, 4, 5, F}});
  EXPECT_EQ(last.rows, (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(last.cols, (std::vector<std::string>{"", "b", "c"}));
}

TEST_F(DlMatrix, EmbeddedRowAndColumnLabels) {
  // The column labels first, over two lines, then each row after its label.
  check("embedded-full.txt", 0, {{1, 2, 3, 4, 5, 6}});
  EXPECT_EQ(last.cols, (std::vector<std::string>{"x", "y", "z z"}));
  EXPECT_EQ(last.rows, (std::vector<std::string>{"a", "b"}));
}

TEST_F(DlMatrix, SeveralMatricesWithEmbeddedLabels) {
  check("twomatrices.txt", 0, {{1, 0, 0, 1}, {0, 1, 1, 0}});
  EXPECT_EQ(last.mats, (std::vector<std::string>{"Friends", "Advice"}));
}

TEST_F(DlMatrix, ValuesThatAreNoNumbers) {
  // "?", "." and NA are missing marks; abc and 1,5 are mistakes, also missing.
  check("notnumbers.txt", 0, {{1, M, 3, M, M, 6, M, 8, M}});
  EXPECT_EQ(last.warnings,
            std::vector<std::string>{"WARNING: 2 values of matrix 1 were not numbers and were read as missing; "
                                     "the first is [abc] on line 4."});
}

// A number beyond the 3.4E38 a single holds would be an infinity: read as
// missing in both generations, in matrices, lists and blocks, and counted
// with the first and its line and file. 3E38 fits, and is a value at or
// above the missing threshold as before.
TEST_F(DlMatrix, ValuesBeyondSinglePrecisionAreMissingAndSaid) {
  const struct {
    const char* what;
    std::string dl;
    std::vector<float> cells;
    const char* first;  // the first beyond, and its line
    int count;
  } cases[] = {
      {"full matrix", "DL N=2\nDATA:\n1 1e39\n-1E39 3e38\n", {1, M, M, 3e38f}, "[1e39] on line 3", 2},
      {"past a double", "DL N=2\nDATA:\n1 2\n3 -1e400\n", {1, 2, 3, M}, "[-1e400] on line 4", 1},
      {"edge list", "DL N=2 FORMAT=EDGELIST1\nDATA:\n1 2 4\n2 1 -2e39\n", {0, 4, M, 0}, "[-2e39] on line 4", 1},
      {"block matrix",
       "DL N=2 FORMAT=BLOCKMATRIX\nDATA:\nROWS 1\nCOLS 2\nVALUE 5e40\n",
       {0, M, 0, 0},
       "[5e40] on line 5",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string p = write("beyond.txt", c.dl);
    const std::string said = "WARNING: " + std::to_string(c.count) + (c.count == 1 ? " value" : " values") +
                             " of matrix 1 " + (c.count == 1 ? "lies" : "lie") +
                             " beyond the range of single-precision cells and " + (c.count == 1 ? "was" : "were") +
                             " read as missing; the first is " + c.first + " of " + p + ".";
    for (const dlreadresult& r : {readfirst(p, 0), readsecond(p, 0)}) {
      EXPECT_EQ(r.status, 0) << r.problem;
      ASSERT_EQ(r.levels.size(), 1u);
      EXPECT_EQ(r.levels[0], c.cells);
      EXPECT_EQ(r.warnings, std::vector<std::string>{said});
    }
  }
}

TEST_F(DlMatrix, DataShorterThanDeclaredAreReported) {
  // The cells read are stored; the rest keep the fill.
  check("truncated.txt", dlshortdata, {{1, 2, 3, 4, 5, 6, 7, F, F}});
  EXPECT_EQ(last.problem, "ERROR: The data of " + fixture("truncated.txt") +
                              " end after line 5, with 7 of the 9 values of matrix 1 read.");
  // Commas do not separate values: each row is one run, so three values.
  check("commas.txt", dlshortdata, {{M, M, M, F, F, F, F, F, F}});
  EXPECT_EQ(last.problem, "ERROR: The data of " + fixture("commas.txt") +
                              " end after line 5, with 3 of the 9 values of matrix 1 read.");
  EXPECT_TRUE(shown().empty());
}

TEST_F(DlMatrix, DataEndingAtALabel) {
  struct c {
    const char* text;
    const char* problem;
  };
  const std::vector<c> cases = {
      {"DL N=2 LABELS EMBEDDED\nDATA:\nx\n", "the label of column 2 of matrix 1 was expected."},
      {"DL N=2 ROW LABELS EMBEDDED\nDATA:\na 1 2\n", "the label of row 2 of matrix 1 was expected."},
      {"DL N=2 NM=2 MATRIX LABELS EMBEDDED\nDATA:\nm 1 2 3 4\n", "the label of matrix 2 was expected."},
  };
  for (const auto& k : cases) {
    std::string p = write("t.txt", k.text);
    dlreadresult a = readfirst(p, 0), b = readsecond(p, 0);
    EXPECT_EQ(a.status, dlshortdata) << k.text;
    EXPECT_EQ(b.status, dlshortdata) << k.text;
    EXPECT_EQ(a.problem, "ERROR: The data of " + p + " end after line 3, where " + k.problem) << k.text;
    EXPECT_EQ(b.problem, a.problem);
  }
}

TEST_F(DlMatrix, RefusalsBeforeReading) {
  std::string p = write("t.txt", "DL NR=2 NC=3 FORMAT=LOWERHALF\nDATA:\n1 2 3 4 5 6\n");
  dlreadresult a = readfirst(p, 0), b = readsecond(p, 0);
  EXPECT_EQ(a.status, 1);
  EXPECT_EQ(b.status, 1);
  EXPECT_EQ(a.problem, "ERROR: A LOWERHALF matrix must be square; matrix 1 has 2 rows and 3 columns.");
  EXPECT_EQ(b.problem, a.problem);

  // A matrix without cells, or with fewer cells than its sizes.
  dlsource src;
  ASSERT_EQ(src.open(fixture("full3.txt"), true), 0);
  smatrix m;
  m.nr = m.nc = 3;
  EXPECT_EQ(readdlmatrix(src, m, 1, dlfullmatrix, false, false, false, false, true), 1);
  EXPECT_EQ(src.problem, "ERROR: No cells were allocated for matrix 1.");
  tsmat t;
  ASSERT_TRUE(t.allocsize(2, 2));
  t.nr = t.nc = 3;
  tstrvec ml;
  EXPECT_EQ(readdltmat(src, t, ml, false, dlfullmatrix, false, false, false, true, 1), 1);
  EXPECT_EQ(readdlfull(src, t, true, false, false), 1);
}

TEST_F(DlMatrix, FormatsWithoutAReaderHere) {
  // EDGELIST1B has no reader at all: refused in both generations, so that
  // an untouched matrix never passes for the data.
  const std::string p = write("t.txt", "DL N=2 FORMAT=NE\nDATA:\n1 2 5\n");
  for (const dlreadresult& b : {readfirst(p, 3), readsecond(p, 3)}) {
    EXPECT_EQ(b.status, 1);
    EXPECT_EQ(b.problem, "ERROR: The DL format EDGELIST1B has no reader; give the data as EDGELIST1 or EDGELIST2.");
  }
}

TEST_F(DlMatrix, MatrixNumberZeroReadsTheLabelWithoutKeepingIt) {
  std::string p = write("t.txt", "DL N=1 MATRIX LABELS EMBEDDED\nDATA:\nfirst 5\n");
  textfile f;
  ASSERT_EQ(opentextfile(f, p, 'R', true), 0);
  smatrix h;
  dlrecord r;
  ASSERT_EQ(readdlheader(f, h, r), 0);
  tsmat t;
  ASSERT_TRUE(t.allocsize(1, 1));
  tstrvec ml;
  dlsource src(f, r.dataline);
  EXPECT_EQ(readdltmat(src, t, ml, false, r.format, r.ell, r.ecl, r.erl, r.diagonal, 0), 0);
  EXPECT_EQ(t.fget(1, 1), 5);
  EXPECT_FALSE(ml.hasval(0) && ml.n > 0);
}

TEST(DlValueCount, PerFormat) {
  EXPECT_EQ(dlvaluecount(dlfullmatrix, 3, 4, true), 12);
  EXPECT_EQ(dlvaluecount(dlfullmatrix, 3, 3, false), 6);
  EXPECT_EQ(dlvaluecount(dllowerhalf, 3, 3, true), 6);
  EXPECT_EQ(dlvaluecount(dlupperhalf, 3, 3, false), 3);
  EXPECT_EQ(dlvaluecount(dllowerhalf, 3, 4, true), -1);
  EXPECT_EQ(dlvaluecount(dlnodelist1, 3, 3, true), -1);
  EXPECT_EQ(dlvaluecount(dlfullmatrix, 32767, 32767, true), 32767LL * 32767LL);
}

}  // namespace
}  // namespace vt::test
