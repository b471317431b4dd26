#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/general/ucommon.h"
#include "platform/system/files.h"
#include "tests/support/testsupport.h"
#include "tests/textio/textiotest.h"
#include "textio/ulogfile.h"
#include "platform/system/failures.h"
#include "textio/utextfile.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

class Textfile : public vt::test::textiotest {
 protected:
  // The file with the given bytes, opened for reading.
  textfile input(const std::string& bytes) {
    std::string p = file("in.txt");
    writeall(p, bytes);
    textfile f;
    EXPECT_EQ(opentextfile(f, p, 'r', true), 0);
    return f;
  }
};

TEST_F(Textfile, WritesLinesWithCrLfInUtf8UnlessAskedForTheCodePage) {
  std::string p = file("out.txt");
  textfile f;
  ASSERT_EQ(opentextfile(f, p, 'w', true), 0);
  f.writeline("Z\xC3\xBCrich \xE2\x82\xAC");  // Zürich €
  f.writeline("\xE2\x9C\x93");                // ✓
  f.write("end");
  closetextfile(f);
  EXPECT_EQ(readall(p), "Z\xC3\xBCrich \xE2\x82\xAC\r\n\xE2\x9C\x93\r\nend");
  textfile g;
  ASSERT_EQ(opentextfile(g, p, 'I', false), 0);
  EXPECT_EQ(g.readline(), "Z\xC3\xBCrich \xE2\x82\xAC");
  EXPECT_EQ(g.readline(), "\xE2\x9C\x93");

  // Windows-1252 on request; what it cannot hold becomes "?", and its
  // bytes read back as the same characters.
  textfile a;
  a.encoding = textencoding::ansi;
  ASSERT_EQ(opentextfile(a, p, 'O', false), 0);
  a.writeline("Z\xC3\xBCrich \xE2\x82\xAC");
  a.writeline("\xCE\xB1");
  closetextfile(a);
  EXPECT_EQ(readall(p), "Z\xFCrich \x80\r\n?\r\n");
  ASSERT_EQ(opentextfile(g, p, 'I', false), 0);
  EXPECT_EQ(g.readline(), "Z\xC3\xBCrich \xE2\x82\xAC");
}

TEST_F(Textfile, ReadsCrLfLfAndCrLineEndsAndBothEncodings) {
  textfile f = input(
      "\xEF\xBB\xBF"
      "one\r\ntwo\nthree\rfour\r\n\r\nZ\xFCrich|Z\xC3\xBCrich");
  std::vector<std::string> lines;
  while (!f.eof()) lines.push_back(f.readline());
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "", "Z\xC3\xBCrich|Z\xC3\xBCrich"}));
}

// The file is read in blocks of 64 KiB: a CR LF split by a block's end is
// one line end, and a line of many blocks comes whole, a Windows-1252 byte
// past the first block read as its character and a UTF-8 character split by
// a block's end as one.
TEST_F(Textfile, LinesAcrossBlocksReadWhole) {
  const std::size_t block = 65536;
  const std::string a(block - 1, 'a'), b(3 * block, 'b'), c(block - 1, 'c');
  textfile f = input(a + "\r\n" + b + "\xFC" + "\r" + c + "\xE2\x82\xAC" + "\n" + "end");
  std::vector<std::string> lines;
  while (!f.eof()) lines.push_back(f.readline());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0] == a) << lines[0].size();
  EXPECT_TRUE(lines[1] == b + "\xC3\xBC") << lines[1].size();
  EXPECT_TRUE(lines[2] == c + "\xE2\x82\xAC") << lines[2].size();
  EXPECT_EQ(lines[3], "end");
}

TEST_F(Textfile, AppendCreatesAMissingFileAndExtendsAnExistingOne) {
  std::string p = file("log.txt");
  textfile f;
  ASSERT_EQ(opentextfile(f, p, 'a', true), 0);
  f.writeline("first");
  closetextfile(f);
  ASSERT_EQ(opentextfile(f, p, 'A', true), 0);
  f.writeline("second");
  closetextfile(f);
  EXPECT_EQ(readall(p), "first\r\nsecond\r\n");
  EXPECT_TRUE(shown().empty());
}

