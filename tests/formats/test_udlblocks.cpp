// The DL block matrix and partition formats, through both generations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "foundation/uglobalrandom.h"
#include "tests/formats/dlread.h"
#include "tests/formats/dltest.h"

namespace vt::test {
namespace {

using blocklevels = std::vector<std::vector<float>>;
constexpr float BNA = 1E38f;

using DlBlocks = dltest;

TEST_F(DlBlocks, BlocksAndPartitionsAlikeInBothGenerations) {
  struct {
    const char* what;
    const char* dl;
    blocklevels want;
    std::vector<std::string> boxes;  // of the first generation
  } cases[] = {
      {"rows by columns",
       "DL NR=3 NC=5 FORMAT=BLOCKMATRIX\nDATA:\nR 1-3\nC 4-5\nV 2\n",
       {{0, 0, 0, 2, 2, 0, 0, 0, 2, 2, 0, 0, 0, 2, 2}},
       {}},
      {"a row alone, then a column",
       "DL N=3 FORMAT=BLOCKMATRIX\nDATA:\nR 2\nV 1\nC 3\nV 4\n",
       {{0, 0, 4, 1, 1, 4, 0, 0, 4}},
       {}},
      {"diagonals",
       "DL N=3 FORMAT=BLOCKMATRIX\nDATA:\nDIAG 0\nV 1\nDIAG -1\nV 5\nDIAG 1\nV 7\n",
       {{1, 7, 0, 5, 1, 7, 0, 5, 1}},
       {}},
      {"the end mark leaves the block unfilled",
       "DL N=2 FORMAT=BLOCKMATRIX\nDATA:\nR 1\nV 3\nR 2\n!\nV 9\n",
       {{3, 3, 0, 0}},
       {}},
      {"missing value statement",
       "DL N=2 FORMAT=BLOCKMATRIX\nDATA:\nR 1\nV 3\nR 2\nC 1\nX 1\n",
       {{3, 3, 3, 0}},
       {"ERROR: Unexpected characters (X) in file.", "ERROR:  Missing VALUE statement."}},
      {"partition",
       "DL N=5 FORMAT=PARTITION\nDATA:\n1 2 3\n4 5\n",
       {{1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1}},
       {}},
      {"a node in no group, one in two",
       "DL N=3 FORMAT=PARTITION\nDATA:\n1 2;\n",
       {{1, 1, BNA, 1, 1, BNA, BNA, BNA, 0}},
       {}},
      {"two partitions",
       "DL N=3 NM=2 FORMAT=PARTITION\nDATA:\n1,\n 2\n3\n#first split\n1 3 |\n2\n",
       {{1, 1, 0, 1, 1, 0, 0, 0, 1}, {1, BNA, 1, BNA, 0, BNA, 1, BNA, 1}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string p = write("b.txt", c.dl);
    sys::scriptedhandler().clear();
    dlreadresult a = readfirst(p, 0);
    EXPECT_EQ(shown(), c.boxes);
    dlreadresult b = readsecond(p, 0);
    for (const dlreadresult* r : {&a, &b}) {
      EXPECT_EQ(r->status, 0) << r->problem;
      EXPECT_EQ(r->levels, c.want);
    }
  }
}

TEST_F(DlBlocks, SecondGenerationNodesAndDensities) {
  // N 1-2 makes a 2 x 2 block; D draws each of its cells from the global
  // generator, so the same seed gives the same block.
  const std::string p = write("n.txt", "DL N=3 FORMAT=BLOCKMATRIX\nDATA:\nN 1-2\nV 1\nN 2-3\nD 0.5\n");
  globalseed = 7;
  dlreadresult a = readsecond(p, 0);
  std::vector<float> want = {1, 1, 0, 1, 0, 0, 0, 0, 0};
  globalseed = 7;
  const auto draw = [] { return random() <= 0.5 ? 1.0f : 0.0f; };
  want[4] = draw();
  want[5] = draw();
  want[7] = draw();
  want[8] = draw();
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.levels[0], want);
  // The first generation reads N as an unknown statement and D as diagonals.
  dlreadresult b = readfirst(write("d.txt", "DL N=2 FORMAT=BLOCKMATRIX\nDATA:\nD 0\nV 1\n"), 0);
  EXPECT_EQ(b.levels[0], (std::vector<float>{1, 0, 0, 1}));
}

TEST_F(DlBlocks, FailuresEndTheMatrix) {
  struct {
    const char* what;
    const char* dl;
    const char* problem;  // empty: any
  } cases[] = {
      {"a partition asked for at the end of the data", "DL N=2 NM=2 FORMAT=PARTITION\nDATA:\n1 2\n",
       "ERROR:  Unexpected end of file."},
      {"a value that is no number", "DL N=2 FORMAT=BLOCKMATRIX\nDATA:\nR 1\nV abc\n", ""},
      {"a row list whose bound is no number", "DL N=3 FORMAT=BLOCKMATRIX\nDATA:\nR 1 TO NA\nV 2\n",
       "ERROR: A statement of the block matrix in matrix 1 could not be read."},
      {"a group whose bound is no number", "DL N=3 FORMAT=PARTITION\nDATA:\n1 TO NA\n3\n",
       "ERROR: A group of the partition in matrix 1 could not be read."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string p = write("f.txt", c.dl);
    sys::scriptedhandler().clear();
    const dlreadresult a = readfirst(p, 0);
    const dlreadresult b = readsecond(p, 0);
    for (const dlreadresult* r : {&a, &b}) {
      EXPECT_EQ(r->status, 1);
      if (*c.problem) {
        EXPECT_EQ(r->problem, c.problem);
      }
    }
  }
}

}  // namespace
}  // namespace vt::test
