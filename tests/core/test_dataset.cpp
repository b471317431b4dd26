#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utimatds.h"
#include "core/datasets/utsmat3ds.h"
#include "core/names/ufilenames.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utdsformat.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utsmatds.h"
#include "core/vectors/utsvec.h"
#include "core/datasets/usavefiles.h"
#include "core/datasets/utvtdataset.h"
#include "core/datasets/utrowsave.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "tests/core/corefixture.h"
#include "tests/core/testbytes.h"
#include "tests/support/permissions.h"
#include "tests/support/testsupport.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

using test::bb;
using test::bytes;
using test::readbytes;
using test::writebytes;

using test::setlabels;

using test::rowof;

class Dataset : public test::corefiletest {
 protected:
  Dataset() : corefiletest("vt_dataset") {}
  // A save of fresh over old as name, killed before its renames: old saved
  // as name, fresh left as the temporary files of writer w (data "-1",
  // header "-2").
  void stagedover(tsmat3ds& old, tsmat3ds& fresh, const std::string& name, const std::string& w) {
    ASSERT_TRUE(old.save(ds(name)));
    old.ds.closeall();
    ASSERT_TRUE(fresh.save(ds("new")));
    fresh.ds.closeall();
    fs::rename(ds("new.##d"), ds(name + ".##d.~" + w + "-1"));
    fs::rename(ds("new.##h"), ds(name + ".##h.~" + w + "-2"));
  }
  // The 3 x 4 matrix with cells 10 i + j, column labels a..d and the title "T".
  void threebyfour(tsmat& m) {
    m.allocsize(3, 4);
    for (std::int32_t i = 1; i <= 3; ++i)
      for (std::int32_t j = 1; j <= 4; ++j) m.setvalue(i, j, static_cast<float>(10 * i + j));
    setlabels(m.cdvn, {"a", "b", "c", "d"});
    m.title = "T";
  }
};

// ---- the layout ----------------------------------------------------------------

TEST_F(Dataset, HeaderAndDataByteForByte) {
  tsmatds m;
  threebyfour(m);
  ASSERT_TRUE(m.save(ds("net"), singledt));
  // 6 tag + 10 date + 1 datatype + 2 ndim + 2 x 2 sizes + 2 title + 2 flags
  // + 4 labels of 2 + 2 bytes = 43 (an empty title would give 42).
  bytes h = bb().shorttext("DATE:")
                .i16(24)
                .i16(3)
                .i16(5)
                .i16(3)  // 24-03-05, Tuesday
                .i16(3)  // label code
                .u8(7)   // singledt
                .i16(2)
                .i16(4)
                .i16(3)  // ndim, columns, rows
                .shorttext("T")
                .u8(1)
                .u8(0)  // column labels only
                .i16(2)
                .text(std::string("a\0", 2))
                .i16(2)
                .text(std::string("b\0", 2))
                .i16(2)
                .text(std::string("c\0", 2))
                .i16(2)
                .text(std::string("d\0", 2))
                .b;
  ASSERT_EQ(h.size(), 43u);
  EXPECT_EQ(readbytes(ds("net.##h")), h);
  bb d;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) d.f32(static_cast<float>(10 * i + j));
  ASSERT_EQ(d.b.size(), 48u);
  EXPECT_EQ(readbytes(ds("net.##d")), d.b);

  // code 2: one length and one byte per label
  labelformat = 2;
  ASSERT_TRUE(m.save(ds("net2")));
  bytes h2 = readbytes(ds("net2.##h"));
  ASSERT_EQ(h2.size(), 39u);
  EXPECT_EQ(h2[14], 2);
  EXPECT_EQ(bytes(h2.begin() + 27, h2.end()),
            (bb().i16(1).text("a").i16(1).text("b").i16(1).text("c").i16(1).text("d").b));

  // the single-file form is the header followed by the data
  tvtdataset one;
  labelformat = 3;
  ASSERT_TRUE(one.savevtr(ds("net1"), m, singledt));
  one.closeall();
  bytes both = h;
  both.insert(both.end(), d.b.begin(), d.b.end());
  EXPECT_EQ(readbytes(ds("net1.vtr")), both);
  EXPECT_EQ(files(), (std::vector<std::string>{"net.##d", "net.##h", "net1.vtr", "net2.##d", "net2.##h"}));
}

TEST_F(Dataset, LevelLabelsOfOneLevelGiveThreeDimensions) {
  labelformat = 2;
  tsmatds m;
  m.allocsize(1, 1);
  m.setvalue(1, 1, 5);
  setlabels(m.mdvn, {"L"});
  ASSERT_TRUE(m.save(ds("lev")));
  bytes h = readbytes(ds("lev.##h"));
  EXPECT_EQ(bytes(h.begin() + 16, h.end()),
            (bb().u8(7).i16(3).i16(1).i16(1).i16(1).shorttext("").u8(0).u8(0).u8(1).i16(1).text("L").b));
  tsmatds back;
  ASSERT_TRUE(back.load(ds("lev")));
  EXPECT_EQ(back.nm, 1);
  EXPECT_EQ(back.mdvn.n, 1);
  EXPECT_EQ(back.mdvn.getvalue(1), "L");
  EXPECT_FALSE(back.cdvn.hasval(0));
  EXPECT_EQ(back.getvalue(1, 1), 5);
}

TEST_F(Dataset, LongAndForeignLabelsPerCode) {
  std::string longlabel = "\xC3\xA9" + std::string(299, 'x');  // 300 characters, the first é
  tsmatds m;
  m.allocsize(1, 2);
  setlabels(m.cdvn, {longlabel, "\xCE\xA9"});  // Ω is not in Windows-1252
  m.title = "caf\xC3\xA9";
  sys::scriptedhandler().clear();
  labelformat = 2;
  ASSERT_TRUE(m.save(ds("c2")));
  // Ω cannot be held by code 2: said once, naming the label.
  ASSERT_EQ(sys::scriptedhandler().shown.size(), 1u);
  EXPECT_NE(sys::scriptedhandler().shown[0].text.find("\"\xCE\xA9\""), std::string::npos);
  labelformat = 3;
  ASSERT_TRUE(m.save(ds("c3")));
  EXPECT_EQ(sys::scriptedhandler().shown.size(), 1u);  // UTF-16 labels hold it, the title é fits
  bytes h2 = readbytes(ds("c2.##h"));
  EXPECT_EQ(h2[27], 0xE9);  // the title's é as one byte
  tsmatds a, b;
  ASSERT_TRUE(a.load(ds("c2")));
  ASSERT_TRUE(b.load(ds("c3")));
  EXPECT_EQ(a.title, "caf\xC3\xA9");
  EXPECT_EQ(a.cdvn.getvalue(1), longlabel.substr(0, 2 + 254));  // 255 characters
  EXPECT_EQ(a.cdvn.getvalue(2), "?");
  EXPECT_EQ(b.cdvn.getvalue(1), longlabel);
  EXPECT_EQ(b.cdvn.getvalue(2), "\xCE\xA9");
}

TEST_F(Dataset, NodeListStackWritesCountThenColumns) {
  tsmatds m;
  m.allocsize(2, 2);
  m.nm = 2;
  ASSERT_TRUE(m.ds.savehdr(ds("stack"), m, nodelistdt));
  float level1[2][2] = {{0, 1}, {1, 0}}, level2[2][2] = {{1, 1}, {0, 0}};
  for (auto* level : {level1, level2}) {
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) m.setvalue(i + 1, j + 1, level[i][j]);
    ASSERT_TRUE(m.savedat("", 0));
  }
  m.ds.closeall();
  EXPECT_EQ(readbytes(ds("stack.##d")), (bb().i32(1).i32(2).i32(1).i32(1).i32(2).i32(1).i32(2).i32(0).b));
  EXPECT_EQ(readbytes(ds("stack.##h"))[16], nodelistdt);
  tsmatds in;
  ASSERT_TRUE(in.loadhdr(ds("stack")));
  EXPECT_EQ(in.nm, 2);
  ASSERT_TRUE(in.loaddat());
  EXPECT_EQ(rowof(in, 1), (std::vector<float>{0, 1}));
  ASSERT_TRUE(in.loaddat());  // the next level
  EXPECT_EQ(rowof(in, 1), (std::vector<float>{1, 1}));
  EXPECT_EQ(rowof(in, 2), (std::vector<float>{0, 0}));
}

// ---- the forms read only ---------------------------------------------------------

