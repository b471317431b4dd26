#include "workbench/analysis/cohesion/xclusteringcoefficientform.h"

#include <algorithm>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utsmatds.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/cohesion/vt_cohesionlog.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the dialog ---------------------------------------------------------------

TclusteringcoefficientDlg::TclusteringcoefficientDlg() : tform("TclusteringcoefficientDlg", "Clustering Coefficient") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 3);
  pifn = filerow(*files, {"pifnLabel", "Input network dataset:", {}, &pifnLabel}, "pifn", "SpeedButton1", SpeedButton1,
                 "");
  SpeedButton1->setcaption("..");
  pofn = filerow(*files, {"pofnLabel", "(output) Node-level coefficients:", {}, &pofnLabel}, "pofn", "SpeedButton2",
                 SpeedButton2, "");
  SpeedButton2->setcaption("..");
  BitBtn1 = buttons().add<tbutton>("BitBtn1", "&Help");
  BitBtn2 = addokbutton(*this, "OK", "BitBtn2");
  BitBtn3 = addcancelbutton(*this);
  activecontrol = pifn;

  wirebrowsebutton(*pifn, *SpeedButton1, browsekind::datasetin);
  wirebrowsebutton(*pofn, *SpeedButton2, browsekind::datasetout);
  BitBtn1->onclick = [] { showhelpcontext(4370); };
  BitBtn2->onclick = [this] {
    if (checknamegiven(*this, *pifn, "input dataset")) checknamegiven(*this, *pofn, "output dataset");
  };
}

void runclusteringcoefficient() {
  clusteringsettings& s = clusteringcoefficientsettings();
  TclusteringcoefficientDlg d;
  std::string t;
  showfnedit(t, s.inputfn);
  d.pifn->settext(t);
  showfnedit(t, s.outputfn);
  d.pofn->settext(t);
  if (!askmodal(d)) return;
  s.inputfn = d.pifn->text();
  s.outputfn = datafolderfn(d.pofn->text());
  clusteringcoefficientpass(s);
}

}  // namespace vt
