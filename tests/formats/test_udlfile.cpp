// A DL file read whole: the data file that DATAFILE names, the checks made
// before allocating, the fill of unread cells, labels and levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/files.h"
#include "tests/formats/dltest.h"
#include "formats/dl/udlfile.h"
#include "formats/dl/udlmatrix.h"

namespace vt::test {
namespace {

using DlFile = dltest;

std::vector<float> cells(const tsmat& m) {
  std::vector<float> r;
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) r.push_back(m.getvalue(i, j));
  return r;
}

// Keeps the current folder for the length of a scope.
struct folderguard {
  std::string old = sys::currentfolder();
  ~folderguard() { sys::setcurrentfolder(old); }
};

TEST_F(DlFile, LevelsAndLabels) {
  dlcontents c;
  ASSERT_EQ(readdlfile(fixture("twomatrices.txt"), c), 0);
  EXPECT_EQ(c.nr, 2);
  EXPECT_EQ(c.nm, 2);
  ASSERT_EQ(c.levels.size(), 2u);
  EXPECT_EQ(cells(*c.levels[0]), (std::vector<float>{1, 0, 0, 1}));
  EXPECT_EQ(cells(*c.levels[1]), (std::vector<float>{0, 1, 1, 0}));
  EXPECT_EQ(c.mlab.n, 2);
  EXPECT_EQ(c.mlab.getvalue(2), "Advice");
  EXPECT_EQ(c.levels[1]->getmatlabel(1), "Advice");
  EXPECT_EQ(c.datafile, fixture("twomatrices.txt"));

  ASSERT_EQ(readdlfile(fixture("embedded-full.txt"), c), 0);
  EXPECT_EQ(c.rlab.getvalue(2), "b");
  EXPECT_EQ(c.clab.getvalue(3), "z z");
  EXPECT_EQ(c.levels[0]->getcollabel(3), "z z");
  EXPECT_TRUE(c.warnings.empty());
  EXPECT_TRUE(shown().empty());
}

TEST_F(DlFile, IntoAMatrixStack) {
  tsmat3 s;
  dlcontents c;
  ASSERT_EQ(readdlfile(fixture("twomatrices.txt"), s, c), 0);
  EXPECT_TRUE(c.levels.empty());
  ASSERT_EQ(s.nm, 2);
  EXPECT_EQ(s.currentmat, 1);
  std::vector<float> got;
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j) got.push_back(s.getvalue(k, i, j));
  EXPECT_EQ(got, (std::vector<float>{1, 0, 0, 1, 0, 1, 1, 0}));
  EXPECT_EQ(s.getmatlabel(1), "Friends");
  EXPECT_EQ(s.getmatlabel(2), "Advice");

  // A short file leaves the unread cells of the stack at the fill.
  tsmat3 t;
  EXPECT_EQ(readdlfile(fixture("truncated.txt"), t, c), dlshortdata);
  EXPECT_EQ(t.getvalue(1, 3, 1), 7);
  EXPECT_EQ(t.getvalue(1, 3, 2), 1E38f);

  // A level outside the stack is refused.
  dlsource src;
  ASSERT_EQ(src.open(fixture("full3.txt"), true), 0);
  t.currentmat = 2;
  tstrvec ml;
  EXPECT_EQ(readdltmat(src, t, ml, false, dlfullmatrix, false, false, false, true, 2), 1);
  EXPECT_EQ(src.problem, "ERROR: No cells were allocated for matrix 2.");
}

TEST_F(DlFile, UnreadCellsHoldTheFillTheRecodingAsks) {
  dlcontents c;
  ASSERT_EQ(readdlfile(fixture("full3-nodiagonal.txt"), c), 0);
  EXPECT_EQ(cells(*c.levels[0]), (std::vector<float>{1E38f, 1, 2, 3, 1E38f, 4, 5, 6, 1E38f}));
  write("r.txt", "DL N=2 DIAGONAL ABSENT RECODENA=YES\nDATA:\n1 2\n");
  ASSERT_EQ(readdlfile(file("r.txt"), c), 0);
  EXPECT_EQ(cells(*c.levels[0]), (std::vector<float>{0, 1, 2, 0}));
}

