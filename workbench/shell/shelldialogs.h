#pragma once
// The dialogs of the shell's own File, Options and Help commands. The small
// ones are made by their command for the one call; the log list, the scratch
// and output folder dialogs, technical support and the about box are made
// once and kept for the run (their accessors below).
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

namespace vt {

// The file name last given to the copy-output dialog ("UNTITLED" at start).
extern std::string copyoutputname;
// The log-file option, at most 9 characters ("OVERWRITE" at start); nothing reads it.
extern std::string logoption;

// A folder picker with a prompt that may create folders; the chosen folder,
// or the empty text when it is cancelled.
std::string choosefolder(const std::string& prompt, const std::string& start);

// A drive list bound to a folder tree. The tree lists ".." and the
// subfolders of its folder; a double click opens an entry, a single click
// selects it, and the chosen folder is the selected subfolder or else the
// open one. Typing a folder into the drive box opens it.
class tfoldertreeform : public forms::tform {
 public:
  tfoldertreeform(std::string classname, const std::string& caption);
  forms::tcombobox* DriveBox;
  forms::tlabel* DirLabel;  // the open folder
  forms::tlistbox* DirectoryListBox1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;

  const std::string& directory() const { return folder_; }
  void setdirectory(const std::string& folder);  // ignored when it is no folder
  std::string chosenfolder() const;

 protected:
  void addbuttons();

 private:
  void fill();
  std::string folder_;
};

class TDefaultDirectoryDlg : public tfoldertreeform {
 public:
  TDefaultDirectoryDlg();
};

class TNewDirDlg : public tfoldertreeform {
 public:
  TNewDirDlg();
  forms::tlabel* NewDirNameLabel;
  forms::tedit* NewDirName;
};

// The two dataset-name dialogs: an old and a new name, each with "..." and
// the same browse on a double click.
class tdatasetpairdlg : public forms::tform {
 public:
  tdatasetpairdlg(std::string classname, const std::string& caption, const std::string& oldcaption,
                  const std::string& newcaption, int helpcontext);
  forms::tedit* OldFn;
  forms::tbutton* OldFnBrowse;
  forms::tedit* NewFn;
  forms::tbutton* NewFnBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  int helpcontext;

  virtual void OldFnBrowseClick() = 0;
  virtual void NewFnBrowseClick() = 0;
};

// OldFn starts with lastoutput; each change of OldFn proposes it with "2"
// appended as the new name.
class TCopyFileDlg : public tdatasetpairdlg {
 public:
  TCopyFileDlg();
  void OldFnBrowseClick() override;
  void NewFnBrowseClick() override;
};

// OldFn starts with lastoutput and has the focus; browsing a new name that
// exists as a dataset says so.
class TRenameFileDlg : public tdatasetpairdlg {
 public:
  TRenameFileDlg();
  void OldFnBrowseClick() override;
  void NewFnBrowseClick() override;
};

// The numbered logs of this run, newest first; a click opens one in the text
// editor. Logs that are gone or unreadable are left out.
class TViewLogFile : public forms::tform {
 public:
  TViewLogFile();
  forms::tlistbox* LogList;
  void fill();
  const std::vector<int>& lognumbers() const { return numbers_; }
  void LogListClick();
  // Dragged onto the right part of the main window, it docks there and
  // fills its list again.
  void FormMoved();
  bool docked() const { return docked_; }

 private:
  std::vector<int> numbers_;  // the log of each entry
  bool docked_ = false;
};
TViewLogFile& viewlogform();

class TPageSizeDlg : public forms::tform {
 public:
  TPageSizeDlg();
  forms::tlabel* SizeLabel;
  forms::tedit* Size;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
};

class TSelectScratchFolder : public forms::tform {
 public:
  TSelectScratchFolder();
  forms::tradiogroup* FolderGroup;
  forms::tlabelededit* SpecifiedFolder;
  forms::tbutton* FolderBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  int helpcontext = 3990;

 private:
  void FolderGroupClick();
  bool quietchoice_ = false;  // selecting "Other" from the box or "..." runs no picker
};
TSelectScratchFolder& scratchfolderform();

class Tdefaultoutputfolderdlg : public forms::tform {
 public:
  Tdefaultoutputfolderdlg();
  forms::tlabel* DefaultOutputFolderLabel;
  forms::tedit* pDefaultOutputFolder;
  forms::tbutton* DefaultOutputFolderBrowse;
  forms::tlabel* BlankFolderNoteLabel;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;

 private:
  void OKBtnClick();
};
Tdefaultoutputfolderdlg& outputfolderform();

class TOptionsDlg : public forms::tform {
 public:
  TOptionsDlg();
  forms::tlabel* OptionLabel;
  forms::tcombobox* Option;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  int helpcontext = 5030;
};

class TOutputDialog : public forms::tform {
 public:
  explicit TOutputDialog(const std::string& prompt);
  forms::tlabel* Prompt;
  forms::tedit* OutputFn;
  forms::tsavedialog* SaveTextDialog;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
};

// The contact texts come from the workbench settings "SupportEmail",
// "SupportPhone" and "SupportEmailOther"; placeholders stand in until they
// are set. A click on an e-mail line opens a mail to it.
class Ttechsupportdlg : public forms::tform {
 public:
  Ttechsupportdlg();
  forms::tlabel* UnitedStatesLabel;
  forms::tbutton* EmailUS;
  forms::tlabel* Phone;
  forms::tlabel* OtherCountriesLabel;
  forms::tbutton* EmailOther;
  forms::tbutton* OKBtn;
  void refresh();                   // reads the settings again
  std::string emailus, emailother;  // empty: none set
};
Ttechsupportdlg& techsupportform();

class TAboutBox : public forms::tform {
 public:
  TAboutBox();
  forms::tlabel* ProgramIcon;  // the program's icon above the texts
  forms::tlabel* ProductName;
  forms::tlabel* Version;
  forms::tlabel* Copyright;
  forms::tbutton* OKButton;
};
TAboutBox& aboutbox();

// Placeholders of the contact settings.
inline constexpr const char* nosupportaddress = "(no support address set)";
inline constexpr const char* nosupportphone = "(no telephone number set)";

}  // namespace vt
