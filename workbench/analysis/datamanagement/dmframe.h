#pragma once
// What the data-management commands share beyond the older-command frame
// (workbench/shell/xcommandframe.h): tables into either log, the display
// limit, and the refusal of an empty dataset name by the newer forms.
#include <cstdint>
#include <string>

#include "platform/forms/controls.h"

namespace vt {

class tlogfile;
class tmat;

// The labelled table of the second-generation printer, with the "ColumnWidth"
// and "Decimals" settings, line by line into the log.
void logtable(tlogfile& log, const tmat& m);

// A matrix is printed when the smaller of its sizes is below the display
// limit (250 nodes); atmost: when it is at most the limit.
bool printable(std::int32_t nr, std::int32_t nc, bool atmost = false);

// The newer forms' OK: an empty (or blank) name is refused with
// "Please enter a name for the <what>." and the form stays open. True when
// the name was refused.
bool refuseblankname(forms::tform& form, const std::string& name, const std::string& what);

// "friends" with "." made "p": the cutoff part of a proposed output name.
std::string nametoken(const std::string& text);

// The input and output boxes' "..." buttons and double clicks: the shared
// dataset open and save dialogs.
void wiredatasetboxes(forms::tedit& input, forms::tbutton& inputbrowse, forms::tedit& output,
                      forms::tbutton& outputbrowse);

// The "..." of a rows, columns or matrices box: browses for a dataset and
// puts its reference into the box, the name (quoted when quote) followed by
// suffix (" Col 1"); the box keeps its text when the browse is cancelled.
void browsevectorreference(forms::tedit& box, bool quote, const std::string& suffix);
// The "L" beside it: the label picker on input's header, kind "R", "C" or
// "M"; on OK the picked positions replace the box's text.
void picklabels(forms::tedit& box, const std::string& input, const std::string& kind);

}  // namespace vt
