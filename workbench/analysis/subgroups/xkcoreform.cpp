#include "workbench/analysis/subgroups/xkcoreform.h"

#include "core/datasets/utdsformat.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

TKCoresDlg::TKCoresDlg() : tform("TKCoresDlg", "K-Cores") {
  Files = add<tgroupbox>("Files", "Files");
  Files->setflow(tflow::grid, 3);
  InputFn = datasetrow(*Files, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  Output = datasetrow(*Files, "Output dataset:", "Output", "SpeedButton3", SpeedButton3, browsekind::datasetout);
  Options = add<tgroupbox>("Options", "Text Dendrogram Options");
  Options->setflow(tflow::grid, 3);
  pOrientation =
      comborow(*Options, "Orientation:", "pOrientation", tcombostyle::dropdownlist, {"None", "Landscape", "Portrait"});
  pLabelLength = plainrow(*Options, "Maximum label length:", "pLabelLength");
  addokcancelhelp(*this);
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

bool askkcore(kcoresettings& s) {
  TKCoresDlg d;
  d.InputFn->settext(fullpathnames ? s.inputfn : nameonly(s.inputfn));
  if (fullpathnames) d.InputFn->setselstart(static_cast<int>(s.inputfn.size()));
  d.Output->settext(s.outputfn);
  d.pOrientation->setitemindex(s.orientation);
  d.pLabelLength->settext(intstr(s.labellength));
  if (!askmodal(d)) return false;
  s.outputfn = datafolderfn(d.Output->text());
  s.inputfn = d.InputFn->text();
  s.orientation = d.pOrientation->itemindex();
  std::int32_t len = 0;
  if (strtoint(*d.pLabelLength, len, true, s.labellength, 0, maxdslabel) != 0) return false;
  s.labellength = len;
  return true;
}

void runkcore() {
  kcoresettings& s = kcoreoptions();
  if (askkcore(s)) kcorepass(s);
}

}  // namespace vt
