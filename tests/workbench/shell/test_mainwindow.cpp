// The main window as a person meets it: the menu bar's actions against the
// menu table, the tool bar, the folder tree and the geometry on the real
// (offscreen) screen; dialogs filled and confirmed through their widgets give
// the same datasets as the scripted answers; the waiting window's " STOP!"
// clicked through its button ends a loop.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QListView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

#include "platform/system/clock.h"
#include "tests/workbench/shell/shelltest.h"
#include "textforms/loutput.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "workbench/analysis/centrality/xdegree.h"
#include "workbench/analysis/centrality/xdegreeform.h"
#include "workbench/analysis/cohesion/vt_geodesicdistances.h"
#include "workbench/analysis/cohesion/vt_geodesicdistancesform.h"
#include "workbench/shell/dispatch.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/mainmenu.h"
#include "workbench/shell/menutable.h"
#include "workbench/shell/shelldialogs.h"
#include "workbench/shell/waitingform.h"
#include "workbench/workbenchcommands.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

class mainwindow : public shelltest {
 protected:
  // The window shown for real (out of scripted mode) and active, so keys
  // and clicks reach it.
  static bool showactive(TMainForm& f) {
    sys::setscriptedmode(false);
    f.show();
    f.window()->activateWindow();
    return QTest::qWaitForWindowActive(f.window());
  }
  void TearDown() override {
    sys::setscriptedmode(true);
    sys::clearfixedclock();
    shelltest::TearDown();
  }
};

// ---- the menu bar ------------------------------------------------------------

struct shownaction {
  std::string path;
  QAction* action;
};

// The items of the bar's menus, top down as a person opens them; the bar's
// own menus left out (the table has no rows for them).
void walk(QWidget* menu, const std::string& path, std::vector<shownaction>& out) {
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    std::string p = path.empty() ? a->text().toStdString() : path + " > " + a->text().toStdString();
    if (!path.empty()) out.push_back({p, a});
    if (a->menu()) walk(a->menu(), p, out);
  }
}

// Every menu made, as opening each of them does.
void buildall(forms::tmenuholder& h) {
  h.build();
  for (int i = 0; i < h.count(); ++i) buildall(*h.item(i));
}

TEST_F(mainwindow, EveryTableItemIsAnActionWithItsCaptionShortcutAndVisibility) {
  TMainForm& f = make();
  buildall(*f.MainMenu);
  auto* bar = dynamic_cast<QMenuBar*>(f.MainMenu->menuwidget());
  ASSERT_NE(bar, nullptr);
  std::vector<shownaction> shown;
  walk(bar, "", shown);

  std::vector<const menuentry*> rows;
  for (const menuentry& e : menutable())
    if (*e.path) rows.push_back(&e);
  ASSERT_EQ(shown.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const menuentry& e = *rows[i];
    QAction* a = shown[i].action;
    SCOPED_TRACE(e.path);
    EXPECT_EQ(shown[i].path, e.path);
    EXPECT_EQ(a->text().toStdString(), menupath(e).back());
    EXPECT_EQ(a->shortcut(), QKeySequence::fromString(e.shortcut, QKeySequence::PortableText));
    EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText).toStdString(), e.shortcut);
    EXPECT_EQ(a->isVisible(), !e.hidden);
    if (*e.handler) {
      auto* item = dynamic_cast<forms::tmenuitem*>(f.findcomponent(menuitemname(e)));
      ASSERT_NE(item, nullptr) << menuitemname(e);
      EXPECT_EQ(item->action(), a);
    }
  }
  std::vector<std::string> tops;
  for (QAction* a : bar->actions()) tops.push_back(a->text().toStdString());
  EXPECT_EQ(tops, (std::vector<std::string>{"&File", "&Data", "Trans&form", "&Tools", "&Network", "&Visualize",
                                            "&Options", "&Help"}));
}

TEST_F(mainwindow, ShortcutsAreTheOnesOfThePartsTables) {
  // A few by hand, so a wrong translation of the table's texts is caught too.
  TMainForm& f = make();
  auto key = [&](const char* item) {
    auto* m = dynamic_cast<forms::tmenuitem*>(f.findcomponent(item));
    return m ? m->action()->shortcut() : QKeySequence();
  };
  EXPECT_EQ(key("DL1"), QKeySequence(Qt::CTRL | Qt::Key_I));
  EXPECT_EQ(key("Exit1"), QKeySequence(Qt::ALT | Qt::Key_X));
  EXPECT_EQ(key("Repeat1"), QKeySequence(Qt::ALT | Qt::Key_Backspace));
  EXPECT_EQ(key("HelpTopics1"), QKeySequence(Qt::Key_F1));
}

TEST_F(mainwindow, AShortcutTypedInTheWindowRunsItsItem) {
  TMainForm& f = make();
  f.FormActivate();
  ASSERT_TRUE(showactive(f));
  sys::setscriptedmode(true);  // the message box it shows is answered, not shown
  sys::scriptedhandler().clear();
  QTest::keyClick(f.window(), Qt::Key_D, Qt::ControlModifier);  // Data > Display ...
  forms::application::processmessages();
  EXPECT_EQ(shown(), std::vector<std::string>{"Data > Display ... is not yet available in this version."});
  sys::setscriptedmode(false);
  f.hide();
  sys::setscriptedmode(true);
}

