#pragma once
// Forms made once and kept for the program run (a command's form keeps its
// answers from one showing to the next). Each registers how it is dropped,
// so that a test can start from the forms as they are first made.

namespace vt::forms {

// drop releases one kept form; the next use makes it afresh.
void registerkeptform(void (*drop)());
// Every kept form released, newest first.
void dropkeptforms();

}  // namespace vt::forms
