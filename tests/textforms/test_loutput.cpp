// The log viewer window, driven in scripted mode: load, save as, the question
// on close, the clipboard and printing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "platform/forms/forms.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"
#include "tests/support/testsupport.h"
#include "textforms/loutput.h"
#include "textio/ulogfile.h"
#include "textforms/memoedit.h"
#include "textforms/shellservices.h"

using namespace vt;
using namespace vt::forms;

namespace {

// Fixture that runs each test in scripted mode inside its own temporary folder. SetUp remembers
// the scripted flag and the current folder, then empties the answer queue, the message handler and
// the shell hooks, which are all shared by the process. TearDown clears them again and puts both
// remembered values back, so no test sees what another left behind.
class LogOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    // The flag has to be read before it is overwritten on the next line, since TearDown restores
    // this value and not simply false.
    wasscripted_ = sys::scriptedmode();
    sys::setscriptedmode(true);
    application::ensure();
    resetscript();
    sys::scriptedhandler().clear();
    // With no hooks set, a test that never calls hooksave gets the window's own save dialog.
    clearshellservices();
    oldcwd_ = sys::currentfolder();
    sys::setcurrentfolder(here.path().string());
  }
  void TearDown() override {
    clearshellservices();
    resetscript();
    sys::scriptedhandler().clear();
    // Leave the temporary folder here: the member "here" is destroyed after TearDown, and the
    // process should not still be standing in its folder then.
    sys::setcurrentfolder(oldcwd_);
    sys::setscriptedmode(wasscripted_);
  }

  // Binary mode keeps the bytes exactly as given, so a test decides between LF and CR LF itself on
  // every platform. The stream is a temporary that closes at the end of the statement, so the file
  // is complete when its path is returned.
  std::string write(const std::string& name, const std::string& bytes) {
    std::string p = here.file(name);
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  // Binary again, so that a CR LF in a saved file is compared as two bytes and not folded into
  // one.
  static std::string readall(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::vector<std::string> shown() { return test::shownmessages(); }
  // The save hook answers with this name (empty: cancelled) and counts its calls.
  void hooksave(const std::string& name) {
    shellservices s;
    // The name is captured by value because the hook outlives this call. The counter is reached
    // through this, so the hook must be gone before the fixture is; TearDown clears it.
    s.textsave = [this, name](std::string& fn) {
      ++savecalls;
      if (name.empty()) return false;
      fn = name;
      return true;
    };
    setshellservices(std::move(s));
  }
  // An answer for a window that is already on show: it is queued after an answer whose close was
  // refused, and acts on that same showing instead of waiting for a new one.
  static responder more(formanswer f) {
    responder r = answerform("TLogOutput", std::move(f));
    r.continuation = true;
    return r;
  }
  // The cast is unchecked. It holds because the answers that use it are queued under the class
  // name "TLogOutput".
  static TLogOutput& viewer(tform& f) { return static_cast<TLogOutput&>(f); }

  test::tempfolder here{"vtloutput"};
  int savecalls = 0;

 private:
  std::string oldcwd_;
  bool wasscripted_ = false;
};

TEST_F(LogOutput, ShowsTheFileAndClosesWithoutAskingWhenUnchanged) {
  // The line ends are mixed on purpose, CR LF after lines one and three and a bare LF after line
  // two. All count alike, and the last one adds no empty fourth line.
  const std::string fn = write("pajek.net", "*Vertices 2\r\n1 \"a\"\n2 \"b\"\r\n");
  std::vector<std::string> seen;
  std::string cap, fname;
  // The answer only runs inside showlogoutput below, so the locals it captures by reference are
  // filled by the time they are checked.
  queue(answerform("TLogOutput", [&](tform& f) {
    seen = viewer(f).Output->lines();
    cap = f.caption();
    fname = viewer(f).FName->text();
    return f.press("CloseButton");
  }));
  EXPECT_EQ(showlogoutput(fn), mrcancel);
  EXPECT_EQ(seen, (std::vector<std::string>{"*Vertices 2", "1 \"a\"", "2 \"b\""}));
  EXPECT_EQ(cap, fn);
  EXPECT_EQ(fname, fn);
  EXPECT_TRUE(shown().empty());  // activation cleared the flag the load set
  // Zero left over proves that the queued answer was really used; otherwise the checks above could
  // pass or fail for the wrong reason.
  EXPECT_EQ(pendinganswers(), 0u);
}

// The geodesic report is a UTF-16 log: the viewer shows its text as it shows
// a UTF-8 log of the same lines.
TEST_F(LogOutput, AUtf16LogReadsAsItsUtf8Twin) {
  std::u16string u = u"\uFEFFGEODESIC DISTANCES\r\nZ\u00FCrich\r\n";
  std::string bytes;
  // Low byte first, which is UTF-16 little endian: the mark U+FEFF becomes FF FE and U+00FC
  // becomes FC 00.
  for (char16_t c : u) bytes += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  TLogOutput wide, narrow;
  ASSERT_TRUE(wide.loadfromfile(write("wide.txt", bytes)));
  // A hex escape runs on through every hex digit that follows. "\xBFG" and "\xBCr" end where they
  // should because G and r are not hex digits; a text starting with A to F would have to be split
  // into two literals.
  ASSERT_TRUE(narrow.loadfromfile(write("narrow.txt", "\xEF\xBB\xBFGEODESIC DISTANCES\r\nZ\xC3\xBCrich\r\n")));
  EXPECT_EQ(wide.Output->lines(), (std::vector<std::string>{"GEODESIC DISTANCES", "Z\xC3\xBCrich"}));
  EXPECT_EQ(wide.Output->lines(), narrow.Output->lines());
}

// Installed as the log viewer, each log opens in a window of its own, not
// modal, in the order written; closed windows are freed at the next log.
TEST_F(LogOutput, TheLogViewerOpensOneWindowPerLog) {
  installlogviewer();
  ASSERT_TRUE(logviewerhook);
  sys::setscriptedmode(false);
  const std::string a = write("vantorlog1.txt", "first\r\n"), b = write("vantorlog2.txt", "second\r\n");
  EXPECT_TRUE(logviewerhook(a));
  EXPECT_TRUE(logviewerhook(b));
  std::vector<TLogOutput*> open = openlogviewers();
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0]->caption(), "vantorlog1.txt");
  EXPECT_EQ(open[1]->Output->lines(), std::vector<std::string>{"second"});
  EXPECT_TRUE(open[1]->showing());
  EXPECT_FALSE(open[1]->modal());
  EXPECT_FALSE(open[0]->modified);  // never active, yet it closes without asking
  open[0]->close();
  EXPECT_TRUE(shown().empty());
  // This call frees the window closed above, so the old open[0] may not be used any more. The list
  // is fetched again, and now holds the second log first and the new window last.
  EXPECT_TRUE(logviewerhook(a));  // the same log written again: a new window
  open = openlogviewers();
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0]->caption(), "vantorlog2.txt");
  EXPECT_EQ(open[1]->caption(), "vantorlog1.txt");
  // Back to scripted mode before the failing open, so that its error message is recorded for
  // shown().
  sys::setscriptedmode(true);
  EXPECT_FALSE(logviewerhook(here.file("absent.txt")));  // says it cannot open it
  EXPECT_EQ(shown().size(), 1u);
  closelogviewers();
  // The hook is a global that outlives the fixture and is not reset by TearDown, so the test takes
  // it out itself.
  logviewerhook = nullptr;
  EXPECT_TRUE(openlogviewers().empty());
}

