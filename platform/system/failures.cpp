/*
 * Keeps a stack of running commands and a list of logs cut short, and turns an exception into an
 * error box. A scope pushes its name for its lifetime, and a report uses the innermost name before
 * showing and emptying the log list. The list is also cleared when the outermost scope starts and
 * ends, so logs do not carry over from one command to the next. The failure and refused-save
 * counters are separate and only grow.
 */
#include "platform/system/failures.h"

#include <cstdio>
#include <new>
#include <utility>

#include "platform/system/messages.h"
#include "platform/system/progress.h"

namespace vt::sys {

namespace {

struct scopeentry {
  std::string name;
  std::string dialog;  // the first modal form shown inside the scope
};
std::vector<scopeentry>& scopes() {
  static std::vector<scopeentry> s;
  return s;
}

struct cutshort {
  std::string path;
  std::function<void()> show;
};
std::vector<cutshort>& kept() {
  static std::vector<cutshort> k;
  return k;
}

}  // namespace

commandscope::commandscope(std::string name) : name_(std::move(name)) {
  if (scopes().empty()) kept().clear();
  scopes().push_back({name_, {}});
}

commandscope::~commandscope() {
  scopes().pop_back();
  if (scopes().empty()) kept().clear();
}

std::string currentcommand() {
  // Scopes without a name are passed over, so the nearest named one outside them answers.
  for (auto it = scopes().rbegin(); it != scopes().rend(); ++it)
    if (!it->name.empty()) return it->name;
  return {};
}

void notecommanddialog(const std::string& caption) {
  if (scopes().empty() || caption.empty()) return;
  for (const auto& s : scopes())
    if (!s.dialog.empty()) return;  // a later dialog is a question of the same command
  // The caption belongs to the innermost scope and disappears with it, after which an outer scope
  // can note another dialog.
  scopes().back().dialog = caption;
}

std::string commandtitle() {
  for (auto it = scopes().rbegin(); it != scopes().rend(); ++it)
    if (!it->dialog.empty()) return it->dialog;
  return currentcommand();
}

std::string failuretext(const std::string& command, const std::exception& e) {
  // The text of what() for bad_alloc depends on the library, so a fixed sentence replaces it.
  std::string reason = dynamic_cast<const std::bad_alloc*>(&e) ? "Unable to allocate memory." : e.what();
  if (reason.empty()) reason = "an unknown error.";
  return (command.empty() ? std::string("Error") : "Error in " + command) + ": " + reason;
}

namespace {
unsigned long long noted = 0, refusedsaves = 0;
}  // namespace

void notefailure() { ++noted; }

unsigned long long failuresnoted() { return noted; }

void notesaverefused() { ++refusedsaves; }

unsigned long long savesrefused() { return refusedsaves; }

void keepcutshortlog(const std::string& path, std::function<void()> show) { kept().push_back({path, std::move(show)}); }

std::vector<std::string> cutshortlogs() {
  std::vector<std::string> out;
  for (const auto& k : kept()) out.push_back(k.path);
  return out;
}

void reportfailure(const std::exception& e) { reportfailure(e, currentcommand()); }

void reportfailure(const std::exception& e, const std::string& command) {
  try {
    // The person stopped the command: nothing failed, so no box.
    if (!dynamic_cast<const stoprequested*>(&e)) messagebox(msgkind::error, failuretext(command, e));
    // The list is emptied before any log is shown, so a show function that keeps another log or
    // reports a failure does not disturb this loop. The clear is needed because a moved-from
    // vector has unspecified contents.
    std::vector<cutshort> logs = std::move(kept());
    kept().clear();
    // An exception from one show function ends the loop, and the original failure is then written
    // to standard error.
    for (auto& l : logs)
      if (l.show) l.show();
  } catch (...) {
    // The box itself failed: standard error is the last place left to say it.
    std::fputs((failuretext(command, e) + "\n").c_str(), stderr);
  }
}

}  // namespace vt::sys
