#pragma once
// What the windows of the text and report subsystem need of the workbench's
// shell, which they cannot link: the shell fills these hooks when its main
// window is made. Without a shell (another program, a test) each service
// falls back as said beside it. Kernels report progress through
// platform/system/progress.h instead, which the shell's waiting window
// implements.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/controls.h"

namespace vt {

// A message window the caller changes as work proceeds; it closes when released.
class shellmessage {
 public:
  virtual ~shellmessage() = default;
  virtual void setline(const std::string& line) = 0;
};

struct shellservices {
  // The main window's text save dialog: true when a name was confirmed,
  // which then is in filename (filename also gives the name it starts with).
  std::function<bool(std::string& filename)> textsave;
  // The shared "open dataset" dialog into an edit field, with extra options.
  std::function<void(forms::tedit& edit, unsigned options)> browsedatasetin;
  // The default dataset of the shell's dialogs and the last dataset used.
  std::function<void(const std::string& name)> setdefaultfile;
  // The label picker on a header file name and a label kind ("R", "C",
  // "M"): true when confirmed, with the 1-based positions in result.
  std::function<bool(const std::string& fname, const std::string& labtype, std::string& result)> selectlabels;
  // The current file name of the shared "open dataset" dialog.
  std::function<std::string()> opendatasetname;
  // The tick of "Display &Graphical Dendrograms".
  std::function<bool()> graphicaldendrograms;
  std::function<void(bool on)> setgraphicaldendrograms;
  // The small "Message" window, shown without waiting; released to close it.
  std::function<std::unique_ptr<shellmessage>(const std::string& line)> showmessage;
  // The waiting window with its gauge hidden, and its closing.
  std::function<void(const std::string& message, std::int64_t maximum, std::int64_t steps)> showwaiting;
  std::function<void()> closewaiting;
  // The help topic of a context number.
  std::function<void(int context)> help;
  // A line added to the main window's message memo.
  std::function<void(const std::string& line)> addmemoline;
};

void setshellservices(shellservices s);
void clearshellservices();  // back to the fallbacks
const shellservices& currentshellservices();

// What the windows call.
// Fallback: a save dialog of its own with the text filter.
bool runtextsavedialog(std::string& filename);
// Fallback: nothing happens and the field is unchanged.
void shellbrowsedatasetin(forms::tedit& edit, unsigned options = 0);
// Fallback: lastoutput := name.
void shellsetdefaultfile(const std::string& name);
// Fallback: false, result empty.
bool shellselectlabels(const std::string& fname, const std::string& labtype, std::string& result);
// Fallback: empty.
std::string shellopendatasetname();
// Fallback: a flag of this module, on at start like the menu item.
bool displaygraphicaldendrograms();
void setdisplaygraphicaldendrograms(bool on);
// Fallback: no window (nullptr).
std::unique_ptr<shellmessage> shellshowmessage(const std::string& line);
// Fallback: nothing.
void shellshowwaiting(const std::string& message, std::int64_t maximum, std::int64_t steps);
void shellclosewaiting();
// Fallback: scripted runs record "help <context>", others do nothing.
void shellhelp(int context);
// Fallback: nothing.
void shelladdmemoline(const std::string& line);

// The filter of text save dialogs.
inline constexpr const char* textsavefilter = "Text file (*.txt; *.prn)|*.txt;*.prn|All files (*.*)|*.*";

}  // namespace vt
