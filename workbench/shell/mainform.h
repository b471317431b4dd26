#pragma once
// The main window of the workbench as far as starting, dispatching and
// ending go: the settings read at the first activation, the data and scratch
// folders, the current-folder machinery with its recent-folders list, the
// recent-commands list and the option flags that the commands read, and the
// settings written back when the window is destroyed. The window's layout
// (toolbar, panels, folder tree) and the menu tree are built on top of this.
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
#include "platform/forms/menus.h"

namespace vt {

// Window bounds as the "MainForm" sub-key stores them.
struct windowbounds {
  int height = 500, width = 700, left = 0, top = 0;
};
// Keeps a window on a screen of the given size: when it reaches past the
// right edge it moves to the left edge and takes the screen's width, and the
// same vertically.
windowbounds clampwindow(windowbounds b, int screenwidth, int screenheight);

// Creates or overwrites folder + "/test_1234.txt" with one empty line; true
// when that worked. The file is left in place.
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
  forms::tmainmenu* MainMenu1;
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
  void loadsettings();
  void firstactivation();
  void setdialogfolders(const std::string& folder);
  void savefolderlist() const;

  std::string startfolder_;
  bool firstactivation_ = true;
  bool settingsloaded_ = false;
  bool destroyed_ = false;
};

// The main window of the program; nullptr while there is none.
extern TMainForm* MainForm;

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
