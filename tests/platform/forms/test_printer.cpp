// The printer in scripted mode: documents become PDF files, the transcript
// says what was printed, and the set-up dialog is answered from the script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "platform/forms/forms.h"
#include "platform/system/files.h"
#include "platform/system/scripted.h"
#include "tests/platform/forms/formstest.h"
#include "tests/support/testsupport.h"

using namespace vt::forms;

namespace {

using vt::test::readfile;

// Page objects of a PDF: "/Type /Page" but not the "/Type /Pages" tree node.
int pdfpages(const std::string& pdf) {
  static const std::regex page(R"(/Type\s*/Page(?![a-zA-Z]))");
  return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// The first page's media box as width and height in points.
std::pair<double, double> mediabox(const std::string& pdf) {
  static const std::regex box(R"(/MediaBox\s*\[\s*([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s*\])");
  std::smatch m;
  if (!std::regex_search(pdf, m, box)) return {0, 0};
  return {std::stod(m[3]) - std::stod(m[1]), std::stod(m[4]) - std::stod(m[2])};
}

class Printer : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::sys::setscriptedmode(true);
    application::ensure();
    resetscript();
    tprinter& p = printer();
    if (p.printing()) p.abort();
    p.title.clear();
    p.orientation = poportrait;
    p.copies = 1;
    p.setprinterindex(-1);
    p.setoutputfile("");
    resetscript();
  }
  void TearDown() override {
    if (printer().printing()) printer().abort();
    printer().setoutputfile("");
    resetscript();
  }
  std::string last() const { return transcript().empty() ? std::string() : transcript().back(); }
  vt::test::tempfolder here{"vtprint"};
};

TEST_F(Printer, ScriptedPrinterIsThePdfFileOnA4At300Dpi) {
  tprinter& p = printer();
  EXPECT_TRUE(p.available());
  EXPECT_EQ(p.printers(), std::vector<std::string>{"PDF file"});
  EXPECT_EQ(p.printerindex(), 0);
  EXPECT_TRUE(p.topdf());
  EXPECT_FALSE(p.printing());
  // A4 is 595 x 842 points, and Qt keeps 15 mm margins as 43 points: the
  // 509 x 756 points left are 2121 x 3150 pixels at 300 dpi.
  EXPECT_NEAR(p.pagewidth(), 2121, 1);
  EXPECT_NEAR(p.pageheight(), 3150, 1);
  p.orientation = polandscape;
  EXPECT_NEAR(p.pagewidth(), 3150, 1);
  EXPECT_NEAR(p.pageheight(), 2121, 1);
  EXPECT_THROW(p.setprinterindex(1), eprinter);
  EXPECT_THROW(p.setprinterindex(-2), eprinter);
}

TEST_F(Printer, ThreePagesOfTextMakeAThreePagePdf) {
  tprinter& p = printer();
  const std::string fn = here.file("three.pdf");
  p.setoutputfile(fn);
  p.title = "Output log";
  p.begindoc();
  EXPECT_TRUE(p.printing());
  EXPECT_EQ(p.pagenumber(), 1);
  EXPECT_EQ(p.lastfile(), fn);
  EXPECT_NEAR(p.pagewidth(), 2121, 1);  // the device's, while printing
  for (int page = 1; page <= 3; ++page) {
    if (page > 1) p.newpage();
    EXPECT_EQ(p.pagenumber(), page);
    p.canvas().textout(0, 0, "page " + std::to_string(page));
    p.canvas().rectangle(0, 100, 400, 300);
    p.canvas().moveto(0, 400);
    p.canvas().lineto(p.pagewidth(), 400);
  }
  p.enddoc();
  EXPECT_FALSE(p.printing());
  EXPECT_EQ(last(), "print \"Output log\": 3 pages");
  const std::string pdf = readfile(fn);
  ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_EQ(pdfpages(pdf), 3);
  auto [w, h] = mediabox(pdf);  // A4 is 595 x 842 points
  EXPECT_NEAR(w, 595, 1);
  EXPECT_NEAR(h, 842, 1);

  // The canvas draws nothing once the document has ended.
  EXPECT_EQ(p.canvas().painter(), nullptr);
  p.canvas().textout(0, 0, "nowhere");
}

TEST_F(Printer, TextOnThePrinterIsMeasuredInItsPixels) {
  tprinter& p = printer();
  p.setoutputfile(here.file("measure.pdf"));
  p.canvas().font = tfont{"DejaVu Sans Mono", 10};
  const int screen = p.canvas().textheight("Ag");
  p.begindoc();
  const int paper = p.canvas().textheight("Ag");
  p.enddoc();
  EXPECT_EQ(last(), "print \"\": 1 page");
  // 10 points at 300 dpi are 41.7 pixels; a line is somewhat taller.
  EXPECT_GE(paper, 42);
  EXPECT_LT(paper, 70);
  EXPECT_GT(paper, 2 * screen);
}

