#pragma once
// The dialog of ulaunchers.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "workbench/exchange/ulaunchers.h"

namespace vt {

// The layout both launch dialogs share: a file to run, with its history, and
// the program that runs it, each with a browse button.
class tlaunchdialog : public forms::tform {
 public:
  forms::tgroupbox* ParametersGroup;
  forms::tlabel* filelabel;
  forms::tcombobox* filebox;  // editable; its list is the history
  forms::tbutton* filebrowse;
  forms::tlabel* programlabel;
  forms::tedit* programbox;
  forms::tbutton* programbrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::topendialog* OpenDialog1;  // the file to run
  forms::topendialog* OpenDialog2;  // the program

  // OK only once the program box names a program that can be started.
  void OKBtnClick();
  void filebrowseClick();
  void programbrowseClick();

 protected:
  struct names {
    const char* classname;
    const char* caption;
    const char* filecaption;
    const char* filebox;
    const char* programcaption;
    const char* programbox;
    const char* filefilter;
  };
  explicit tlaunchdialog(const names& n);
};

class TLaunchMageDlg : public tlaunchdialog {
 public:
  TLaunchMageDlg();
  forms::tcombobox* pmagefile;
  forms::tedit* pmageprogram;
};

class TLaunchPajekDlg : public tlaunchdialog {
 public:
  TLaunchPajekDlg();
  forms::tcombobox* ppajekfile;
  forms::tedit* ppajekprogram;
};

// "Locate Helper Applications": the one place that stores the helper paths.
class TLocateHelperApps : public forms::tform {
 public:
  TLocateHelperApps();
  forms::tgroupbox* ProgramsGroup;
  forms::tedit* pVistane;
  forms::tedit* pMage;
  forms::tedit* pPajek;
  forms::tedit* pTextEditor;
  forms::tbutton* pVistaneBrowse;
  forms::tbutton* pMageBrowse;
  forms::tbutton* pPajekBrowse;
  forms::tbutton* pTextEditorBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::topendialog* OpenProgramDialog;
  std::string curdir;      // the process's current folder at activation
  bool activated = false;  // since the form was last shown

  // The boxes show the settings, at the first activation of a showing only:
  // coming back from a file dialog or another window keeps what was typed
  // and the folder remembered before it.
  void FormActivate();
  // Each box that names a program replaces its setting, the others are
  // reported; then all four settings are stored under the shared key.
  void OKBtnClick();
  void FormClose();  // back to the remembered folder
  void browse(forms::tedit& box);
};

}  // namespace vt
