#pragma once
// The main window's menu bar, generated from the menu table.
#include <string>

namespace vt {

class TMainForm;
struct menuentry;

// Builds every item of the table into the window's main menu, in table
// order: captions, shortcuts and visibility as the table gives them; an
// item's click runs its handler. Item names are the handler's name without
// "Click" ("Degree1" for Degree1Click); items without a handler get a name
// from their caption.
void buildmainmenu(TMainForm& f);

// The name the menu item of an entry with a handler carries; empty for one
// without (buildmainmenu names those from their caption).
std::string menuitemname(const menuentry& e);

}  // namespace vt