TEST_F(Textfile, FailedOpensReportTheErrorNumberAndOneMessage) {
  textfile f;
  std::string missing = file("missing.txt");
  // An output the disk refuses is a failure of the command (its log so far
  // opens); a name that opens nothing to read is a refused input.
  const unsigned long long failures = sys::failuresnoted();
  EXPECT_EQ(opentextfile(f, missing, 'r', true), 2);
  EXPECT_EQ(statuscode, 2);
  EXPECT_FALSE(f.isopen());
  EXPECT_EQ(sys::failuresnoted(), failures);

  EXPECT_EQ(opentextfile(f, "", 'o', true), 1);
  EXPECT_EQ(statuscode, 1);

  // A folder that is a file cannot hold a new file.
  writeall(file("plain"), "x");
  std::string under = file("plain") + "/out.txt";
  EXPECT_NE(opentextfile(f, under, 'w', true), 0);
  EXPECT_EQ(sys::failuresnoted(), failures + 2);
  EXPECT_EQ(opentextfile(f, file("quiet.txt"), 'r', false), 2);

  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Unable to open file " + missing + " for INPUT.",
                                               "ERROR: Unable to open file  for .",
                                               "ERROR: Unable to open file " + under + " for OUTPUT."}));
}

TEST_F(Textfile, PrinterKeywordsFailClearlyAndWriteNoFile) {
  fs::path old = fs::current_path();
  fs::current_path(dir.path());
  for (const char* name : {"prn", "Printer", "LPT2", "@"}) {
    sys::scriptedhandler().clear();
    textfile f;
    EXPECT_EQ(opentextfile(f, name, 'o', true), noprintererror) << name;
    EXPECT_FALSE(f.isopen());
    EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: Unable to open file PRN for OUTPUT. No printer is available."});
  }
  // For reading a keyword is a plain name.
  textfile f;
  EXPECT_EQ(opentextfile(f, "prn", 'r', false), 2);
  fs::current_path(old);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// The screen keywords name files: the text goes into the file, none to
// standard output, and the file reads back.
TEST_F(Textfile, ScreenKeywordsAreFileNames) {
  const fs::path old = fs::current_path();
  fs::current_path(dir.path());
  for (const char* name : {"screen", "blank", "tty", "crt", "scr", "kbd", "*", "*anything"}) {
    textfile f;
    testing::internal::CaptureStdout();
    ASSERT_EQ(opentextfile(f, name, 'w', true), 0) << name;
    f.writeline("hello");
    closetextfile(f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << name;
    textfile g;
    ASSERT_EQ(opentextfile(g, name, 'r', true), 0) << name;
    EXPECT_EQ(g.readline(), "hello") << name;
    closetextfile(g);
  }
  fs::current_path(old);
}

TEST_F(Textfile, TokenReaderTable) {
  struct row {
    const char* text;
    std::vector<std::string> tokens;
  } rows[] = {
      {"  12, (abc) \"x y\"z", {"12", "abc", "x y", "z"}},
      {"ab\"cd", {"ab", "cd"}},
      {"x=1;y\r\n\tlast\n", {"x", "1", "y", "last"}},
      {"\x93"
       "a b\x94 c",
       {"a b", "c"}},  // typographic quotes, Windows-1252
      {"\xE2\x80\x9C"
       "a,b\xE2\x80\x9D c",
       {"a,b", "c"}},  // the same in UTF-8
      {"\"open to the end", {"open to the end"}},
      // A quoted text ends only at its own closing quote.
      {"\"say \xE2\x80\x9Chi\xE2\x80\x9D\" \xE2\x80\x9Cno \"x\"\xE2\x80\x9D \"a\xE2\x80\x9D b\" z",
       {"say \xE2\x80\x9Chi\xE2\x80\x9D", "no \"x\"", "a\xE2\x80\x9D b", "z"}},
      {"\x93x \"y\"\x94 z", {"x \"y\"", "z"}},
      {"\xCE\xB1\xCE\xB2 \xCE\xB3", {"\xCE\xB1\xCE\xB2", "\xCE\xB3"}},  // above 255: no separator
      {"", {}},
      {" \r\n ,; ", {}},
  };
  for (const auto& r : rows) {
    textfile f = input(r.text);
    std::vector<std::string> got;
    std::string t;
    for (readtexttoken(f, t); !t.empty(); readtexttoken(f, t)) got.push_back(t);
    EXPECT_EQ(got, r.tokens) << r.text;
  }
}

TEST_F(Textfile, NumberReadersFallBackAndReadOn) {
  textfile f = input("abc 5\r\n  3.25\n-4 1.5 $1F 12a 7");
  EXPECT_EQ(readtextreal(f), missingvalue);  // abc
  EXPECT_EQ(readtextreal(f), 5.0L);
  EXPECT_EQ(readtextreal(f), 3.25L);
  EXPECT_EQ(readtextint(f), -4);
  EXPECT_EQ(readtextint(f), 0);  // 1.5
  EXPECT_EQ(readtextint(f), 31);
  EXPECT_EQ(readtextint(f), 0);  // 12a
  EXPECT_EQ(readtextreal(f), 7.0L);
  // At the end no number is left: missing, not a made-up 0.
  EXPECT_EQ(readtextreal(f), missingvalue);
  EXPECT_EQ(readtextint(f), 0);
  closetextfile(f);
  EXPECT_EQ(readtextreal(f), missingvalue);  // not open: no error escapes
}

TEST_F(Textfile, ContinuedLines) {
  for (const char* eol : {"\n", "\r\n"}) {
    std::string e = eol;
    textfile f = input("  1, 2,  " + e + e + "3-" + e + "4" + e + "5" + e + "6 ," + e);
    std::string line;
    readcontinuedline(f, line);
    EXPECT_EQ(line, "1, 2 3 4");
    readcontinuedline(f, line);
    EXPECT_EQ(line, "5");
    readcontinuedline(f, line);
    EXPECT_EQ(line, "6  ");  // continued into the end of the file
    readcontinuedline(f, line);
    EXPECT_EQ(line, "");
  }
}

TEST_F(Textfile, TtextfileOpensReadsAndResets) {
  ttextfile t;
  EXPECT_FALSE(t.isopen);
  EXPECT_THROW(t.endoffile(), einouterror);  // not open: the input/output exception

  std::string p = file("data.txt");
  EXPECT_FALSE(t.open(p, 'a', true));  // append needs the file
  EXPECT_EQ(statuscode, 2);
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: Unable to open file " + p + " for APPEND."});

  ASSERT_TRUE(t.open(p, 'O', true));
  t.f.writeline("a b");
  t.close();
  ASSERT_TRUE(t.open(p, 'a', true));
  t.f.writeline("c");
  t.close();
  EXPECT_FALSE(t.isopen);

  ASSERT_TRUE(t.open(p, 'r', true));
  EXPECT_TRUE(t.isopen);
  EXPECT_EQ(t.f.readline(), "a b");
  EXPECT_EQ(t.f.readline(), "c");
  EXPECT_TRUE(t.endoffile());
  t.resettextfile();
  EXPECT_EQ(t.f.readline(), "a b");

  EXPECT_FALSE(t.open(file("nothere.txt"), 'i', false));
  EXPECT_EQ(statuscode, 2);
  EXPECT_EQ(shown().size(), 1u);
  ttextfile never;
  EXPECT_THROW(never.resettextfile(), einouterror);
}

TEST(Shortstring, CodePageAnd255Characters) {
  EXPECT_EQ(shortstring("Z\xC3\xBCrich"), "Z\xC3\xBCrich");
  EXPECT_EQ(shortstring("\xCE\xB1x"), "?x");
  std::string accented;
  for (int i = 0; i < 300; ++i) accented += "\xC3\xA9";  // é, two bytes each
  EXPECT_EQ(shortstring(accented).size(), 510u);         // 255 characters
}

TEST(Standardint, DecimalHexAndRefusals) {
  struct row {
    const char* s;
    bool ok;
    std::int32_t v;
  } rows[] = {{"12", true, 12},
              {" -7", true, -7},
              {"+3", true, 3},
              {"$1F", true, 31},
              {"0x1f", true, 31},
              {"-$10", true, -16},
              {"2147483647", true, 2147483647},
              {"-2147483648", true, -2147483647 - 1},
              {"2147483648", false, 0},
              {"12a", false, 0},
              {"", false, 0},
              {"$", false, 0},
              {"1.5", false, 0},
              {"7 ", false, 0}};
  for (const auto& r : rows) {
    std::int32_t v = 0;
    EXPECT_EQ(standardint(r.s, v), r.ok) << r.s;
    if (r.ok) {
      EXPECT_EQ(v, r.v) << r.s;
    }
  }
}

// What a person reads of a text file is the same in every encoding the
// logs come in: UTF-8 with its mark (appended parts with theirs), UTF-16 in
// either byte order, Windows-1252, and any line end.
TEST_F(Textfile, TheLinesOfAFileReadTheSameInEveryEncoding) {
  auto utf16 = [](const std::u16string& u, bool little) {
    std::string b = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t c : u) {
      const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
      b += little ? std::string{lo, hi} : std::string{hi, lo};
    }
    return b;
  };
  const std::vector<std::string> want{"GEODESIC DISTANCES", "Z\xC3\xBCrich \xE2\x82\xAC \xCE\xB1", "", "end"};
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"utf-8 with its mark", "\xEF\xBB\xBFGEODESIC DISTANCES\r\nZ\xC3\xBCrich \xE2\x82\xAC \xCE\xB1\r\n\r\nend\r\n"},
      {"appended part with its own mark",
       "\xEF\xBB\xBFGEODESIC DISTANCES\r\nZ\xC3\xBCrich \xE2\x82\xAC \xCE\xB1\r\n\r\n\xEF\xBB\xBF"
       "end\r\n"},
      {"utf-16 little-endian", utf16(u"GEODESIC DISTANCES\r\nZ\u00FCrich \u20AC \u03B1\r\n\r\nend\r\n", true)},
      {"utf-16 big-endian, LF", utf16(u"GEODESIC DISTANCES\nZ\u00FCrich \u20AC \u03B1\n\nend", false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string p = file("log.txt");
    writeall(p, c.bytes);
    std::vector<std::string> lines;
    ASSERT_TRUE(readtextlines(p, lines));
    EXPECT_EQ(lines, want);
    std::string whole, blocks;
    ASSERT_TRUE(eachtextfileline(p, [&whole](std::string_view l) { whole.append(l).push_back('\n'); }));
    EXPECT_EQ(whole, "GEODESIC DISTANCES\nZ\xC3\xBCrich \xE2\x82\xAC \xCE\xB1\n\nend\n");
    ASSERT_TRUE(eachtextfileblock(p, [&blocks](std::string_view t) { blocks.append(t); }));
    EXPECT_EQ(blocks, whole);
  }
  // Windows-1252 bytes and lone CRs; an empty file has no lines; a missing one fails.
  std::vector<std::string> lines;
  writeall(file("ansi.txt"), "Z\xFCrich\r\x80");
  ASSERT_TRUE(readtextlines(file("ansi.txt"), lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"Z\xC3\xBCrich", "\xE2\x82\xAC"}));
  std::string whole;
  auto join = [&whole](std::string_view l) { whole.append(l).push_back('\n'); };
  ASSERT_TRUE(eachtextfileline(file("ansi.txt"), join));
  EXPECT_EQ(whole, "Z\xC3\xBCrich\n\xE2\x82\xAC\n");
  std::string blocks;
  ASSERT_TRUE(eachtextfileblock(file("ansi.txt"), [&blocks](std::string_view t) { blocks.append(t); }));
  EXPECT_EQ(blocks, whole);
  // A sequence cut by a line end or by the end of the file: its bytes are Windows-1252.
  writeall(file("cut.txt"), "ab\xC3\r\n\xE2\x82");
  ASSERT_TRUE(readtextlines(file("cut.txt"), lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"ab\xC3\x83", "\xC3\xA2\xE2\x80\x9A"}));
  writeall(file("empty.txt"), "\xFF\xFE");
  ASSERT_TRUE(readtextlines(file("empty.txt"), lines));
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(readtextlines(file("absent.txt"), lines));
  whole.clear();
  ASSERT_TRUE(eachtextfileline(file("empty.txt"), join));
  EXPECT_EQ(whole, "");
  EXPECT_FALSE(eachtextfileline(file("absent.txt"), join));
  ASSERT_TRUE(eachtextfileblock(file("empty.txt"), join));
  EXPECT_EQ(whole, "");
  EXPECT_FALSE(eachtextfileblock(file("absent.txt"), join));
}

