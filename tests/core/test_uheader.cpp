/*
 * Checks that a dataset header saved by the first-generation class can be read back by that class
 * and by the second-generation matrix class, and the other way round. The header lives in a .##h
 * file and the cells in a .##d file, so the tests make files through the save calls or byte by
 * byte, then load them and compare sizes, labels and title. The failure tests share a pattern:
 * clear the recorded messages, make a call fail, then check the return code, the exact message and
 * that the old header or files are unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/ufile.h"
#include "core/names/ufilenames.h"
#include "core/firstgen/uheader.h"
#include "core/datasets/usavefiles.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utsmatds.h"
#include "core/datasets/utvtdataset.h"
#include "core/firstgen/uvector.h"
#include "platform/system/clock.h"
#include "platform/system/messages.h"
#include "tests/core/corefixture.h"
#include "tests/core/testbytes.h"
#include "tests/support/testsupport.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

using test::setlabels;
using test::texts;

using test::bb;
using test::bytes;
using test::readbytes;
using test::writebytes;

// Dimension 1 counts columns, dimension 2 rows and dimension 3 levels. The second-generation
// matrix takes rows first, so the two orders must not be mixed up when a size is compared across
// them.
class Header1 : public test::corefiletest {
 protected:
  Header1() : corefiletest("vt_header1") {}
  // 3 rows by 4 columns, column labels a..d, title "T".
  static void threebyfour(header& h) {
    // Just the columns get labels. In the saved file this shows as a label flag of 1 followed by a
    // flag of 0 for the rows.
    h.ndim = 2;
    h.dim[1] = 4;
    h.dim[2] = 3;
    h.title = "T";
    h.outdt = singledt;
    setlabels(h.labels[1], {"a", "b", "c", "d"});
  }
  // A data file of rows of singles, written through the first-generation vector.
  void writedata(const std::string& name, const std::vector<std::vector<float>>& rows) {
    // An ASSERT in a void helper ends the helper alone, so a failure here is recorded but the
    // calling test runs on.
    ufile f;
    ASSERT_EQ(f.open(datafilename(name), 'W'), 0);
    f.dt = singledt;
    for (const auto& r : rows) {
      svector v;
      v.allocsize(static_cast<std::int32_t>(r.size()));
      // Vector cells count from 1 and the C++ row from 0, hence k + 1.
      for (std::size_t k = 0; k < r.size(); ++k) v.fput(static_cast<std::int32_t>(k + 1), r[k]);
      ASSERT_EQ(v.savefile(f), 0);
    }
    f.closeufile();
  }
};

// ---- layout and the second generation -------------------------------------------

TEST_F(Header1, SavedByteForByteInTheSharedLayout) {
  header h;
  threebyfour(h);
  ASSERT_EQ(h.save(ds("net")), 0);
  // The length before each label counts bytes, not characters: under label code 3 the label "a" is
  // 2 bytes long, the letter and a zero byte.
  bytes want = bb().shorttext("DATE:")
                   .i16(24)
                   .i16(3)
                   .i16(5)
                   .i16(3)  // 24-03-05, Tuesday
                   .i16(3)  // label code (labelformat)
                   .u8(7)   // singledt
                   .i16(2)
                   .i16(4)
                   .i16(3)  // ndim, columns, rows
                   .shorttext("T")
                   .u8(1)
                   .u8(0)
                   .i16(2)
                   .text(std::string("a\0", 2))
                   .i16(2)
                   .text(std::string("b\0", 2))
                   .i16(2)
                   .text(std::string("c\0", 2))
                   .i16(2)
                   .text(std::string("d\0", 2))
                   .b;
  EXPECT_EQ(readbytes(ds("net.##h")), want);
  // Code 2 keeps one byte per character here, so the length of "a" falls from 2 to 1 and the part
  // before the labels changes in the code alone.
  labelformat = 2;
  ASSERT_EQ(h.save(ds("net2")), 0);
  bytes h2 = readbytes(ds("net2.##h"));
  // "DATE:" with its length byte takes 6 bytes and the four date numbers take 8, so the label code
  // starts at offset 14, low byte first.
  EXPECT_EQ(h2[14], 2);
  // After offset 14 come 2 bytes of label code, 1 of type, 6 for the dimension count and two
  // sizes, 2 for the title and 2 label flags: 14 + 13 = 27, where the first label begins.
  EXPECT_EQ(bytes(h2.begin() + 27, h2.end()),
            (bb().i16(1).text("a").i16(1).text("b").i16(1).text("c").i16(1).text("d").b));
  EXPECT_EQ(files(), (std::vector<std::string>{"net.##h", "net2.##h"}));  // no temporary file left
}

TEST_F(Header1, FirstGenerationDatasetLoadsThroughTheSecond) {
  header h;
  h.ndim = 3;
  h.dim[1] = 2;
  h.dim[2] = 3;
  h.dim[3] = 2;
  h.title = "Two levels";
  h.outdt = singledt;
  setlabels(h.labels[1], {"c1", "c2"});
  // The second label is split into two literals because a hex escape takes in every hex digit
  // after it: written in one piece, the 2 would become part of the escape.
  setlabels(h.labels[2], {"r1",
                          "r\xC3\xA9"
                          "2",
                          "r3"});
  setlabels(h.labels[3], {"L1", "L2"});
  ASSERT_EQ(h.save(ds("first")), 0);
  // Levels have no marker in the data file. Two levels of 3 rows are simply 6 rows, with the first
  // level's rows in front.
  writedata(ds("first"), {{1, 2}, {3, 4}, {5, 6}, {-1, -2}, {-3, -4}, {-5, 1E38f}});

  tsmatds m;
  ASSERT_TRUE(m.loadhdr(ds("first")));
  EXPECT_EQ(m.nr, 3);
  EXPECT_EQ(m.nc, 2);
  EXPECT_EQ(m.nm, 2);
  EXPECT_EQ(m.title, "Two levels");
  EXPECT_EQ(texts(m.cdvn), (std::vector<std::string>{"c1", "c2"}));
  EXPECT_EQ(texts(m.rdvn), (std::vector<std::string>{"r1",
                                                     "r\xC3\xA9"
                                                     "2",
                                                     "r3"}));
  EXPECT_EQ(texts(m.mdvn), (std::vector<std::string>{"L1", "L2"}));
  // Each loaddat call reads the next level into the same matrix, so the order of the calls is the
  // order of the file and the first level's values are gone after the second call.
  ASSERT_TRUE(m.loaddat());
  EXPECT_EQ(m.getvalue(3, 2), 6);
  ASSERT_TRUE(m.loaddat());  // the second level
  EXPECT_EQ(m.getvalue(1, 1), -1);
  EXPECT_EQ(m.getvalue(3, 2), 1E38f);
}

TEST_F(Header1, SecondGenerationDatasetLoadsThroughTheFirst) {
  tsmatds m;
  m.allocsize(2, 3);
  // A cell holds 10 times its row plus its column, so 21 can only be row 2, column 1, and a mix-up
  // of rows and columns would show.
  for (std::int32_t i = 1; i <= 2; ++i)
    for (std::int32_t j = 1; j <= 3; ++j) m.setvalue(i, j, static_cast<float>(10 * i + j));
  m.rdvn.allocsize(2, true);
  m.rdvn.setvalue(1, "ego");
  m.rdvn.setvalue(2, "\xCE\xA9");  // Ω, kept by label code 3
  m.title = "Second";
  ASSERT_TRUE(m.save(ds("second")));

  header h;
  ASSERT_EQ(h.load(ds("second")), 0);
  EXPECT_EQ(h.ndim, 2);
  EXPECT_EQ(h.dim[1], 3);
  EXPECT_EQ(h.dim[2], 2);
  EXPECT_EQ(h.dim[3], 1);  // beyond ndim every size is 1
  EXPECT_EQ(h.title, "Second");
  EXPECT_EQ(h.indt, singledt);
  EXPECT_FALSE(h.labels[1].hasval());
  EXPECT_EQ(texts(h.labels[2]), (std::vector<std::string>{"ego", "\xCE\xA9"}));
  // peekheader hands back rows, columns and levels in that order, unlike dim, which has columns
  // first. A file of two dimensions counts as 1 level.
  std::int32_t nr = 0, nc = 0, nm = 0;
  EXPECT_EQ(peekheader(ds("second"), nr, nc, nm), 0);
  EXPECT_EQ(nr, 2);
  EXPECT_EQ(nc, 3);
  EXPECT_EQ(nm, 1);
  datatype dt = nodt;
  EXPECT_EQ(peekdatatype(ds("second"), dt), 0);
  EXPECT_EQ(dt, singledt);

  // the values, row by row through the first-generation vector
  ufile f;
  ASSERT_EQ(f.open(datafilename(ds("second")), 'R'), 0);
  f.dt = h.indt;
  svector row;
  // The vector must know its length, and the file its cell type, before a row is read. The length
  // tells loadfile where a row stops.
  row.setsize(3);
  ASSERT_EQ(row.loadfile(f), 0);
  // The second read replaces the first row, leaving 21, 22 and 23.
  ASSERT_EQ(row.loadfile(f), 0);
  EXPECT_EQ(row.fget(1), 21);
  EXPECT_EQ(row.fget(3), 23);
}

TEST_F(Header1, OlderFormsRead) {
  // untagged: label code 0, 10-byte label fields
  writebytes(ds("old.##h"), bb().u8(5).i16(2).i16(2).i16(1).shorttext("U").u8(1).u8(0).field("x", 10).field("y", 10).b);
  header h;
  ASSERT_EQ(h.load(ds("old")), 0);
  // With no tag in front, the first byte of the file is the type itself.
  EXPECT_EQ(h.indt, smallintdt);
  EXPECT_EQ(h.dim[1], 2);
  EXPECT_EQ(h.dim[2], 1);
  EXPECT_EQ(h.title, "U");
  EXPECT_EQ(texts(h.labels[1]), (std::vector<std::string>{"x", "y"}));
  datatype dt = nodt;
  EXPECT_EQ(peekdatatype(ds("old"), dt), 0);
  EXPECT_EQ(dt, smallintdt);

  // "vtr61": 32-bit sizes, read as such (internal sizes are 32-bit)
  writebytes(ds("wide.##h"), bb().shorttext("vtr61").u8(7).i16(2).i32(40000).i32(2).shorttext("").u8(0).u8(0).b);
  // 40000 is above 32767, the top of a signed 16-bit size, so this load works only if the tag
  // makes the reader take 4 bytes per size. The header object is used again and still holds the
  // labels x and y.
  ASSERT_EQ(h.load(ds("wide")), 0);
  EXPECT_EQ(h.dim[1], 40000);
  EXPECT_EQ(h.dim[2], 2);
  EXPECT_FALSE(h.labels[1].hasval());  // labels of the earlier load are gone
  EXPECT_EQ(h.title, "");
  EXPECT_TRUE(shown().empty());
}

// ---- selection, copies and exchanges ---------------------------------------------

TEST_F(Header1, CopyDslTakesTheSelectedLabelsInOrder) {
  header h;
  h.ndim = 2;
  h.dim[1] = 2;
  h.dim[2] = 3;
  h.title = "Sel";
  h.outdt = singledt;
  setlabels(h.labels[2], {"r1", "r2", "r3"});
  setlabels(h.labels[1], {"c1", "c2"});
  // The list holds row numbers from 1 in the wanted order, so {3, 1} makes row 3 the first row of
  // the copy. The columns have no list and are taken whole.
  h.dsls[2].allocsize(2);
  h.dsls[2].iput(1, 3);
  h.dsls[2].iput(2, 1);
  header part;
  ASSERT_EQ(part.copydsl(h), 0);
  EXPECT_EQ(part.dim[2], 2);
  EXPECT_EQ(part.dim[1], 2);
  EXPECT_EQ(texts(part.labels[2]), (std::vector<std::string>{"r3", "r1"}));
  EXPECT_EQ(texts(part.labels[1]), (std::vector<std::string>{"c1", "c2"}));
  EXPECT_EQ(part.title, "Sel");

  // savedsl writes the selected part to disk while h itself keeps its 3 rows, which the copy at
  // the end of this test depends on.
  ASSERT_EQ(h.savedsl(ds("sel")), 0);
  header back;
  ASSERT_EQ(back.load(ds("sel")), 0);
  EXPECT_EQ(back.dim[2], 2);
  EXPECT_EQ(texts(back.labels[2]), (std::vector<std::string>{"r3", "r1"}));

  // a selection outside the labels fails the save before anything is written
  h.dsls[2].iput(1, 4);
  EXPECT_NE(h.savedsl(ds("bad")), 0);
  EXPECT_FALSE(fs::exists(ds("bad.##h")));

  // copy: sizes and labels, and no label left over from before
  header c;
  setlabels(c.labels[1], {"old"});
  h.labels[1].dealloc();
  // copy takes the whole header and pays no heed to the row list, which now holds {4, 1}: all 3
  // rows arrive. The source has no column labels any more, so "old" has to go.
  ASSERT_EQ(c.copy(h), 0);
  EXPECT_FALSE(c.labels[1].hasval());
  EXPECT_EQ(texts(c.labels[2]), (std::vector<std::string>{"r1", "r2", "r3"}));
  EXPECT_EQ(c.dim[2], 3);
  EXPECT_EQ(c.outdt, singledt);
}

TEST_F(Header1, SwapdimExchangesSizesAndLabels) {
  header h;
  threebyfour(h);
  setlabels(h.labels[2], {"x", "y", "z"});
  // Sizes and labels have to move together, or a dimension of 3 would carry 4 labels.
  h.swapdim(1, 2);
  EXPECT_EQ(h.dim[1], 3);
  EXPECT_EQ(h.dim[2], 4);
  EXPECT_EQ(texts(h.labels[1]), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(texts(h.labels[2]), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(Header1, DataFileRecord) {
  datafile d;
  EXPECT_EQ(d.nl, 1);
  EXPECT_EQ(d.dim[3], 0);
  // One call sets the level count, the third size and the lengths of the label and selection
  // vectors. A level without a label reads as its number, so level 2 gives "2".
  d.setnl(3);
  EXPECT_EQ(d.nl, 3);
  EXPECT_EQ(d.dim[3], 3);
  EXPECT_EQ(d.ldvn.n, 3);
  EXPECT_EQ(d.ldsl.n, 3);
  EXPECT_EQ(d.ldvn.sget(2), "2");
  setlabels(d.ldvn, {"a", "b", "c"});
  d.outdf.dt = bytedt;
  d.setnl(2);  // labels with values keep their length
  EXPECT_EQ(d.ldvn.n, 3);
  datafile e;
  // The level count is 2 and the label count 3 at this point, and copy carries both over as they
  // are.
  ASSERT_EQ(e.copy(d), 0);
  EXPECT_EQ(e.nl, 2);
  EXPECT_EQ(e.outdf.dt, bytedt);
  EXPECT_EQ(texts(e.ldvn), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(e.dim[3], 2);
}

// ---- failures -------------------------------------------------------------------

TEST_F(Header1, CorruptHeadersFailCleanly) {
  // A valid tag, date and label code go before each damaged body, so the reader gets as far as the
  // type byte before it meets the damage.
  const bytes dated = bb().shorttext("DATE:").i16(24).i16(3).i16(5).i16(3).i16(3).b;
  struct row {
    const char* name;
    bytes body;
    std::string why;
  };
  // Each body breaks one rule: a title of 5 bytes with 2 present, one size where 2 are announced,
  // a single dimension, -3 rows, 1 label out of 2, and a label of 10 bytes with 2 left.
  const row rows[] = {
      {"short", bb().u8(7).i16(2).i16(2).i16(1).u8(5).text("ab").b, "the header ends early"},
      {"nosizes", bb().u8(7).i16(2).i16(2).b, "the header ends before its 2 sizes"},
      {"onedim", bb().u8(7).i16(1).i16(2).b, "the header gives 1 dimension"},
      {"negative", bb().u8(7).i16(2).i16(2).i16(-3).shorttext("").u8(0).u8(0).b,
       "the header gives a negative row count -3"},
      {"labels", bb().u8(7).i16(2).i16(2).i16(1).shorttext("").u8(1).u8(0).i16(1).text("a").b,
       "the header ends before its 2 column labels"},
      {"pastend", bb().u8(7).i16(2).i16(1).i16(1).shorttext("").u8(1).u8(0).i16(10).text("ab").b,
       "column label 1 runs past the end of the file"},
  };
  for (const row& r : rows) {
    bytes b = dated;
    b.insert(b.end(), r.body.begin(), r.body.end());
    writebytes(ds(std::string(r.name) + ".##h"), b);
    header h;
    // The header is filled before the load, so anything stored ahead of the failure would show up
    // in its size, title or labels.
    threebyfour(h);
    // The expected list has one message, so those of the case before must be cleared first.
    sys::scriptedhandler().clear();
    EXPECT_EQ(h.load(ds(r.name)), 1) << r.name;
    EXPECT_EQ(statuscode, 1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Cannot read dataset " + ds(r.name) + ": " + r.why + "."}));
    // the header is as it was
    EXPECT_EQ(h.dim[1], 4) << r.name;
    EXPECT_EQ(h.title, "T");
    EXPECT_EQ(texts(h.labels[1]), (std::vector<std::string>{"a", "b", "c", "d"}));
    std::int32_t nr = -1, nc = -1, nm = -1;
    EXPECT_EQ(peekheader(ds(r.name), nr, nc, nm), 1);
    EXPECT_EQ(nr, -1);
  }
  sys::scriptedhandler().clear();
  header h;
  // A file that isn't there returns the system's error number, while a damaged one returns 1.
  // peekdatatype returns 1 here and leaves dt at the value it had.
  EXPECT_EQ(h.load(ds("absent")), 2);  // ENOENT
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Unable to open file " + ds("absent") + ".##h for INPUT."}));
  datatype dt = bytedt;
  EXPECT_EQ(peekdatatype(ds("absent"), dt), 1);
  EXPECT_EQ(dt, bytedt);
}

TEST_F(Header1, SizesBeyondTheHeaderAreRefusedAndTheOldFilesKept) {
  header h;
  threebyfour(h);
  ASSERT_EQ(h.save(ds("keep")), 0);
  const bytes before = readbytes(ds("keep.##h"));
  struct row {
    std::int32_t ndim, nc, nr, nm;
    std::string why;
  };
  // Sizes are stored as signed 16-bit numbers, so 32768 is the first one refused, in any of the
  // three dimensions. The last case has sizes that fit and fails on its dimension count.
  const row rows[] = {
      {2, 40000, 3, 1, "40000 columns exceed the 32767 a dataset header holds"},
      {2, 4, 32768, 1, "32768 rows exceed the 32767 a dataset header holds"},
      {3, 4, 3, 50000, "50000 levels exceed the 32767 a dataset header holds"},
      {4, 4, 3, 1, "a header of 4 dimensions cannot be written (2 or 3 can)"},
  };
  for (const row& r : rows) {
    header big;
    threebyfour(big);
    big.ndim = r.ndim;
    big.dim[1] = r.nc;
    big.dim[2] = r.nr;
    big.dim[3] = r.nm;
    sys::scriptedhandler().clear();
    EXPECT_EQ(big.save(ds("keep")), 1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Cannot save dataset " + ds("keep") + ": " + r.why + "."}));
    EXPECT_EQ(readbytes(ds("keep.##h")), before);
  }
  EXPECT_EQ(files(), (std::vector<std::string>{"keep.##h"}));
  // the largest size the header holds is written as it is
  header edge;
  threebyfour(edge);
  edge.labels[1].dealloc();
  edge.dim[2] = 32767;
  ASSERT_EQ(edge.save(ds("edge")), 0);
  std::int32_t nr = 0, nc = 0, nm = 0;
  ASSERT_EQ(peekheader(ds("edge"), nr, nc, nm), 0);
  EXPECT_EQ(nr, 32767);
}

TEST_F(Header1, OneSaveRenamesDataThenHeader) {
  header h;
  threebyfour(h);
  ASSERT_EQ(h.save(ds("pair")), 0);
  writedata(ds("pair"), {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}});
  const bytes oldh = readbytes(ds("pair.##h")), oldd = readbytes(ds("pair.##d"));

  // a save that fails after the header was written keeps nothing of it
  {
    // The group keeps new files under temporary names until commit, so the old pair stays readable
    // while both new ones are being written.
    tsavefiles files;
    h.title = "New";
    ASSERT_EQ(h.save(ds("pair"), files), 0);
    ufile f;
    ASSERT_EQ(files.open(f, datafilename(ds("pair"))), 0);
    f.closeufile();
    EXPECT_EQ(readbytes(ds("pair.##h")), oldh);  // nothing renamed yet
    // fail marks the group as a whole: commit then renames neither file, returns false and sets
    // statuscode.
    files.fail();
    EXPECT_FALSE(files.commit());
    EXPECT_EQ(statuscode, 1);
  }
  EXPECT_EQ(readbytes(ds("pair.##h")), oldh);
  EXPECT_EQ(readbytes(ds("pair.##d")), oldd);
  EXPECT_EQ(files(), (std::vector<std::string>{"pair.##d", "pair.##h"}));

  // a complete one replaces both
  {
    tsavefiles files;
    // The title is still "New" from the failed attempt, which lets the reload below tell the new
    // header from the old one.
    ASSERT_EQ(h.save(ds("pair"), files), 0);
    ufile f;
    ASSERT_EQ(files.open(f, datafilename(ds("pair"))), 0);
    f.dt = singledt;
    svector row;
    row.allocsize(4);
    for (int k = 0; k < 3; ++k) row.savefile(f);
    f.closeufile();
    EXPECT_TRUE(files.commit());
  }
  header back;
  ASSERT_EQ(back.load(ds("pair")), 0);
  EXPECT_EQ(back.title, "New");
  // 3 rows of 4 singles at 4 bytes each make 48 bytes.
  EXPECT_EQ(fs::file_size(ds("pair.##d")), 48u);
  EXPECT_EQ(files(), (std::vector<std::string>{"pair.##d", "pair.##h"}));

  // an output folder that does not exist
  sys::scriptedhandler().clear();
  EXPECT_NE(h.save(ds("nofolder/x")), 0);
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Unable to open file " + ds("nofolder/x") +
                                               ".##h for OUTPUT. No such file or directory."}));
}

}  // namespace
