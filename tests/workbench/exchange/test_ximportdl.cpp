// The Import DL command on small DL files: the dataset it writes (values,
// labels, levels, cell type), its log and notes, and the runs that must
// write nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/uheader.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/script.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"
#include "tests/support/formfixture.h"
#include "tests/support/testsupport.h"
#include "workbench/exchange/ximportdl.h"
#include "workbench/exchange/ximportdlform.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

TEST(dltype, NamesAndCodes) {
  EXPECT_EQ(dltypename(1), "Byte");
  EXPECT_EQ(dltypename(2), "Smallint");
  EXPECT_EQ(dltypename(3), "Real");
  EXPECT_EQ(dltypename(0), "Unknown");
  EXPECT_EQ(dltypename(4), "Unknown");
  struct {
    const char* name;
    std::int32_t code;
  } cases[] = {{"Byte", 1}, {"byte", 1}, {"Smallint", 2}, {"s", 2}, {"Real", 3}, {"rEAL", 3}, {"", 0}, {"x", 0}};
  for (const auto& c : cases) EXPECT_EQ(dltypecode(c.name), c.code) << c.name;
}

class importdltest : public scriptedformtest {
 protected:
  importdltest() : scriptedformtest("importdl") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    outputfolder.clear();
    importdl = importdlsettings{};
    memoform = std::make_unique<forms::tform>("TMemoHolder");
    memo = memoform->add<forms::tmemo>("Memo1");
  }
  void TearDown() override {
    memoform.reset();
    importdl = importdlsettings{};
    scriptedformtest::TearDown();
  }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream out(file(name), std::ios::binary);
    out << text;
  }
  std::string read(const std::string& name) const { return readfile(file(name)); }
  std::string lastlog() const { return read("vantorlog" + std::to_string(lognumber) + ".txt"); }
  std::vector<std::string> shown() const { return shownmessages(); }
  // Imports the DL text as name.txt into the dataset name.
  smallint import(const std::string& name, const std::string& dl, std::int32_t type = 3) {
    write(name + ".txt", dl);
    importdl.inputfn = file(name + ".txt");
    importdl.outputfn = file(name);
    importdl.outputtype = type;
    return importdlfile(memo);
  }
  static std::vector<float> rowof(const tsmat& m, std::int32_t i) {
    std::vector<float> r;
    for (std::int32_t j = 1; j <= m.nc; ++j) r.push_back(m.getvalue(i, j));
    return r;
  }

  std::unique_ptr<forms::tform> memoform;
  forms::tmemo* memo = nullptr;
};

const char* const pathdl =
    "DL N=3\n"
    "FORMAT = FULLMATRIX\n"
    "LABELS:\n"
    "a b c\n"
    "DATA:\n"
    "0 1 0\n"
    "1 0 1\n"
    "0 1 0\n";

TEST_F(importdltest, FullMatrixWithLabels) {
  ASSERT_EQ(import("abc", pathdl), 0);
  EXPECT_EQ(lastoutput, file("abc"));
  EXPECT_TRUE(shown().empty());
  tsmatds m;
  ASSERT_TRUE(m.load(file("abc")));
  ASSERT_EQ(m.nr, 3);
  ASSERT_EQ(m.nc, 3);
  ASSERT_EQ(m.nm, 1);
  EXPECT_EQ(rowof(m, 1), (std::vector<float>{0, 1, 0}));
  EXPECT_EQ(rowof(m, 2), (std::vector<float>{1, 0, 1}));
  EXPECT_EQ(rowof(m, 3), (std::vector<float>{0, 1, 0}));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(m.getrowlabel(i), std::string(1, static_cast<char>('a' + i - 1)));
    EXPECT_EQ(m.getcollabel(i), std::string(1, static_cast<char>('a' + i - 1)));
  }
  datatype dt = nodt;
  ASSERT_EQ(peekdatatype(file("abc"), dt), 0);
  EXPECT_EQ(dt, singledt);
  EXPECT_EQ(lastlog().find("NOTE"), std::string::npos) << lastlog();
  EXPECT_EQ(memo->lines(),
            (std::vector<std::string>{"Successfully opened input file.", "Read header information.",
                                      "Read data for matrix 1", "Did clean-up.", "Wrote data to disk."}));
}

