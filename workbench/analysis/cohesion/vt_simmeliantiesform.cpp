/*
 * Offers the Simmelian ties options as a form and runs the command on OK. The constructor fills
 * the radio groups from the caption arrays of the command, so a selected position is already the
 * number the settings expect. BitBtn1Click refuses the clique method, checks both names, and hands
 * a copy of the controls to runsimmelian. A second form, TSimmelian, consists of two file rows
 * with browse buttons and starts no computation.
 */
#include "workbench/analysis/cohesion/vt_simmeliantiesform.h"

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utimatds.h"
#include "kernels/graphs/utnodelistds.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "kernels/cohesion/ucohesiongraph.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the forms ---------------------------------------------------------------

TSimmelianTiesDlg::TSimmelianTiesDlg() : tform("TSimmelianTiesDlg", " Simmelian / Embedded Ties") {
  FilesGroup = add<tgroupbox>("FilesGroup", "Files:");
  FilesGroup->setflow(tflow::grid, 2);
  inputfn = labeledrow(*FilesGroup, "Input Dataset:", "inputfn", "SpeedButton2", SpeedButton2, browsekind::datasetin);
  outputfn =
      labeledrow(*FilesGroup, "Output dataset:", "outputfn", "SpeedButton1", SpeedButton1, browsekind::datasetout);
  // This name lasts until the input box changes, when inputfnChange replaces it.
  outputfn->settext("Simmel");
  pMethod = add<tradiogroup>(
      "pMethod", "Method:", std::vector<std::string>(std::begin(simmelianmethods), std::end(simmelianmethods)), 0);
  pWhichCC = add<tradiogroup>("pWhichCC", "Type of output:",
                              std::vector<std::string>(std::begin(simmeliancounts), std::end(simmeliancounts)), 0);
  pTypeOfTie =
      add<tradiogroup>("pTypeOfTie", "Permissible types of ties:",
                       std::vector<std::string>(std::begin(simmeliantietypes), std::end(simmeliantietypes)), 0);
  BitBtn1 = addokbutton(*this, "&OK", "BitBtn1");
  BitBtn2 = addcancelbutton(*this, "&Cancel");
  BitBtn3 = buttons().add<tbutton>("BitBtn3", "&Help");
  activecontrol = inputfn;

  // Each activation puts the cursor back in the input box, wherever it was before.
  onactivate = [this] { inputfn->setfocus(); };
  inputfn->onchange = [this] { inputfnChange(); };
  BitBtn1->onclick = [this] { BitBtn1Click(); };
  BitBtn3->onclick = [] { showhelpcontext(4387); };
}

// Any change of the input overwrites the output name, even one typed by hand. An input with the
// bare name "friends" gives "friends-Simmel".
void TSimmelianTiesDlg::inputfnChange() { outputfn->settext(barename(inputfn->text()) + "-Simmel"); }

// The indices are copied without a range check; the groups are created with item 0 selected, which
// gives each of them a valid start value.
simmeliansettings TSimmelianTiesDlg::settings() const {
  simmeliansettings s;
  s.inputfn = inputfn->text();
  s.outputfn = outputfn->text();
  s.method = pMethod->itemindex();
  s.counts = pWhichCC->itemindex();
  s.tietype = pTypeOfTie->itemindex();
  return s;
}

void TSimmelianTiesDlg::BitBtn1Click() {
  // The method is tested before the names, so the clique message appears even when both boxes are
  // empty.
  if (pMethod->itemindex() == 1) {
    sys::messagebox(sys::msgkind::information, "Clique option not yet implemented.");
    // Clearing the modal result keeps the form open, so that another method can be picked.
    modalresult = mrnone;
    return;
  }
  if (!checknamegiven(*this, *inputfn, "input dataset") || !checknamegiven(*this, *outputfn, "output dataset")) return;
  runsimmelian(settings());
}

TSimmelianTiesDlg& simmeliantiesform() { return keptform<TSimmelianTiesDlg>(); }

TSimmelian::TSimmelian() : tform("TSimmelian", "Simmelian Tie Decomposition") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 2);
  InputFn = labeledfilerow(*files, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, "", boxwidth::natural);
  OutputFn =
      labeledfilerow(*files, "Output dataset:", "OutputFn", "OutputFnBrowse", OutputFnBrowse, "", boxwidth::natural);
  // The browse actions are attached separately here because labeledfilerow is given no browse
  // kind, unlike labeledrow in the dialog above.
  wirebrowsebutton(*InputFn, *InputFnBrowse, browsekind::datasetin);
  wirebrowsebutton(*OutputFn, *OutputFnBrowse, browsekind::datasetout);
}

}  // namespace vt
