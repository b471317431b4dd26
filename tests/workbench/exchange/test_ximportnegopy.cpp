// Data > Import text file > Negopy: small link and name files worked by
// hand, the log's notes, the refusals, and the dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "platform/forms/forms.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"
#include "tests/workbench/exchange/exchangelog.h"
#include "workbench/exchange/ximportnegopy.h"
#include "workbench/exchange/ximportnegopyform.h"

namespace vt::test {
namespace {

using namespace vt::forms;

// Drives the Negopy import over small name and link files and checks the dataset it saves, its log
// lines and its message boxes. Each test writes its inputs through files(), which also returns
// settings naming them. The import then runs directly on those settings, or through the scripted
// dialog, and the saved dataset is read back for comparison. The global importnegopy settings are
// shared with the dialog, so they are reset before and after each test.
class negopytest : public scriptedformtest {
 protected:
  negopytest() : scriptedformtest("negopy") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    outputfolder.clear();
    importnegopy = importnegopysettings{};
  }
  void TearDown() override {
    importnegopy = importnegopysettings{};
    scriptedformtest::TearDown();
  }
  // Each call overwrites the same two inputs, so a loop can call it once per case. The unnamed
  // streams close at the end of their statements, so the text is on disk before an import opens
  // it.
  importnegopysettings files(const std::string& names, const std::string& links, std::int32_t k) {
    std::ofstream(file("g.nam"), std::ios::binary) << names;
    std::ofstream(file("g.dat"), std::ios::binary) << links;
    importnegopysettings s;
    s.namefn = file("g.nam");
    s.linkfn = file("g.dat");
    s.outputfn = file("g");
    s.relations = k;
    return s;
  }
  // The newline on both sides makes this match a whole log line, so a longer line that merely
  // contains the text does not count.
  bool haslogline(const std::string& line) const {
    return lastlogtext(base).find("\n" + line + "\n") != std::string::npos;
  }
};

TEST_F(negopytest, LevelsLabelsAndNotes) {
  // Line 2 names (1, 2) again; line 3 is out of range and skipped whole,
  // so the next line is a link of its own (and out of range too); line 5
  // has a node below 1; the empty last line is no link.
  const importnegopysettings s =
      files("NAMES\n1  Ann Lee \n2\tBob\n5 Eve\n", "LINKS\n1 2 3 0.5\n1 2 4 1\n6 1\n9 9\n-1 2 7 7\n5 4 2 2\n\n", 2);
  ASSERT_TRUE(importnegopyfiles(s));
  const dsvalues v = readliteraldataset(file("g"));
  // The size comes from the highest number in the name file, 5. Nodes 6 and 9 in the links do not
  // enlarge it, and the unnamed nodes 3 and 4 still get rows with empty labels.
  ASSERT_EQ(v.nr, 5);
  ASSERT_EQ(v.nm, 3);
  EXPECT_EQ(v.mats, (std::vector<std::string>{"Overall", "Relation #1", "Relation #2"}));
  EXPECT_EQ(v.rows, (std::vector<std::string>{"Ann Lee", "Bob", "", "", "Eve"}));
  EXPECT_EQ(v.cols, v.rows);
  // Level 1 counts link lines, and the later levels add up their values. The pair (1, 2) occurs
  // twice, giving 2 here, then 3 + 4 = 7 and 0.5 + 1 = 1.5.
  EXPECT_EQ(v.at(1, 1, 2), 2);
  EXPECT_EQ(v.at(2, 1, 2), 7);
  EXPECT_EQ(v.at(3, 1, 2), 1.5);
  EXPECT_EQ(v.at(1, 5, 4), 1);
  EXPECT_EQ(v.at(2, 5, 4), 2);
  double total = 0;
  for (const auto& row : v.cells[0])
    for (double x : row) total += x;
  // Two links from 1 to 2 and one from 5 to 4 make 3, so no rejected line left a tie and no link
  // was mirrored into the opposite cell.
  EXPECT_EQ(total, 3);
  EXPECT_TRUE(haslogline("Warning: Nodes 1 and 2 occur 2 times in file " + s.linkfn + "."));
  EXPECT_TRUE(haslogline("         (see line number 2 in " + s.linkfn + ")"));
  EXPECT_TRUE(haslogline("Node indices (6,1) out of range at line 3."));
  EXPECT_TRUE(haslogline("Node indices (9,9) out of range at line 4."));
  EXPECT_TRUE(haslogline("Node indices (-1,2) out of range at line 5."));
  EXPECT_EQ(lastoutput, file("g"));
  EXPECT_TRUE(shownmessages().empty());
}

TEST_F(negopytest, ZeroRelationsGiveTheOverallLevelOnly) {
  ASSERT_TRUE(importnegopyfiles(files("x\n1 a\n2 b\n", "x\n2 1\n", 0)));
  const dsvalues v = readliteraldataset(file("g"));
  ASSERT_EQ(v.nm, 1);
  EXPECT_EQ(v.mats, (std::vector<std::string>{"Overall"}));
  // The link "2 1" fills row 2, column 1: the first node is the row. Without values the line still
  // counts as one tie.
  EXPECT_EQ(v.cells[0], (matrixrows{{0, 0}, {1, 0}}));
}

TEST_F(negopytest, RefusalsWriteNoDataset) {
  struct row {
    const char* what;
    std::string names, links;
    std::int32_t k;
    bool removelinks;
    std::string message;
  };
  const std::string badlinks = "ERROR: Unable to open file " + file("g.dat") + " for INPUT.";
  const std::vector<row> cases = {
      {"26 relations", "x\n1 a\n", "x\n", 26, false, "This procedure can only handle up to 25 relations."},
      {"no link file", "x\n1 a\n", "", 1, true, badlinks},
      {"a node number that is no integer", "x\n1 a\n", "x\n1 b\n", 0, false,
       "ERROR: \"b\" is not a node number (line 2 of file " + file("g.dat") + ")."},
      {"a value that is no number", "x\n2 a\n", "x\n1 2 y\n", 1, false,
       "ERROR: \"y\" is not a number (line 2 of file " + file("g.dat") + ")."},
      {"a node far too large", "x\n2000000000 a\n", "x\n", 1, false,
       "ERROR: Node number 2000000000 in file " + file("g.nam") + " is too large for this import."},
  };
  for (const row& c : cases) {
    // Drops the previous case's box, since the comparison below expects exactly one message.
    sys::scriptedhandler().clear();
    const importnegopysettings s = files(c.names, c.links, c.k);
    // The deletion has to follow files(), which has just written the link file again.
    if (c.removelinks) std::filesystem::remove(file("g.dat"));
    EXPECT_FALSE(importnegopyfiles(s)) << c.what;
    EXPECT_EQ(shownmessages(), std::vector<std::string>{c.message}) << c.what;
    EXPECT_FALSE(sys::fileexists(file("g.##h"))) << c.what;
  }
}

TEST_F(negopytest, DialogKeepsABadRelationCount) {
  // Only the written files matter here; the returned settings are dropped because the dialog has
  // to collect its own.
  files("x\n1 a\n2 b\n", "x\n1 2 5\n", 1);
  // The first answer presses OK with "one" as the count, which is refused. The dialog stays open,
  // so the second answer corrects that field alone and the file names already entered are kept.
  queue({answerform("TImportNegopyDlg",
                    [this](tform& f) {
                      f.set("InputFn", file("g.dat"));
                      // The link file proposes the name file and the output.
                      EXPECT_EQ(dynamic_cast<tedit&>(f.find("Inputlfn")).text(), "g.nam");
                      f.set("Inputlfn", file("g.nam"));
                      f.set("OutputFn", file("g"));
                      f.set("Nrelstr", "one");
                      return f.press("OkBtn");
                    }),
         answerform("", [](tform& f) {
           f.set("Nrelstr", "1");
           return f.press("OkBtn");
         })});
  runimportnegopy();
  EXPECT_EQ(shownmessages(), (std::vector<std::string>{"# of relations: not a whole number from 1 to 25: one"}));
  EXPECT_EQ(importnegopy.relations, 1);
  const dsvalues v = readliteraldataset(file("g"));
  ASSERT_EQ(v.nm, 2);
  // Level 1 is the overall count, so the value 5 of the single relation is found at level 2.
  EXPECT_EQ(v.at(2, 1, 2), 5);
  EXPECT_EQ(pendinganswers(), 0u);
}

}  // namespace
}  // namespace vt::test