TEST_F(mainwindow, AShortcutCarriedTwiceRunsOneItem) {
  // Qt runs neither of two actions with one key; the first in menu order
  // takes Ctrl+T, the help item F1.
  std::vector<std::string> ran;
  for (const char* h : {"Transpose1Click", "ranspose1Click", "Standard1Click", "HelpTopics1Click"})
    publishcommand(h, [&ran, h](TMainForm&) {
      ran.push_back(h);
      return std::string();
    });
  TMainForm& f = make();
  f.FormActivate();
  ASSERT_TRUE(showactive(f));
  QTest::keyClick(f.window(), Qt::Key_T, Qt::ControlModifier);
  QTest::keyClick(f.window(), Qt::Key_F1);
  forms::application::processmessages();
  f.hide();
  sys::setscriptedmode(true);
  for (const char* h : {"Transpose1Click", "ranspose1Click", "Standard1Click", "HelpTopics1Click"}) removecommand(h);
  EXPECT_EQ(ran, (std::vector<std::string>{"Transpose1Click", "HelpTopics1Click"}));
  EXPECT_EQ(f.recentcommands(), std::vector<std::string>{"transpose1click"});
}

// ---- tool bar, folder row, folder tree ---------------------------------------

TEST_F(mainwindow, ToolBarButtonsInOrderWithTheirHints) {
  TMainForm& f = make();
  std::vector<std::pair<std::string, std::string>> got;
  for (forms::tcontrol* c : f.ToolBar1->controls()) got.emplace_back(c->name, c->hint());
  const std::vector<std::pair<std::string, std::string>> want = {
      {"SpeedExit", "Exit"},
      {"SpeedSS", "Matrix spreadsheet editor"},
      {"ImportFromSheetButton", "DL Editor -- Import text data from spreadsheet"},
      {"TextEditorButton", "Edit Text File"},
      {"DisplayButton", "Display VANTOR Dataset"},
      {"SpeedButton1", "Matrix algebra"},
      {"VistaneButton", "Visualize network with Vistane"},
      {"RecentCommandsSplitter", ""},
      {"RecentCommands", "Click to select previously executed procedure"},
      {"SpeedButton2", ""},
  };
  EXPECT_EQ(got, want);
  EXPECT_EQ(f.DisplayButton->caption(), "D");
  EXPECT_EQ(f.SpeedButton1->caption(), "Alg");
  EXPECT_FALSE(f.SpeedButton2->visible());
  EXPECT_EQ(f.RecentCommands->text(), "");  // the creation empties the design text
  EXPECT_EQ(f.SpeedNew->hint(), "Set Default Folder");
  EXPECT_FALSE(f.pDisplayfn->visible());
  for (forms::tcontrol* c : f.ToolBar1->controls())
    if (auto* b = qobject_cast<QToolButton*>(c->widget()); b && c->visible()) {
      // The bar's width, wider where a caption needs it ("Alg").
      EXPECT_EQ(b->width(), std::max(32, b->text().isEmpty() ? 0 : b->sizeHint().width())) << c->name;
      EXPECT_EQ(b->height(), 26) << c->name;
      EXPECT_TRUE(!b->icon().isNull() || !b->text().isEmpty()) << c->name << " shows nothing";
    }
  EXPECT_EQ(f.hint(), "VANTOR software for analyzing social networks");
  EXPECT_EQ(f.caption(), "VANTOR for Windows -- Version 6");
}

// The program builds most of these commands; here they are taken out of
// the full set again (the menu items' and any of the buttons' own), so the
// rule is tested whatever is built.
TEST_F(mainwindow, ButtonsOfCommandsNotBuiltSayTheirMenuItemIsNotAvailable) {
  registerworkbenchcommands();
  for (const char* h : {"Draw4Click", "VistaneButtonClick", "Excelmultipleformats1Click", "ImportFromSheetButtonClick",
                        "MatrixAlgebra1Click", "SpeedButton1Click"})
    removecommand(h);
  displaydatasetlog = nullptr;
  TMainForm& f = make();
  f.FormActivate();
  sys::scriptedhandler().clear();
  auto press = [&](forms::ttoolbutton* b) {
    QTest::mouseClick(b->widget(), Qt::LeftButton);
    forms::application::processmessages();
  };
  press(f.VistaneButton);
  press(f.ImportFromSheetButton);
  press(f.SpeedButton1);
  press(f.DisplayButton);
  EXPECT_EQ(shown(), (std::vector<std::string>{
                         "Visualize > Vistane is not yet available in this version.",
                         "Data > Import Excel > DL-type formats is not yet available in this version.",
                         "Tools > Matrix Algebra is not yet available in this version.",
                         "Data > Display ... is not yet available in this version.",
                     }));
  // Buttons record nothing of their own.
  EXPECT_EQ(f.getlastprocedure(), "");
  // The handlers are published, so the recent-commands box reaches them by name.
  for (const char* h : {"SpeedExitClick", "xxxClick", "ImportFromSheetButtonClick", "TextEditorButtonClick",
                        "DisplayButtonClick", "SpeedButton1Click", "VistaneButtonClick", "DirectoryListBox1Change",
                        "dirlistClick", "dirlistDblClick", "CheckBox1Click"})
    EXPECT_TRUE(publishedhandlers().contains(h)) << h;
}

