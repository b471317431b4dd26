#pragma once
// The main menu as data: every item of the workbench's menus in menu order
// (separators left out), then the published handlers that no item is bound
// to. The menus are generated from it, and each handler's recording and
// default file follow its entry. Captions, names and record texts are kept
// exactly as the program has always spelt them, typos included.
#include <string>
#include <vector>

namespace vt {

// What an item's handler does.
enum class menuaction {
  submenu,        // an item that only opens its sub-items
  runs,           // calls the run routine named in target
  shows,          // shows the form named in target, modally
  showsnonmodal,  // shows the form named in target and returns at once
  as,             // does what the handler named in target does
  nothing,        // does nothing
  own,            // one of the shell's own commands
};

// What the handler passes to setdefaultfile after the command.
enum class defaultfile {
  none,        // setdefaultfile is not called
  lastoutput,  // lastoutput as the command left it
  returned,    // the name the run routine handed back
  empty,       // an empty name
};

struct menuentry {
  // Captions from the menu bar down, joined by " > " ("&" marks the access
  // key); empty for a handler without an item.
  const char* path;
  const char* shortcut;  // "Ctrl+F", "Alt+Backspace", "F1" or empty
  bool hidden;           // the item exists but is not shown
  const char* handler;   // empty for an item without one
  menuaction action;
  const char* target;  // the routine, form or handler of action
  const char* record;  // the text passed to setlastprocedure; empty: nothing
  defaultfile deffile;
};

const std::vector<menuentry>& menutable();
// The entry of a handler (any letter case); nullptr when the table has none.
const menuentry* findmenuentry(const std::string& handler);
// The captions of an entry's path.
std::vector<std::string> menupath(const menuentry& e);
// The path as a person reads it: "Data > Random > Matrix ...".
std::string menupathtext(const menuentry& e);

}  // namespace vt
