#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system/failures.h"
#include "platform/forms/forms.h"
#include "platform/system/messages.h"
#include "platform/system/process.h"
#include "platform/system/progress.h"
#include "platform/system/scripted.h"
#include "tests/platform/forms/formstest.h"

using namespace vt::forms;

namespace {

// A parameter dialog as the workbench writes them: an input check on OK that
// keeps the dialog open, a browse button, options of each common kind.
class TTestDialog : public tform {
 public:
  TTestDialog() : tform("TTestDialog", "Parameters") {
    auto* box = add<tgroupbox>("GroupBox1", "Parameters");
    box->setflow(tflow::grid, 3);
    Inputfn = box->addlabelled<tedit>("Label1", "Input Dataset: ", "Inputfn");
    SpeedButton1 = box->add<tbutton>("SpeedButton1", "..");
    box->add<tlabel>("Label2", "Output Dataset: ");  // no link: the edit beside it
    Outputfn = box->add<tedit>("Outputfn", "result");
    Diagonal = add<tcheckbox>("Diagonal", "Include &diagonal");
    Method = add<tradiogroup>("Method", "Method", std::vector<std::string>{"&Sum", "Mean", "Maximum"}, 0);
    Kind = addlabelled<tcombobox>("Label3", "Kind:", "Kind", tcombostyle::dropdownlist,
                                  std::vector<std::string>{"Rows", "Columns"});
    OkBtn = buttons().add<tbutton>("OkBtn", "OK", mrok);
    OkBtn->setdefault(true);
    CancelBtn = buttons().add<tbutton>("CancelBtn", "Cancel", mrcancel);
    CancelBtn->setcancel(true);
    OpenDatasetDlg = add<topendialog>("OpenDatasetDlg");
    OpenDatasetDlg->defaultext = ".##h";
    OpenDatasetDlg->initialdir = "/data";

    OkBtn->onclick = [this] {
      if (datasets.count(Inputfn->text())) return;
      vt::sys::messagerequest r;
      r.kind = vt::sys::msgkind::error;
      r.text = "Dataset " + Inputfn->text() + " does not exist.";
      vt::sys::messagebox(r);
      modalresult = mrnone;
    };
    CancelBtn->onclick = [this] { ++cancels; };
    SpeedButton1->onclick = [this] {
      if (OpenDatasetDlg->execute()) Inputfn->settext(OpenDatasetDlg->filename);
    };
    Method->onclick = [this] { Diagonal->setenabled(Method->itemindex() != 2); };
  }
  tedit* Inputfn;
  tedit* Outputfn;
  tbutton* SpeedButton1;
  tcheckbox* Diagonal;
  tradiogroup* Method;
  tcombobox* Kind;
  tbutton* OkBtn;
  tbutton* CancelBtn;
  topendialog* OpenDatasetDlg;
  std::set<std::string> datasets{"camp", "/data/camp.##h"};
  int cancels = 0;
};

class Forms : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::sys::setscriptedmode(true);
    application::ensure();
    resetscript();
    vt::sys::scriptedhandler().clear();
  }
  void TearDown() override {
    vt::sys::setscriptedmode(true);
    resetscript();
  }
};

}  // namespace

TEST_F(Forms, ApplicationKeepsNumbersInTheCLocale) {
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_EQ(&vt::sys::currentmessagehandler() == &vt::sys::scriptedhandler(), false);
}

TEST_F(Forms, RespondersSetControlsByNameAndCaptionAndPressButtons) {
  TTestDialog d;
  queue(answerform("TTestDialog", [](tform& f) {
    f.set("input dataset", "camp");    // the label's caption, any case, no colon
    f.set("Output Dataset:", "out1");  // a label without a link: the control beside it
    f.set("Include diagonal", "yes");  // a check box by its own caption
    f.set("Method", "mean");           // a radio group item by its text
    f.set("Kind", "1");                // a combo item by index
    return f.press("OK");
  }));
  EXPECT_EQ(d.showmodal(), mrok);
  EXPECT_EQ(d.Inputfn->text(), "camp");
  EXPECT_EQ(d.Outputfn->text(), "out1");
  EXPECT_TRUE(d.Diagonal->checked());
  EXPECT_EQ(d.Method->itemindex(), 1);
  EXPECT_EQ(d.Kind->text(), "Columns");

  // Built once: the controls keep their values for the next showing.
  queue(answerform("TTestDialog", [](tform& f) { return f.press("CancelBtn"); }));
  EXPECT_EQ(d.showmodal(), mrcancel);
  EXPECT_EQ(d.cancels, 1);
  EXPECT_EQ(d.Inputfn->text(), "camp");

  std::vector<std::string> want{"form TTestDialog \"Parameters\"", "end TTestDialog OK",
                                "form TTestDialog \"Parameters\"", "end TTestDialog Cancel"};
  EXPECT_EQ(transcript(), want);
}

