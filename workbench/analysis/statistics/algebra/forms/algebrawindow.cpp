/*
 * Runs matrix algebra commands typed into a modeless window and shows their output. A line from
 * the box goes through runbox to the session, which evaluates it and appends text to its pane;
 * syncpane then copies the new pane lines into the memo. The session calls back into the window
 * when it needs an average type or a dataset name. Both forms are kept between uses, so the quit
 * flag, left set by the Close button, has to be cleared before the window is shown again.
 */
#include "workbench/analysis/statistics/algebra/forms/algebrawindow.h"

#include <memory>

#include "core/general/ugeneral.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shelldialogs.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace forms;

namespace {
constexpr int algebrahelpcontext = 3180;
}

// ---- the average dialog --------------------------------------------------------------

TAverageDlg::TAverageDlg() : tform("TAverageDlg", "Matrix Algebra Average function") {
  AverageType = add<tradiogroup>("AverageType", "Which kind of function are you trying to do?",
                                 std::vector<std::string>{"WAVG - Average values *within* a dataset",
                                                          "MAVG - Average values across separate datasets"},
                                 0);
  BitBtn1 = buttons().add<tbutton>("BitBtn1", "OK", mrok);
  BitBtn1->setdefault(true);
  // A click on an item answers the question as OK does; the choice stays for the next time.
  AverageType->onclick = [this] {
    // Without the showing() test, a selection made while the dialog is hidden would also set a
    // modal result.
    if (showing()) modalresult = mrok;
  };
}

TAverageDlg& averagedlg() { return keptform<TAverageDlg>(); }

// ---- the command window --------------------------------------------------------------

TCommandDlg::TCommandDlg() : tform("TCommandDlg", "Matrix Algebra Command Window") {
  setsize(749, 505);
  Memo1 = add<tmemo>("Memo1");
  Memo1->setreadonly(true);
  Memo1->setwordwrap(false);
  Memo1->setfont("Courier", 10);  // the tables line up in a fixed pitch
  ProgressBar1 = add<tprogressbar>("ProgressBar1");
  Label2 = add<tlabel>("Label2", "Type command below:");
  auto* line = add<tpanel>("CommandLinePanel");
  line->setflow(tflow::horizontal);
  Label1 = line->add<tlabel>("Label1", "->");
  Edit1 = line->add<tedit>("Edit1");
  Label1->setfocuscontrol(Edit1);
  SpeedButton1 = line->add<tbutton>("SpeedButton1", "!");
  ComboBox1 = add<tcombobox>("ComboBox1");
  // Stays hidden, yet runbox adds each non-empty line to it.
  ComboBox1->setvisible(false);
  Edit2 = add<tedit>("Edit2");
  Edit2->setvisible(false);
  Edit3 = add<tedit>("Edit3");
  // Never seen by the user; it only receives the name picked in the dataset browser.
  Edit3->setvisible(false);
  BitBtn2 = buttons().add<tbutton>("BitBtn2", "Browse");
  FolderBtn = buttons().add<tbutton>("FolderBtn", "Folder");
  BitBtn1 = buttons().add<tbutton>("BitBtn1", "Help");
  CloseBtn = buttons().add<tbutton>("CloseBtn", "&Close");
  activecontrol = Edit1;

  Edit1->onkeydown = [this](int& key) { Edit1KeyDown(key); };
  Edit1->onkeypress = [this](char32_t& key) { Edit1KeyPress(key); };
  SpeedButton1->onclick = [this] { SpeedButton1Click(); };
  ComboBox1->onchange = [this] { ComboBox1Change(); };
  BitBtn2->onclick = [this] { BitBtn2Click(); };
  FolderBtn->onclick = [this] { FolderBtnClick(); };
  BitBtn1->onclick = [] { showhelpcontext(algebrahelpcontext); };
  CloseBtn->onclick = [this] { CloseBtnClick(); };
  onshow = [this] { Edit1->setfocus(); };
}