TEST_F(Dataset, HandMadeOlderFormsLoadWithTheirLabels) {
  // untagged: the datatype first, 16-bit sizes, code-0 labels of 10 bytes
  writebytes(
      ds("old.##h"),
      bb().u8(7).i16(2).i16(2).i16(1).shorttext("old").u8(1).u8(1).field("c1", 10).field("\xE9t", 10).field("r", 10).b);
  writebytes(ds("old.##d"), bb().f32(1.5f).f32(2.5f).b);
  tsmatds o;
  ASSERT_TRUE(o.load(ds("old")));
  EXPECT_EQ(o.nr, 1);
  EXPECT_EQ(o.nc, 2);
  EXPECT_EQ(o.nm, 1);
  EXPECT_EQ(o.title, "old");
  EXPECT_EQ(o.cdvn.getvalue(1), "c1");
  EXPECT_EQ(o.cdvn.getvalue(2), "\xC3\xA9t");
  EXPECT_EQ(o.rdvn.getvalue(1), "r");
  EXPECT_EQ(rowof(o, 1), (std::vector<float>{1.5f, 2.5f}));

  // "vtr61": 32-bit sizes, code-0 labels, here bytes as values
  writebytes(ds("v61.##h"), bb().shorttext("vtr61")
                                .u8(1)
                                .i16(3)
                                .i32(2)
                                .i32(2)
                                .i32(1)
                                .shorttext("")
                                .u8(0)
                                .u8(1)
                                .u8(1)
                                .field("a", 10)
                                .field("b", 10)
                                .field("rel", 10)
                                .b);
  writebytes(ds("v61.##d"), bytes{1, 2, 3, 250});
  tsmatds v;
  ASSERT_TRUE(v.load(ds("v61")));
  EXPECT_EQ(v.ds.infile.dt, bytedt);
  EXPECT_EQ(v.rdvn.getvalue(2), "b");
  EXPECT_EQ(v.mdvn.getvalue(1), "rel");
  EXPECT_FALSE(v.cdvn.hasval(0));
  EXPECT_EQ(rowof(v, 2), (std::vector<float>{3, 250}));

  // "DATE:" with code 1: labels in 20-byte fields; a length byte past the field is held to 19
  writebytes(ds("c1.##h"),
             bb().dated(1).u8(7).i16(2).i16(1).i16(1).shorttext("").u8(1).u8(0).u8(40).text(std::string(19, 'q')).b);
  writebytes(ds("c1.##d"), bb().f32(0).b);
  tsmatds c;
  ASSERT_TRUE(c.load(ds("c1")));
  EXPECT_EQ(c.cdvn.getvalue(1), std::string(19, 'q'));
}

TEST_F(Dataset, SingleFileWinsAndStaysTheForm) {
  tsmatds p;
  threebyfour(p);
  p.title = "pair";
  ASSERT_TRUE(p.save(ds("both")));
  bytes pairheader = readbytes(ds("both.##h"));
  p.title = "single";
  p.setvalue(1, 1, 99);
  ASSERT_TRUE(p.ds.savevtr(ds("both"), p, singledt));
  p.ds.closeall();
  EXPECT_EQ(dstype(ds("both")), 'U');

  tsmatds m;
  ASSERT_TRUE(m.load(ds("both")));
  EXPECT_EQ(m.title, "single");
  EXPECT_EQ(m.getvalue(1, 1), 99);
  EXPECT_EQ(m.ds.filetype, 'U');
  m.title = "again";
  ASSERT_TRUE(m.save(ds("both")));  // while the single file is still open for reading
  EXPECT_EQ(readbytes(ds("both.##h")), pairheader);
  tsmatds r;
  ASSERT_TRUE(r.load(ds("both")));
  EXPECT_EQ(r.title, "again");
  EXPECT_EQ(r.getvalue(1, 1), 99);
  EXPECT_EQ(r.getvalue(3, 4), 34);
  // ft "P" reads the pair all the same
  tsmatds q;
  ASSERT_TRUE(q.ds.load(ds("both"), q, 'P'));
  EXPECT_EQ(q.title, "pair");
}

TEST_F(Dataset, NamesResolveIgnoringCase) {
  tsmatds m;
  threebyfour(m);
  ASSERT_TRUE(m.save(ds("Net")));
  ASSERT_TRUE(m.ds.savevtr(ds("Solo"), m, singledt));
  m.ds.closeall();
  EXPECT_EQ(dstype(ds("NET")), 'P');
  EXPECT_EQ(dstype(ds("solo")), 'U');
  tsmatds a, b;
  ASSERT_TRUE(a.load(ds("NET")));
  EXPECT_EQ(a.getvalue(3, 4), 34);
  ASSERT_TRUE(b.load(ds("SOLO")));
  EXPECT_EQ(b.cdvn.getvalue(4), "d");
  std::int32_t nr = 0, nc = 0, nm = 0;
  EXPECT_TRUE(readdssize(ds("nEt"), nr, nc, nm));
  EXPECT_EQ(nr, 3);
  EXPECT_EQ(nc, 4);
}

// ---- write then rename -------------------------------------------------------------

TEST_F(Dataset, StackRoundTripIsByteIdentical) {
  // Three labelled levels written one by one with the header last, copied
  // level by level through a single-precision matrix, and copied again.
  tsmatds m;
  m.allocsize(2, 3);
  setlabels(m.rdvn, {"r1", "r2"});
  setlabels(m.cdvn, {"c1", "c2", "c3"});
  m.title = "Stack";
  for (int k = 1; k <= 3; ++k) {
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 3; ++j) m.setvalue(i, j, static_cast<float>(100 * k + 10 * i + j) / 4);
    ASSERT_TRUE(m.savedat(ds("s3"), 0));
  }
  m.nm = 3;
  setlabels(m.mdvn, {"friend", "advice", "\xE2\x82\xAC"});
  ASSERT_TRUE(m.savehdr(ds("s3")));
  m.ds.closeall();

  auto copy = [&](const std::string& from, const std::string& to) {
    tsmatds in;
    ASSERT_TRUE(in.loadhdr(ds(from)));
    ASSERT_EQ(in.nm, 3);
    for (int k = 1; k <= in.nm; ++k) {
      ASSERT_TRUE(in.loaddat());
      ASSERT_TRUE(in.savedat(ds(to), 0));
    }
    ASSERT_TRUE(in.savehdr(ds(to)));
  };
  copy("s3", "copy1");
  copy("copy1", "copy2");
  for (const char* ext : {".##h", ".##d"}) {
    EXPECT_EQ(readbytes(ds(std::string("copy1") + ext)), readbytes(ds(std::string("s3") + ext))) << ext;
    EXPECT_EQ(readbytes(ds(std::string("copy2") + ext)), readbytes(ds(std::string("s3") + ext))) << ext;
  }
  EXPECT_EQ(readbytes(ds("s3.##d")).size(), 3u * 2 * 3 * 4);
}

TEST_F(Dataset, SavingOverTheInputKeepsItReadable) {
  // X = NEG(X) level by level into its own name: each level is read from the
  // old files while the new ones are written beside them.
  tsmatds m;
  m.allocsize(2, 2);
  m.nm = 2;
  setlabels(m.mdvn, {"one", "two"});
  ASSERT_TRUE(m.savehdr(ds("x")));
  for (int k = 1; k <= 2; ++k) {
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j) m.setvalue(i, j, static_cast<float>(10 * k + 2 * i + j));
    ASSERT_TRUE(m.savedat("", 0));
  }
  m.ds.closeall();

  tsmatds x;
  ASSERT_TRUE(x.loadhdr(ds("x")));
  for (int k = 1; k <= x.nm; ++k) {
    ASSERT_TRUE(x.loaddat());
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j) x.setvalue(i, j, -x.getvalue(i, j));
    ASSERT_TRUE(x.savedat(ds("x"), 0));
  }
  ASSERT_TRUE(x.savehdr(ds("x")));
  EXPECT_EQ(files(), (std::vector<std::string>{"x.##d", "x.##h"}));
  tsmatds y;
  ASSERT_TRUE(y.loadhdr(ds("x")));
  EXPECT_EQ(y.mdvn.getvalue(2), "two");
  ASSERT_TRUE(y.loaddat());
  EXPECT_EQ(rowof(y, 2), (std::vector<float>{-15, -16}));
  ASSERT_TRUE(y.loaddat());
  EXPECT_EQ(rowof(y, 1), (std::vector<float>{-23, -24}));
}

TEST_F(Dataset, FailedSavesLeaveTheOldFilesWhole) {
  tsmatds m;
  threebyfour(m);
  ASSERT_TRUE(m.save(ds("net")));
  ASSERT_TRUE(m.ds.savevtr(ds("one"), m, singledt));
  m.ds.closeall();
  const std::vector<std::string> before = files();
  const bytes h = readbytes(ds("net.##h")), d = readbytes(ds("net.##d")), u = readbytes(ds("one.vtr"));
  auto unchanged = [&] {
    EXPECT_EQ(files(), before);
    EXPECT_EQ(readbytes(ds("net.##h")), h);
    EXPECT_EQ(readbytes(ds("net.##d")), d);
    EXPECT_EQ(readbytes(ds("one.vtr")), u);
  };

  // a dimension the 16-bit header cannot hold is refused, not cut
  tsmatds wide;
  ASSERT_TRUE(wide.allocsize(1, 40000));
  EXPECT_FALSE(wide.save(ds("net")));
  EXPECT_NE(statuscode, 0);
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Cannot save dataset " + ds("net") +
                                               ": 40000 columns exceed the 32767 a dataset header holds."}));
  unchanged();
  wide.nr = 40000;
  wide.nc = 1;
  EXPECT_FALSE(wide.save(ds("new")));
  EXPECT_FALSE(fs::exists(ds("new.##h")));

  // the values cannot be written in the asked datatype: the header written
  // first is dropped with them
  tsmatds p;
  threebyfour(p);
  EXPECT_FALSE(p.save(ds("net"), extendeddt));
  unchanged();
  tsmatds s;
  ASSERT_TRUE(s.load(ds("one")));
  EXPECT_FALSE(s.save(ds("one"), extendeddt));
  unchanged();

  // level by level: after one level failed, the rest of that save is refused
  // until closeall, so no part of it replaces the old files
  tsmatds lv;
  threebyfour(lv);
  lv.ds.outfile.dt = extendeddt;
  EXPECT_FALSE(lv.savedat(ds("net"), 0));
  lv.ds.outfile.dt = singledt;
  EXPECT_FALSE(lv.savedat(ds("net"), 0));
  EXPECT_FALSE(lv.savehdr(ds("net")));
  lv.ds.closeall();
  EXPECT_NE(statuscode, 0);
  unchanged();
  EXPECT_TRUE(lv.save(ds("later")));  // a new whole save begins afresh
  EXPECT_TRUE(fs::exists(ds("later.##d")));
  fs::remove(ds("later.##h"));
  fs::remove(ds("later.##d"));

  // a folder that does not exist: the box names the dataset's file
  sys::scriptedhandler().clear();
  EXPECT_FALSE(p.save(ds("nofolder/x"), singledt));
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Unable to open file " + ds("nofolder/x.##h") +
                                               " for OUTPUT. No such file or directory."}));
  unchanged();
}