TEST_F(Forms, RefusedOkKeepsTheShowingOpenForTheNextResponder) {
  TTestDialog d;
  queue(answerform("TTestDialog", [](tform& f) {
    f.set("Inputfn", "nosuch");
    return f.press("OK");
  }));
  queue(answerform("TTestDialog", [](tform& f) {
    f.set("Inputfn", "camp");
    return f.press("OK");
  }));
  EXPECT_EQ(d.showmodal(), mrok);
  EXPECT_EQ(pendinganswers(), 0u);
  ASSERT_EQ(vt::sys::scriptedhandler().shown.size(), 1u);
  EXPECT_EQ(vt::sys::scriptedhandler().shown[0].text, "Dataset nosuch does not exist.");
  std::vector<std::string> want{"form TTestDialog \"Parameters\"",
                                "message error \"Dataset nosuch does not exist.\" -> OK", "end TTestDialog OK"};
  EXPECT_EQ(transcript(), want);

  // Refused with nothing left to answer: an error, not a hang.
  queue(answerform("TTestDialog", [](tform& f) {
    f.set("Inputfn", "nosuch");
    return f.press("OK");
  }));
  try {
    d.showmodal();
    FAIL() << "no enoresponder";
  } catch (const enoresponder& e) {
    EXPECT_EQ(e.formclass, "TTestDialog");
    EXPECT_NE(std::string(e.what()).find("still open"), std::string::npos);
  }
  EXPECT_FALSE(d.showing());
}

// An error box names the command it came from: the caption of the command's
// dialog, else the command's name; outside every command it keeps "Error".
TEST_F(Forms, ErrorBoxesAreTitledWithTheirCommand) {
  TTestDialog d;
  {
    vt::sys::commandscope scope("Network > Centrality > Closeness");
    vt::sys::messagebox(vt::sys::msgkind::error, "before the dialog");
    queue(answerform("TTestDialog", [](tform& f) {
      f.set("Inputfn", "nosuch");
      return f.press("OK");
    }));
    queue(answerform("TTestDialog", [](tform& f) {
      f.set("Inputfn", "camp");
      return f.press("OK");
    }));
    d.showmodal();
    vt::sys::messagebox(vt::sys::msgkind::error, "after the dialog");
  }
  vt::sys::messagebox(vt::sys::msgkind::error, "outside");
  const auto& shown = vt::sys::scriptedhandler().shown;
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].caption, "Network > Centrality > Closeness");
  EXPECT_EQ(shown[1].caption, "Parameters");
  EXPECT_EQ(shown[2].caption, "Parameters");
  EXPECT_EQ(shown[3].caption, "");
  EXPECT_EQ(transcript()[2], "message error \"Parameters\": \"Dataset nosuch does not exist.\" -> OK");
}

TEST_F(Forms, UnansweredOrMisansweredModalThrows) {
  TTestDialog d;
  EXPECT_THROW(d.showmodal(), enoresponder);
  queue(answerform("TOtherDialog", [](tform&) { return static_cast<int>(mrok); }));
  try {
    d.showmodal();
    FAIL() << "no enoresponder";
  } catch (const enoresponder& e) {
    EXPECT_EQ(e.formclass, "TTestDialog");
    EXPECT_NE(std::string(e.what()).find("form TOtherDialog"), std::string::npos);
  }
  EXPECT_EQ(pendinganswers(), 1u);  // left for the form it names
}

