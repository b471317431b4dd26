#pragma once
// The programs outside the workbench: the drawing program vistane, the Mage
// viewer and the Pajek program. Where the workbench looks for them, the
// dialogs in which the user names them, how each is started, and the
// hand-over of the current folder to the drawing program.
//
// A program is started only after it was found as an executable file, with
// the file it is given as one argument word, never through a command shell
// and never with quotes added around the name; a program that cannot be
// found or started is reported. Helper programs come from the user's own
// settings (and the drawing program also from beside the workbench).
#include <cstdint>
#include <string>
#include <vector>

#include "core/names/uregistry.h"

namespace vt {

class TMainForm;

// ---- state of the launch module ---------------------------------------------

extern std::string magefile;   // the kinemage file last launched, or last written by the Mage export
extern std::string pajekfile;  // the Pajek network file last launched, without quotes
// The history lists of the launch dialogs' file boxes: every launched file,
// duplicates kept, for the whole run.
extern std::vector<std::string> magehistory;
extern std::vector<std::string> pajekhistory;

// ---- finding and starting programs -------------------------------------------

enum class programstate { found, missing, notexecutable };
// Whether program (a path, or a name on PATH, also without ".exe") can be
// started: found, missing (also the empty name), or a path that names a file
// without permission to run it.
programstate checkprogram(const std::string& program);
// The default text editor setting ("notepad.exe"), which hands files to the
// desktop's opener where no such program exists.
bool isdefaulttexteditor(const std::string& editor);
// Starts program with args in the process's current folder, in the window
// state showcmd (sw_... of core/names/uregistry.h). When it cannot be found or
// started: the error "Unable to run " + program, and false.
bool runhelperprogram(const std::string& program, const std::vector<std::string>& args,
                      std::int32_t showcmd = sw_shownormal);

// ---- the dialogs ------------------------------------------------------------------

// Each showing builds its dialog: what the dialogs keep between showings
// (the files, the paths, the history) lives in the module, and a form that
// outlived the program's main would be torn down after Qt's own state.
// Shows the locator; true when it was closed with OK.
bool showlocatehelperapps();

// ---- the launchers ----------------------------------------------------------------

// The Mage launch dialog, then Mage on the chosen kinemage file.
void launchmage();
// The Pajek launch dialog, then Pajek on the chosen network file.
void launchpajek();
// True when the drawing program can be found: beside the workbench, then
// the vistanepath setting, then on PATH. vistanepath becomes the one found.
bool findvistane();
// The hand-over value (the process's current folder), then vistane with no
// arguments. The error "Unable to run " + vistanepath when either fails;
// the program is not started without its hand-over.
bool launchvistane();
// Visualize > Vistane: finds the drawing program (asking for it through the
// locator when it is not found) and launches it.
void drawvistane();
// The hidden handlers: the program is checked (asking for it through the
// locator when it is missing), then the export whose handler is given runs.
void magebutton(TMainForm& f);
void pajekbutton(TMainForm& f);

// Publishes the launchers' commands under their handler names.
void registerlaunchers();

}  // namespace vt
