#pragma once
// What the parts of the forms layer share about scripted mode.
#include <exception>
#include <string>

#include "platform/forms/script.h"

namespace vt::forms::detail {

// Call inside a catch block: an exception that left an event handler run by
// Qt. Interactive, it becomes an error message box; scripted, it is kept and
// thrown again by rethrowpending() once control is back in our own code.
void failinevent(const std::exception& e);
void rethrowpending();

std::string describe(const responder& r);  // for error messages

}  // namespace vt::forms::detail
