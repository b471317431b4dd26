/*
 * Builds message requests for the platform's message handler and reduces the answers to yes or no
 * where one is needed.
 */
#include "core/ugeneral.h"

#include "platform/system/messages.h"

namespace vt {

bool warnokcancel(const std::string& text) {
  sys::messagerequest r;
  r.kind = sys::msgkind::warning;
  r.text = text;
  r.buttons = sys::mbok | sys::mbcancel;
  r.defaultresult = sys::mrok;
  // True means stop: every answer other than OK, not Cancel alone, counts as a refusal.
  return sys::messagebox(r) != sys::mrok;
}

bool askyesno(const std::string& text) {
  sys::messagerequest r;
  r.kind = sys::msgkind::confirmation;
  r.text = text;
  r.buttons = sys::mbyes | sys::mbno;
  r.defaultresult = sys::mryes;
  return sys::messagebox(r) == sys::mryes;
}

void showerror(const std::string& text) {
  sys::messagerequest r;
  r.kind = sys::msgkind::error;
  r.text = text;
  r.buttons = sys::mbok;
  r.defaultresult = sys::mrok;
  sys::messagebox(r);
}

}  // namespace vt