TEST_F(importdltest, NotesForRecodedSymmetrizedAndSortedData) {
  // Missing values recoded; SYM=YES on a full matrix really symmetrizes
  // (the larger value of a pair, a missing partner takes the other's);
  // ALPHA=YES sorts rows and columns with their values.
  ASSERT_EQ(import("cab",
                   "DL N=3 RECODENA=YES SYM=YES ALPHA=YES\n"
                   "LABELS: C A B\n"
                   "DATA:\n"
                   "0 2 ?\n"
                   "1 0 0\n"
                   "5 ? 0\n"),
            0);
  tsmatds m;
  ASSERT_TRUE(m.load(file("cab")));
  // Read as C: 0 2 0 / A: 1 0 0 / B: 5 0 0 (? recoded), symmetrized by the
  // larger value: C-A 2, C-B 5, A-B 0; then ordered A, B, C.
  EXPECT_EQ(m.getrowlabel(1), "A");
  EXPECT_EQ(m.getrowlabel(2), "B");
  EXPECT_EQ(m.getrowlabel(3), "C");
  EXPECT_EQ(m.getcollabel(1), "A");
  EXPECT_EQ(m.getcollabel(3), "C");
  EXPECT_EQ(rowof(m, 1), (std::vector<float>{0, 0, 2}));
  EXPECT_EQ(rowof(m, 2), (std::vector<float>{0, 0, 5}));
  EXPECT_EQ(rowof(m, 3), (std::vector<float>{2, 5, 0}));
  const std::string log = lastlog();
  for (const char* s :
       {"NOTE: Missing values have been automatically recoded as zeros.",
        "      If this is not what you wanted, add the line RECODENA=NO", "NOTE: Data automatically symmetrized.",
        "      If this is not what you wanted, add the line SYM=NO",
        "NOTE: Matrix rows/columns automatically sorted alphabetically.",
        "      If this is not what you wanted, add the line ALPHA=NO"})
    EXPECT_NE(log.find(std::string(s) + "\r\n"), std::string::npos) << s << "\n" << log;
}

TEST_F(importdltest, RecodedMissingValuesAreZerosAsTheNoteSays) {
  // RECODENA=YES: the missing values the data give become 0, not only the
  // cells the data leave out, in a full matrix and in a lower half.
  ASSERT_EQ(import("full", "DL N=3 RECODENA=YES\nDATA:\n0 2 ?\n? 0 1\n1 ? 0\n"), 0);
  tsmatds m;
  ASSERT_TRUE(m.load(file("full")));
  EXPECT_EQ(rowof(m, 1), (std::vector<float>{0, 2, 0}));
  EXPECT_EQ(rowof(m, 2), (std::vector<float>{0, 0, 1}));
  EXPECT_EQ(rowof(m, 3), (std::vector<float>{1, 0, 0}));
  EXPECT_NE(lastlog().find("NOTE: Missing values have been automatically recoded as zeros."), std::string::npos);
  ASSERT_EQ(import("half", "DL N=3 RECODENA=YES FORMAT=LOWERHALF DIAGONAL=ABSENT\nDATA:\n?\n1 ?\n"), 0);
  tsmatds h;
  ASSERT_TRUE(h.load(file("half")));
  for (std::int32_t i = 1; i <= 3; ++i)
    for (std::int32_t j = 1; j <= 3; ++j) EXPECT_FALSE(h.isna(i, j)) << i << "," << j;
  EXPECT_EQ(h.getvalue(3, 1), 1);
}

TEST_F(importdltest, MissingCellsStayMissingWithoutRecoding) {
  ASSERT_EQ(import("pair", "DL N=2\nDATA:\n0 ?\n1 0\n"), 0);
  tsmatds m;
  ASSERT_TRUE(m.load(file("pair")));
  EXPECT_TRUE(m.isna(1, 2));
  EXPECT_EQ(m.getvalue(2, 1), 1);
  EXPECT_EQ(lastlog().find("NOTE"), std::string::npos);
}

