#pragma once
// The main window of the workbench as far as starting, dispatching and
// ending go: the settings read at the first activation, the data and scratch
// folders, the current-folder machinery with its recent-folders list, the
// recent-commands list and the option flags that the commands read, and the
// settings written back when the window is destroyed; and the window itself:
// the menu bar (generated from the menu table), the tool bar with the
// recent-commands box, the message memo between the folder tree at the left
// and the docking panel at the right, and the current-folder row at the
// bottom.
//
// Headless (scripted mode, the test driver) nothing is shown: the program
// calls FormActivate itself once the window exists.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/foldertree.h"
#include "platform/forms/menus.h"
#include "platform/forms/toolbars.h"
#include "platform/forms/windowplace.h"

namespace vt {

// Window bounds as the "MainForm" sub-key stores them, kept on the screen.
using forms::clampwindow;
using forms::windowbounds;

// The program's icon in the Qt resources; programiconresource makes sure
// they are loaded and gives the name.
inline constexpr const char* programicon = ":/vantor/vantor.png";
const char* programiconresource();

// Creates or overwrites folder + "/test_1234.txt" with one empty line; true
// when that worked. The probe is removed again.
bool canwritefolder(const std::string& folder);
// Makes folder the process's current folder; false when that fails.
bool changedirsafe(const std::string& folder);

class TMainForm : public forms::tform {
 public:
  // args: the command line after the program's name. Creation runs FormCreate.
  explicit TMainForm(std::vector<std::string> args = {});
  // FormDestroy, unless it has run already.
  ~TMainForm() override;

  // ---- what the start-up logic works on ---------------------------------
  forms::tmemo* Memo1;
  forms::tcombobox* CurrentDirectory;  // the current-folder box, most recent folder first
  forms::tcombobox* RecentCommands;    // handler names, oldest first
  forms::tmainmenu* MainMenu;
  forms::tmenuitem* Options1;
  forms::tmenuitem* DataChecking1;                 // "Data &Checking"
  forms::tmenuitem* DisplayGraphicalDendrograms1;  // "Display &Graphical Dendrograms"
  forms::tmenuitem* DisplayFullPathnames1;         // "Display &Full Pathnames"
  forms::tmenuitem* SmartDefaultNames1;            // "&Smart Default Names"
  forms::tmenuitem* LongLabels1;                   // "&Unicode labels"
  forms::tmenuitem* Repeat1;                       // "Repeat command"
  forms::tsavedialog* SaveDialog;
  forms::tsavedialog* SaveDialog1;
  forms::tsavedialog* SaveDialog2;
  forms::tsavedialog* SaveDialog3;
  forms::tsavedialog* TextSaveDialog;
  forms::topendialog* OpenDialog1;
  forms::topendialog* OpenDialogMulti;

  // ---- the window's controls ---------------------------------------------
  forms::ttoolbar* ToolBar1;                  // buttons of 32 x 26, left to right:
  forms::ttoolbutton* SpeedExit;              // "Exit"
  forms::ttoolbutton* SpeedSS;                // "Matrix spreadsheet editor" (xxxClick)
  forms::ttoolbutton* ImportFromSheetButton;  // "DL Editor -- Import text data from spreadsheet"
  forms::ttoolbutton* TextEditorButton;       // "Edit Text File"
  forms::ttoolbutton* DisplayButton;          // "D": "Display VANTOR Dataset"
  forms::ttoolbutton* SpeedButton1;           // "Alg": "Matrix algebra"
  forms::ttoolbutton* VistaneButton;          // "Visualize network with Vistane"
  forms::tseparator* RecentCommandsSplitter;  // between the buttons and RecentCommands
  forms::ttoolbutton* SpeedButton2;           // hidden
  forms::tfoldertree* dirlist;                // at the left, shown while CheckBox1 is checked
  forms::tpanel* Panel2;                      // at the right; windows dock into it
  forms::tpanel* Panel1;                      // at the bottom: CheckBox1, CurrentDirectory, SpeedNew
  forms::tcheckbox* CheckBox1;
  forms::ttoolbutton* SpeedNew;  // "Set Default Folder"
  forms::tedit* pDisplayfn;      // hidden; the Display button browses into it

  // The shared dataset dialogs of TStdDialogs, which lives with the
  // parameter dialogs; the shell sets their folder and file name once they
  // are bound here.
  void bindstddialogs(forms::tfiledialog* opendataset, forms::tfiledialog* savedataset);
  forms::tfiledialog* OpenDatasetDlg = nullptr;
  forms::tfiledialog* SaveDatasetDlg = nullptr;

