/*
 * Holds one shared set of file dialogs and the browse steps that move a chosen name into an edit
 * box. A browse call adds its extra options to the shared dialog, runs it, writes the shortened
 * name with the caret at its end, and puts the options back. A cancelled dialog leaves the box as
 * it was.
 */
#include "workbench/shell/stddialogs.h"

#include <memory>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "platform/system/files.h"

namespace vt {

using namespace vt::forms;

bool nochangedir = true;

TStdDialogs::TStdDialogs() : tform("TStdDialogs") {
  const unsigned browsing = ofhidereadonly | ofnochangedir | ofenablesizing;
  OpenDatasetDlg = add<topendialog>("OpenDatasetDlg");
  OpenDatasetDlg->defaultext = ".##h";
  OpenDatasetDlg->filter = "Datasets|*.##h";
  OpenDatasetDlg->options = browsing;
  SaveDatasetDlg = add<tsavedialog>("SaveDatasetDlg");
  SaveDatasetDlg->defaultext = ".##h";
  SaveDatasetDlg->filter = "Datasets|*.##h";
  SaveDatasetDlg->options = browsing;
  OpenTextDlg = add<topendialog>("OpenTextDlg");
  OpenTextDlg->defaultext = ".txt";
  OpenTextDlg->filter = "Text files|*.txt;*.prn;*.dat;*.net;*.clu;*.vna|All files|*.*";
  OpenTextDlg->options = browsing;
  SaveTextDlg = add<tsavedialog>("SaveTextDlg");
  SaveTextDlg->filter = "Text files|*.txt;*.dl;*.net;*.clu;*.vec;*.dat|All files|*.*";
  NewSaveTextDlg = add<tsavedialog>("NewSaveTextDlg");
  NewSaveTextDlg->defaultext = ".txt";
  NewSaveTextDlg->filter = "Text files|*.txt;*.dl|All files|*.*";
}

// Made at the first call, so no dialog is built before something browses or asks for one.
TStdDialogs& stddialogs() {
  static std::unique_ptr<TStdDialogs> the;
  if (!the) the = std::make_unique<TStdDialogs>();
  return *the;
}

namespace {

// Counts UTF-8 characters by skipping continuation bytes: "aé" has three bytes but counts 2.
// settextatend uses the count as a caret position, which a byte length would overshoot.
int charcount(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void settextatend(tedit& edit, const std::string& text) {
  edit.settext(text);
  edit.setselstart(charcount(text));
}

// Steps shared by the open browses: the folder option, a fresh start in the
// current folder, the dialog itself.
bool runopen(tfiledialog& dialog) {
  // Set or cleared on each run, because the dialog keeps its options between calls and nochangedir
  // may have changed since.
  if (nochangedir) dialog.options |= ofnochangedir;
  else dialog.options &= ~static_cast<unsigned>(ofnochangedir);
  dialog.filename.clear();
  dialog.initialdir = sys::currentfolder();
  return dialog.execute();
}

// Brings folder spellings to one form for comparison: "/data//" becomes "/data", and "/" becomes
// the empty text.
std::string withoutslash(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  if (folder == "/") folder.clear();  // folderof gives "" for a name in the root
  return folder;
}

// Runs body with extra options added to the dialog, then puts the old
// options back, also when the body throws.
template <class F>
void withoptions(tfiledialog& dialog, unsigned extra, F body) {
  // The destructor does the restoring, which is why it also happens when body throws.
  struct restore {
    tfiledialog& d;
    unsigned old;
    ~restore() { d.options = old; }
  } r{dialog, dialog.options};
  dialog.options |= extra;
  body();
}

}  // namespace

void browseopen(tfiledialog& dialog, tedit& edit) {
  if (!runopen(dialog)) return;
  std::string text = dequote(commatext(dialog.files), U'"');
  // A file in the folder where the dialog started is shown by barename alone. The comparison
  // ignores letter case, and initialdir is the current folder that runopen has just set.
  if (ucase(withoutslash(folderof(text))) == ucase(withoutslash(dialog.initialdir))) text = barename(text);
  settextatend(edit, text);
}

void browseopentext(tfiledialog& dialog, tedit& edit) {
  if (!runopen(dialog)) return;
  std::string text;
  if (dialog.files.size() == 1) showfncontrol(text, dialog.files.front());
  else text = commatext(dialog.files);
  settextatend(edit, text);
}

bool browsesave(tfiledialog& dialog, tedit& edit) {
  dialog.filename = edit.text();
  // Starts in the output folder only if one is set and still exists; otherwise in the current
  // folder.
  dialog.initialdir = !outputfolder.empty() && sys::folderexists(outputfolder) ? outputfolder : sys::currentfolder();
  if (!dialog.execute()) return false;
  std::string text;
  showoutputfn(text, dialog.filename, "");
  settextatend(edit, text);
  return true;
}

// The extra options held for the call only: left in place, one caller's
// multiple selection would let every later single-dataset box take a list.
void browsedatasetin(tedit& edit, unsigned options) {
  TStdDialogs& d = stddialogs();
  withoptions(*d.OpenDatasetDlg, options, [&] { browseopen(*d.OpenDatasetDlg, edit); });
}

void browsedatasetinlabeled(tlabelededit& edit, unsigned options) { browsedatasetin(edit, options); }

void browsetextin(tedit& edit, unsigned options) {
  TStdDialogs& d = stddialogs();
  withoptions(*d.OpenTextDlg, options, [&] { browseopentext(*d.OpenTextDlg, edit); });
}

bool browsedatasetout(tedit& edit, unsigned options) {
  TStdDialogs& d = stddialogs();
  // body returns nothing through withoptions, so the lambda reports the choice through this
  // variable.
  bool chosen = false;
  withoptions(*d.SaveDatasetDlg, options, [&] { chosen = browsesave(*d.SaveDatasetDlg, edit); });
  return chosen;
}

void browsedatasetoutlabeled(tlabelededit& edit, unsigned options) { browsedatasetout(edit, options); }

void browsetextout(tedit& edit, unsigned options) {
  TStdDialogs& d = stddialogs();
  withoptions(*d.SaveTextDlg, options, [&] { browsesave(*d.SaveTextDlg, edit); });
}

tbutton* addokbutton(tform& f, const char* caption, const char* name) {
  tbutton* b = f.buttons().add<tbutton>(name, caption, mrok);
  b->setdefault(true);
  return b;
}

tbutton* addcancelbutton(tform& f, const char* caption) {
  tbutton* b = f.buttons().add<tbutton>("CancelBtn", caption, mrcancel);
  b->setcancel(true);
  return b;
}

}  // namespace vt
