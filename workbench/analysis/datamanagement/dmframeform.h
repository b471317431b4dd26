#pragma once
// The dialog of dmframe.h: its controls, moved to and from the
// settings there.
#include <initializer_list>

#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/dmframe.h"

namespace vt {

// The newer forms' OK: an empty (or blank) name is refused with
// "Please enter a name for the <what>." and the form stays open. True when
// the name was refused.
bool refuseblankname(forms::tform& form, const std::string& name, const std::string& what);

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

// The size and seed boxes of a random-data dialog, checked on OK: each
// size from 1 to the 32767 a dataset holds, a count of trials (when the
// dialog has one) from 0, the seed any 32-bit number. A refusal names the
// box and keeps the form open.
bool randomsizeboxesok(forms::tform& form, std::initializer_list<forms::tedit*> sizes, forms::tedit* trials,
                       forms::tedit& seed);

}  // namespace vt