TEST_F(Printer, ABitmapPrintsThroughTheCanvasInLandscape) {
  tbitmap b(40, 20);
  b.canvas().brushcolor = clred;
  b.canvas().fillrect(0, 0, 20, 20);
  tprinter& p = printer();
  p.orientation = polandscape;
  const std::string fn = here.file("picture.pdf");
  p.setoutputfile(fn);
  p.title = "Picture";
  p.begindoc();
  p.canvas().stretchdraw(0, 0, p.pagewidth(), p.pagewidth() / 2, b);
  p.enddoc();
  EXPECT_EQ(last(), "print \"Picture\": 1 page");
  const std::string pdf = readfile(fn);
  EXPECT_EQ(pdfpages(pdf), 1);
  EXPECT_NE(pdf.find("/Subtype /Image"), std::string::npos);
  EXPECT_NE(pdf.find("/Width 40"), std::string::npos);
  EXPECT_NE(pdf.find("/Height 20"), std::string::npos);
  auto [w, h] = mediabox(pdf);
  EXPECT_NEAR(w, 842, 1);
  EXPECT_NEAR(h, 595, 1);
  // The drawing on the bitmap went in whole: its left half red, its right white.
  EXPECT_EQ(b.pixel(5, 5), clred);
  EXPECT_EQ(b.pixel(30, 5), clwhite);
}

TEST_F(Printer, OutOfOrderCallsRaiseClearErrors) {
  tprinter& p = printer();
  // A document that ends well first: the one before may have been aborted.
  p.setoutputfile(here.file("first.pdf"));
  p.begindoc();
  p.enddoc();
  ASSERT_FALSE(p.aborted());
  p.setoutputfile("");
  resetscript();
  auto says = [](const std::function<void()>& f, const std::string& text) {
    try {
      f();
      ADD_FAILURE() << "no error for: " << text;
    } catch (const eprinter& e) {
      EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
    }
  };
  says([&] { p.newpage(); }, "The printer is not printing: begindoc must come before newpage.");
  says([&] { p.enddoc(); }, "The printer is not printing: begindoc must come before enddoc.");
  p.abort();  // nothing to abort: nothing happens
  EXPECT_FALSE(p.aborted());
  EXPECT_TRUE(transcript().empty());

  p.setoutputfile(here.file("twice.pdf"));
  p.begindoc();
  says([&] { p.begindoc(); }, "Printing is already in progress.");
  says([&] { p.setprinterindex(0); }, "The printer cannot change while printing.");
  EXPECT_TRUE(p.printing());
  EXPECT_EQ(p.pagenumber(), 1);
  p.enddoc();
  EXPECT_EQ(pdfpages(readfile(here.file("twice.pdf"))), 1);

  // A file that cannot be made fails begindoc and leaves the printer idle.
  const std::string nowhere = here.file("no/such/folder/x.pdf");
  p.setoutputfile(nowhere);
  says([&] { p.begindoc(); }, "Cannot print to " + nowhere + ".");
  EXPECT_FALSE(p.printing());
  p.setoutputfile(here.file("after.pdf"));
  p.begindoc();
  p.enddoc();
  EXPECT_TRUE(std::filesystem::exists(here.file("after.pdf")));
}

TEST_F(Printer, AbortDropsTheDocumentAndItsFile) {
  tprinter& p = printer();
  const std::string fn = here.file("dropped.pdf");
  p.setoutputfile(fn);
  p.title = "Dropped";
  p.begindoc();
  p.newpage();
  p.abort();
  EXPECT_FALSE(p.printing());
  EXPECT_TRUE(p.aborted());
  EXPECT_FALSE(std::filesystem::exists(fn));
  EXPECT_EQ(last(), "print \"Dropped\": aborted");
  EXPECT_THROW(p.newpage(), eprinter);
}

TEST_F(Printer, WithoutAFileAPrintGoesToTheTemporaryFolder) {
  vt::test::envguard tmp("TMPDIR", here.path().c_str());
  tprinter& p = printer();
  p.begindoc();
  p.enddoc();
  const std::string first = p.lastfile();
  EXPECT_EQ(std::filesystem::path(first).parent_path(), here.path());
  EXPECT_EQ(std::filesystem::path(first).extension(), ".pdf");
  EXPECT_EQ(pdfpages(readfile(first)), 1);
  p.begindoc();
  p.enddoc();
  EXPECT_NE(p.lastfile(), first);  // a second print does not overwrite the first
  EXPECT_TRUE(std::filesystem::exists(first));
}

