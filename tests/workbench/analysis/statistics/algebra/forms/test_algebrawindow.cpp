// The command window under the offscreen platform: keys typed into the
// command box, the history, Browse, Folder and the two ways of closing; and
// the test driver's --algebra runs against golden output.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/names/ufilenames.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/workbench/analysis/analysistest.h"
#include "textio/ulogfile.h"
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
  const std::string temp = processtempfolder(trimmedscratchfolder()) + "/temp#1.##h";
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

// Two workbenches on one scratch folder, each typing nested calls and
// closing the window now and then: each gets what it gets alone, the other's
// temporaries neither read nor deleted, and leaves none behind.
TEST_F(algebravtrun, TwoSessionsOnOneScratchFolderGetTheirSoloResults) {
  constexpr int lines = 300;
  {
    std::ofstream f(path("script.txt"));
    for (int k = 1; k <= lines; ++k) {
      f << "X" << k << " = ADD(MUL(A B) NEG(C))\n";
      if (k % 25 == 0) f << "QUIT\n";
    }
  }
  // Working folders and inputs of their own; one configuration, so one scratch folder.
  struct session {
    std::string work;
    levels a, b, c;
    std::vector<double> want;  // A.B - C, cell by cell
  };
  const session sessions[] = {
      {"work1", {{{1, 2}, {3, 4}}}, {{{2, 0}, {0, 2}}}, {{{1, 1}, {1, 1}}}, {1, -1, -1, 7}},
      {"work2", {{{10, 20}, {30, 40}}}, {{{1, 1}, {1, 1}}}, {{{5, 5}, {5, 5}}}, {5, 15, 25, 35}},
  };
  for (const session& s : sessions) {
    std::filesystem::create_directories(path(s.work));
    writeliteraldataset(path(s.work + "/A"), s.a);
    writeliteraldataset(path(s.work + "/B"), s.b);
    writeliteraldataset(path(s.work + "/C"), s.c);
  }
  auto start = [&](std::size_t k) {
    const std::string n = std::to_string(k);
    const std::string cmd = commandline({"--cwd", sessions[k].work, "--config", "config", "--clock",
                                         "2026-01-02 03:04:05", "--algebra", path("script.txt")},
                                        path("err" + n + ".txt"));
    return popen((cmd + " >" + quoted(path("out" + n + ".txt"))).c_str(), "r");
  };
  auto finish = [](FILE* p) {
    const int status = p ? pclose(p) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // Every result, and none left over for the next run to find.
  auto expectresults = [&](std::size_t k, const char* when) {
    for (int i = 1; i <= lines; ++i) {
      const std::string x = path(sessions[k].work + "/X" + std::to_string(i));
      dsvalues v = readliteraldataset(x);
      ASSERT_EQ(v.nm, 1) << when << " X" << i << " of " << sessions[k].work;
      std::vector<double> got;
      for (const auto& row : v.cells[0]) got.insert(got.end(), row.begin(), row.end());
      EXPECT_EQ(got, sessions[k].want) << when << " X" << i << " of " << sessions[k].work;
      std::filesystem::remove(x + ".##h");
      std::filesystem::remove(x + ".##d");
    }
  };
  std::string solo[2];
  for (std::size_t k = 0; k < 2; ++k) {
    ASSERT_EQ(finish(start(k)), 0) << readfile(path("err" + std::to_string(k) + ".txt"));
    solo[k] = readfile(path("out" + std::to_string(k) + ".txt"));
    expectresults(k, "alone:");
  }
  FILE* first = start(0);
  FILE* second = start(1);
  EXPECT_EQ(finish(first), 0);
  EXPECT_EQ(finish(second), 0);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(readfile(path("err" + std::to_string(k) + ".txt")), "");
    EXPECT_EQ(readfile(path("out" + std::to_string(k) + ".txt")), solo[k]);
    expectresults(k, "together:");
  }
  // The scratch folder holds the settings alone again.
  for (const auto& e : std::filesystem::directory_iterator(path("config")))
    EXPECT_EQ(e.path().filename().string(), "Quorvane") << e.path();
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