TEST_F(mainwindow, TheExitButtonClosesTheWindowWhichKeepsItsLastPlace) {
  TMainForm& f = make();
  f.FormActivate();
  sys::setscriptedmode(false);
  f.show();
  forms::application::processmessages();
  ASSERT_TRUE(f.window()->isVisible());
  // Moved and made smaller by the person before leaving.
  f.setsize(600, 400);
  f.setposition(20, 30);
  QTest::mouseClick(f.SpeedExit->widget(), Qt::LeftButton);
  EXPECT_FALSE(f.showing());
  EXPECT_FALSE(f.window()->isVisible());
  EXPECT_TRUE(shown().empty());
  sys::setscriptedmode(true);
  f.FormDestroy();
  const std::string mainkey = std::string(workbenchkey) + "\\MainForm";
  EXPECT_EQ(reg("Width", mainkey), "600");
  EXPECT_EQ(reg("Height", mainkey), "400");
  EXPECT_EQ(reg("Left", mainkey), "20");
  EXPECT_EQ(reg("Top", mainkey), "30");
}

TEST_F(mainwindow, TheTextEditorButtonStartsTheEditorInTheFolderBoxsFolder) {
  fs::create_directories(path("work/alpha"));
  TMainForm& f = make();
  f.FormActivate();
  texteditor = "true";
  sys::scriptedhandler().clear();
  f.CurrentDirectory->settext(path("work/alpha"));
  f.runhandler("TextEditorButtonClick");
  EXPECT_EQ(sys::currentfolder(), path("work/alpha"));
  EXPECT_TRUE(shown().empty()) << shown().front();

  // A folder that is not there: the editor is started all the same (in that
  // folder, so it fails), then the folder is reported.
  f.CurrentDirectory->settext(path("work/nowhere"));
  f.runhandler("TextEditorButtonClick");
  EXPECT_EQ(sys::currentfolder(), path("work/alpha"));
  EXPECT_EQ(shown(), (std::vector<std::string>{
                         "ERROR: Unable to start the text editor true. Choose one under Options > Helper Applications.",
                         "Directory " + path("work/nowhere") + " does not exist."}));
  EXPECT_EQ(f.getlastprocedure(), "");
}

TEST_F(mainwindow, AButtonWhoseCommandComesBackToItDoesNotLoop) {
  TMainForm& f = make();
  // A matrix editor command that shows the spreadsheet through the button.
  publishcommand("edit1Click", [](TMainForm& m) {
    m.runhandler("xxxClick");
    return std::string();
  });
  f.runhandler("xxxClick");
  removecommand("edit1Click");
  EXPECT_EQ(shown(),
            std::vector<std::string>{"Data > Data editors > Matrix editor is not yet available in this version."});
}

TEST_F(mainwindow, TheDisplayButtonBrowsesIntoItsHiddenBoxAndDisplaysTheChoice) {
  TMainForm& f = make();
  f.FormActivate();
  std::vector<std::string> displayed;
  displaydatasetlog = [&](const std::string& d) { displayed.push_back(d); };
  touch(path("work/camp.##h"));
  touch(path("work/camp.##d"));
  forms::queueanswers("file " + path("work/camp.##h") + "\ncancel\n");
  f.runhandler("DisplayButtonClick");  // chosen
  f.runhandler("DisplayButtonClick");  // cancelled: nothing displayed
  displaydatasetlog = nullptr;
  EXPECT_EQ(displayed, std::vector<std::string>{"camp"});
  EXPECT_EQ(forms::pendinganswers(), 0u);
}

