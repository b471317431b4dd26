/*
 * Reports failed dataset reads and saves in an error box, with statuscode set to 1 before the box
 * appears.
 */
#include "core/udserrors.h"

#include "core/ucommon.h"
#include "core/ugeneral.h"

namespace vt {

std::string failurereason(const std::exception& e) {
  // The reporters add their own period, so trailing ones go with the blanks: "disk full. ."
  // becomes "disk full".
  std::string s = e.what();
  while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
  return s;
}

void showreadfailure(const std::string& name, const std::string& why) {
  statuscode = 1;
  showerror("ERROR: Cannot read dataset " + name + ": " + why + ".");
}

void showsavefailure(const std::string& name, const std::string& why) {
  statuscode = 1;
  showerror("ERROR: Cannot save dataset " + name + ": " + why + ".");
}

}  // namespace vt