TEST_F(LogOutput, ControlsMenusAndHints) {
  TLogOutput w;
  EXPECT_EQ(w.caption(), "Output Log File");
  EXPECT_EQ(w.SpeedPrint->hint(), "Print");
  EXPECT_EQ(w.SpeedCut->hint(), "Cut");
  EXPECT_EQ(w.SpeedCopy->hint(), "Copy");
  EXPECT_EQ(w.SpeedPaste->hint(), "Paste");
  EXPECT_EQ(w.CloseButton->hint(), "Shut");
  const std::vector<std::pair<tmenuitem*, std::string>> items = {
      {w.File1, "&File"}, {w.SaveAs1, "&Save As ..."}, {w.Print1, "&Print"}, {w.Close1, "&Close"}, {w.Edit1, "&Edit"},
      {w.Cut1, "Cu&t"},   {w.Copy1, "&Copy"},          {w.Paste1, "&Paste"}};
  for (const auto& [item, text] : items) EXPECT_EQ(item->caption(), text);
  EXPECT_EQ(w.Cut1->parentitem(), w.Edit1);
  EXPECT_EQ(w.SaveAs1->parentitem(), w.File1);
}

TEST_F(LogOutput, AMissingFileShowsTheOpenErrorAndNoWindow) {
  EXPECT_EQ(showlogoutput(here.file("absent.txt")), mrnone);
  ASSERT_EQ(shown().size(), 1u);
  // rfind with position 0 can only match at the start, so this is a prefix test; the rest of the
  // message is left open.
  EXPECT_EQ(shown()[0].rfind("ERROR: Unable to open file", 0), 0u) << shown()[0];
}

