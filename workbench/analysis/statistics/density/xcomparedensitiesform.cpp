#include "workbench/analysis/statistics/density/xcomparedensitiesform.h"

#include <string>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

namespace {

std::string cdshownname(const std::string& setting) {
  std::string text;
  showdefaultfn(text, setting, "no filename given");
  return text;
}

}  // namespace

Tcomparedensitiespaireddlg::Tcomparedensitiespaireddlg()
    : tform("Tcomparedensitiespaireddlg", "Compare densities (paired networks)") {
  auto* g = add<tpanel>("SettingsPanel");
  g->setflow(tflow::grid, 3);
  Inputfn = datasetrow(*g, {"Label1", "1st network:"}, "Inputfn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  Inputfn2 =
      datasetrow(*g, {"Label2", "2nd network:"}, "Inputfn2", "SpeedButton2", SpeedButton2, browsekind::datasetin);
  nsdlg = plainrow(*g, {"Label3", "Number of samples", "Spacer1"}, "nsdlg");
  addokcancelhelp(*this);
  HelpBtn->onclick = [] { showhelpcontext(3162); };
  activecontrol = Inputfn;
}

Tcomparedensitydlg::Tcomparedensitydlg()
    : tform("Tcomparedensitydlg", "Compare network density with theoretical parameter") {
  auto* g = add<tpanel>("SettingsPanel");
  g->setflow(tflow::grid, 3);
  Inputfn = datasetrow(*g, {"Label1", "1st network:"}, "Inputfn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  nsdlg = plainrow(*g, {"Label3", "Number of samples:", "Spacer1"}, "nsdlg");
  paramdlg = plainrow(*g, {"Label2", "Expected density:", "Spacer2"}, "paramdlg");
  addokcancelhelp(*this);
  HelpBtn->onclick = [] { showhelpcontext(3165); };
  activecontrol = Inputfn;
}

std::int32_t askcomparedensitiespaired() {
  comparedensitiessettings& s = comparedensitiessettingsnow();
  Tcomparedensitiespaireddlg d;
  d.Inputfn->settext(cdshownname(s.first));
  d.Inputfn2->settext(cdshownname(s.second));
  d.nsdlg->settext(intstr(s.samples));
  std::int32_t samples = s.samples;
  do
    if (!askmodal(d)) return 1;
  while (strtoint(*d.nsdlg, samples, true, samples, 1, INT32_MAX) != 0);
  s.first = d.Inputfn->text();
  s.second = d.Inputfn2->text();
  s.samples = samples;
  return 0;
}

std::int32_t askcomparedensityparameter() {
  comparedensitiessettings& s = comparedensitiessettingsnow();
  Tcomparedensitydlg d;
  d.Inputfn->settext(cdshownname(s.network));
  d.nsdlg->settext(intstr(s.samples));
  d.paramdlg->settext(realstr(0, 3, s.expected));
  std::int32_t samples = s.samples;
  float expected = s.expected;
  do
    if (!askmodal(d)) return 1;
  while (strtoint(*d.nsdlg, samples, true, samples, 1, INT32_MAX) != 0 ||
         strtosingle(*d.paramdlg, expected, true, expected) != 0);
  s.network = d.Inputfn->text();
  s.samples = samples;
  s.expected = expected;
  return 0;
}

}  // namespace vt
