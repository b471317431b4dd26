#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/workbench/exchange/vtrunner.h"
#include "workbench/exchange/vt_importvnadlg.h"
#include "workbench/exchange/vt_importvnadlgform.h"

namespace vt::test {
namespace {

const char* const vnafriends =
    "*node data\n"
    "ID sex age\n"
    "1 M 20\n"
    "2 F ?\n"
    "10 ? 30\n"
    "*tie data\n"
    "from to friend advice\n"
    "1 2 1 0\n"
    "2 10 3 1\n"
    "10 1 1 5\n"
    "1 99 1 1\n";

class importvnatest : public scriptedformtest {
 protected:
  importvnatest() : scriptedformtest("importvna") {}
  importvnasettings settings(const std::string& text) {
    std::ofstream(file("in.vna")) << text;
    importvnasettings s;
    s.inputfn = file("in.vna");
    s.outputfn = file("net");
    s.afn = file("attr");
    return s;
  }
};

TEST_F(importvnatest, NodesSortByCharacterCodeInBothDatasets) {
  importvna(settings(vnafriends));
  dsvalues a = readliteraldataset(file("attr")), n = readliteraldataset(file("net"));
  const std::vector<std::string> order{"1", "10", "2", "99"};
  EXPECT_EQ(a.rows, order);
  EXPECT_EQ(n.rows, order);
  EXPECT_EQ(n.cols, order);
  EXPECT_EQ(a.cols, (std::vector<std::string>{"sex", "age"}));
  // sex coded M 1, F 2, ? 3; age numeric with the code stored as missing;
  // node 99, only in the ties, a row of zeros.
  EXPECT_EQ(a.cells[0], (matrixrows{{1, 20}, {3, 30}, {2, 1e38f}, {0, 0}}));
  ASSERT_EQ(n.nm, 2);
  EXPECT_EQ(n.mats, (std::vector<std::string>{"friend", "advice"}));
  EXPECT_EQ(n.cells[0], (matrixrows{{0, 0, 1, 1}, {1, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 0, 0}}));
  EXPECT_EQ(n.cells[1], (matrixrows{{0, 0, 0, 1}, {5, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}}));
  EXPECT_TRUE(shownmessages().empty());
}

TEST_F(importvnatest, TiesWithoutValuesAreOneRelation) {
  importvnasettings s = settings("*tie data\nfrom to\na b\nb c\n");
  s.absentmissing = true;
  importvna(s);
  dsvalues n = readliteraldataset(file("net"));
  EXPECT_EQ(n.mats, std::vector<std::string>{"Relation"});
  EXPECT_EQ(n.cells[0], (matrixrows{{1e38f, 1, 1e38f}, {1e38f, 1e38f, 1}, {1e38f, 1e38f, 1e38f}}));
  EXPECT_FALSE(std::filesystem::exists(file("attr.##h"))) << "no node data section";
}

TEST_F(importvnatest, BadTieSectionsSayWhy) {
  importvna(settings("*tie data\nfrom target weight\na b 1\n"));
  EXPECT_EQ(shownmessages(), std::vector<std::string>{"Tie Data section lacks From and/or To fields"});
  EXPECT_FALSE(std::filesystem::exists(file("net.##h")));
  sys::scriptedhandler().clear();
  importvna(settings("*tie data\nfrom to\na b\nc\n"));
  EXPECT_EQ(shownmessages(), std::vector<std::string>{"Problem: c or  not found in node id list."});
  EXPECT_EQ(readliteraldataset(file("net")).nr, 3);
  sys::scriptedhandler().clear();
  importvnasettings none = settings(vnafriends);
  none.network = none.attributes = false;
  std::filesystem::remove(file("net.##h"));
  importvna(none);
  EXPECT_FALSE(std::filesystem::exists(file("net.##h")));
  EXPECT_FALSE(std::filesystem::exists(file("attr.##h")));
}

// A header is measured against what a dataset holds as it is read: one
// wider is refused with the save's own reason and the sections after it are
// still read; one exactly as wide is saved. A file that gives nothing says so.
TEST_F(importvnatest, HeadersBeyondADatasetAreRefusedAsTheyAreRead) {
  auto names = [](int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += " v" + std::to_string(i);
    return s;
  };
  importvna(settings("*node data\nid" + names(32768) + "\n1 x\n*tie data\nfrom to\n1 2\n"));
  EXPECT_EQ(shownmessages(), std::vector<std::string>{"ERROR: Cannot save dataset " + file("attr") +
                                                      ": 32768 columns exceed the 32767 a dataset header holds."});
  EXPECT_FALSE(std::filesystem::exists(file("attr.##h")));
  dsvalues n = readliteraldataset(file("net"));
  EXPECT_EQ(n.rows, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(n.cells[0], (matrixrows{{0, 1}, {0, 0}}));

  sys::scriptedhandler().clear();
  importvna(settings("*node data\nid" + names(32767) + "\n1 5\n"));
  EXPECT_TRUE(shownmessages().empty());
  dsvalues a = readliteraldataset(file("attr"));
  ASSERT_EQ(a.cols.size(), 32767u);
  EXPECT_EQ(a.cols.back(), "v32767");
  EXPECT_EQ(a.cells[0][0][0], 5);

  sys::scriptedhandler().clear();
  importvna(settings("*other data\nx y\n"));
  EXPECT_EQ(shownmessages(), std::vector<std::string>{"No node or tie data could be read from " + file("in.vna") +
                                                      "; nothing was saved."});
}

using importvnavtrun = vtrunner;

TEST_F(importvnavtrun, TheDialogNamesBothDatasetsAfterTheFile) {
  std::ofstream(path("work/friends.vna")) << vnafriends;
  std::ofstream(path("vna.answers")) << "form TImportVnaDlg\nset \"Input file:\" = friends.vna\npress OK\n";
  result r = run(path("vna.answers"), {"VNA1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("IMPORT VNA FILE"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Legend for Attribute 1 (sex)"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(path("work/friends-Net.##h")));
  EXPECT_TRUE(std::filesystem::exists(path("work/friends-Attr.##h")));
}

}  // namespace
}  // namespace vt::test
