/*
 * Asks for the link file, name file, output dataset and relation count of a Negopy import, then
 * runs it. runimportnegopy fills the dialog from the settings in importnegopy, copies the boxes
 * back after OK and starts the import, so the next showing begins with the last answers.
 * Cancelling leaves those settings untouched.
 */
#include "workbench/exchange/ximportnegopyform.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "workbench/exchange/xfreeformat.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

// ---- the dialog -------------------------------------------------------------------

TImportNegopyDlg::TImportNegopyDlg() : Taskparameters0dlg("TImportNegopyDlg", "Import Negopy File") {
  helpcontext = 1065;
  GroupBox1->setcaption("Parameters");
  OpenNegopyDialog = add<topendialog>("OpenNegopyDialog");
  OpenNegopyDialog->filter = "Negopy files|*.dat;*.nam|All files|*.*";
  OpenNegopyDialog->options = offilemustexist;
  // Each row call sets this pointer anew, so a button must be wired before the next row is made.
  tbutton* button = nullptr;
  InputFn = filerow(*GroupBox1, "Input link file:", "InputFn", "InputFnBrowse", button, "Browse files");
  wirebrowse(*InputFn, button, [this] { browseopentext(*OpenNegopyDialog, *InputFn); });
  InputFn->sethint("File containing data to be imported.");
  Inputlfn = filerow(*GroupBox1, "Input label file:", "Inputlfn", "InputlfnBrowse", button, "Browse files");
  wirebrowse(*Inputlfn, button, [this] { browseopentext(*OpenNegopyDialog, *Inputlfn); });
  OutputFn = datasetrow(*GroupBox1, "Output dataset:", "OutputFn", "OutputFnBrowse", button, browsekind::datasetout);
  OutputFn->sethint("File to contain converted data.");
  Nrelstr = plainrow(*GroupBox1, {"NrelstrLabel", "# of relations:", rowend::skip}, "Nrelstr");
  widennamebox(*Nrelstr);
  activecontrol = InputFn;
  // A new link file renames the other two boxes, replacing what was typed there: for net.dat the
  // label file becomes net.nam and the output name comes from net.
  InputFn->onchange = [this] {
    std::string t;
    showfnedit(t, stripext(InputFn->text()));
    OutputFn->settext(t);
    showfncontrol(t, barename(InputFn->text()) + ".nam");
    Inputlfn->settext(t);
  };
}

// A count from 1 to 25 lets the dialog close; otherwise clearing modalresult keeps it open with
// the count box focused.
void TImportNegopyDlg::OkBtnClick() {
  std::int32_t k = 0;
  if (strtoint(*Nrelstr, k, true, 0, 1, maxnegopyrelations) == 0) return;
  modalresult = mrnone;
  Nrelstr->setfocus();
}

void runimportnegopy() {
  importnegopysettings& s = importnegopy;
  {
    TImportNegopyDlg d;
    // The link box goes first: its change handler overwrites the label and output boxes, which
    // then receive their stored names.
    d.InputFn->settext(s.linkfn);
    d.Inputlfn->settext(s.namefn);
    d.Nrelstr->settext(intstr(s.relations));
    d.OutputFn->settext(s.outputfn);
    if (d.showmodal() != mrok) return;
    s.linkfn = d.InputFn->text();
    s.namefn = d.Inputlfn->text();
    s.outputfn = d.OutputFn->text();
    s.relations = intsetting(d.Nrelstr->text(), 1);
  }
  // Runs after the block, when the dialog is already destroyed.
  importnegopyfiles(s);
}

}  // namespace vt