TEST_F(DlFile, DatafileIsTakenInTheDlFilesFolder) {
  // A decoy of the same name in the current folder must not be read.
  std::filesystem::create_directories(file("nets"));
  std::filesystem::create_directories(file("work"));
  write("nets/net.txt", "DL N=2\nDATAFILE = values.txt\n");
  write("nets/values.txt", "1 2\n3 4\n");
  write("work/values.txt", "9 9\n9 9\n");
  folderguard g;
  ASSERT_TRUE(sys::setcurrentfolder(file("work")));
  dlcontents c;
  ASSERT_EQ(readdlfile("../nets/net.txt", c), 0);
  EXPECT_EQ(cells(*c.levels[0]), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(c.datafile, "../nets/values.txt");

  ASSERT_EQ(readdlfile(fixture("datafile.txt"), c), 0);
  EXPECT_EQ(cells(*c.levels[0]), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(c.datafile, fixture("datafile-values.txt"));
}

TEST_F(DlFile, AMissingDatafileIsReported) {
  // The DL file has data of its own too; they are not taken instead.
  dlcontents c;
  EXPECT_EQ(readdlfile(fixture("datafile-missing.txt"), c), 1);
  EXPECT_EQ(c.problem, "ERROR: The data file " + fixture("no-such-values.txt") + " named by DATAFILE does not exist.");
  EXPECT_TRUE(c.levels.empty());
  EXPECT_TRUE(shown().empty());

  // opendldata alone, as the import command uses it.
  textfile f;
  ASSERT_EQ(opentextfile(f, fixture("datafile-missing.txt"), 'R', true), 0);
  smatrix h;
  dlrecord r;
  ASSERT_EQ(readdlheader(f, h, r), 0);
  dlsource src;
  std::string used = "x";
  EXPECT_EQ(opendldata(fixture("datafile-missing.txt"), r, f, src, used), 1);
  EXPECT_EQ(used, "");
  EXPECT_EQ(src.problem, c.problem);
}

TEST_F(DlFile, ShortAndLongData) {
  dlcontents c;
  EXPECT_EQ(readdlfile(fixture("truncated.txt"), c), dlshortdata);
  ASSERT_EQ(c.levels.size(), 1u);
  EXPECT_EQ(cells(*c.levels[0]), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 1E38f, 1E38f}));
  EXPECT_EQ(c.problem, "ERROR: The data of " + fixture("truncated.txt") +
                           " end after line 5, with 7 of the 9 values of matrix 1 read.");

  // Too small for what the header declares: refused before allocating.
  write("big.txt", "DL N=30000 NM=100\nDATA:\n1 2 3\n");
  EXPECT_EQ(readdlfile(file("big.txt"), c), dlshortdata);
  EXPECT_TRUE(c.levels.empty());
  EXPECT_EQ(c.problem, "ERROR: The data of " + file("big.txt") +
                           " are too short: 30 bytes cannot hold the 90000000000 values that 100 "
                           "matrices of 30000 x 30000 need.");

  // A list does not fix its value count, so its declared cells are checked
  // against a bound instead: 32767 nodes would be 4 GB of cells.
  write("biglist.txt", "DL N=32767 FORMAT=EDGELIST1\nDATA:\n1 2 1\n");
  EXPECT_EQ(readdlfile(file("biglist.txt"), c), 1);
  EXPECT_TRUE(c.levels.empty());
  EXPECT_EQ(c.problem, "ERROR: The header of " + file("biglist.txt") +
                           " declares 32767 x 32767 x 1 cells (4095 MB) for data in the EDGELIST1 format; "
                           "import a list this large with Import DL.");

  // More data than declared: read, and noted.
  write("long.txt", "DL N=2\nDATA:\n1 2\n3 4\n5 6\n");
  ASSERT_EQ(readdlfile(file("long.txt"), c), 0);
  EXPECT_EQ(c.warnings, std::vector<std::string>{
                            "WARNING: The data of " + file("long.txt") +
                            " go on after the 1 matrix the header declares; line 5 and what follows were not read."});
}

TEST_F(DlFile, HeaderFailuresAndSizes) {
  dlcontents c;
  write("bad.txt", "HELLO\n");
  EXPECT_EQ(readdlfile(file("bad.txt"), c), dlnotdl);
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: Not a DL file."});
  sys::scriptedhandler().clear();
  EXPECT_EQ(readdlfile(file("none.txt"), c), 1);
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: Unable to open file " + file("none.txt") + " for INPUT."});

  std::string why;
  EXPECT_EQ(dlcheckallocation(2000, 2000, 3, why), 0);
  EXPECT_EQ(dlcheckallocation(0, 3, 1, why), 1);
  EXPECT_EQ(why, "ERROR: The number of rows must be a whole number from 1 to 32767, not 0.");
  EXPECT_EQ(dlcheckallocation(3, 3, 40000, why), 1);
  EXPECT_EQ(why, "ERROR: The number of matrices must be a whole number from 1 to 32767, not 40000.");
  // 32767 levels of 32767 x 32767 singles are 128 TB.
  EXPECT_EQ(dlcheckallocation(32767, 32767, 32767, why), 1);
  EXPECT_NE(why.find("more than this machine can give."), std::string::npos) << why;
}