// A save the run does not finish is dropped and the old files stay: one
// left by an exception, and levels whose header never follows (the run
// returned between them). Finished, each completes.
TEST_F(Dataset, AnUnfinishedSaveKeepsTheOldFiles) {
  tsmatds m;
  threebyfour(m);
  ASSERT_TRUE(m.save(ds("net")));
  m.ds.closeall();
  const std::vector<std::string> before = files();
  bytes h = readbytes(ds("net.##h")), d = readbytes(ds("net.##d"));
  auto kept = [&] {
    EXPECT_EQ(files(), before);
    EXPECT_EQ(readbytes(ds("net.##h")), h);
    EXPECT_EQ(readbytes(ds("net.##d")), d);
  };
  auto halfsave = [&](bool fail) {
    tsmatds other;
    ASSERT_TRUE(other.allocsize(2, 2));
    ASSERT_TRUE(other.ds.savehdr(ds("net"), other, singledt));
    ASSERT_TRUE(other.ds.savemat(other, 0));
    if (fail) throw std::runtime_error("reading the next input failed");
  };
  EXPECT_THROW(halfsave(true), std::runtime_error);
  kept();
  halfsave(false);
  EXPECT_EQ(files(), before);
  EXPECT_NE(readbytes(ds("net.##d")), d);

  h = readbytes(ds("net.##h"));
  d = readbytes(ds("net.##d"));
  tsmatds other;
  threebyfour(other);
  ASSERT_TRUE(other.savedat(ds("net"), 0));
  other.ds.closeall();
  kept();
  // The dataset object can save again afterwards.
  ASSERT_TRUE(other.savedat(ds("net"), 0));
  ASSERT_TRUE(other.savehdr(ds("net")));
  other.ds.closeall();
  EXPECT_NE(readbytes(ds("net.##d")), d);
  EXPECT_EQ(files(), before);
}

// A writer that fails at level 2, as on a full disk (a file size limit makes
// the write fail): in either order of header and levels, and through the
// first-generation matrix, the old dataset stays whole and the box says why.
TEST_F(Dataset, ASaveThatFailsAtLevelTwoKeepsTheOldFiles) {
  tsmatds m;
  threebyfour(m);
  ASSERT_TRUE(m.save(ds("net")));
  m.ds.closeall();
  const std::vector<std::string> before = files();
  const bytes h = readbytes(ds("net.##h")), d = readbytes(ds("net.##d"));
  // Writes beyond the first level's 48 bytes fail from here on.
  struct disklimit : test::filesizelimit {
    void on() { filesizelimit::on(60); }
  };
  auto kept = [&](const char* how) {
    SCOPED_TRACE(how);
    EXPECT_NE(statuscode, 0);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(readbytes(ds("net.##h")), h);
    EXPECT_EQ(readbytes(ds("net.##d")), d);
    // Once, naming the file saved (never a temporary one) and the reason.
    const std::string data = sys::normalizepath(ds("net.##d"));
    EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: Cannot save dataset " + stripext(data) +
                                                ": Unable to write file " + data + ": File too large."});
    sys::scriptedhandler().clear();
    statuscode = 0;
  };
  auto levels = [&](tsmatds& lv, bool headerfirst) {
    disklimit limit;
    threebyfour(lv);
    lv.nm = 3;
    if (headerfirst) lv.savehdr(ds("net"));
    lv.savedat(ds("net"), 0);
    limit.on();
    lv.savedat(ds("net"), 0);
    lv.savedat(ds("net"), 0);
    if (!headerfirst) lv.savehdr(ds("net"));
    lv.ds.closeall();
  };
  {
    tsmatds lv;
    levels(lv, false);
  }
  kept("levels, then the header");
  {
    tsmatds lv;
    levels(lv, true);
  }
  kept("the header, then the levels");
  {
    disklimit limit;
    smatrix old;
    old.allocsize(3, 4);
    old.df.nl = 3;
    old.savehdr(ds("net"));
    old.savedata(ds("net"));
    limit.on();
    old.savedata(ds("net"));
    old.savedata(ds("net"));
    old.closeoutfile();
  }
  kept("first generation");
}

// A stack whose every cell tells the stack it belongs to: levels x n x n
// cells of seed + cell number, titled and labelled after the seed.
void stackof(tsmat3ds& m, std::int32_t levels, std::int32_t n, float seed) {
  ASSERT_TRUE(m.allocate(n, n, levels, true, true));
  for (std::int32_t k = 1; k <= levels; ++k)
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        m.setvalue(k, i, j, seed + static_cast<float>(((k - 1) * n + i - 1) * n + j));
  m.title = "stack " + std::to_string(static_cast<int>(seed));
  std::vector<std::string> l;
  for (std::int32_t k = 1; k <= levels; ++k) l.push_back("L" + std::to_string(static_cast<int>(seed) + k));
  setlabels(m.mdvn, l);
}

// The seed of the stack saved as name, checked cell by cell against the
// stack that seed makes; -1 for a load that fails or any cell, size, title
// or label of another stack.
float stackseed(const std::string& name) {
  tsmat3ds m;
  if (!m.load(name) || m.nr < 1) return -1;
  const float seed = m.getvalue(1, 1, 1) - 1;
  tsmat3ds want;
  stackof(want, m.nm, m.nr, seed);
  if (m.nc != m.nr || m.title != want.title || m.mdvn.getvalue(m.nm) != want.mdvn.getvalue(m.nm)) return -1;
  return m.cell == want.cell ? seed : -1;
}

// The process id of a writer that cannot be running: above any the system
// gives, so a note it left is the note of a killed save.
std::string deadwriter() {
  long dead = 4194305;
  if (std::ifstream in("/proc/sys/kernel/pid_max"); in >> dead) ++dead;
  return std::to_string(dead);
}

// A process killed between the renames of a header and its data: the next
// read completes the pair it had begun (its note names both finished
// files), and a note cut short, written before any rename, is dropped.
TEST_F(Dataset, AReadCompletesAPairWhoseSaveWasKilledBetweenItsRenames) {
  tsmat3ds old, fresh;
  stackof(old, 2, 3, 100);
  stackof(fresh, 3, 4, 500);
  const std::string writer = deadwriter();
  auto killed = [&](bool datarenamed, const std::string& note) {
    stagedover(old, fresh, "net", writer);
    if (datarenamed) fs::rename(ds("net.##d.~" + writer + "-1"), ds("net.##d"));
    std::ofstream(ds("net.##h.~commit"), std::ios::binary) << note;
  };
  const std::string note = writer + "\nnet.##d.~" + writer + "-1\nnet.##h.~" + writer + "-2\nend\n";
  killed(true, note);
  EXPECT_EQ(stackseed(ds("net")), 500);
  EXPECT_EQ(files(), (std::vector<std::string>{"net.##d", "net.##h"}));

  killed(false, note);  // killed before the data's rename: the same
  EXPECT_EQ(stackseed(ds("net")), 500);
  EXPECT_EQ(files(), (std::vector<std::string>{"net.##d", "net.##h"}));

  killed(false, note.substr(0, note.size() - 4));
  EXPECT_EQ(stackseed(ds("net")), 100);
  // What the killed save left goes with the next save of the dataset.
  ASSERT_TRUE(old.save(ds("net")));
  old.ds.closeall();
  EXPECT_EQ(files(), (std::vector<std::string>{"net.##d", "net.##h"}));
  EXPECT_TRUE(shown().empty());
}

// A group's note names every file of the group and stands beside each of
// its headers: a read of any one completes all of them; a note cut short
// (killed while it was written) leaves every dataset old.
TEST_F(Dataset, AReadOfOneDatasetCompletesItsWholeGroup) {
  tsmat3ds old, fresh;
  stackof(old, 1, 3, 100);
  stackof(fresh, 1, 4, 500);
  const std::string w = deadwriter();
  auto killed = [&](bool whole) {
    for (const char* n : {"a", "b"}) stagedover(old, fresh, n, w);
    if (whole) fs::rename(ds("a.##d.~" + w + "-1"), ds("a.##d"));  // the first rename made
    std::string note = w + "\ngroup\n";
    for (const char* n : {"a", "b"})
      for (const char* e : {".##d", ".##h"})
        note += std::string(n) + e + ".~" + w + (e[3] == 'd' ? "-1" : "-2") + "\n" + n + e + "\n\n";
    if (whole) note += "end\n";
    for (const char* n : {"a", "b"}) std::ofstream(ds(std::string(n) + ".##h.~commit"), std::ios::binary) << note;
  };
  killed(true);
  EXPECT_EQ(stackseed(ds("b")), 500);
  EXPECT_EQ(stackseed(ds("a")), 500);
  EXPECT_EQ(files(), (std::vector<std::string>{"a.##d", "a.##h", "b.##d", "b.##h"}));

  killed(false);  // cut short: written before any rename
  EXPECT_EQ(stackseed(ds("b")), 100);
  EXPECT_EQ(stackseed(ds("a")), 100);
  EXPECT_FALSE(fs::exists(ds("a.##h.~commit")));
  EXPECT_FALSE(fs::exists(ds("b.##h.~commit")));
  EXPECT_TRUE(shown().empty());
}