TEST_F(mainwindow, TheFolderTreeShowsWithTheCheckBoxAndChangesFolderOnDoubleClick) {
  fs::create_directories(path("work/alpha"));
  fs::create_directories(path("work/beta/inner"));
  fs::create_directories(path("work/.hidden"));
  TMainForm& f = make();
  f.FormActivate();
  EXPECT_EQ(f.dirlist->folder(), path("work"));
  EXPECT_FALSE(f.dirlist->visible());
  EXPECT_EQ(f.dirlist->subfolders(), (std::vector<std::string>{path("work/alpha"), path("work/beta")}));

  sys::setscriptedmode(false);
  f.show();
  forms::application::processmessages();
  QTest::mouseClick(f.CheckBox1->widget(), Qt::LeftButton);
  EXPECT_TRUE(f.dirlist->visible());
  EXPECT_TRUE(f.dirlist->widget()->isVisible());

  // A person clicks "beta" in the tree, then double-clicks it.
  auto* tree = qobject_cast<QTreeWidget*>(f.dirlist->widget());
  ASSERT_NE(tree, nullptr);
  auto items = tree->findItems("beta", Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(items.size(), 1);
  tree->scrollToItem(items[0]);
  QRect r = tree->visualItemRect(items[0]);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(f.dirlist->folder(), path("work/beta"));
  EXPECT_EQ(f.dirlist->subfolders(), std::vector<std::string>{path("work/beta/inner")});
  EXPECT_EQ(sys::currentfolder(), path("work"));  // a click opens it in the tree only

  items = tree->findItems("beta", Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(items.size(), 1);
  r = tree->visualItemRect(items[0]);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, r.center());
  f.hide();
  sys::setscriptedmode(true);
  EXPECT_EQ(sys::currentfolder(), path("work/beta"));
  EXPECT_EQ(f.folderlist().front(), path("work/beta"));
  EXPECT_EQ(f.Memo1->lines().back(), "Current directory is " + path("work/beta"));

  // By name, the tree's folder too.
  f.dirlist->setfolder(path("work/alpha"));
  f.runhandler("DirectoryListBox1Change");
  EXPECT_EQ(sys::currentfolder(), path("work/alpha"));
  EXPECT_TRUE(shown().empty());

  // A folder typed into the folder box moves the tree along with it.
  f.RunChangeDir(path("work/beta/inner"));
  EXPECT_EQ(f.dirlist->folder(), path("work/beta/inner"));
  EXPECT_EQ(f.CheckBox1->hint(), "Show the folder tree");
}

TEST_F(mainwindow, TheFolderBoxTypedIntoAndChosenFrom) {
  fs::create_directories(path("work/alpha"));
  fs::create_directories(path("work/beta"));
  TMainForm& f = make();
  f.FormActivate();
  f.RunChangeDir(path("work/beta"));
  ASSERT_TRUE(showactive(f));
  auto* box = qobject_cast<QComboBox*>(f.CurrentDirectory->widget());
  ASSERT_NE(box, nullptr);
  box->setFocus();

  // A folder typed and confirmed with Enter.
  box->lineEdit()->selectAll();
  QTest::keyClicks(box, QString::fromStdString(path("work/alpha")));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(sys::currentfolder(), path("work/alpha"));
  EXPECT_EQ(f.folderlist(), (std::vector<std::string>{path("work/alpha"), path("work/beta"), path("work")}));

  // Half a name typed, then the list opened: the box has not been left, so
  // nothing is changed or reported yet.
  sys::setscriptedmode(true);  // a message would be answered, not shown
  box->lineEdit()->selectAll();
  QTest::keyClicks(box, "alp");
  box->showPopup();
  forms::application::processmessages();
  EXPECT_TRUE(shown().empty()) << shown().front();

  // The third entry chosen from the list.
  QTest::keyClick(box->view(), Qt::Key_Down);
  QTest::keyClick(box->view(), Qt::Key_Down);
  QTest::keyClick(box->view(), Qt::Key_Return);
  forms::application::processmessages();
  sys::setscriptedmode(false);
  f.hide();
  sys::setscriptedmode(true);
  EXPECT_EQ(sys::currentfolder(), path("work"));
  EXPECT_EQ(f.Memo1->lines().back(), "Default directory is " + path("work"));
  EXPECT_EQ(f.folderlist(), (std::vector<std::string>{path("work"), path("work/alpha"), path("work/beta")}));
  EXPECT_TRUE(shown().empty()) << shown().front();
}

TEST_F(mainwindow, TheRecentCommandsBoxRunsANameAtTheKeystrokeThatCompletesIt) {
  int runs = 0;
  publishcommand("Transpose1Click", [&runs](TMainForm&) {
    ++runs;
    return std::string();
  });
  TMainForm& f = make();
  f.FormActivate();
  ASSERT_TRUE(showactive(f));
  auto* box = qobject_cast<QComboBox*>(f.RecentCommands->widget());
  ASSERT_NE(box, nullptr);
  box->setFocus();
  QTest::keyClicks(box, "transpose1click");  // nothing recorded yet: nothing runs
  EXPECT_EQ(runs, 0);
  f.runhandler("Transpose1Click");
  box->lineEdit()->selectAll();
  QTest::keyClicks(box, "TRANSPOSE1CLIC");
  EXPECT_EQ(runs, 1);
  QTest::keyClicks(box, "K");
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(f.RecentCommands->text(), "Recent Commands:");
  // Chosen from the list.
  box->showPopup();
  QTest::keyClick(box->view(), Qt::Key_Down);
  QTest::keyClick(box->view(), Qt::Key_Return);
  EXPECT_EQ(runs, 3);
  f.hide();
  sys::setscriptedmode(true);
  removecommand("Transpose1Click");
  EXPECT_EQ(f.recentcommands(), std::vector<std::string>(3, "transpose1click"));
}

// The main window's own file dialogs as Qt shows them: filters, folder and
// name; the default extension on a typed name; several files chosen at once.
TEST_F(mainwindow, FileDialogsThroughTheirWidgets) {
  fs::create_directories(path("work/d"));
  for (const char* n : {"d/a.##h", "d/B.##H", "d/notes"}) touch(path(std::string("work/") + n));
  TMainForm& f = make();
  f.FormActivate();
  sys::setscriptedmode(false);
  struct seen {
    QStringList filters;
    std::string folder, name;
  } s;
  // Looks at the dialog, then types into its name box and confirms.
  QTimer poll;
  poll.setInterval(10);
  auto answer = [&s, &poll](const QString& typed) {
    poll.disconnect();
    QObject::connect(&poll, &QTimer::timeout, [&s, &poll, typed] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      poll.stop();
      s.filters = d->nameFilters();
      s.folder = d->directory().absolutePath().toStdString();
      auto* name = d->findChild<QLineEdit*>("fileNameEdit");
      s.name = name ? name->text().toStdString() : "?";
      if (!name || typed.isEmpty()) {
        d->reject();
        return;
      }
      name->setText(typed);
      QTest::keyClick(name, Qt::Key_Return);
      if (d->isVisible()) d->reject();
    });
    poll.start();
  };

  f.SaveDialog->initialdir = path("work/d");
  f.SaveDialog->filename = "camp";
  answer("newname");
  EXPECT_TRUE(f.SaveDialog->execute());
  EXPECT_EQ(s.filters, QStringList{"Vantor (*.##h)"});
  EXPECT_EQ(s.folder, path("work/d"));
  EXPECT_EQ(s.name, "camp");
  EXPECT_EQ(f.SaveDialog->filename, path("work/d/newname.##h"));

  f.TextSaveDialog->initialdir = path("work/d");
  answer("");
  EXPECT_FALSE(f.TextSaveDialog->execute());
  EXPECT_EQ(s.filters, (QStringList{"Text file (*.txt *.prn)", "All files (*)"}));

  f.OpenDialogMulti->initialdir = path("work/d");
  f.OpenDialogMulti->filename.clear();
  answer("\"a.##h\" \"B.##H\"");
  EXPECT_TRUE(f.OpenDialogMulti->execute());
  std::vector<std::string> files = f.OpenDialogMulti->files;
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{path("work/d/B.##H"), path("work/d/a.##h")}));
  // Letter case of the extension does not hide a dataset.
  EXPECT_EQ(s.filters, QStringList{"Vantor (*.##h)"});

  // "*.*" lists files without an extension too.
  forms::topendialog any(&f, "any");
  any.filter = "All files|*.*";
  any.initialdir = path("work/d");
  answer("notes");
  EXPECT_TRUE(any.execute());
  EXPECT_EQ(any.filename, path("work/d/notes"));
  sys::setscriptedmode(true);
}

