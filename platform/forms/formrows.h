#pragma once
// The rows of the parameter forms that need no program's own dialogs, built
// once here for every program: a caption (its access key focuses the box),
// the box and its "..." button; a caption and a box; a caption and a
// drop-down; a labelled edit and its "...". And the form's keys: Return
// presses OK, also with the focus on a "..." button (some desktops let
// Return press the focused button). The workbench's rows that browse
// through its shared dialogs build on these (workbench/shell/formrows.h).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/controls.h"

namespace vt::forms {

// A name box wide enough for a dataset or file name with its folder.
void widennamebox(tedit& box);

// The button's click (when there is a button) and the box's double-click
// run browse. Return on the button presses the form's default button
// instead of the browse.
void wirebrowse(tedit& box, tbutton* button, std::function<void()> browse);
// Return on the button presses the form's default button (when it is not
// that button itself); Space still presses it.
void returnpressesdefault(tbutton& button);

// What follows the box of a caption-and-box row in its grid: an empty
// label (named), an empty cell left so by a skip, or nothing (a grid of
// two columns, or controls one under the other). The spacer comes first:
// a caption written {"MethodLabel", "Method:", {}, &label} means it.
enum class rowend { spacer, skip, none };

// The caption of a row and the names of its label and, in the rows that
// have one, of its empty third cell; by default the box's name followed by
// "Label" and "Spacer". A form that keeps the label gets it in *label.
struct rowcaption {
  rowcaption(const char* text) : text(text) {}
  rowcaption(std::string text) : text(std::move(text)) {}
  rowcaption(std::string labelname, std::string text, std::string spacername = {}, tlabel** label = nullptr)
      : text(std::move(text)), labelname(std::move(labelname)), spacername(std::move(spacername)), label(label) {}
  rowcaption(std::string labelname, std::string text, rowend end, tlabel** label = nullptr)
      : text(std::move(text)), labelname(std::move(labelname)), label(label), end(end) {}
  std::string text, labelname, spacername;
  tlabel** label = nullptr;
  rowend end = rowend::spacer;
};

// The width of a row's name box: widened for a name with its folder, or
// as the layout makes it (the forms that never widened theirs).
enum class boxwidth { name, natural };

// A caption, a name box and its "..." button (with the hint), not wired to
// any browse: the caller decides what "..." does.
tedit* filerow(tcontainer& grid, const rowcaption& caption, const std::string& editname, const std::string& buttonname,
               tbutton*& button, const std::string& hint, boxwidth width = boxwidth::name);
// The same row with its caption on a row of its own across the grid's
// columns, the box under it across all but the last, where its "..." goes.
tedit* filerowundercaption(tcontainer& grid, int columns, const rowcaption& caption, const std::string& editname,
                           const std::string& buttonname, tbutton*& button, const std::string& hint,
                           boxwidth width = boxwidth::name);
// The same row with an editable drop-down (the names given before) for the
// box, as the layout makes it wide.
tcombobox* filecomborowundercaption(tcontainer& grid, int columns, const rowcaption& caption,
                                    const std::string& comboname, const std::string& buttonname, tbutton*& button,
                                    const std::string& hint);
// The same row with a list of names, one a line and never wrapped, for the
// box.
tmemo* namelistrowundercaption(tcontainer& grid, int columns, const rowcaption& caption, const std::string& listname,
                               const std::string& buttonname, tbutton*& button, const std::string& hint);
// The two buttons under such a list, side by side in c: "Browse" appends the
// names choose gives (none when it was cancelled), one a line; "Clear"
// empties the list.
struct namelistbuttons {
  tbutton* browse;
  tbutton* clear;
};
namelistbuttons addnamelistbuttons(tcontainer& c, tmemo& list, const std::string& browsename,
                                   const std::string& clearname, std::function<std::vector<std::string>()> choose);
// A caption and a box, then the row's end (by default an empty label).
tedit* plainrow(tcontainer& grid, const rowcaption& caption, const std::string& editname, const std::string& text = {});
// A caption and a drop-down, then the row's end (by default an empty label).
tcombobox* comborow(tcontainer& grid, const rowcaption& caption, const std::string& name, tcombostyle style,
                    std::vector<std::string> items);
// A caption and a list that takes several choices, then the row's end.
tlistbox* listrow(tcontainer& grid, const rowcaption& caption, const std::string& name,
                  std::vector<std::string> items = {});
// A name box with its caption in its own cell (a labelled edit, first
// holding text) and its "..." button, not wired to any browse; in a grid
// of two columns, or one under the other.
tlabelededit* labeledfilerow(tcontainer& grid, const std::string& caption, const std::string& editname,
                             const std::string& buttonname, tbutton*& button, const std::string& text = {},
                             boxwidth width = boxwidth::name);

// OK as the form's default button: the button Enter presses (the one already
// marked, else the button whose modal result is mrok, else the one captioned
// "OK"), and Return on a "..." button of the form presses it too. Nothing
// when the form has no OK.
// The workbench's keptform and askmodal call it; a form made otherwise
// calls it after building its controls.
void okondefault(tform& form);

}  // namespace vt::forms
