// End to end: Data > Import text file > DL (and the exports and the
// multiple-file import) through the test driver, with the dialogs answered
// from a file; the logs compared with the golden output and the datasets
// loaded back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "platform/system/files.h"
#include "tests/support/testsupport.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

const std::string golden = VT_EXCHANGEGOLDEN;

using importdlvtrun = vtrunner;

TEST_F(importdlvtrun, FullMatrixBecomesADataset) {
  copyin(golden + "/abc.dl", "abc.dl");
  result r = run(golden + "/importdl.answers", {"DL1Click"});
  expectclean(r, golden + "/importdl.out");

  tsmatds m;
  ASSERT_TRUE(m.load(path("work/abc")));
  ASSERT_EQ(m.nr, 3);
  ASSERT_EQ(m.nc, 3);
  ASSERT_EQ(m.nm, 1);
  EXPECT_EQ(m.title, "Path a-b-c");
  const float want[3][3] = {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}};
  const char* const labels[] = {"a", "b", "c"};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(m.getrowlabel(i), labels[i - 1]);
    EXPECT_EQ(m.getcollabel(i), labels[i - 1]);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(m.getvalue(i, j), want[i - 1][j - 1]) << i << "," << j;
  }
}

TEST_F(importdlvtrun, NodeListsAndEdgeArraysBecomeDatasets) {
  copyin(golden, {"toomany.txt", "arrays.txt"});
  result r = run(golden + "/lists.answers", {"DL1Click", "DL1Click"});
  expectclean(r, golden + "/lists.out");

  // N=5 of six labels: fay's tie has no place in the matrix, so nothing is
  // saved; the six labels are listed for the user to correct N.
  EXPECT_FALSE(sys::fileexists(path("work/toomany.##h")));
  EXPECT_FALSE(sys::fileexists(path("work/toomany.##d")));
  EXPECT_EQ(readfile(path("config/Import diagnostics.txt")), "ann\nbob\ncat\ndan\neve\nfay\n");

  // Two relations; the missing "." recoded to 0 after its mirror was filled.
  tsmat3ds a;
  ASSERT_TRUE(a.load(path("work/arrays")));
  ASSERT_EQ(a.nm, 2);
  EXPECT_EQ(a.mdvn.getvalue(2), "work");
  EXPECT_EQ(a.getvalue(1, 1, 2), 1);
  EXPECT_EQ(a.getvalue(1, 3, 2), 1);
  EXPECT_EQ(a.getvalue(2, 3, 2), 0);
  EXPECT_EQ(a.getvalue(2, 1, 3), 3);
  EXPECT_EQ(a.getvalue(2, 3, 1), 3);
}

TEST_F(importdlvtrun, BadInputGivesClearMessagesAndNoDataset) {
  copyin(golden, {"truncated.dl", "nodatafile.dl"});
  result r = run(golden + "/baddl.answers", {"DL1Click", "DL1Click"});
  expectclean(r, golden + "/baddl.out");
  for (const char* f : {"truncated.##h", "truncated.##d", "nodatafile.##h", "nodatafile.##d", "nosuch.##h"})
    EXPECT_FALSE(sys::fileexists(path(std::string("work/") + f))) << f;
}