// A long log is read a block of about a megabyte at a time: a line end cut
// by a block's end, a line longer than a block, a byte-order mark and a
// Windows-1252 line deep in the file read as in a short file, and every
// block is whole lines.
TEST_F(Textfile, ALongFileReadsTheSameInBlocks) {
  const std::size_t mb = std::size_t{1} << 20;
  const std::string a(mb - 1, 'a'), l(2 * mb + 5, 'l');
  std::string rows, rowsread;
  for (int k = 0; k < 30000; ++k) {
    rows += "  1    0.250 -12.5\r\n";
    rowsread += "  1    0.250 -12.5\n";
  }
  const struct {
    const char* what;
    std::string bytes, want;
  } cases[] = {
      {"CR LF across a block's end", a + "\r\nb\rc", a + "\nb\nc\n"},
      {"lone CR at a block's end", a + "\rb\r\n", a + "\nb\n"},
      {"a line longer than a block", "x\r\n" + l + "\r\n\xEF\xBB\xBFy", "x\n" + l + "\ny\n"},
      {"Windows-1252 and a mark among ASCII lines", "\xEF\xBB\xBF" + rows + "Z\xFCrich\r\n\xEF\xBB\xBF" + rows + "end",
       rowsread + "Z\xC3\xBCrich\n" + rowsread + "end\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string p = file("long.txt");
    writeall(p, c.bytes);
    std::string blocks, lines;
    bool whole = true;
    ASSERT_TRUE(eachtextfileblock(p, [&](std::string_view t) {
      whole = whole && !t.empty() && t.back() == '\n';
      blocks.append(t);
    }));
    EXPECT_TRUE(whole);
    EXPECT_TRUE(blocks == c.want);  // not EXPECT_EQ: megabytes of text
    ASSERT_TRUE(eachtextfileline(p, [&lines](std::string_view t) { lines.append(t).push_back('\n'); }));
    EXPECT_TRUE(lines == c.want);
  }
}

}  // namespace

