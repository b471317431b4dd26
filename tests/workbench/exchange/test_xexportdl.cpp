// Data > Export > DL and Raw: the file written from the dialog's answers,
// the shared settings, the boxes that keep the dialog open and the inputs
// that show it again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "platform/forms/forms.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"
#include "formats/dl/udlfile.h"
#include "workbench/exchange/xexportdl.h"
#include "workbench/exchange/xexportdlform.h"

namespace vt::test {
namespace {

using namespace vt::forms;

// The first letter is enough for a word: "a" gives -1 as "Automatic" does, "f" gives 0 as
// "Freefield" does, and a number stands for itself. The width starts at 99, which no case expects,
// so a call that returned true without storing a result would show up.
TEST(exportbox, FieldWidthWordsAndCutoffText) {
  struct row {
    const char* text;
    smallint width;
  } cases[] = {{"Automatic", -1}, {"a", -1}, {"Freefield", 0}, {"f", 0}, {"12", 12}};
  for (const row& c : cases) {
    smallint w = 99;
    EXPECT_TRUE(exportfieldwidth(c.text, w)) << c.text;
    EXPECT_EQ(w, c.width) << c.text;
  }
  EXPECT_EQ(exportcutofftext(0.0001f), "0.0001");
  // 1.5E-45 lies between multiples of the smallest float, about 1.4E-45, and is stored as that
  // one. The text is the short form "1e-45", not the digits typed.
  EXPECT_EQ(exportcutofftext(1.5E-45f), "1e-45");
}

// Runs the export commands with queued answers standing in for the user. The commands keep their
// answers in the global exportrawdl, so it is reset before and after a test; otherwise one test's
// format or decimals would become the next one's defaults. Two datasets are ready: a3 with two
// levels and labels, and plain with one level and none.
class exportdltest : public scriptedformtest {
 protected:
  exportdltest() : scriptedformtest("exportdl") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    outputfolder.clear();
    exportrawdl = exportrawdlsettings{};
    // Both levels are symmetric, so a lower half or an undirected list loses nothing. The second
    // level holds a 2 where the first holds a 1, which tells the levels apart in the output.
    writeliteraldataset(file("a3"), {{{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}, {{0, 2, 0}, {2, 0, 0}, {0, 0, 0}}},
                        {"ann", "bob", "cat"}, {"ann", "bob", "cat"}, {"like", "help"});
    writeliteraldataset(file("plain"), {{{0, 1}, {1, 0}}});
  }
  void TearDown() override {
    exportrawdl = exportrawdlsettings{};
    scriptedformtest::TearDown();
  }
  // An answer for the dialog: the boxes given set, then OK.
  static responder answers(const std::vector<std::pair<std::string, std::string>>& boxes,
                           const std::string& button = "OKBtn") {
    // The boxes and the button are captured by value because the responder runs later, when the
    // dialog opens, and by then the caller's temporary list is gone. Boxes are set in the order
    // given, then the button is pressed.
    return answerform("TExportRawDLDlg", [boxes, button](tform& f) {
      for (const auto& [k, v] : boxes) f.set(k, v);
      return f.press(button);
    });
  }
  // Answers the log window that follows a successful export. The string behind the pointer is
  // written only when that window opens, so it must outlive the run of the command.
  static responder closeviewer(std::string* seen = nullptr) {
    return answerform("TLogOutput", [seen](tform& f) {
      if (seen) *seen = f.caption();
      return f.press("CloseButton");
    });
  }
  // Drops carriage returns so that the expected texts can be written with plain line feeds.
  static std::string lf(const std::string& s) {
    std::string out;
    for (char c : s)
      if (c != '\r') out += c;
    return out;
  }
};

TEST_F(exportdltest, DefaultsWriteAFullMatrixBesideTheDataset) {
  std::string caption;
  // No output name is given, so the file read below, a3.txt, comes from the name proposed for the
  // input a3.
  queue({answers({{"Input dataset:", "a3"}}), closeviewer(&caption)});
  EXPECT_EQ(runexportdl(), "a3");
  EXPECT_EQ(caption, "Output Log File");
  EXPECT_EQ(lf(readfile(file("a3.txt"))),
            "DL\nN=3 NM=2\nFORMAT = FULLMATRIX DIAGONAL PRESENT\nROW LABELS:\n\"ann\"\n\"bob\"\n\"cat\"\n"
            "COLUMN LABELS:\n\"ann\"\n\"bob\"\n\"cat\"\nLEVEL LABELS:\n\"like\"\n\"help\"\nDATA:\n"
            " 0 1 0\n 1 0 1\n 0 1 0\n 0 2 0\n 2 0 0\n 0 0 0\n");
  // Zero answers left proves that the log window really opened; had the export stopped early, its
  // closing answer would still be queued.
  EXPECT_EQ(pendinganswers(), 0u);

  // The raw command starts from the same answers and writes the data alone.
  queue({answers({{"Input dataset:", "a3"}}), closeviewer()});
  EXPECT_EQ(runexportraw(), "a3");
  EXPECT_EQ(lf(readfile(file("a3.txt"))), " 0 1 0\n 1 0 1\n 0 1 0\n 0 2 0\n 2 0 0\n 0 0 0\n");
}

// The screen words are file names: the export writes the file and shows it,
// and nothing goes to standard output.
TEST_F(exportdltest, ScreenWordsAreFileNames) {
  for (const char* name : {"blank", "screen", "tty", "crt", "scr", "kbd", "*"}) {
    SCOPED_TRACE(name);
    // Messages pile up over the passes, so they are cleared here to let the last check of the loop
    // speak for this name alone.
    sys::scriptedhandler().clear();
    testing::internal::CaptureStdout();
    queue({answers({{"Input dataset:", "plain"}, {"Output dataset:", name}}), closeviewer()});
    runexportraw();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(lf(readfile(file(name))), " 0 1\n 1 0\n");
    EXPECT_EQ(pendinganswers(), 0u);
    EXPECT_TRUE(sys::scriptedhandler().shown.empty());
  }
}

// Undirected output keeps one line per tie, from the lower half: cell (2,1) becomes "bob" "ann"
// and cell (3,2) becomes "cat" "bob". Zero cells are left out and "!" closes a level. Reading the
// file back checks the values independently of the text.
TEST_F(exportdltest, UndirectedEdgeListWithLabelsReadsBack) {
  queue({answers({{"Input dataset:", "a3"},
                  {"Output format:", "Edgelist1"},
                  {"(edgelist only) Type:", "Undirected"},
                  {"Embed row labels:", "Yes"},
                  {"Embed column labels:", "Yes"},
                  {"Embed matrix labels:", "Yes"},
                  {"Output dataset:", "edges.dl"}}),
         closeviewer()});
  runexportdl();
  const std::string text = lf(readfile(file("edges.dl")));
  EXPECT_NE(text.find("FORMAT = EDGELIST1 DIAGONAL ABSENT\nSYM = YES\n"), std::string::npos) << text;
  EXPECT_NE(text.find("DATA:\n\"like\"\n \"bob\" \"ann\" 1\n \"cat\" \"bob\" 1\n!\n\"help\"\n \"bob\" \"ann\" 2\n!\n"),
            std::string::npos)
      << text;
  dlcontents back;
  ASSERT_EQ(readdlfile(file("edges.dl"), back), 0) << back.problem;
  // Levels count from 0 but rows and columns from 1, so this is bob to ann in "help", the value 2.
  EXPECT_EQ(back.levels[1]->fget(2, 1), 2);
  EXPECT_EQ(back.levels[0]->fget(3, 2), 1);
}

TEST_F(exportdltest, BadBoxesAndFormatsKeepTheDialogOpen) {
  // "x" as decimals, then a format without a writer, then the answers fixed.
  queue({answers({{"Input dataset:", "a3"}, {"Decimal places:", "x"}}),
         answers({{"Decimal places:", "1"}, {"Output format:", "PILESORT"}}),
         answers({{"Output format:", "Lower half"}, {"Guarantee space:", "No"}}), closeviewer()});
  runexportdl();
  const auto shown = shownmessages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Decimal places: not a whole number from -32768 to 32767: x");
  EXPECT_NE(shown[1].find("PILESORT"), std::string::npos) << shown[1];
  EXPECT_EQ(exportrawdl.decimals, 1);
  // Format 2 is "Lower half", diagonal included: row 1 has one value, row 2 two and row 3 three.
  EXPECT_EQ(exportrawdl.format, 2);
  // No space guaranteed: the automatic width keeps a blank before each number.
  EXPECT_NE(lf(readfile(file("a3.txt"))).find("DATA:\n 0.0\n 1.0 0.0\n 0.0 1.0 0.0\n"), std::string::npos)
      << readfile(file("a3.txt"));
}

// A label DL cannot write is refused by name, nothing replaces the old
// file, and the dialog shows again.
TEST_F(exportdltest, ALabelHoldingBothQuotesIsRefusedByName) {
  // A label is written between quotes of one kind, and this one contains both the single and the
  // double quote, so neither kind can enclose it.
  writeliteraldataset(file("quotes"), {{{0, 1}, {1, 0}}}, {"ann", "it's \"x\""}, {"ann", "it's \"x\""});
  // The temporary stream closes at the end of the statement, so "old" is on disk before the export
  // starts.
  std::ofstream(file("quotes.txt")) << "old";
  std::string again;
  queue({answers({{"Input dataset:", "quotes"}}), answerform("TExportRawDLDlg", [&](tform& f) {
           again = f.caption();
           return f.press("CancelBtn");
         })});
  runexportdl();
  EXPECT_EQ(again, "Export as DL file");
  ASSERT_EQ(shownmessages().size(), 1u);
  EXPECT_NE(shownmessages()[0].find("The label it's \"x\" holds both kinds of quotes"), std::string::npos)
      << shownmessages()[0];
  EXPECT_EQ(readfile(file("quotes.txt")), "old");
}

TEST_F(exportdltest, AnUnreadableInputShowsTheDialogAgain) {
  std::string second;
  queue({answers({{"Input dataset:", "nosuch"}}), answerform("TExportRawDLDlg", [&](tform& f) {
           second = f.caption();
           return f.press("CancelBtn");
         })});
  // After the failed load and the cancel, the command returns the last output unchanged, so a
  // known value is planted first.
  lastoutput = "before";
  EXPECT_EQ(runexportdl(), "before");
  EXPECT_EQ(second, "Export as DL file");
  EXPECT_EQ(pendinganswers(), 0u);
}

// Asking for column labels that the dataset lacks stores the setting as off. The raw command
// shares the settings, so its dialog then opens with "No" in that box.
TEST_F(exportdltest, EmbedSettingsTurnOffForDatasetsWithoutLabels) {
  queue({answers({{"Input dataset:", "plain"}, {"Embed column labels:", "Yes"}}), closeviewer()});
  runexportdl();
  EXPECT_FALSE(exportrawdl.embedcols);
  std::string shown;
  queue(answerform("TExportRawDLDlg", [&](tform& f) {
    shown = dynamic_cast<tcombobox&>(f.find("EmbedCols")).text();
    return f.press("CancelBtn");
  }));
  runexportraw();
  EXPECT_EQ(shown, "No");
}

TEST_F(exportdltest, CutoffProposedFromTheValues) {
  writeliteraldataset(file("big"), {{{0, 3}, {2, 0}}});
  writeliteraldataset(file("neg"), {{{0, -1}, {0.5, 0}}});
  struct row {
    const char* name;
    const char* cutoff;
  } cases[] = {{"plain", "0.0003"}, {"big", "1.0"}, {"neg", "1.5E-45"}, {"nosuch", ""}};
  // The dialog is never shown; setting the text of InputFn is enough to run its change handling,
  // which fills in the cutoff and the output name.
  TExportRawDLDlg dlg;
  for (const row& c : cases) {
    // Emptying the box first makes sure that the text compared comes from this input and not from
    // the case before. For "nosuch" the box must stay empty.
    dlg.pcutoff->settext("");
    dlg.InputFn->settext(c.name);
    EXPECT_EQ(dlg.pcutoff->text(), c.cutoff) << c.name;
  }
  dlg.InputFn->settext("plain");
  EXPECT_EQ(dlg.OutputFn->text(), "plain.txt");
  // A dataset that does not load proposes 0.
  dlg.InputFn->settext("nosuch");
  // Called directly, because changing the input to a name that does not load left the box empty in
  // the loop above.
  dlg.setpcutoff();
  EXPECT_EQ(dlg.pcutoff->text(), "0");
}

}  // namespace
}  // namespace vt::test
