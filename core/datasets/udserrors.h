#pragma once
// The error boxes of failed dataset loads and saves, shared by the dataset
// readers and writers of both generations.
#include <exception>
#include <string>

namespace vt {

// The text of a read or write failure without its final full stop, to stand
// inside the sentence of a box below.
std::string failurereason(const std::exception& e);
// Sets statuscode to 1 and shows "ERROR: Cannot read dataset <name>: <why>.";
// a failure of the command, as showsaveerror's.
void showreadfailure(const std::string& name, const std::string& why);
// Sets statuscode to 1 and shows "ERROR: Cannot save dataset <name>: <why>."
// (through showsaveerror).
void showsavefailure(const std::string& name, const std::string& why);
// The box of a save that could not be made (text as given). It is a failure
// of the command, not a refused input: the command's open log, ended unshown,
// opens with what it had (sys::notefailure), and the run's exit status says
// a save was refused (sys::notesaverefused).
void showsaveerror(const std::string& text);
// A dataset named by nothing (blanks, or a folder alone, or an extension
// alone) is never read or written: true for such a name, after statuscode 1 and "ERROR: Cannot read a dataset without
// a name." (saving: "... save ..."). Saving, a name its files would not
// keep (outputnamerefusal) is refused too: "ERROR: Cannot save dataset
// <name>: <why>.". A refused save is counted (sys::notesaverefused).
bool refuseblankdatasetname(const std::string& name, bool saving);

}  // namespace vt
