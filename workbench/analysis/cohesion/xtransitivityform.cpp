#include "workbench/analysis/cohesion/xtransitivityform.h"

#include <algorithm>
#include <cctype>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the dialog ---------------------------------------------------------------

TTransitDlg::TTransitDlg() : tform("TTransitDlg", "Transitivity") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  tlabel* l1 = g->add<tlabel>("InputFnLabel", "Input dataset:");
  InputFn = g->add<tedit>("InputFn");
  l1->setfocuscontrol(InputFn);
  SpeedButton3 = g->add<tbutton>("SpeedButton3", "...");
  SpeedButton3->sethint("Browse files");
  tlabel* l2 = g->add<tlabel>("TransTypeLabel", "Type of transitivity:");
  TransType = g->add<tcombobox>("TransType", tcombostyle::dropdown,
                                std::vector<std::string>{"Adjacency", "Strong", "Weak", "Euclidean", "Stochastic"});
  l2->setfocuscontrol(TransType);
  g->add<tlabel>("Spacer1", "");
  tlabel* l3 = g->add<tlabel>("MinStrongLabel", "Min value of Strong tie:");
  MinStrong = g->add<tedit>("MinStrong");
  l3->setfocuscontrol(MinStrong);
  g->add<tlabel>("Spacer2", "");
  tlabel* l4 = g->add<tlabel>("MinWeakLabel", "Min value of Weak tie:");
  MinWeak = g->add<tedit>("MinWeak");
  l4->setfocuscontrol(MinWeak);
  g->add<tlabel>("Spacer3", "");
  tlabel* l5 = g->add<tlabel>("OutputLabel", "Output dataset:");
  Output = g->add<tedit>("Output");
  l5->setfocuscontrol(Output);
  SpeedButton1 = g->add<tbutton>("SpeedButton1", "...");
  SpeedButton1->sethint("Browse files");
  widennamebox(*InputFn);
  widennamebox(*Output);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  wirebrowse(*InputFn, SpeedButton3, browsekind::datasetin);
  wirebrowse(*Output, SpeedButton1, browsekind::datasetout);
  TransType->onchange = [this] { TransTypeChange(); };
  onactivate = [this] { TransTypeChange(); };
  HelpBtn->onclick = [] { showhelpcontext(4340); };
  OKBtn->onclick = [this] {
    if (checknamegiven(*this, *InputFn, "input dataset")) checknamegiven(*this, *Output, "output dataset");
  };
}

void TTransitDlg::TransTypeChange() {
  const bool weak = transitivitytypeof(TransType->text()) == 3;
  MinStrong->setenabled(weak);
  MinWeak->setenabled(weak);
}

void runtransitivity() {
  oldtransitivitysettings& s = oldtransitivitysettingsofrun();
  TTransitDlg d;
  d.InputFn->settext(fullpathnames ? s.inputfn : nameonly(s.inputfn));
  d.TransType->settext(transitivitytypename(s.type));
  d.MinStrong->settext(realstr(0, 7, s.minstrong));
  d.MinWeak->settext(realstr(0, 7, s.minweak));
  d.Output->settext(s.outputfn);
  d.TransTypeChange();
  if (!askmodal(d)) return;
  s.type = transitivitytypeof(d.TransType->text());
  strtosingle(d.MinStrong->text(), s.minstrong, true, 1E38f);
  strtosingle(d.MinWeak->text(), s.minweak, true, 1E38f);
  s.inputfn = d.InputFn->text();
  s.outputfn = datafolderfn(d.Output->text());
  transitivityrun(s);
}

}  // namespace vt