TEST_F(Printer, SetUpIsAnsweredCancelledOrUnanswered) {
  tprinter& p = printer();
  const std::string out = here.file("setup.pdf");
  queueanswers("printer \"" + out + "\" landscape 2\n");
  EXPECT_TRUE(printersetup());
  EXPECT_EQ(p.printername(), "PDF file");
  EXPECT_EQ(p.outputfile(), out);
  EXPECT_EQ(p.orientation, polandscape);
  EXPECT_EQ(p.copies, 2);
  EXPECT_EQ(last(), "printersetup -> \"PDF file\" \"" + out + "\" landscape 2 copies");

  // Cancelled, and unanswered, nothing changes.
  queueanswers("cancel\n");
  EXPECT_FALSE(printersetup());
  EXPECT_EQ(last(), "printersetup -> cancel");
  queue(answermessage("OK"));  // not an answer for a set-up
  EXPECT_FALSE(printersetup());
  EXPECT_EQ(last(), "printersetup -> cancel (no answer)");
  EXPECT_EQ(pendinganswers(), 1u);
  resetscript();
  EXPECT_EQ(p.outputfile(), out);
  EXPECT_EQ(p.orientation, polandscape);
  EXPECT_EQ(p.copies, 2);

  // The chosen file takes the next print.
  p.title = "Set up";
  p.begindoc();
  p.enddoc();
  EXPECT_EQ(pdfpages(readfile(out)), 1);

  // By the printer's name, and a relative file from the current folder; the
  // component of a form does the same.
  queue(answerprinter("pdf FILE", {"portrait"}));
  tprintersetupdialog dlg;
  EXPECT_TRUE(dlg.execute());
  EXPECT_EQ(p.orientation, poportrait);
  EXPECT_EQ(p.outputfile(), out);
  const std::string old = vt::sys::currentfolder();
  vt::sys::setcurrentfolder(here.path().string());
  queue(answerprinter("sub/x.pdf"));
  EXPECT_TRUE(printersetup());
  vt::sys::setcurrentfolder(old);
  EXPECT_EQ(p.outputfile(), here.file("sub/x.pdf"));

  // A name that is no printer and no PDF file is a script mistake.
  queue(answerprinter("LaserJet"));
  try {
    printersetup();
    FAIL() << "no escript";
  } catch (const escript& e) {
    EXPECT_NE(std::string(e.what()).find("no printer \"LaserJet\""), std::string::npos) << e.what();
  }
}

TEST_F(Printer, AnswersFilePrinterLines) {
  auto rs = parseanswers("printer out.pdf\nprinter \"PDF file\" portrait 3\ncancel\n");
  ASSERT_EQ(rs.size(), 3u);
  EXPECT_EQ(rs[0].keyword, "printer");
  EXPECT_EQ(rs[0].values, std::vector<std::string>{"out.pdf"});
  EXPECT_EQ(rs[1].values, (std::vector<std::string>{"PDF file", "portrait", "3"}));
  EXPECT_EQ(rs[2].keyword, "cancel");
  struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"printer\n", "answers line 1: printer needs a printer's name or a PDF file"},
      {"\nprinter x.pdf sideways\n", "answers line 2: printer takes a name or file, then portrait"},
      {"printer x.pdf 0\n", "answers line 1: printer takes a name or file"},
  };
  for (const auto& c : cases) vt::test::expectanswerserror(c.text, c.says);
}

}  // namespace

namespace {

// For a person the printer is Qt's; a PDF file chosen beforehand needs no
// dialog, so the real printing path runs here too. No system printer is used.
TEST_F(Printer, InteractiveToAChosenPdfFile) {
  vt::sys::setscriptedmode(false);
  tprinter& p = printer();
  auto list = p.printers();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.back(), "PDF file");
  EXPECT_TRUE(p.available());
  p.setprinterindex(static_cast<int>(list.size()) - 1);
  EXPECT_TRUE(p.topdf());
  const std::string fn = here.file("interactive.pdf");
  p.setoutputfile(fn);
  p.title = "By hand";
  p.orientation = polandscape;
  p.begindoc();
  EXPECT_GT(p.pagewidth(), p.pageheight());
  tbitmap b(10, 10);
  p.canvas().stretchdraw(0, 0, p.pagewidth() / 2, p.pageheight() / 2, b);
  p.newpage();
  p.canvas().textout(0, 0, "two");
  p.enddoc();
  vt::sys::setscriptedmode(true);
  p.setprinterindex(-1);
  EXPECT_EQ(last(), "print \"By hand\": 2 pages");
  const std::string pdf = readfile(fn);
  EXPECT_EQ(pdfpages(pdf), 2);
  auto [w, h] = mediabox(pdf);
  EXPECT_GT(w, h);
}

}  // namespace
