// Figurant plot files: the writer's lines, the reader's forms and refusals,
// round trips, the coordinate and attribute entries, and both commands from
// their dialogs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/firstgen/ubmatrix.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "platform/forms/forms.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"
#include "tests/workbench/exchange/exchangelog.h"
#include "formats/figurant/ufigurant.h"
#include "workbench/exchange/xfigurant.h"
#include "workbench/exchange/xfigurantform.h"

namespace vt::test {
namespace {

using namespace vt::forms;

// Drives the writer and reader directly through small matrices built in memory, and the two
// commands through scripted dialogs. Import and export keep their answers in globals, which are
// reset before and after a test so that no test starts from another's entries. The helpers use
// fixed names, out.fgt for what is written and in.fgt for what is read.
class figuranttest : public scriptedformtest {
 protected:
  figuranttest() : scriptedformtest("figurant") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    outputfolder.clear();
    importfigurant = importfigurantsettings{};
    exportfigurant = exportfigurantsettings{};
  }
  void TearDown() override {
    importfigurant = importfigurantsettings{};
    exportfigurant = exportfigurantsettings{};
    scriptedformtest::TearDown();
  }
  // Builds a square network from rows. Labels, when given, must be at least as many as the rows,
  // because one is read for each; they go to rows and columns alike.
  static std::unique_ptr<simatrix> net(const matrixrows& rows, const std::vector<std::string>& labels = {}) {
    auto p = std::make_unique<simatrix>();
    simatrix& m = *p;
    const auto n = static_cast<std::int32_t>(rows.size());
    fillrows(m, rows);
    if (!labels.empty()) {
      m.alloclabels(0);
      for (std::int32_t i = 1; i <= n; ++i) {
        m.rdvn.sput(i, labels[i - 1]);
        m.cdvn.sput(i, labels[i - 1]);
      }
    }
    return p;
  }
  static std::unique_ptr<smatrix> values(const matrixrows& rows) {
    auto p = std::make_unique<smatrix>();
    fillrows(*p, rows);
    return p;
  }
  // The file written, line ends as LF.
  std::string written(const std::unique_ptr<simatrix>& n, const smatrix& crd, smatrix& att) {
    EXPECT_EQ(writefigurant(file("out.fgt"), *n, crd, att), 0);
    return lftext(file("out.fgt"));
  }
  // Binary mode keeps the bytes exactly as the case gives them, and the temporary stream is closed
  // before the reader opens the file. The result is the reader's code: 0 for a file read, 2 for
  // one refused.
  smallint read(const std::string& text, bmatrix& n, smatrix& crd, bool& hascoords) {
    std::ofstream(file("in.fgt"), std::ios::binary) << text;
    return readfigurant(file("in.fgt"), n, crd, hascoords);
  }
  // Matrices count from 1 and the vectors from 0, hence the shift by one. Cells are fetched as
  // integers, so this suits networks and not coordinates.
  static std::vector<std::vector<int>> cells(const matrix& m) {
    std::vector<std::vector<int>> out(static_cast<std::size_t>(m.nr));
    for (std::int32_t i = 1; i <= m.nr; ++i)
      for (std::int32_t j = 1; j <= m.nc; ++j) out[i - 1].push_back(m.iget(i, j));
    return out;
  }
};

TEST_F(figuranttest, WriterLines) {
  // Matrices that were never filled stand for "no coordinates" and "no attributes".
  smatrix none, noatt;
  // A value above 9 is 9; missing (0 once loaded as integers) and negative 0.
  EXPECT_EQ(written(net({{0, 12, -3}, {1, 0, 0}, {5, 0, 0}}), none, noatt), "3\n!nc !nl \n090\n100\n500\n");
  // Coordinates and labels: 10.5 each, two blanks, the label in 10; a
  // longer label whole.
  EXPECT_EQ(written(net({{0, 1}, {1, 0}}, {"a", "a_long_label"}), *values({{0.1, -2.5}, {12.25, 0}}), noatt),
            "2\n   0.10000   -2.50000           a\n  12.25000    0.00000  a_long_label\n01\n10\n");
  // Attributes without labels: the actor numbers, "!nc " first, the
  // selected columns in the list's order with 2 decimals, then the names.
  auto attp = values({{1.5, 20, 7}, {2, 30, 8}});
  smatrix& att = *attp;
  att.alloclabels(1);
  att.cdvn.sput(1, "age");
  att.cdvn.sput(2, "size");
  att.cdvn.sput(3, "rank");
  // The selection list holds column numbers in the order wanted. With 3 and then 1, rank comes
  // before age and size is left out, both in the actor lines and in the closing "fields =" line.
  att.cdsl.allocsize(2);
  att.cdsl.iput(1, 3);
  att.cdsl.iput(2, 1);
  EXPECT_EQ(written(net({{0, 0}, {0, 0}}), none, att),
            "2\n!nc            1 7.00 1.50\n           2 8.00 2.00\n00\n00\nfields =  rank age\n");
  // A missing value is "?", so the column after it stays in its place.
  att.fput(2, 3, static_cast<float>(missingvalue));
  const std::string holed = written(net({{0, 0}, {0, 0}}), none, att);
  EXPECT_EQ(holed, "2\n!nc            1 7.00 1.50\n           2 ? 2.00\n00\n00\nfields =  rank age\n");
  // Splits the second actor's line at blanks, as a reader of the file would. If the missing rank
  // were left blank instead of "?", the 2.00 of age would be taken for the rank.
  std::istringstream second(holed.substr(holed.find("   2")));
  std::string label, rank, age;
  second >> label >> rank >> age;
  EXPECT_TRUE(ismissingstr(rank)) << rank;
  EXPECT_EQ(age, "2.00");
}

TEST_F(figuranttest, ReaderForms) {
  struct row {
    const char* what;
    std::string text;
    std::vector<std::vector<int>> cells;
    std::vector<std::string> labels;
  };
  // A matrix line that starts with a blank is read as numbers, otherwise as one digit per cell. In
  // " 2 x,3" the comma separates and the word counts as 0, giving 2 0 3; in "0a7" the letter
  // counts as 0, giving 0 0 7.
  const std::vector<row> cases = {
      {"flags alone", "2\n!nc !nl \n01\n10\n", {{0, 1}, {1, 0}}, {}},
      {"labels after !nc, upper-cased, first word only",
       "2\n!nc  ann\n  bo b\n01\n00\n",
       {{0, 1}, {0, 0}},
       {"ANN", "BO"}},
      {"labels start on the next line", "2\n!nc\nx\ny\n11\n01\n", {{1, 1}, {0, 1}}, {"X", "Y"}},
      // Blank, 1, blank, 0: numbers; "10" digits; a short line a row of 0.
      {"number and digit rows", "3\n!nc !nl\n 1 0 2\n109\n1\n", {{1, 0, 2}, {1, 0, 9}, {0, 0, 0}}, {}},
      {"commas and words in number rows", "3\n!nc !nl\n 2 x,3\n 1 1 1\n0a7\n", {{2, 0, 3}, {1, 1, 1}, {0, 0, 7}}, {}},
  };
  for (const row& c : cases) {
    bmatrix n;
    smatrix crd;
    // Starts as true, so the check below passes only if the reader itself sets it to false.
    bool hascoords = true;
    ASSERT_EQ(read(c.text, n, crd, hascoords), 0) << c.what;
    EXPECT_FALSE(hascoords) << c.what;
    EXPECT_EQ(cells(n), c.cells) << c.what;
    std::vector<std::string> labels;
    // A file without labels must leave the label vector without values, so the list stays empty
    // for those cases.
    if (n.rdvn.hasval())
      for (std::int32_t i = 1; i <= n.nr; ++i) labels.push_back(n.rdvn.sget(i));
    EXPECT_EQ(labels, c.labels) << c.what;
  }
  // Words and letters among the cells are read as 0 without a message.
  EXPECT_TRUE(shownmessages().empty());
}

TEST_F(figuranttest, ReaderRefusesWhatIsNoFigurantFile) {
  struct row {
    std::string text;
    std::vector<std::string> messages;
  };
  const std::string bad = "ERROR: File " + file("in.fgt") + " not a valid Figurant file.";
  // The first line must be a number of actors above 0, and that number is held against the lines
  // present before it is accepted. In the last case the second line is no "!nc" line, so it is
  // read as coordinates; the message quotes "Y" for the "y" in the file because the text is put in
  // capitals first.
  const std::vector<row> cases = {
      {"three\n", {bad}},
      {"0\n", {bad}},
      {"", {bad}},
      // More actors than the file has lines.
      {"900000\n!nc !nl\n", {bad}},
      {"2\n 1.0 y a\n 2 3 b\n00\n00\n", {"Not a valid floating point value: Y", bad}},
  };
  for (const row& c : cases) {
    // Cleared for each case, since the messages are compared as a whole list.
    sys::scriptedhandler().clear();
    bmatrix n;
    smatrix crd;
    bool hascoords = false;
    EXPECT_EQ(read(c.text, n, crd, hascoords), 2) << c.text;
    EXPECT_EQ(shownmessages(), c.messages) << c.text;
  }
}

TEST_F(figuranttest, RoundTrips) {
  smatrix none, noatt;
  // Without coordinates, labels or attributes: the same network back.
  const auto plain = net({{0, 1, 0}, {1, 0, 3}, {0, 0, 0}});
  written(plain, none, noatt);
  bmatrix back;
  smatrix crd;
  bool hascoords = true;
  ASSERT_EQ(readfigurant(file("out.fgt"), back, crd, hascoords), 0);
  EXPECT_FALSE(hascoords);
  EXPECT_EQ(cells(back), cells(*plain));
  EXPECT_FALSE(back.rdvn.hasval());
  // With coordinates and labels: labels in capitals, coordinates to 5 decimals.
  written(net({{0, 1}, {1, 0}}, {"ann", "Bob Lee"}), *values({{0.123456, -7}, {1e-6, 3.5}}), noatt);
  // Reads into the same matrices as before, so the earlier network and its lack of labels must be
  // fully replaced.
  ASSERT_EQ(readfigurant(file("out.fgt"), back, crd, hascoords), 0);
  ASSERT_TRUE(hascoords);
  EXPECT_EQ(back.rdvn.sget(1), "ANN");
  // A label ends at the first blank when read, so "Bob Lee" returns as "BOB". The network and the
  // coordinates receive the same labels.
  EXPECT_EQ(back.rdvn.sget(2), "BOB");
  EXPECT_EQ(crd.rdvn.sget(2), "BOB");
  EXPECT_FLOAT_EQ(crd.fget(1, 1), 0.12346f);
  EXPECT_FLOAT_EQ(crd.fget(1, 2), -7);
  // 1e-6 is written with 5 decimals as 0.00000 and so comes back as exactly 0, while 0.123456
  // comes back as 0.12346.
  EXPECT_FLOAT_EQ(crd.fget(2, 1), 0);
  EXPECT_FLOAT_EQ(crd.fget(2, 2), 3.5f);
  EXPECT_EQ(back.title, "Adjacency information from FIGURANT file " + file("out.fgt"));
  EXPECT_EQ(crd.title, "Point coordinates from FIGURANT file " + file("out.fgt"));
}

TEST_F(figuranttest, CoordinateAndAttributeEntries) {
  // 1 is no coordinates, 2 is MDS, 3 is random and 4 is the name of a dataset. The keywords count
  // only in capitals, so a dataset called "random" or "mds" can still be named in lower case.
  const std::vector<std::pair<std::string, std::int32_t>> choices = {
      {"", 1}, {"NONE", 1}, {"MDS", 2}, {"RANDOM", 3}, {"random", 4}, {"mds", 4}, {"crd", 4}};
  for (const auto& [entry, want] : choices) EXPECT_EQ(figurantcoordchoice(entry), want) << entry;

  writeliteraldataset(file("att"), {{{1, 2, 3}, {4, 5, 6}}});
  smatrix att;
  // Columns may follow the dataset name. The selection keeps the order typed, 3 before 1, which is
  // the order the writer uses; with no list, all three columns are selected.
  ASSERT_TRUE(figurantloadattributes(file("att") + " cols 3, 1", att));
  ASSERT_EQ(att.cdsl.n, 2);
  EXPECT_EQ(att.cdsl.iget(1), 3);
  EXPECT_EQ(att.cdsl.iget(2), 1);
  smatrix all;
  ASSERT_TRUE(figurantloadattributes(file("att"), all));
  EXPECT_EQ(all.cdsl.n, 3);
  smatrix rows;
  EXPECT_FALSE(figurantloadattributes(file("att") + " ROWS 1", rows));
  smatrix outside;
  EXPECT_FALSE(figurantloadattributes(file("att") + " 4", outside));
  // Just two messages after four loads: the two accepted entries showed none, a row list is
  // refused as such, and column 4 is refused because the dataset has three.
  EXPECT_EQ(shownmessages(), (std::vector<std::string>{"Sorry, this procedure can only work with column attributes.",
                                                       "ERROR: Column 4 is not in dataset " + file("att") + "."}));
}

TEST_F(figuranttest, ExportRefusesAndAsksAgain) {
  writeliteraldataset(file("rect"), {{{0, 1, 0}, {1, 0, 0}}});
  writeliteraldataset(file("net"), {{{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}});
  writeliteraldataset(file("att"), {{{1}, {2}}});
  // Makes one complete filling of the dialog. The names are captured by value, as the answer runs
  // long after this call has returned. The coordinate and attribute boxes are set even when empty,
  // so nothing entered in a previous pass remains in them.
  auto pass = [this](const std::string& netfn, const std::string& crd, const std::string& att) {
    return answerform("TExportFigurDlg", [=, this](tform& f) {
      f.set("InputNetFn", file(netfn));
      f.set("InputCoordFn", crd);
      f.set("NodeAtt", att);
      f.set("OutputFn", file("out.fgt"));
      return f.press("OKBtn");
    });
  };
  // Three passes that fail for different reasons, then a cancel. A refused pass must show the
  // dialog again, or the answers after it would stay in the queue.
  queue({pass("rect", "", ""), pass("net", "random", ""), pass("net", "", file("att")),
         answerform("TExportFigurDlg", [](tform& f) { return f.press("CancelBtn"); })});
  runexportfigurant();
  const std::vector<std::string> shown = shownmessages();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "ERROR: matrix " + file("rect") + " is not square!");
  // Lower-case "random" names a dataset, which does not exist.
  EXPECT_NE(shown[1].find("random"), std::string::npos);
  EXPECT_EQ(shown[2], "ERROR: The node attributes have 2 rows, but matrix " + file("net") + " has 3 actors.");
  EXPECT_FALSE(sys::fileexists(file("out.fgt")));
  EXPECT_EQ(pendinganswers(), 0u);
}

TEST_F(figuranttest, ExportRandomCoordinatesAndImportThem) {
  writeliteraldataset(file("net"), {{{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}}, {"a", "b", "c"}, {"a", "b", "c"});
  std::string caption;
  queue({answerform("TExportFigurDlg",
                    [this](tform& f) {
                      f.set("InputNetFn", file("net"));
                      f.set("InputCoordFn", "RANDOM");
                      f.set("OutputFn", file("net.fgt"));
                      return f.press("OKBtn");
                    }),
         answerform("TLogOutput", [&](tform& f) {
           caption = f.caption();
           return f.press("CloseButton");
         })});
  runexportfigurant();
  // The window that opens after the export is titled with the name of the file written.
  EXPECT_EQ(caption, file("net.fgt"));
  bmatrix back;
  smatrix crd;
  bool hascoords = false;
  ASSERT_EQ(readfigurant(file("net.fgt"), back, crd, hascoords), 0);
  ASSERT_TRUE(hascoords);
  // Random positions cannot be compared with fixed numbers, so only their range, -1 to 1, is
  // checked.
  for (std::int32_t i = 1; i <= 3; ++i)
    for (std::int32_t k = 1; k <= 2; ++k) {
      EXPECT_GE(crd.fget(i, k), -1);
      EXPECT_LE(crd.fget(i, k), 1);
    }
  EXPECT_EQ(cells(back), (std::vector<std::vector<int>>{{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}));

  // The import of that file into two datasets.
  queue({answerform("TImportFigurDlg", [this](tform& f) {
    f.set("InputFn", file("net.fgt"));
    // Choosing the input proposes both output names from it, without folder or extension; the
    // coordinates get "_Coords" added. The test then replaces them with names of its own, which
    // keeps the import apart from the dataset net that the export started from.
    EXPECT_EQ(dynamic_cast<tedit&>(f.find("OutputNetFn")).text(), "net");
    EXPECT_EQ(dynamic_cast<tedit&>(f.find("OutputCoordFn")).text(), "net_Coords");
    f.set("OutputNetFn", file("fnet"));
    f.set("OutputCoordFn", file("fcrd"));
    return f.press("OKBtn");
  })});
  runimportfigurant();
  // The import makes two datasets, and the network is the one remembered as the last output.
  EXPECT_EQ(lastoutput, file("fnet"));
  const dsvalues n = readliteraldataset(file("fnet"));
  ASSERT_EQ(n.nm, 1);
  EXPECT_EQ(n.rows, (std::vector<std::string>{"A", "B", "C"}));
  // The file holds one digit per cell, so the values fit the byte type.
  EXPECT_EQ(n.dt, bytedt);
  const dsvalues c = readliteraldataset(file("fcrd"));
  ASSERT_EQ(c.nr, 3);
  // Compared with the values read directly from the same file, which already carry its rounding to
  // 5 decimals.
  EXPECT_NEAR(c.at(1, 1, 1), crd.fget(1, 1), 1e-6);
  EXPECT_EQ(pendinganswers(), 0u);
}

TEST_F(figuranttest, ImportOfABadFileAsksAgain) {
  // The first line should be the number of actors, so "x" is refused and the dialog comes back for
  // the cancel.
  std::ofstream(file("bad.fgt"), std::ios::binary) << "x\n";
  queue({answerform("TImportFigurDlg",
                    [this](tform& f) {
                      f.set("InputFn", file("bad.fgt"));
                      return f.press("OKBtn");
                    }),
         answerform("TImportFigurDlg", [](tform& f) { return f.press("CancelBtn"); })});
  runimportfigurant();
  EXPECT_EQ(shownmessages(),
            (std::vector<std::string>{"ERROR: File " + file("bad.fgt") + " not a valid Figurant file."}));
  EXPECT_EQ(pendinganswers(), 0u);
}

// A dataset that cannot be written (each rename of the save failing in
// turn): the reason once, the log so far, no dataset of the import kept,
// and the dialog again. A folder that does not exist is refused by its box
// before anything is read.
TEST_F(figuranttest, ImportIntoAFolderThatDoesNotExistSaysSo) {
  smatrix att;
  // Makes the one valid file that the passes of both loops import; what varies is only where and
  // how the saving goes wrong.
  written(net({{0, 1}, {1, 0}}), *values({{0.5, -0.5}, {-0.5, 0.5}}), att);
  for (const char* failing : {"1", "2", "3", "4"}) {
    SCOPED_TRACE(std::string("rename ") + failing);
    // Leftover answers, log records and messages are dropped before each pass, since the checks
    // below count them.
    forms::resetscript();
    sys::clearstartrecords();
    sys::scriptedhandler().clear();
    queue({answerform("TImportFigurDlg",
                      [this](tform& f) {
                        f.set("InputFn", file("out.fgt"));
                        f.set("OutputNetFn", file("fnet"));
                        f.set("OutputCoordFn", file("fcrd"));
                        return f.press("OKBtn");
                      }),
           answerform("TImportFigurDlg", [](tform& f) { return f.press("CancelBtn"); })});
    ::setenv("VT_FAILSAVE", failing, 1);
    runimportfigurant();
    ::unsetenv("VT_FAILSAVE");
    // The failure setting is already removed at this point. ASSERT leaves the test at once, so
    // with the check placed earlier a failing pass would leave the setting on for later tests.
    ASSERT_EQ(shownmessages().size(), 1u);
    EXPECT_NE(shownmessages()[0].find("Cannot save dataset"), std::string::npos) << shownmessages()[0];
    EXPECT_FALSE(sys::startrecords().empty()) << "the log so far is shown";
    // Neither dataset may remain, whichever rename failed: when the failure comes late, what was
    // already saved has to be taken away again.
    EXPECT_FALSE(std::filesystem::exists(file("fnet.##h")));
    EXPECT_FALSE(std::filesystem::exists(file("fcrd.##h")));
    EXPECT_EQ(pendinganswers(), 0u);
  }
  for (const char* where : {"OutputNetFn", "OutputCoordFn"}) {
    SCOPED_TRACE(where);
    forms::resetscript();
    sys::clearstartrecords();
    sys::scriptedhandler().clear();
    queue({answerform("TImportFigurDlg",
                      [this, where](tform& f) {
                        f.set("InputFn", file("out.fgt"));
                        f.set("OutputNetFn", file("fnet"));
                        f.set("OutputCoordFn", file("fcrd"));
                        // Set last, so it replaces one of the two good names just entered; the
                        // other box stays valid and the refusal can only come from this one.
                        f.set(where, file("nofolder/x"));
                        return f.press("OKBtn");
                      }),
           answerform("TImportFigurDlg", [](tform& f) { return f.press("CancelBtn"); })});
    runimportfigurant();
    ASSERT_EQ(shownmessages().size(), 1u);
    EXPECT_NE(shownmessages()[0].find("the folder \"" + file("nofolder") + "\" does not exist"), std::string::npos)
        << shownmessages()[0];
    // A save that fails shows its log, as in the first loop, but here the folder is checked before
    // the import begins and there is no log to show.
    EXPECT_TRUE(sys::startrecords().empty()) << "a refused input: no log";
    EXPECT_FALSE(std::filesystem::exists(file("fnet.##h")));
    EXPECT_EQ(pendinganswers(), 0u);
  }
}

}  // namespace
}  // namespace vt::test
