#include "workbench/shell/dispatch.h"

#include <map>
#include <utility>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "platform/system/messages.h"
#include "workbench/shell/mainform.h"
#include "workbench/shell/menutable.h"
#include "workbench/shell/shellcommands.h"

namespace vt {

namespace {

using commandmap = std::map<std::string, commandroutine>;  // by lower-case handler name

std::string nothing(TMainForm&) { return {}; }

// The commands of the shell itself, there before any subsystem publishes.
void publishshellcommands(commandmap& r) {
  auto add = [&r](const std::string& name, commandroutine run) {
    r.insert_or_assign(asciilower(name), std::move(run));
  };
  add("Repeat1Click", nodataset(&TMainForm::Repeat1Click));
  add("DisplayFullPathnames1Click", nodataset(&TMainForm::DisplayFullPathnames1Click));
  add("SmartDefaultNames1Click", nodataset(&TMainForm::SmartDefaultNames1Click));
  add("CurrentDirectoryDropDown", nodataset(&TMainForm::CurrentDirectoryDropDown));
  add("DirectoryListBox1Change", nodataset(&TMainForm::DirectoryListBox1Change));
  publishfilecommands(add);
  // The items whose handler does nothing, or nothing but pass on a default file.
  for (const menuentry& e : menutable())
    if (*e.handler && e.action == menuaction::nothing) add(e.handler, nothing);
  add("Draw1Click", nothing);
  add("ExternalMeasures1Click", nothing);
  add("OCTOverallChangeTendencies1Click",
      nodataset([](TMainForm&) { sys::messagebox(sys::msgkind::information, "Not yet implemented."); }));
}

commandmap& commands() {
  static commandmap r = [] {
    commandmap m;
    publishshellcommands(m);
    return m;
  }();
  return r;
}

// The command as the person chose it: the menu path without the dots of a
// dialog ("Network > Cohesion > Density"), else the handler's name.
std::string commandname(const menuentry& e) {
  std::string what = *e.path ? menupathtext(e) : std::string(e.handler);
  while (!what.empty() && (what.back() == '.' || what.back() == ' ')) what.pop_back();
  return what.empty() ? std::string(e.handler) : what;
}

// A handler of the menu table: the command, then the entry's two steps,
// whether the command was carried out, failed or was cancelled. What the
// command lets escape is reported here, naming it.
void runentry(const menuentry& e, TMainForm& f) {
  std::string handler = e.handler;
  if (e.action == menuaction::as) handler = e.target;
  const commandroutine* c = findcommand(handler);
  if (!c) {
    sys::messagebox(sys::msgkind::information, notyetavailable(e.handler));
    return;
  }
  commandroutine run = *c;  // the command may publish over itself
  std::string returned;
  {
    sys::commandscope scope(commandname(e));
    try {
      returned = run(f);
    } catch (const forms::escript&) {
      throw;  // a scripted run without the answer it needs ends the run
    } catch (const std::exception& x) {
      // The box and the log so far; the command is still recorded, so it
      // can be repeated.
      sys::reportfailure(x);
    }
  }
  if (*e.record) f.setlastprocedure(e.record);
  switch (e.deffile) {
    case defaultfile::none:
      break;
    case defaultfile::lastoutput:
      setdefaultfile(lastoutput);
      break;
    case defaultfile::returned:
      setdefaultfile(returned);
      break;
    case defaultfile::empty:
      setdefaultfile("");
      break;
  }
}

// The handlers of the start-up and dispatch logic itself and of the menu
// table. The window's creation and destruction are steps of the program,
// not commands, so they are left out.
void publishshellhandlers(handlerregistry& r) {
  r.publish("FormActivate", [](TMainForm& f) { f.FormActivate(); });
  r.publish("FormClose", [](TMainForm& f) { f.FormClose(); });
  r.publish("FormResize", [](TMainForm& f) { f.FormResize(); });
  r.publish("CurrentDirectoryExit", [](TMainForm& f) { f.CurrentDirectoryExit(); });
  r.publish("CurrentDirectorySelect", [](TMainForm& f) { f.CurrentDirectorySelect(); });
  r.publish("CurrentDirectoryChange", [](TMainForm& f) { f.CurrentDirectoryChange(); });
  r.publish("RecentCommandsChange", [](TMainForm& f) { f.RecentCommandsChange(); });
  publishfilehandlers(r);
  for (const menuentry& e : menutable())
    if (*e.handler) r.publish(e.handler, [&e](TMainForm& f) { runentry(e, f); });
}

}  // namespace

bool publishcommand(const std::string& handler, commandroutine run) {
  auto [it, added] = commands().insert_or_assign(asciilower(handler), std::move(run));
  if (!findmenuentry(handler))
    publishhandler(handler, [handler](TMainForm& f) {
      if (const commandroutine* c = findcommand(handler)) {
        commandroutine run = *c;
        run(f);
      }
    });
  return !added;
}

const commandroutine* findcommand(const std::string& handler) {
  auto it = commands().find(asciilower(handler));
  return it == commands().end() ? nullptr : &it->second;
}

bool removecommand(const std::string& handler) { return commands().erase(asciilower(handler)) > 0; }

void resetpublishedcommands() {
  commands().clear();
  publishshellcommands(commands());
  publishedhandlers() = handlerregistry();
  publishshellhandlers(publishedhandlers());
  displaydatasetlog = nullptr;
}

std::string notyetavailable(const std::string& handler) {
  const menuentry* e = findmenuentry(handler);
  std::string what = e && *e->path ? menupathtext(*e) : handler;
  return what + " is not yet available in this version.";
}

bool handlerregistry::publish(const std::string& name, shellhandler h) {
  auto [it, added] = entries_.insert_or_assign(asciilower(name), entry{name, std::move(h)});
  return !added;
}

bool handlerregistry::remove(const std::string& name) { return entries_.erase(asciilower(name)) > 0; }

const shellhandler* handlerregistry::find(const std::string& name) const {
  auto it = entries_.find(asciilower(name));
  return it == entries_.end() ? nullptr : &it->second.run;
}

std::vector<std::string> handlerregistry::names() const {
  std::vector<std::string> out;
  for (const auto& [key, e] : entries_) out.push_back(e.name);
  return out;
}

handlerregistry& publishedhandlers() {
  static handlerregistry r = [] {
    handlerregistry h;
    publishshellhandlers(h);
    return h;
  }();
  return r;
}

}  // namespace vt