TEST_F(importdltest, SeveralMatricesGoIntoOneDataset) {
  ASSERT_EQ(import("three",
                   "DL N=2 NM=3\n"
                   "MATRIX LABELS: friend advice kin\n"
                   "DATA:\n"
                   "0 1 1 0\n"
                   "0 2 2 0\n"
                   "0 3 3 0\n",
                   2),
            0);
  tsmatds m;
  ASSERT_TRUE(m.loadhdr(file("three")));
  ASSERT_EQ(m.nm, 3);
  EXPECT_EQ(m.getmatlabel(2), "advice");
  for (int k = 1; k <= 3; ++k) {
    ASSERT_TRUE(m.loaddat());
    EXPECT_EQ(rowof(m, 1), (std::vector<float>{0, static_cast<float>(k)})) << k;
    EXPECT_EQ(rowof(m, 2), (std::vector<float>{static_cast<float>(k), 0})) << k;
  }
  m.ds.closeall();
  datatype dt = nodt;
  ASSERT_EQ(peekdatatype(file("three"), dt), 0);
  EXPECT_EQ(dt, smallintdt);
  const std::string log = lastlog();
  std::size_t at = 0;
  for (const char* s : {"Matrix 1: friend\r\n", "Matrix 2: advice\r\n", "Matrix 3: kin\r\n"}) {
    at = log.find(s, at);
    EXPECT_NE(at, std::string::npos) << s << "\n" << log;
  }
}

TEST_F(importdltest, LargeMatricesAreNotPrinted) {
  displaylimit = 2;
  ASSERT_EQ(import("abc", pathdl), 0);
  EXPECT_NE(lastlog().find("Use DISPLAY to display matrix.\r\n"), std::string::npos) << lastlog();
}

TEST_F(importdltest, DataFromADataFile) {
  write("values.dat", "0 1 0\n1 0 1\n0 1 0\n");
  ASSERT_EQ(import("viafile", "DL N=3\nDATAFILE = values.dat\n"), 0);
  tsmatds m;
  ASSERT_TRUE(m.load(file("viafile")));
  EXPECT_EQ(rowof(m, 2), (std::vector<float>{1, 0, 1}));

  // A DATAFILE that does not exist: the data are taken from the DL file itself.
  ASSERT_EQ(import("inline", "DL N=2\nDATAFILE = nosuch.dat\nDATA:\n0 1\n2 0\n"), 0);
  tsmatds k;
  ASSERT_TRUE(k.load(file("inline")));
  EXPECT_EQ(rowof(k, 2), (std::vector<float>{2, 0}));
  EXPECT_NE(lastlog().find("File nosuch.dat does not exist. If intended name contains\r\n"
                           "spaces, try enclosing it in full quotes. Then rerun IMPORT.\r\n"),
            std::string::npos)
      << lastlog();
}

