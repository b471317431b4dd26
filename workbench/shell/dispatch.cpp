#include "workbench/shell/dispatch.h"

#include "workbench/shell/mainform.h"

namespace vt {

namespace {

std::string folded(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The handlers of the start-up and dispatch logic itself. The window's
// creation and destruction are steps of the program, not commands, so they
// are left out.
void publishshellhandlers(handlerregistry& r) {
  r.publish("FormActivate", [](TMainForm& f) { f.FormActivate(); });
  r.publish("FormClose", [](TMainForm& f) { f.FormClose(); });
  r.publish("FormResize", [](TMainForm& f) { f.FormResize(); });
  r.publish("CurrentDirectoryExit", [](TMainForm& f) { f.CurrentDirectoryExit(); });
  r.publish("CurrentDirectorySelect", [](TMainForm& f) { f.CurrentDirectorySelect(); });
  r.publish("CurrentDirectoryChange", [](TMainForm& f) { f.CurrentDirectoryChange(); });
  r.publish("CurrentDirectoryDropDown", [](TMainForm& f) { f.CurrentDirectoryDropDown(); });
  r.publish("Repeat1Click", [](TMainForm& f) { f.Repeat1Click(); });
  r.publish("RecentCommandsChange", [](TMainForm& f) { f.RecentCommandsChange(); });
  r.publish("DisplayFullPathnames1Click", [](TMainForm& f) { f.DisplayFullPathnames1Click(); });
  r.publish("SmartDefaultNames1Click", [](TMainForm& f) { f.SmartDefaultNames1Click(); });
}

}  // namespace

bool handlerregistry::publish(const std::string& name, shellhandler h) {
  auto [it, added] = entries_.insert_or_assign(folded(name), entry{name, std::move(h)});
  return !added;
}

bool handlerregistry::remove(const std::string& name) { return entries_.erase(folded(name)) > 0; }

const shellhandler* handlerregistry::find(const std::string& name) const {
  auto it = entries_.find(folded(name));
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
