// The DL questionnaire and triads formats: answers put back in their cells
// from the seeds of the file, through both generations. The shuffled cases
// were worked out with the generator seed := seed * 134775813 + 1 (mod 2^32)
// by hand: seed 1 shows three items in the order 2, 3, 1; seed -1 in 2, 1, 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/uglobalrandom.h"
#include "tests/formats/dlread.h"
#include "tests/formats/dltest.h"
#include "formats/dl/udlquestions.h"

namespace vt::test {
namespace {

using DlQuestions = dltest;

TEST_F(DlQuestions, AnswersGoBackToTheirCells) {
  struct {
    const char* what;
    const char* dl;
    std::vector<float> want;
  } cases[] = {
      {"qvector, seeds 0 and 65536: plain order",
       "DL NR=2 NC=3 FORMAT=QVECTOR\nDATA:\n0 1 2 3\n65536 4 5 6\n",
       {1, 2, 3, 4, 5, 6}},
      {"qvector, seeds 1 and 65535",
       "DL NR=2 NC=3 FORMAT=QVECTOR\nDATA:\n1 10 20 30\n65535 10 20 30\n",
       {30, 10, 20, 20, 10, 30}},
      {"qvector, seed -1 as 65535", "DL NR=1 NC=3 FORMAT=QVECTOR\nDATA:\n-1 10 20 30\n", {20, 10, 30}},
      {"q1fm, seed 0 is a full matrix", "DL N=2 FORMAT=Q1FM\nDATA:\n0\n1 2\n3 4\n", {1, 2, 3, 4}},
      // The file shows the matrix 1..9 in the order 2, 3, 1 of rows and columns.
      {"q1fm, seed 1", "DL N=3 FORMAT=Q1FM\nDATA:\n1\n5 6 4\n8 9 7\n2 3 1\n", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"q1lh, labels follow the order",
       "DL N=3 FORMAT=Q1LH\nLABELS EMBEDDED\nDATA:\n1\nb c a\nb 5 6 4\nc 8 9 7\na 2 3 1\n",
       {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"q2, seed 0", "DL NR=2 NC=3 FORMAT=Q2\nDATA:\n0\n1 2 3\n4 5 6\n", {1, 2, 3, 4, 5, 6}},
      {"qpr2, seed 0", "DL NR=1 NC=2 FORMAT=QPR2\nDATA:\n0 5 6\n", {5, 6}},
      {"qpr1lh, seed 0: both cells", "DL N=3 FORMAT=QPR1LH\nDATA:\n0 1 2 3 4 5\n", {0, 1, 3, 1, 2, 4, 3, 4, 5}},
      {"paired, choice 1", "DL N=3 FORMAT=PAIREDCOMPARISON\nDATA:\n0 1 0 0\n", {0, 0, 0, 1, 0, 0, 0, 0, 0}},
      {"paired, choice 2", "DL N=3 FORMAT=PAIREDCOMPARISON\nDATA:\n0 2 0 0\n", {0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"triads", "DL NR=2 NC=4 FORMAT=TRIADS\nDATA:\n1 2 3 0\n1,2;3x\n", {1, 2, 3, 0, 1, 2, 3, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string p = write("q.txt", c.dl);
    for (const dlreadresult& r : {readfirst(p, 0), readsecond(p, 0)}) {
      EXPECT_EQ(r.status, 0) << r.problem;
      ASSERT_EQ(r.levels.size(), 1u);
      EXPECT_EQ(r.levels[0], c.want);
    }
  }
  const dlreadresult l = readfirst(write("l.txt", cases[5].dl), 0);
  EXPECT_EQ(l.rows, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(l.cols, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(DlQuestions, ShuffledQuestionnaireDecodesToItsMatrix) {
  // Each row shown in its own order; the file is built with the same
  // generator, and the import must give the matrix back.
  const int nr = 6, nc = 9;
  std::string dl = "DL NR=6 NC=9 FORMAT=QVECTOR\nDATA:\n";
  std::vector<float> want;
  for (int i = 1; i <= nr; ++i) {
    const int seed = 1000 * i - 32768;
    globalseed = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(seed)));
    const std::vector<std::int32_t> order = dlquestionorder(nc);
    dl += std::to_string(seed);
    for (int k = 0; k < nc; ++k) dl += " " + std::to_string(i * 100 + order[static_cast<std::size_t>(k)]);
    dl += "\n";
    for (int j = 1; j <= nc; ++j) want.push_back(static_cast<float>(i * 100 + j));
  }
  const dlreadresult r = readsecond(write("s.txt", dl), 0);
  EXPECT_EQ(r.status, 0) << r.problem;
  EXPECT_EQ(r.levels[0], want);
}

TEST_F(DlQuestions, BadSeedsAndShortData) {
  const dlreadresult a = readfirst(write("a.txt", "DL N=2 FORMAT=Q1FM\nDATA:\nabc\n1 2\n3 4\n"), 0);
  EXPECT_EQ(a.status, 1);
  EXPECT_EQ(a.problem, "ERROR: The seed [abc] of matrix 1 is not an integer.");
  const dlreadresult b = readfirst(write("b.txt", "DL N=2 FORMAT=Q1FM\nDATA:\n0\n1 2\n3\n"), 0);
  EXPECT_EQ(b.status, dlshortdata);
  EXPECT_NE(b.problem.find("where a value of matrix 1 was expected"), std::string::npos) << b.problem;
  const dlreadresult c = readfirst(write("c.txt", "DL NR=2 NC=3 FORMAT=QPR1FM\nDATA:\n0 1 2 3\n"), 0);
  EXPECT_EQ(c.status, 1);
}

}  // namespace
}  // namespace vt::test
