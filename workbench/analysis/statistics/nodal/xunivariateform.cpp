/*
 * Asks for the input, dimension, output and diagonal of the univariate statistics, and repeats
 * with the computation until it succeeds or the user cancels. A new dialog is built for each
 * round, so the settings kept for the run are what carries the answers from one round to the next.
 */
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
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  WhichDim = comborow(*g, {"WhichDimLabel", "Which dimension to analyse:", "Spacer1"}, "WhichDim",
                      tcombostyle::dropdown, {"Columns", "Rows", "Matrices"});
  Output = datasetrow(*g, "Output Dataset:", "Output", "SpeedButton2", SpeedButton2, browsekind::datasetout);
  Diagonal = comborow(*g, {"DiagonalLabel", "(For sqr mats) Diagonal valid?:", "Spacer2"}, "Diagonal",
                      tcombostyle::dropdown, {"Yes", "No"});
  addokcancelhelp(*this);
  activecontrol = InputFn;
  // Any change of the input replaces the output name, even one typed by hand: "camp" suggests
  // "camp-Uni".
  InputFn->onchange = [this] { Output->settext(stripext(InputFn->text()) + "-Uni"); };
}

void rununivariate() {
  univariatesettings& s = univariatesettingsofrun();
  repeatdialogrun(
      [&] {
        TUnivariateDlg d;
        d.InputFn->settext(fullpathnames ? s.inputfn : nameonly(s.inputfn));
        if (fullpathnames) d.InputFn->setselstart(static_cast<int>(s.inputfn.size()));
        // Filled after the input box, whose change handler writes a suggestion here; the other
        // order could lose the kept name.
        d.Output->settext(s.outputfn);
        d.Diagonal->settext(yesno(s.diagonal));
        // Code 0 has no name worth showing, so the user gets back the text that was not understood
        // and can correct it.
        d.WhichDim->settext(s.dimension != 0 ? univariatedimensionname(s.dimension) : s.dimtext);
        if (!askmodal(d)) return false;
        s.inputfn = d.InputFn->text();
        s.outputfn = datafolderfn(d.Output->text());
        s.dimtext = d.WhichDim->text();
        // Only the start of the text counts, so the list's "Matrices" and the "MATRIX" put back by
        // a later opening both give 1. An unknown text gives 0, which univariaterun refuses, and
        // the dialog returns.
        s.dimension = univariatedimensioncode(s.dimtext);
        strtobool(d.Diagonal->text(), s.diagonal, true, false);
        return true;
      },
      [&] { return univariaterun(s); });
}

}  // namespace vt
