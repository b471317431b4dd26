#pragma once
// The shared file dialogs and the browse helpers through which every
// parameter dialog fills its file-name boxes.
#include <string>
#include <vector>

#include "core/general/ugeneral.h"  // commatext
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

namespace vt {

// Created once and never shown; the five dialogs keep their options and
// folders between calls.
class TStdDialogs : public forms::tform {
 public:
  TStdDialogs();
  forms::topendialog* OpenDatasetDlg;
  forms::tsavedialog* SaveDatasetDlg;
  forms::topendialog* OpenTextDlg;
  forms::tsavedialog* SaveTextDlg;
  forms::tsavedialog* NewSaveTextDlg;
};

// The one instance, made at the first call (the shell makes it at start-up).
TStdDialogs& stddialogs();

// While on, the open dialogs keep the process's current folder whatever
// folder the user visits. Nothing turns it off.
extern bool nochangedir;

// Dataset open: the chosen files as a comma list, or a dataset of the
// current folder as its bare name. Cancel leaves the edit as it was.
void browseopen(forms::tfiledialog& dialog, forms::tedit& edit);
// Text-file open: one file through showfncontrol, several as a comma list.
void browseopentext(forms::tfiledialog& dialog, forms::tedit& edit);
// Save: starts at the edit's name in the output folder (when it exists),
// shows the chosen name through showoutputfn.
bool browsesave(forms::tfiledialog& dialog, forms::tedit& edit);  // false when cancelled

// The helpers on the shared dialogs. Extra options (multiple selection is the
// only one callers pass) hold for the one call.
void browsedatasetin(forms::tedit& edit, unsigned options = 0);
void browsedatasetinlabeled(forms::tlabelededit& edit, unsigned options = 0);
void browsetextin(forms::tedit& edit, unsigned options = 0);
bool browsedatasetout(forms::tedit& edit, unsigned options = 0);  // false when cancelled
void browsedatasetoutlabeled(forms::tlabelededit& edit, unsigned options = 0);
void browsetextout(forms::tedit& edit, unsigned options = 0);

// A dialog's button row: OK answers Enter, Cancel answers Escape.
forms::tbutton* addokbutton(forms::tform& f, const char* caption = "OK", const char* name = "OKBtn");
forms::tbutton* addcancelbutton(forms::tform& f, const char* caption = "Cancel");

// The row into the form's OKBtn and CancelBtn; with Help, a HelpBtn after them.
template <class F>
void addokcancel(F& f, const char* ok, const char* cancel) {
  f.OKBtn = addokbutton(f, ok);
  f.CancelBtn = addcancelbutton(f, cancel);
}
template <class F>
void addokcancelhelp(F& f, const char* ok = "&OK", const char* cancel = "&Cancel") {
  addokcancel(f, ok, cancel);
  f.HelpBtn = f.buttons().template add<forms::tbutton>("HelpBtn", "&Help");
}

}  // namespace vt
