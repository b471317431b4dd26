#pragma once
// The rows of the parameter forms, built once here: in a grid of three
// columns, a caption (its access key focuses the box), the box and its "..."
// button, which browses for a dataset or a text file on a click as the box
// does on a double-click; a caption and a box; a caption and a drop-down.
// And the form's keys: Return presses OK, also with the focus on a "..."
// button (some desktops let Return press the focused button).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/controls.h"

namespace vt {

// Which shared dialog a box's browse opens (stddialogs.h).
enum class browsekind { datasetin, datasetout, textin, textout };

// Browses into the box through the shared dialog of kind.
void browseinto(forms::tedit& box, browsekind kind, unsigned options = 0);
// The button's click (when there is a button) and the box's double-click
// browse into the box. Return on the button presses the form's default
// button instead of the browse.
void wirebrowse(forms::tedit& box, forms::tbutton* button, browsekind kind, unsigned options = 0);
// Only the button's click (the box's double-click left as it is).
void wirebrowsebutton(forms::tedit& box, forms::tbutton& button, browsekind kind, unsigned options = 0);
// The same wiring for a browse of the form's own (a dialog of its own, a
// default extension, a name proposed from the choice).
void wirebrowse(forms::tedit& box, forms::tbutton* button, std::function<void()> browse);
// Return on the button presses the form's default button (when it is not
// that button itself); Space still presses it.
void returnpressesdefault(forms::tbutton& button);

// The caption of a row and the names of its label and, in the rows that
// have one, of its empty third cell; by default the box's name followed by
// "Label" and "Spacer". A form that keeps the label gets it in *label.
struct rowcaption {
  rowcaption(const char* text) : text(text) {}
  rowcaption(std::string text) : text(std::move(text)) {}
  rowcaption(std::string labelname, std::string text, std::string spacername = {}, forms::tlabel** label = nullptr)
      : text(std::move(text)), labelname(std::move(labelname)), spacername(std::move(spacername)), label(label) {}
  std::string text, labelname, spacername;
  forms::tlabel** label = nullptr;
};

// A caption, a widened name box and its "..." button (with the hint), not
// wired to any browse: the caller decides what "..." does.
forms::tedit* filerow(forms::tcontainer& grid, const rowcaption& caption, const std::string& editname,
                      const std::string& buttonname, forms::tbutton*& button, const std::string& hint);
// The same row, its button and double-click browsing as kind.
forms::tedit* datasetrow(forms::tcontainer& grid, const rowcaption& caption, const std::string& editname,
                         const std::string& buttonname, forms::tbutton*& button, browsekind kind,
                         const std::string& hint = "Browse files");
// A caption and a box, the third cell empty.
forms::tedit* plainrow(forms::tcontainer& grid, const rowcaption& caption, const std::string& editname);
// A caption and a drop-down, the third cell empty.
forms::tcombobox* comborow(forms::tcontainer& grid, const rowcaption& caption, const std::string& name,
                           forms::tcombostyle style, std::vector<std::string> items);
// In a grid of two columns: a widened box with its caption in its own cell
// (a labelled edit, first holding text) and its "..." button, not wired to
// any browse.
forms::tlabelededit* labeledfilerow(forms::tcontainer& grid, const std::string& caption, const std::string& editname,
                                    const std::string& buttonname, forms::tbutton*& button,
                                    const std::string& text = {});
// The same row, its button browsing as kind on a click.
forms::tlabelededit* labeledrow(forms::tcontainer& grid, const std::string& caption, const std::string& editname,
                                const std::string& buttonname, forms::tbutton*& button, browsekind kind,
                                const std::string& text = {});

// OK as the form's default button: the button Enter presses (the one already
// marked, else the button whose modal result is mrok, else the one captioned
// "OK"), and Return on a "..." button of the form presses it too. Nothing
// when the form has no OK.
// keptform and the older commands' askmodal call it; a form made otherwise
// calls it after building its controls.
void okondefault(forms::tform& form);

// Several datasets chosen in the shared open dialog, appended to the list
// one a line (the Browse of the forms that take a list of datasets); sorted:
// in alphabetical order rather than the dialog's.
void appenddatasetnames(forms::tmemo& list, bool sorted = false);

}  // namespace vt
