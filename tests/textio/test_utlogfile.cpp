#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/textio/textiotest.h"
#include "core/names/uregistry.h"
#include "textio/ulogfile.h"
#include "textio/utlogfile.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

class Tlogfile : public vt::test::textiotest {};

// The bytes of text in UTF-16LE, for comparing raw file contents.
std::string le16(const std::u16string& text) {
  std::string out;
  for (char16_t u : text) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  }
  return out;
}

TEST_F(Tlogfile, Utf16WithMarkAndCompleteAfterEveryWrite) {
  sys::setfixedclock({2024, 3, 5, 8, 0, 0, 0});
  tlogfile log("t", "ignored footer");
  EXPECT_EQ(log.filename, scratchfolder + "/vantorlog1.txt");
  log.put("\xC3\xA9\xF0\x9F\x98\x80");  // é and a character outside the basic plane
  // No close yet: everything written is in the file.
  std::string head = "\xFF\xFE" + le16(u"T\r\n") + le16(std::u16string(80, u'-') + u"\r\n\r\n");
  EXPECT_EQ(readall(log.filename), head + le16(u"\u00E9\U0001F600\r\n"));

  log.closelog();
  std::string closed = readall(log.filename);
  EXPECT_NE(closed.find(le16(u"Running time: 0.0000\r\n")), std::string::npos);  // a short run
  log.closelog();
  log.done();
  EXPECT_EQ(readall(log.filename), closed);  // later closes write nothing
  EXPECT_EQ(log.footer, "VANTOR " + versionstring() + " " + noticeline);
}

TEST_F(Tlogfile, BrowseOpensTheLogOrTheNamedFile) {
  tlogfile log("t");
  EXPECT_EQ(log.browse("vantorlog"), 0);
  std::string after = readall(log.filename);
  writeall(file("other.txt"), "x");
  EXPECT_EQ(log.browse(file("other.txt")), 0);
  EXPECT_NE(log.browse("VantorLog"), 0);  // letter case counts: a file of that name, which is absent
  ASSERT_EQ(sys::startrecords().size(), 2u);
  EXPECT_EQ(sys::startrecords()[0].program, log.filename);
  EXPECT_EQ(sys::startrecords()[1].program, file("other.txt"));
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: Unable to open VantorLog with the desktop's default program."});
  EXPECT_EQ(readall(log.filename), after);  // destroy after browse changes nothing
}

TEST_F(Tlogfile, CounterRunsPastHundredAndTheNextLogfileWraps) {
  lognumber = 100;
  tlogfile second("t");
  EXPECT_EQ(second.filename, scratchfolder + "/vantorlog101.txt");
  logfile first;
  EXPECT_EQ(first.fn, scratchfolder + "/vantorlog1.txt");
}

TEST_F(Tlogfile, UnwritableScratchFolderLeavesTheCommandRunning) {
  writeall(file("plain"), "x");
  scratchfolder = file("plain");
  EXPECT_NO_THROW({
    tlogfile log("t");
    EXPECT_TRUE(log.failed());
    log.putstr("a", "b");
    log.putfloat("x", 1.5, 8, 2);
    EXPECT_NE(log.browse("vantorlog"), 0);
  });
  EXPECT_EQ(shown(),
            std::vector<std::string>{"ERROR: Unable to open file " + file("plain") + "/vantorlog1.txt for OUTPUT."});
  EXPECT_TRUE(sys::startrecords().empty());
}

TEST_F(Tlogfile, FullDiskIsReportedOnce) {
  VT_NEEDS(fs::exists("/dev/full"), "no /dev/full");
  lognumber = 0;
  claimnextlog(trimmedscratchfolder(), false);  // log 1 is this program's, then the disk is full
  fs::remove(file("vantorlog1.txt"));
  fs::create_symlink("/dev/full", file("vantorlog1.txt"));
  lognumber = 0;
  EXPECT_NO_THROW({
    tlogfile log("t");
    for (int i = 0; i < 10; ++i) log.put("row");
    EXPECT_TRUE(log.failed());
    log.done();
  });
  // The mark fails already: the create says so.
  EXPECT_EQ(shown().size(), 1u);
}

// A formatter that writes to the log's stream itself meets a full disk as
// the log's own writes do: said once, then the log writes nothing more.
TEST_F(Tlogfile, FormatterWritingThroughTheLogReportsAFullDiskOnce) {
  int calls = 0;
  EXPECT_NO_THROW({
    tlogfile log("t");
    vt::test::filesizelimit full;
    full.on(static_cast<rlim_t>(fs::file_size(log.filename)) + 64);
    auto print = [&calls](tstreamwriter& out) {
      ++calls;
      for (int i = 0; i < 100; ++i) out.writeline("a row of the formatter " + std::to_string(i));
    };
    log.writethrough(print);
    EXPECT_TRUE(log.failed());
    log.writethrough(print);
    log.put("after");
    log.done();
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(shown().size(), 1u);
}

TEST(Tlogfiledb, MinimalCatalogue) {
  vt::sys::scriptedhandler().clear();
  tlogfiledb db("logs.cds");
  EXPECT_EQ(db.count(), 0);
  auto first = db.insert("a.txt", "A", "f");
  auto second = db.insert("b.txt", "B", "f");
  EXPECT_EQ(db.count(), 2);
  EXPECT_EQ(db.currentrec, 2);
  EXPECT_EQ(db.records()[1].id, 1);
  db.addclosinginfo(second, 0.5);
  EXPECT_TRUE(vt::sys::scriptedhandler().shown.empty());
  db.addclosinginfo({}, 0.5);
  ASSERT_EQ(vt::sys::scriptedhandler().shown.size(), 1u);
  EXPECT_EQ(vt::sys::scriptedhandler().shown[0].text, "Not valid");
  EXPECT_EQ(vt::sys::scriptedhandler().shown[0].kind, vt::sys::msgkind::plain);
  db.clear();
  EXPECT_EQ(db.count(), 0);
  db.addclosinginfo(first, 0);
  EXPECT_EQ(vt::sys::scriptedhandler().shown.size(), 2u);
  EXPECT_FALSE(db.savetofile("x.cds"));
  EXPECT_EQ(db.tablefile(), "x.cds");
  vt::sys::scriptedhandler().clear();
}

}  // namespace