// A killed group whose completion fails part way (a folder stands where a
// header goes): its note stays, and a save in the folder meanwhile leaves
// the temporary files the note still needs, so the group completes once the
// folder is gone instead of leaving a new data file under an old header.
TEST_F(Dataset, ASaveBesideAGroupThatCannotCompleteKeepsItsFiles) {
  tsmat3ds old, fresh;
  stackof(old, 1, 3, 100);
  stackof(fresh, 1, 4, 500);
  const std::string w = deadwriter();
  std::string note = w + "\ngroup\n";
  for (const char* n : {"a", "net"}) {
    stagedover(old, fresh, n, w);
    note += std::string(n) + ".##d.~" + w + "-1\n" + n + ".##d\n\n";
  }
  for (const char* n : {"a", "net"}) note += std::string(n) + ".##h.~" + w + "-2\n" + n + ".##h\n\n";
  note += "end\n";
  for (const char* n : {"a", "net"}) std::ofstream(ds(std::string(n) + ".##h.~commit"), std::ios::binary) << note;
  fs::remove(ds("net.##h"));
  fs::create_directories(ds("net.##h/in"));
  EXPECT_FALSE(old.save(ds("net")));  // the folder refuses this save too
  old.ds.closeall();
  EXPECT_TRUE(fs::exists(ds("net.##h.~" + w + "-2")));
  fs::remove_all(ds("net.##h"));
  sys::scriptedhandler().clear();
  EXPECT_EQ(stackseed(ds("net")), 500);
  EXPECT_EQ(stackseed(ds("a")), 500);
  EXPECT_EQ(files(), (std::vector<std::string>{"a.##d", "a.##h", "net.##d", "net.##h"}));
}

// A save of a large stack over a small one in a child process killed at
// random instants: every load after it gives the old stack or the new one,
// and the next save leaves only the pair.
TEST_F(Dataset, ASaveKilledAtAnyInstantLeavesTheOldStackOrTheNew) {
  tsmat3ds old, fresh;
  stackof(old, 2, 30, 100);
  stackof(fresh, 40, 300, 500);  // 14 MB of values
  sys::waitforreplacedfiles();   // no helper thread busy when the child is made
  auto savenew = [&] {
    const bool ok = fresh.save(ds("net"));
    fresh.ds.closeall();
    return ok;
  };
  test::killedatrandom(
      16, 20260612, savenew,
      [&](int) {
        ASSERT_TRUE(old.save(ds("net")));
        old.ds.closeall();
        sys::waitforreplacedfiles();
      },
      [&](int run) {
        const float seed = stackseed(ds("net"));
        EXPECT_TRUE(seed == 100 || seed == 500) << "run " << run << " gave " << seed;
      });
  EXPECT_TRUE(shown().empty());
  ASSERT_TRUE(old.save(ds("net")));
  old.ds.closeall();
  sys::waitforreplacedfiles();
  EXPECT_EQ(files(), (std::vector<std::string>{"net.##d", "net.##h"}));
}

// A reader while another process saves the same dataset again and again,
// in two sizes: every read, of either generation, gets one of the two
// stacks whole (never one's header over the other's values) or says that
// the dataset is being saved. The writer has no pause, so some reads may
// be retried; none may mix.
TEST_F(Dataset, AReaderWhileAnotherProcessSavesGetsTheOldPairOrTheNew) {
  tsmat3ds small, large;
  stackof(small, 1, 30, 100);
  stackof(large, 1, 31, 500);
  ASSERT_TRUE(small.save(ds("net")));
  small.ds.closeall();
  sys::waitforreplacedfiles();
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    for (;;) {
      large.save(ds("net"));
      large.ds.closeall();
      small.save(ds("net"));
      small.ds.closeall();
    }
  }
  const std::string busy = "ERROR: Cannot read dataset " + ds("net") + ": it is being saved, try again.";
  int whole = 0;
  for (int read = 0; read < 300; ++read) {
    sys::scriptedhandler().clear();
    const float seed = stackseed(ds("net"));
    if (seed == 100 || seed == 500) {
      ++whole;
    } else {
      EXPECT_EQ(shown(), std::vector<std::string>{busy}) << "read " << read << " gave " << seed;
    }
    smatrix first;
    sys::scriptedhandler().clear();
    if (first.load(ds("net")) == 0) {
      const bool one = first.nr == 30 || first.nr == 31;
      const float want = (first.nr == 30 ? 100.0f : 500.0f) + static_cast<float>(first.nr * first.nc);
      EXPECT_TRUE(one && first.nc == first.nr && first.fget(first.nr, first.nc) == want)
          << "read " << read << ": " << first.nr << " x " << first.nc << " ending in "
          << first.fget(std::max(first.nr, 1), std::max(first.nc, 1));
    } else {
      EXPECT_EQ(shown(), std::vector<std::string>{busy}) << "read " << read;
    }
  }
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  EXPECT_GT(whole, 0);
  // What the killed writer left is completed or cleared by the next save.
  statuscode = 0;
  sys::scriptedhandler().clear();
  EXPECT_GE(stackseed(ds("net")), 100);
  ASSERT_TRUE(small.save(ds("net")));
  small.ds.closeall();
  sys::waitforreplacedfiles();
  EXPECT_EQ(files(), (std::vector<std::string>{"net.##d", "net.##h"}));
}

// A command that loads its input twice (Density does) while another
// process saves that dataset again and again inside a group with a second
// output: each load checks the pair it reads, so each gives one stack whole
// or says that the dataset is being saved.
TEST_F(Dataset, TwoLoadsWhileAGroupSavesEachGetAWholePair) {
  tsmat3ds small, large;
  stackof(small, 1, 30, 100);
  stackof(large, 1, 31, 500);
  ASSERT_TRUE(small.save(ds("net")));
  small.ds.closeall();
  sys::waitforreplacedfiles();
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    for (bool big = true;; big = !big) {
      tsavegroup g;
      tsmat3ds& m = big ? large : small;
      m.save(ds("net"));
      m.ds.closeall();
      m.save(ds("ids"));
      m.ds.closeall();
      g.commit();
    }
  }
  const std::string busy = "ERROR: Cannot read dataset " + ds("net") + ": it is being saved, try again.";
  int whole = 0;
  for (int read = 0; read < 200; ++read)
    for (int load = 0; load < 2; ++load) {
      sys::scriptedhandler().clear();
      const float seed = stackseed(ds("net"));
      if (seed == 100 || seed == 500) ++whole;
      else EXPECT_EQ(shown(), std::vector<std::string>{busy}) << "read " << read << "." << load << " gave " << seed;
    }
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  EXPECT_GT(whole, 0);
  statuscode = 0;
  sys::scriptedhandler().clear();
  EXPECT_GE(stackseed(ds("net")), 100);
  EXPECT_GE(stackseed(ds("ids")), 100);
}

// The outputs of one command: saved inside a group they wait beside their
// targets (and read back as saved) until commit renames them together; a
// group that ends without commit leaves every earlier dataset as it was.
TEST_F(Dataset, ASaveGroupRenamesItsDatasetsTogether) {
  tsmatds m;
  threebyfour(m);
  ASSERT_TRUE(m.save(ds("a")));
  ASSERT_TRUE(m.save(ds("b")));
  m.ds.closeall();
  const std::vector<std::string> before = files();
  const bytes ah = readbytes(ds("a.##h")), ad = readbytes(ds("a.##d")), bd = readbytes(ds("b.##d"));

  auto savethree = [&] {
    tsmatds x;
    ASSERT_TRUE(x.allocsize(2, 2));
    x.setvalue(1, 2, 7);
    ASSERT_TRUE(x.save(ds("a")));
    x.ds.closeall();
    smatrix y;
    ASSERT_EQ(y.allocsize(1, 1), 0);
    y.fput(1, 1, 5);
    ASSERT_EQ(y.save(ds("b")), 0);
    ASSERT_TRUE(x.save(ds("c")));
    x.ds.closeall();
    // Nothing is in place yet, but what was saved reads back.
    EXPECT_EQ(readbytes(ds("a.##d")), ad);
    EXPECT_FALSE(fs::exists(ds("c.##h")));
    EXPECT_TRUE(dsexists(ds("c")));
    EXPECT_EQ(dstype(ds("c")), 'P');
    tsmatds back;
    ASSERT_TRUE(back.load(ds("a")));
    EXPECT_EQ(back.nr, 2);
    EXPECT_EQ(back.getvalue(1, 2), 7);
    smatrix one;
    ASSERT_EQ(one.load(ds("b")), 0);
    EXPECT_EQ(one.fget(1, 1), 5);
  };
  {
    tsavegroup g;
    savethree();
    EXPECT_TRUE(g.pending());
  }  // a stop: the group ends without commit
  EXPECT_EQ(files(), before);
  EXPECT_EQ(readbytes(ds("a.##h")), ah);
  EXPECT_EQ(readbytes(ds("a.##d")), ad);
  EXPECT_EQ(readbytes(ds("b.##d")), bd);
  EXPECT_FALSE(dsexists(ds("c")));

  {
    tsavegroup outer;
    {
      tsavegroup inner;  // hands its files to the outer group
      savethree();
      EXPECT_TRUE(inner.commit());
    }
    EXPECT_FALSE(fs::exists(ds("c.##h")));
    EXPECT_TRUE(outer.commit());
  }
  std::vector<std::string> after = before;
  after.insert(after.end(), {"c.##d", "c.##h"});
  std::sort(after.begin(), after.end());
  EXPECT_EQ(files(), after);
  EXPECT_NE(readbytes(ds("a.##d")), ad);
  tsmatds a;
  ASSERT_TRUE(a.load(ds("a")));
  EXPECT_EQ(a.getvalue(1, 2), 7);
}

