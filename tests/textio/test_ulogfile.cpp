/*
 * Drives both kinds of output log in a scratch folder of the test's own and checks the files left,
 * the programs started and the messages shown. A log takes a numbered name from the shared counter
 * lognumber, receives its lines and is ended by done, browse, copy or its destructor. In scripted
 * mode starts are recorded instead of carried out; tests that need a real editor or the viewer
 * hook switch that mode off. Counter, scratch folder, editor and hooks are globals, so they have
 * to be set before the log that should use them.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/names/uregistry.h"
#include "tests/textio/textiotest.h"
#include "textio/ulogfile.h"
#include "textio/utlogfile.h"

using namespace vt;
namespace fs = std::filesystem;

namespace {

// Counts matches that do not overlap. what must not be empty, or the search would not move on.
std::size_t countof(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = 0; (p = text.find(what, p)) != std::string::npos; p += what.size()) ++n;
  return n;
}

class Logfile : public vt::test::textiotest {
 protected:
  // A program of the test's own on a PATH of the test's own.
  std::string program(const std::string& name, const std::string& script) {
    // The file has to begin with an interpreter line, since it is started as a program, and it
    // needs the execute permission to be found as one.
    std::string p = bin + "/" + name;
    writeall(p, script);
    fs::permissions(p, fs::perms::owner_all);
    return p;
  }
  // The editor runs as a process of its own, so the test waits for its file: at most 2000 times 10
  // ms, about 20 seconds, before it gives up.
  static bool appears(const std::string& path) {
    for (int i = 0; i < 2000 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the writer finish
    return fs::exists(path);
  }
  // Must stay declared before path, which reads it: members are initialised in the order of
  // declaration. The folder is made here because the PATH guard is in place before SetUp runs.
  std::string bin = [this] {
    std::string b = file("bin");
    fs::create_directories(b);
    return b;
  }();
  vt::test::envguard path{"PATH", bin.c_str()};
};

TEST_F(Logfile, CounterWrapsAfterHundredAndTheAlgebraLogIsNumberOne) {
  {
    logfile first;
    EXPECT_EQ(first.fn, scratchfolder + "/vantorlog1.txt");
    // No title was given, so nothing has been written and the file is not opened yet.
    EXPECT_FALSE(first.isopen);
  }
  // Takes the numbers 2 to 100, each log ending at once, so that the next one has to wrap to 1.
  // That number may be used again because this program took it itself.
  for (int i = 2; i <= 100; ++i) logfile l;
  EXPECT_EQ(lognumber, 100);
  logfile again;
  EXPECT_EQ(again.fn, scratchfolder + "/vantorlog1.txt");
  lognumber = 42;
  // This way of making a log takes number 1 whatever the counter says, here 42.
  logfile algebra = logfile::stdcreate1("x", "");
  EXPECT_EQ(algebra.fn, scratchfolder + "/vantorlog1.txt");
  EXPECT_EQ(algebra.footer, "");
  lognumber = -7;  // a broken counter restarts instead of naming log -6
  logfile broken;
  EXPECT_EQ(lognumber, 1);
}

// Two workbenches share one scratch folder: each takes a number no one
// holds, and erases only its own logs at the end.
TEST_F(Logfile, NumbersAnotherProgramHoldsAreSkippedAndOnlyOwnLogsAreErased) {
  const std::string folder = scratchfolder;
  // With 1 and 3 taken by files this program did not make, a counter of 0 leads to 2 for the first
  // log and, past 3, to 4 for the second. Both kinds of log draw on the same numbers.
  writeall(folder + "/vantorlog1.txt", "other 1");
  writeall(folder + "/vantorlog3.txt", "other 3");
  lognumber = 0;
  std::string first, second;
  {
    logfile a("First", "");
    first = a.fn;
    a.writeline("mine");
  }
  {
    tlogfile b("Second");
    second = b.filename;
  }
  EXPECT_EQ(first, folder + "/vantorlog2.txt");
  EXPECT_EQ(second, folder + "/vantorlog4.txt");
  EXPECT_TRUE(isownlog(first));
  EXPECT_FALSE(isownlog(folder + "/vantorlog3.txt"));
  // Wrapping comes back to this program's own log 2, over the other's 1 and 3.
  lognumber = 100;
  logfile again;
  EXPECT_EQ(again.fn, first);
  deleteownlogs();
  EXPECT_EQ(readall(folder + "/vantorlog1.txt"), "other 1");
  EXPECT_EQ(readall(folder + "/vantorlog3.txt"), "other 3");
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(fs::exists(second));
}

TEST_F(Logfile, ScratchFolderIsTrimmedAndKeptTrimmed) {
  std::string base = scratchfolder;
  // Making a log strips slashes, backslashes and blanks from the end of the folder, in any
  // mixture, and stores the result back in the global setting.
  scratchfolder = base + "\\ \\";
  logfile l;
  EXPECT_EQ(scratchfolder, base);
  EXPECT_EQ(l.fn, base + "/vantorlog1.txt");
  scratchfolder = base + "/ ";
  logfile m;
  EXPECT_EQ(scratchfolder, base);
}

TEST_F(Logfile, FooterRule) {
  std::string product = "VANTOR " + versionstring() + " " + noticeline;
  // An empty footer becomes the notice line. The product's name, in any case, becomes name,
  // version and notice. Vantor 6 is more than the bare name, so it stays as it is.
  EXPECT_EQ(logfooterfor(""), noticeline);
  EXPECT_EQ(logfooterfor("VANTOR"), product);
  EXPECT_EQ(logfooterfor("vantor"), product);
  EXPECT_EQ(logfooterfor("Vantor 6"), "Vantor 6");
  EXPECT_EQ(logfile("t", "vAnToR").footer, product);
}

TEST(Logtimes, RunningTimeAndMoment) {
  EXPECT_EQ(formatrunningtime(1), "00:00:01");
  // The time is rounded to a millisecond and then cut to whole seconds: 1.9 stays at 1, but
  // 3599.9996 becomes 3600.000 and so a full hour.
  EXPECT_EQ(formatrunningtime(1.9), "00:00:01");
  EXPECT_EQ(formatrunningtime(3599.9996), "01:00:00");  // to the millisecond first
  // 4041 seconds are 3600 + 7 * 60 + 21.
  EXPECT_EQ(formatrunningtime(4041.25), "01:07:21");
  EXPECT_EQ(formatrunningtime(25 * 3600 + 61), "25:01:01");  // a day-long run does not wrap to 01
  EXPECT_EQ(formatlogmoment({2009, 1, 2, 3, 4, 5, 999}), "02 Jan 09 03:04:05");
  EXPECT_EQ(formatlogmoment({2030, 12, 31, 23, 59, 59, 0}), "31 Dec 30 23:59:59");
  // Day serials across a month and a year boundary.
  EXPECT_DOUBLE_EQ(datetimeserial({1899, 12, 30, 0, 0, 0, 0}), 0.0);
  // Day 0 is 30 December 1899 and 1900 had no 29 February, so 1 March is day 61; noon adds the
  // half.
  EXPECT_DOUBLE_EQ(datetimeserial({1900, 3, 1, 12, 0, 0, 0}), 61.5);
  // 2024 is a leap year, so 29 February lies between the two dates.
  EXPECT_DOUBLE_EQ(datetimeserial({2024, 3, 1, 0, 0, 0, 0}) - datetimeserial({2024, 2, 28, 0, 0, 0, 0}), 2.0);
}

TEST_F(Logfile, HalfSecondRunPrintsOneSecondAndCursorFollowsTheLog) {
  std::vector<bool> cursor;
  logcursorhook = [&](bool busy) { cursor.push_back(busy); };
  // The clock is fixed before the log is made, because the running time counts from there; moving
  // it by 500 ms must print as one second and not as zero.
  sys::setfixedclock({2024, 3, 5, 10, 0, 0, 0});
  logfile l("short", "");
  sys::setfixedclock({2024, 3, 5, 10, 0, 0, 500});
  l.done();
  std::string text = readall(l.fn);
  EXPECT_NE(text.find("Running time:  00:00:01\r\n"), std::string::npos);
  // The hook is called twice in all: busy when the log starts and free when it is done.
  EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
}

TEST_F(Logfile, BrowseThenDoneWritesOneClosingBlock) {
  logfile l("once", "vantor");
  l.putstr("a", "b");
  // browse already closes the log and writes the closing block, so the done after it must add
  // neither a second block nor a second byte-order mark.
  EXPECT_EQ(l.browse(), 0);
  l.done();
  std::string text = readall(l.fn);
  EXPECT_EQ(countof(text, "Running time:"), 1u);
  EXPECT_EQ(countof(text, "\xEF\xBB\xBF"), 1u);
  ASSERT_EQ(sys::startrecords().size(), 1u);
  EXPECT_TRUE(sys::startrecords()[0].viewer);  // "notepad.exe" is not here
  EXPECT_EQ(sys::startrecords()[0].program, l.fn);
  EXPECT_TRUE(shown().empty());
}

// A failure said in a box without an exception (a save the disk refused)
// shows the logs open then as the log so far: each once, however it ends;
// a log made after the failure is not its log.
TEST_F(Logfile, ALogOpenAtAFailureSaidInABoxIsShownOnce) {
  auto starts = [] {
    std::vector<std::string> p;
    for (const auto& r : sys::startrecords()) p.push_back(r.program);
    return p;
  };
  std::string dropped, closed, browsed, newer;
  {
    // The order of declaration matters below: locals are destroyed in reverse, so t ends before d.
    logfile d("dropped", ""), c("closed", ""), b("browsed", "");
    tlogfile t("newer kind");
    dropped = d.fn;
    closed = c.fn;
    browsed = b.fn;
    newer = t.filename;
    // Marks the logs open at this moment; each of the four is then shown when it ends, by whatever
    // way it ends.
    sys::notefailure();
    logfile after("after", "");  // not this failure's log
    c.closelogfile();
    EXPECT_EQ(c.browse(), 0);  // already shown
    EXPECT_EQ(b.browse(), 0);
  }
  // closelogfile shows c and browse shows b; at the end of the block t and then d are shown by
  // their destructors. The log called after is missing because it was made after the failure.
  EXPECT_EQ(starts(), (std::vector<std::string>{closed, browsed, newer, dropped}));
  EXPECT_EQ(countof(readall(dropped), "Running time:"), 1u);
  EXPECT_TRUE(shown().empty());
}

TEST_F(Logfile, PutfnDropsQuotesFolderAndExtension) {
  logfile l("names", "");
  l.putfn("File:", "\"/data/my net.##h\"");
  // The dot belongs to the folder a.b and not to the name c, so nothing may be cut off as an
  // extension.
  l.dataset("/data/a.b/c");
  l.done();
  std::string text = readall(l.fn);
  EXPECT_NE(text.find("File:                                   my net (/data/my net)\r\n"), std::string::npos);
  EXPECT_NE(text.find("Input dataset:                          c (/data/a.b/c)\r\n"), std::string::npos);
}

TEST_F(Logfile, DefaultEditorSettingsOpenTheLogViewer) {
  // Notepad in any case, with a folder or with blanks around it, and an empty setting all count as
  // the default, which means the viewer.
  for (const char* editor : {"notepad.exe", "NOTEPAD.EXE", "C:\\Windows\\notepad.exe", "", " notepad "}) {
    // Without this the records of earlier rounds would add up and the count of one would fail from
    // the second round on.
    sys::clearstartrecords();
    texteditor = editor;
    logfile l("t", "");
    EXPECT_EQ(l.browse(), 0) << editor;
    ASSERT_EQ(sys::startrecords().size(), 1u) << editor;
    EXPECT_TRUE(sys::startrecords()[0].viewer) << editor;
    EXPECT_FALSE(sys::startrecords()[0].document) << editor;
  }
  EXPECT_TRUE(shown().empty());
  // For a person the viewer of the program shows it, in the order written.
  sys::setscriptedmode(false);
  std::vector<std::string> viewed;
  logviewerhook = [&](const std::string& p) {
    viewed.push_back(p);
    return true;
  };
  texteditor = "notepad.exe";
  logfile a("a", ""), b("b", "");
  EXPECT_EQ(a.browse(), 0);
  EXPECT_EQ(b.browse(), 0);
  // The hook refers to the local viewed, so it is taken away before the test returns.
  logviewerhook = nullptr;
  EXPECT_EQ(viewed, (std::vector<std::string>{a.fn, b.fn}));
  EXPECT_TRUE(shown().empty());
}

TEST_F(Logfile, ConfiguredEditorGetsTheLogAsOneArgument) {
  std::string editor = program("myeditor", "#!/bin/sh\n");
  texteditor = "myeditor";
  // The blank in the folder name would split the path in two if it were passed as command text.
  scratchfolder = file("my logs");
  fs::create_directories(scratchfolder);
  logfile l("t", "");
  EXPECT_EQ(l.browse(), 0);
  ASSERT_EQ(sys::startrecords().size(), 1u);
  EXPECT_FALSE(sys::startrecords()[0].document);
  EXPECT_EQ(sys::startrecords()[0].program, editor);
  EXPECT_EQ(sys::startrecords()[0].args, std::vector<std::string>{l.fn});
}

TEST_F(Logfile, EditorReallyStartedWithoutAShell) {
  sys::setscriptedmode(false);
  std::string out = file("args.txt");
  // The script writes the number of its arguments and the first one to a temporary name and then
  // renames it, so that appears cannot see a half-written file. mv needs its full path because
  // PATH holds just the test's folder.
  program("texted",
          "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out + ".tmp'; /bin/mv '" + out + ".tmp' '" + out + "'\n");
  texteditor = "texted";
  // A shell would act on the semicolon and on $(blanks); the script must still receive the path
  // unchanged as its single argument.
  scratchfolder = file("a folder; with $(blanks)");
  fs::create_directories(scratchfolder);
  logfile l("t", "");
  EXPECT_EQ(l.browse(), 0);
  ASSERT_TRUE(appears(out));
  EXPECT_EQ(readall(out), "1\n" + l.fn + "\n");
  EXPECT_TRUE(shown().empty());
}

TEST_F(Logfile, EditorThatCannotStartIsReportedAndTheViewerOpens) {
  sys::setscriptedmode(false);
  std::vector<std::string> viewed;
  logviewerhook = [&](const std::string& p) {
    viewed.push_back(p);
    return true;
  };
  // This editor is found on the PATH but cannot be run, as its interpreter does not exist, while
  // missing-editor is not found at all. Both must end in the same message, with the log shown in
  // the viewer instead.
  program("broken", "#!/nonexistent/interpreter\n");
  texteditor = "broken";
  logfile a("t", "");
  EXPECT_NE(a.browse(), 0);
  texteditor = "missing-editor";
  logfile b("t", "");
  EXPECT_NE(b.browse(), 0);
  logviewerhook = nullptr;     // a program without windows
  texteditor = "notepad.exe";  // and no desktop opener on this PATH
  logfile c("t", "");
  EXPECT_NE(c.browse(), 0);
  // The advice follows a failed editor; the failed default program of the third log has a message
  // without it.
  const std::string choose = ". Choose one under Options > Helper Applications.";
  EXPECT_EQ(shown(),
            (std::vector<std::string>{"ERROR: Unable to start the text editor broken on " + a.fn + choose,
                                      "ERROR: Unable to start the text editor missing-editor on " + b.fn + choose,
                                      "ERROR: Unable to open " + c.fn + " with the desktop's default program."}));
  EXPECT_EQ(viewed, (std::vector<std::string>{a.fn, b.fn}));
  // Each log is whole although its editor failed.
  EXPECT_EQ(countof(readall(a.fn), "Output generated:"), 1u);
}

TEST_F(Logfile, UnwritableScratchFolderLeavesTheCommandRunning) {
  writeall(file("plain"), "not a folder");
  // A plain file in place of the folder makes opening fail for any user, whereas missing
  // permissions would not stop root.
  scratchfolder = file("plain");
  std::string fn = scratchfolder + "/vantorlog1.txt";
  // The title makes the constructor write, so the first failure comes there. The calls after it
  // must neither throw nor speak again, and browse must still return an error.
  EXPECT_NO_THROW({
    logfile l("Density", "vantor");
    EXPECT_FALSE(l.isopen);
    EXPECT_TRUE(l.failed());
    l.putstr("Method:", "x");
    l.note("n");
    l.writeline("more");
    EXPECT_NE(l.browse(), 0);
    l.done();
  });
  // The result outlives the log, so a caller can still learn of the failure afterwards.
  EXPECT_NE(loglastresult, 0);
  // One message for the two attempts; nothing started.
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: Unable to open file " + fn + " for OUTPUT."});
  EXPECT_TRUE(sys::startrecords().empty());
}

TEST_F(Logfile, FullDiskIsReportedOnceAndEndsNothing) {
  VT_NEEDS(fs::exists("/dev/full"), "no /dev/full");
  lognumber = 0;
  // Claiming number 1 first makes it this program's own; otherwise the link put in its place would
  // count as another program's log and be skipped. /dev/full can be opened, but writes to it fail
  // with ENOSPC.
  claimnextlog(scratchfolder, true);  // log 1 is this program's, then the disk is full
  fs::remove(file("vantorlog1.txt"));
  fs::create_symlink("/dev/full", file("vantorlog1.txt"));
  // Claiming moved the counter on, so it goes back to 0 for the next log to take number 1 and meet
  // the link.
  lognumber = 0;
  EXPECT_NO_THROW({
    logfile l("Full", "");
    EXPECT_TRUE(l.isopen);
    for (int i = 0; i < 2000; ++i) l.putstr("Row " + std::to_string(i), "a value that fills the buffer");
    EXPECT_TRUE(l.failed());
    EXPECT_FALSE(l.isopen);
    l.done();
  });
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: Unable to write the output log " + file("vantorlog1.txt") + ". " +
                                              std::strerror(ENOSPC) + "."});

  // A short log fails only when its buffer is written at the close.
  sys::scriptedhandler().clear();
  lognumber = 0;
  EXPECT_NO_THROW({
    logfile l("Full", "");
    l.putstr("a", "b");
    l.done();
    EXPECT_TRUE(l.failed());
  });
  EXPECT_EQ(shown().size(), 1u);
}

// A printer that writes to the log's file itself (a dendrogram, a table)
// meets the full disk as the log's own writes do: said once, then nothing.
TEST_F(Logfile, PrinterWritingThroughTheLogReportsAFullDiskOnce) {
  VT_NEEDS(fs::exists("/dev/full"), "no /dev/full");
  lognumber = 0;
  claimnextlog(scratchfolder, true);
  fs::remove(file("vantorlog1.txt"));
  fs::create_symlink("/dev/full", file("vantorlog1.txt"));
  lognumber = 0;
  // Counts runs of the printer: after the failure the second writethrough must return without
  // calling it, so the count stays at 1.
  int calls = 0;
  EXPECT_NO_THROW({
    logfile l("Full", "");
    auto print = [&calls](textfile& out) {
      ++calls;
      for (int i = 0; i < 2000; ++i) out.writeline("a row of the printer that fills the buffer " + std::to_string(i));
      // Forces out what is still buffered, so that a failure shows while the printer is running
      // and not at some later write.
      out.flush();
    };
    l.writethrough(print);
    EXPECT_TRUE(l.failed());
    l.writethrough(print);  // the log writes nothing more
    l.writeline("after");
    l.done();
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: Unable to write the output log " + file("vantorlog1.txt") + ". " +
                                              std::strerror(ENOSPC) + "."});
}

TEST_F(Logfile, CopyOverwritesAppendsAndReportsFailures) {
  logfile l("copied", "");
  l.putstr("k", "v");
  std::string target = file("copy.txt");
  EXPECT_EQ(l.copy(target, 'o'), 0);  // closes the log first
  std::string log = readall(l.fn);
  EXPECT_EQ(readall(target), log);
  EXPECT_EQ(countof(log, "Running time:"), 1u);

  writeall(target, "before\r\n");
  EXPECT_EQ(l.copy(target, 'A'), 0);
  // Appending puts an empty line between the old text and the log; the log itself is copied whole,
  // with its byte-order mark.
  EXPECT_EQ(readall(target), "before\r\n\r\n" + log);

  EXPECT_EQ(l.copy(l.fn, 'a'), 0);  // onto itself: the log stays as it is
  EXPECT_EQ(readall(l.fn), log);

  // prn means the printer, in small letters too, and gives an error code of its own when there is
  // none.
  EXPECT_EQ(l.copy("prn", 'o'), noprintererror);
  std::string badtarget = file("none/x.txt");
  EXPECT_NE(l.copy(badtarget, 'w'), 0);
  // With the log file gone there is nothing to copy, which is reported as a missing log and not as
  // a fault of the target.
  fs::remove(l.fn);
  EXPECT_NE(l.copy(target, 'o'), 0);
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Unable to open file PRN for OUTPUT. No printer is available.",
                                               "ERROR: Unable to open file " + badtarget + " for OUTPUT.",
                                               "ERROR: No output log found."}));
}

TEST_F(Logfile, AlgebraBrowseAppendsTheLinesWithoutMarks) {
  logopenmode = "APPEND";
  std::vector<std::string> memo{"kept"};
  for (int round = 0; round < 2; ++round) {
    logfile l = logfile::stdcreate1("", "");
    // Keeps the closing block out of the file, so that memo receives just the written lines.
    l.addclosing = false;
    l.fmode = "A";
    l.writeline("line " + std::to_string(round));
    EXPECT_EQ(l.algebra_browse(memo), 0);
  }
  EXPECT_EQ(memo, (std::vector<std::string>{"kept", "line 0", "line 0", "line 1"}));
}

// A log that is gone when the pane reads it back is a failure, not an empty pane.
TEST_F(Logfile, AlgebraBrowseOfALogThatIsGoneThrows) {
  logfile l = logfile::stdcreate1("", "");
  l.writeline("line");
  // The line is written first so that the log has been used; removing the file then makes the
  // later reading by name fail.
  fs::remove(l.fn);
  std::vector<std::string> memo;
  try {
    l.algebra_browse(memo);
    ADD_FAILURE() << "no error";
  } catch (const einouterror& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to open file " + l.fn + " for INPUT.");
  }
  // The failure must come before anything is added to the caller's lines.
  EXPECT_TRUE(memo.empty());
}

}  // namespace
