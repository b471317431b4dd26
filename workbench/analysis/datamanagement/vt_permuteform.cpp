#include "workbench/analysis/datamanagement/vt_permuteform.h"

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace vt::forms;

TPermuteMatrix::TPermuteMatrix() : tform("TPermuteMatrix", "  Permute Matrix") {
  auto* g = add<tgroupbox>("ParametersGroup", "Parameters");
  g->setflow(tflow::grid, 3);
  InputFn =
      datasetrow(*g, "Input Matrix:", "InputFn", "InputBtn", InputBtn, browsekind::datasetin, "", boxwidth::natural);
  PermFn = filerow(*g, "New Permutation Order:", "PermFn", "PermBtn", PermBtn, "", boxwidth::natural);
  OutputFn = datasetrow(*g, "Output Matrix:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                        boxwidth::natural);
  ApplyTo = add<tradiogroup>("ApplyTo", "Apply permutation order to ...",
                             std::vector<std::string>(permuteapplyto, permuteapplyto + 4));
  addokcancelhelp(*this);
  activecontrol = InputFn;
  InputFn->onchange = [this] { OutputFn->settext(permuteoutputname(InputFn->text())); };
  PermBtn->onclick = [this] { browsevectorreference(*PermFn, false, " Col 1"); };
  PermFn->ondblclick = [this] { browsevectorreference(*PermFn, false, " Col 1"); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

permutesettings TPermuteMatrix::settings() const {
  permutesettings s;
  s.inputfn = InputFn->text();
  s.permfn = PermFn->text();
  s.outputfn = OutputFn->text();
  s.applyto = ApplyTo->itemindex();
  return s;
}

void TPermuteMatrix::OKBtnClick() {
  if (refuseblankname(*this, InputFn->text(), "input dataset")) return;
  if (!headerexists(InputFn->text())) {
    // Doing nothing at all would leave the person guessing why OK did not close.
    showerror("Input dataset does not exist.");
    modalresult = mrnone;
    return;
  }
  if (refuseblankname(*this, OutputFn->text(), "output dataset")) return;
  if (!runpermute(settings())) modalresult = mrnone;
}

TPermuteMatrix& permuteform() { return keptform<TPermuteMatrix>(); }

}  // namespace vt