// shown_ counts the pane lines already copied, so with 5 shown and 8 in the pane only indexes 5 to
// 7 are added. This relies on the pane growing only at its end.
void TCommandDlg::syncpane() {
  for (; shown_ < session.pane.size(); ++shown_) Memo1->addline(session.pane[shown_]);
}

void TCommandDlg::runbox(bool fresh) {
  const std::string text = Edit1->text();
  if (!text.empty()) ComboBox1->additem(text);
  // Emptied before the run, so the key press that follows Enter finds no text to run twice, even
  // if the command throws.
  Edit1->settext("");
  try {
    session.runbox(text, fresh);
  } catch (...) {
    // Lines written before the failure still reach the memo, then the caller gets the exception.
    syncpane();
    throw;
  }
  syncpane();
}

void TCommandDlg::Edit1KeyDown(int& key) {
  if (key == vk_return) {
    runbox(true);
  } else if (key == vk_up || key == vk_f1) {
    std::string box = Edit1->text();
    session.historyup(box);
    Edit1->settext(box);
  } else if (key == vk_down) {
    std::string box = Edit1->text();
    session.historydown(box);
    Edit1->settext(box);
  }
  // Tested after the key has been handled. Enter has already emptied the box, so there the
  // session's flag decides; the text test serves other keys, such as an arrow that recalls a quit
  // line.
  if (key == vk_escape || session.quitflag || ucase(Edit1->text()) == "QUIT") closefromkeyboard();
}

void TCommandDlg::Edit1KeyPress(char32_t& key) {
  if (key != 13) return;
  // The character of Enter runs the box again; it is empty by now, so every
  // line run by Enter is followed by a bare "->".
  runbox(true);
  key = 0;
}

void TCommandDlg::SpeedButton1Click() {
  runbox(false);
  ProgressBar1->setposition(0);
}

void TCommandDlg::ComboBox1Change() { Edit1->settext(ComboBox1->text()); }

void TCommandDlg::BitBtn2Click() {
  // Cleared first so that a name left from an earlier browse is not inserted again.
  Edit3->settext("");
  browsedatasetin(*Edit3);
  if (!Edit3->text().empty()) Edit1->settext(algebrasession::withbrowsed(Edit1->text(), Edit3->text()));
  Edit1->setfocus();
  Edit1->setselstart(static_cast<int>(Edit1->text().size()));
}

void TCommandDlg::FolderBtnClick() {
  const std::string folder = choosefolder("Select a directory", sys::currentfolder());
  // An empty result ends quietly; the message below is for a folder the session did not change to.
  if (folder.empty()) return;
  if (session.changefolder(folder)) syncpane();
  else sys::messagebox(sys::msgkind::information, "Folder remains " + sys::currentfolder());
}

void TCommandDlg::CloseBtnClick() {
  // The temporary datasets stay; the next close from the keyboard deletes them.
  session.quitflag = true;
  close();
}

void TCommandDlg::closefromkeyboard() {
  algebrasession::deletetemporaries();
  Edit1->settext("");
  Edit1->setfocus();
  close();
}

// Sends both key events in the order of a real Enter, so the bare second run happens here too.
void TCommandDlg::enterline(const std::string& line) {
  Edit1->settext(line);
  int key = vk_return;
  Edit1KeyDown(key);
  char32_t ch = 13;
  Edit1KeyPress(ch);
}

// Returns 0 for WAVG or 1 for MAVG, read from the radio group without looking at the modal result.
int TCommandDlg::chooseaverage() {
  TAverageDlg& d = averagedlg();
  d.showmodal();
  return d.AverageType->itemindex();
}

std::string TCommandDlg::choosedataset() {
  Edit3->settext("");
  browsedatasetin(*Edit3);
  return Edit3->text();
}

TCommandDlg& commanddlg() { return keptform<TCommandDlg>(); }

void showalgebrawindow() {
  TCommandDlg& d = commanddlg();
  // Left set, the flag would close the window at the first key pressed.
  d.session.quitflag = false;
  d.show();
}

}  // namespace vt