// A dataset written level by level whose values are still open when its
// group commits (the header written, the data file not yet closed) is
// renamed with the group, not later on its own when its matrix ends; a
// group that ends without commit drops it too. Both generations.
TEST_F(Dataset, ALevelByLevelSaveStillOpenIsRenamedWithItsGroup) {
  tsmatds m;
  threebyfour(m);
  ASSERT_TRUE(m.save(ds("a")));
  ASSERT_TRUE(m.save(ds("b")));
  m.ds.closeall();
  const bytes ah = readbytes(ds("a.##h")), ad = readbytes(ds("a.##d")), bh = readbytes(ds("b.##h"));
  auto streamed = [&](smatrix& first, tsmatds& second) {
    ASSERT_EQ(first.allocsize(1, 1), 0);
    first.fput(1, 1, 5);
    ASSERT_EQ(first.savedata(ds("a")), 0);
    ASSERT_EQ(first.savehdr(ds("a")), 0);  // the data file stays open
    ASSERT_TRUE(second.allocsize(1, 1));
    second.setvalue(1, 1, 6);
    ASSERT_TRUE(second.ds.savehdr(ds("b"), second, singledt));
    ASSERT_TRUE(second.ds.savemat(second, 0));  // open until closeall
  };
  {
    smatrix first;
    tsmatds second;
    {
      tsavegroup g;
      streamed(first, second);
    }  // a stop: nothing of the group stays, now or when the matrices end
  }
  EXPECT_EQ(readbytes(ds("a.##h")), ah);
  EXPECT_EQ(readbytes(ds("a.##d")), ad);
  EXPECT_EQ(readbytes(ds("b.##h")), bh);
  {
    smatrix first;
    tsmatds second;
    tsavegroup g;
    streamed(first, second);
    ASSERT_TRUE(g.commit());
    // In place at the commit, before the matrices end.
    smatrix a;
    ASSERT_EQ(a.load(ds("a")), 0);
    EXPECT_EQ(a.fget(1, 1), 5);
    tsmatds b;
    ASSERT_TRUE(b.load(ds("b")));
    EXPECT_EQ(b.getvalue(1, 1), 6);
  }
  for (const std::string& f : files()) EXPECT_EQ(f.find(".~"), std::string::npos) << f;
}

// A group that cannot replace every target changes none: what stands in a
// target's place is found before the first rename, and a rename that still
// fails puts back what the group had replaced. The box says why, once.
TEST_F(Dataset, AGroupThatCannotReplaceEveryTargetChangesNothing) {
  struct refusal {
    const char* what;
    std::function<void()> make, undo;
    std::string why;
  };
  const std::vector<refusal> cases = {
      {"a folder in a data file's place",
       [&] {
         fs::remove(ds("b.##d"));
         fs::create_directory(ds("b.##d"));
       },
       [] {}, "Is a directory"},
      {"a rename that fails after two", [] { ::setenv("VT_FAILSAVE", "3", 1); }, [] { ::unsetenv("VT_FAILSAVE"); },
       std::strerror(EIO)},
      {"the last rename failing", [] { ::setenv("VT_FAILSAVE", "4", 1); }, [] { ::unsetenv("VT_FAILSAVE"); },
       std::strerror(EIO)},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    tsmatds m;
    threebyfour(m);
    ASSERT_TRUE(m.save(ds("a")));
    ASSERT_TRUE(m.save(ds("b")));
    m.ds.closeall();
    c.make();
    const std::vector<std::string> before = files();
    const bytes ah = readbytes(ds("a.##h")), ad = readbytes(ds("a.##d"));
    sys::scriptedhandler().clear();
    {
      tsavegroup g;
      tsmatds x;
      ASSERT_TRUE(x.allocsize(2, 2));
      ASSERT_TRUE(x.save(ds("a")));
      ASSERT_TRUE(x.save(ds("b")));
      x.ds.closeall();
      EXPECT_FALSE(g.commit());
    }
    c.undo();
    EXPECT_EQ(files(), before);
    EXPECT_EQ(readbytes(ds("a.##h")), ah);
    EXPECT_EQ(readbytes(ds("a.##d")), ad);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_NE(shown()[0].find(c.why), std::string::npos) << shown()[0];
  }
}

// Links that name each other reach no file: the save is refused by that
// reason before anything is written, and the links stay as they were.
TEST_F(Dataset, ASaveThroughLinksThatLoopIsRefusedByName) {
  fs::create_symlink("er.##d", ds("er.##h"));
  fs::create_symlink("er.##h", ds("er.##d"));
  const std::vector<std::string> before = files();
  tsmatds m;
  threebyfour(m);
  EXPECT_FALSE(m.save(ds("er")));
  m.ds.closeall();
  EXPECT_EQ(files(), before);
  EXPECT_EQ(fs::read_symlink(ds("er.##h")), "er.##d");
  EXPECT_EQ(fs::read_symlink(ds("er.##d")), "er.##h");
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_NE(shown()[0].find("Too many levels of symbolic links"), std::string::npos) << shown()[0];
}

// A folder the user may not write: the save names its file and the reason.
TEST_F(Dataset, ASaveIntoAReadOnlyFolderSaysWhy) {
  fs::create_directories(ds("ro"));
  fs::permissions(ds("ro"), fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  {
    test::permissionsbind bound;
    VT_NEEDS(bound.binding(), "permission bits do not bind here");
    tsmatds m;
    threebyfour(m);
    EXPECT_FALSE(m.save(ds("ro/imp")));
    m.ds.closeall();
  }
  fs::permissions(ds("ro"), fs::perms::owner_all, fs::perm_options::replace);
  EXPECT_TRUE(fs::is_empty(ds("ro")));
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Unable to open file " + ds("ro/imp.##h") + " for OUTPUT. " +
                                               std::strerror(EACCES) + "."}));
}

