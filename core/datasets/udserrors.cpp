/*
 * Words the error boxes of dataset reads and saves and records the outcome for the run. A read or
 * save that failed goes through sys::notefailure, while a name turned down beforehand only sets
 * statuscode and shows its box. Saves of both kinds also call sys::notesaverefused.
 */
#include "core/datasets/udserrors.h"

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "platform/system/failures.h"

namespace vt {

std::string failurereason(const std::exception& e) {
  std::string s = e.what();
  while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
  return s;
}

void showreadfailure(const std::string& name, const std::string& why) {
  statuscode = 1;
  sys::notefailure();
  showerror("ERROR: Cannot read dataset " + name + ": " + why + ".");
}

void showsavefailure(const std::string& name, const std::string& why) {
  statuscode = 1;
  showsaveerror("ERROR: Cannot save dataset " + name + ": " + why + ".");
}

// Leaves statuscode alone: showsavefailure sets it to 1 first, and ufile::open keeps the errno
// value there.
void showsaveerror(const std::string& text) {
  sys::notefailure();
  sys::notesaverefused();
  showerror(text);
}

bool refuseblankdatasetname(const std::string& name, bool saving) {
  // The name part counts: "folder/" or "folder/.##h" name no dataset either.
  const std::string bare = nameonly(stripext(trimset(name, " \t")));
  if (bare.find_first_not_of(" \t") != std::string::npos) {
    // A name to read only has to be non-blank; outputnamerefusal is asked for saves alone.
    if (!saving) return false;
    // Nor under a name its files would not keep.
    const std::string why = outputnamerefusal(name, false);
    if (why.empty()) return false;
    statuscode = 1;
    sys::notesaverefused();
    showerror("ERROR: Cannot save dataset " + outputname(name) + ": " + why + ".");
    return true;
  }
  statuscode = 1;
  if (saving) sys::notesaverefused();
  showerror(std::string("ERROR: Cannot ") + (saving ? "save" : "read") + " a dataset without a name.");
  return true;
}

}  // namespace vt
