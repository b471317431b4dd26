#pragma once
// The published handlers of the main window: every menu item, toolbar button
// and hidden command is a handler found by its published name, ignoring
// letter case, so the recent-commands box and the test driver can run it by
// name. Names are kept as the menus spell them, typos included
// ("Dissimilatities1Click").
//
// One registry holds them all. Every handler of the menu table is there from
// the first use: it runs the command published under its name, then records
// itself and passes on the default file as its table entry says. A command
// that is not built yet says so. The window's own events (FormActivate, the
// folder box) are published directly.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vt {

class TMainForm;

using shellhandler = std::function<void(TMainForm&)>;
// The command behind a handler: it shows its dialog or runs its routine and
// returns the dataset name the routine hands back (empty when it hands back
// none). Recording and the default file are the handler's, not the command's.
using commandroutine = std::function<std::string(TMainForm&)>;

// A command that hands back no dataset, from a function or a member of the
// window taking nothing more.
template <class F>
commandroutine nodataset(F run) {
  return [run](TMainForm& f) {
    std::invoke(run, f);
    return std::string();
  };
}

class handlerregistry {
 public:
  // A later publication of the same name (any letter case) replaces the
  // earlier one; true when it did.
  bool publish(const std::string& name, shellhandler h);
  bool remove(const std::string& name);
  const shellhandler* find(const std::string& name) const;  // nullptr when unknown
  bool contains(const std::string& name) const { return find(name) != nullptr; }
  std::vector<std::string> names() const;  // as published, ordered ignoring case

 private:
  struct entry {
    std::string name;
    shellhandler run;
  };
  std::map<std::string, entry> entries_;  // by lower-case name
};

// The one registry of the program.
handlerregistry& publishedhandlers();
inline bool publishhandler(const std::string& name, shellhandler h) {
  return publishedhandlers().publish(name, std::move(h));
}

// The commands behind the handlers, by handler name (any letter case). A
// name the menu table does not know is also published as a plain handler
// that records nothing.
bool publishcommand(const std::string& handler, commandroutine run);
const commandroutine* findcommand(const std::string& handler);
bool removecommand(const std::string& handler);

// Back to the shell's own commands and handlers as at the first use, and no
// display routine: whatever the subsystems or a caller published is gone.
// The tests start each case from here, so none sees what another published.
void resetpublishedcommands();

// What a handler whose command is not built yet shows.
std::string notyetavailable(const std::string& handler);

}  // namespace vt