// The pair questionnaires ask about pairs of the NC items: fewer rows than
// items give an NC x NC matrix, read as if N = NC.
TEST_F(importdltest, PairQuestionnairesWithFewerRowsAreSquare) {
  const float na = static_cast<float>(missingvalue);
  struct {
    const char* what;
    const char* dl;
    std::vector<std::vector<float>> rows;
  } cases[] = {
      // (1, 1) is in no pair: it keeps the missing fill, as do the cells of
      // the pairs whose other item was chosen.
      {"qpr1lh", "DL NR=2 NC=3 FORMAT=QPR1LH\nDATA:\n0 1 2 3 4 5\n", {{na, 1, 3}, {1, 2, 4}, {3, 4, 5}}},
      {"qpr1fm", "DL NR=1 NC=2 FORMAT=QPR1FM\nDATA:\n0 1 2 3 4\n", {{1, 2}, {3, 4}}},
      {"paired", "DL NR=1 NC=3 FORMAT=PAIREDCOMPARISON\nDATA:\n0 1 0 0\n", {{na, na, na}, {1, na, na}, {na, na, na}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sys::scriptedhandler().clear();
    ASSERT_EQ(import("pairs", c.dl), 0) << lastlog();
    EXPECT_TRUE(shown().empty());
    tsmatds m;
    ASSERT_TRUE(m.load(file("pairs")));
    ASSERT_EQ(m.nr, static_cast<std::int32_t>(c.rows.size()));
    ASSERT_EQ(m.nc, m.nr);
    for (std::int32_t i = 1; i <= m.nr; ++i) EXPECT_EQ(rowof(m, i), c.rows[static_cast<std::size_t>(i - 1)]) << i;
  }
}

TEST_F(importdltest, FailedRunsWriteNoDatasetAndKeepTheOldOne) {
  // An older dataset of the same name must survive every failure.
  ASSERT_EQ(import("net", pathdl), 0);
  const std::string oldh = read("net.##h"), oldd = read("net.##d");
  struct {
    const char* what;
    const char* dl;
    smallint status;
    const char* inlog;  // part of a line the log must show
    std::vector<std::string> boxes;
  } cases[] = {
      {"truncated",
       "DL N=3\nDATA:\n0 1 0\n1 0\n",
       33,
       "end",
       {"Problems reading data portion of input file.\nERROR: The data of net.txt end after line 4, with 5 of the 9 "
        "values of matrix 1 read."}},
      {"datafile missing",
       "DL N=3\nDATAFILE = nosuch.dat\n",
       33,
       "named by DATAFILE does not exist.",
       {"Problems reading data portion of input file.\nERROR: The data file nosuch.dat named by DATAFILE does not "
        "exist."}},
      // The header reader's reason is given once, in the box and in the log.
      {"not DL",
       "NOTDL N=3\nDATA:\n1\n",
       11,
       "ERROR: Not a DL file.",
       {"Problems reading dl/vt header information.\nERROR: Not a DL file."}},
      {"unknown format",
       "DL N=3 FORMAT=BOGUS\nDATA:\n1\n",
       11,
       "ERROR: Unknown format: [BOGUS]",
       {"Problems reading dl/vt header information.\nERROR: Unknown format: [BOGUS]"}},
      {"edge array of 32767 nodes",
       "DL N=32767 NM=2 FORMAT=EDGEARRAY1\nDATA:\n1 2 1 1\n",
       33,
       "name none beyond",
       {"Problems reading data portion of input file.\nERROR: The header declares 32767 x 32767 nodes in 2 matrices "
        "(8191 MB of cells), but the data of net.txt name none beyond 2 x 2 in 2 matrices; correct N, NR, NC or NM in "
        "the header."}},
      {"edge array of 32767 matrices",
       "DL N=400 NM=32767 FORMAT=EDGEARRAY1\nDATA:\n1 2 1\n",
       33,
       "MB of cells), but the",
       {"Problems reading data portion of input file.\nERROR: The header declares 400 x 400 nodes in 32767 matrices "
        "(19999 MB of cells), but the data of net.txt name none beyond 2 x 2 in 1 matrix; correct N, NR, NC or NM in "
        "the header."}},
      // Formats that can name every cell in a few bytes are checked before any is had.
      {"block matrix of 32767 nodes",
       "DL N=32767 FORMAT=BLOCKMATRIX\nDATA:\n1\n",
       33,
       "cannot name them",
       {"Problems reading data portion of input file.\nERROR: The header declares 32767 x 32767 nodes (4095 MB of "
        "cells), but the 38 bytes of net.txt cannot name them; correct N, NR, NC or NM in the header."}},
      {"node list naming its highest node",
       "DL NR=32767 NC=32767 FORMAT=NODELIST2\nDATA:\n1 32767\n",
       33,
       "cannot name them",
       {"Problems reading data portion of input file.\nERROR: The header declares 32767 x 32767 nodes (4095 MB of "
        "cells), but the 52 bytes of net.txt cannot name them; correct N, NR, NC or NM in the header."}},
      // Sizes the data cannot fill are refused before anything is allocated.
      {"32767 nodes, three values",
       "DL N=32767\nDATA:\n1 2 3\n",
       33,
       "bytes cannot hold the 1073676289 values that 1 matrix of 32767 x 32767 need.",
       {"Problems reading data portion of input file.\nERROR: The data of net.txt are too short: 23 bytes cannot "
        "hold the 1073676289 values that 1 matrix of 32767 x 32767 need."}},
      {"32767 nodes, a short lower half",
       "DL N=32767 FORMAT=LOWERHALF\nDATA:\n1\n2 1\n",
       33,
       "are too short",
       {"Problems reading data portion of input file.\nERROR: The data of net.txt are too short: 40 bytes cannot "
        "hold the 536854528 values that 1 matrix of 32767 x 32767 need."}},
      // A list is held by what it names: a huge N that it does not reach is refused.
      {"edge list of 32767 nodes",
       "DL N=32767 FORMAT=EDGELIST1\nDATA:\n1 2 1\n",
       33,
       "name none beyond 2 x 2",
       {"Problems reading data portion of input file.\nERROR: The header declares 32767 x 32767 nodes (4095 MB of "
        "cells), but the data of net.txt name none beyond 2 x 2; correct N, NR, NC or NM in the header."}},
      // Labels past the declared nodes: the ties that name them are not in
      // the matrix, so nothing is saved rather than a matrix without them.
      {"edge list whose column labels differ",
       "DL N=2 FORMAT=EDGELIST1\nROW LABELS:\na b\nCOLUMN LABELS:\nc d\nLABELS EMBEDDED\nDATA:\na c\nb d\n",
       33,
       "Data file contains 4 nodes, not 2",
       {"Problems reading data portion of input file.\nData file contains 4 nodes, not 2"}},
      {"two-mode edge list with a third column",
       "DL NR=1 NC=2 FORMAT=EDGELIST2\nCOLUMN LABELS:\np q\nCOLUMN LABELS EMBEDDED\nDATA:\n1 q 2\n1 r 5\n",
       33,
       "3 alters (columns) found, not 2.",
       {"Problems reading data portion of input file.\n3 alters (columns) found, not 2."}},
      {"edge list 1B",
       "DL N=2 FORMAT=NE\nDATA:\n1 2 1\n",
       33,
       "EDGELIST1B has no reader",
       {"Problems reading data portion of input file.\nERROR: The DL format EDGELIST1B has no reader; give the data "
        "as EDGELIST1 or EDGELIST2."}},
  };
  const long before = peakmegabytes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sys::scriptedhandler().clear();
    lastoutput = "before";
    memo->clear();
    write("net.txt", c.dl);
    importdl.inputfn = file("net.txt");
    importdl.outputfn = file("net");
    EXPECT_EQ(importdlfile(memo), c.status);
    std::vector<std::string> boxes = shown();
    for (auto& b : boxes)  // file names as given, without this run's folder
      for (std::size_t at; (at = b.find(base + "/")) != std::string::npos;) b.erase(at, base.size() + 1);
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(lastoutput, "before");
    EXPECT_EQ(read("net.##h"), oldh);
    EXPECT_EQ(read("net.##d"), oldd);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(base))
      if (e.path().filename().string().rfind("net", 0) == 0) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"net.##d", "net.##h", "net.txt"}));
    const std::string log = lastlog();
    EXPECT_NE(log.find("IMPORT DL TEXT FILE"), std::string::npos);
    if (c.inlog) {
      EXPECT_NE(log.find(c.inlog), std::string::npos) << log;
    }
    EXPECT_EQ(log.find("NOTE"), std::string::npos) << log;
  }
  EXPECT_LT(peakmegabytes() - before, 100);
}