// An append-only folder takes a new file but never gives it up again: a
// save there is refused before it writes anything.
TEST_F(Dataset, ASaveIntoAnAppendOnlyFolderIsRefusedBeforeItWrites) {
  tsmatds m;
  threebyfour(m);
  fs::create_directories(ds("ao"));
  ASSERT_TRUE(m.save(ds("ao/a")));
  m.ds.closeall();
  if (std::system(("chattr +a " + ds("ao") + " 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "this machine cannot make an append-only folder";
  const std::vector<std::string> before = {"a.##d", "a.##h"};
  const bytes ad = readbytes(ds("ao/a.##d"));
  sys::scriptedhandler().clear();
  tsmatds x;
  ASSERT_TRUE(x.allocsize(2, 2));
  EXPECT_FALSE(x.save(ds("ao/a")));
  x.ds.closeall();
  std::vector<std::string> after;
  for (const auto& e : fs::directory_iterator(ds("ao"))) after.push_back(e.path().filename().string());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(std::system(("chattr -a " + ds("ao")).c_str()), 0);
  EXPECT_EQ(after, before);
  EXPECT_EQ(readbytes(ds("ao/a.##d")), ad);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_NE(shown()[0].find(std::strerror(EPERM)), std::string::npos) << shown()[0];
}

// A data stream kept by an earlier check of the pair belongs to the pair of
// that time: a later load of the same name checks the data file it opens.
TEST_F(Dataset, EachLoadChecksTheDataFileItOpens) {
  tsmatds small, large;
  ASSERT_TRUE(small.allocsize(1, 1));
  ASSERT_TRUE(large.allocsize(2, 2));
  large.setvalue(2, 2, 9);
  ASSERT_TRUE(small.save(ds("net")));
  small.ds.closeall();
  auto check = [&] {
    ufile h;
    EXPECT_EQ(h.open(ds("net.##h"), 'R'), 0);
    dsheader hd;
    std::string why;
    EXPECT_TRUE(readdsheader(h, hd, why)) << why;
    return checkpairbody(h, ds("net.##h"), hd.dt, hd.nr, hd.nc, hd.nm);
  };
  EXPECT_TRUE(check());  // keeps the 1 x 1 values for their read
  ASSERT_TRUE(large.save(ds("net")));
  large.ds.closeall();
  EXPECT_TRUE(check());
  tsmatds back;
  ASSERT_TRUE(back.load(ds("net")));
  EXPECT_EQ(back.nr, 2);
  EXPECT_EQ(back.getvalue(2, 2), 9);

  // A file opened again by name must be the one read before.
  ufile f;
  ASSERT_EQ(f.open(ds("net.##d"), 'R'), 0);
  f.closeufile();
  ASSERT_TRUE(small.save(ds("net")));
  small.ds.closeall();
  EXPECT_THROW(f.resetufile(), einouterror);
  EXPECT_TRUE(shown().empty());
}

// The first generation's header read keeps the data file it checked, as
// the newer readers do: when another load has taken the stream kept for the
// values and a save has renamed a pair of the same size in meanwhile, the
// values opened by name are not read under the old header.
TEST_F(Dataset, AFirstGenerationLoadReadsOnlyTheValuesItsHeaderWasCheckedWith) {
  tsmatds old, fresh, other;
  for (tsmatds* m : {&old, &fresh, &other}) ASSERT_TRUE(m->allocsize(2, 2));
  old.setvalue(2, 2, 1);
  fresh.setvalue(2, 2, 9);
  ASSERT_TRUE(old.save(ds("net")));
  ASSERT_TRUE(other.save(ds("other")));
  old.ds.closeall();
  other.ds.closeall();
  sys::waitforreplacedfiles();
  sys::scriptedhandler().clear();

  smatrix m;
  ASSERT_EQ(m.loadhdr(headerfilename(ds("net"))), 0);
  tsmatds between;
  ASSERT_TRUE(between.load(ds("other")));  // takes the kept stream
  ASSERT_TRUE(fresh.save(ds("net")));
  fresh.ds.closeall();
  sys::waitforreplacedfiles();
  EXPECT_NE(m.loaddata(datafilename(ds("net"))), 0);
  EXPECT_EQ(shown(),
            std::vector<std::string>{"ERROR: Cannot read dataset " + ds("net") + ": it is being saved, try again."});

  // Nothing renamed in between: the values opened by name are the pair's.
  sys::scriptedhandler().clear();
  smatrix again;
  ASSERT_EQ(again.loadhdr(headerfilename(ds("net"))), 0);
  ASSERT_TRUE(between.load(ds("other")));
  EXPECT_EQ(again.loaddata(datafilename(ds("net"))), 0);
  EXPECT_EQ(again.fget(2, 2), 9);
  // And the values of another dataset, whose header was not read here.
  again.closeinfile();
  EXPECT_EQ(again.loaddata(datafilename(ds("other"))), 0);
  EXPECT_TRUE(shown().empty());
}

// ---- bad input ---------------------------------------------------------------------

struct badcase {
  const char* what;
  bytes header, data;
  std::string reason;  // empty: the path-dependent reason is checked by its start
};

TEST_F(Dataset, BadInputFailsWithAClearError) {
  const bytes four = bb().f32(1).f32(2).f32(3).f32(4).b;
  const std::vector<badcase> cases = {
      {"negative size", bb().dated(3).u8(7).i16(2).i16(-5).i16(1).shorttext("").u8(0).u8(0).b, four,
       "the header gives a negative column count -5"},
      {"huge sizes", bb().shorttext("vtr61").u8(7).i16(2).i32(2147483647).i32(2147483647).shorttext("").u8(0).u8(0).b,
       four, "the data file is shorter than its header says"},
      {"huge label count",
       bb().shorttext("vtr61").u8(7).i16(2).i32(1000000).i32(1).shorttext("").u8(1).u8(0).field("a", 10).b, four,
       "the header ends before its 1000000 column labels"},
      {"one dimension", bb().dated(3).u8(7).i16(1).i16(4).shorttext("").u8(0).b, four, "the header gives 1 dimension"},
      {"negative dimensions", bb().dated(3).u8(7).i16(-3).b, four, "the header gives -3 dimensions"},
      {"odd UTF-16 count", bb().dated(3).u8(7).i16(2).i16(1).i16(1).shorttext("").u8(1).u8(0).i16(3).text("abc").b,
       four, "column label 1 has an odd UTF-16 byte count 3"},
      {"label past the end",
       bb().dated(2).u8(7).i16(2).i16(1).i16(2).shorttext("").u8(0).u8(1).i16(1).text("a").i16(50).text("abc").b, four,
       "row label 2 runs past the end of the file"},
      {"title past the end", bb().dated(3).u8(7).i16(2).i16(1).i16(1).u8(200).text("short").b, four,
       "the header ends early"},
      {"short data", bb().dated(3).u8(7).i16(2).i16(2).i16(2).shorttext("").u8(0).u8(0).b, bb().f32(1).f32(2).f32(3).b,
       "the data file is shorter than its header says"},
      {"node list out of range", bb().dated(3).u8(nodelistdt).i16(2).i16(2).i16(1).shorttext("").u8(0).u8(0).b,
       bb().i32(1).i32(5).b, ""},
      {"node list count beyond the row", bb().dated(3).u8(nodelistdt).i16(2).i16(2).i16(1).shorttext("").u8(0).u8(0).b,
       bb().i32(3).i32(1).i32(2).i32(1).b, ""},
      {"empty header", bytes{}, four, "the header ends early"},
  };
  for (const badcase& c : cases) {
    SCOPED_TRACE(c.what);
    sys::scriptedhandler().clear();
    writebytes(ds("bad.##h"), c.header);
    writebytes(ds("bad.##d"), c.data);
    tsmatds m;
    m.title = "kept";
    EXPECT_FALSE(m.load(ds("bad")));
    EXPECT_NE(statuscode, 0);
    std::vector<std::string> s = shown();
    ASSERT_EQ(s.size(), 1u);
    const std::string start = "ERROR: Cannot read dataset " + ds("bad") + ": ";
    if (!c.reason.empty()) {
      EXPECT_EQ(s[0], start + c.reason + ".");
    } else {
      EXPECT_EQ(s[0].substr(0, start.size() + 12), start + "Corrupt file");
      EXPECT_NE(s[0].find("node list"), std::string::npos);
    }
    // a header that failed changes nothing; a body that failed leaves the
    // sizes of its header over storage that holds them (or none)
    if (m.title == "kept") {
      EXPECT_EQ(m.nr, 0);
    }
    EXPECT_TRUE(m.allocnr == 0 || (m.allocnr >= m.nr && m.allocnc >= m.nc));
    EXPECT_FALSE(m.ds.infile.isopen);
  }
}

using test::peakmegabytes;

// Headers that promise far more than their data file holds, cell types no
// reader knows, and stacks without cells: every loader of both generations
// refuses them with its message before it sizes anything by the header.
TEST_F(Dataset, HostileHeadersAreRefusedBeforeAnythingIsSized) {
  const std::vector<badcase> cases = {
      {"32767 x 32767, empty data",
       bb().dated(3).u8(singledt).i16(2).i16(32767).i16(32767).shorttext("").u8(0).u8(0).b,
       {},
       "the data file is shorter than its header says"},
      {"32-bit sizes, empty data",
       bb().shorttext("vtr61").u8(bytedt).i16(2).i32(200000).i32(200000).shorttext("").u8(0).u8(0).b,
       {},
       "the data file is shorter than its header says"},
      {"2^28 x 4 singles, 32-bit sizes, empty data",
       bb().shorttext("vtr61").u8(singledt).i16(2).i32(1 << 28).i32(4).shorttext("").u8(0).u8(0).b,
       {},
       "the data file is shorter than its header says"},
      {"2 x 2 singles and a fifth value", bb().dated(3).u8(singledt).i16(2).i16(2).i16(2).shorttext("").u8(0).u8(0).b,
       bb().f32(1).f32(2).f32(3).f32(4).f32(5).b, "the data file is longer than its header says"},
      {"booleans, empty data",
       bb().dated(3).u8(booleandt).i16(2).i16(300).i16(300).shorttext("").u8(0).u8(0).b,
       {},
       "the data file is shorter than its header says"},
      {"no type",
       bb().dated(3).u8(nodt).i16(2).i16(1000).i16(1000).shorttext("").u8(0).u8(0).b,
       {},
       "its values of type UNKNOWN cannot be read"},
      {"a code no reader knows",
       bb().dated(3).u8(200).i16(3).i16(1000).i16(1000).i16(32767).shorttext("").u8(0).u8(0).u8(0).b,
       {},
       "its values of type 200 cannot be read"},
      {"rows listed over 32-bit columns",
       bb().shorttext("vtr61").u8(nodelistdt).i16(2).i32(1426063363).i32(2).shorttext("").u8(0).u8(0).b,
       bb().i32(0).i32(0).b, "the header gives 1426063363 columns, more than the 32767 of rows stored as lists"},
      {"rows of no columns, 32-bit sizes",
       bb().shorttext("vtr61").u8(singledt).i16(2).i32(0).i32(2000000000).shorttext("").u8(0).u8(0).b,
       {},
       "the header gives 2000000000 rows, 0 columns and 1 levels: no cells, and over 32767 rows or columns in all"},
      {"a stack of rows without columns",
       bb().dated(3).u8(singledt).i16(3).i16(0).i16(32767).i16(2).shorttext("").u8(0).u8(0).u8(0).b,
       {},
       "the header gives 32767 rows, 0 columns and 2 levels: no cells, and over 32767 rows or columns in all"},
  };
  const long before = peakmegabytes();
  for (const badcase& c : cases) {
    SCOPED_TRACE(c.what);
    writebytes(ds("bad.##h"), c.header);
    writebytes(ds("bad.##d"), c.data);
    const std::string want = "ERROR: Cannot read dataset " + ds("bad") + ": " + c.reason + ".";
    auto check = [&](const char* loader, bool failed) {
      EXPECT_TRUE(failed) << loader;
      EXPECT_EQ(shown(), std::vector<std::string>{want}) << loader;
      sys::scriptedhandler().clear();
    };
    {
      tsmatds m;
      check("tsmatds", !m.load(ds("bad")));
    }
    {
      tsmat3ds m;
      check("tsmat3ds", !m.load(ds("bad")));
    }
    {
      timatds m;
      check("timatds", !m.load(ds("bad")));
    }
    {
      smatrix m;
      check("smatrix", m.load(ds("bad")) != 0);
    }
    {
      simatrix m;
      check("simatrix", m.load(ds("bad")) != 0);
    }
    {
      tsmat def;
      tsmatrowload rows;
      check("tsmatrowload", !rows.begin(ds("bad"), def) || rows.next() == nullptr);
    }
  }
  EXPECT_LT(peakmegabytes() - before, 100);
}

TEST_F(Dataset, IntegerMatricesAreStoredInCellsThatHoldThem) {
  // A single holds every integer up to 2^24 but rounds 16781311 to
  // 16781312: such a matrix goes to 32-bit integers. Within 2^24 the cells
  // stay singles, and so does a matrix with a missing cell (1E38 is missing
  // to every reader of singles), as before.
  struct {
    const char* name;
    std::int32_t a, b;
    datatype stored;
    std::int32_t backa;
  } cases[] = {{"count", 16781311, 3, integerdt, 16781311},
               {"negative", -16781311, 0, integerdt, -16781311},
               {"exact", 16777216, -16777216, singledt, 16777216},
               {"gap", 16781311, intmissing, singledt, 16781312}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    timatds m;
    ASSERT_TRUE(m.allocsize(1, 2));
    m.iput(1, 1, c.a);
    m.iput(1, 2, c.b);
    ASSERT_TRUE(m.save(ds(c.name)));
    timatds back;
    ASSERT_TRUE(back.load(ds(c.name)));
    EXPECT_EQ(back.ds.infile.dt, c.stored);
    EXPECT_EQ(back.iget(1, 1), c.backa);
    EXPECT_EQ(back.iget(1, 2), c.b);
    // Readers of singles take the integer file too.
    tsmatds single;
    ASSERT_TRUE(single.load(ds(c.name)));
    EXPECT_EQ(single.getvalue(1, 1), static_cast<float>(c.backa));
  }
}

TEST_F(Dataset, TheLargestSizesStillLoadWithBodiesOfTheirLength) {
  // 32767 rows and 32767 columns (as bytes), and 40000 rows in the 32-bit form.
  struct bigcase {
    bytes header;
    std::int32_t nr, nc;
    std::int64_t bodybytes;
  };
  const std::vector<bigcase> cases = {
      {bb().dated(3).u8(bytedt).i16(2).i16(3).i16(32767).shorttext("").u8(0).u8(0).b, 32767, 3, 32767 * 3},
      {bb().dated(3).u8(bytedt).i16(2).i16(32767).i16(2).shorttext("").u8(0).u8(0).b, 2, 32767, 2 * 32767},
      {bb().shorttext("vtr61").u8(bytedt).i16(2).i32(2).i32(40000).shorttext("").u8(0).u8(0).b, 40000, 2, 80000},
  };
  for (const bigcase& c : cases) {
    writebytes(ds("big.##h"), c.header);
    writebytes(ds("big.##d"), bytes(static_cast<std::size_t>(c.bodybytes), 1));
    tsmatds t;
    ASSERT_TRUE(t.load(ds("big"))) << c.nr;
    EXPECT_EQ(t.nr, c.nr);
    EXPECT_EQ(t.nc, c.nc);
    EXPECT_EQ(t.getvalue(c.nr, c.nc), 1);
    smatrix m;
    ASSERT_EQ(m.load(ds("big")), 0) << c.nr;
    EXPECT_EQ(m.fget(c.nr, c.nc), 1);
  }
  EXPECT_TRUE(shown().empty());
}

TEST_F(Dataset, MatricesWithoutCellsLoadEmpty) {
  // Rows of no columns and a stack of such levels: valid, empty, read at once.
  writebytes(ds("e.##h"), bb().dated(3).u8(singledt).i16(3).i16(0).i16(1000).i16(32).shorttext("").u8(0).u8(0).u8(0).b);
  writebytes(ds("e.##d"), {});
  tsmat3ds stack;
  ASSERT_TRUE(stack.load(ds("e")));
  EXPECT_EQ(stack.nr, 1000);
  EXPECT_EQ(stack.nc, 0);
  EXPECT_EQ(stack.nm, 32);
  for (std::int32_t r : {0, 5}) {
    writebytes(ds("e.##h"), bb().dated(3).u8(singledt).i16(2).i16(r == 0 ? 4 : 0).i16(r).shorttext("").u8(0).u8(0).b);
    smatrix m;
    ASSERT_EQ(m.load(ds("e")), 0) << r;
    EXPECT_EQ(m.nr, r);
    EXPECT_EQ(m.nc, r == 0 ? 4 : 0);
    tsmatds t;
    ASSERT_TRUE(t.load(ds("e"))) << r;
  }
  EXPECT_TRUE(shown().empty());
}

TEST_F(Dataset, LabelCodeAboveThreeSizesEmptyLabels) {
  writebytes(ds("c9.##h"), bb().dated(9).u8(7).i16(2).i16(2).i16(1).shorttext("t").u8(1).u8(0).b);
  writebytes(ds("c9.##d"), bb().f32(7).f32(8).b);
  tsmatds m;
  ASSERT_TRUE(m.load(ds("c9")));
  EXPECT_EQ(m.cdvn.n, 2);
  EXPECT_EQ(m.cdvn.getvalue(1), "");
  EXPECT_EQ(m.cdvn.getvalue(2), "");
  EXPECT_EQ(rowof(m, 1), (std::vector<float>{7, 8}));  // no label bytes were taken from the values
  EXPECT_TRUE(shown().empty());
}

TEST_F(Dataset, MissingDatasetShowsTheOpenBox) {
  tsmatds m;
  EXPECT_FALSE(m.load(ds("absent")));
  EXPECT_NE(statuscode, 0);
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Unable to open file " + ds("absent.##h") + " for INPUT."}));
}

// ---- the dataset-bound matrix and the free routines ------------------------------------

TEST_F(Dataset, StoredDatatypesAndTheirReuse) {
  tsmatds m;
  threebyfour(m);
  m.setvalue(1, 1, 300);
  ASSERT_TRUE(m.save(ds("i"), integerdt));
  tsmatds i;
  ASSERT_TRUE(i.load(ds("i")));
  EXPECT_EQ(i.ds.infile.dt, integerdt);
  EXPECT_EQ(i.dt, singledt);
  EXPECT_EQ(rowof(i, 1), (std::vector<float>{300, 12, 13, 14}));

  ASSERT_TRUE(m.save(ds("b"), bytedt));
  EXPECT_EQ(readbytes(ds("b.##d")).size(), 12u);
  EXPECT_EQ(readbytes(ds("b.##d"))[0], 44);
  ASSERT_TRUE(m.save(ds("b2")));  // nodt: bytes again
  EXPECT_EQ(readbytes(ds("b2.##h"))[16], bytedt);
  EXPECT_EQ(readbytes(ds("b2.##d")).size(), 12u);

  // header first, then the values of the dataset it named
  tsmatds h;
  ASSERT_TRUE(h.loadhdr(ds("i")));
  EXPECT_EQ(h.ds.infn, ds("i"));
  ASSERT_TRUE(h.loaddat(""));
  EXPECT_EQ(h.getvalue(3, 4), 34);
}

TEST_F(Dataset, SelectedPartIsAlwaysSingle) {
  tsmatds m;
  threebyfour(m);
  setlabels(m.rdvn, {"x", "y", "z"});
  m.rdsl.allocsize(2);
  m.rdsl.setvalue(1, 3);
  m.rdsl.setvalue(2, 1);
  m.cdsl.allocsize(1);
  m.cdsl.setvalue(1, 2);
  ASSERT_TRUE(m.savedsl(ds("part"), integerdt));
  tsmatds p;
  ASSERT_TRUE(p.load(ds("part")));
  EXPECT_EQ(p.ds.infile.dt, singledt);
  EXPECT_EQ(p.nr, 2);
  EXPECT_EQ(p.nc, 1);
  EXPECT_EQ(p.rdvn.getvalue(1), "z");
  EXPECT_EQ(p.cdvn.getvalue(1), "b");
  EXPECT_EQ(p.getvalue(1, 1), 32);
  EXPECT_EQ(p.getvalue(2, 1), 12);
}

TEST_F(Dataset, FreeRoutines) {
  tsmatds m;
  threebyfour(m);
  setlabels(m.rdvn, {"x", "y", "z"});
  ASSERT_TRUE(m.save(ds("f"), bytedt));
  std::int32_t nr = 0, nc = 0, nm = 0;
  datatype dt = nodt;
  ASSERT_TRUE(readdsinfo(ds("f"), nr, nc, dt, nm));
  EXPECT_EQ(nr, 3);
  EXPECT_EQ(nc, 4);
  EXPECT_EQ(nm, 1);
  EXPECT_EQ(dt, singledt);  // the reading matrix's type, not the stored byte
  tstrvec labels;
  ASSERT_TRUE(readcollabels(ds("f"), labels));
  EXPECT_EQ(labels.n, 4);
  EXPECT_EQ(labels.getvalue(3), "c");
  std::vector<std::string> list{"before"};
  ASSERT_TRUE(rowlabelstostrings(ds("f"), list));
  EXPECT_EQ(list, (std::vector<std::string>{"before", "x", "y", "z"}));
  tsvec v;
  ASSERT_TRUE(loadvector(v, ds("f"), "Col", 2));
  ASSERT_EQ(v.n, 3);
  EXPECT_EQ(v.fget(3), 32);
  ASSERT_TRUE(loadvector(v, ds("f"), "r", 3));
  ASSERT_EQ(v.n, 4);
  EXPECT_EQ(v.fget(4), 34);
  EXPECT_FALSE(loadvector(v, ds("f"), "x", 1));
  EXPECT_FALSE(loadcolvector(v, 9, ds("f")));  // no column 9
  EXPECT_FALSE(readcollabels(ds("nothing"), labels));
}

TEST_F(Dataset, SeekToALevelInBothForms) {
  tsmatds m;
  m.allocsize(2, 2);
  m.nm = 3;
  for (char form : {'P', 'U'}) {
    SCOPED_TRACE(form);
    const std::string name = ds(std::string("seek") + form);
    m.ds.filetype = form;
    ASSERT_TRUE(m.savehdr(name));
    for (int k = 1; k <= 3; ++k) {
      for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) m.setvalue(i, j, static_cast<float>(10 * k + 2 * i + j));
      ASSERT_TRUE(m.savedat("", 0));
    }
    m.ds.closeall();
    tsmatds in;
    ASSERT_TRUE(in.loadhdr(name));
    EXPECT_EQ(in.ds.filetype, form);
    ASSERT_TRUE(in.loaddat());
    in.ds.seekinputmatrix(in, 3);
    ASSERT_TRUE(in.loaddat());
    EXPECT_EQ(rowof(in, 1), (std::vector<float>{33, 34}));
    in.ds.seekinputmatrix(in, 2);
    ASSERT_TRUE(in.loaddat());
    EXPECT_EQ(rowof(in, 2), (std::vector<float>{25, 26}));
  }
  EXPECT_TRUE(fs::exists(ds("seekU.vtr")));
  EXPECT_FALSE(fs::exists(ds("seekU.##d")));
}

TEST(DatasetFormat, TitleCutAndMissingLabelsWrittenEmpty) {
  tstrvec cols;
  cols.allocsize(2, true);
  cols.setvalue(1, "p");
  cols.setvalue(2, "q");
  dsheaderout h;
  h.nr = 1;
  h.nc = 3;  // one more column than labels
  h.title = std::string(300, 't');
  h.cdvn.v = &cols;
  h.labelcode = 2;
  bytes b = encodedsheader(h);
  EXPECT_EQ(b[23], 255);
  const std::size_t labels = 24 + 255 + 2;
  EXPECT_EQ(bytes(b.begin() + labels, b.end()), (bb().i16(1).text("p").i16(1).text("q").i16(0).b));
  h.labelcode = 7;  // anything but 2 writes code 3
  EXPECT_EQ(encodedsheader(h)[14], 3);
}

TEST(DatasetFormat, SizesTheHeaderCannotHold) {
  EXPECT_EQ(checkdssizes(32767, 32767, 32767), "");
  EXPECT_EQ(checkdssizes(1, 32768, 1), "32768 columns exceed the 32767 a dataset header holds");
  EXPECT_EQ(checkdssizes(40000, 1, 1), "40000 rows exceed the 32767 a dataset header holds");
  EXPECT_EQ(checkdssizes(1, 1, 50000), "50000 levels exceed the 32767 a dataset header holds");
  EXPECT_EQ(checkdssizes(-1, 1, 1), "a negative count of rows");
  EXPECT_EQ(dsndim(0, true), 2);
  EXPECT_EQ(dsndim(1, false), 2);
  EXPECT_EQ(dsndim(1, true), 3);
  EXPECT_EQ(dsndim(2, false), 3);
}

}  // namespace

// A dataset named by nothing is neither read nor written, in either
// generation: blanks, a folder alone and an extension alone name none.
TEST_F(Dataset, BlankNamesReadAndWriteNothing) {
  const std::string names[] = {"", "   ", dir.path().string() + "/", dir.file(".##h")};
  for (const auto& name : names) {
    SCOPED_TRACE("[" + name + "]");
    sys::scriptedhandler().clear();
    tsmatds m;
    threebyfour(m);
    EXPECT_FALSE(m.save(name, singledt));
    EXPECT_EQ(statuscode, 1);
    tsmatds back;
    EXPECT_FALSE(back.load(name));
    smatrix old;
    old.allocsize(2, 2);
    EXPECT_NE(old.save(name), 0);
    EXPECT_NE(old.load(name), 0);
    EXPECT_EQ(shown(),
              (std::vector<std::string>{
                  "ERROR: Cannot save a dataset without a name.", "ERROR: Cannot read a dataset without a name.",
                  "ERROR: Cannot save a dataset without a name.", "ERROR: Cannot read a dataset without a name."}));
    EXPECT_TRUE(files().empty());
  }
}

namespace {

// A write-protected header or data file refuses the save whole, before any
// rename: both old files stay byte for byte, nothing waits beside them, and
// the one box names the file and the reason. Alone or in a group.
TEST_F(Dataset, AWriteProtectedFileOfThePairRefusesTheSave) {
  tsmatds old, fresh;
  threebyfour(old);
  threebyfour(fresh);
  fresh.setvalue(1, 1, 99);
  for (const char* locked : {".##h", ".##d"})
    for (const bool grouped : {false, true}) {
      ASSERT_TRUE(old.save(ds("net")));
      const bytes h = readbytes(ds("net.##h")), d = readbytes(ds("net.##d"));
      fs::permissions(ds(std::string("net") + locked), fs::perms::owner_read, fs::perm_options::replace);
      sys::scriptedhandler().clear();
      {
        test::permissionsbind bound;
        VT_NEEDS(bound.binding(), "permission bits do not bind here");
        if (grouped) {
          tsavegroup g;
          EXPECT_TRUE(fresh.save(ds("net")));
          EXPECT_FALSE(g.commit());
        } else {
          EXPECT_FALSE(fresh.save(ds("net")));
        }
      }
      const std::string target = sys::normalizepath(ds(std::string("net") + locked));
      EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: Cannot save dataset " + stripext(target) +
                                                  ": cannot replace " + target + ": it is write-protected."})
          << locked << grouped;
      EXPECT_EQ(readbytes(ds("net.##h")), h) << locked << grouped;
      EXPECT_EQ(readbytes(ds("net.##d")), d) << locked << grouped;
      EXPECT_EQ(files(), (std::vector<std::string>{"net.##d", "net.##h"})) << locked << grouped;
      fs::permissions(ds(std::string("net") + locked), fs::perms::owner_read | fs::perms::owner_write,
                      fs::perm_options::replace);
    }
}

