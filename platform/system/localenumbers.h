#pragma once
// The decimal separator of the person's own locale (LC_ALL, LC_NUMERIC or
// LANG), for the few texts that follow it; the programs' own number
// formatting stays in the "C" locale.
namespace vt::sys {

// '.' when the locale cannot be had.
char decimalseparator();
// Fixes the separator (tests); 0 goes back to the locale's.
void setdecimalseparator(char c);

}  // namespace vt::sys