TEST_F(mainwindow, AWindowDocksIntoTheRightPanel) {
  TMainForm& f = make();
  EXPECT_FALSE(f.Panel2->visible());  // empty, it takes no room
  forms::tform chooser("TViewLogFile", "  Select an Output Log");
  f.dock(chooser);
  EXPECT_TRUE(f.Panel2->visible());
  EXPECT_EQ(chooser.window()->parentWidget(), f.Panel2->widget());
  EXPECT_FALSE(chooser.window()->isWindow());
  chooser.window()->setParent(nullptr);  // the chooser goes first here
}

// The output-log chooser docks when dragged onto the right part of the main
// window, fills its list again there, and is handed back when the main
// window goes.
TEST_F(mainwindow, TheLogChooserDocksWhenDraggedOntoTheWindow) {
  TMainForm& f = make();
  f.FormActivate();
  std::string folder = trimmedscratchfolder();
  fs::create_directories(folder);
  logcounter = 0;
  claimnextlog(folder, true);
  claimnextlog(folder, true);
  std::filesystem::remove(lognamefor(folder, 2));
  touch(lognamefor(folder, 1), "Density\r\n");
  sys::setscriptedmode(false);
  f.setposition(0, 0);
  f.setsize(900, 500);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window()));
  TViewLogFile& v = viewlogform();
  v.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(v.window()));
  v.window()->move(1200, 600);  // beside the main window: stays on its own
  forms::application::processmessages();
  EXPECT_FALSE(v.docked());
  EXPECT_TRUE(v.window()->isWindow());
  touch(lognamefor(folder, 2), "Geodesic Distances\r\n");
  QRect main = f.window()->frameGeometry();
  QSize size = v.window()->frameGeometry().size();
  v.window()->move(main.right() - 100 - size.width() / 2, main.center().y() - size.height() / 2);
  forms::application::processmessages();
  EXPECT_TRUE(v.docked());
  EXPECT_EQ(v.window()->parentWidget(), f.Panel2->widget());
  EXPECT_EQ(v.LogList->items(), (std::vector<std::string>{"2 - Geodesic Distances", "1 - Density"}));
  form.reset();
  EXPECT_TRUE(v.window()->isWindow());
  EXPECT_FALSE(v.showing());
  EXPECT_FALSE(v.docked());
}

