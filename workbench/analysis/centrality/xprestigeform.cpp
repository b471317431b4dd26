#include "workbench/analysis/centrality/xprestigeform.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "platform/system/messages.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace vt::forms;

TPrestigedlg::TPrestigedlg() : TAskParametersForm("TPrestigedlg", "Prestige") {
  auto* g = add<tgroupbox>("OptionsGroup", "");
  g->setflow(tflow::grid, 2);
  maxitf = plainrow(*g, {"maxitfLabel", "Maximum interations:", rowend::none}, "maxitf", "5000");
  Methodf = comborow(*g, {"MethodfLabel", "Method:", rowend::none}, "Methodf", tcombostyle::dropdown,
                     {"Least Squares", "Correlation"});
  Inputfn->onchange = [this] { InputfnChange(); };
  OkBtn->onclick = [this] { OkBtnClick(); };
}

void TPrestigedlg::InputfnChange() {
  if (!usersetofn) Outputfn->settext("prest" + nameonly(stripext(Inputfn->text())));
}

void TPrestigedlg::OkBtnClick() {
  TAskParametersForm::OkBtnClick();
  if (modalresult == mrnone) return;
  wholeboxok(*this, *maxitf, 1, INT32_MAX);
}

bool askprestige(prestigesettings& s) {
  TPrestigedlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.outputfn);
  d.Inputfn->settext(t);
  d.Outputfn->settext(nameonly(stripext(t)) + "prest");
  d.maxitf->settext(std::to_string(s.maxit));
  d.Methodf->settext(s.method == 2 ? "Correlation" : "Least squares");
  if (!askmodal(d)) return false;
  s.inputfn = d.Inputfn->text();
  s.maxit = intsetting(d.maxitf->text(), s.maxit);
  const std::string m = d.Methodf->text();
  s.method = !m.empty() && (m[0] == 'C' || m[0] == 'c') ? 2 : 1;
  s.outputfn = datafolderfn(d.Outputfn->text());
  return true;
}

void runprestige() {
  if (sys::messagebox(sys::msgkind::warning, "This is an experimental routine. Please do not rely on the results.",
                      sys::mbok | sys::mbcancel) != mrok)
    return;
  prestigesettings& s = prestigeoptions();
  if (!askprestige(s)) return;
  if (prestigepass(s)) lastoutput = s.outputfn;
}

}  // namespace vt