TEST_F(LogOutput, SaveAsThroughTheShellHook) {
  const std::string fn = write("mage.kin", "@kinemage 1\n");
  const std::string out = here.file("saved.txt");
  hooksave(out);
  queue(answerform("TLogOutput", [&](tform& f) {
    TLogOutput& w = viewer(f);
    // The text has a bare LF and no final line end. The save writes CR LF after each line, the
    // last included, as the byte comparison below shows.
    w.Output->settext("edited \xE2\x82\xAC\nsecond");
    w.press("SaveAs1");
    return w.press("Close1");  // saved: nothing to ask
  }));
  showlogoutput(fn);
  EXPECT_EQ(savecalls, 1);
  EXPECT_EQ(readall(out), "edited \xE2\x82\xAC\r\nsecond\r\n");  // UTF-8
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(readall(fn), "@kinemage 1\n");  // the shown file is not touched
}

TEST_F(LogOutput, ATextBeyondWindows1252IsSavedAsUtf8) {
  const std::string out = here.file("u.txt");
  hooksave(out);
  TLogOutput w;
  w.Output->settext("\xE4\xB8\xAD x");  // a CJK character
  ASSERT_TRUE(w.saveas());
  // The comparison covers the whole file, so it also proves that no byte order mark is written in
  // front.
  EXPECT_EQ(readall(out), "\xE4\xB8\xAD x\r\n");
}

TEST_F(LogOutput, AFailedSaveSaysSoAndKeepsTheFlag) {
  hooksave(here.file("no/such/folder/x.txt"));
  TLogOutput w;
  w.Output->settext("text");
  // Setting the text is enough to raise the flag; the later check is only meaningful because it
  // was up before the save.
  ASSERT_TRUE(w.modified);
  EXPECT_FALSE(w.saveas());
  EXPECT_EQ(shown(), std::vector<std::string>{"Error saving log file."});
  EXPECT_TRUE(w.modified);
}

TEST_F(LogOutput, ASaveThatFailsPartWayKeepsTheOldFile) {
  const std::string out = here.file("kept.txt");
  std::ofstream(out, std::ios::binary) << "old log\r\n";
  hooksave(out);
  TLogOutput w;
  // Each line is 52 characters plus CR LF, so the whole text comes to 2000 * 54 = 108,000 bytes,
  // and the write breaks off after it has begun instead of failing at the open.
  std::vector<std::string> lines(2000, "a line of the log that fills the file past its limit");
  w.Output->setlines(lines);
  const std::vector<std::string> said = test::messagesinchild([&] { w.saveas(); }, 1000);
  EXPECT_EQ(readall(out), "old log\r\n");
  EXPECT_EQ(said, std::vector<std::string>{"Error saving log file."});
  // A default directory iterator marks the end, so the distance is the number of entries; kept.txt
  // must be the only one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(here.path()), {}), 1) << "a temporary file stayed";
}

TEST_F(LogOutput, ACancelledSaveDialogDoesNothing) {
  hooksave("");
  TLogOutput w;
  w.Output->settext("text");
  // A cancel and a failed save both return false. What tells them apart is the message, which a
  // cancel does not give.
  EXPECT_FALSE(w.saveas());
  EXPECT_EQ(savecalls, 1);
  EXPECT_TRUE(w.modified);
  EXPECT_TRUE(shown().empty());
}

TEST_F(LogOutput, WithoutAShellItsOwnSaveDialogAnswers) {
  const std::string out = here.file("own.txt");
  TLogOutput w;
  w.Output->settext("one");
  queue(answerfile(out));
  EXPECT_TRUE(w.saveas());
  EXPECT_EQ(readall(out), "one\r\n");
}