TEST_F(mainwindow, StoredGeometryIsClampedToTheRealScreen) {
  setreg("Left", "1500", std::string(workbenchkey) + "\\MainForm");
  setreg("Width", "700", std::string(workbenchkey) + "\\MainForm");
  setreg("Top", "10", std::string(workbenchkey) + "\\MainForm");
  setreg("Height", "300", std::string(workbenchkey) + "\\MainForm");
  TMainForm& f = make();
  f.screensize = nullptr;  // the screen Qt reports
  f.FormActivate();
  QScreen* s = f.window()->screen();
  ASSERT_NE(s, nullptr);
  ASSERT_LT(s->geometry().width(), 1500 + 700);
  EXPECT_EQ(f.bounds.left, 0);
  EXPECT_EQ(f.bounds.width, s->geometry().width());
  EXPECT_EQ(f.bounds.top, 10);
  EXPECT_EQ(f.bounds.height, 300);
  EXPECT_EQ(f.width(), s->geometry().width());
  EXPECT_EQ(f.left(), 0);
}

// ---- dialogs through their widgets -------------------------------------------

// One modal form to answer: its caption, texts typed into its edits (by the
// control's name) and the button pressed.
struct formanswer {
  std::string caption;
  std::vector<std::pair<std::string, std::string>> typed;
  std::string button = "OKBtn";
};

// Answers the modal forms that open, in order, as a person would: types into
// the edits and clicks the button. Any other modal window (a message box)
// is a failure and is closed, so a test never hangs.
class person {
 public:
  explicit person(std::vector<formanswer> answers) : answers_(std::move(answers)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start();
  }
  ~person() { timer_.stop(); }
  std::size_t answered() const { return next_; }
  const std::vector<std::string>& unexpected() const { return unexpected_; }

 private:
  void look() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == last_) return;
    if (next_ >= answers_.size() || w->windowTitle().toStdString() != answers_[next_].caption) {
      unexpected_.push_back(
          w->windowTitle().toStdString() +
          (qobject_cast<QMessageBox*>(w) ? ": " + static_cast<QMessageBox*>(w)->text().toStdString() : std::string()));
      last_ = w;
      QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
      return;
    }
    last_ = w;
    const formanswer& a = answers_[next_++];
    for (const auto& [name, text] : a.typed) {
      QWidget* c = w->findChild<QWidget*>(QString::fromStdString(name));
      auto* edit = qobject_cast<QLineEdit*>(c);
      if (!edit && c) edit = c->findChild<QLineEdit*>();
      if (!edit) {
        unexpected_.push_back(a.caption + ": no edit " + name);
        continue;
      }
      edit->setFocus();
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit, Qt::Key_Delete);
      QTest::keyClicks(edit, QString::fromStdString(text));
    }
    auto* b = w->findChild<QPushButton*>(QString::fromStdString(a.button));
    if (!b) {
      unexpected_.push_back(a.caption + ": no button " + a.button);
      QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
      return;
    }
    QTest::mouseClick(b, Qt::LeftButton);
  }

  std::vector<formanswer> answers_;
  std::size_t next_ = 0;
  QWidget* last_ = nullptr;
  std::vector<std::string> unexpected_;
  QTimer timer_;
};

