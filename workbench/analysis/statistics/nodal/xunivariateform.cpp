#include "workbench/analysis/statistics/nodal/xunivariateform.h"

#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TUnivariateDlg::TUnivariateDlg() : tform("TUnivariateDlg", "Univariate Statistics") {
  auto* g = add<tpanel>("SettingsPanel");
  g->setflow(tflow::grid, 3);
  auto label = [g](const char* name, const char* caption) { return g->add<tlabel>(name, caption); };
  tlabel* l1 = label("InputFnLabel", "Input dataset:");
  InputFn = g->add<tedit>("InputFn");
  l1->setfocuscontrol(InputFn);
  SpeedButton1 = g->add<tbutton>("SpeedButton1", "...");
  tlabel* l2 = label("WhichDimLabel", "Which dimension to analyse:");
  WhichDim =
      g->add<tcombobox>("WhichDim", tcombostyle::dropdown, std::vector<std::string>{"Columns", "Rows", "Matrices"});
  l2->setfocuscontrol(WhichDim);
  label("Spacer1", "");
  tlabel* l3 = label("OutputLabel", "Output Dataset:");
  Output = g->add<tedit>("Output");
  l3->setfocuscontrol(Output);
  SpeedButton2 = g->add<tbutton>("SpeedButton2", "...");
  tlabel* l4 = label("DiagonalLabel", "(For sqr mats) Diagonal valid?:");
  Diagonal = g->add<tcombobox>("Diagonal", tcombostyle::dropdown, std::vector<std::string>{"Yes", "No"});
  l4->setfocuscontrol(Diagonal);
  label("Spacer2", "");
  for (tbutton* b : {SpeedButton1, SpeedButton2}) b->sethint("Browse files");
  widennamebox(*InputFn);
  widennamebox(*Output);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  wirebrowse(*InputFn, SpeedButton1, browsekind::datasetin);
  wirebrowse(*Output, SpeedButton2, browsekind::datasetout);
  InputFn->onchange = [this] { Output->settext(stripext(InputFn->text()) + "-Uni"); };
}

void rununivariate() {
  univariatesettings& s = univariatesettingsofrun();
  repeatdialogrun(
      [&] {
        TUnivariateDlg d;
        d.InputFn->settext(fullpathnames ? s.inputfn : nameonly(s.inputfn));
        if (fullpathnames) d.InputFn->setselstart(static_cast<int>(s.inputfn.size()));
        d.Output->settext(s.outputfn);
        d.Diagonal->settext(yesno(s.diagonal));
        d.WhichDim->settext(s.dimension != 0 ? univariatedimensionname(s.dimension) : s.dimtext);
        if (!askmodal(d)) return false;
        s.inputfn = d.InputFn->text();
        s.outputfn = datafolderfn(d.Output->text());
        s.dimtext = d.WhichDim->text();
        s.dimension = univariatedimensioncode(s.dimtext);
        strtobool(d.Diagonal->text(), s.diagonal, true, false);
        return true;
      },
      [&] { return univariaterun(s); });
}

}  // namespace vt