TEST_F(Forms, ScriptMistakesAreReported) {
  TTestDialog d;
  d.Method->setitemindex(2);  // its onclick disables Diagonal
  EXPECT_FALSE(d.Diagonal->enabled());
  struct {
    const char* key;
    const char* value;
    const char* says;
  } cases[] = {
      {"Nothing here", "x", "no control \"Nothing here\""},
      {"Diagonal", "yes", "Diagonal is disabled"},
      {"OkBtn", "x", "OkBtn cannot be set"},
      {"Method", "Median", "Method has no item \"Median\""},
      {"Method", "3", "Method has no item \"3\""},
      {"Kind", "Levels", "Kind has no item \"Levels\""},
      {"Include diagonal", "maybe", "Diagonal is disabled"},
  };
  for (const auto& c : cases) {
    try {
      d.set(c.key, c.value);
      ADD_FAILURE() << c.key << " was set";
    } catch (const escript& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  d.Method->setitemindex(0);
  EXPECT_THROW(d.set("Diagonal", "maybe"), escript);
  EXPECT_THROW(d.press("Inputfn"), escript);
}

TEST_F(Forms, AnswersFileDrivesTheDialogIncludingNestedAnswers) {
  TTestDialog d;
  queueanswers(R"(# a refused OK, a browse, then the real answer
form TTestDialog
set "Input dataset:" = nosuch   # by the label
set Diagonal = true
set Method = 2                  # by index
set Kind = columns
press OK
message OK                      # "Dataset nosuch does not exist."
press ..
file camp                       # the open dialog of the browse button
set "Output Dataset" = "two words"
press OK

form TTestDialog
press ..
cancel
close
)");
  EXPECT_EQ(d.showmodal(), mrok);
  EXPECT_EQ(d.Inputfn->text(), "/data/camp.##h");  // full name with the default extension
  EXPECT_EQ(d.Outputfn->text(), "two words");
  EXPECT_TRUE(d.Diagonal->checked());
  EXPECT_EQ(d.Method->itemindex(), 2);
  EXPECT_FALSE(d.Diagonal->enabled());
  EXPECT_EQ(d.Kind->itemindex(), 1);

  EXPECT_EQ(d.showmodal(), mrcancel);  // the title bar's close box: no Cancel click
  EXPECT_EQ(d.cancels, 0);
  EXPECT_EQ(d.Inputfn->text(), "/data/camp.##h");
  EXPECT_EQ(pendinganswers(), 0u);

  EXPECT_EQ(transcripttext(),
            "form TTestDialog \"Parameters\"\n"
            "message error \"Dataset nosuch does not exist.\" -> OK\n"
            "opendialog \"\" -> \"/data/camp.##h\"\n"
            "end TTestDialog OK\n"
            "form TTestDialog \"Parameters\"\n"
            "opendialog \"\" -> cancel\n"
            "end TTestDialog Cancel\n");
}

TEST_F(Forms, AnswersFileErrorsNameTheirLine) {
  struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"set Edit1 = x\n", "answers line 1: set before any form line"},
      {"form TX\n\nfrobnicate\n", "answers line 3: unknown instruction \"frobnicate\""},
      {"form TX\nset Edit1 camp\n", "answers line 2: set needs \"= value\""},
      {"message Perhaps\n", "answers line 1: message needs a button"},
      {"form TX\nset \"Input = x\n", "answers line 2: a quoted text is not closed"},
      {"form A B\n", "answers line 1: form needs one class name"},
  };
  for (const auto& c : cases) vt::test::expectanswerserror(c.text, c.says);
  // A mistake found while answering names its line too.
  TTestDialog d;
  queueanswers("form TTestDialog\nset Inputfn = camp\nset Nosuch = 1\npress OK\n");
  try {
    d.showmodal();
    FAIL() << "no escript";
  } catch (const enoresponder&) {
    FAIL() << "wrong error";
  } catch (const escript& e) {
    EXPECT_NE(std::string(e.what()).find("answers line 3: TTestDialog: no control \"Nosuch\""), std::string::npos)
        << e.what();
    // and lists the controls the form does have, so a script can be mended
    EXPECT_NE(std::string(e.what()).find("(controls: "), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Diagonal"), std::string::npos) << e.what();
  }
}

TEST_F(Forms, MessageBoxesAreRecordedAndAnswered) {
  vt::sys::messagerequest ask;
  ask.kind = vt::sys::msgkind::confirmation;
  ask.text = "Overwrite camp?";
  ask.buttons = vt::sys::mbyes | vt::sys::mbno;
  ask.defaultresult = mryes;
  queueanswers("message No\nmessage default\nmessage Cancel\n");
  EXPECT_EQ(vt::sys::messagebox(ask), mrno);
  EXPECT_EQ(vt::sys::messagebox(ask), mryes);
  EXPECT_THROW(vt::sys::messagebox(ask), escript);  // no Cancel button on it
  EXPECT_EQ(vt::sys::messagebox(ask), mryes);       // no answer left: the default
  EXPECT_EQ(transcripttext(),
            "message confirmation \"Overwrite camp?\" -> No\n"
            "message confirmation \"Overwrite camp?\" -> Yes\n"
            "message confirmation \"Overwrite camp?\" -> Yes\n");
}

TEST_F(Forms, FileAndInputDialogsAnsweredCancelledOrUnanswered) {
  topendialog open;
  open.title = "Open dataset";
  open.initialdir = "/data/sub";
  open.defaultext = "##h";
  open.options = ofallowmultiselect;
  open.filename = "before";
  queue(answerfiles({"a", "../b.txt", "/abs/c.##h"}));
  queue(answercancel());
  ASSERT_TRUE(open.execute());
  std::vector<std::string> want{"/data/sub/a.##h", "/data/b.txt", "/abs/c.##h"};
  EXPECT_EQ(open.files, want);
  EXPECT_EQ(open.filename, "/data/sub/a.##h");
  EXPECT_FALSE(open.execute());
  EXPECT_EQ(open.filename, "/data/sub/a.##h");
  EXPECT_FALSE(open.execute());  // nothing queued: cancelled, never waiting

  tsavedialog save;
  queue(answerfiles({"x", "y"}));
  EXPECT_THROW(save.execute(), escript);  // a save dialog takes one name

  queueanswers("input 42\ncancel\n");
  EXPECT_EQ(inputbox("Seed", "Random seed:", "7"), "42");
  EXPECT_EQ(inputbox("Seed", "Random seed:", "7"), "7");

  // Programs that would have started join the transcript in order.
  vt::sys::startprogram("/bin/true", {"log 1.txt"});

  EXPECT_EQ(transcripttext(),
            "opendialog \"Open dataset\" -> \"/data/sub/a.##h\" \"/data/b.txt\" \"/abs/c.##h\"\n"
            "opendialog \"Open dataset\" -> cancel\n"
            "opendialog \"Open dataset\" -> cancel (no answer)\n"
            "input \"Seed\" \"Random seed:\" -> \"42\"\n"
            "input \"Seed\" \"Random seed:\" -> cancel\n"
            "start \"/bin/true\" \"log 1.txt\"\n");
}

TEST(QtFilters, ClassLibraryFiltersAsQtNameFilters) {
  const struct {
    const char* filter;
    std::vector<std::string> want;
  } cases[] = {
      {"Vantor|*.##h", {"Vantor (*.##h)"}},
      // "*.*" is every file, also one without a dot; patterns the name shows
      // already are replaced, not repeated.
      {"Text file (*.txt; *.prn)|*.txt;*.prn|All files (*.*)|*.*", {"Text file (*.txt *.prn)", "All files (*)"}},
      {"Text (UTF-8)|*.txt", {"Text (UTF-8) (*.txt)"}},
      {"", {}},
      {"Unpaired", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(qtfilters(c.filter), c.want) << c.filter;
}

TEST_F(Forms, MenuItemsAndPagesArePressedByCaption) {
  tform f("TMainForm", "Main");
  auto* menu = f.add<tmainmenu>("MainMenu1");
  auto* file = menu->additem("File1", "&File");
  auto* full = file->additem("FullPathnames", "Display &Full Pathnames", "Ctrl+F");
  full->autocheck = true;
  int clicks = 0;
  full->onclick = [&] { ++clicks; };
  auto* pages = f.add<tpagecontrol>("PageControl1");
  auto* one = pages->add<ttabsheet>("TabSheet1", "General");
  auto* two = pages->add<ttabsheet>("TabSheet2", "Options");
  auto* deep = two->addlabelled<tspinedit>("Label1", "Decimals:", "Decimals", 3, 0, 8);
  (void)one;
  int changes = 0;
  pages->onchange = [&] { ++changes; };

  f.press("display full pathnames");
  EXPECT_TRUE(full->checked());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(full->shortcut(), "Ctrl+F");
  f.press("Options");
  EXPECT_EQ(pages->activepage(), two);
  EXPECT_EQ(changes, 1);
  f.set("Decimals", "12");  // clamped like the control
  EXPECT_EQ(deep->value(), 8);
  EXPECT_THROW(f.set("Decimals", "many"), escript);
  file->setenabled(false);
  EXPECT_THROW(f.press("FullPathnames"), escript);  // inside a disabled menu
  two->settabvisible(false);
  EXPECT_THROW(f.set("Decimals", "2"), escript);
}

TEST_F(Forms, AFormBeingTakenDownRunsNoHandler) {
  // Qt changes a page control's page while its pages are removed; by then
  // the form's own part, which the handler belongs to, is gone.
  int changes = 0;
  {
    tform f("TSpreadsheet", "Sheets");
    auto* pages = f.add<tpagecontrol>("PageControl1");
    pages->add<ttabsheet>("TabSheet1", "One");
    pages->add<ttabsheet>("TabSheet2", "Two");
    pages->add<ttabsheet>("TabSheet3", "Three");
    pages->onchange = [&] { ++changes; };
    f.show();
    f.press("Two");
    ASSERT_EQ(changes, 1);
  }
  EXPECT_EQ(changes, 1);
}

TEST_F(Forms, ProgressMonitorStopsAfterKChecks) {
  // Headless, the current monitor does nothing and never asks to stop.
  {
    vt::sys::progressscope p("Calculating ....", 1000, 10);
    for (int i = 1; i <= 1000; ++i) ASSERT_FALSE(p.monitor().step(i));
  }
  vt::sys::testprogress t(3);
  int done = 0;
  {
    vt::sys::progressscope p("Calculating ....", 1000, 10);
    EXPECT_EQ(p.monitor().interval(), 100);
    for (int i = 1; i <= 1000; ++i) {
      if (vt::sys::progress().step(i)) break;
      done = i;
    }
  }
  EXPECT_EQ(done, 299);  // units 100, 200 went on; the check at 300 stopped it
  EXPECT_EQ(t.checks, 3);
  std::vector<std::int64_t> positions{100, 200, 300};
  EXPECT_EQ(t.positions, positions);
  EXPECT_EQ(t.starts, 1);
  EXPECT_EQ(t.dones, 1);
  EXPECT_FALSE(vt::sys::progress().checkstop());  // the request was used up
  t.progressmonitor::start("x", 5, 10);
  EXPECT_EQ(t.interval(), 1);  // fewer units than steps: every unit
  t.done();
}

TEST_F(Forms, InteractiveShowingEndsThroughTheRealWindow) {
  vt::sys::setscriptedmode(false);
  TTestDialog d;
  d.Inputfn->settext("camp");
  // A fault here must fail the test, not hang it.
  auto watchdog = [&] { QTimer::singleShot(5000, d.window(), [&] { static_cast<QDialog*>(d.window())->done(99); }); };

  watchdog();
  QTimer::singleShot(0, d.window(), [&] { static_cast<QPushButton*>(d.OkBtn->widget())->click(); });
  EXPECT_EQ(d.showmodal(), mrok);

  watchdog();
  QTimer::singleShot(0, d.window(), [&] {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(d.window(), &esc);
  });
  EXPECT_EQ(d.showmodal(), mrcancel);  // Escape presses the Cancel button
  EXPECT_EQ(d.cancels, 1);

  watchdog();
  QTimer::singleShot(0, d.window(), [&] { d.window()->close(); });
  EXPECT_EQ(d.showmodal(), mrcancel);  // the close box: no Cancel click
  EXPECT_EQ(d.cancels, 1);
  EXPECT_EQ(transcript().size(), 6u);  // recorded in both modes

  // A dialog with OK only: Escape closes it as the close box does.
  tform okonly("TOkOnly", "OK only");
  okonly.buttons().add<tbutton>("OKBtn", "OK", mrok);
  QTimer::singleShot(5000, okonly.window(), [&] { static_cast<QDialog*>(okonly.window())->done(99); });
  QTimer::singleShot(0, okonly.window(), [&] {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(okonly.window(), &esc);
  });
  EXPECT_EQ(okonly.showmodal(), mrcancel);
}

// With no window active (no window manager gave one the focus) a box still
// stands over the middle of the main window, not wherever the screen puts it.
TEST_F(Forms, InteractiveBoxesCentreOnTheMainWindowWhenNoneIsActive) {
  vt::sys::setscriptedmode(false);
  tform main("TMain", "Main"), small("TSmall", "Small");
  main.setposition(140, 90);
  main.setsize(640, 420);
  small.setsize(120, 60);
  main.show();
  small.show();
  QApplication::processEvents();
  QApplication::setActiveWindow(nullptr);
  QPoint centre;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    centre = box->frameGeometry().center();
    static_cast<QDialog*>(box)->done(0);
  });
  vt::sys::messagebox(vt::sys::msgkind::error, "ERROR: Not a DL file.");
  const QPoint want = main.window()->frameGeometry().center();
  EXPECT_LE(std::abs(centre.x() - want.x()), 2) << centre.x() << " " << want.x();
  EXPECT_LE(std::abs(centre.y() - want.y()), 2) << centre.y() << " " << want.y();
  small.close();
  main.close();
}

// A form is activated when it becomes the program's active form: coming back
// from a window that is not a form (a message box, a file dialog) does not
// activate it again, coming back from another form does.
TEST_F(Forms, InteractiveActivationFollowsTheActiveForm) {
  vt::sys::setscriptedmode(false);
  tform a("TA", "A"), b("TB", "B");
  int activations = 0;
  a.onactivate = [&] { ++activations; };
  auto activate = [](QWidget* w) {
    w->show();
    w->activateWindow();
    w->raise();
    for (int i = 0; i < 200 && QApplication::activeWindow() != w; ++i)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(QApplication::activeWindow(), w);
  };
  a.show();
  activate(a.window());
  EXPECT_EQ(activations, 1);
  QDialog box;  // stands for a message box or a file dialog
  activate(&box);
  box.hide();
  activate(a.window());
  EXPECT_EQ(activations, 1);
  b.show();
  activate(b.window());
  activate(a.window());
  EXPECT_EQ(activations, 2);
  b.close();
  activate(&box);
  a.close();
  a.show();  // a new showing activates again
  activate(a.window());
  EXPECT_EQ(activations, 3);
  a.close();
}

// An editable box makes its line editor when it is first polished (its
// showing); before that it answers every call as the box with an editor does.
TEST_F(Forms, AnEditableBoxWithoutItsEditorYetAnswersAsWithIt) {
  tform f("TEditDlg", "Edit");
  auto* later = f.add<tcombobox>("Later", tcombostyle::dropdown);
  auto* now = f.add<tcombobox>("Now", tcombostyle::dropdown);
  now->makeeditor();
  const std::vector<std::function<void(tcombobox&)>> steps = {
      [](tcombobox& b) { b.settext("typed"); },      [](tcombobox& b) { b.setitems({"a", "b"}); },
      [](tcombobox& b) { b.settext("b"); },          [](tcombobox& b) { b.setitemindex(0); },
      [](tcombobox& b) { b.additem("c"); },          [](tcombobox& b) { b.insertitem(0, "z"); },
      [](tcombobox& b) { b.deleteitem(1); },         [](tcombobox& b) { b.scriptset("c"); },
      [](tcombobox& b) { b.scriptset("new text"); }, [](tcombobox& b) { b.setitemindex(-1); },
      [](tcombobox& b) { b.settext("c"); },
  };
  for (std::size_t k = 0; k < steps.size(); ++k) {
    steps[k](*later);
    steps[k](*now);
    EXPECT_EQ(later->text(), now->text()) << "step " << k;
    EXPECT_EQ(later->itemindex(), now->itemindex()) << "step " << k;
  }
  auto* box = static_cast<QComboBox*>(later->widget());
  EXPECT_EQ(box->lineEdit(), nullptr);
  box->ensurePolished();
  ASSERT_NE(box->lineEdit(), nullptr);
  EXPECT_EQ(box->currentText().toStdString(), "c");
  EXPECT_EQ(later->text(), "c");
  later->clear();
  now->clear();
  EXPECT_EQ(later->text(), "");
  EXPECT_EQ(later->count(), 0);
  EXPECT_EQ(now->text(), "");
}

// A menu's actions are made when it first opens, in the order of its items,
// with the state the items were given before; an item whose shortcut the
// window answers has its action from the start and moves into its menu.
TEST_F(Forms, AMenuIsMadeWhenItOpens) {
  tform f("TMainForm", "Main");
  auto* menu = f.add<tmainmenu>("MainMenu1");
  auto* file = menu->additem("File1", "&File");
  auto* open = file->additem("Open1", "&Open...");
  file->addseparator();
  auto* recent = file->additem("Recent1", "&Recent");
  auto* one = recent->additem("One1", "One");
  auto* exit = file->additem("Exit1", "E&xit", "Alt+X");
  // An "&" before no letter or digit is text: doubled for Qt, kept as shown.
  auto* blocks = file->additem("Blocks1", "Blocks & Cutpoints");
  open->setenabled(false);
  one->setchecked(true);
  int opened = 0;
  file->onclick = [&] { ++opened; };

  const QList<QAction*> early = f.window()->actions();
  ASSERT_EQ(early.size(), 1);
  EXPECT_EQ(early[0]->text().toStdString(), "E&xit");
  QAction* top = menu->menuwidget()->actions().value(0);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(top->menu(), nullptr);
  emit top->menu()->aboutToShow();
  EXPECT_EQ(opened, 1);
  std::vector<std::string> texts;
  for (QAction* a : top->menu()->actions()) texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  EXPECT_EQ(texts, (std::vector<std::string>{"&Open...", "-", "&Recent", "E&xit", "Blocks && Cutpoints"}));
  EXPECT_EQ(blocks->action()->text().toStdString(), "Blocks && Cutpoints");
  blocks->setcaption("A&&B &");
  EXPECT_EQ(blocks->action()->text().toStdString(), "A&&B &&");
  EXPECT_EQ(stripaccel("Blocks & Cutpoints"), "Blocks & Cutpoints");
  EXPECT_EQ(stripaccel("A&&B &"), "A&B &");
  EXPECT_EQ(stripaccel("E&xit"), "Exit");
  EXPECT_FALSE(top->menu()->actions().at(0)->isEnabled());
  EXPECT_EQ(top->menu()->actions().at(3), early[0]);
  EXPECT_EQ(exit->action(), early[0]);
  EXPECT_FALSE(f.window()->actions().contains(exit->action()));
  EXPECT_EQ(exit->action()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
  // The sub-menu is made as it opens too, or when an item's action is asked for.
  QAction* sub = top->menu()->actions().at(2);
  ASSERT_NE(sub->menu(), nullptr);
  EXPECT_TRUE(sub->menu()->actions().isEmpty());
  ASSERT_NE(one->action(), nullptr);
  EXPECT_EQ(sub->menu()->actions(), QList<QAction*>{one->action()});
  EXPECT_TRUE(one->action()->isChecked());
  // Items added to a menu already made go in at once.
  auto* two = recent->additem("Two1", "Two");
  EXPECT_EQ(sub->menu()->actions().size(), 2);
  EXPECT_EQ(sub->menu()->actions().at(1), two->action());
}

// What Qt delivers to a handler that throws: the box names the command and
// the reason, through the message handler, and the program goes on; a script
// failure is kept for our own code to end the run with.
TEST_F(Forms, AHandlerThatThrowsBecomesABoxNamingTheCommand) {
  tform f("TMainForm", "Main");
  auto* menu = f.add<tmainmenu>("MainMenu1");
  auto* file = menu->additem("File1", "&File");
  auto* open = file->additem("Open1", "&Open...");
  int opens = 0;
  open->onclick = [&] {
    if (++opens == 1) throw std::bad_alloc();
    throw std::runtime_error("File camp.vna has gone.");
  };
  auto* run = f.buttons().add<tbutton>("RunBtn", "&Run");
  run->onclick = [] { throw std::runtime_error("Disk full."); };
  auto* inner = f.buttons().add<tbutton>("InnerBtn", "Inner");
  inner->onclick = [] { throw std::runtime_error("no answer"); };

  open->action()->trigger();
  open->action()->trigger();  // the program went on
  static_cast<QPushButton*>(run->widget())->click();
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(transcript(),
            (std::vector<std::string>{
                "message error \"File > Open\": \"Error in File > Open: Unable to allocate memory.\" -> OK",
                "message error \"File > Open\": \"Error in File > Open: File camp.vna has gone.\" -> OK",
                "message error \"Error in Run: Disk full.\" -> OK",
            }));

  // A button inside the command the menu started is reported as that command.
  open->onclick = [&] { static_cast<QPushButton*>(run->widget())->click(); };
  resetscript();
  open->action()->trigger();
  EXPECT_EQ(transcript(),
            std::vector<std::string>{"message error \"File > Open\": \"Error in File > Open: Disk full.\" -> OK"});

  // A script failure is no failure of the command: it ends the scripted run
  // once control is back in our own code.
  resetscript();
  inner->onclick = [] { throw escript("no answer for TParamsDlg"); };
  static_cast<QPushButton*>(inner->widget())->click();
  EXPECT_TRUE(transcript().empty());
  EXPECT_THROW(application::processmessages(), escript);
}

TEST_F(Forms, AThreeStateBoxTakesGreyedOnlyWhenAllowed) {
  TTestDialog d;
  int clicks = 0;
  d.Diagonal->onclick = [&clicks] { ++clicks; };
  d.Diagonal->setgrayed();  // a two-state box has no third state
  EXPECT_FALSE(d.Diagonal->grayed());
  EXPECT_THROW(d.set("Diagonal", "grayed"), escript);
  d.Diagonal->setallowgrayed(true);
  d.Diagonal->setchecked(true);
  d.set("Diagonal", "grayed");
  EXPECT_TRUE(d.Diagonal->grayed());
  EXPECT_FALSE(d.Diagonal->checked());
  d.Diagonal->setchecked(false);  // from greyed to off is a change
  EXPECT_FALSE(d.Diagonal->grayed());
  EXPECT_EQ(clicks, 3);
}

// The clipboard holds a text or a picture, the private one of a scripted run
// and the desktop's alike: a picture comes back pixel for pixel, drawing
// included, and putting one kind there drops the other.
TEST_F(Forms, TheClipboardTakesAPictureInPlaceOfTheText) {
  for (bool scripted : {true, false}) {
    SCOPED_TRACE(scripted);
    vt::sys::setscriptedmode(scripted);
    tbitmap b(3, 2);
    b.canvas().brushcolor = clred;
    b.canvas().fillrect(1, 0, 3, 1);  // x 1..2 of the top row
    clipboard().setastext("words");
    clipboard().setasbitmap(b);
    EXPECT_FALSE(clipboard().hastext());
    ASSERT_TRUE(clipboard().hasbitmap());
    tbitmap got;
    ASSERT_TRUE(clipboard().getbitmap(got));
    EXPECT_EQ(got.width(), 3);
    EXPECT_EQ(got.height(), 2);
    EXPECT_EQ(got.pixels(), std::vector<tcolor>({clwhite, clred, clred, clwhite, clwhite, clwhite}));
    clipboard().setastext("again");
    EXPECT_FALSE(clipboard().hasbitmap());
    EXPECT_FALSE(clipboard().getbitmap(got));
    EXPECT_EQ(got.width(), 3);  // left as it was
    EXPECT_EQ(clipboard().astext(), "again");
    clipboard().clear();
  }
}

// The application's style makes its standard icons when they are first
// drawn; they draw what the style Qt chose draws, with and without an option.
TEST_F(Forms, StandardIconsDrawAsTheChosenStyleDraws) {
  application::ensure();
  QStyle* app = QApplication::style();
  auto* proxy = qobject_cast<QProxyStyle*>(app);
  std::unique_ptr<QStyle> plain(QStyleFactory::create(proxy ? proxy->baseStyle()->name() : app->name()));
  ASSERT_TRUE(plain);
  QStyleOption rtl;
  rtl.direction = Qt::RightToLeft;
  for (QStyle::StandardPixmap sp : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxWarning,
                                    QStyle::SP_ArrowBack, QStyle::SP_DirOpenIcon}) {
    SCOPED_TRACE(static_cast<int>(sp));
    for (const QStyleOption* option : std::initializer_list<const QStyleOption*>{nullptr, &rtl}) {
      const QIcon mine = app->standardIcon(sp, option);
      const QIcon theirs = plain->standardIcon(sp, option);
      EXPECT_EQ(mine.isNull(), theirs.isNull());
      EXPECT_EQ(mine.pixmap(16, 16).toImage(), theirs.pixmap(16, 16).toImage());
      EXPECT_EQ(mine.availableSizes(), theirs.availableSizes());
    }
  }
}
