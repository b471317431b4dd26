#include "workbench/analysis/multivariate/proximities/xsimform.h"

#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "kernels/stats/usimilarity.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/multivariate/proximities/proximitylevels.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/missingcells.h"

namespace vt {

using namespace vt::forms;

namespace {

std::vector<std::string> similaritiesmeasureitems() {
  std::vector<std::string> items;
  for (std::int32_t k = 1; k <= similaritymeasurecount; ++k) items.push_back(similaritymeasureitem(k));
  return items;
}

// The printed name of a dimension code ("" for none).
std::string similaritiesdimensiontext(std::int32_t code) {
  std::string name;
  similaritydimensionname(code, name);
  return name;
}

void similaritiesalpha(logfile& log, const tsmat& res) {
  log.writeline("Cronbach's Alpha = " + realstr(0, 3, cronbachalpha(res)));
}

}  // namespace

// ---- the dialog ---------------------------------------------------------------

TSimilaritiesDlg::TSimilaritiesDlg() : tform("TSimilaritiesDlg", "Similarities") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin, "",
                       boxwidth::natural);
  WhichMeasure = comborow(*g, {"", "Measure of profile similarity:", rowend::skip}, "WhichMeasure",
                          tcombostyle::dropdownlist, similaritiesmeasureitems());
  RowCols = comborow(*g, {"", "Compute similarities among:", rowend::skip}, "RowCols", tcombostyle::dropdown,
                     {"Columns", "Rows", "Matrices (levels)"});
  Diagonal = comborow(*g, {"", "(For sq. mats) Diagonal valid:", rowend::skip}, "Diagonal", tcombostyle::dropdown,
                      {"Yes", "No"});
  Output = datasetrow(*g, "Output dataset:", "Output", "SpeedButton3", SpeedButton3, browsekind::datasetout, "",
                      boxwidth::natural);
  addokcancelhelp(*this);
  activecontrol = InputFn;

  InputFn->onchange = [this] { InputFnChange(); };
  onactivate = [this] { InputFnChange(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(3070); };
}

void TSimilaritiesDlg::InputFnChange() { Output->settext(stripext(InputFn->text()) + "-Sim"); }

void TSimilaritiesDlg::OKBtnClick() {
  // With no code the run would have no measure, or no result to fill.
  if (WhichMeasure->itemindex() < 0) {
    showerror("No similarity measure chosen.");
    modalresult = mrnone;
  } else if (parsesimilaritydimension(RowCols->text()) == 0) {
    showerror("Compute similarities among what? Not recognised: " + RowCols->text());
    modalresult = mrnone;
  }
}

bool asksimilarities() {
  similaritiessettings& s = similaritiescommandsettings();
  TSimilaritiesDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.outputfn);
  d.InputFn->settext(t);
  d.WhichMeasure->setitemindex(s.measure - 1);
  d.RowCols->settext(similaritiesdimensiontext(s.dimension));
  d.Diagonal->settext(yesno(s.diagonalvalid));
  d.Output->settext(s.outputfn);
  if (!askmodal(d)) return false;
  s.inputfn = d.InputFn->text();
  s.measure = d.WhichMeasure->itemindex() + 1;
  s.dimension = parsesimilaritydimension(d.RowCols->text());
  bool b = false;
  strtobool(d.Diagonal->text(), b, true, false);
  s.diagonalvalid = b;
  s.outputfn = datafolderfn(d.Output->text());
  return true;
}

// ---- the run ------------------------------------------------------------------

namespace {

bool similaritiescompute(const similaritiessettings& s, logfile& log) {
  const similarityfunction f = similaritymeasure(s.measure);
  if (f == nullptr) {
    showerror("Similarity measure " + std::to_string(s.measure) + " does not exist.");
    return false;
  }
  if (s.dimension < simcolumns || s.dimension > simmatrices) {
    showerror("Compute similarities among what? Dimension code " + std::to_string(s.dimension) +
              " names no rows, columns or matrices.");
    return false;
  }
  tsmatds in;
  if (!in.loadhdr(s.inputfn)) return false;
  bool diagonal = s.diagonalvalid;
  if (in.nr == in.nc) log.putstr("Diagonal:", diagonal ? "VALID" : "TREATED AS MISSING");
  else diagonal = true;
  log.dataset(s.inputfn);
  log.putfn("Similarity matrix:", s.outputfn);
  log.lf(1);
  writemissingleftout(log, missingcellsconsidered(s.inputfn, diagonal));

  const std::int32_t levels = in.nm;
  tsmat3ds out;
  tsmat res;
  if (s.dimension == simmatrices) {
    tsmat stack;
    if (!stackproximitylevels(in, stack, diagonal)) return false;
    if (!rowsimilarities(stack, res, f, true)) return false;
    if (!out.allocsize(levels, levels, 1)) return false;
    keepproximitylevel(out, res, 1);
    out.rdvn.copy(stack.rdvn);
    out.cdvn.copy(stack.rdvn);
    res.rdvn.copy(stack.rdvn);
    res.cdvn.copy(stack.rdvn);
    if (res.nr < 250) writematrix(log, res, pagesize, columnwidth, decimals, 1, "0", ".");
    similaritiesalpha(log, res);
  } else {
    const bool rows = s.dimension == simrows;
    const std::int32_t n = rows ? in.nr : in.nc;
    if (!out.allocsize(n, n, std::max(levels, 1))) return false;
    for (std::int32_t q = 1; q <= levels; ++q) {
      if (!in.loaddat()) return false;
      if (q == 1) {
        const tstrvec& labels = rows ? in.rdvn : in.cdvn;
        out.rdvn.copy(labels);
        out.cdvn.copy(labels);
        res.rdvn.copy(labels);
        res.cdvn.copy(labels);
      }
      const bool ok = rows ? rowsimilarities(in, res, f, diagonal) : columnsimilarities(in, res, f, diagonal);
      if (!ok) return false;
      if (res.nr < 250) writematrix(log, res, pagesize, columnwidth, 3, 1, "0", ".");
      similaritiesalpha(log, res);
      keepproximitylevel(out, res, q);
    }
  }
  out.title = "Similarity Matrix";
  if (!out.save(s.outputfn)) return false;
  log.lf(1);
  log.writeline("Similarity matrix saved as dataset " + s.outputfn);
  return true;
}

}  // namespace

bool similaritiesrun(const similaritiessettings& s) {
  logfile log("Similarities", logbanner);
  std::string measure, dimension;
  similaritymeasurename(s.measure, measure);
  similaritydimensionname(s.dimension, dimension);
  log.putstr("Measure:", measure);
  log.putstr("Variables are:", dimension);
  const bool ok = similaritiescompute(s, log);
  if (!ok) {
    warnokcancel("There was an error.");
    return false;
  }
  if (log.browse() == 0) lastoutput = s.outputfn;
  return true;
}

void runsimilarities() {
  if (!asksimilarities()) return;
  similaritiesrun(similaritiescommandsettings());
}

}  // namespace vt