TEST_F(DlFile, DeclaredCellsAgainstWhatTheDataCanName) {
  // A 40-byte file: 2 GB of cells (23170 x 23170 singles) are taken at its
  // word, past them each declared node and matrix needs two bytes of data.
  const std::string small = write("small.txt", std::string(40, 'x'));
  struct row {
    std::int32_t nr, nc, nm, usedr, usedc, usedm;
    smallint expected;
  } cases[] = {
      {20000, 20000, 1, 1, 2, 1, 0},  // 1525 MB: isolates
      {23170, 23170, 1, 1, 2, 1, 0},  // 2047.8 MB
      {23171, 23171, 1, 23171, 23171, 1, 1},
      {32767, 32767, 1, -1, -1, -1, 1},
      {400, 400, 32767, 1, 2, 1, 1},  // 20 GB in matrices no line names
      {2, 2, 32767, 1, 2, 1, 0},      // 512 KB
  };
  std::string why;
  for (const row& c : cases)
    EXPECT_EQ(dlcheckunnamed(c.nr, c.nc, c.nm, c.usedr, c.usedc, c.usedm, small, why), c.expected)
        << c.nr << " x " << c.nc << " x " << c.nm << ": " << why;
  EXPECT_EQ(dlcheckunnamed(32767, 32767, 1, 1, 2, 1, small, why), 1);
  EXPECT_EQ(why, "ERROR: The header declares 32767 x 32767 nodes (4095 MB of cells), but the data of " + small +
                     " name none beyond 1 x 2; correct N, NR, NC or NM in the header.");
  EXPECT_EQ(dlcheckunnamed(32767, 32767, 1, -1, -1, -1, small, why), 1);
  EXPECT_EQ(why, "ERROR: The header declares 32767 x 32767 nodes (4095 MB of cells), but the 40 bytes of " + small +
                     " cannot name them; correct N, NR, NC or NM in the header.");
  // 2 x (32767 + 1) bytes can name every node of a sparse network.
  const std::string room = write("room.txt", std::string(65536, 'x'));
  EXPECT_EQ(dlcheckunnamed(32767, 32767, 1, 1, 2, 1, room, why), 0);
  EXPECT_EQ(dlcheckunnamed(32767, 32767, 1, 1, 2, 1, write("less.txt", std::string(65535, 'x')), why), 1);

  // The formats whose value count the header does not fix are checked
  // before the cells are had.
  write("block.txt", "DL N=32767 FORMAT=BLOCKMATRIX\nDATA:\n1\n");
  dlcontents c;
  EXPECT_EQ(readdlfile(file("block.txt"), c), 1);
  EXPECT_EQ(c.problem, "ERROR: The header declares 32767 x 32767 nodes (4095 MB of cells), but the 38 bytes of " +
                           file("block.txt") + " cannot name them; correct N, NR, NC or NM in the header.");
}

TEST_F(DlFile, HostileFilesFailCleanly) {
  // Cut-off and scrambled versions of a valid file: every read ends with a
  // status, the matrices it keeps are whole, and nothing crashes.
  const std::string good =
      "DL N=4 NM=2 FORMAT=LOWERHALF\nROW LABELS EMBEDDED\nMATRIX LABELS: \"one\" two\nDATA:\n"
      "a 1\nb 2 3\nc 4 5 6\nd 7 8 9 10\na 1\nb 2 3\nc 4 5 6\nd 7 8 9 10\n";
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (int t = 0; t < 300; ++t) {
    std::string text = good.substr(0, next() % (good.size() + 1));
    for (int k = 0, n = static_cast<int>(next() % 4); k < n && !text.empty(); ++k)
      text[next() % text.size()] = static_cast<char>(next() % 256);
    // A new name each time: rewriting one file makes the file system flush it.
    const std::string name = "h" + std::to_string(t) + ".txt";
    write(name, text);
    sys::scriptedhandler().clear();
    dlcontents c;
    smallint st = readdlfile(file(name), c);
    EXPECT_TRUE(st == 0 || st == 1 || st == dlshortdata || st == dlnotdl) << st;
    EXPECT_EQ(st == 0, c.problem.empty()) << text;
    for (const auto& m : c.levels) {
      EXPECT_EQ(m->nr, c.nr);
      EXPECT_EQ(m->nc, c.nc);
    }
  }
}

}  // namespace
}  // namespace vt::test
