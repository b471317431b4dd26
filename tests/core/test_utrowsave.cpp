// Saving a single-precision dataset row by row: the same files as a whole
// save (over several blocks of rows, and over several levels as a
// level-by-level save writes them); a save ended short, overrun or dropped
// keeps the old dataset; a save group holds it until its commit. Reading one
// row by row: the rows of a whole load, whatever the stored form; a short
// body is refused as a whole load refuses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utrowsave.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "tests/core/corefixture.h"
#include "tests/core/testbytes.h"

using namespace vt;

namespace {

using test::readbytes;

class RowSave : public test::corefiletest {
 protected:
  RowSave() : corefiletest("vt_rowsave") {}
  // 3 x 4, cells 10 i + j, labels on rows and columns, title "T", and two
  // levels declared (a stack read level by level), of which one is saved.
  void threebyfour(tsmatds& m) {
    m.allocsize(3, 4);
    for (std::int32_t i = 1; i <= 3; ++i)
      for (std::int32_t j = 1; j <= 4; ++j) m.setvalue(i, j, static_cast<float>(10 * i + j));
    test::setlabels(m.cdvn, {"a", "b", "c", "d"});
    test::setlabels(m.rdvn, {"x", "y", "z"});
    test::setlabels(m.mdvn, {"first", "second"});
    m.nm = 2;
    m.title = "T";
  }
  // Rows 1..upto of m through a row save; finish's result.
  bool rowsave(tsmatds& m, const std::string& name, std::int32_t upto) {
    tsmatrowsave out;
    if (!out.begin(name, m)) return false;
    for (std::int32_t i = 1; i <= upto; ++i) {
      const std::vector<float> r = test::rowof(m, i);
      std::copy(r.begin(), r.end(), out.cells());
      if (!out.append()) return false;
    }
    return out.finish();
  }
};

TEST_F(RowSave, WritesTheFilesOfAWholeSave) {
  tsmatds m;
  threebyfour(m);
  ASSERT_TRUE(m.save(ds("whole")));
  ASSERT_TRUE(rowsave(m, ds("rows"), 3));
  EXPECT_EQ(statuscode, 0);
  EXPECT_EQ(readbytes(ds("rows.##h")), readbytes(ds("whole.##h")));
  EXPECT_EQ(readbytes(ds("rows.##d")), readbytes(ds("whole.##d")));
  EXPECT_EQ(m.nm, 2);  // the definition keeps its levels
  tsmatds back;
  ASSERT_TRUE(back.load(ds("rows")));
  EXPECT_EQ(back.nm, 1);
  EXPECT_EQ(test::rowof(back, 3), (std::vector<float>{31, 32, 33, 34}));
}

TEST_F(RowSave, AnEmptyMatrixGetsItsFiles) {
  tsmatds m;
  m.allocsize(0, 0);
  ASSERT_TRUE(m.save(ds("whole")));
  ASSERT_TRUE(rowsave(m, ds("rows"), 0));
  EXPECT_EQ(readbytes(ds("rows.##h")), readbytes(ds("whole.##h")));
  EXPECT_EQ(readbytes(ds("rows.##d")), readbytes(ds("whole.##d")));
}

TEST_F(RowSave, ASaveThatIsNotCompleteKeepsTheOldDataset) {
  tsmatds m;
  threebyfour(m);
  ASSERT_TRUE(m.save(ds("net")));
  const std::vector<std::string> before = files();
  const test::bytes h = readbytes(ds("net.##h")), d = readbytes(ds("net.##d"));
  tsmatds other;
  other.allocsize(3, 4);
  other.fill(true, 7);

  sys::scriptedhandler().clear();
  EXPECT_FALSE(rowsave(other, ds("net"), 2));  // short
  EXPECT_EQ(statuscode, 1);
  const std::vector<std::string> box = shown();
  ASSERT_EQ(box.size(), 1u);
  EXPECT_NE(box[0].find("Cannot save dataset"), std::string::npos) << box[0];
  {
    tsmatrowsave out;  // dropped before finish
    ASSERT_TRUE(out.begin(ds("net"), other));
    ASSERT_TRUE(out.append());
  }
  {
    tsmatrowsave out;  // a row too many
    ASSERT_TRUE(out.begin(ds("net"), other));
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(out.append());
    EXPECT_FALSE(out.append());
    EXPECT_FALSE(out.finish());
  }
  EXPECT_EQ(files(), before);
  EXPECT_EQ(readbytes(ds("net.##h")), h);
  EXPECT_EQ(readbytes(ds("net.##d")), d);
}

TEST_F(RowSave, WaitsInTheSaveGroupUntilItsCommit) {
  tsmatds m;
  threebyfour(m);
  {
    tsavegroup g;
    ASSERT_TRUE(rowsave(m, ds("net"), 3));
    EXPECT_TRUE(g.pending());
    EXPECT_FALSE(std::filesystem::exists(ds("net.##d")));
    tsmatds back;  // reads back as saved within the group
    ASSERT_TRUE(back.load(ds("net")));
    EXPECT_EQ(test::rowof(back, 2), (std::vector<float>{21, 22, 23, 24}));
    back.ds.closeall();
    ASSERT_TRUE(g.commit());
  }
  EXPECT_TRUE(std::filesystem::exists(ds("net.##h")));
  EXPECT_TRUE(std::filesystem::exists(ds("net.##d")));
}

// 300 x 300 cells of 1000 i + j: 360 KB, more than one block of rows.
void largeone(tsmatds& m) {
  m.allocsize(300, 300);
  for (std::int32_t i = 1; i <= 300; ++i)
    for (std::int32_t j = 1; j <= 300; ++j) m.setvalue(i, j, static_cast<float>(1000 * i + j));
  m.title = "L";
}

TEST_F(RowSave, ManyBlocksAndLevelsWriteTheFilesOfTheWholeSaves) {
  tsmatds m;
  largeone(m);
  ASSERT_TRUE(m.save(ds("whole")));
  ASSERT_TRUE(rowsave(m, ds("rows"), 300));
  EXPECT_EQ(readbytes(ds("rows.##d")), readbytes(ds("whole.##d")));

  // Two levels (the second the first plus 0.5) saved level by level, then
  // the same rows through one row save declaring two levels. Each row is
  // filled in part only: the cells keep the values of the row before.
  tsmatds byl;
  largeone(byl);
  byl.nm = 2;
  test::setlabels(byl.mdvn, {"first", "second"});
  ASSERT_TRUE(byl.savedat(ds("levels"), 0));
  for (std::int32_t i = 1; i <= 300; ++i)
    for (std::int32_t j = 1; j <= 300; ++j) byl.setvalue(i, j, byl.getvalue(i, j) + 0.5f);
  ASSERT_TRUE(byl.savedat(ds("levels"), 0));
  ASSERT_TRUE(byl.savehdr(ds("levels")));
  byl.ds.closeall();

  tsmatrowsave out;
  ASSERT_TRUE(out.begin(ds("rowlevels"), byl, 2));
  for (std::int32_t k = 0; k < 600; ++k) {
    const std::int32_t i = k % 300 + 1;
    float* c = out.cells();
    // Column 1 is written in every row, column 2 only in the rows of level 1.
    c[0] = static_cast<float>(1000 * i + 1) + (k >= 300 ? 0.5f : 0.0f);
    if (k < 300) c[1] = static_cast<float>(1000 * i + 2);
    for (std::int32_t j = 3; j <= 300; ++j) c[j - 1] = static_cast<float>(1000 * i + j) + (k >= 300 ? 0.5f : 0.0f);
    ASSERT_TRUE(out.append());
  }
  ASSERT_TRUE(out.finish());
  EXPECT_EQ(readbytes(ds("rowlevels.##h")), readbytes(ds("levels.##h")));
  const test::bytes got = readbytes(ds("rowlevels.##d")), want = readbytes(ds("levels.##d"));
  ASSERT_EQ(got.size(), want.size());
  // Level 2's column 2 kept the value of level 1's last row in every row
  // (across the blocks too): those cells alone differ.
  for (std::size_t b = 0; b < got.size(); ++b) {
    const std::size_t cell = b / 4;
    if (cell % 300 != 1 || cell / 300 < 300) {
      EXPECT_EQ(got[b], want[b]) << "byte " << b;
    }
  }
  for (std::size_t k = 300; k < 600; ++k) {
    float x;
    std::memcpy(&x, got.data() + 4 * (300 * k + 1), 4);
    EXPECT_EQ(x, 300002.0f) << "row " << k + 1;
  }
}

// Every row through a row load.
std::vector<std::vector<float>> rowsloaded(const std::string& name, tsmat& def) {
  std::vector<std::vector<float>> r;
  tsmatrowload in;
  if (!in.begin(name, def)) return r;
  while (const float* c = in.next()) r.emplace_back(c, c + def.nc);
  return r;
}

TEST_F(RowSave, ARowLoadGivesTheRowsOfAWholeLoad) {
  tsmatds m;
  largeone(m);
  test::setlabels(m.rdvn, std::vector<std::string>(300, "r"));
  ASSERT_TRUE(m.save(ds("single")));
  tsmatds bytes;  // stored as bytes: the cells become i + j mod 256
  bytes.allocsize(300, 300);
  for (std::int32_t i = 1; i <= 300; ++i)
    for (std::int32_t j = 1; j <= 300; ++j) bytes.setvalue(i, j, static_cast<float>((i + j) % 256));
  ASSERT_TRUE(bytes.save(ds("bytes"), bytedt));
  {
    tvtdataset one;
    ASSERT_TRUE(one.savevtr(ds("onefile"), m, singledt));
  }
  for (const char* name : {"single", "bytes", "onefile"}) {
    SCOPED_TRACE(name);
    tsmatds whole;
    ASSERT_TRUE(whole.load(ds(name)));
    whole.ds.closeall();
    tsmat def;
    const auto got = rowsloaded(ds(name), def);
    EXPECT_EQ(statuscode, 0);
    EXPECT_EQ(def.nr, 300);
    EXPECT_EQ(def.nc, 300);
    EXPECT_EQ(def.title, whole.title);
    EXPECT_EQ(def.rdvn.cell, whole.rdvn.cell);
    ASSERT_EQ(got.size(), 300u);
    for (std::int32_t i : {1, 218, 219, 300}) EXPECT_EQ(got[static_cast<std::size_t>(i - 1)], test::rowof(whole, i));
  }
}

TEST_F(RowSave, ARowLoadOfAShortBodyFailsAsAWholeLoadDoes) {
  tsmatds m;
  largeone(m);
  ASSERT_TRUE(m.save(ds("net")));
  std::filesystem::resize_file(ds("net.##d"), 4 * 300 * 250);  // 250 of the 300 rows
  sys::scriptedhandler().clear();
  tsmatds whole;
  EXPECT_FALSE(whole.load(ds("net")));
  whole.ds.closeall();
  const std::vector<std::string> wholebox = shown();
  ASSERT_EQ(wholebox.size(), 1u);

  sys::scriptedhandler().clear();
  tsmat def;
  tsmatrowload in;
  EXPECT_FALSE(in.begin(ds("net"), def));  // measured before any row is read
  EXPECT_EQ(in.next(), nullptr);
  EXPECT_EQ(shown(), wholebox);
}

}  // namespace
