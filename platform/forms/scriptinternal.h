#pragma once
// What the parts of the forms layer share about scripted mode.
#include <exception>
#include <functional>
#include <string>

#include "platform/forms/script.h"

namespace vt::forms::detail {

// The one catch point of what Qt delivers to our handlers. run goes on
// inside a command scope named command (empty: the scope of the command
// around it, if any); what it lets escape becomes the error box naming the
// innermost command, else fallback (the control's caption), and the logs it
// cut short open. The program goes on. A script failure (escript) in
// scripted mode is kept instead and thrown again by rethrowpending() once
// control is back in our own code, so the run ends as it must.
void dispatchevent(const std::string& command, const std::string& fallback, const std::function<void()>& run);
void rethrowpending();
// A caption as a command name: without the accelerator marks and the dots of
// a dialog ("&Open..." -> "Open").
std::string commandcaption(const std::string& caption);

std::string describe(const responder& r);  // for error messages

}  // namespace vt::forms::detail
