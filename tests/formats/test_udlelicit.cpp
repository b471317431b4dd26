// The DL free lists, word lists and pile sorts, through both generations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/formats/dlread.h"
#include "tests/formats/dltest.h"

namespace vt::test {
namespace {

using DlElicit = dltest;
using elicitstrings = std::vector<std::string>;

TEST_F(DlElicit, RespondentsAndItemsBecomeLabels) {
  constexpr float T = 1.0f / 3;
  struct {
    const char* what;
    const char* dl;
    std::vector<std::vector<float>> want;
    elicitstrings rows, cols, mats, boxes;
  } cases[] = {
      {"free list",
       "DL NR=2 NC=2 FORMAT=FREELIST\nDATA:\n#Ann\napple\npear\n#Bob\npear\n",
       {{1, 2, 0, 1}},
       {"Ann", "Bob"},
       {"apple", "pear"},
       {},
       {}},
      {"first character dropped, empty names numbered",
       "DL NR=2 NC=1 FORMAT=FREELIST\nDATA:\nxAnn\nfig;\n#\nfig\n",
       {{1, 1}},
       {"Ann", "R2"},
       {"fig"},
       {},
       {}},
      {"word list",
       "DL NR=5 NC=2 FORMAT=WORDLIST\nDATA:\n#a\nred red blue\n/ a comment red\n#b\nblue\n#c\n",
       {{2, 1, 0, 1, 0, 0}},
       {"a", "b", "c"},
       {"red", "blue"},
       {},
       {"Only 3 respondents (rows) found."}},
      {"pile sort by numbers",
       "DL N=4 FORMAT=PILESORT\nDATA:\n#Ann\n1 2 3\n4\n",
       {{1, T, T, 0, T, 1, T, 0, T, T, 1, 0, 0, 0, 0, 1}},
       {},
       {},
       {},
       {}},
      {"two respondents",
       "DL N=2 NM=2 FORMAT=PILESORT\nLABELS EMBEDDED\nDATA:\n#Ann\nx y\n#Bob\nx\ny\n",
       {{1, 0.5f, 0.5f, 1}, {1, 0, 0, 1}},
       {"x", "y"},
       {"x", "y"},
       {"Ann", "Bob"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string p = write("e.txt", c.dl);
    sys::scriptedhandler().clear();
    const dlreadresult a = readfirst(p, 0);
    EXPECT_EQ(shown(), c.boxes);
    const dlreadresult b = readsecond(p, 0);
    for (const dlreadresult* r : {&a, &b}) {
      EXPECT_EQ(r->status, 0) << r->problem;
      EXPECT_EQ(r->levels, c.want);
      EXPECT_EQ(r->rows, c.rows);
      EXPECT_EQ(r->cols, c.cols);
      if (!c.mats.empty()) {
        EXPECT_EQ(r->mats, c.mats);
      }
    }
  }
}

TEST_F(DlElicit, APileSortLeftOverDoesNotReachTheNextFile) {
  // The first file's second respondent is never read; the next file must
  // begin with its own first respondent.
  readfirst(write("a.txt", "DL N=2 FORMAT=PILESORT\nDATA:\n#Ann\n1 2\n#Bob\n1\n"), 0);
  const dlreadresult b =
      readfirst(write("b.txt", "DL N=2 FORMAT=PILESORT\nMATRIX LABELS EMBEDDED\nDATA:\n#Cy\n1 2\n"), 0);
  EXPECT_EQ(b.levels[0], (std::vector<float>{1, 0.5f, 0.5f, 1}));
  EXPECT_EQ(b.mats, elicitstrings{"Cy"});
  // Asked for a second respondent the file does not hold.
  const dlreadresult c = readfirst(write("c.txt", "DL N=2 NM=2 FORMAT=PILESORT\nDATA:\n#Ann\n1 2\n"), 0);
  EXPECT_EQ(c.status, 1);
}

}  // namespace
}  // namespace vt::test