// A save that the disk refuses (a file size limit past the header): one box
// names the dataset, the file the user asked for and the reason; no read
// problem follows it, the log ends with it rather than as after a success,
// and the old dataset stays byte for byte. In each way the data are written:
// a matrix held whole, and a list too large to print, written row by row.
TEST_F(importdltest, AFailedSaveSaysWhatFailedAndWhyOnce) {
  // 300 nodes: 360000 bytes of values, past the limit; the log and the
  // header stay below it.
  std::string full = "DL N=300\nDATA:\n", list = "DL N=300 FORMAT=EDGELIST1\nDATA:\n";
  for (int i = 1; i <= 300; ++i) {
    for (int j = 1; j <= 300; ++j) full += j == i % 300 + 1 ? "1 " : "0 ";
    full += "\n";
    list += std::to_string(i) + " " + std::to_string(i % 300 + 1) + " 1\n";
  }
  for (const std::string& dl : {full, list}) {
    ASSERT_EQ(import("imp", pathdl), 0);
    const std::string oldh = read("imp.##h"), oldd = read("imp.##d");
    write("imp.txt", dl);
    importdl.inputfn = file("imp.txt");
    importdl.outputfn = file("imp");
    const std::vector<std::string> said = messagesinchild(
        [&] {
          lastoutput = "before";
          const smallint status = importdlfile(memo);
          if (status == 0 || lastoutput != "before") showerror("reported as a success");
        },
        20000);
    EXPECT_EQ(said, std::vector<std::string>{"ERROR: Cannot save dataset " + file("imp") + ": Unable to write file " +
                                             file("imp.##d") + ": File too large."});
    EXPECT_EQ(read("imp.##h"), oldh);
    EXPECT_EQ(read("imp.##d"), oldd);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(base))
      if (e.path().filename().string().rfind("imp", 0) == 0) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"imp.##d", "imp.##h", "imp.txt"}));
    // The child's log: the highest number in the folder.
    int newest = 0;
    for (const auto& e : fs::directory_iterator(base)) {
      const std::string n = e.path().filename().string();
      if (n.rfind("vantorlog", 0) == 0) newest = std::max(newest, std::atoi(n.c_str() + 9));
    }
    const std::string log = read("vantorlog" + std::to_string(newest) + ".txt");
    // The failure is the run's last word, after the display hint and before
    // the log's closing lines.
    ASSERT_FALSE(said.empty());
    const std::size_t at = log.find(said[0]), hint = log.find("Use DISPLAY to display matrix.");
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_LT(hint, at) << log;
    const std::string after = log.substr(at + said[0].size(), log.find("Running time:") - at - said[0].size());
    EXPECT_EQ(after.find_first_not_of("\r\n-"), std::string::npos) << log;
  }
}