  windowbounds bounds;  // read at the first activation, written at destruction
  std::vector<std::string> commandline;
  // The sample "datafiles" folder that a first start copies into the
  // documents folder; beside the program unless a test points elsewhere.
  std::string samplefolder;
  // Data > Display for the dataset named on the command line (given its
  // header file name); nothing is displayed while it is not set.
  std::function<void(const std::string& headerfile)> displaydataset;
  // The screen the window is kept on; the primary screen unless set.
  std::function<void(int& width, int& height)> screensize;

  // ---- the window's events ----------------------------------------------
  void FormCreate();
  // Every activation; the first one runs the start-up. An error in the
  // start-up is shown as an error box and the next activation starts over.
  void FormActivate();
  void FormClose() {}
  void FormResize() {}
  // Writes the settings back (once the start-up has read them) and erases
  // this run's numbered logs. Runs once.
  void FormDestroy();
  bool firstactivationpending() const { return firstactivation_; }

  // ---- current folder ---------------------------------------------------
  void RunChangeDir(const std::string& folder);
  std::string currdirtext() const;  // the selected entry, else the box's text
  void CurrentDirectoryKeyPress(char32_t& key);
  void CurrentDirectoryExit();
  void CurrentDirectorySelect();
  void CurrentDirectoryChange();
  void CurrentDirectoryDropDown();
  std::vector<std::string> folderlist() const { return CurrentDirectory->items(); }
  void CheckBox1Click();           // the folder tree shown while checked
  void dirlistClick();             // the tree opens the chosen folder
  void dirlistDblClick();          // RunChangeDir (the tree's folder)
  void DirectoryListBox1Change();  // the same, by name only

  // ---- the tool bar -------------------------------------------------------
  // Each button runs its published handler, so a subsystem that builds the
  // command behind a button publishes it under the button's handler name.
  // Until then the button does what its menu item does (and so says that it
  // is not yet available where that item is not built).
  void SpeedExitClick();              // as File > Exit: the window closes, the program ends
  void xxxClick();                    // the folder box's folder, then as Data > Data editors > Matrix editor
  void ImportFromSheetButtonClick();  // as Data > Import Excel > DL-type formats
  void TextEditorButtonClick();       // the folder box's folder, then as File > Text Editor
  void DisplayButtonClick();          // browses for a dataset, then displaydatasetlog
  void SpeedButton1Click();           // as Tools > Matrix Algebra
  void VistaneButtonClick();          // as Visualize > Vistane
  // Puts a form into the docking panel at the right (the output-log chooser).
  void dock(forms::tform& f);
  // Whether a window dragged to where f is should dock: its middle lies in
  // the right third of the main window.
  bool indockzone(const forms::tform& f) const;

  // ---- command dispatch -------------------------------------------------
  void setlastprocedure(const std::string& name);
  std::string getlastprocedure() const;  // empty before anything was recorded
  // Runs the published handler called name (any letter case), but only once
  // something has been recorded; true when a handler ran.
  bool executeprocedure(const std::string& name);
  // Runs a handler as its menu item does; false when no handler has the name.
  bool runhandler(const std::string& name);
  std::vector<std::string> recentcommands() const { return RecentCommands->items(); }
  void Repeat1Click();
  void RecentCommandsChange();
  void DisplayFullPathnames1Click();
  void SmartDefaultNames1Click();

 private:
  void buildwindow();
  void loadsettings();
  void firstactivation();
  void setdialogfolders(const std::string& folder);
  // Runs the menu handler that a button stands for; a handler that comes
  // back to the button while it runs gets the not-yet-available message.
  void runas(const std::string& button, const std::string& handler);
  // False when the list could not be written (said once for one list and
  // one reason).
  bool savefolderlist();

  std::string startfolder_;
  std::string folderlistfailure_;  // the refused list and its reason
  bool firstactivation_ = true;
  bool settingsloaded_ = false;
  bool destroyed_ = false;
};

// The main window of the program; nullptr while there is none.
extern TMainForm* MainForm;

// The toolbar's display of a chosen dataset; set by the module that builds
// it. While unset the Display button says it is not yet available.
extern std::function<void(const std::string& dataset)> displaydatasetlog;

// The default dataset of the shell's dialogs: the file name of SaveDialog and
// OpenDialogMulti, their initial folders and those of the shared dataset
// dialogs the current folder, and lastoutput := name.
void setdefaultfile(const std::string& name);

// The program block without its message loop: the settings unit, the
// application's title and the main window (MainForm). destroymainform ends
// it as the program does (FormDestroy, then the window goes).
TMainForm& createmainform(std::vector<std::string> args = {});
void destroymainform();

}  // namespace vt