// In a sticky folder (a shared one, mode 1777) a rename may replace only the
// saver's own files, whatever the others' bits: with the header another
// user's at 0666, a save by the data file's owner is refused before any
// rename, alone or in a group, and both old files stay byte for byte.
TEST_F(Dataset, AnotherUsersHeaderInAStickyFolderRefusesTheSaveWhole) {
  VT_NEEDS(::geteuid() == 0, "only root can give a file to another user");
  const uid_t nobody = 65534;
  // The test's own folder may lie where nobody cannot pass (a private
  // temporary folder): the shared folder is made under /tmp.
  std::string made = "/tmp/vtsticky-XXXXXX";
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  struct removed {
    std::string path;
    ~removed() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  } cleanup{made};
  const std::string shared = made + "/shared";
  fs::create_directory(shared);
  fs::permissions(made, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  tsmatds old, fresh;
  threebyfour(old);
  threebyfour(fresh);
  fresh.setvalue(1, 1, 99);
  const std::string net = shared + "/net";
  ASSERT_TRUE(old.save(net));
  old.ds.closeall();
  ASSERT_EQ(::chown((net + ".##d").c_str(), nobody, nobody), 0);
  fs::permissions(net + ".##h", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
  const bytes h = readbytes(net + ".##h"), d = readbytes(net + ".##d");
  for (const bool grouped : {false, true}) {
    const std::vector<std::string> said = test::messagesinchild([&] {
      if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) throw std::runtime_error("cannot become nobody");
      if (grouped) {
        tsavegroup g;
        fresh.save(net);
        g.commit();
      } else {
        fresh.save(net);
      }
    });
    EXPECT_EQ(said, std::vector<std::string>{"ERROR: Cannot save dataset " + net + ": cannot replace " + net +
                                             ".##h: Operation not permitted."})
        << grouped;
    EXPECT_EQ(readbytes(net + ".##h"), h) << grouped;
    EXPECT_EQ(readbytes(net + ".##d"), d) << grouped;
    std::vector<std::string> left;
    for (auto& e : fs::directory_iterator(shared)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"net.##d", "net.##h"})) << grouped;
  }
}