TEST_F(importdltest, ListsBecomeDatasetsInTheirFinalSizes) {
  // Node labels in order of appearance; the symmetric list stays as given.
  ASSERT_EQ(import("nl", "DL N=3 FORMAT=NODELIST1\nSYMMETRIC=YES\nLABELS EMBEDDED\nDATA:\na b c\nb c\n"), 0);
  tsmatds m;
  ASSERT_TRUE(m.load(file("nl")));
  ASSERT_EQ(m.nr, 3);
  EXPECT_EQ(m.rdvn.getvalue(3), "c");
  EXPECT_EQ(rowof(m, 1), (std::vector<float>{0, 1, 1}));
  EXPECT_EQ(rowof(m, 3), (std::vector<float>{1, 1, 0}));
  EXPECT_NE(lastlog().find("NOTE: Data automatically symmetrized."), std::string::npos);
  EXPECT_NE(lastlog().find("NOTE: Missing values have been automatically recoded as zeros."), std::string::npos);
  EXPECT_EQ(lastoutput, file("nl"));

  // Fewer labels than declared: the dataset takes the labels' count.
  sys::scriptedhandler().clear();
  ASSERT_EQ(import("few", "DL N=4 FORMAT=EDGELIST1\nLABELS EMBEDDED\nDATA:\nx y 2\nz x\n"), 0);
  EXPECT_EQ(shown(), std::vector<std::string>{"Only 3 nodes found."});
  tsmatds f;
  ASSERT_TRUE(f.load(file("few")));
  EXPECT_EQ(f.nr, 3);
  EXPECT_EQ(f.nc, 3);
  EXPECT_EQ(rowof(f, 1), (std::vector<float>{0, 2, 0}));
  EXPECT_EQ(rowof(f, 3), (std::vector<float>{1, 0, 0}));

  // A huge N of labels: the dataset is sized by the labels found, never by N.
  sys::scriptedhandler().clear();
  const long before = peakmegabytes();
  ASSERT_EQ(import("huge", "DL N=32767 FORMAT=NODELIST1\nLABELS EMBEDDED\nDATA:\na b\n"), 0);
  EXPECT_EQ(shown(), std::vector<std::string>{"Only 2 nodes found."});
  EXPECT_LT(peakmegabytes() - before, 100);
  tsmatds h;
  ASSERT_TRUE(h.load(file("huge")));
  EXPECT_EQ(h.nr, 2);
  EXPECT_EQ(rowof(h, 1), (std::vector<float>{0, 1}));

  // A node that is no number from 1 to N: one box with its line and file, nothing written.
  sys::scriptedhandler().clear();
  lastoutput = "before";
  EXPECT_EQ(import("bad", "DL N=3 FORMAT=NODELIST1\nDATA:\n1 2\n1 x\n2 3\n"), 33);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Problems reading data portion of input file.\nERROR: Item [x] on line "
                                               "4 of " +
                                               file("bad.txt") + " is not a number between 1 and 3."}));
  EXPECT_FALSE(fs::exists(file("bad.##h")));
  EXPECT_EQ(lastoutput, "before");
}