std::map<std::string, std::string> datasetfiles(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::string ext = e.path().extension().string();
    if (ext == ".##h" || ext == ".##d") {
      std::ifstream in(e.path(), std::ios::binary);
      out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return out;
}

TEST_F(mainwindow, DialogsFilledThroughTheirWidgetsGiveTheScriptedDatasets) {
  registerworkbenchcommands();
  const std::string golden = VT_SHELLTESTDATA;
  for (const char* d : {"scripted", "byhand"}) {
    fs::create_directories(path(d));
    fs::copy_file(golden + "/abc.dl", path(std::string(d) + "/abc.dl"));
  }
  sys::datetime t;
  t.year = 2026, t.month = 1, t.day = 2, t.hour = 3, t.minute = 4, t.second = 5;
  sys::setfixedclock(t);
  TMainForm& f = make();
  f.FormActivate();
  texteditor = "true";  // the logs "open" in a program that does nothing
  const std::vector<std::string> handlers = {"DL1Click", "newOverallDensity1Click", "GeodesicDistances1Click"};

  ASSERT_TRUE(sys::setcurrentfolder(path("scripted")));
  forms::queueanswers(
      "form TImportdldlg\nset \"Input text file in DL format\" = abc.dl\npress OK\n"
      "form TNetworkDensity\nset \"Network Dataset:\" = abc\npress OK\n"
      "form TGeodesicDistances\nset \"Input dataset:\" = abc\npress OK\n");
  for (const auto& h : handlers) ASSERT_TRUE(f.runhandler(h));
  EXPECT_EQ(forms::pendinganswers(), 0u);
  EXPECT_TRUE(shown().empty()) << shown().front();

  ASSERT_TRUE(sys::setcurrentfolder(path("byhand")));
  sys::setscriptedmode(false);
  {
    person p({{"Import DL Text File", {{"InputFn", "abc.dl"}}},
              {" Overall Network Density", {{"InputFn", "abc"}}},
              {"  Geodesic Distances ", {{"InputFn", "abc"}}}});
    for (const auto& h : handlers) ASSERT_TRUE(f.runhandler(h));
    EXPECT_EQ(p.answered(), 3u);
    EXPECT_TRUE(p.unexpected().empty()) << p.unexpected().front();
  }
  sys::setscriptedmode(true);

  auto scripted = datasetfiles(path("scripted"));
  auto byhand = datasetfiles(path("byhand"));
  EXPECT_EQ(scripted.size(), 6u);  // abc, abc-density and the distances, header and data each
  ASSERT_EQ(byhand.size(), scripted.size());
  for (const auto& [name, bytes] : scripted) {
    ASSERT_TRUE(byhand.count(name)) << name;
    EXPECT_TRUE(byhand[name] == bytes) << name << " differs";
  }
}

// A person on a desktop without "notepad.exe" and without an opener: every
// log opens in the program's own viewer, one window each, in order, and
// the degree table is there to read.
TEST_F(mainwindow, LogsOpenInTheViewerWhenTheDefaultEditorIsNotHere) {
  registerworkbenchcommands();
  fs::copy_file(std::string(VT_SHELLTESTDATA) + "/abc.dl", path("work/abc.dl"));
  fs::create_directories(path("nobin"));
  envguard nopath("PATH", path("nobin").c_str());
  TMainForm& f = make();
  f.FormActivate();
  installlogviewer();
  texteditor = "notepad.exe";
  sys::setscriptedmode(false);
  {
    person p({{"Import DL Text File", {{"InputFn", "abc.dl"}}}, {"  Degree Centrality", {{"InputFn", "abc"}}}});
    ASSERT_TRUE(f.runhandler("DL1Click"));
    ASSERT_TRUE(f.runhandler("Degree1Click"));
    EXPECT_EQ(p.answered(), 2u);
    EXPECT_TRUE(p.unexpected().empty()) << p.unexpected().front();
  }
  forms::application::processmessages();
  const std::vector<TLogOutput*> viewers = openlogviewers();
  sys::setscriptedmode(true);
  logviewerhook = nullptr;
  EXPECT_TRUE(shown().empty()) << shown().front();
  EXPECT_TRUE(sys::startrecords().empty());  // nothing was handed outside
  ASSERT_EQ(viewers.size(), 2u);
  EXPECT_EQ(viewers[0]->caption(), "vantorlog1.txt");
  EXPECT_EQ(viewers[1]->caption(), "vantorlog2.txt");
  EXPECT_EQ(viewers[1]->FName->text(), lognamefor(scratchfolder, 2));
  EXPECT_TRUE(viewers[1]->window()->isVisible());
  EXPECT_FALSE(viewers[1]->modal());
  const std::vector<std::string> lines = viewers[1]->Output->lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "FREEMAN'S DEGREE CENTRALITY MEASURES");
  // The path a-b-c: b has two ties, a and c one each.
  auto row = [&](const std::string& label) {
    for (const auto& l : lines)
      if (l.size() > 12 && l.substr(0, 12).find(" " + label + " ") != std::string::npos) return l;
    return std::string();
  };
  EXPECT_NE(row("b").find(" 2.000"), std::string::npos) << row("b");
  EXPECT_NE(row("a").find(" 1.000"), std::string::npos) << row("a");
  EXPECT_EQ(lines, [&] {
    std::vector<std::string> file;
    readtextlines(lognamefor(scratchfolder, 2), file);
    return file;
  }());
  closelogviewers();
}

// A refused OK: the error box opens centred on the dialog, which stays where
// the person put it; shown again, an older command's dialog comes back there.
TEST_F(mainwindow, ErrorBoxesCentreOnTheirDialogWhichDoesNotMove) {
  registerworkbenchcommands();
  TMainForm& f = make();
  f.FormActivate();
  ASSERT_TRUE(showactive(f));
  TFreeDegDlg d;
  QPoint placed, before, after, boxcentre, dialogcentre;
  std::string text;
  int step = 0;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    if (step == 0 && w == d.window()) {
      d.window()->move(d.window()->pos() + QPoint(37, 23));  // the person moves it
      placed = before = d.window()->pos();
      d.InputFn->settext("");
      step = 1;
      // Posted: the box it opens runs a loop of its own, in which this timer must go on.
      QTimer::singleShot(0, [&] { QTest::mouseClick(static_cast<QPushButton*>(d.OKBtn->widget()), Qt::LeftButton); });
    } else if (step == 1) {
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        step = 2;
        text = box->text().toStdString();
        boxcentre = box->frameGeometry().center();
        dialogcentre = d.window()->frameGeometry().center();
        box->accept();
      }
    } else if (step == 2 && w == d.window()) {
      after = d.window()->pos();
      step = 3;
      QTimer::singleShot(0,
                         [&] { QTest::mouseClick(static_cast<QPushButton*>(d.CancelBtn->widget()), Qt::LeftButton); });
    }
  });
  timer.start();
  EXPECT_EQ(d.showmodal(), forms::mrcancel);
  timer.stop();
  EXPECT_EQ(step, 3);
  EXPECT_EQ(text, "ERROR: The input dataset name is blank.");
  EXPECT_LE((boxcentre - dialogcentre).manhattanLength(), 4) << boxcentre.x() << "," << boxcentre.y();
  EXPECT_EQ(after, before);
  // A new dialog of the same kind opens where the last one was left.
  TFreeDegDlg again;
  QPoint shownat;
  QTimer::singleShot(20, [&] {
    shownat = again.window()->pos();
    again.close();
  });
  again.showmodal();
  EXPECT_EQ(shownat, placed);
  f.hide();
}

