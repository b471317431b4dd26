#pragma once
// The published handlers of the main window: every menu item, toolbar button
// and hidden command is a handler found by its published name, ignoring
// letter case, so the recent-commands box and the test driver can run it by
// name. Names are kept as the menus spell them, typos included
// ("Dissimilatities1Click").
//
// One registry holds them all. The menu tables publish their handlers into
// it; a command built before its menu exists publishes its own. The shell's
// own handlers (Repeat1Click, the naming options, the window's events) are
// there from the first use.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vt {

class TMainForm;

using shellhandler = std::function<void(TMainForm&)>;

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

}  // namespace vt