TEST_F(importdltest, ListsTooLargeToPrintAreWrittenRowByRowAsWhenHeldWhole) {
  // A list whose matrix is not printed is written a row at a time from the
  // writes its reader held; a printed one is made whole first. Both must
  // write the same dataset: sums in the order given, a missing value in a
  // sum, missing cells kept, levels, a whole type, sizes shrunk to labels.
  // The matrices are large enough for the reader to log their few writes.
  struct {
    const char* name;
    const char* dl;
    std::int32_t type;
  } cases[] = {
      {"sums", "DL N=30 FORMAT=EDGELIST1\nDATA:\n1 2 1.5\n1 2 2\n3 1 ?\n3 1 4\n4 4\n2 3 0.1\n", 3},
      {"missing", "DL N=30 FORMAT=EDGELIST1\nRECODENA=NO\nDATA:\n1 2 2\n1 2 ?\n2 3 5\n", 3},
      {"levels", "DL N=30 NM=2 FORMAT=EDGELIST1\nDATA:\n1 2 3\n!\n2 1 4\n3 3 1\n", 3},
      {"bytes", "DL N=30 FORMAT=EDGELIST1\nDATA:\n1 2 255\n2 1 7\n", 1},
      {"few", "DL N=40 FORMAT=EDGELIST1\nLABELS EMBEDDED\nDATA:\nx y 2\nz x\n", 3},
      {"nodes", "DL N=30 FORMAT=NODELIST1\nDATA:\n1 2 3\n3 1\n", 2},
  };
  const std::int32_t limit = displaylimit;
  for (const auto& c : cases) {
    const std::string whole = std::string(c.name) + "w", rows = std::string(c.name) + "r";
    displaylimit = 1000;
    ASSERT_EQ(import(whole, c.dl, c.type), 0) << c.name;
    displaylimit = 0;
    ASSERT_EQ(import(rows, c.dl, c.type), 0) << c.name;
    EXPECT_NE(lastlog().find("Use DISPLAY to display matrix."), std::string::npos) << c.name;
    EXPECT_EQ(read(rows + ".##d"), read(whole + ".##d")) << c.name;
    EXPECT_EQ(read(rows + ".##h"), read(whole + ".##h")) << c.name;
    EXPECT_FALSE(read(rows + ".##d").empty()) << c.name;
  }
  displaylimit = limit;
  auto given = [](const tsmat& m, float other) {
    std::vector<float> r;
    for (std::int32_t i = 1; i <= m.nr; ++i)
      for (std::int32_t j = 1; j <= m.nc; ++j)
        if (m.getvalue(i, j) != other) r.insert(r.end(), {float(i), float(j), m.getvalue(i, j)});
    return r;
  };
  tsmatds m;
  ASSERT_TRUE(m.load(file("sumsr")));
  EXPECT_EQ(given(m, 0), (std::vector<float>{1, 2, 3.5f, 2, 3, 0.1f, 3, 1, 4, 4, 4, 1}));
  ASSERT_TRUE(m.load(file("missingr")));
  EXPECT_EQ(given(m, 1E38f), (std::vector<float>{2, 3, 5}));
  ASSERT_TRUE(m.load(file("fewr")));
  EXPECT_EQ(m.nr, 3);
  EXPECT_EQ(rowof(m, 3), (std::vector<float>{1, 0, 0}));
}