// Return runs a parameter form wherever the focus is: on a "..." button it
// presses OK, not the browse (some desktops let Return press the focused
// button). Geodesic Distances, and a form whose OK was not marked as its
// default until okondefault.
TEST_F(mainwindow, ReturnOnABrowseButtonPressesOK) {
  TMainForm& f = make();
  f.FormActivate();
  ASSERT_TRUE(showactive(f));
  forms::tform plain("TReturnTest", "Return");
  auto* box = plain.add<forms::tedit>("Box");
  auto* dots = plain.add<forms::tbutton>("Dots", "...");
  auto* ok = plain.buttons().add<forms::tbutton>("OKBtn", "OK", forms::mrok);
  plain.buttons().add<forms::tbutton>("CancelBtn", "Cancel", forms::mrcancel);
  wirebrowse(*box, dots, browsekind::datasetin);
  EXPECT_FALSE(ok->isdefault());
  okondefault(plain);
  EXPECT_TRUE(ok->isdefault());

  TGeodesicDistances& g = geodesicdistancesform();
  EXPECT_TRUE(g.OKBtn->isdefault());
  struct formcase {
    forms::tform& form;
    forms::tbutton* browse;
    forms::tbutton* ok;
  };
  for (const formcase& c : {formcase{plain, dots, ok}, formcase{g, g.SpeedButton1, g.OKBtn}}) {
    SCOPED_TRACE(c.form.classname());
    int oks = 0, browses = 0;
    auto okclick = c.ok->onclick, browseclick = c.browse->onclick;
    c.ok->onclick = [&] { ++oks; };
    c.browse->onclick = [&] { ++browses; };
    bool focused = false;
    QTimer press, guard;  // both stop with this pass
    press.setSingleShot(true);
    guard.setSingleShot(true);
    QObject::connect(&press, &QTimer::timeout, [&] {
      c.browse->setfocus();
      focused = c.browse->widget()->hasFocus();
      QTest::keyClick(c.browse->widget(), Qt::Key_Return);
    });
    QObject::connect(&guard, &QTimer::timeout, [&] { c.form.close(); });  // never hangs
    press.start(50);
    guard.start(3000);
    EXPECT_EQ(c.form.showmodal(), forms::mrok);
    c.ok->onclick = okclick;
    c.browse->onclick = browseclick;
    EXPECT_TRUE(focused);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(browses, 0);
  }
  f.hide();
}

// The program's icon: the main window and the about box show it.
TEST_F(mainwindow, TheMainWindowAndTheAboutBoxShowTheIcon) {
  TMainForm& f = make();
  EXPECT_FALSE(f.window()->windowIcon().isNull());
  TAboutBox about;
  EXPECT_FALSE(about.window()->windowIcon().isNull());
  auto* label = qobject_cast<QLabel*>(about.ProgramIcon->widget());
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->pixmap().isNull());
  EXPECT_EQ(label->pixmap().width(), 64);
}

// ---- the waiting window --------------------------------------------------------

TEST_F(mainwindow, StopClickedOnTheWaitingWindowEndsTheLoop) {
  sys::setscriptedmode(false);
  showwaiting("Calculating ....", 1000000000, true, 1000000000);
  ASSERT_NE(waitingform, nullptr);
  auto* stop = waitingform->window()->findChild<QPushButton*>("StopBtn");
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->text().toStdString(), " STOP!");
  QTimer::singleShot(30, stop, [stop] { QTest::mouseClick(stop, Qt::LeftButton); });

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::int64_t i = 0;
  bool stopped = false;
  for (; i < 1000000000 && std::chrono::steady_clock::now() < deadline; ++i)
    if (stepwaiting(i)) {
      stopped = true;
      break;
    }
  closewaiting();
  EXPECT_TRUE(stopped) << "no stop after " << i << " steps";
  EXPECT_FALSE(checkstop());  // the press counted once
  EXPECT_EQ(waitingform, nullptr);
}

}  // namespace
}  // namespace vt::test
