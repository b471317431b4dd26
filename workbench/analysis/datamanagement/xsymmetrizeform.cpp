#include "workbench/analysis/datamanagement/xsymmetrizeform.h"

#include <cctype>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "kernels/graphs/ucellrule.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace vt::forms;

// ---- the dialog ---------------------------------------------------------------

TSymmetrizeDlg::TSymmetrizeDlg() : tform("TSymmetrizeDlg", "Symmetrize") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, browsekind::datasetin, "",
                       boxwidth::natural);
  Output = datasetrow(*g, "Output dataset:", "Output", "OutputBrowse", OutputBrowse, browsekind::datasetout, "",
                      boxwidth::natural);
  SymMethod = comborow(
      *g, {"SymMethodLabel", "Symmetrizing method:", rowend::skip, &SymMethodLabel}, "SymMethod", tcombostyle::dropdown,
      {"Maximum", "Minimum", "Average", "Sum", "Difference", "Product", "Division", "Lower Half", "Upper Half",
       "Upper > Lower", "Upper >= Lower", "Upper = Lower", "Upper <= Lower", "Upper < Lower"});
  MissMethStr = comborow(*g, {"MissMethStrLabel", "Handle missing:", rowend::skip, &MissMethStrLabel}, "MissMethStr",
                         tcombostyle::dropdown, {"Both missing", "Choose the nonmissing value"});
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;

  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TSymmetrizeDlg::InputFnChange() { Output->settext(stripext(InputFn->text()) + "-Sym"); }

void TSymmetrizeDlg::OKBtnClick() {
  if (symmetrizemethod(SymMethod->text()) != 0) return;
  // arith1 would write 0 into every pair for a code it does not know.
  showerror("Symmetrizing method not recognised: " + SymMethod->text());
  modalresult = mrnone;
}

bool asksymmetrize() {
  symmetrizesettings& s = symmetrizecommandsettings();
  TSymmetrizeDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.outputfn);
  d.InputFn->settext(t);
  d.SymMethod->settext(symmetrizemethodname(s.method));
  d.MissMethStr->settext(s.missingrule == 2 ? "Both missing" : "Choose the nonmissing value");
  d.InputFn->onchange = [&d] { d.InputFnChange(); };
  d.onactivate = [&d] { d.InputFnChange(); };
  if (!askmodal(d)) return false;
  s.inputfn = d.InputFn->text();
  s.outputfn = datafolderfn(d.Output->text());
  s.method = symmetrizemethod(d.SymMethod->text());
  s.missingrule = symmetrizemissingrule(d.MissMethStr->text());
  return true;
}

// ---- the run ------------------------------------------------------------------

bool symmetrizedataset(const symmetrizesettings& s, forms::tmemo* memo) {
  logfile log("Symmetrize", logbanner);
  log.putstr("Method:", symmetrizemethodname(s.method));
  log.dataset(s.inputfn);
  log.lf(1);
  std::int32_t n = 0, nl = 0;
  if (checksquareheader(s.inputfn, n, nl) != 0) return false;
  smatrix x;
  if (x.loadhdr(headerfilename(s.inputfn)) != 0) return false;
  x.df.ldvn.returnblank = true;
  x.df.outdf.dt = singledt;  // reals whatever the input stores: results may be fractions or missing
  const std::string title = x.title;
  for (std::int32_t k = 1; k <= x.df.nl; ++k) {
    if (memo) memo->addline(intstr(k));
    if (x.loaddata(datafilename(s.inputfn)) != 0) return false;
    extended same = missingvalue, recip = missingvalue;
    symmetrizebyop(x, same, recip, s.missingrule, s.method);
    log.lf(1);
    if (same < missingthreshold) log.writeline("Percentage of symmetric pairs was: " + percenttext(same, 2));
    if (recip < missingthreshold) {
      log.writeline("Percentage of reciprocated ties: " + percenttext(recip, 2));
      log.writeline("  (#(x->y AND x<-y)/#(x->y OR x<-y)");
    }
    log.lf(1);
    if (printable(x.nr, x.nc, true)) {
      x.title = x.df.ldvn.sget(k);
      x.display(log, pagesize, -1, decimals);
    }
    if (x.savedata(s.outputfn) != 0) return false;
  }
  x.closeinfile();
  x.title = title;
  if (x.closeoutfile() != 0 || x.savehdr(s.outputfn) != 0) return false;
  log.writeline("Symmetrized matrix saved as dataset " + s.outputfn);
  if (log.browse() == 0) lastoutput = s.outputfn;
  return true;
}

void runsymmetrize(forms::tmemo* memo) {
  if (!asksymmetrize()) return;
  symmetrizedataset(symmetrizecommandsettings(), memo);
}

}  // namespace vt