namespace {

// The writers of this folder that replace a file whole.
struct replacingwriter {
  const char* name;
  std::function<void(const std::string& fn)> write;
};

std::vector<std::string> entriesof(const fs::path& folder) {
  std::vector<std::string> all;
  for (const auto& e : fs::directory_iterator(folder)) all.push_back(e.path().filename().string());
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace

// Past a file-size limit (a full disk) the old file stays byte for byte,
// nothing is left beside it, and the reason is said once; without it the
// file is replaced.
TEST_F(Textfile, AReplacingWriteThatFailsKeepsTheOldFileAndSaysWhyOnce) {
  const std::string lines(300, 'x');
  logfile log("copied", "");
  for (int i = 0; i < 20; ++i) log.writeline(lines);
  log.closelogfile();  // whole before any limit
  const replacingwriter writers[] = {
      {"writetextfile",
       [&](const std::string& fn) {
         writetextfile(fn, [&](textfile& f) {
           for (int i = 0; i < 20; ++i) f.writeline(lines);
         });
       }},
      {"a copy of the log", [&](const std::string& fn) { log.copy(fn, 'o'); }},
  };
  const std::string old = "old\r\nfile\r\n";
  for (const replacingwriter& w : writers) {
    SCOPED_TRACE(w.name);
    const std::string fn = file("out.txt");
    writeall(fn, old);
    const std::vector<std::string> before = entriesof(dir.path());
    std::vector<std::string> said = vt::test::messagesinchild([&] { w.write(fn); }, 2000);
    EXPECT_EQ(readall(fn), old);
    EXPECT_EQ(entriesof(dir.path()), before);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("Unable to write file " + fn), std::string::npos) << said[0];
    EXPECT_TRUE(vt::test::messagesinchild([&] { w.write(fn); }).empty());
    EXPECT_GT(readall(fn).size(), 20 * lines.size());
    fs::remove(fn);
  }
}

// A replacing file puts its text in place only at commit: closed before it,
// the old file stays. What a killed writer left beside the file goes with
// the next replacing write, and a folder of the name is refused.
TEST_F(Textfile, AReplacingFileIsInPlaceOnlyOnceCommitted) {
  const std::string fn = file("r.txt");
  writeall(fn, "old");
  long dead = 4194305;  // above any process id the system gives
  if (std::ifstream in("/proc/sys/kernel/pid_max"); in >> dead) ++dead;
  writeall(fn + ".~" + std::to_string(dead) + "-1", "left by a killed writer");
  {
    textfile f;
    ASSERT_EQ(opentextfilereplacing(f, fn, true), 0);
    f.writeline("new");
    EXPECT_EQ(readall(fn), "old");
  }  // dropped
  EXPECT_EQ(readall(fn), "old");
  EXPECT_EQ(entriesof(dir.path()), std::vector<std::string>{"r.txt"});
  textfile f;
  ASSERT_EQ(opentextfilereplacing(f, fn, true), 0);
  f.writeline("new");
  f.commit();
  EXPECT_FALSE(f.isopen());
  EXPECT_EQ(readall(fn), "new\r\n");
  EXPECT_EQ(entriesof(dir.path()), std::vector<std::string>{"r.txt"});
  fs::create_directory(file("box"));
  EXPECT_EQ(opentextfilereplacing(f, file("box"), true), EISDIR);
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: Unable to open file " + file("box") + " for OUTPUT."});
}
