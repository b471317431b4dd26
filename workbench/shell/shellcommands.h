#pragma once
// The shell's own commands of the File, Options and Help menus, and the file
// steps behind them. The menu table's wrapper records each handler and passes
// on its default file; the commands here do neither.
#include <functional>
#include <string>
#include <vector>

#include "workbench/shell/dispatch.h"

namespace vt {

// Publishes every command below under its handler's name.
void publishfilecommands(const std::function<void(const std::string& handler, commandroutine run)>& add);
// Publishes the handlers of these commands that no menu entry has (SpeedNewClick).
void publishfilehandlers(handlerregistry& r);

// ---- file steps ----------------------------------------------------------------

// Copies the header and data files of oldname onto those of newname (as
// given; the caller applies the output folder). Both are written to
// temporary files beside the targets first and only then moved into place,
// so a failed copy leaves an existing target whole. A target that is the
// source itself (by its resolved path) is refused. Shows its own messages;
// true when the dataset was copied.
bool copydataset(const std::string& oldname, const std::string& newname);
// Moves the header, then the data file of oldname to newname. Both old files
// must exist and neither new one; when the data move fails the header goes
// back. Shows its own messages; true when the dataset was renamed.
bool renamedataset(const std::string& oldname, const std::string& newname);
// Runs between the header move and the data move of renamedataset when set;
// lets tests make the second move fail after the checks passed.
extern std::function<void()> betweenrenamemoves;
// Makes the folder name inside folder (one level only); true when it was made.
bool makefolder(const std::string& folder, const std::string& name);
// Copies (mode 'O') or appends after an empty line (mode 'A') the last log
// written, number logcounter, to target. 0, or the failure code after an
// error box ("ERROR: No output log found." when there is no log to read).
// Blanks around target are dropped; a blank target is the empty name.
std::int32_t copylastlog(const std::string& target, char mode);

// ---- commands --------------------------------------------------------------------

class TMainForm;

void changedefaultfolder(TMainForm& f);  // SetDefaultDir1Click, SpeedNewClick
void setdefclick(TMainForm& f);
void createnewfolder(TMainForm& f);
void copyvantorfile(TMainForm& f);
void renamevantorfile(TMainForm& f);
void printsetup(TMainForm& f);
void starttexteditor(TMainForm& f);
void openpreviouslog(TMainForm& f);
void exitprogram(TMainForm& f);
void toggledatachecking(TMainForm& f);
void togglegraphicaldendrograms(TMainForm& f);
void toggleunicodelabels(TMainForm& f);
void widthofcolumns(TMainForm& f);
bool pagesizecommand(TMainForm& f);  // false on Cancel
void scratchfoldercommand(TMainForm& f);
void outputfoldercommand(TMainForm& f);
bool logfileoptions(TMainForm& f);  // false on Cancel
void copylogfile(TMainForm& f, bool append);
void helptopics(TMainForm& f);
void tutorial(TMainForm& f);
void technicalsupport(TMainForm& f);
void aboutcommand(TMainForm& f);

// The texts a command shows where the platform has no counterpart.
inline constexpr const char* nosamedataset = "ERROR: A dataset cannot be copied onto itself: ";
inline constexpr const char* notutorial = "No tutorial address is set (setting \"TutorialAddress\").";

}  // namespace vt
