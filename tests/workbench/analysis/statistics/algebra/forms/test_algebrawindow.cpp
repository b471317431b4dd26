// The command window under the offscreen platform: keys typed into the
// command box, the history, Browse, Folder and the two ways of closing; and
// the test driver's --algebra runs against golden output.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/names/ufilenames.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/workbench/analysis/analysistest.h"
#include "workbench/analysis/statistics/algebra/forms/algebrawindow.h"

namespace vt::test {
namespace {

class algebrawindow : public scriptedformtest {
 protected:
  algebrawindow() : scriptedformtest("algebrawindow") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    tempcounter = 0;
    writeliteraldataset(file("A"), {{{1, 2}, {3, 4}}});
  }
  void TearDown() override {
    algebrasession::deletetemporaries();
    scriptedformtest::TearDown();
  }
  static QLineEdit* box(TCommandDlg& w) { return static_cast<QLineEdit*>(w.Edit1->widget()); }
  static void type(TCommandDlg& w, const std::string& text) { QTest::keyClicks(box(w), QString::fromStdString(text)); }
  static void key(TCommandDlg& w, Qt::Key k) { QTest::keyClick(box(w), k); }
};

TEST_F(algebrawindow, EnterRunsTheBoxThenABareEcho) {
  TCommandDlg w;
  EXPECT_EQ(w.caption(), "Matrix Algebra Command Window");
  EXPECT_EQ(w.Memo1->fontfamily(), "Courier");
  EXPECT_EQ(w.Memo1->fontsize(), 10);
  type(w, "x = neg(a)");
  key(w, Qt::Key_Return);
  EXPECT_EQ(w.Memo1->lines(), (std::vector<std::string>{"->x = neg(a)", "->"}));
  EXPECT_EQ(w.Edit1->text(), "");
  EXPECT_EQ(readliteraldataset(file("X")).cells.at(0).at(1), (std::vector<double>{-3, -4}));
  // The "!" button runs the box once, with no bare echo after it.
  w.Edit1->settext("Y = ABS(X)");
  w.SpeedButton1->click();
  EXPECT_EQ(w.Memo1->lines().back(), "->Y = ABS(X)");
  EXPECT_EQ(w.ProgressBar1->position(), 0);
}

TEST_F(algebrawindow, HistoryKeys) {
  TCommandDlg w;
  for (const char* line : {"A1", "B2"}) {
    type(w, line);
    key(w, Qt::Key_Return);
  }
  key(w, Qt::Key_Up);
  EXPECT_EQ(w.Edit1->text(), "B2");
  key(w, Qt::Key_F1);
  EXPECT_EQ(w.Edit1->text(), "A1");
  // Up shows the entry under the cursor, then moves it back; Down moves it on first.
  key(w, Qt::Key_Down);
  EXPECT_EQ(w.Edit1->text(), "A1");
  key(w, Qt::Key_Down);
  EXPECT_EQ(w.Edit1->text(), "B2");
}

TEST_F(algebrawindow, EscapeDeletesTemporariesCloseKeepsThem) {
  TCommandDlg w;
  w.show();
  type(w, "X = ADD(NEG(A) A)");
  key(w, Qt::Key_Return);
  const std::string temp = file("temp#1.##h");
  ASSERT_TRUE(std::filesystem::exists(temp));
  w.CloseBtn->click();
  EXPECT_FALSE(w.showing());
  EXPECT_TRUE(std::filesystem::exists(temp));
  EXPECT_EQ(tempcounter, 1);

  showalgebrawindow();  // the kept window: quit flag cleared
  TCommandDlg& kept = commanddlg();
  EXPECT_FALSE(kept.session.quitflag);
  key(kept, Qt::Key_Escape);
  EXPECT_FALSE(kept.showing());
  EXPECT_FALSE(std::filesystem::exists(temp));
  EXPECT_EQ(tempcounter, 0);

  // Typing a fifth character after "quit" closes the window too.
  kept.show();
  type(kept, "quit");
  EXPECT_TRUE(kept.showing());
  type(kept, "x");
  EXPECT_FALSE(kept.showing());
}

TEST_F(algebrawindow, BrowseQuotesTheChosenName) {
  TCommandDlg w;
  w.Edit1->settext("Y = NEG(");
  forms::queue(forms::answerfile(file("A.##h")));
  w.BitBtn2Click();
  EXPECT_EQ(w.Edit1->text(), "Y = NEG(\"A\"");
  forms::queue(forms::answercancel());
  w.BitBtn2Click();
  EXPECT_EQ(w.Edit1->text(), "Y = NEG(\"A\"");
}

TEST_F(algebrawindow, FolderChangesTheCurrentFolder) {
  TCommandDlg w;
  const std::string sub = file("sub");
  std::filesystem::create_directories(sub);
  forms::queue(forms::answerfile(sub));
  w.FolderBtnClick();
  EXPECT_EQ(sys::currentfolder(), sub);
  EXPECT_EQ(w.Memo1->lines().back(), "New folder is " + sub);
  std::filesystem::remove(sub);
  forms::queue(forms::answerfile(sub));
  w.FolderBtnClick();
  EXPECT_EQ(shownmessages().back(), "Folder remains " + sys::currentfolder());
}

// ---- the test driver -------------------------------------------------------------------

class algebravtrun : public analysisvtrun {
 protected:
  result runscript(const std::string& answers) {
    {
      std::ofstream f(path("answers.txt"));
      f << answers;
    }
    return run({"--cwd", "work", "--config", "config", "--clock", "2026-01-02 03:04:05", "--answers",
                path("answers.txt"), "--algebra", std::string(VT_ALGEBRAGOLDEN) + "/script.txt"});
  }
};

TEST_F(algebravtrun, ScriptWithGoldenPane) {
  writedataset("A", {{{1, 2}, {3, 4}}});
  writedataset("B", {{{2, 0}, {1, 1E38}}});
  writedataset("C", {{{10, 10}, {10, 10}}});
  writedataset("RB", {{{3, 4}, {5, 6}}});
  result r =
      runscript("form TAverageDlg\nset AverageType = \"MAVG - Average values across separate datasets\"\npress OK\n");
  expectclean(r, std::string(VT_ALGEBRAGOLDEN) + "/script.out");
  // A.B + C, a missing cell anywhere missing; the average of A and RB.
  dsvalues x = readdataset("X");
  ASSERT_EQ(x.nm, 1);
  EXPECT_EQ(x.cells[0], (matrixrows{{12, 10}, {13, static_cast<double>(1E38f)}}));
  EXPECT_EQ(readdataset("Y").cells[0], (matrixrows{{2, 3}, {4, 5}}));
  EXPECT_EQ(readdataset("Z").cells[0], (matrixrows{{0, 1}, {1, 0}}));  // X > 0, diagonal 0
}

TEST_F(algebravtrun, CommandsAndMatrixFunctions) {
  writedataset("A", {{{2, 1}, {1, 2}}});
  writedataset("W", {{{1, 2, 3}}});
  result r = run({"--cwd", "work", "--config", "config", "--clock", "2026-01-02 03:04:05", "--algebra",
                  std::string(VT_ALGEBRAGOLDEN) + "/commands.txt"});
  expectclean(r, std::string(VT_ALGEBRAGOLDEN) + "/commands.out");
  EXPECT_EQ(readdataset("P").cells[0], (matrixrows{{5, 4}, {4, 5}}));
  EXPECT_EQ(readdataset("E").cells[0], (matrixrows{{3, 1}}));
  EXPECT_FALSE(exists("Q"));
}

TEST_F(algebravtrun, UnansweredDialogStopsTheScript) {
  writedataset("A", {{{1, 2}, {3, 4}}});
  result r = runscript("");
  EXPECT_EQ(r.code, 2);
  EXPECT_FALSE(exists("Y"));
  EXPECT_FALSE(exists("Z"));  // lines after the unanswered one do not run
}

}  // namespace
}  // namespace vt::test