// Byte cells hold 0..255 and Smallint cells -32768..32767: a value past
// them (300 and -1 as Byte, 70000 as Smallint) is refused naming the file,
// the range, the first such value and how many more there are, once; the
// dataset already under that name stays byte for byte. Values that fit are
// saved as they are, both in a matrix and in a list.
TEST_F(importdlvtrun, ValuesPastTheCellTypeAreRefused) {
  const std::string dl = "DL N=3\nFORMAT = FULLMATRIX\nDATA:\n0 300 -1\n70000 0 255\n-32768 32767 0\n";
  const std::string fits = "DL N=3\nFORMAT = EDGELIST1\nDATA:\n1 2 255\n2 3 7\n";
  {
    std::ofstream(path("work/cells.dl"), std::ios::binary) << dl;
    std::ofstream(path("work/fits.dl"), std::ios::binary) << fits;
    std::ofstream(path("work/answers.txt"), std::ios::binary)
        << "form TImportdldlg\nset \"Input text file in DL format\" = fits.dl\nset \"Output data type:\" = Byte\n"
           "set \"Output dataset:\" = cells\npress OK\n";
  }
  ASSERT_EQ(run(path("work/answers.txt"), {"DL1Click"}).code, 0);
  const std::string before = readfile(path("work/cells.##h")) + readfile(path("work/cells.##d"));
  ASSERT_FALSE(before.empty());
  tsmatds m;
  ASSERT_TRUE(m.load(path("work/cells")));
  EXPECT_EQ(m.getvalue(1, 2), 255);
  EXPECT_EQ(m.getvalue(2, 3), 7);

  struct {
    const char* type;
    const char* box;
  } cases[] = {
      {"Byte",
       "holds 300, outside the range 0 to 255 of Byte cells (with 4 more such values): nothing was saved. "
       "Import it as Smallint or Real."},
      {"Smallint",
       "holds 70000, outside the range -32768 to 32767 of Smallint cells: nothing was saved. Import it "
       "as Real."},
  };
  for (const auto& c : cases) {
    {
      std::ofstream(path("work/answers.txt"), std::ios::binary)
          << "form TImportdldlg\nset \"Input text file in DL format\" = cells.dl\nset \"Output data type:\" = "
          << c.type << "\npress OK\n";
    }
    const result r = run(path("work/answers.txt"), {"DL1Click"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string box = std::string("=== message ERROR: cells.dl ") + c.box + "\n";
    EXPECT_NE(r.out.find(box), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("=== message"), r.out.rfind("=== message")) << r.out;
    EXPECT_EQ(readfile(path("work/cells.##h")) + readfile(path("work/cells.##d")), before) << c.type;
  }
}

// Byte and Smallint cells hold whole numbers and no missing value: a
// missing cell is stored as 0 and a fraction rounded, halves to even (2.5
// gives 2, 3.5 gives 4, -1.5 gives -2), each said once in the log with its
// count; Real cells keep both. The matrix the log shows is the one stored.
TEST_F(importdlvtrun, ByteAndSmallintSayWhatTheirCellsChanged) {
  {
    std::ofstream(path("work/frac.dl"), std::ios::binary) << "DL N=2\nFORMAT = FULLMATRIX\nDATA:\n0 2.5\n? 3.5\n";
    std::ofstream(path("work/fracs.dl"), std::ios::binary)
        << "DL N=3\nFORMAT = EDGELIST1\nRECODENA = YES\nDATA:\n1 2 -1.5\n2 3 ?\n";
  }
  struct {
    const char* file;
    const char* type;
    float want[3][3];
    std::vector<std::string> notes;
  } cases[] = {
      {"frac",
       "Byte",
       {{0, 2}, {0, 4}},
       {"NOTE: 1 missing cell stored as 0: Byte cells have no missing value.",
        "NOTE: 2 fractional values rounded to whole numbers: Byte cells hold whole numbers."}},
      {"frac",
       "Smallint",
       {{0, 2}, {0, 4}},
       {"NOTE: 1 missing cell stored as 0: Smallint cells have no missing value.",
        "NOTE: 2 fractional values rounded to whole numbers: Smallint cells hold whole numbers."}},
      {"frac", "Real", {{0, 2.5f}, {1E38f, 3.5f}}, {}},
      // RECODENA makes the missing tie 0 first: only the fraction is said.
      {"fracs",
       "Smallint",
       {{0, -2, 0}, {0, 0, 0}, {0, 0, 0}},
       {"NOTE: 1 fractional value rounded to a whole number: Smallint cells hold whole numbers."}},
  };
  for (const auto& c : cases) {
    {
      std::ofstream(path("work/answers.txt"), std::ios::binary)
          << "form TImportdldlg\nset \"Input text file in DL format\" = " << c.file
          << ".dl\nset \"Output data type:\" = " << c.type << "\nset \"Output dataset:\" = out\npress OK\n";
    }
    const result r = run(path("work/answers.txt"), {"DL1Click"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find("=== message"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("NOTE: ") == std::string::npos, c.notes.empty()) << c.type << "\n" << r.out;
    for (const std::string& note : c.notes) EXPECT_EQ(r.out.find(note), r.out.rfind(note)) << note;
    for (const std::string& note : c.notes) EXPECT_NE(r.out.find(note + "\n"), std::string::npos) << r.out;
    tsmatds m;
    ASSERT_TRUE(m.load(path("work/out")));
    const std::int32_t n = std::string(c.file) == "frac" ? 2 : 3;
    ASSERT_EQ(m.nr, n);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j)
        EXPECT_EQ(m.getvalue(i, j), c.want[i - 1][j - 1]) << c.file << " " << c.type << " " << i << "," << j;
  }
}

// RECODENA=YES in the questionnaire and elicitation formats: the cells no
// answer reaches and the answers given as "?" are saved as 0, as the log's
// note says; without it they stay missing and no note is written.
TEST_F(importdlvtrun, QuestionnaireCellsAreRecodedAsTheNoteSays) {
  const float na = static_cast<float>(missingvalue);
  const std::string note = "NOTE: Missing values have been automatically recoded as zeros.";
  struct {
    const char* name;
    const char* dl;
    std::vector<std::vector<float>> rows;
    bool recoded;
  } cases[] = {
      // Pairs (1,2), (1,3), (2,3): item 1 chosen in the first puts 1 in
      // (2,1); the other two pairs were not answered.
      {"paired",
       "DL NR=1 NC=3 FORMAT=PAIREDCOMPARISON RECODENA=YES\nDATA:\n0 1 0 0\n",
       {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}},
       true},
      {"pairedna",
       "DL NR=1 NC=3 FORMAT=PAIREDCOMPARISON\nDATA:\n0 1 0 0\n",
       {{na, na, na}, {1, na, na}, {na, na, na}},
       false},
      // The lower half of the pairs with their diagonal, mirrored; (1,1) is in no pair.
      {"qpr1lh",
       "DL NR=2 NC=3 FORMAT=QPR1LH RECODENA=YES\nDATA:\n0 1 2 3 4 5\n",
       {{0, 1, 3}, {1, 2, 4}, {3, 4, 5}},
       true},
      // Seed 0 and three answers a row, the second of the first row "?".
      {"qvector", "DL NR=2 NC=3 FORMAT=QVECTOR RECODENA=YES\nDATA:\n0 1 ? 3\n0 4 5 6\n", {{1, 0, 3}, {4, 5, 6}}, true},
      // Each respondent's items by the order listed; an item not listed is 0.
      {"freelist",
       "DL NR=2 NC=3 FORMAT=FREELIST RECODENA=YES\nLABELS EMBEDDED\nDATA:\n#r1\na\nb\n#r2\nc\n",
       {{1, 2, 0}, {0, 0, 1}},
       true},
  };
  for (const auto& c : cases) {
    const std::string name = c.name;
    {
      std::ofstream(path("work/" + name + ".dl"), std::ios::binary) << c.dl;
      std::ofstream(path("work/answers.txt"), std::ios::binary)
          << "form TImportdldlg\nset \"Input text file in DL format\" = " << name
          << ".dl\nset \"Output data type:\" = Real\npress OK\n";
    }
    const result r = run(path("work/answers.txt"), {"DL1Click"});
    ASSERT_EQ(r.code, 0) << name << "\n" << r.err;
    EXPECT_EQ(r.out.find("=== message"), std::string::npos) << name << "\n" << r.out;
    EXPECT_EQ(r.out.find(note) != std::string::npos, c.recoded) << name << "\n" << r.out;
    tsmatds m;
    ASSERT_TRUE(m.load(path("work/" + name))) << name;
    ASSERT_EQ(m.nr, static_cast<std::int32_t>(c.rows.size())) << name;
    for (std::int32_t i = 1; i <= m.nr; ++i) {
      const auto& want = c.rows[static_cast<std::size_t>(i - 1)];
      ASSERT_EQ(m.nc, static_cast<std::int32_t>(want.size())) << name;
      for (std::int32_t j = 1; j <= m.nc; ++j)
        EXPECT_EQ(m.getvalue(i, j), want[static_cast<std::size_t>(j - 1)]) << name << " " << i << "," << j;
    }
  }
}

// Export DL and Raw and the multiple-file import from the menu's handlers:
// the files shown in the viewer, and the dataset the import stacked.
TEST_F(importdlvtrun, ExportsAndTheMultipleImport) {
  copyin(golden + "/abc.dl", "abc.dl");
  result r = run(golden + "/exportdl.answers", {"DL1Click", "DL2Click", "Raw2Click", "MultipleDLfiles1Click"});
  expectclean(r, golden + "/exportdl.out");
  EXPECT_EQ(readfile(path("work/abc.txt")), " 2 1 1\r\n 3 2 1\r\n!\r\n");

  tsmat3ds m;
  ASSERT_TRUE(m.load(path("work/twice")));
  ASSERT_EQ(m.nm, 2);
  EXPECT_EQ(m.mdvn.getvalue(1), "abc.dl");
  EXPECT_EQ(m.mdvn.getvalue(2), "edges.dl");
  // The undirected edge list gives back the symmetric path a-b-c.
  const float want[3][3] = {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}};
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) EXPECT_EQ(m.getvalue(k, i, j), want[i - 1][j - 1]) << k << ":" << i << "," << j;
}