TEST_F(importdltest, ArraysOfAllMatricesAtOnce) {
  constexpr float NA = 1E38f;
  struct {
    const char* what;
    const char* dl;
    std::int32_t nr, nc, nm;
    std::vector<std::vector<float>> levels;  // row after row
    std::vector<std::string> rows, mats, boxes;
  } cases[] = {
      {"edgelist3",
       "DL NR=3 NC=3 NM=2 FORMAT=EDGELIST3\nRECODENA=NO\nDATA:\n1 2 1\n1 2 2 5\n!\n3 3 1\n",
       3,
       3,
       2,
       {{NA, 1, NA, NA, NA, NA, NA, NA, NA}, {NA, 5, NA, NA, NA, NA, NA, NA, NA}},
       {},
       {},
       {}},
      {"edgelist3 recoded, a tie twice",
       "DL N=2 NM=1 FORMAT=EDGELIST3\nDATA:\n1 2 1\n1 2 1\n",
       2,
       2,
       1,
       {{0, 2, 0, 0}},
       {},
       {},
       {}},
      {"edgelist3 three relations",
       "DL N=2 NM=2 FORMAT=EDGELIST3\nMATRIX LABELS EMBEDDED\nDATA:\n1 2 p\n2 1 q\n1 1 r\n",
       2,
       2,
       2,
       {{0, 1, 0, 0}, {0, 0, 1, 0}},
       {},
       {"p", "q"},
       {"3 relations found, not 2."}},
      {"edgearray1 becomes square",
       "DL NR=3 NC=5 NM=1 FORMAT=EDGEARRAY1\nDATA:\n1 5 2\n",
       5,
       5,
       1,
       {{0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
       {},
       {},
       {}},
      {"edgearray1 symmetrized",
       "DL N=2 NM=1 FORMAT=EDGEARRAY1\nSYMMETRIC=YES\nDATA:\n1 2 3\n",
       2,
       2,
       1,
       {{0, 3, 3, 0}},
       {},
       {},
       {}},
      {"edgearray1 few nodes",
       "DL N=5 NM=1 FORMAT=EDGEARRAY1\nLABELS EMBEDDED\nDATA:\na b 1\nc d 1\n",
       4,
       4,
       1,
       {{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
       {"a", "b", "c", "d"},
       {},
       {"Only 4 nodes found."}},
      {"edgearray2 labels",
       "DL NR=1 NC=1 NM=3 FORMAT=EDGEARRAY2\nRECODENA=NO\nLABELS EMBEDDED\n"
       "MATRIX LABELS EMBEDDED\nDATA:\nr1 r2 r3\nx y 1 2\n",
       1,
       1,
       3,
       {{1}, {2}, {NA}},
       {"x"},
       {"r1", "r2", "r3"},
       {}},
      {"norvel",
       "DL NR=2 NC=2 NM=2 FORMAT=NORVEL\nLABELS EMBEDDED\nDATA:\na b\na 1 2\nb 0 1\nb 2 2\n",
       2,
       2,
       2,
       {{1, 0, 0, 1}, {0, 1, 0, 0}},
       {"a", "b"},
       {},
       {}},
      {"norvel without column labels",
       "DL NR=2 NC=2 NM=1 FORMAT=NORVEL\nDATA:\n1 0 1\n2 1 0\n",
       2,
       2,
       1,
       {{0, 1, 1, 0}},
       {},
       {},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sys::scriptedhandler().clear();
    ASSERT_EQ(import("arr", c.dl), 0);
    EXPECT_EQ(shown(), c.boxes);
    tsmat3ds m;
    ASSERT_TRUE(m.load(file("arr")));
    ASSERT_EQ(m.nr, c.nr);
    ASSERT_EQ(m.nc, c.nc);
    ASSERT_EQ(m.nm, c.nm);
    for (std::int32_t k = 1; k <= c.nm; ++k) {
      std::vector<float> v;
      for (std::int32_t i = 1; i <= m.nr; ++i)
        for (std::int32_t j = 1; j <= m.nc; ++j) v.push_back(m.getvalue(k, i, j));
      EXPECT_EQ(v, c.levels[static_cast<std::size_t>(k - 1)]) << "matrix " << k;
    }
    std::vector<std::string> rows, mats;
    if (!c.rows.empty())
      for (std::int32_t i = 1; i <= m.nr; ++i) rows.push_back(m.rdvn.getvalue(i));
    if (!c.mats.empty())
      for (std::int32_t k = 1; k <= m.nm; ++k) mats.push_back(m.mdvn.getvalue(k));
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(mats, c.mats);
  }
}

TEST_F(importdltest, DialogChecksTheInputAndCancelChangesNothing) {
  write("abc.txt", pathdl);
  importdl.inputfn = "old.txt";
  importdl.outputfn = "olddata";
  forms::queueanswers("form TImportdldlg\npress Cancel\n");
  EXPECT_EQ(askimportdl(), 1);
  EXPECT_EQ(importdl.inputfn, "old.txt");
  EXPECT_EQ(importdl.outputfn, "olddata");

  forms::queueanswers(R"(form TImportdldlg
set InputFn = nosuch.txt
press OK
message OK
set InputFn = abc.txt
set "Output data type:" = Byte
press OK
)");
  EXPECT_EQ(askimportdl(), 0);
  EXPECT_EQ(shown(), (std::vector<std::string>{"File nosuch.txt does not exist."}));
  EXPECT_EQ(importdl.inputfn, "abc.txt");
  EXPECT_EQ(importdl.outputtype, 1);
  EXPECT_EQ(importdl.outputfn, "abc");  // the input's bare name, after each change of the input
}

}  // namespace
}  // namespace vt::test
