#pragma once
// The File menu's own dialogs and the commands over them: "Select Default
// Folder", "Find Program" and the Mage export with its program. The
// commands take the answers as arguments, so they run without a window too.
#include <cstdint>
#include <string>

#include "platform/forms/controls.h"

namespace vt::forms {
class tfoldertree;
}

namespace vt::drawing {

class tdrawsession;

class TDefaultFolderDlg : public forms::tform {
 public:
  TDefaultFolderDlg();
  forms::tcombobox* DriveComboBox1;
  forms::tfoldertree* DirectoryListBox1;
  forms::tcheckbox* SetAsDefault;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  // Shown at folder; on OK the chosen folder and the box. False on Cancel.
  bool ask(const std::string& folder, std::string& chosen, bool& setasdefault);
};

// OK of the dialog: the folder becomes the current folder and where the
// open-file dialogs start; with setasdefault also the default folder, and
// "DefaultFolder" is written at once. False (nothing changes) when it is
// no folder.
bool applydefaultfolder(tdrawsession& s, const std::string& folder, bool setasdefault);

class TFindProgramDlg : public forms::tform {
 public:
  TFindProgramDlg();
  forms::tlabel* PromptLabel;
  forms::tedit* ProgramFn;
  forms::tbutton* BrowseBtn;
  forms::tbutton* ExitBtn;
};
// "Find NAME program": the edit's text however the dialog was closed.
std::string findprogram(const std::string& name);

// The Mage program the session's path names, when it is an existing
// executable file; empty otherwise.
std::string mageprogram(const tdrawsession& s);
// The kinemage file a network's export goes to by default: the network's
// file name (the one the caption names) with ".kin" in its folder;
// "FromVistane.kin" in the current folder for a network read from no file.
std::string defaultmagefile(const tdrawsession& s);
// Save Data As > Mage and Launch Mage: the file chosen by choose (the save
// dialog, given the default name; an empty answer ends the command) or,
// without choose (Launch), the default; the program looked for (asked with
// findprogram when missing; still missing, Launch ends there) and its path
// kept; the file written; the program, when there is one, started on it
// with an argument list; then "Saved mage file <name> in folder <folder>",
// with " No Mage program was found to show it." when there is none. ask
// stands for the finder dialog.
bool exporttomagecommand(tdrawsession& s, const std::function<std::string(const std::string&)>& ask,
                         const std::function<std::string(const std::string&)>& choose = {});
extern const char* const nomageprogramnote;

}  // namespace vt::drawing