// "Guarantee space: No" with automatic or free width: every number keeps a
// blank before it, so the exported file imports back to the same matrix.
TEST_F(importdlvtrun, ExportWithoutGuaranteedSpaceImportsBack) {
  std::ofstream(path("work/wide.dl"), std::ios::binary) << "DL N=3\nDATA:\n0 12 34\n12 0 5\n34 5 0\n";
  std::string answers =
      "form TImportdldlg\nset \"Input text file in DL format\" = wide.dl\nset \"Output data type:\" = Real\n"
      "set \"Output dataset:\" = wide\npress OK\n";
  for (const char* width : {"Automatic", "Freefield"})
    answers +=
        std::string("form TExportRawDLDlg\nset \"Input dataset:\" = wide\nset \"Output format:\" = Fullmatrix\n") +
        "set \"Field width:\" = " + width + "\nset \"Guarantee space:\" = No\nset \"Embed row labels:\" = No\n" +
        "set \"Embed column labels:\" = No\nset \"Output dataset:\" = " + width + ".dl\npress OK\n" +
        "form TLogOutput\npress CloseButton\n" + "form TImportdldlg\nset \"Input text file in DL format\" = " + width +
        ".dl\nset \"Output dataset:\" = " + width + "\npress OK\n";
  std::ofstream(path("apart.answers"), std::ios::binary) << answers;
  const result r = run(path("apart.answers"), {"DL1Click", "DL2Click", "DL1Click", "DL2Click", "DL1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("=== message"), std::string::npos) << r.out;
  const float want[3][3] = {{0, 12, 34}, {12, 0, 5}, {34, 5, 0}};
  for (const char* width : {"Automatic", "Freefield"}) {
    const std::string text = readfile(path(std::string("work/") + width + ".dl"));
    EXPECT_NE(text.find("  0 12 34\r\n 12  0  5\r\n 34  5  0\r\n"), std::string::npos) << text;
    tsmatds m;
    ASSERT_TRUE(m.load(path(std::string("work/") + width))) << width;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) EXPECT_EQ(m.getvalue(i, j), want[i - 1][j - 1]) << width << " " << i << "," << j;
  }
}

// One dataset per file, the second file's cells (256 MB) beyond the address
// space vtrun is given: the box names the command and says why, the log of
// the first file opens, and the first file's dataset stays.
TEST_F(importdlvtrun, MultipleImportSaysWhyItStopped) {
  // The sanitizers reserve more address space than the bound allows.
  if (sanitized) GTEST_SKIP() << "the address-space bound would stop the sanitizer itself";
  std::ofstream(path("work/a.txt"), std::ios::binary) << "DL N=2\nDATA:\n0 1\n1 0\n";
  std::ofstream(path("work/big.txt"), std::ios::binary) << "DL N=8000 FORMAT=BLOCKMATRIX\nDATA:\nR 1\nV 1\n";
  std::ofstream(path("each.answers"), std::ios::binary)
      << "form Timportmultipledl\nset Memo1 = \"a.txt\\nbig.txt\"\nset RadioGroup1 = 1\npress OkButton\n";
  launcher = "sh -c 'ulimit -v 307200 && exec \"$0\" \"$@\"' ";
  const result r = run(path("each.answers"), {"MultipleDLfiles1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string box =
      "=== message Error in Data > Import text file > Multiple DL files: Major problem. Unable to allocate memory "
      "for the 8000 x 8000 matrix of big.txt.\n";
  const std::size_t at = r.out.find(box);
  ASSERT_NE(at, std::string::npos) << r.out;
  // The log so far follows the box: the first file's line and matrix.
  const std::string rest = r.out.substr(at + box.size());
  EXPECT_EQ(rest.rfind("=== log vantorlog1.txt\n", 0), 0u) << rest;
  EXPECT_NE(rest.find("IMPORT MULTIPLE DL FILES"), std::string::npos) << rest;
  EXPECT_NE(rest.find("\na.txt\n"), std::string::npos) << rest;
  EXPECT_EQ(rest.find("big.txt"), std::string::npos) << rest;
  tsmat3ds m;
  ASSERT_TRUE(m.load(path("work/a")));
  EXPECT_EQ(m.getvalue(1, 1, 2), 1);
  EXPECT_FALSE(sys::fileexists(path("work/big.##h")));
}

}  // namespace
}  // namespace vt::test