// A pair whose files are symbolic links into another folder: the save
// replaces the files they name, whole, and the links stay links.
TEST_F(Dataset, ASaveThroughSymbolicLinksReplacesTheFilesTheyName) {
  tsmatds old, fresh;
  threebyfour(old);
  threebyfour(fresh);
  fresh.setvalue(1, 1, 99);
  fs::create_directory(ds("real"));
  ASSERT_TRUE(old.save(ds("real/a")));
  old.ds.closeall();
  fs::create_symlink(ds("real/a.##h"), ds("net.##h"));
  fs::create_symlink("real/a.##d", ds("net.##d"));  // relative to the link's folder
  ASSERT_TRUE(fresh.save(ds("net")));
  fresh.ds.closeall();
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(fs::is_symlink(ds("net.##h")));
  EXPECT_TRUE(fs::is_symlink(ds("net.##d")));
  tsmatds back;
  ASSERT_TRUE(back.load(ds("real/a")));
  EXPECT_EQ(back.getvalue(1, 1), 99);
  EXPECT_EQ(back.getvalue(3, 4), 34);
  EXPECT_EQ(files(), (std::vector<std::string>{"net.##d", "net.##h", "real"}));
  std::vector<std::string> real;
  for (auto& e : fs::directory_iterator(ds("real"))) real.push_back(e.path().filename().string());
  std::sort(real.begin(), real.end());
  EXPECT_EQ(real, (std::vector<std::string>{"a.##d", "a.##h"}));
}
}  // namespace