// The question on close after an edit, with each answer.
TEST_F(LogOutput, CloseAfterAnEditAsksToSave) {
  struct row {
    const char* name;
    std::vector<std::string> answers;  // the message, then the save hook's file ("" cancels)
    std::string savedto;               // where the hook saves, "" cancels it
    bool staysopen;
    bool saved;
    std::vector<std::string> messages;
  };
  const std::string bad = here.file("no/such/x.txt");
  // The two ways a "Yes" can go wrong differ: cancelling the save dialog keeps the window open
  // with its text, while a save that fails reports the error and the window still closes.
  const std::vector<row> rows = {
      {"cancel", {"Cancel"}, "", true, false, {"File modified. Save changes?"}},
      {"no", {"No"}, "", false, false, {"File modified. Save changes?"}},
      {"yes, dialog cancelled", {"Yes"}, "", true, false, {"File modified. Save changes?"}},
      {"yes, saved", {"Yes"}, "good", false, true, {"File modified. Save changes?"}},
      {"yes, save fails", {"Yes"}, bad, false, false, {"File modified. Save changes?", "Error saving log file."}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    resetscript();
    sys::scriptedhandler().clear();
    savecalls = 0;
    // The rows are walked by reference, so the address difference is the row's index: the fourth
    // row saves to close-3.txt. A name per row keeps the exists check below from finding another
    // row's file.
    const std::string out = here.file(std::string("close-") + std::to_string(&r - rows.data()) + ".txt");
    hooksave(r.savedto == "good" ? out : r.savedto);
    const std::string fn = write("shown.txt", "original\n");
    bool stillopen = false;
    std::string textafter;
    queue(answerform("TLogOutput", [](tform& f) {
      viewer(f).Output->settext("changed");
      return viewer(f).press("CloseButton");
    }));
    // Answers are queued in the order they are needed: the form's edit and close, the question
    // that close raises, and then, if the window stays, the second look at it.
    queue(answermessage(r.answers[0]));
    if (r.staysopen)
      queue(more([&](tform& f) {
        stillopen = true;
        textafter = viewer(f).Output->text();
        // Without this the second close would raise the question again, with no answer queued for
        // it.
        viewer(f).modified = false;  // let the test end the showing
        return f.press("CloseButton");
      }));
    showlogoutput(fn);
    EXPECT_EQ(pendinganswers(), 0u);
    EXPECT_EQ(stillopen, r.staysopen);
    if (r.staysopen) {
      EXPECT_EQ(textafter, "changed");
    }
    // The save hook is reached only through "Yes", and then exactly once.
    EXPECT_EQ(savecalls, r.answers[0] == "Yes" ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(out), r.saved);
    if (r.saved) {
      EXPECT_EQ(readall(out), "changed\r\n");
    }
    EXPECT_EQ(shown(), r.messages);
    EXPECT_EQ(readall(fn), "original\n");
  }
}

TEST_F(LogOutput, EscapeClosesThroughTheSameQuestion) {
  const std::string fn = write("e.txt", "x\n");
  queue(answerform("TLogOutput", [](tform& f) {
    viewer(f).Output->settext("typed");
    f.onactivate();  // back from another window: the edit is still unsaved
    // Key 27 is Escape. The answer itself returns mrnone, so the mrcancel that showlogoutput gives
    // back comes from the key handler.
    viewer(f).OutputKeyDown(27);
    return mrnone;
  }));
  queue(answermessage("No"));
  EXPECT_EQ(showlogoutput(fn), mrcancel);
  EXPECT_EQ(shown(), std::vector<std::string>{"File modified. Save changes?"});
}

TEST_F(LogOutput, CutCopyAndPasteGoThroughTheClipboard) {
  TLogOutput w;
  w.Output->settext("alpha beta\ngamma");
  clipboard().clear();
  // The arguments are a start counted from 0 and a length: "alpha " takes positions 0 to 5, so
  // "beta" starts at 6.
  memoselect(*w.Output, 6, 4);  // "beta"
  w.press("SpeedCopy");
  EXPECT_EQ(clipboard().astext(), "beta");
  EXPECT_EQ(w.Output->text(), "alpha beta\ngamma");

  // The line end counts as one character: space, b, e, t, a, line end and g make 7. What remains
  // is "alpha" and "amma", 9 characters, so position 9 below is the end.
  memoselect(*w.Output, 5, 7);  // " beta\ng" across the line end
  // settext has raised the flag already; it is lowered here so that the check below shows the cut
  // raising it.
  w.modified = false;
  w.press("Cut1");
  EXPECT_EQ(clipboard().astext(), " beta\ng");
  EXPECT_EQ(w.Output->text(), "alphaamma");
  EXPECT_TRUE(w.modified);

  memoselect(*w.Output, 9, 0);  // the caret at the end
  w.press("SpeedPaste");
  EXPECT_EQ(w.Output->text(), "alphaamma beta\ng");
  EXPECT_EQ(w.Output->lines(), (std::vector<std::string>{"alphaamma beta", "g"}));

  memoselect(*w.Output, 0, 5);  // a paste replaces the selection
  clipboard().setastext("A");
  w.press("Paste1");
  EXPECT_EQ(w.Output->text(), "Aamma beta\ng");

  // With nothing selected the clipboard must keep its "A" instead of being overwritten with an
  // empty text.
  memoselect(*w.Output, 3, 0);  // no selection: cut and copy change nothing
  w.press("SpeedCut");
  w.press("Copy1");
  EXPECT_EQ(clipboard().astext(), "A");
  EXPECT_EQ(w.Output->text(), "Aamma beta\ng");
}

// Printer that writes nothing and records the calls it gets, so a test can check the order of
// lines and that a document was begun and ended. The tests below derive from it to play a missing
// and a failing printer.
class countingprinter : public lineprinter {
 public:
  bool available() const override { return true; }
  void begindoc(const std::string& t, const tfont& f) override {
    ++docs;
    title = t;
    fontname = f.name;
  }
  void printline(const std::string& l) override {
    if (lines.empty()) first = l;
    lines.push_back(l);
  }
  void enddoc() override { ++ended; }
  int docs = 0, ended = 0;
  std::string title, fontname, first;
  std::vector<std::string> lines;
};

TEST_F(LogOutput, APrintOf40000LinesPrintsEveryLineInOrder) {
  std::string text;
  const int n = 40000;  // past the 32,767 a 16-bit counter reaches
  for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\n";
  const std::string fn = write("long.txt", text);
  TLogOutput w;
  ASSERT_TRUE(w.loadfromfile(fn));
  w.setcaption(fn);
  countingprinter p;
  w.printto = &p;
  EXPECT_EQ(w.printtext(), n);
  ASSERT_EQ(p.lines.size(), static_cast<std::size_t>(n));
  EXPECT_EQ(p.lines[0], "line 1");
  EXPECT_EQ(p.lines[32767], "line 32768");
  EXPECT_EQ(p.lines.back(), "line 40000");
  EXPECT_EQ(p.docs, 1);
  EXPECT_EQ(p.ended, 1);
  EXPECT_EQ(p.title, fn);
  EXPECT_EQ(p.fontname, w.font.name);
  EXPECT_TRUE(shown().empty());
}

TEST_F(LogOutput, WithoutAPrinterThePrintSaysSo) {
  class none : public countingprinter {
   public:
    bool available() const override { return false; }
  } p;
  TLogOutput w;
  w.Output->settext("a\nb");
  w.printto = &p;
  w.press("SpeedPrint");
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: No printer is installed; nothing was printed."});
  EXPECT_EQ(w.printtext(), 0);
  // The printer is asked whether it is available before a document is begun, so begindoc is never
  // reached.
  EXPECT_EQ(p.docs, 0);
}

// Through the forms layer's printer, which prints to a PDF when scripted.
TEST_F(LogOutput, ThePrinterPrintsTheLinesPageByPage) {
  tprinter& pr = printer();
  pr.orientation = poportrait;
  TLogOutput w;
  // Lines a page holds, measured on the printer in the viewer's font.
  pr.setoutputfile(here.file("measure.pdf"));
  // The canvas is measured inside an open document, which is then aborted, so the measuring leaves
  // no finished print behind.
  pr.begindoc();
  pr.canvas().font = w.font;
  // Whole lines only, as the division drops the remainder. With 60 lines to a page the cases below
  // would be 1, 60, 61, 120 and 121 lines on 1, 1, 2, 2 and 3 pages, which tests both sides of
  // each page break.
  const int perpage = pr.pageheight() / pr.canvas().textheight("Ag");
  pr.abort();
  ASSERT_GT(perpage, 20);

  struct {
    int lines, pages;
  } cases[] = {{1, 1}, {perpage, 1}, {perpage + 1, 2}, {2 * perpage, 2}, {2 * perpage + 1, 3}};
  for (const auto& c : cases) {
    resetscript();
    std::string text;
    // The line end goes before each line but the first, so the text has exactly c.lines lines and
    // no trailing one that could spill onto a further page.
    for (int i = 1; i <= c.lines; ++i) text += (i > 1 ? "\nline\t" : "line\t") + std::to_string(i);
    w.Output->settext(text);
    w.setcaption("Log " + std::to_string(c.lines));
    const std::string pdf = here.file("log" + std::to_string(c.lines) + ".pdf");
    pr.setoutputfile(pdf);
    EXPECT_EQ(w.printtext(), c.lines);
    const std::string body = readall(pdf);
    std::size_t pages = 0;
    // The search also hits "/Type /Pages", the PDF's page tree node, which shares the first 11
    // characters. Comparing 12 characters leaves those hits out of the count.
    for (std::size_t at = body.find("/Type /Page"); at != std::string::npos; at = body.find("/Type /Page", at + 1))
      if (body.compare(at, 12, "/Type /Pages") != 0) ++pages;
    EXPECT_EQ(pages, static_cast<std::size_t>(c.pages)) << c.lines << " lines";
    const std::string says = "print \"Log " + std::to_string(c.lines) + "\": " + std::to_string(c.pages) +
                             (c.pages == 1 ? " page" : " pages");
    EXPECT_EQ(transcript().back(), says);
  }
  EXPECT_TRUE(shown().empty());
  // The printer object is shared, so the output file is reset for whatever prints next.
  pr.setoutputfile("");
}

TEST_F(LogOutput, APrintThatCannotBeWrittenSaysSo) {
  const std::string nowhere = here.file("no/folder/x.pdf");
  printer().setoutputfile(nowhere);
  TLogOutput w;
  w.Output->settext("a");
  EXPECT_EQ(w.printtext(), 0);
  printer().setoutputfile("");
  // A print that could not start must not leave the printer in its printing state, or later prints
  // would find it busy.
  EXPECT_FALSE(printer().printing());
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: Printing failed: Cannot print to " + nowhere + "."});
}

TEST_F(LogOutput, AFailingPrinterEndsThePrintWithAnError) {
  class failing : public countingprinter {
   public:
    void printline(const std::string& l) override {
      // Two lines have been taken when the third arrives and throws. The viewer must then call
      // abortdoc and not enddoc, and return 0, not the 2 lines already printed.
      if (lines.size() == 2) throw einouterror("printer jammed");
      countingprinter::printline(l);
    }
    void abortdoc() override { ++aborted; }
    int aborted = 0;
  } p;
  TLogOutput w;
  w.Output->settext("1\n2\n3\n4");
  w.printto = &p;
  EXPECT_EQ(w.printtext(), 0);
  EXPECT_EQ(p.aborted, 1);
  EXPECT_EQ(p.ended, 0);
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: Printing failed: printer jammed"});
}

// Positions count characters, so a character of four UTF-8 bytes (two
// UTF-16 units inside the editor) is selected, cut and pasted whole.
TEST_F(LogOutput, MemoPositionsCountWholeCharacters) {
  TLogOutput w;
  const std::string grin = "\xF0\x9F\x98\x80", e = "\xC3\xA9";  // U+1F600, U+00E9
  w.Output->settext("a" + grin + "b" + e + "c");
  clipboard().clear();
  // By position the text is a 0, the emoji 1, b 2, the accented e 3 and c 4. Selecting one
  // character from 1 leaves the caret at 2, although four bytes were passed over.
  memoselect(*w.Output, 1, 1);
  EXPECT_EQ(memoseltext(*w.Output), grin);
  EXPECT_EQ(memocaret(*w.Output), 2);
  w.press("SpeedCopy");
  EXPECT_EQ(clipboard().astext(), grin);

  memoselect(*w.Output, 2, 2);  // "b" and the e with its accent
  EXPECT_EQ(memoseltext(*w.Output), "b" + e);
  w.press("Cut1");
  EXPECT_EQ(w.Output->text(), "a" + grin + "c");
  EXPECT_EQ(memocaret(*w.Output), 2);

  memoselect(*w.Output, 3, 0);  // after the last character
  clipboard().setastext(grin);
  w.press("Paste1");
  EXPECT_EQ(w.Output->text(), "a" + grin + "c" + grin);
  // The paste went in at 3 and was one character long, so the caret stands at 4.
  EXPECT_EQ(memocaret(*w.Output), 4);
  memoselect(*w.Output, 0, 99);  // clamped to the text
  EXPECT_EQ(memoseltext(*w.Output), "a" + grin + "c" + grin);

  // Text from a Windows clipboard: each CR LF is one line end.
  memoselect(*w.Output, 4, 0);
  // Had CR and LF counted separately, empty lines would appear between the three expected here.
  clipboard().setastext("\r\nx\r\ny");
  w.press("Paste1");
  EXPECT_EQ(w.Output->lines(), (std::vector<std::string>{"a" + grin + "c" + grin, "x", "y"}));
}

}  // namespace
