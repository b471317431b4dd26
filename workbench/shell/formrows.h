#pragma once
// The rows of the workbench's parameter forms: the shared rows of every
// program (platform/forms/formrows.h) and those whose "..." browses for a
// dataset or a text file through the workbench's shared dialogs, on a click
// as the box does on a double-click.
#include <cfloat>
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"
#include "coreforms/boxreaders.h"
#include "platform/forms/controls.h"
#include "platform/forms/formrows.h"

namespace vt {

using forms::boxwidth;
using forms::comborow;
using forms::filerow;
using forms::labeledfilerow;
using forms::okondefault;
using forms::plainrow;
using forms::returnpressesdefault;
using forms::rowcaption;
using forms::rowend;
using forms::widennamebox;
using forms::wirebrowse;

// The numeric boxes are read by the readers every program shares
// (coreforms/boxreaders.h): strtoint(box, ...), readwholebox, wholeboxok, ...

// Which shared dialog a box's browse opens (stddialogs.h).
enum class browsekind { datasetin, datasetout, textin, textout };

// Browses into the box through the shared dialog of kind.
void browseinto(forms::tedit& box, browsekind kind, unsigned options = 0);
// The button's click (when there is a button) and the box's double-click
// browse into the box. Return on the button presses the form's default
// button instead of the browse. A box browsing for an output dataset reads
// its name by the output-name rule on OK (outputnamebox).
void wirebrowse(forms::tedit& box, forms::tbutton* button, browsekind kind, unsigned options = 0);
// Only the button's click (the box's double-click left as it is).
void wirebrowsebutton(forms::tedit& box, forms::tbutton& button, browsekind kind, unsigned options = 0);

// A caption, a name box and its "..." button (with the hint), the button
// and the box's double-click browsing as kind.
forms::tedit* datasetrow(forms::tcontainer& grid, const rowcaption& caption, const std::string& editname,
                         const std::string& buttonname, forms::tbutton*& button, browsekind kind,
                         const std::string& hint = "Browse files", boxwidth width = boxwidth::name);
// In a grid of two columns: a labelled edit, first holding text, and its
// "...", the button browsing as kind on a click.
forms::tlabelededit* labeledrow(forms::tcontainer& grid, const std::string& caption, const std::string& editname,
                                const std::string& buttonname, forms::tbutton*& button, browsekind kind,
                                const std::string& text = {});

// Several datasets chosen in the shared open dialog, appended to the list
// one a line (the Browse of the forms that take a list of datasets); sorted:
// in alphabetical order rather than the dialog's.
void appenddatasetnames(forms::tmemo& list, bool sorted = false);

}  // namespace vt
