/*
 * Forwards requests from the text and report windows to whichever hooks the shell has installed,
 * and supplies a fallback where a hook is empty. One shared table holds the hooks, and each call
 * tests its own hook at that moment, so installing or clearing the table takes effect on the next
 * call. A partly filled table is allowed: each missing entry falls back by itself.
 */
#include "textforms/shellservices.h"

#include <memory>

#include "core/general/ucommon.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/script.h"
#include "platform/system/scripted.h"

namespace vt {

namespace {

// A local static is built on first use, so the table is ready even if a hook is installed during
// static initialisation of another module.
shellservices& services() {
  static shellservices s;
  return s;
}

bool dendrogramflag = true;

}  // namespace

// Replaces the whole table rather than merging: a hook left empty in s is lost even if it was
// installed before.
void setshellservices(shellservices s) { services() = std::move(s); }
void clearshellservices() { services() = shellservices{}; }
const shellservices& currentshellservices() { return services(); }

bool runtextsavedialog(std::string& filename) {
  if (services().textsave) return services().textsave(filename);
  // The fallback dialog is made at the first request and kept for later ones, so the name must be
  // set afresh before each run. On cancel the caller's filename is left as it was.
  static std::unique_ptr<forms::tsavedialog> own;
  if (!own) {
    own = std::make_unique<forms::tsavedialog>(nullptr, "TextSaveDialog");
    own->filter = textsavefilter;
  }
  own->filename = filename;
  if (!own->execute()) return false;
  filename = own->filename;
  return true;
}

std::string shellopendatasetname() { return services().opendatasetname ? services().opendatasetname() : std::string(); }

void shellbrowsedatasetin(forms::tedit& edit, unsigned options) {
  if (services().browsedatasetin) services().browsedatasetin(edit, options);
}

void shellsetdefaultfile(const std::string& name) {
  if (services().setdefaultfile) services().setdefaultfile(name);
  else lastoutput = name;
}

bool shellselectlabels(const std::string& fname, const std::string& labtype, std::string& result) {
  // Cleared before the hook is tested, so a caller that reuses a string never sees old positions
  // after the fallback's false.
  result.clear();
  if (!services().selectlabels) return false;
  return services().selectlabels(fname, labtype, result);
}

bool displaygraphicaldendrograms() {
  if (services().graphicaldendrograms) return services().graphicaldendrograms();
  return dendrogramflag;
}

// The reading and writing hooks are tested separately, so install them as a pair. With just one of
// them, a change would go to one place and displaygraphicaldendrograms would read the other.
void setdisplaygraphicaldendrograms(bool on) {
  if (services().setgraphicaldendrograms) services().setgraphicaldendrograms(on);
  else dendrogramflag = on;
}

std::unique_ptr<shellmessage> shellshowmessage(const std::string& line) {
  return services().showmessage ? services().showmessage(line) : nullptr;
}

void shellshowwaiting(const std::string& message, std::int64_t maximum, std::int64_t steps) {
  if (services().showwaiting) services().showwaiting(message, maximum, steps);
}

void shellclosewaiting() {
  if (services().closewaiting) services().closewaiting();
}

void shellhelp(int context) {
  if (services().help) services().help(context);
  else if (sys::scriptedmode()) forms::record("help " + std::to_string(context));
}

void shelladdmemoline(const std::string& line) {
  if (services().addmemoline) services().addmemoline(line);
}

}  // namespace vt
