// The DL list formats (node, edge and ranked lists), read through both
// generations, against hand-worked matrices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/matrices/utsmat.h"
#include "platform/system/messages.h"
#include "tests/formats/dlread.h"
#include "tests/formats/dltest.h"
#include "textio/utextfile.h"
#include "formats/dl/udllists.h"
#include "formats/dl/udlsource.h"

namespace vt::test {
namespace {

using strings = std::vector<std::string>;
constexpr float NA = 1E38f;

class DlLists : public dltest {
 protected:
  void SetUp() override {
    dltest::SetUp();
    scratchfolder = dir.path().string();
  }
  // The box texts shown since the last call.
  strings boxes() {
    strings s = shown();
    sys::scriptedhandler().shown.clear();
    return s;
  }
};

struct listcase {
  const char* what;
  const char* dl;
  float fill;
  std::vector<std::vector<float>> levels;
  strings rows, cols;
  strings boxes;  // first generation
};

TEST_F(DlLists, OneMatrixListsReadAlikeInBothGenerations) {
  const listcase cases[] = {
      {"nodelist1 labels",
       "DL N=3 FORMAT=NODELIST1\nLABELS EMBEDDED\nDATA:\na b c\nb c\n",
       0,
       {{0, 1, 1, 0, 0, 1, 0, 0, 0}},
       {"a", "b", "c"},
       {"a", "b", "c"},
       {}},
      {"nodelist1 labels, symmetric",
       "DL N=3 FORMAT=NODELIST1\nSYMMETRIC=YES\nLABELS EMBEDDED\nDATA:\na b c\nb c\n",
       0,
       {{0, 1, 1, 1, 0, 1, 1, 1, 0}},
       {"a", "b", "c"},
       {"a", "b", "c"},
       {}},
      {"nodelist1 header labels first",
       "DL N=3 FORMAT=NODELIST1\nLABELS:\nc,b,a\nLABELS EMBEDDED\nDATA:\na b\n",
       0,
       {{0, 0, 0, 0, 0, 0, 0, 1, 0}},
       {"c", "b", "a"},
       {"c", "b", "a"},
       {}},
      {"nodelist1 two matrices",
       "DL N=2 NM=2 FORMAT=NODELIST1\nDATA:\n1 2\n!\n2 1\n",
       0,
       {{0, 1, 0, 0}, {0, 0, 1, 0}},
       {},
       {},
       {}},
      {"nodelist1b free layout",
       "DL N=3 FORMAT=NODELIST1B\nDATA:\n2 2\n3 0 1\n1\n",
       0,
       {{0, 1, 1, 0, 0, 0, 1, 0, 0}},
       {},
       {},
       {}},
      {"nodelist2 rows by label",
       "DL NR=2 NC=3 FORMAT=NODELIST2\nROW LABELS EMBEDDED\nDATA:\nx 1 3\ny 2\n",
       0,
       {{1, 0, 1, 0, 1, 0}},
       {"x", "y"},
       {},
       {}},
      {"nodelist2b words",
       "DL NR=1 NC=2 FORMAT=NODELIST2B\nROW LABELS EMBEDDED\nCOLUMN LABELS EMBEDDED\nDATA:\n"
       "doc1\nthe cat the\n#\n",
       0,
       {{2, 1}},
       {"doc1"},
       {"the", "cat"},
       {"INFO: 1 rows and 2 cols found in data file."}},
      {"edgelist1 sums", "DL N=2 FORMAT=EDGELIST1\nDATA:\n1 2 3.5\n1 2 3.5\n", 0, {{0, 7, 0, 0}}, {}, {}, {}},
      {"edgelist1 symmetric",
       "DL N=2 FORMAT=EDGELIST1\nSYMMETRIC=YES\nDATA:\n1 2 3.5\n1 2 3.5\n1 1 2\n",
       0,
       {{4, 7, 7, 0}},
       {},
       {},
       {}},
      {"edgelist1 value words",
       "DL N=2 FORMAT=EDGELIST1\nDATA:\n1 2 x\n2 1\n# the rest is not read\n1 1 5\n",
       0,
       {{0, NA, 1, 0}},
       {},
       {},
       {}},
      {"edgelist1 on missing",
       "DL N=2 FORMAT=EDGELIST1\nRECODENA=NO\nDATA:\n1 2 2\n1 2 3\n",
       NA,
       {{NA, 5, NA, NA}},
       {},
       {},
       {}},
      {"rankedlist1",
       "DL N=3 FORMAT=RANKEDLIST1\nDATA:\n1 3 2\n",
       NA,
       {{NA, 2, 1, NA, NA, NA, NA, NA, NA}},
       {},
       {},
       {}},
      // A quoted label is one word: blanks and commas inside, "" for a
      // quote, the typographic quotes around a double quote, "" empty, and
      // a quoted "!" no end mark.
      {"edgelist2 quoted labels",
       "DL NR=2 NC=2 FORMAT=EDGELIST2\nLABELS EMBEDDED\nDATA:\n\"r 1\" \"c,1\" 1\n\"!x\" \"\" 2\n"
       "\xE2\x80\x9Cr 1\xE2\x80\x9D \"\" 3\n!\n",
       0,
       {{1, 3, 0, 2}},
       {"r 1", "!x"},
       {"c,1", ""},
       {}},
      {"edgelist1 quoted labels",
       "DL N=3 FORMAT=EDGELIST1\nLABELS EMBEDDED\nDATA:\n\"a b\" \"q\"\"t\" 1\n\"a b\" \xE2\x80\x9Cq\"t\xE2\x80\x9D 2\n"
       "\"\" \"a b\" 5\n",
       0,
       {{0, 3, 0, 0, 0, 0, 5, 0, 0}},
       {"a b", "q\"t", ""},
       {"a b", "q\"t", ""},
       {}},
      {"nodelist1 quoted labels",
       "DL N=3 FORMAT=NODELIST1\nLABELS EMBEDDED\nDATA:\n\"a b\" \"c d\" \"e,f\"\n\"e,f\" \"a b\"\n!\n",
       0,
       {{0, 1, 1, 0, 0, 0, 1, 0, 0}},
       {"a b", "c d", "e,f"},
       {"a b", "c d", "e,f"},
       {}},
      {"nodelist2 quoted labels",
       "DL NR=2 NC=2 FORMAT=NODELIST2\nLABELS EMBEDDED\nDATA:\n\"r 1\" \"c 1\" \"c 2\"\n\"r 2\" \"c 2\"\n",
       0,
       {{1, 1, 0, 1}},
       {"r 1", "r 2"},
       {"c 1", "c 2"},
       {}},
      {"rankedlist2 labels",
       "DL NR=2 NC=2 FORMAT=RANKEDLIST2\nLABELS EMBEDDED\nDATA:\nx b a\ny a\n!\n",
       NA,
       {{1, 2, NA, 1}},
       {"x", "y"},
       {"b", "a"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string p = write("list.txt", c.dl);
    dlreadresult a = readfirst(p, c.fill);
    EXPECT_EQ(boxes(), c.boxes);
    dlreadresult b = readsecond(p, c.fill);
    boxes();
    for (const dlreadresult* r : {&a, &b}) {
      EXPECT_EQ(r->status, 0) << r->problem;
      EXPECT_EQ(r->levels, c.levels);
      EXPECT_EQ(r->rows, c.rows);
      EXPECT_EQ(r->cols, c.cols);
    }
  }
}

TEST_F(DlLists, ListCellsHeldDenseOrLoggedAgree) {
  // Sets and adds in an order that matters, to one cell far more often than
  // the dense writes are queued, among writes to other cells: each cell must
  // see its own writes in order.
  auto writes = [](dllistcells& c) {
    c.addcell(1, 2, 1);
    c.addcell(1, 2, 2.5);
    c.fput(1, 2, 7);
    c.addcell(1, 2, 0.5);  // 7.5
    c.addcell(2, 3, 2);
    c.addcell(2, 3, NA);  // a missing value makes the sum missing
    c.addcell(2, 1, NA);
    c.addcell(2, 1, 3);  // a missing cell takes the value
    for (int k = 0; k < 100; ++k) {
      c.addcell(3, 4, 1);
      c.addcell(1 + k % 3, 1 + k % 2 * 3, 0);  // rows 1-3, columns 1 and 4
      if (k == 50) c.fput(3, 4, 0);            // then 49 more ones
    }
  };
  const std::vector<float> want = {0, 7.5f, NA, 0, 3, NA, NA, 0, 0, NA, NA, 49};
  dllistcells logged, dense;
  logged.start(3, 4, NA);
  dense.startdense(3, 4, NA);
  writes(logged);
  writes(dense);
  std::vector<float> fromlog(12, NA);
  logged.each(
      [&](std::int32_t i, std::int32_t j, float v) { fromlog[static_cast<std::size_t>((i - 1) * 4 + j - 1)] = v; });
  EXPECT_EQ(fromlog, want);
  EXPECT_EQ(dense.takecells(), want);
  EXPECT_EQ(dense.maxrow(), 3);
  EXPECT_EQ(dense.maxcol(), 4);

  // Held starts give the same cells, walked by row or taken whole, cut to
  // the top left 3 x 4 of a larger start: held whole from the first write
  // (3 x 4 has no room for a log), from the 101st (40 x 40 logs 100), or
  // logged to the end (the first eight writes alone).
  auto rowsof = [](const dllistlevel& l) {
    std::vector<float> v;
    l.eachrow(3, 4, [&](std::int32_t i, const float* row) {
      EXPECT_EQ(static_cast<std::size_t>(i - 1) * 4, v.size());
      v.insert(v.end(), row, row + 4);
    });
    return v;
  };
  for (std::int32_t n : {3, 40}) {
    dllistcells held;
    held.startheld(n, n == 3 ? 4 : n, NA);
    writes(held);
    EXPECT_EQ(held.maxrow(), 3);
    dllistlevel l = held.takelevel();
    EXPECT_TRUE(l.whole()) << n;
    EXPECT_EQ(rowsof(l), want) << n;
    EXPECT_EQ(l.takecells(3, 4), want) << n;
  }
  dllistcells few, fewdense;
  few.startheld(40, 40, NA);
  fewdense.startdense(3, 4, NA);
  for (dllistcells* c : {&few, &fewdense}) {
    c->addcell(1, 2, 1);
    c->addcell(1, 2, 2.5);
    c->fput(1, 2, 7);
    c->addcell(1, 2, 0.5);
    c->addcell(2, 3, 2);
    c->addcell(2, 3, NA);
    c->addcell(2, 1, NA);
    c->addcell(2, 1, 3);
  }
  const dllistlevel l = few.takelevel();
  EXPECT_FALSE(l.whole());
  EXPECT_EQ(rowsof(l), fewdense.takecells());

  // A shrink after the writes (labels found fewer nodes) leaves the level
  // in the sizes of its start, held whole or logged.
  for (std::int32_t n : {3, 40}) {
    dllistcells shrunk;
    shrunk.startheld(n, 4, NA);
    shrunk.addcell(1, 2, 5);
    shrunk.addcell(2, 1, 6);
    shrunk.addcell(3, 4, 7);
    shrunk.setsize(2, 2);
    dllistlevel s = shrunk.takelevel();
    EXPECT_EQ(s.whole(), n == 3);
    std::vector<float> v;
    s.eachrow(2, 2, [&](std::int32_t, const float* row) { v.insert(v.end(), row, row + 2); });
    EXPECT_EQ(v, (std::vector<float>{NA, 5, 6, NA})) << n;
    EXPECT_EQ(s.takecells(2, 2), v) << n;
  }
}

TEST_F(DlLists, TooFewAndTooManyNodeLabels) {
  // Four nodes declared, three named: the matrix shrinks to them.
  const std::string few = write("few.txt", "DL N=4 FORMAT=NODELIST1\nLABELS EMBEDDED\nDATA:\na b c\n");
  dlreadresult a = readfirst(few, 0);
  EXPECT_EQ(boxes(), strings{"Only 3 nodes found."});
  EXPECT_EQ(a.levels, (std::vector<std::vector<float>>{{0, 1, 1, 0, 0, 0, 0, 0, 0}}));
  dlreadresult b = readsecond(few, 0);
  EXPECT_EQ(b.warnings, strings{"WARNING: Only 3 nodes found."});
  EXPECT_EQ(b.levels, a.levels);

  // Two declared, three named: the first generation refuses the matrix,
  // its reason listing the labels past the second, the diagnostics file all
  // of them; no box is shown for it (the caller shows the reason once).
  const std::string many = write("many.txt", "DL N=2 FORMAT=NODELIST1\nLABELS EMBEDDED\nDATA:\na b c\nb c\n");
  a = readfirst(many, 0);
  const std::string diag = dir.file(dldiagnosticsname);
  EXPECT_EQ(a.status, 1);
  EXPECT_EQ(a.problem, "Data file contains 3 nodes, not 2 |b|c|\nAll 3 labels are listed in " + diag + ".");
  EXPECT_EQ(boxes(), strings{});
  std::ifstream in(diag);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "a\nb\nc\n");
  // The second generation's own NODELIST1 reader only warns.
  b = readsecond(many, 0);
  EXPECT_EQ(b.warnings, strings{"WARNING: Data file contains 3 nodes, not 2"});
  EXPECT_EQ(b.levels, (std::vector<std::vector<float>>{{0, 1, 0, 0}}));
  EXPECT_EQ(b.cols, (strings{"a", "b"}));

  // The other list readers refuse in both generations: a one-mode edge list
  // whose column labels differ from its row labels names 4 nodes for 2, a
  // two-mode one a third column.
  struct refusal {
    std::string what, dl, problem;
  };
  const refusal refusals[] = {
      {"edgelist1 other column labels",
       "DL N=2 FORMAT=EDGELIST1\nROW LABELS:\na b\nCOLUMN LABELS:\nc d\nLABELS EMBEDDED\nDATA:\na c\nb d\n",
       "Data file contains 4 nodes, not 2"},
      {"edgelist2 new column label",
       "DL NR=1 NC=2 FORMAT=EDGELIST2\nCOLUMN LABELS:\np q\nCOLUMN LABELS EMBEDDED\nDATA:\n1 q 2\n1 r 5\n",
       "3 alters (columns) found, not 2."},
  };
  for (const refusal& c : refusals) {
    SCOPED_TRACE(c.what);
    const std::string p = write("refused.txt", c.dl);
    for (const dlreadresult& r : {readfirst(p, 0), readsecond(p, 0)}) {
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.problem, c.problem);
    }
    EXPECT_EQ(boxes(), strings{});
  }

  // Without a scratch folder the list goes to the shared temporary folder
  // under a name of this process's own, never the bare shared name.
  const std::string kept = scratchfolder;
  scratchfolder.clear();
  const std::string reason = readfirst(many, 0).problem;
  scratchfolder = kept;
  const std::string lead = "All 3 labels are listed in ";
  const std::size_t at = reason.find(lead);
  ASSERT_NE(at, std::string::npos) << reason;
  const std::string own = reason.substr(at + lead.size(), reason.size() - at - lead.size() - 1);
  const std::filesystem::path shared = std::filesystem::temp_directory_path() / dldiagnosticsname;
  EXPECT_NE(own, shared.string());
  EXPECT_EQ(std::filesystem::path(own).parent_path(), shared.parent_path());
  std::ifstream ownin(own);
  std::stringstream owntext;
  owntext << ownin.rdbuf();
  EXPECT_EQ(owntext.str(), "a\nb\nc\n");
  std::filesystem::remove(own);
}

// A node number outside its bound (or no number) ends the reading with the
// item, its line and the file, in every list format and both generations:
// skipped, its tie would be missing from a matrix saved as complete.
TEST_F(DlLists, AnItemOutOfRangeEndsTheReadingNamingItsLine) {
  const struct {
    const char* what;
    const char* dl;
    const char* says;  // after "ERROR: Item "
  } cases[] = {
      {"edgelist1, node 7 of 3", "DL N=3 FORMAT=EDGELIST1\nDATA:\n1 2\n7 1\n2 3\n", "[7] on line 4"},
      {"edgelist1, node 0", "DL N=3 FORMAT=EDGELIST1\nDATA:\n1 2\n2 3\n\n3 0 2\n", "[0] on line 6"},
      {"edgelist2, column 4 of 3", "DL NR=2 NC=3 FORMAT=EDGELIST2\nDATA:\n2 4 1\n", "[4] on line 3"},
      {"edgelist2, row 3 of 2", "DL NR=2 NC=3 FORMAT=EDGELIST2\nDATA:\n3 1\n", "[3] on line 3"},
      {"nodelist1, alter 9", "DL N=3 FORMAT=NODELIST1\nDATA:\n1 2\n2 3 9\n", "[9] on line 4"},
      {"nodelist1b, alter 4", "DL N=3 FORMAT=NODELIST1B\nDATA:\n1 2\n2 3\n4\n", "[4] on line 5"},
      {"nodelist2, row x", "DL NR=2 NC=3 FORMAT=NODELIST2\nDATA:\nx 1\n", "[x] on line 3"},
      {"nodelist2b, column 5", "DL NR=2 NC=3 FORMAT=NODELIST2B\nDATA:\n1\n2 5\n#\n", "[5] on line 4"},
      {"rankedlist1, alter 0", "DL N=3 FORMAT=RANKEDLIST1\nDATA:\n1 3 0 2\n", "[0] on line 3"},
      {"rankedlist2, row -1", "DL NR=2 NC=3 FORMAT=RANKEDLIST2\nDATA:\n1 2\n-1 3\n", "[-1] on line 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string p = write("bad.txt", c.dl);
    for (const dlreadresult& r : {readfirst(p, 0), readsecond(p, 0)}) {
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.problem.substr(0, 12 + std::string(c.says).size()), "ERROR: Item " + std::string(c.says));
      EXPECT_NE(r.problem.find(" of " + p + " is not a number between 1 and "), std::string::npos) << r.problem;
    }
    EXPECT_EQ(boxes(), strings{});
  }
  // The bound the message names: the columns for a column, the rows for a row.
  const dlreadresult r = readfirst(write("bad.txt", "DL NR=2 NC=3 FORMAT=EDGELIST2\nDATA:\n3 1\n"), 0);
  EXPECT_EQ(r.problem, "ERROR: Item [3] on line 3 of " + file("bad.txt") + " is not a number between 1 and 2.");
}

TEST_F(DlLists, NodeList1NumbersRefuseABadId) {
  const std::string p = write("n.txt", "9 1 2\n1 2\n");
  for (const char* data : {"1 2\n9 1 2\n", "1 2\n"}) {
    write("n.txt", data);
    textfile f;
    ASSERT_EQ(opentextfile(f, p, 'R', true), 0);
    dlsource src(f);
    tsmat t;
    ASSERT_TRUE(t.allocsize(3, 3));
    strings msgs;
    const bool bad = std::string(data).size() > 4;
    EXPECT_EQ(readdlnodelist1numbers(src, t, msgs, false, true), !bad);
    EXPECT_EQ(t.fget(1, 2), 1);
    EXPECT_EQ(t.fget(2, 1), 0);
    EXPECT_EQ(msgs, strings{});
    EXPECT_EQ(src.problem, bad ? "ERROR: Item [9] on line 2 of " + p + " is not a number between 1 and 3." : "");
  }
}

TEST_F(DlLists, NodeList1LabelsSquaresTheMatrix) {
  const std::string p = write("l.txt", "a b\nc a\n");
  textfile f;
  ASSERT_EQ(opentextfile(f, p, 'R', true), 0);
  dlsource src(f);
  tsmat t;
  ASSERT_TRUE(t.allocsize(3, 4));
  strings msgs;
  EXPECT_EQ(readdlnodelist1labels(src, t, true, true, true, msgs, true), 0);
  EXPECT_EQ(msgs, strings{"ERROR: Unequal number of rows and columns -- impossible for nodelist1 format."});
  EXPECT_EQ(t.nr, 3);
  EXPECT_EQ(t.nc, 3);
  EXPECT_EQ(t.fget(1, 2), 1);
  EXPECT_EQ(t.fget(2, 1), 1);
  EXPECT_EQ(t.fget(3, 1), 1);
}

}  // namespace
}  // namespace vt::test
