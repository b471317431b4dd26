#include "workbench/analysis/datamanagement/xnormalizeform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "foundation/utunivariate.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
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

TNormalizeDlg::TNormalizeDlg() : tform("TNormalizeDlg", "Normalize") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn =
      datasetrow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, browsekind::datasetin, "", boxwidth::natural);
  Output = datasetrow(*g, "Output dataset:", "Output", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                      boxwidth::natural);
  WhichDims = comborow(*g, {"WhichDimsLabel", "Which dimension(s) to standardize", rowend::skip}, "WhichDims",
                       tcombostyle::dropdown, {"Rows", "Columns", "Matrix", "Both"});
  StdMethod = comborow(*g, {"StdMethodLabel", "Standardising criterion", rowend::skip}, "StdMethod",
                       tcombostyle::dropdown, std::vector<std::string>(normmethodnames, normmethodnames + 8));
  Zeros = plainrow(*g, {"ZerosLabel", "Constant to replace zeros with", rowend::skip}, "Zeros");
  Diagonal = comborow(*g, {"DiagonalLabel", "(Sq. matrices only) Include diagonal values?", rowend::skip}, "Diagonal",
                      tcombostyle::dropdown, {"Yes", "No"});
  Tolerence =
      plainrow(*g, {"TolerenceLabel", "(For iterative norm.) Convergence tolerence", rowend::skip}, "Tolerence");
  MaxIt = plainrow(*g, {"MaxItLabel", "(For iterative norm.) Max # of iterations", rowend::skip}, "MaxIt");
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;

  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TNormalizeDlg::InputFnChange() { Output->settext(stripext(InputFn->text()) + "-Normed"); }

void TNormalizeDlg::OKBtnClick() {
  // A text that names nothing would normalize by no rule at all.
  if (normalizedimension(WhichDims->text()) == 0) {
    showerror("Unknown dimension: " + WhichDims->text());
    modalresult = mrnone;
  } else if (normalizemethod(StdMethod->text()) == 0) {
    showerror("Unknown standardising criterion: " + StdMethod->text());
    modalresult = mrnone;
  }
}

namespace {

// A real typed in box, or a missing word (blank included) for the missing
// value; other text is refused naming the box, as is a number not above lo
// where loopen (a tolerance of 0 or less never converges).
bool normrealbox(tedit& box, extended& v, double lo = -DBL_MAX, bool loopen = false) {
  if (ismissingstr(trimblanks(box.text()))) {
    v = missingvalue;
    return true;
  }
  return strtoextended(box, v, true, v, lo, DBL_MAX, loopen) == 0;
}

bool asknormalize() {
  normalizesettings& s = normalizecommandsettings();
  TNormalizeDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.outputfn);
  d.InputFn->settext(t);
  d.Output->settext(s.outputfn);
  d.WhichDims->settext(normalizedimensionname(s.dimension));
  d.StdMethod->settext(normalizemethodname(s.method));
  d.Zeros->settext(realstr(0, 6, s.zeros));
  d.Diagonal->settext(s.diagonal ? "Yes" : "No");
  d.Tolerence->settext(realstr(0, 4, s.tolerance));
  d.MaxIt->settext(intstr(s.maxiterations));
  d.InputFn->onchange = [&d] { d.InputFnChange(); };
  // A count of iterations past 16 bits is a count like any other.
  std::int32_t it = s.maxiterations;
  extended zeros = s.zeros, tol = s.tolerance;
  do
    if (!askmodal(d)) return false;
  while (strtoint(*d.MaxIt, it, true, it, 0, INT32_MAX) != 0 || !normrealbox(*d.Zeros, zeros) ||
         !normrealbox(*d.Tolerence, tol, 0, true));
  s.inputfn = d.InputFn->text();
  s.outputfn = datafolderfn(d.Output->text());
  s.dimension = normalizedimension(d.WhichDims->text());
  s.method = normalizemethod(d.StdMethod->text());
  s.zeros = zeros;
  bool diag = false;
  strtobool(d.Diagonal->text(), diag, false, false);
  if (convstatus != 0) showerror("Warning: " + d.Diagonal->text() + " is not a boolean. Default selected.");
  s.diagonal = diag;
  s.tolerance = tol;
  s.maxiterations = it;
  return true;
}

}  // namespace

bool normalizedataset(const normalizesettings& s) {
  logfile log("Normalize", logbanner);
  log.putstr("Dimension:", normalizedimensionname(s.dimension));
  log.putstr("Method:", normalizemethodname(s.method));
  smatrix x;
  if (x.loadhdr(headerfilename(s.inputfn)) != 0) return false;
  x.df.ldvn.returnblank = true;
  x.df.outdf.dt = singledt;  // reals whatever the input stores: results may be fractions or missing
  // A rectangular matrix has no diagonal to leave out, now and in later runs.
  if (!x.square()) normalizecommandsettings().diagonal = true;
  const bool diagonal = x.square() ? s.diagonal : true;
  log.putstr("Diagonal valid?", diagonal ? "YES" : "NO");
  log.dataset(s.inputfn);
  log.lf(1);
  const std::int32_t nl = std::max<std::int32_t>(x.df.nl, 1);
  const std::string title = x.title;
  for (std::int32_t k = 1; k <= nl; ++k) {
    if (x.loaddata(datafilename(s.inputfn)) != 0) return false;
    if (!diagonal)
      for (std::int32_t i = 1; i <= x.nr; ++i) x.fput(i, i, missingvalue);
    if (s.zeros != 0) {
      std::int64_t replaced = 0;
      for (std::int32_t i = 1; i <= x.nr; ++i)
        for (std::int32_t j = 1; j <= x.nc; ++j)
          if (x.fget(i, j) == 0) {
            x.fput(i, j, s.zeros);
            ++replaced;
          }
      // An empty box reads as missing: every zero goes, which must not pass unseen.
      if (s.zeros >= missingthreshold)
        log.writeline("Zero cells made missing (no constant to replace zeros with): " + std::to_string(replaced));
    }
    if (!normalizematrix(x, s.dimension, s.method, s.tolerance, s.maxiterations))
      showerror("WARNING: iterative procedure has failed to converge.");
    x.title = nl > 1 ? x.df.ldvn.sget(k) : title;
    x.display(log, pagesize, columnwidth, decimals);
    if (x.savedata(s.outputfn) != 0) return false;
  }
  x.title = title;
  x.closeinfile();
  if (x.closeoutfile() != 0 || x.savehdr(s.outputfn) != 0) return false;
  log.writeline("Normalized matrix saved as dataset " + s.outputfn);
  log.browse();
  lastoutput = s.outputfn;
  return true;
}

void runnormalize() {
  repeatdialogrun([] { return asknormalize(); }, [] { return normalizedataset(normalizecommandsettings()); });
}

}  // namespace vt
