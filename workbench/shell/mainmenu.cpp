#include "workbench/shell/mainmenu.h"

#include <QAction>

#include <map>
#include <set>
#include <vector>

#include "workbench/shell/mainform.h"
#include "workbench/shell/menutable.h"

namespace vt {

namespace {

using forms::tmenuholder;
using forms::tmenuitem;

// The menus of the bar by their caption, with the names the program gives them.
const std::map<std::string, std::string> topnames = {
    {"&File", "File1"},       {"&Data", "Data1"},           {"Trans&form", "Transform1"}, {"&Tools", "Tools1"},
    {"&Network", "Network1"}, {"&Visualize", "Visualize1"}, {"&Options", "Options1"},     {"&Help", "Help1"}};

std::string alnum(const std::string& caption) {
  std::string out;
  for (char c : caption)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
  if (out.empty() || (out[0] >= '0' && out[0] <= '9')) out = "N" + out;
  return out;
}

std::string handlerbase(const std::string& handler) {
  const std::string suffix = "Click";
  if (handler.size() > suffix.size() && handler.compare(handler.size() - suffix.size(), suffix.size(), suffix) == 0)
    return handler.substr(0, handler.size() - suffix.size());
  return handler + "Item";
}

// The one item that answers each shortcut in the window. Two actions with
// one key make Qt run neither ("ambiguous shortcut"), so a key carried twice
// goes to its first item in menu order, and F1 to the help item.
std::map<std::string, const menuentry*> shortcutowners() {
  std::map<std::string, const menuentry*> owners;
  for (const menuentry& e : menutable())
    if (*e.path && *e.shortcut) owners.emplace(e.shortcut, &e);
  for (const menuentry& e : menutable())
    if (*e.path && std::string(e.handler) == "HelpTopics1Click" && *e.shortcut) owners[e.shortcut] = &e;
  return owners;
}

}  // namespace

std::string menuitemname(const menuentry& e) { return *e.handler ? handlerbase(e.handler) : std::string(); }

void buildmainmenu(TMainForm& f) {
  // Names the handlers give their items are taken first, so a generated
  // name never takes one of them.
  std::set<std::string> taken;
  for (const menuentry& e : menutable())
    if (*e.path && *e.handler) taken.insert(menuitemname(e));
  auto freshname = [&taken](const std::string& caption) {
    std::string base = alnum(caption);
    for (int k = 1;; ++k) {
      std::string name = base + std::to_string(k);
      if (taken.insert(name).second) return name;
    }
  };

  // The item last made for each caption path: a later item of the same path
  // (Tools > "Scatter&plot" as a hidden submenu after the visible item) takes
  // the sub-items that follow it.
  std::map<std::string, tmenuholder*> made;
  const auto owners = shortcutowners();
  for (const menuentry& e : menutable()) {
    if (!*e.path) continue;
    std::vector<std::string> p = menupath(e);
    tmenuholder* parent = f.MainMenu;
    std::string key;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
      key += (i ? " > " : "") + p[i];
      auto it = made.find(key);
      if (it == made.end()) {
        // A menu of the bar (the table has no rows of its own for them).
        auto top = topnames.find(p[i]);
        std::string name = top != topnames.end() ? top->second : freshname(p[i]);
        taken.insert(name);
        tmenuitem* m = parent->additem(name, p[i]);
        it = made.emplace(key, m).first;
      }
      parent = it->second;
    }
    key += (p.size() > 1 ? " > " : "") + p.back();
    std::string name = *e.handler ? menuitemname(e) : freshname(p.back());
    tmenuitem* item = parent->additem(name, p.back(), e.shortcut);
    if (e.hidden) item->setvisible(false);
    // The others show their key and take it only while their own menu is open.
    if (*e.shortcut && owners.at(e.shortcut) != &e) item->setlocalshortcut(true);
    if (*e.handler) {
      std::string handler = e.handler;
      item->onclick = [&f, handler] { f.runhandler(handler); };
    }
    made[key] = item;
  }
}

}  // namespace vt
