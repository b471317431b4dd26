#pragma once
// The ego program's modal dialogs: the Analyze menu's measures, and opening
// and saving. Each is made for one showing; OK computes or saves. The
// measures' dialogs return true when they closed with OK (the window then
// shows the Measures tab).
#include <functional>
#include <string>
#include <vector>

#include "egonet/orb_data.h"

namespace vt::forms {
class tlistbox;
class tform;
}  // namespace vt::forms

namespace vt::egonet {

bool showcompositiondlg(tglobaldata& gd);
bool showcatheterogeneitydlg(tglobaldata& gd);
bool showcontheterogeneitydlg(tglobaldata& gd);
bool showhomophilydlg(tglobaldata& gd);
bool showcrosstabsdlg(tglobaldata& gd);
bool showegocrosstabsdlg(tglobaldata& gd);
bool showstructuralmeasuresdlg(tglobaldata& gd);
// " Save Data": what was saved ("Saved 3 egos to f.txt."), empty when nothing was.
std::string showsavedatadlg(tglobaldata& gd);
// " Open Data File"; load opens a row-wise file (false when it failed);
// imported runs after another kind of import filled the tables.
void showopenfiledlg(tglobaldata& gd, const std::function<bool(const std::string&)>& load,
                     const std::function<void()>& imported = {});
// "Import File in Column-Wise Format": a worksheet of one row per ego.
void showcolumnwisedlg(tglobaldata& gd, const std::function<void()>& imported);
// " Vessa-style CSS Import": respondent pairs of rows into one dataset each.
void showcssimportdlg();
// " Load Whole Network": the network and attribute datasets into the tables.
void showwholenetdlg(tglobaldata& gd, const std::function<void()>& imported);

// Moves the selected entries of from to the end of to; from then selects
// the entry at the first moved one's place (the last when past the end).
void moveselected(forms::tlistbox& from, forms::tlistbox& to);
// The variable names of a grid from column 1, each cut at its first "/".
std::vector<std::string> listvariables(const tstringdb& grid);

}  // namespace vt::egonet
