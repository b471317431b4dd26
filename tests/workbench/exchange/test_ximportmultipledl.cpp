// Data > Import text file > Multiple DL files: several files into one
// dataset with the files' names as matrix labels, or one dataset per file
// in the output folder, and the lists that write nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/utsmat3ds.h"
#include "platform/forms/forms.h"
#include "platform/forms/script.h"
#include "platform/system/files.h"
#include "tests/support/formfixture.h"
#include "tests/support/testsupport.h"
#include "workbench/exchange/ximportmultipledl.h"
#include "workbench/exchange/ximportmultipledlform.h"

namespace vt::test {
namespace {

using namespace vt::forms;

// The fixture tests write small DL files with write() and full(), pass their paths to
// runsinglefile() or runmultiplefiles(), then load the saved dataset and compare its labels and
// cells with what was written. Refused runs are judged by the return value, the exact messages
// shown and the dataset files, which must be absent or unchanged. Messages collect in the scripted
// handler, so loops over cases clear it before each run. outputfolder is shared state that decides
// where datasets go, and set-up empties it. The last two tests check how a dataset name is made
// from a path and how the form starts a run.
class multipledltest : public scriptedformtest {
 protected:
  multipledltest() : scriptedformtest("multipledl") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    // One test below points this global at a folder of its own; emptied here, that setting cannot
    // carry over into the next test.
    outputfolder.clear();
  }
  std::string write(const std::string& name, const std::string& text) const {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller gets the path. Binary mode keeps line ends and label bytes as given.
    std::ofstream(file(name), std::ios::binary) << text;
    return file(name);
  }
  // An n x n full matrix whose every cell holds v.
  std::string full(const std::string& name, std::int32_t n, int v) const {
    std::string text = "DL N=" + std::to_string(n) + "\nFORMAT=FULLMATRIX\nDATA:\n";
    for (std::int32_t i = 0; i < n; ++i) {
      for (std::int32_t j = 0; j < n; ++j) text += std::to_string(v) + " ";
      text += "\n";
    }
    return write(name, text);
  }
  static std::vector<std::string> levellabels(const tsmat3ds& m) {
    std::vector<std::string> out;
    for (std::int32_t k = 1; k <= m.nm; ++k) out.push_back(m.getmatlabel(k));
    return out;
  }
};

TEST_F(multipledltest, FilesStackIntoOneDatasetLabelledByName) {
  const std::vector<std::string> files = {full("a.txt", 10, 1), full("b.txt", 10, 2), full("c.dl", 10, 3)};
  ASSERT_TRUE(runsinglefile(files, "Multiple"));
  tsmat3ds m;
  ASSERT_TRUE(m.load(file("Multiple")));
  ASSERT_EQ(m.nm, 3);
  EXPECT_EQ(m.nr, 10);
  EXPECT_EQ(levellabels(m), (std::vector<std::string>{"a.txt", "b.txt", "c.dl"}));
  // File k was filled with the value k, so one cell is enough to tell which file a level came
  // from.
  for (std::int32_t k = 1; k <= 3; ++k) EXPECT_EQ(m.getvalue(k, 4, 7), k);
}

// A file with one matrix gives its plain name, a file's own matrix labels win over its name, and a
// file with several unlabelled matrices gets its name plus a number, as in net.txt1 and net.txt2.
TEST_F(multipledltest, OwnMatrixLabelsKeptAndNumberedNamesForTheRest) {
  const std::string two = write("two.txt", "DL N=2 NM=2\nMATRIX LABELS:\nlike help\nDATA:\n1 1 1 1\n2 2 2 2\n");
  const std::string net = write("net.txt", "DL N=2 NM=2\nDATA:\n3 3 3 3\n4 4 4 4\n");
  ASSERT_TRUE(runsinglefile({full("one.txt", 2, 5), two, net}, "stack"));
  tsmat3ds m;
  ASSERT_TRUE(m.load(file("stack")));
  EXPECT_EQ(levellabels(m), (std::vector<std::string>{"one.txt", "like", "help", "net.txt1", "net.txt2"}));
  // Levels follow the order of the list, then the order inside each file: 5 from one.txt, 1 and 2
  // from two.txt, 3 and 4 from net.txt.
  const float want[] = {5, 1, 2, 3, 4};
  for (std::int32_t k = 1; k <= 5; ++k) EXPECT_EQ(m.getvalue(k, 2, 1), want[k - 1]) << k;
}

TEST_F(multipledltest, ListsThatWriteNothing) {
  struct row {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::string> says;
  };
  const std::string a = full("a.txt", 3, 1);
  const std::string big = full("big.txt", 4, 1);
  const std::string arrays = write("arr.txt", "DL N=3\nFORMAT=EDGEARRAY1\nDATA:\n1 2 1\n");
  const row cases[] = {
      {"sizes differ", {a, big}, {multipledlsizemessage}},
      {"missing first file", {file("nosuch.txt"), a}, {multipledlsizemessage}},
      {"edge arrays only", {arrays}, {multipledlarraymessage}},
  };
  for (const row& c : cases) {
    SCOPED_TRACE(c.name);
    sys::scriptedhandler().clear();
    EXPECT_FALSE(runsinglefile(c.files, "none"));
    EXPECT_EQ(shownmessages(), c.says);
    // All cases share the name "none", so a header left by one case would also fail those after
    // it.
    EXPECT_FALSE(sys::fileexists(file("none.##h")));
  }
}

TEST_F(multipledltest, FilesWithOtherLabelsAreMatchedByLabel) {
  // The same three people in three orders: listed, listed otherwise (two
  // matrices, both in that order) and embedded in an edge list (bob, cid,
  // ann as met). Each tie must stay between the people it names.
  const std::string a = write("a.txt", "DL N=3\nLABELS:\nann bob cid\nDATA:\n0 1 0\n0 0 0\n0 0 0\n");
  const std::string b =
      write("b.txt", "DL N=3 NM=2\nLABELS:\ncid bob ann\nDATA:\n0 1 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n1 0 0\n");
  const std::string c =
      write("c.txt", "DL N=3 FORMAT=EDGELIST1\nLABELS EMBEDDED\nDATA:\nbob cid 2\ncid ann 3\nann bob 4\n");
  ASSERT_TRUE(runsinglefile({a, b, c}, "people"));
  EXPECT_EQ(shownmessages(), std::vector<std::string>{});
  tsmat3ds m;
  ASSERT_TRUE(m.load(file("people")));
  ASSERT_EQ(m.nm, 4);
  // The first file's label order is the dataset's order, whatever order the later files use.
  for (std::int32_t i = 1; i <= 3; ++i)
    EXPECT_EQ(m.rdvn.sget(i), (std::vector<std::string>{"ann", "bob", "cid"})[i - 1]);
  // ann 1, bob 2, cid 3: ann->bob; cid->bob; ann->cid; the cycle bob->cid,
  // cid->ann, ann->bob.
  const std::vector<std::vector<float>> want = {{0, 1, 0, 0, 0, 0, 0, 0, 0},
                                                {0, 0, 0, 0, 0, 0, 0, 1, 0},
                                                {0, 0, 1, 0, 0, 0, 0, 0, 0},
                                                {0, 4, 0, 0, 0, 2, 3, 0, 0}};
  for (std::int32_t k = 1; k <= 4; ++k)
    for (std::int32_t i = 1; i <= 3; ++i)
      for (std::int32_t j = 1; j <= 3; ++j)
        EXPECT_EQ(m.getvalue(k, i, j), want[k - 1][(i - 1) * 3 + (j - 1)]) << k << " " << i << " " << j;
}

TEST_F(multipledltest, LabelsThatDoNotMatchRefuseAndSaveNothing) {
  const std::string a = write("a.txt", "DL N=3\nLABELS:\nann bob cid\nDATA:\n0 1 0\n0 0 0\n0 0 0\n");
  // Saves a good dataset first, so that the refused runs below have something to damage; its
  // header and data bytes are kept for comparison.
  ASSERT_TRUE(runsinglefile({a, a}, "kept"));
  const std::string before = readfile(file("kept.##h")) + readfile(file("kept.##d"));
  struct row {
    const char* name;
    std::string dl;
    std::vector<std::string> says;
  };
  const row cases[] = {
      {"another person",
       "DL N=3\nLABELS:\nann bob dan\nDATA:\n0 0 0\n0 0 0\n0 0 0\n",
       {"its row label \"dan\" is not among those of the first file"}},
      {"a label twice",
       "DL N=3\nLABELS:\nann bob bob\nDATA:\n0 0 0\n0 0 0\n0 0 0\n",
       {"its row label \"bob\" repeats, so rows cannot be matched by label"}},
      {"no labels", "DL N=3\nDATA:\n0 0 0\n0 0 0\n0 0 0\n", {"it has no row labels, where the first file has"}},
      // Two of the three people named: the reader shrinks the matrix, says
      // so, and the smaller matrix fits no level of the dataset.
      {"fewer nodes",
       "DL N=3 FORMAT=NODELIST1\nLABELS EMBEDDED\nDATA:\nann bob\n",
       {"Reading " + file("other.txt") + " noted:\nWARNING: Only 2 nodes found.",
        "its data hold 2 x 2 nodes, not the 3 x 3 of the header"}},
  };
  for (const row& c : cases) {
    SCOPED_TRACE(c.name);
    sys::scriptedhandler().clear();
    const std::string other = write("other.txt", c.dl);
    // The unfit file stands between two good ones, so the refusal comes after a level that fits
    // and must still leave the old dataset alone.
    EXPECT_FALSE(runsinglefile({a, other, a}, "kept"));
    const std::vector<std::string> shown = shownmessages();
    // Has to be an ASSERT: back() below needs a non-empty list, and equal sizes guarantee that
    // because every case expects at least one message.
    ASSERT_EQ(shown.size(), c.says.size());
    // Only the shrunken node list gives two messages, the reader's note and then the refusal; in
    // the other cases the single message is the refusal checked next.
    if (shown.size() == 2) {
      EXPECT_EQ(shown[0], c.says[0]);
    }
    EXPECT_EQ(shown.back(),
              "ERROR: Matrix 1 of " + other + " cannot be imported: " + c.says.back() + ". Nothing was saved.");
    EXPECT_EQ(readfile(file("kept.##h")) + readfile(file("kept.##d")), before);
  }
}

TEST_F(multipledltest, ReadersNotesAreShownAndLabelsKeepTheirText) {
  // A bad id refuses its file, naming its line: into one dataset nothing is
  // saved; one dataset a file keeps those before it and saves none for it.
  const std::string bad = write("bad.txt", "DL N=2 FORMAT=NODELIST1\nDATA:\n1 2\n9 1 2\n");
  const std::string names = write("names.txt", "DL N=2\nLABELS:\n\"Zo\xC3\xAB\" \"\xE6\x9D\x8E\"\nDATA:\n0 1\n1 0\n");
  const std::string why = "ERROR: Item [9] on line 4 of " + bad + " is not a number between 1 and 2.";
  // The combined run must come first. The run with a dataset per file saves names.##h, which would
  // break the check that the combined run left none.
  for (bool one : {true, false}) {
    SCOPED_TRACE(one ? "one dataset" : "a dataset each");
    sys::scriptedhandler().clear();
    EXPECT_FALSE(one ? runsinglefile({names, bad}, "bad") : runmultiplefiles({names, bad}));
    EXPECT_EQ(shownmessages(), std::vector<std::string>{why});
    // One check serves both runs: "bad" is the name asked for in the combined run and also the
    // name bad.txt would get as a dataset of its own.
    EXPECT_FALSE(std::filesystem::exists(file("bad.##h")));
    EXPECT_EQ(std::filesystem::exists(file("names.##h")), !one);
  }
  // Removes what the loop saved, so the load below can only find a dataset written by the next
  // run.
  std::filesystem::remove(file("names.##h"));
  std::filesystem::remove(file("names.##d"));
  ASSERT_TRUE(runmultiplefiles({names}));
  ASSERT_TRUE(runsinglefile({names, names}, "both"));
  for (const std::string ds : {"names", "both"}) {
    tsmat3ds m;
    ASSERT_TRUE(m.load(file(ds)));
    // The labels hold multi-byte characters and must come back byte for byte, from rows as well as
    // columns, since one LABELS list names both.
    EXPECT_EQ(m.rdvn.sget(1), "Zo\xC3\xAB") << ds;
    EXPECT_EQ(m.cdvn.sget(2), "\xE6\x9D\x8E") << ds;
  }
}

TEST_F(multipledltest, EachFileItsOwnDatasetInTheOutputFolder) {
  const std::string out = file("out");
  std::filesystem::create_directories(out);
  outputfolder = out;
  std::filesystem::create_directories(file("sub"));
  const std::string b = write("sub/b.dl", "DL N=2 NM=2\nDATA:\n1 2 3 4\n5 6 7 8\n");
  // The missing last file does not make the run fail: it still returns true and the two files
  // before it are saved.
  ASSERT_TRUE(runmultiplefiles({full("a.txt", 3, 7), b, file("nosuch.txt")}));
  tsmat3ds m;
  ASSERT_TRUE(m.load(out + "/a"));
  EXPECT_EQ(m.getvalue(1, 3, 3), 7);
  ASSERT_TRUE(m.load(out + "/b"));
  ASSERT_EQ(m.nm, 2);
  // The second matrix of b.dl is 5 6 / 7 8, so row 2, column 1 holds 7.
  EXPECT_EQ(m.getvalue(2, 2, 1), 7);
  // The dataset goes to the output folder and not beside its input in sub.
  EXPECT_FALSE(sys::fileexists(file("sub/b.##h")));
}

TEST(multipledlname, NamesHoldNoFolderParts) {
  struct row {
    const char* file;
    const char* name;
  } cases[] = {
      {"a.txt", "a"}, {"dir/b.dl", "b"}, {"C:\\data\\net.txt", "net"}, {"../../up.txt", "up"}, {"x..y.txt", "xy"}};
  for (const row& c : cases) EXPECT_EQ(multipledlname(c.file), c.name) << c.file;
}

TEST_F(multipledltest, TheFormShowsTheCombinedNameOnlyForTheFirstOption) {
  Timportmultipledl& f = importmultipledlform();
  EXPECT_EQ(f.RadioGroup1->itemindex(), 1);
  EXPECT_FALSE(f.poutput->visible());
  // Setting the index is enough to show the name field; the test calls no handler itself.
  f.RadioGroup1->setitemindex(0);
  EXPECT_TRUE(f.poutput->visible());
  EXPECT_EQ(f.poutput->text(), "Multiple");

  // OK runs the chosen option on the memo's files.
  f.Memo1->setlines({full("m1.txt", 2, 1), "", full("m2.txt", 2, 2)});
  f.poutput->settext("both");
  // The answer has to be queued before showmodal(), which then finds it and presses OK in place of
  // a user.
  queue(answerform("Timportmultipledl", [](tform& form) { return form.press("OkButton"); }));
  EXPECT_EQ(f.showmodal(), mrok);
  tsmat3ds m;
  ASSERT_TRUE(m.load(file("both")));
  EXPECT_EQ(m.nm, 2);
  // Puts back the option that the first check of this test expects and empties the file list, as
  // the form is held by reference and may outlive the test.
  f.RadioGroup1->setitemindex(1);
  f.Memo1->clear();
}

}  // namespace
}  // namespace vt::test
